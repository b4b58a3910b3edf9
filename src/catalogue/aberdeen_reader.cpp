#include "store_readers.h"

#include "catalogue/page_scan.h"
#include "catalogue/product_list.h"
#include "document/app_error.h"

using namespace Qt::StringLiterals;
using namespace PageScan;

namespace {

// A product: the name after the name marker, up to and with the first of twelve spaces, and the
// first price on a later line, from "$" up to "</font>". Its link is the listing page itself.
constexpr QByteArrayView NameMarker =
    " valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">";
constexpr QByteArrayView NameEnd = "            ";
constexpr QByteArrayView PriceStart = "$";
constexpr QByteArrayView PriceEnd = "</font>";
static_assert(NameMarker.size() == 57 && NameEnd.size() == 12);

class AberdeenReader
{
public:
    explicit AberdeenReader(ReaderContext &context)
        : m_context(context)
    {}

    void run()
    {
        PageLines page(m_context.pageFile, m_context.source);
        QByteArrayView line;
        while (page.nextHolding(NameMarker, line))
            readProduct(page, line);
    }

private:
    void showLine(QByteArrayView line) { m_context.view.setItemDebug(text(line)); }

    // Reads the product of a line holding the name marker, and its price line; an impossible
    // find or cut goes on with the next line, the slot counted all the same.
    void readProduct(PageLines &page, QByteArrayView line)
    {
        showLine(line);
        m_k = toInt16(qint64(m_k) + 1);
        const qint64 p = find(1, line, NameMarker);
        const qint64 g = find(p, line, NameEnd);
        // The name keeps the first of the twelve spaces.
        const auto name = cut(line, p + 57, g - p - 56);
        if (!name)
            return;
        // Taken before the next lines are read: they replace this one.
        const QString item = text(*name);
        const QString link = m_context.view.currentLocation();

        do {
            line = page.nextOrFail();
            showLine(line);
        } while (find(1, line, PriceStart) == 0);
        const qint64 d = find(1, line, PriceStart);
        const qint64 f = find(1, line, PriceEnd);
        const auto price = cut(line, d, f - d);
        if (!price)
            return;

        if (!item.isEmpty()) {
            m_context.products.insertProduct(m_k, item, text(*price), link);
        }
        m_context.products.setSelected(m_k, true);
    }

    ReaderContext &m_context;
    // The slot of the last product, counted over the whole page.
    qint16 m_k = 0;
};

} // namespace

void readAberdeenIncPage(ReaderContext &context)
{
    context.products.clear();
    AberdeenReader reader(context);
    runReader(context, u"Get_Products_AberdeenInc"_s, [&] { reader.run(); }, {});
}
