#include "store_readers.h"

#include "catalogue/page_scan.h"
#include "catalogue/product_list.h"
#include "document/app_error.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace PageScan;

namespace {

// A product: a link from "product.asp?dept" up to the tag end, its name up to "</a><", and the
// line's first price, from its first "$" up to its first "</font>" (the same for every product
// of the line).
constexpr QByteArrayView ProductMarker = "product.asp?dept";
constexpr QByteArrayView TagEnd = "\">";
constexpr QByteArrayView NameEnd = "</a><";
constexpr QByteArrayView PriceStart = "$";
constexpr QByteArrayView PriceEnd = "</font>";
static_assert(ProductMarker.size() == 16);

const QString LineBreak = u"\r\n"_s;

class AllStarShopReader
{
public:
    explicit AllStarShopReader(ReaderContext &context)
        : m_context(context)
        , m_linkPrefix(context.addresses.allStarShop + u"/shop/"_s)
    {}

    void run()
    {
        // The item-debug text is given to the window once, when it is final or a message is
        // about to show: a page may hold thousands of products.
        try {
            PageLines page(m_context.pageFile, m_context.source);
            QByteArrayView line;
            while (page.nextHolding(ProductMarker, line))
                readLine(line);
        } catch (...) {
            showItemDebug();
            throw;
        }
        showItemDebug();
    }

private:
    void showItemDebug() { m_context.view.setItemDebug(m_itemDebug); }

    void readLine(QByteArrayView line)
    {
        if (count(line, PriceStart, m_context.dialogs) == 0)
            return;
        const qint16 cnt = count(line, ProductMarker, m_context.dialogs);
        m_itemDebug += LineBreak + LineBreak + text(line);
        m_line = line;
        for (Finder *finder : {&m_markers, &m_tagEnds, &m_nameEnds})
            finder->setLine(line);
        m_price.reset();
        // Slots start at 1 on every line: a line's products go above those of earlier lines.
        for (int i = 1; i <= cnt; ++i) {
            // With several products on a line, each one is looked for after the last tag end.
            if (cnt == 1)
                m_q = 0;
            readSlot(i);
        }
    }

    // The line's price, cut once; nothing when it cannot be cut (error 5: no "</font>" after
    // the first "$").
    const std::optional<QString> &price()
    {
        if (!m_price) {
            const qint64 d = find(1, m_line, PriceStart);
            const qint64 f = find(1, m_line, PriceEnd);
            const auto cutPrice = cut(m_line, d, f - d);
            m_price = cutPrice ? std::optional<QString>(text(*cutPrice)) : std::nullopt;
        }
        return *m_price;
    }

    // Finds and inserts the product of slot i; an impossible find or cut gives the slot up.
    void readSlot(int i)
    {
        const qint64 s = m_markers.find(m_q + 1);
        const qint64 q = m_tagEnds.find(s);
        if (q == InvalidStart)
            return;
        m_q = q;
        const qint64 t = m_nameEnds.find(m_q);
        if (t == InvalidStart)
            return;
        const auto link = cut(m_line, s, m_q - s);
        if (!link)
            return;
        const auto name = cut(m_line, m_q + 2, t - m_q - 2);
        if (!name)
            return;
        const QString item = text(*name);
        const QString path = text(*link);
        m_itemDebug += LineBreak + LineBreak + item + LineBreak + path;

        const std::optional<QString> &cost = price();
        if (!cost)
            return;
        m_itemDebug += LineBreak + *cost;

        m_context.products.insertProduct(i, item, *cost, m_linkPrefix + path);
        m_context.products.setSelected(i, true);
    }

    ReaderContext &m_context;
    const QString m_linkPrefix;
    QString m_itemDebug;
    QByteArrayView m_line;
    // The tag end of the last product link; kept across lines.
    qint64 m_q = 0;
    // The line's price once asked for: the price, or nothing when it cannot be cut.
    std::optional<std::optional<QString>> m_price;
    Finder m_markers{ProductMarker};
    Finder m_tagEnds{TagEnd};
    Finder m_nameEnds{NameEnd};
};

} // namespace

void readAllStarShopPage(ReaderContext &context)
{
    context.products.clear();
    AllStarShopReader reader(context);
    runReader(
        context, u"Get_Products_AllStarShop"_s, [&] { reader.run(); },
        // A list position that does not exist ends the reader without a word.
        [](int number) { return number == ErrorNumber::NoSuchListPosition; });
}
