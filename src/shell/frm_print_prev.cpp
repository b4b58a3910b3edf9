#include "frm_print_prev.h"
#include "ui_frm_print_prev.h"

#include "twips.h"

#include "printing/painter_surface.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

PreviewPages::PreviewPages(const std::deque<PreviewPicture> &pages, QSize paper, QWidget *parent)
    : QWidget(parent)
    , m_pages(pages)
    , m_paper(paper)
{}

void PreviewPages::setDrawing(bool drawing)
{
    m_drawing = drawing;
    update();
}

void PreviewPages::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

QSize PreviewPages::pageSize() const
{
    return {qRound(m_paper.width() * m_scale), qRound(m_paper.height() * m_scale)};
}

QSize PreviewPages::stackSize() const
{
    const int count = static_cast<int>(m_pages.size());
    const QSize page = pageSize();
    return {page.width(), count * page.height() + (count - 1) * Gap};
}

void PreviewPages::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::darkGray);
    if (m_scale != 1.0)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
    const QSize size = pageSize();
    int top = 0;
    for (const PreviewPicture &page : m_pages) {
        const QRect area(QPoint(0, top), size);
        if (area.intersects(event->rect())) {
            painter.fillRect(area, Qt::white);
            if (!m_drawing) {
                painter.save();
                painter.setClipRect(area & event->rect());
                painter.translate(area.topLeft());
                painter.scale(m_scale, m_scale);
                painter.drawPicture(0, 0, page);
                painter.restore();
            }
        }
        top += size.height() + Gap;
    }
}

frmPrintPrev::frmPrintPrev(QSizeF paperTwips, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_paper(qRound(paperTwips.width() / TwipsPerPixel),
              qRound(paperTwips.height() / TwipsPerPixel))
    , m_ui(std::make_unique<Ui::frmPrintPrev>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages.emplace_back(m_paper);

    // The pages lie under the controls.
    m_page = new PreviewPages(m_pages, m_paper, this);
    m_page->setObjectName(u"picPage"_s);
    m_page->setAccessibleName(u"Print Preview"_s);
    m_ui->setupUi(this);
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &frmPrintPrev::printRequested);

    // The views, in a row beside "Print", the one on show pressed; each as wide as its caption
    // needs.
    m_zoomButtons = new QButtonGroup(this);
    const std::pair<QPushButton *, Zoom> views[] = {{m_ui->cmdFullSize, Zoom::FullSize},
                                                    {m_ui->cmdFitWidth, Zoom::FitWidth},
                                                    {m_ui->cmdWholePage, Zoom::WholePage}};
    int left = m_ui->cmdPrint->geometry().right() + 5;
    for (const auto &[button, zoom] : views) {
        button->setGeometry(left, 4, std::max(75, button->sizeHint().width()), 21);
        left = button->geometry().right() + 4;
        m_zoomButtons->addButton(button, static_cast<int>(zoom));
    }
    connect(m_zoomButtons, &QButtonGroup::idClicked, this,
            [this](int id) { setZoom(static_cast<Zoom>(id)); });

    QLabel *pageLabel = m_ui->lblPage;
    pageLabel->setGeometry(
        left + 4, 4, pageLabel->fontMetrics().horizontalAdvance(u"Page 9999 of 9999"_s) + 12, 21);
    connect(m_ui->VScroll1, &QScrollBar::valueChanged, this, &frmPrintPrev::Do_Scroll_Open);

    m_surface = std::make_unique<PainterSurface>(m_pages.front(), true);
    m_surface->setFontSize(8.25);
    m_surface->setNextPage([this]() -> QPaintDevice * {
        m_pages.emplace_back(m_paper);
        return &m_pages.back();
    });
    // The wheel scrolls wherever it turns over the window, and zooms with Ctrl.
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_page, m_ui->cmdPrint, m_ui->lblPage, m_ui->VScroll1})
        control->installEventFilter(this);
    for (QAbstractButton *button : m_zoomButtons->buttons()) {
        button->installEventFilter(this);
        button->raise();
    }
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_ui->cmdPrint, m_ui->lblPage, m_ui->VScroll1})
        control->raise();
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
    // A new preview starts at the top of its first page.
    m_ui->VScroll1->setValue(0);
    Do_Scroll_Open(0);
}

void frmPrintPrev::showPage()
{
    // A recorded page can be played back only once its recording has ended.
    m_surface->finish();
    m_page->setDrawing(false);
    m_page->resize(m_page->stackSize());
    fitScrollRange();
    showPageInView();
}

void frmPrintPrev::fitScrollRange()
{
    const int innerWidth = width();
    const int below = m_page->stackSize().height() - height();
    // At full size the range is never less than 0 to 100; a zoomed view scrolls only as far
    // as its pages reach.
    int maximum = m_zoom == Zoom::FullSize ? 100 : 0;
    if (innerWidth > 0 && below > 0)
        maximum = std::max(maximum, static_cast<int>(std::ceil(100.0 * below / innerWidth)));
    m_ui->VScroll1->setMaximum(maximum);
}

void frmPrintPrev::Do_Scroll_Open(int value)
{
    const int innerWidth = width();
    if (innerWidth == 0)
        return;
    m_page->move(m_page->x(), -qRound(value / 100.0 * innerWidth));
    showPageInView();
}

