/*
 * Records drawing calls as operations per page and replays them later on a surface. While
 * recording, font changes go straight to the real surface so that measurements are right, whereas
 * text, lines, pictures and colours are only kept. The replay follows sizes and colours through
 * the pages in order and sets them on the target just when something drawn needs them.
 */
#include "printing/page_buffer.h"

#include <algorithm>

PageBuffer::PageBuffer(OutputSurface &target)
    : m_target(target)
    , m_pages(1)
    , m_position(target.position())
    , m_startSize(target.fontSize())
{}

void PageBuffer::newPage()
{
    // The page is added at the end even when an earlier one is current.
    m_pages.emplace_back();
    m_current = pageCount() - 1;
}

void PageBuffer::setCurrentPage(int page)
{
    // There is at least one page from construction on, so the range is never empty.
    m_current = std::clamp(page, 0, pageCount() - 1);
}

void PageBuffer::setFontSize(qreal points)
{
    // Set on the target at once because textWidth and textHeight ask it, and kept as well because
    // the replay needs the size again.
    m_target.setFontSize(points);
    keep({Operation::Size, {}, {}, {}, points, {}});
}

void PageBuffer::setTextColor(int bgr)
{
    keep({Operation::Color, {}, {}, {}, static_cast<qreal>(bgr), {}});
}

void PageBuffer::printText(const QString &text)
{
    keep({Operation::Text, m_position, {}, text, 0, {}});
    // Each CR LF pair inside the text ends a line as well.
    const qsizetype lines = text.count(QLatin1String("\r\n")) + 1;
    m_position = QPointF(0, m_position.y() + static_cast<qreal>(lines) * textHeight());
}

void PageBuffer::drawLine(QPointF from, QPointF to)
{
    keep({Operation::Line, from, to, {}, 0, {}});
}

void PageBuffer::drawPicture(QPointF at, const QImage &picture, QSizeF twips)
{
    // The size travels in the operation's second point; drawOn turns it back into a QSizeF.
    keep({Operation::Picture, at, QPointF(twips.width(), twips.height()), {}, 0, picture});
}

void PageBuffer::drawOn(OutputSurface &target, const std::function<bool(int)> &include,
                        const std::function<void(int)> &before) const
{
    // Sizes and colours run on from page to page, left-out pages included.
    qreal size = m_startSize;
    int color = m_startColor;
    // No real size equals -1, so the first thing drawn always sets the font size, whatever the
    // target has by then.
    qreal drawnSize = -1;
    int drawnColor = m_startColor;
    bool first = true;
    for (int page = 0; page < pageCount(); ++page) {
        const bool drawn = !include || include(page);
        if (drawn) {
            // Only a drawn page after another drawn one starts a fresh page, so left-out pages
            // leave no blank sheets.
            if (!first)
                target.newPage();
            first = false;
            if (before)
                before(page);
        }
        for (const Operation &operation : m_pages[static_cast<size_t>(page)]) {
            switch (operation.kind) {
            case Operation::Size:
                // Only noted here: a size of 10 set on a left-out page still applies to text on
                // the next printed one.
                size = operation.value;
                break;
            case Operation::Color:
                color = static_cast<int>(operation.value);
                break;
            default:
                if (!drawn)
                    break;
                if (size != drawnSize) {
                    target.setFontSize(size);
                    drawnSize = size;
                }
                if (color != drawnColor) {
                    target.setTextColor(color);
                    drawnColor = color;
                }
                if (operation.kind == Operation::Text) {
                    target.setPosition(operation.from);
                    target.printText(operation.text);
                } else if (operation.kind == Operation::Line) {
                    target.drawLine(operation.from, operation.to);
                } else {
                    target.drawPicture(operation.from, operation.picture,
                                       QSizeF(operation.to.x(), operation.to.y()));
                }
                break;
            }
        }
    }
    // Leaves the target with the last size recorded, even when nothing was drawn after it.
    if (size != drawnSize)
        target.setFontSize(size);
    if (color != drawnColor)
        target.setTextColor(color);
}
