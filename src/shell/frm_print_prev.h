#pragma once

#include "printing/preview_picture.h"

#include <QWidget>

#include <deque>
#include <memory>

class PainterSurface;
class QButtonGroup;

namespace Ui {
class frmPrintPrev;
}

// The preview's page area: the pages one under the other, white on grey.
class PreviewPages : public QWidget
{
    Q_OBJECT

public:
    PreviewPages(const std::deque<PreviewPicture> &pages, QSize paper, QWidget *parent);

    // While a run draws, the pages show blank (they are not finished yet).
    void setDrawing(bool drawing);
    // Shown at this share of their full size (1 at first).
    void setScale(qreal scale);
    // One page as shown, and the pages one under the other, in pixels.
    QSize pageSize() const;
    QSize stackSize() const;
    // The space between two pages, in pixels.
    static constexpr int Gap = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const std::deque<PreviewPicture> &m_pages;
    QSize m_paper;
    qreal m_scale = 1.0;
    bool m_drawing = false;
};

// The print preview: the quote drawn at full size on white pages of the printer's paper size,
// moved up and down with a scroll bar, the mouse wheel or the keys (Page Up and Down, Home,
// End), and a "Print" button. A quote longer than a page goes on to further pages under the
// first, as on paper; the scroll bar then reaches the last one, and "Page N of M" names the page
// in view. The pages can also be shown to fit the window's width or whole (the buttons, or Ctrl
// and the wheel); at full size the window keeps the paper's size. Escape or closing the window
// discards it with its pages.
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

    // How the pages are shown: at full size, as wide as the window, or each page whole.
    enum class Zoom { FullSize, FitWidth, WholePage };
    void setZoom(Zoom zoom);
    Zoom zoom() const { return m_zoom; }
    // The page whose area takes most of the view (1-based), as "Page N of M" shows it.
    int pageInView() const;

signals:
    void printRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyResizeRule();
    // A zoomed view takes the window's size as the user leaves it: the scroll bar along the
    // right edge, the pages scaled to it and centred.
    void layOutZoomed();
    // The scroll range reaches the bottom of the last page (at full size never less than 0 to
    // 100).
    void fitScrollRange();
    void showPageInView();
    // Ctrl and the wheel: towards the whole page or back to full size, a step a notch.
    void zoomByWheel(int angleDelta);

    static constexpr int WheelNotch = 120;

    QSize m_paper;                      // pixels
    std::deque<PreviewPicture> m_pages; // the surface paints on these: a deque keeps them in place
    std::unique_ptr<PainterSurface> m_surface;
    PreviewPages *m_page = nullptr;
    // The form: Print, the views, the page number and the scroll bar.
    std::unique_ptr<Ui::frmPrintPrev> m_ui;
    QButtonGroup *m_zoomButtons = nullptr;
    Zoom m_zoom = Zoom::FullSize;
    int m_wheelDelta = 0;
    int m_zoomDelta = 0;
    bool m_resizing = false;
};
