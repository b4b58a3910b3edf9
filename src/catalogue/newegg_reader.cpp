#include "store_readers.h"

#include "catalogue/page_scan.h"
#include "catalogue/product_list.h"
#include "document/app_error.h"
#include "document/dialogs.h"

using namespace Qt::StringLiterals;
using namespace PageScan;

namespace {

// A product: a link to the store's product page, its name up to "</a><", and the price on a
// later line marked "priceFinal", between "<strong>" and "</strong></li>".
constexpr QByteArrayView TagEnd = "\">";
constexpr QByteArrayView NameEnd = "</a><";
constexpr QByteArrayView PriceLineMark = "priceFinal";
constexpr QByteArrayView PriceStart = "<strong>";
constexpr QByteArrayView PriceEnd = "</strong></li>";

const QString AskForListing =
    u"Please go to a page that displays a list of parts such as the results obtained by using a "
    u"Store's product search. To see an example click YES. When the page finishes loading click "
    u"the Read button and the botom of the program."_s;

class NewEggReader
{
public:
    explicit NewEggReader(ReaderContext &context)
        : m_context(context)
        , m_marker("<a href=\"" + context.addresses.newEgg.toUtf8() + "/Product/Product.asp?Item=")
        , m_markers(m_marker)
        , m_tagEnds(TagEnd)
        , m_nameEnds(NameEnd)
    {}

    void run()
    {
        PageLines page(m_context.pageFile, m_context.source);
        QByteArrayView line;
        while (page.nextHolding(m_marker, line))
            readProductLine(page, line);
    }

private:
    // The line the slots search from now on, shown as the item-debug text.
    void setLine(QByteArrayView line)
    {
        m_line = line;
        for (Finder *finder : {&m_markers, &m_tagEnds, &m_nameEnds})
            finder->setLine(line);
        m_context.view.setItemDebug(text(line));
    }

    void readProductLine(PageLines &page, QByteArrayView line)
    {
        const qint16 cnt = count(line, m_marker, m_context.dialogs);
        setLine(line);
        // Slots start at 1 on every product line: its products go above those of earlier lines.
        for (int i = 1; i <= cnt; ++i) {
            // With several products on a line, each one is looked for after the last tag end,
            // which may still be that of an earlier line.
            if (cnt == 1)
                m_q = 0;
            readSlot(page, i);
        }
    }

    // Finds and inserts the product of slot i; an impossible find or cut gives the slot up. The
    // lines read for the price are used up, and the slots left search the price line.
    void readSlot(PageLines &page, int i)
    {
        const qint64 s = m_markers.find(m_q + 1);
        const qint64 q = m_tagEnds.find(s);
        if (q == InvalidStart)
            return;
        m_q = q;
        const qint64 t = m_nameEnds.find(m_q);
        if (t == InvalidStart)
            return;
        const auto name = cut(m_line, m_q + 2, t - m_q - 2);
        if (!name)
            return;
        const auto link = cut(m_line, s + 9, m_q - s - 9);
        if (!link)
            return;
        // Taken before the next lines are read: they replace this one.
        const QString item = text(*name);
        const QString address = text(*link);

        qint64 priceStart = 0;
        do {
            setLine(page.nextOrFail());
            priceStart = find(1, m_line, PriceLineMark) > 0 ? find(1, m_line, PriceStart) : 0;
        } while (priceStart < 5);
        const qint64 r = priceStart - 4;
        const qint64 u = find(1, m_line, PriceEnd);
        const auto price = cut(m_line, r + 12, u - r - 12);
        if (!price)
            return;

        m_context.products.insertProduct(i, item, text(*price), address);
        m_context.products.setSelected(i, true);
    }

    ReaderContext &m_context;
    const QByteArray m_marker;
    // The line being read: the product line, then the price line.
    QByteArrayView m_line;
    // The tag end of the last product link; kept across lines.
    qint64 m_q = 0;
    Finder m_markers;
    Finder m_tagEnds;
    Finder m_nameEnds;
};

} // namespace

void readNewEggPage(ReaderContext &context)
{
    context.products.clear();
    NewEggReader reader(context);
    runReader(
        context, u"Get_Products_NewEgg"_s, [&] { reader.run(); },
        [&](int number) {
            if (number == ErrorNumber::NoSuchListPosition)
                return true; // ends the reader without a word
            if (number != ErrorNumber::ReadPastEnd)
                return false;
            // The page ended while a price was looked for: not a page of search results.
            if (context.dialogs.ask(AskForListing))
                context.view.openStore(Store::NewEgg, true);
            return true;
        });
}
