#include "frm_print_prev.h"

#include "printing/painter_surface.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// The page is drawn at full size: 15 twips make a pixel at 96 dpi.
constexpr double TwipsPerPixel = 15.0;

} // namespace

frmPrintPrev::frmPrintPrev(QSizeF paperTwips, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_paper(qRound(paperTwips.width() / TwipsPerPixel), qRound(paperTwips.height() / TwipsPerPixel))
    , m_image(m_paper, QImage::Format_RGB32)
{
    setObjectName(u"frmPrintPrev"_s);
    setWindowTitle(u"Print Preview"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // The page image has the screen's resolution, so a twip of the layout is a twip on screen.
    m_image.setDotsPerMeterX(qRound(96 / 0.0254));
    m_image.setDotsPerMeterY(qRound(96 / 0.0254));
    m_image.fill(Qt::white);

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

    m_surface = std::make_unique<PainterSurface>(m_image, true);
    m_surface->setFontSize(8.25);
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
    // The surface keeps painting on the same image; only its pixels start afresh.
    m_image.fill(Qt::white);
    m_surface->setPosition(QPointF(0, 0));
    showPage();
}

void frmPrintPrev::showPage()
{
    m_page->setPixmap(QPixmap::fromImage(m_image));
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
    m_page->setGeometry(0, m_page->y(), m_paper.width(), m_paper.height());
    const int scrollWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - (scrollWidth + 7), 0, scrollWidth, height());
    m_resizing = false;
}
