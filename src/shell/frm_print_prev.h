#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class PainterSurface;
class QLabel;
class QPushButton;
class QScrollBar;

// The print preview: the quote drawn at full size on a white page of the printer's paper size,
// moved up and down with a scroll bar, and a "Print" button. Closing it discards it with its
// page.
class frmPrintPrev : public QWidget
{
    Q_OBJECT

public:
    // The paper size in twips.
    frmPrintPrev(QSizeF paperTwips, QWidget *parent = nullptr);
    ~frmPrintPrev() override;

    // The preview page as the layout engine draws on it; keeps its font between runs.
    PainterSurface &page();
    // A blank page for the next run.
    void clearPage();
    // Shows what was drawn.
    void showPage();

    // The scroll bar moved: the page's top goes to -(value / 100) x the window's inner width.
    void Do_Scroll_Open(int value);

signals:
    void printRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyResizeRule();

    QSize m_paper; // pixels
    QImage m_image;
    std::unique_ptr<PainterSurface> m_surface;
    QLabel *m_page = nullptr;
    QPushButton *m_print = nullptr;
    QScrollBar *m_scroll = nullptr;
    bool m_resizing = false;
};
