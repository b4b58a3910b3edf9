#include "frm_print_prev.h"

#include "twips.h"

#include "printing/painter_surface.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

PreviewPages::PreviewPages(const std::deque<PreviewPicture> &pages, QSize paper, QWidget *parent)
    : QWidget(parent)
    , m_pages(pages)
    , m_paper(paper)
{
}

void PreviewPages::setDrawing(bool drawing)
{
    m_drawing = drawing;
    update();
}

QSize PreviewPages::stackSize() const
{
    const int count = static_cast<int>(m_pages.size());
    return {m_paper.width(), count * m_paper.height() + (count - 1) * Gap};
}

void PreviewPages::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::darkGray);
    int top = 0;
    for (const PreviewPicture &page : m_pages) {
        const QRect area(QPoint(0, top), m_paper);
        if (area.intersects(event->rect())) {
            painter.fillRect(area, Qt::white);
            if (!m_drawing) {
                painter.save();
                painter.setClipRect(area & event->rect());
                painter.drawPicture(area.topLeft(), page);
                painter.restore();
            }
        }
        top += m_paper.height() + Gap;
    }
}

frmPrintPrev::frmPrintPrev(QSizeF paperTwips, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_paper(qRound(paperTwips.width() / TwipsPerPixel), qRound(paperTwips.height() / TwipsPerPixel))
{
    setObjectName(u"frmPrintPrev"_s);
    setWindowTitle(u"Print Preview"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages.emplace_back(m_paper);

    m_page = new PreviewPages(m_pages, m_paper, this);
    m_page->setObjectName(u"picPage"_s);
    m_page->setAccessibleName(u"Print Preview"_s);

    m_print = new QPushButton(u"Print"_s, this);
    m_print->setObjectName(u"cmdPrint"_s);
    m_print->setGeometry(4, 4, 65, 21);
    connect(m_print, &QPushButton::clicked, this, &frmPrintPrev::printRequested);

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(u"VScroll1"_s);
    m_scroll->setAccessibleName(u"Scroll the page"_s);
    m_scroll->setRange(0, 100);
    m_scroll->setPageStep(20);
    m_scroll->setSingleStep(5);
    m_scroll->setValue(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, &frmPrintPrev::Do_Scroll_Open);

    m_surface = std::make_unique<PainterSurface>(m_pages.front(), true);
    m_surface->setFontSize(8.25);
    m_surface->setNextPage([this]() -> QPaintDevice * {
        m_pages.emplace_back(m_paper);
        return &m_pages.back();
    });
    m_print->raise();
    m_scroll->raise();
    applyResizeRule();
    showPage();
}

frmPrintPrev::~frmPrintPrev() = default;

PainterSurface &frmPrintPrev::page()
{
    return *m_surface;
}

void frmPrintPrev::clearPage()
{
    // The surface moves to a fresh first page before the old pages go; swapping keeps the
    // fresh page where the surface paints on it.
    std::deque<PreviewPicture> fresh;
    fresh.emplace_back(m_paper);
    m_surface->restart(fresh.front());
    m_pages.swap(fresh);
    m_surface->setPosition(QPointF(0, 0));
    m_page->setDrawing(true);
    m_page->resize(m_page->stackSize());
    fitScrollRange();
}

void frmPrintPrev::showPage()
{
    // A recorded page can be played back only once its recording has ended.
    m_surface->finish();
    m_page->setDrawing(false);
    m_page->resize(m_page->stackSize());
    fitScrollRange();
}

void frmPrintPrev::fitScrollRange()
{
    const int innerWidth = width();
    const int below = m_page->stackSize().height() - height();
    int maximum = 100;
    if (innerWidth > 0 && below > 0)
        maximum = std::max(100, static_cast<int>(std::ceil(100.0 * below / innerWidth)));
    m_scroll->setMaximum(maximum);
}

void frmPrintPrev::Do_Scroll_Open(int value)
{
    const int innerWidth = width();
    if (innerWidth == 0)
        return;
    m_page->move(0, -qRound(value / 100.0 * innerWidth));
}

void frmPrintPrev::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyResizeRule();
}

void frmPrintPrev::applyResizeRule()
{
    // The rule sets the window's own size; the resizes that follow must not start it again.
    if (m_resizing)
        return;
    m_resizing = true;
    move(0, 0);
    QSize size = m_paper;
    if (const QScreen *screen = this->screen()) {
        const int available = screen->availableGeometry().height();
        if (size.height() > available)
            size.setHeight(available);
    }
    resize(size);
    m_page->setGeometry(QRect(QPoint(0, m_page->y()), m_page->stackSize()));
    const int scrollWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - (scrollWidth + 7), 0, scrollWidth, height());
    fitScrollRange();
    m_resizing = false;
}
