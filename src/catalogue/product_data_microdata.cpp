/*
 * Finds the products a page marks up with itemscope and itemprop attributes. The walk over the
 * page picks out the Product items; the properties of each are gathered once into a flat list, and
 * its name, offer and address are looked up there. An offer is an item of its own, so its
 * properties are gathered the same way from its element. Nodes serve only during the walk; the
 * returned products hold none.
 */
#include "html_document.h"
#include "product_data_forms.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace ProductFields;

namespace {

using Node = HtmlDocument::Node;

bool isSchemaType(const QString &itemType, QStringView wanted)
{
    const QStringList types = itemType.split(u' ', Qt::SkipEmptyParts);
    for (QString type : types) {
        // A type ending in "Product/" matches too. The vocabulary is compared in any case, the
        // type name only as spelled: "product" is not "Product".
        while (type.endsWith(u'/'))
            type.chop(1);
        for (const QStringView vocabulary :
             {u"http://schema.org/", u"https://schema.org/", u"http://www.schema.org/",
              u"https://www.schema.org/"}) {
            if (type.startsWith(vocabulary, Qt::CaseInsensitive) &&
                QStringView(type).mid(vocabulary.size()) == wanted)
                return true;
        }
    }
    return false;
}

// The properties an item element gives (its itemprop descendants that belong to no item
// nested in it), in page order, with the elements that give them.
std::vector<std::pair<QStringList, Node>> itemProperties(Node item)
{
    std::vector<std::pair<QStringList, Node>> properties;
    HtmlDocument::forEachDescendant(item, [&](Node element) {
        const QString names = HtmlDocument::attribute(element, "itemprop");
        if (!names.isEmpty())
            properties.emplace_back(names.split(u' ', Qt::SkipEmptyParts), element);
        // False keeps the walk out of a nested item. That item's own element is recorded by then,
        // so an "offers" element is in the product's list while the offer's price and url are not.
        return !HtmlDocument::hasAttribute(element, "itemscope");
    });
    return properties;
}

// A property's value as microdata gives it: a content attribute first (pages give a price's
// digits there and show it otherwise), an address for the elements that link, else the text.
QString propertyValue(Node element)
{
    // Presence decides: even an empty content attribute wins over the text. With content="1234.50"
    // on an element showing "$1,234.50" the price reads; costOfPrice would refuse the shown text.
    if (HtmlDocument::hasAttribute(element, "content"))
        return HtmlDocument::attribute(element, "content");
    const QString tag = HtmlDocument::tagName(element);
    if (tag == u"a"_s || tag == u"link"_s || tag == u"area"_s)
        return HtmlDocument::attribute(element, "href");
    if (tag == u"img"_s || tag == u"source"_s || tag == u"video"_s || tag == u"audio"_s ||
        tag == u"iframe"_s || tag == u"embed"_s || tag == u"track"_s)
        return HtmlDocument::attribute(element, "src");
    if (tag == u"meta"_s)
        return {};
    if (tag == u"data"_s || tag == u"meter"_s)
        return HtmlDocument::attribute(element, "value");
    if (tag == u"time"_s && HtmlDocument::hasAttribute(element, "datetime"))
        return HtmlDocument::attribute(element, "datetime");
    return HtmlDocument::textContent(element);
}

struct Properties
{
    std::vector<std::pair<QStringList, Node>> list;

    // The element of the first property of that name.
    Node first(const QString &property) const
    {
        for (const auto &[names, element] : list) {
            if (names.contains(property))
                return element;
        }
        return nullptr;
    }
    QString value(const QString &property) const
    {
        const Node element = first(property);
        return element == nullptr ? QString() : propertyValue(element);
    }
};

// Cost, currency and availability are already converted for the list; the url is as the page wrote
// it, and readMicrodata resolves it. Only the cost is sure to be filled.
struct Offer
{
    QString cost;
    QString currency;
    QString availability;
    QString url;
};

// The first of the product's offers whose price reads (an AggregateOffer's lowPrice first).
std::optional<Offer> productOffer(const Properties &product)
{
    for (const auto &[names, element] : product.list) {
        // Without itemscope the element is no item and has no price property of its own to look
        // up.
        if (!names.contains(u"offers"_s) || !HtmlDocument::hasAttribute(element, "itemscope"))
            continue;
        const Properties offer{itemProperties(element)};
        std::optional<QString> cost;
        if (isSchemaType(HtmlDocument::attribute(element, "itemtype"), u"AggregateOffer"))
            cost = costOfPrice(offer.value(u"lowPrice"_s));
        // Also tried for an AggregateOffer whose lowPrice is missing or does not read.
        if (!cost)
            cost = costOfPrice(offer.value(u"price"_s));
        if (cost)
            return Offer{*cost, currency(offer.value(u"priceCurrency"_s)),
                         availabilityWords(offer.value(u"availability"_s)), offer.value(u"url"_s)};
    }
    return std::nullopt;
}

} // namespace

namespace ProductDataForms {

std::vector<FoundProduct> readMicrodata(const HtmlDocument &page, const LinkResolver &links)
{
    std::vector<FoundProduct> products;
    page.forEachElement([&](Node element) {
        if (!HtmlDocument::hasAttribute(element, "itemscope") ||
            !isSchemaType(HtmlDocument::attribute(element, "itemtype"), u"Product"))
            return true;
        const Properties product{itemProperties(element)};
        const QString productName = name(product.value(u"name"_s));
        const std::optional<Offer> offer = productOffer(product);
        if (productName.isEmpty() || !offer)
            return true;
        std::optional<QString> link = links.resolve(product.value(u"url"_s));
        if (!link)
            link = links.resolve(offer->url);
        // The flag is false when the page's address stands in, so that addUnlessListed does not
        // take that address for the product's own.
        products.push_back(
            {{productName, offer->cost, link.value_or(links.pageAddress()),
              offerDetails(offer->currency, offer->availability), currencyCode(offer->currency)},
             link.has_value()});
        // The walk goes on into a product just read, so a product nested in another is listed as
        // well.
        return true;
    });
    return products;
}

} // namespace ProductDataForms
