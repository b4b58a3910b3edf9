/*
 * Draws text, lines and pictures placed in twips through a QPainter, converting each position to
 * device pixels with the device's logical resolution. The constructor measures the page once and
 * begins painting, and those measures stay for the surface's life. The font is kept in m_font and
 * handed to the painter again after each begin(), because begin() resets the painter's state. Once
 * painting has ended nothing more reaches the device, but printText still moves the position, so a
 * layout can run on to its end.
 */
#include "painter_surface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal TwipsPerInch = 1440.0;

// The cast fails for a plain QCoreApplication as well as for none at all. Font lookups and metrics
// need the GUI application, so callers ask here before touching them.
bool haveFonts()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

int roundedTwips(qreal twips)
{
    return static_cast<int>(std::lround(twips));
}

} // namespace

QString PainterSurface::defaultFamily()
{
    if (!haveFonts())
        return QStringLiteral("Arial");
    const QStringList families = QFontDatabase::families();
    for (const QString &name : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}) {
        if (families.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QStringLiteral("Arial");
}

PainterSurface::PainterSurface(QPaintDevice &device, bool color)
    : m_device(&device)
    , m_paged(dynamic_cast<QPagedPaintDevice *>(&device))
    , m_dpiX(device.logicalDpiX())
    , m_dpiY(device.logicalDpiY())
    , m_color(color)
{
    if (m_paged != nullptr) {
        // The painter's origin is the top left of the printable area (the whole paper in full
        // page mode); the surface's coordinates start at the paper's corner.
        const QPageLayout layout = m_paged->pageLayout();
        const int resolution = static_cast<int>(std::lround(m_dpiX));
        const QRect full = layout.fullRectPixels(resolution);
        const QRect paint = layout.paintRectPixels(resolution);
        // The margin in pixels, which toDevice subtracts. With a quarter-inch margin at 1200 dpi
        // it is 300, so a point 360 twips from the paper's edge lands on the painter's 0.
        m_origin = QPointF(paint.topLeft() - full.topLeft());
        m_pageWidth = roundedTwips(full.width() * TwipsPerInch / m_dpiX);
        m_pageHeight = roundedTwips(full.height() * TwipsPerInch / m_dpiY);
        m_drawableWidth = roundedTwips(paint.width() * TwipsPerInch / m_dpiX);
    } else {
        // A device 816 pixels wide at 96 dpi is 12240 twips, which is 8.5 inches.
        m_pageWidth = roundedTwips(device.width() * TwipsPerInch / m_dpiX);
        m_pageHeight = roundedTwips(device.height() * TwipsPerInch / m_dpiY);
        m_drawableWidth = m_pageWidth;
    }
    m_font = QFont(defaultFamily());
    m_font.setPointSizeF(8.25);
    // The font is set up before this, but applyFont has to follow, since it does nothing while the
    // painter is inactive.
    m_painter.begin(&device);
    applyFont();
}

PainterSurface::~PainterSurface()
{
    finish();
}

// A painter that is not active counts as success, so the destructor can call this again after an
// explicit finish().
bool PainterSurface::finish()
{
    return !m_painter.isActive() || m_painter.end();
}

void PainterSurface::applyFont()
{
    if (m_painter.isActive() && haveFonts())
        m_painter.setFont(m_font);
}

void PainterSurface::setFontName(const QString &name)
{
    m_font.setFamily(name);
    applyFont();
}

void PainterSurface::setFontSize(qreal points)
{
    // A QFont sized in pixels reports -1 as its point size; such a value, like 0, keeps the former
    // size.
    if (points > 0)
        m_font.setPointSizeF(points);
    applyFont();
}

void PainterSurface::setFontStyle(bool bold, bool italic, bool underline)
{
    m_font.setBold(bold);
    m_font.setItalic(italic);
    m_font.setUnderline(underline);
    applyFont();
}

// 255 is pure red and 16711680 pure blue; bits above the lowest 24 are ignored. The colour reaches
// the painter when the next text or line sets its pen.
void PainterSurface::setTextColor(int bgr)
{
    // A colour number holds red in its lowest byte, then green, then blue.
    m_textColor = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QPointF PainterSurface::toDevice(QPointF twips) const
{
    return QPointF(twips.x() * m_dpiX / TwipsPerInch, twips.y() * m_dpiY / TwipsPerInch) - m_origin;
}

void PainterSurface::restart(QPaintDevice &device)
{
    // The painter must be ended first, as begin() fails on one that is still active. The page size
    // and resolution are not measured again, so the new device has to match the first one in both.
    finish();
    m_device = &device;
    m_pages = 1;
    m_painter.begin(m_device);
    applyFont();
}

// A paged device keeps its painter active, and with it the font. Otherwise the painter moves to
// the device that m_nextPage supplies; without one it stays ended, later drawing goes nowhere and
// the page count does not rise. The position is left to the caller in every case.
void PainterSurface::newPage()
{
    if (!m_painter.isActive())
        return;
    if (m_paged != nullptr) {
        m_paged->newPage();
    } else {
        QPaintDevice *next = m_nextPage ? m_nextPage() : nullptr;
        m_painter.end();
        if (next == nullptr)
            return;
        m_device = next;
        m_painter.begin(m_device);
        applyFont();
    }
    ++m_pages;
}

// The position is the top left corner of the first line. Afterwards x is back at 0 and y is one
// text height lower for each line: two lines of height 200 printed at y 1000 leave it at 1400. An
// empty text still counts as one line.
void PainterSurface::printText(const QString &text)
{
    const qreal height = textHeight();
    // Each CR LF pair inside the text ends a line as well.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (m_painter.isActive() && haveFonts()) {
        const QFontMetricsF metrics(m_font, m_device);
        m_painter.setPen(m_textColor);
        qreal y = m_position.y();
        for (const QString &line : lines) {
            const QPointF at = toDevice(QPointF(m_position.x(), y));
            // drawText places the baseline, so the ascent, already in device pixels, is added to
            // the top of the line.
            m_painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), line);
            y += height;
        }
    }
    m_position = QPointF(0, m_position.y() + static_cast<qreal>(lines.size()) * height);
}

qreal PainterSurface::textWidth(const QString &text)
{
    if (!haveFonts())
        return 0;
    // Metrics made for the device answer in its pixels, hence the conversion back to twips.
    return QFontMetricsF(m_font, m_device).horizontalAdvance(text) * TwipsPerInch / m_dpiX;
}

qreal PainterSurface::textHeight()
{
    // Without fonts a line is as high as its point size at 20 twips to the point, so 8.25 points
    // give 165.
    if (!haveFonts())
        return m_font.pointSizeF() * 20.0;
    return QFontMetricsF(m_font, m_device).height() * TwipsPerInch / m_dpiY;
}

void PainterSurface::drawLine(QPointF from, QPointF to)
{
    if (!m_painter.isActive())
        return;
    // A hairline: one device pixel, the thinnest the device draws.
    QPen pen(m_textColor);
    pen.setWidth(0);
    m_painter.setPen(pen);
    m_painter.drawLine(toDevice(from), toDevice(to));
}

void PainterSurface::drawPicture(QPointF at, const QImage &picture, QSizeF twips)
{
    if (!m_painter.isActive() || picture.isNull())
        return;
    const QPointF corner = toDevice(at);
    const QSizeF size(twips.width() * m_dpiX / TwipsPerInch,
                      twips.height() * m_dpiY / TwipsPerInch);
    // The picture is stretched to fill the rectangle; keeping its proportions is up to the
    // caller's size.
    m_painter.drawImage(QRectF(corner, size), picture);
}
