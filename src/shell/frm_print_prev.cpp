#include "frm_print_prev.h"

#include "printing/painter_surface.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The page is drawn at full size: 15 twips make a pixel at 96 dpi.
constexpr double TwipsPerPixel = 15.0;
// The grey space between two pages, in pixels.
constexpr int PageGap = 8;

} // namespace

frmPrintPrev::frmPrintPrev(QSizeF paperTwips, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_paper(qRound(paperTwips.width() / TwipsPerPixel), qRound(paperTwips.height() / TwipsPerPixel))
{
    setObjectName(u"frmPrintPrev"_s);
    setWindowTitle(u"Print Preview"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages.push_back(blankPage());

    m_page = new QLabel(this);
    m_page->setObjectName(u"picPage"_s);
    m_page->setAccessibleName(u"Print Preview"_s);
    m_page->setAutoFillBackground(true);
    m_page->setAlignment(Qt::AlignTop | Qt::AlignLeft);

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
        m_pages.push_back(blankPage());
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

QImage frmPrintPrev::blankPage() const
{
    QImage page(m_paper, QImage::Format_RGB32);
    // The page has the screen's resolution, so a twip of the layout is a twip on screen.
    page.setDotsPerMeterX(qRound(96 / 0.0254));
    page.setDotsPerMeterY(qRound(96 / 0.0254));
    page.fill(Qt::white);
    return page;
}

void frmPrintPrev::setContinuationTop(int twips)
{
    m_surface->setContinuationTop(twips);
}

void frmPrintPrev::clearPage()
{
    // The surface goes back to the first page before the others are dropped.
    m_surface->restart(m_pages.front());
    m_pages.resize(1);
    m_pages.front().fill(Qt::white);
    m_surface->setPosition(QPointF(0, 0));
    showPage();
}

QSize frmPrintPrev::stackSize() const
{
    const int count = static_cast<int>(m_pages.size());
    return {m_paper.width(), count * m_paper.height() + (count - 1) * PageGap};
}

void frmPrintPrev::showPage()
{
    if (m_pages.size() == 1) {
        m_page->setPixmap(QPixmap::fromImage(m_pages.front()));
    } else {
        QPixmap stack(stackSize());
        stack.fill(Qt::darkGray);
        QPainter painter(&stack);
        int top = 0;
        for (const QImage &page : m_pages) {
            painter.drawImage(0, top, page);
            top += m_paper.height() + PageGap;
        }
        painter.end();
        m_page->setPixmap(stack);
    }
    m_page->resize(stackSize());
    fitScrollRange();
}

void frmPrintPrev::fitScrollRange()
{
    const int innerWidth = width();
    const int below = stackSize().height() - height();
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
    m_page->setGeometry(QRect(QPoint(0, m_page->y()), stackSize()));
    const int scrollWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - (scrollWidth + 7), 0, scrollWidth, height());
    fitScrollRange();
    m_resizing = false;
}
