#include "product_data.h"

#include "html_document.h"
#include "product_data_forms.h"

#include <QByteArray>

using namespace Qt::StringLiterals;
using namespace ProductFields;

namespace {

using Node = HtmlDocument::Node;

bool isJsonLdScript(Node element)
{
    if (HtmlDocument::tagName(element) != u"script"_s)
        return false;
    const QString type = HtmlDocument::attribute(element, "type").section(u';', 0, 0).trimmed();
    return type.compare(u"application/ld+json"_s, Qt::CaseInsensitive) == 0;
}

// The Open Graph product tags of the page, the first of each.
struct OpenGraph
{
    QString title;
    QString url;
    QString amount;
    QString currency;
    QString availability;

    void take(Node meta)
    {
        QString key = HtmlDocument::attribute(meta, "property").trimmed().toLower();
        if (key.isEmpty())
            key = HtmlDocument::attribute(meta, "name").trimmed().toLower();
        QString *field = key == u"og:title"_s                 ? &title
                         : key == u"og:url"_s                 ? &url
                         : key == u"product:price:amount"_s   ? &amount
                         : key == u"og:price:amount"_s        ? &amount
                         : key == u"product:price:currency"_s ? &currency
                         : key == u"og:price:currency"_s      ? &currency
                         : key == u"product:availability"_s   ? &availability
                         : key == u"og:availability"_s        ? &availability
                                                              : nullptr;
        if (field != nullptr && field->isEmpty())
            *field = HtmlDocument::attribute(meta, "content");
    }
};

} // namespace

std::vector<ProductData> readProductData(const QByteArray &page, const QString &pageAddress)
{
    LinkResolver links(pageAddress);
    QByteArrayList jsonLdBlocks;
    OpenGraph openGraph;
    std::vector<FoundProduct> microdata;
    {
        const HtmlDocument document(page);
        bool baseSeen = false;
        document.forEachElement([&](Node element) {
            const QString tag = HtmlDocument::tagName(element);
            if (tag == u"base"_s && !baseSeen && HtmlDocument::hasAttribute(element, "href")) {
                // Only the first <base href> counts, as in a browser.
                baseSeen = true;
                links.setBase(HtmlDocument::attribute(element, "href"));
            } else if (tag == u"meta"_s) {
                openGraph.take(element);
            } else if (isJsonLdScript(element)) {
                jsonLdBlocks.append(HtmlDocument::textContentUtf8(element, page.size()));
            }
            return true;
        });
        microdata = ProductDataForms::readMicrodata(document, links);
        // The page's tree, several times the page's size, goes before the blocks are read.
    }

    // The JSON-LD products first, then those of the microdata.
    FoundProducts products;
    for (QByteArray &block : jsonLdBlocks)
        ProductDataForms::readJsonLd(std::exchange(block, {}), links, products);
    for (FoundProduct &product : microdata)
        products.addUnlessListed(std::move(product));
    microdata = {};

    // Open Graph tags describe the page's one product; a page that also gives its products as
    // JSON-LD or microdata names them exactly there (its title often carries the shop's name
    // too), so the tags count only on a page without them.
    if (products.empty()) {
        const QString title = name(openGraph.title);
        const std::optional<QString> cost = costOfPrice(openGraph.amount);
        if (!title.isEmpty() && cost) {
            const std::optional<QString> link = links.resolve(openGraph.url);
            products.addUnlessListed({{title, *cost, link.value_or(links.pageAddress()),
                                       offerDetails(currency(openGraph.currency),
                                                    availabilityWords(openGraph.availability)),
                                       currencyCode(currency(openGraph.currency))},
                                      link.has_value()});
        }
    }
    return products.takeRows();
}
