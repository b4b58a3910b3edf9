#include "store_readers.h"

#include "catalogue/page_scan.h"
#include "catalogue/product_list.h"
#include "document/app_error.h"

#include <string>

using namespace Qt::StringLiterals;
using namespace PageScan;

namespace {

// A product: a line marked "TotalCost", a link from "/BuyNow.aspx?" up to its closing double
// quote, and a price from the first "$" after a "TotalCost" up to "</b><br>". Its name is the
// search words.
constexpr QByteArrayView LineMark = "TotalCost";
constexpr QByteArrayView LinkMarker = "><a href=\"/BuyNow.aspx?";
constexpr QByteArrayView LinkEnd = "\"";
constexpr QByteArrayView PriceStart = "$";
constexpr QByteArrayView PriceEnd = "</b><br>";
static_assert(LineMark.size() == 9 && LinkMarker.size() == 23 && PriceEnd.size() == 8);

const QString LineBreak = u"\r\n"_s;

class PricewatchReader
{
public:
    explicit PricewatchReader(ReaderContext &context)
        : m_context(context)
    {}

    void run()
    {
        // Every line read replaces the item-debug text; the text is given to the window once,
        // when it is final or a message is about to show, not for each line of the page.
        try {
            PageLines page(m_context.pageFile, m_context.source);
            QByteArrayView line;
            while (page.next(line)) {
                // The line is kept: the next one read may take the place of its bytes.
                m_lastLine.assign(line.data(), static_cast<size_t>(line.size()));
                m_productText.clear();
                m_lineMarks.setLine(line);
                if (m_lineMarks.find(1) == 0)
                    continue;
                readLine(line);
            }
        } catch (...) {
            showItemDebug();
            throw;
        }
        showItemDebug();
    }

private:
    void showItemDebug()
    {
        m_context.view.setItemDebug(
            text(QByteArrayView(m_lastLine.data(), qsizetype(m_lastLine.size()))) + m_productText);
    }

    void readLine(QByteArrayView line)
    {
        const qint16 cnt = count(line, LineMark, m_context.dialogs);
        m_productText = LineBreak + LineBreak + text(line);
        m_line = line;
        for (Finder *finder : {&m_linkMarkers, &m_linkEnds, &m_dollars, &m_priceEnds})
            finder->setLine(line);
        // Slots start at 1 on every line: a line's products go above those of earlier lines.
        for (int i = 1; i <= cnt; ++i) {
            if (cnt == 1) {
                m_q = 0;
                m_tc = 0;
            }
            readSlot(i);
        }
    }

    // Finds and inserts the product of slot i; an impossible find or cut gives the slot up.
    void readSlot(int i)
    {
        const qint64 s = m_linkMarkers.find(m_q + 1);
        // Without a link marker (s = 0) the link end and the link are still looked for.
        m_q = m_linkEnds.find(s + 15);
        const auto link = cut(m_line, s + 10, m_q - s - 10);
        if (!link)
            return;
        const QString path = text(*link);
        m_productText += LineBreak + LineBreak + m_context.searchWords + LineBreak + path;

        // Each slot takes the next "TotalCost" after the last price, and the first "$" after it.
        const qint64 start = m_tc == 0 ? 1 : m_lastDollar + 1;
        m_tc = m_lineMarks.find(start);
        const qint64 d = m_dollars.find(m_tc + 1);
        m_tc = d;
        m_lastDollar = d;
        const qint64 f = m_priceEnds.find(d);
        if (f == InvalidStart)
            return;
        const auto price = cut(m_line, d, f - d);
        if (!price)
            return;
        const QString cost = text(*price);
        m_productText += LineBreak + cost;

        m_context.products.insertProduct(i, m_context.searchWords, cost,
                                         m_context.addresses.pricewatch + path);
        m_context.products.setSelected(i, true);
    }

    ReaderContext &m_context;
    // The line last read, and what a product line adds after it in the item-debug text.
    std::string m_lastLine;
    QString m_productText;
    QByteArrayView m_line;
    // Kept across lines: the end of the last link; tc, the last "TotalCost" and then the last
    // price's "$" (0: start from the line's first "TotalCost"); the last price's "$".
    qint64 m_q = 0;
    qint64 m_tc = 0;
    qint64 m_lastDollar = 0;
    Finder m_lineMarks{LineMark};
    Finder m_linkMarkers{LinkMarker};
    Finder m_linkEnds{LinkEnd};
    Finder m_dollars{PriceStart};
    Finder m_priceEnds{PriceEnd};
};

} // namespace

void readPricewatchPage(ReaderContext &context)
{
    context.products.clear();
    PricewatchReader reader(context);
    runReader(
        context, u"Get_Products_Pricewatch"_s, [&] { reader.run(); },
        // A list position that does not exist ends the reader without a word.
        [](int number) { return number == ErrorNumber::NoSuchListPosition; });
}