int frmPrintPrev::pageInView() const
{
    const int pitch = m_page->pageSize().height() + PreviewPages::Gap;
    const int top = -m_page->y();
    const int bottom = top + height();
    int best = 1;
    int bestSeen = INT_MIN;
    for (int p = 0; p < pageCount(); ++p) {
        const int pageTop = p * pitch;
        // How much of the page is in view; below 0, how far it is from the view.
        const int seen =
            std::min(pageTop + m_page->pageSize().height(), bottom) - std::max(pageTop, top);
        if (seen > bestSeen) {
            best = p + 1;
            bestSeen = seen;
        }
    }
    return best;
}

void frmPrintPrev::showPageInView()
{
    const QString text = u"Page %1 of %2"_s.arg(pageInView()).arg(pageCount());
    m_ui->lblPage->setText(text);
    m_ui->lblPage->setAccessibleName(text);
}

void frmPrintPrev::setZoom(Zoom zoom)
{
    if (QAbstractButton *button = m_zoomButtons->button(static_cast<int>(zoom)))
        button->setChecked(true);
    if (zoom == m_zoom)
        return;
    // The same place of the pages stays at the top of the view.
    const QSize before = m_page->stackSize();
    const double share = before.height() > 0 ? -m_page->y() / double(before.height()) : 0.0;
    m_zoom = zoom;
    if (m_zoom == Zoom::FullSize) {
        m_page->setScale(1.0);
        m_page->move(0, m_page->y());
        applyResizeRule();
    } else {
        layOutZoomed();
    }
    const int innerWidth = width();
    if (innerWidth > 0)
        m_ui->VScroll1->setValue(qRound(share * m_page->stackSize().height() * 100.0 / innerWidth));
    Do_Scroll_Open(m_ui->VScroll1->value());
}

void frmPrintPrev::layOutZoomed()
{
    const int scrollWidth = m_ui->VScroll1->sizeHint().width();
    m_ui->VScroll1->setGeometry(width() - (scrollWidth + 7), 0, scrollWidth, height());
    // The room left of the scroll bar, less a small border at the page's sides.
    const QSize room(std::max(1, m_ui->VScroll1->x() - 2 * PreviewPages::Gap),
                     std::max(1, height()));
    qreal scale = room.width() / qreal(m_paper.width());
    if (m_zoom == Zoom::WholePage)
        scale = std::min(scale, room.height() / qreal(m_paper.height()));
    m_page->setScale(scale);
    m_page->setGeometry(QRect(
        QPoint(std::max(0, (m_ui->VScroll1->x() - m_page->pageSize().width()) / 2), m_page->y()),
        m_page->stackSize()));
    fitScrollRange();
}

void frmPrintPrev::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoom == Zoom::FullSize) {
        applyResizeRule();
    } else {
        layOutZoomed();
        Do_Scroll_Open(m_ui->VScroll1->value());
    }
}

void frmPrintPrev::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        zoomByWheel(delta);
    } else {
        // As the scroll bar takes the wheel: its small step for each line a notch scrolls.
        m_wheelDelta += delta;
        const int notches = m_wheelDelta / WheelNotch;
        m_wheelDelta %= WheelNotch;
        m_ui->VScroll1->setValue(m_ui->VScroll1->value() - notches *
                                                               QApplication::wheelScrollLines() *
                                                               m_ui->VScroll1->singleStep());
    }
    event->accept();
}

void frmPrintPrev::zoomByWheel(int angleDelta)
{
    m_zoomDelta += angleDelta;
    const int notches = m_zoomDelta / WheelNotch;
    m_zoomDelta %= WheelNotch;
    // Turned away from the user: closer, towards full size.
    const int step = static_cast<int>(m_zoom) - notches;
    const int whole = static_cast<int>(Zoom::WholePage);
    setZoom(static_cast<Zoom>(std::clamp(step, 0, whole)));
}

bool frmPrintPrev::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched != this) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // The scroll bar takes a plain turn of the wheel itself.
        if (watched != m_ui->VScroll1 || (wheel->modifiers() & Qt::ControlModifier)) {
            wheelEvent(wheel);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPrintPrev::keyPressEvent(QKeyEvent *event)
{
    // A page of the keyboard is the height of the view, in the scroll bar's units.
    const int innerWidth = std::max(1, width());
    const int screenful = std::max(1, static_cast<int>(100.0 * height() / innerWidth));
    switch (event->key()) {
    case Qt::Key_PageDown:
        m_ui->VScroll1->setValue(m_ui->VScroll1->value() + screenful);
        break;
    case Qt::Key_PageUp:
        m_ui->VScroll1->setValue(m_ui->VScroll1->value() - screenful);
        break;
    case Qt::Key_Down:
        m_ui->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        m_ui->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Home:
        m_ui->VScroll1->setValue(m_ui->VScroll1->minimum());
        break;
    case Qt::Key_End:
        m_ui->VScroll1->setValue(m_ui->VScroll1->maximum());
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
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
    const int scrollWidth = m_ui->VScroll1->sizeHint().width();
    m_ui->VScroll1->setGeometry(width() - (scrollWidth + 7), 0, scrollWidth, height());
    fitScrollRange();
    showPageInView();
    m_resizing = false;
}
