#include "product_data_forms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using namespace Qt::StringLiterals;
using namespace ProductFields;

namespace {

// Products lie a few levels deep (a graph, a list, its items); a block nested deeper than this
// is looked into no further.
constexpr int MaxDepth = 32;

// A type without its vocabulary ("Product" for "Product", "schema:Product" and
// "https://schema.org/Product").
QString localType(const QString &type)
{
    const QString trimmed = type.trimmed();
    const qsizetype cut = std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u':'));
    return trimmed.mid(cut + 1);
}

bool hasType(const QJsonObject &object, QStringView wanted)
{
    const QJsonValue type = object.value(u"@type"_s);
    if (type.isString())
        return localType(type.toString()) == wanted;
    const QJsonArray types = type.toArray();
    for (const QJsonValue &t : types) {
        if (t.isString() && localType(t.toString()) == wanted)
            return true;
    }
    return false;
}

bool isProduct(const QJsonObject &object)
{
    for (const QStringView type :
         {u"Product", u"IndividualProduct", u"ProductModel", u"SomeProducts", u"Vehicle"}) {
        if (hasType(object, type))
            return true;
    }
    return false;
}

// A text field: a string, or a number written as text; the first of a list.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isArray())
        return text(value.toArray().first());
    if (value.isObject()) {
        // A value given as a node ({"@value": "..."}), or a url ({"@id": "..."}, {"url": "..."})
        const QJsonObject object = value.toObject();
        if (object.contains(u"@value"_s))
            return text(object.value(u"@value"_s));
        return object.contains(u"url"_s) ? text(object.value(u"url"_s))
                                         : text(object.value(u"@id"_s));
    }
    return {};
}

std::optional<QString> cost(const QJsonValue &price)
{
    if (price.isDouble())
        return costOfPrice(price.toDouble());
    if (price.isString())
        return costOfPrice(price.toString());
    return std::nullopt;
}

// A priceType that names a former or suggested price
// ("https://schema.org/StrikethroughPrice", "ListPrice"): not what the customer pays.
bool isFormerPrice(const QString &type)
{
    const QString local = localType(type);
    return local == u"StrikethroughPrice" || local == u"ListPrice" || local == u"MSRP" ||
           local == u"SRP" || local == u"InvoicePrice";
}

struct Offer
{
    QString cost;
    QString currency;
    QString availability;
    QString url;
};

// An Offer's or an AggregateOffer's price: an AggregateOffer's lowPrice, else its price; an
// Offer's price, else the first price among its price terms ("priceSpecification") that is no
// former or list price.
std::optional<Offer> readOffer(const QJsonObject &object)
{
    std::optional<QString> found;
    QString currencyText = object.value(u"priceCurrency"_s).toString();
    if (hasType(object, u"AggregateOffer"))
        found = cost(object.value(u"lowPrice"_s));
    if (!found)
        found = cost(object.value(u"price"_s));
    if (!found && !object.contains(u"price"_s)) {
        const QJsonValue given = object.value(u"priceSpecification"_s);
        const QJsonArray allTerms = given.isArray() ? given.toArray() : QJsonArray{given};
        for (const QJsonValue &value : allTerms) {
            const QJsonObject terms = value.toObject();
            // A strikethrough or list price is what the product cost before, not its price.
            if (isFormerPrice(text(terms.value(u"priceType"_s))))
                continue;
            if ((found = cost(terms.value(u"price"_s)))) {
                if (currencyText.isEmpty())
                    currencyText = terms.value(u"priceCurrency"_s).toString();
                break;
            }
        }
    }
    if (!found)
        return std::nullopt;
    return Offer{*found, currency(currencyText),
                 availabilityWords(text(object.value(u"availability"_s))),
                 text(object.value(u"url"_s))};
}

// The offer a product is listed with: its offers may be one Offer, an AggregateOffer or a
// list of them; from a list, the first whose price reads (shops list their own offer first;
// the lowest might be another condition, seller or currency).
std::optional<Offer> productOffer(const QJsonValue &offers)
{
    if (offers.isObject())
        return readOffer(offers.toObject());
    const QJsonArray list = offers.toArray();
    for (const QJsonValue &offer : list) {
        if (offer.isObject()) {
            if (auto found = readOffer(offer.toObject()))
                return found;
        }
    }
    return std::nullopt;
}

