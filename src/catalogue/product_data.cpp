#include "product_data.h"

#include "html_document.h"
#include "product_data_forms.h"

#include "document/app_error.h"

#include <QByteArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace ProductFields;

namespace {

using Node = HtmlDocument::Node;

bool isJsonLdType(const QString &type)
{
    return type.section(u';', 0, 0)
               .trimmed()
               .compare(u"application/ld+json"_s, Qt::CaseInsensitive) == 0;
}

bool isJsonLdScript(Node element)
{
    return HtmlDocument::tagName(element) == u"script"_s &&
           isJsonLdType(HtmlDocument::attribute(element, "type"));
}

// The JSON-LD blocks of a page the parser was not given (nested too deeply): a script's text
// runs to the first "</script" whatever it holds, so the blocks are found without the tree.
QByteArrayList jsonLdBlocksWithoutTree(const QByteArray &utf8)
{
    static const QRegularExpression type(uR"re(\btype\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    // Tag names in any case: looked for in a copy with ASCII letters in lower case.
    const QByteArray lower = utf8.toLower();
    QByteArrayList blocks;
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = lower.indexOf("<script", at);
        if (start < 0)
            break;
        const qsizetype tagEnd = lower.indexOf('>', start);
        if (tagEnd < 0)
            break;
        qsizetype end = lower.indexOf("</script", tagEnd);
        if (end < 0)
            end = lower.size();
        const QString tag = QString::fromUtf8(utf8.mid(start, tagEnd - start));
        const QRegularExpressionMatch match = type.match(tag);
        if (match.hasMatch() &&
            isJsonLdType(match.captured(1) + match.captured(2) + match.captured(3)))
            blocks.append(utf8.mid(tagEnd + 1, end - tagEnd - 1));
        at = end;
    }
    return blocks;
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
    bool refused = false;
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
        refused = !document.isParsed();
        if (refused)
            jsonLdBlocks = jsonLdBlocksWithoutTree(document.utf8());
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
    // A page the parser was not given is no page without products.
    if (refused && products.empty())
        throw AppError(ErrorNumber::InvalidArgument, u"the page is too deeply nested to read"_s);
    return products.takeRows();
}
