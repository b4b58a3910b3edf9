#pragma once

#include "printing/output_surface.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

// Keeps what a print run draws, page by page, until the run knows how many pages it has; then
// draws it on the real surface. Sizes and widths are asked of that surface as the run goes, so the
// kept drawing is laid out with its fonts.
class PageBuffer : public OutputSurface
{
public:
    explicit PageBuffer(OutputSurface &target);

    // Pages kept so far (at least 1), and the page drawing goes to (0-based).
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int currentPage() const { return m_current; }
    // Starts a new page after the last one and draws on it.
    void newPage() override;
    // Draws on a page kept already (to add to it after the run).
    void setCurrentPage(int page);

    // Draws the pages on the target, one page after another, the pages for which include is
    // false left out. before is called with each page's number (0-based) before it is drawn.
    void drawOn(OutputSurface &target, const std::function<bool(int)> &include = {},
                const std::function<void(int)> &before = {}) const;

    int pageWidth() const override { return m_target.pageWidth(); }
    int pageHeight() const override { return m_target.pageHeight(); }
    int drawableWidth() const override { return m_target.drawableWidth(); }
    QPointF position() const override { return m_position; }
    void setPosition(QPointF twips) override { m_position = twips; }
    QString fontName() const override { return m_target.fontName(); }
    void setFontName(const QString &name) override { m_target.setFontName(name); }
    qreal fontSize() const override { return m_target.fontSize(); }
    void setFontSize(qreal points) override;
    void setFontStyle(bool bold, bool italic, bool underline) override
    {
        m_target.setFontStyle(bold, italic, underline);
    }
    void setTextColor(int bgr) override;
    bool isColor() const override { return m_target.isColor(); }
    void printText(const QString &text) override;
    qreal textWidth(const QString &text) override { return m_target.textWidth(text); }
    qreal textHeight() override { return m_target.textHeight(); }
    void drawLine(QPointF from, QPointF to) override;
    void drawPicture(QPointF at, const QImage &picture, QSizeF twips) override;

private:
    struct Operation
    {
        enum Kind { Text, Line, Picture, Color, Size } kind;
        QPointF from;
        QPointF to;
        QString text;
        qreal value = 0;
        QImage picture;
    };
    using Page = std::vector<Operation>;

    void keep(Operation operation)
    {
        m_pages[static_cast<size_t>(m_current)].push_back(std::move(operation));
    }

    OutputSurface &m_target;
    std::vector<Page> m_pages;
    int m_current = 0;
    QPointF m_position;
    // The font size and colour the run started with: the target is given them again before
    // the pages are drawn.
    qreal m_startSize;
    int m_startColor = 0;
};