// A part of the block, taken out of the whole: with nothing else holding it, it goes as soon as
// the reader is done with it.
QJsonValue taken(QJsonValueRef part)
{
    QJsonValue value = part;
    if (value.isObject() || value.isArray())
        part = QJsonValue();
    return value;
}

class JsonLdReader
{
public:
    JsonLdReader(const LinkResolver &links, FoundProducts &products)
        : m_links(links)
        , m_products(products)
    {}

    // Looks for products everywhere in the value: at the top, in a @graph, in an ItemList's
    // elements and their items, in a page's main entity, in a product's variants. The value is
    // the reader's own: each part of it is let go once looked through.
    void visit(QJsonValue value, const QString &listedAt, int depth)
    {
        if (depth > MaxDepth)
            return;
        if (value.isArray()) {
            QJsonArray array = value.toArray();
            value = QJsonValue();
            for (auto it = array.begin(); it != array.end(); ++it)
                visit(taken(*it), {}, depth + 1);
            return;
        }
        if (!value.isObject())
            return;
        QJsonObject object = value.toObject();
        value = QJsonValue();
        if (isProduct(object))
            addProduct(object, listedAt);
        // A ListItem's url is its product's address when the product gives none.
        const QString itemUrl =
            hasType(object, u"ListItem") ? text(object.value(u"url"_s)) : QString();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == u"offers"_s || (it.key().startsWith(u'@') && it.key() != u"@graph"_s))
                continue;
            if (it.value().isObject() || it.value().isArray())
                visit(taken(it.value()), it.key() == u"item"_s ? itemUrl : QString(), depth + 1);
        }
    }

private:
    void addProduct(const QJsonObject &product, const QString &listedAt)
    {
        const QString productName = name(decodedJsonName(text(product.value(u"name"_s))));
        const std::optional<Offer> offer = productOffer(product.value(u"offers"_s));
        if (productName.isEmpty() || !offer)
            return;
        std::optional<QString> link = m_links.resolve(text(product.value(u"url"_s)));
        if (!link)
            link = m_links.resolve(offer->url);
        if (!link)
            link = m_links.resolve(listedAt);
        FoundProduct found{{productName, offer->cost, link.value_or(m_links.pageAddress()),
                            offerDetails(offer->currency, offer->availability),
                            currencyCode(offer->currency)},
                           link.has_value()};
        m_products.addUnlessListed(std::move(found));
    }

    const LinkResolver &m_links;
    FoundProducts &m_products;
};

// Pages write their blocks loosely: line breaks inside strings, an HTML comment around the
// block, a semicolon after it. Those are forgiven; anything else that is no JSON is not.
QByteArray forgivenBlock(QByteArray json)
{
    // Every control character becomes a space, so the only blank left to trim is the space.
    for (char &c : json) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    qsizetype from = 0;
    qsizetype to = json.size();
    const auto trim = [&] {
        while (from < to && json.at(from) == ' ')
            ++from;
        while (to > from && json.at(to - 1) == ' ')
            --to;
    };
    const auto rest = [&] {
        return QByteArrayView(json).sliced(from, to - from);
    };
    trim();
    if (rest().startsWith("<!--")) {
        from += 4;
        trim();
    }
    if (rest().endsWith("-->")) {
        to -= 3;
        trim();
    }
    // A block written for XHTML as well: "//<![CDATA[" before it and "//]]>" after it, with or
    // without the comment marks.
    for (const char *open : {"//<![CDATA[", "/*<![CDATA[*/", "<![CDATA["}) {
        if (rest().startsWith(open)) {
            from += qsizetype(qstrlen(open));
            trim();
            break;
        }
    }
    for (const char *close : {"//]]>", "/*]]>*/", "]]>"}) {
        if (rest().endsWith(close)) {
            to -= qsizetype(qstrlen(close));
            trim();
            break;
        }
    }
    while (rest().endsWith(';')) {
        --to;
        trim();
    }
    json.truncate(to);
    json.remove(0, from);
    return json;
}

} // namespace

namespace ProductDataForms {

void readJsonLd(QByteArray block, const LinkResolver &links, FoundProducts &products)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(forgivenBlock(std::move(block)), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    QJsonValue top =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    document = QJsonDocument();
    JsonLdReader(links, products).visit(std::move(top), {}, 0);
}

} // namespace ProductDataForms
