#include "store_readers.h"

#include "document/stop_flag.h"

#include "catalogue/page_scan.h"
#include "catalogue/product_list.h"
#include "document/app_error.h"

#include <string>

using namespace Qt::StringLiterals;
using namespace PageScan;

namespace {

// A product: "<b><a href=" and a quoted link ending in ".html", the name after the link up to the
// next "<", and the first dollar after the link.
constexpr QByteArrayView Anchor = "<b><a href=";
constexpr QByteArrayView PageEnd = ".html";
constexpr QByteArrayView LinkEnd = ".html\">";
constexpr QByteArrayView Dollar = "$";
constexpr QByteArrayView ExcludedDollar = "\">$"; // a dollar that opens a tag's text
constexpr QByteArrayView TagStart = "<";
constexpr QByteArrayView Dot = ".";

// A dollar further than this from its link belongs to another product: the slot tries the next
// anchor.
constexpr qint64 FarDollar = 1000;

class VeltraneReader
{
public:
    explicit VeltraneReader(ReaderContext &context)
        : m_context(context)
        , m_linkPrefix(context.addresses.veltrane + u'/')
    {}

    void run()
    {
        PageLines page(m_context.pageFile, m_context.source);
        QByteArrayView line;
        while (page.nextHolding(Dollar, line))
            readLine(line);
    }

private:
    void readLine(QByteArrayView line)
    {
        lower(line, m_lower);
        const QByteArrayView lc(m_lower.data(), line.size());
        for (Finder *finder : {&m_anchors, &m_pageEnds, &m_linkEnds, &m_tags, &m_dollars, &m_dots})
            finder->setLine(lc);
        // The dollars not directly after a double quote and ">".
        const qint16 dollars = count(lc, Dollar, m_context.dialogs);
        const qint16 n = toInt16(qint64(dollars) - count(lc, ExcludedDollar, m_context.dialogs));
        // Slots start at 1 on every line: a line's products go above those of earlier lines.
        for (int k = 1; k <= n; ++k)
            readSlot(line, k);
    }

    // Finds and inserts the product of slot k, or gives the slot up (an impossible find or cut,
    // or a retry stopped).
    void readSlot(QByteArrayView line, int k)
    {
        bool retry = false;
        for (;;) {
            const qint64 afterBefore = m_after;
            const qint64 a = m_anchors.find(m_after + 1);
            // A retry that finds no further anchor, or whose name end does not move on, would
            // go round the same anchors for ever: the slot is given up, as Stop gives it up.
            if (retry && a == 0)
                return;
            const qint64 b = m_pageEnds.find(a + 1);
            const qint64 c = m_linkEnds.find(a + 4);
            const qint64 tag = m_tags.find(c);
            if (tag == InvalidStart)
                return;
            m_after = tag;
            if (retry && m_after <= afterBefore)
                return;
            const qint64 d = m_dollars.find(b);
            if (d == InvalidStart)
                return;
            const qint64 dot = m_dots.find(d);
            if (dot == InvalidStart)
                return;
            const qint64 e = dot + 3;
            if (d - c > FarDollar) {
                // Let Stop through between tries.
                m_context.view.processEvents();
                if (m_context.stop != nullptr && m_context.stop->isRequested())
                    return;
                retry = true;
                continue;
            }
            const auto name = cut(line, c + 7, m_after - c - 7);
            const auto price = cut(line, d, e - d);
            const auto link = cut(line, a + 12, b - a - 7);
            if (!name || !price || !link)
                return;
            m_context.products.insertProduct(k, text(*name), text(*price),
                                             prefixed(m_linkPrefix, *link));
            return;
        }
    }

    ReaderContext &m_context;
    const QString m_linkPrefix;
    // Where the last name ended; the next anchor is looked for after it, also on later lines.
    qint64 m_after = 0;
    std::string m_lower;
    Finder m_anchors{Anchor};
    Finder m_pageEnds{PageEnd};
    Finder m_linkEnds{LinkEnd};
    Finder m_tags{TagStart};
    Finder m_dollars{Dollar};
    Finder m_dots{Dot};
};

} // namespace

void readVeltranePage(ReaderContext &context)
{
    context.products.clear();
    VeltraneReader reader(context);
    runReader(
        context, u"Get_Products_Veltrane"_s, [&] { reader.run(); },
        // A list position that does not exist ends the reader without a word.
        [](int number) { return number == ErrorNumber::NoSuchListPosition; });
}
