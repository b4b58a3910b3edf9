#pragma once

#include "printing/preview_picture.h"

#include <QWidget>

#include <deque>
#include <memory>

class PainterSurface;
class QPushButton;
class QScrollBar;

// The preview's page area: the pages one under the other, white on grey.
class PreviewPages : public QWidget
{
    Q_OBJECT

public:
    PreviewPages(const std::deque<PreviewPicture> &pages, QSize paper, QWidget *parent);

    // While a run draws, the pages show blank (they are not finished yet).
    void setDrawing(bool drawing);
    // The pages one under the other, in pixels.
    QSize stackSize() const;
    // The space between two pages, in pixels.
    static constexpr int Gap = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const std::deque<PreviewPicture> &m_pages;
    QSize m_paper;
    bool m_drawing = false;
};

// The print preview: the quote drawn at full size on white pages of the printer's paper size,
// moved up and down with a scroll bar, and a "Print" button. A quote longer than a page goes on
// to further pages under the first, as on paper; the scroll bar then reaches the last one.
// Closing the window discards it with its pages.
class frmPrintPrev : public QWidget
{
    Q_OBJECT

public:
    // The paper size in twips.
    frmPrintPrev(QSizeF paperTwips, QWidget *parent = nullptr);
    ~frmPrintPrev() override;

    // The preview page as the layout engine draws on it; keeps its font between runs.
    PainterSurface &page();
    // A blank first page for the next run; further pages go.
    void clearPage();
    // Ends the run's drawing and shows what was drawn.
    void showPage();
    // The pages drawn on in the last run (1 until a run carries over).
    int pageCount() const { return static_cast<int>(m_pages.size()); }

    // The scroll bar moved: the page's top goes to -(value / 100) x the window's inner width.
    void Do_Scroll_Open(int value);

signals:
    void printRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyResizeRule();
    // The scroll range reaches the bottom of the last page (never less than 0 to 100).
    void fitScrollRange();

    QSize m_paper; // pixels
    std::deque<PreviewPicture> m_pages; // the surface paints on these: a deque keeps them in place
    std::unique_ptr<PainterSurface> m_surface;
    PreviewPages *m_page = nullptr;
    QPushButton *m_print = nullptr;
    QScrollBar *m_scroll = nullptr;
    bool m_resizing = false;
};
