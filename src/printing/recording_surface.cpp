/*
 * Stands in for a drawing device by appending a line of text for each operation, while position
 * and text measures keep working so that a layout can run on it. Measures come from the Metrics
 * functions given at construction, either real font metrics or a fixed formula. A font size is
 * noted only once a text is printed with it, whereas a colour is noted as soon as it is set.
 */
#include "printing/recording_surface.h"

#include "printing/painter_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace {

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
QString number(qreal value)
{
    return QString::number(value, 'g', 15);
}

QFont twipsFont(const QString &family, qreal points)
{
    // One pixel is one twip: the font at 1440 dots per inch.
    QFont font(family);
    // 8.25 points become 165 pixels. The floor of 1 is there because QFont does not accept a pixel
    // size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
    return font;
}

} // namespace

RecordingSurface::Metrics RecordingSurface::fontMetrics()
{
    // Fonts need a QGuiApplication; without one the fixed-pitch stand-in is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return fixedMetrics();
    Metrics metrics;
    // Only family and size enter the measure, so bold or italic does not change a recorded width.
    metrics.width = [](const QString &text, const QString &family, qreal points) {
        return QFontMetricsF(twipsFont(family, points)).horizontalAdvance(text);
    };
    metrics.lineHeight = [](const QString &family, qreal points) {
        return QFontMetricsF(twipsFont(family, points)).height();
    };
    return metrics;
}

// With the default of 12 per point, "abc" at 10 points is 3 x 12 x 10 = 360 twips wide, and a line
// at 10 points is 230 high. The family makes no difference.
RecordingSurface::Metrics RecordingSurface::fixedMetrics(qreal perPoint)
{
    Metrics metrics;
    metrics.width = [perPoint](const QString &text, const QString &, qreal points) {
        return static_cast<qreal>(text.size()) * perPoint * points;
    };
    metrics.lineHeight = [](const QString &, qreal points) {
        return static_cast<qreal>(std::lround(points * 20.0 * 1.15));
    };
    return metrics;
}

// Without a drawable width of its own, the whole page width counts as drawable.
RecordingSurface::RecordingSurface(QSize pageTwips, Metrics metrics)
    : RecordingSurface(pageTwips, pageTwips.width(), std::move(metrics))
{}

RecordingSurface::RecordingSurface(QSize pageTwips, int drawableWidth, Metrics metrics)
    : m_page(pageTwips)
    , m_drawableWidth(drawableWidth)
    , m_metrics(std::move(metrics))
    , m_family(PainterSurface::defaultFamily())
{}

void RecordingSurface::setFontSize(qreal points)
{
    m_points = points;
}

void RecordingSurface::setFontStyle(bool bold, bool italic, bool underline)
{
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
}

void RecordingSurface::setTextColor(int bgr)
{
    m_operations << QStringLiteral("color\t%1").arg(bgr);
}

// CR and LF are escaped so that one operation stays one line. The position then moves as on a
// painted page: x to 0, and y down by one line height more than the number of CR LF pairs. A lone
// CR or LF adds no line.
void RecordingSurface::printText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    if (m_points != m_recordedPoints) {
        m_operations << QStringLiteral("size\t%1").arg(number(m_points));
        m_recordedPoints = m_points;
    }
    // All three values go into one arg() call, which fills them in a single pass; a "%1" inside
    // the printed text is therefore left alone.
    m_operations << QStringLiteral("text\t%1\t%2\t%3")
                        .arg(number(m_position.x()), number(m_position.y()), shown);
    // Each CR LF pair inside the text ends a line as well.
    const qsizetype lines = text.count(QLatin1String("\r\n")) + 1;
    m_position = QPointF(0, m_position.y() + static_cast<qreal>(lines) * textHeight());
}

qreal RecordingSurface::textWidth(const QString &text)
{
    return m_metrics.width(text, m_family, m_points);
}

qreal RecordingSurface::textHeight()
{
    return m_metrics.lineHeight(m_family, m_points);
}

void RecordingSurface::drawLine(QPointF from, QPointF to)
{
    m_operations << QStringLiteral("line\t%1\t%2\t%3\t%4")
                        .arg(number(from.x()), number(from.y()), number(to.x()), number(to.y()));
}

// Only place and size are kept, and the image is not looked at, so an empty picture is recorded
// too.
void RecordingSurface::drawPicture(QPointF at, const QImage &, QSizeF twips)
{
    m_operations << QStringLiteral("picture\t%1\t%2\t%3\t%4")
                        .arg(number(at.x()), number(at.y()), number(twips.width()),
                             number(twips.height()));
}

QStringList RecordingSurface::operations(const QString &kind) const
{
    QStringList found;
    // The tab keeps a kind from matching a longer one that starts with the same letters. "page"
    // has no fields and so no tab, which is why the loop also compares the whole operation.
    const QString prefix = kind + QLatin1Char('\t');
    for (const QString &operation : m_operations) {
        if (operation.startsWith(prefix) || operation == kind)
            found.append(operation);
    }
    return found;
}
