/*
 * Builds and paints the about box. The constructor sets the fonts, wires the link and the exit
 * button, and then fills in the name and version through Form_Load. The background and emblem are
 * drawn by hand on each paint, beneath the child labels. Exit hides the box without destroying it,
 * so its texts are not loaded again when it is next shown.
 */
#include "frm_splash.h"
#include "ui_frm_splash.h"

#include "clickable_label.h"
#include "twips.h"

#include "document/about_help.h"
#include "document/app_error.h"
#include "document/dialogs.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The band on the left that carries the emblem.
constexpr int bandWidth = 1560;

// Takes fractional points because one caption uses 15.75, which setPointSize could not hold.
QFont arial(qreal points, bool bold)
{
    QFont font(u"Arial"_s);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmSplash::frmSplash(const QString &address, Dialogs &dialogs, DesktopLauncher &desktop,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_address(address)
    , m_dialogs(dialogs)
    , m_desktop(&desktop)
    , m_ui(std::make_unique<Ui::frmSplash>())
{
    m_ui->setupUi(this);
    setWindowTitle(u"About "_s + AppIdentity::title());

    // The captions' faces, some at sizes between whole points.
    const QFont small = arial(8, false);
    const std::pair<QLabel *, QFont> faces[] = {
        {m_ui->lblProductName, arial(24, true)},
        {m_ui->lblVersion, arial(12, true)},
        {m_ui->lblPlatform, arial(15.75, true)},
        {m_ui->lblCompanyProduct, arial(9, true)},
        {m_ui->lblTrademark, small},
        {m_ui->lblCredit, small},
        {m_ui->lblDistribution, small},
        {m_ui->Label7, small},
    };
    for (const auto &[label, face] : faces)
        label->setFont(face);

    LinkLabel *link = m_ui->Label7;
    link->setText(linkCaption(m_address));
    link->setAccessibleName(link->text());
    // Goes through the member function, which reads m_desktop at each click, so a launcher set
    // later by setDesktop is the one used.
    link->onClick = [this] {
        openMakerWebPage();
    };
    connect(m_ui->cmdExit, &QPushButton::clicked, this, &frmSplash::cmdExit_Click);

    // Must come after setupUi, which creates the labels it fills.
    Form_Load();
}

frmSplash::~frmSplash() = default;

// Reports a failure as a warning and lets the box open anyway. If versionText() throws, both
// labels keep the text they had.
void frmSplash::Form_Load()
{
    try {
        m_ui->lblVersion->setText(AppIdentity::versionText());
        m_ui->lblProductName->setText(AppIdentity::title());
        m_ui->lblVersion->setAccessibleName(m_ui->lblVersion->text());
        m_ui->lblProductName->setAccessibleName(m_ui->lblProductName->text());
    } catch (const AppError &e) {
        m_dialogs.warn(e.report(QString()));
    } catch (const std::exception &e) {
        m_dialogs.warn(errorReport(QString(), 0, QString::fromLocal8Bit(e.what())));
    }
}

void frmSplash::openMakerWebPage()
{
    ::openMakerWebPage(m_address, m_dialogs, *m_desktop);
}

void frmSplash::cmdExit_Click()
{
    hide();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // A pale page with a deep blue band down the left.
    QLinearGradient page(0, 0, 0, height());
    page.setColorAt(0, QColor(0xf5, 0xf7, 0xfb));
    page.setColorAt(1, QColor(0xdc, 0xe4, 0xf0));
    painter.fillRect(rect(), page);
    // The chip starts 330 twips in and is 900 wide; 330 + 900 + 330 = 1560, the band's width, so
    // it sits centred. Change these numbers together.
    const QRectF band(0, 0, px(bandWidth), height());
    QLinearGradient blue(band.topLeft(), band.bottomRight());
    blue.setColorAt(0, QColor(0x1d, 0x3f, 0x72));
    blue.setColorAt(1, QColor(0x0c, 0x22, 0x45));
    painter.fillRect(band, blue);

    // The emblem: a chip with pins on every side and a T on it.
    const QRectF chip(px(330), px(420), px(900), px(900));
    painter.setPen(QPen(QColor(0xc9, 0xd6, 0xea), 2));
    const int pins = 4;
    for (int i = 0; i < pins; ++i) {
        // Dividing by pins + 1 keeps pins off the corners: 900 twips over 5 gives steps of 180, so
        // pins stand at 180, 360, 540 and 720. The chip is square, so the same offsets serve all
        // four sides.
        const qreal step = chip.width() / (pins + 1);
        const qreal at = step * (i + 1);
        painter.drawLine(QPointF(chip.left() + at, chip.top() - 8),
                         QPointF(chip.left() + at, chip.top()));
        painter.drawLine(QPointF(chip.left() + at, chip.bottom()),
                         QPointF(chip.left() + at, chip.bottom() + 8));
        painter.drawLine(QPointF(chip.left() - 8, chip.top() + at),
                         QPointF(chip.left(), chip.top() + at));
        painter.drawLine(QPointF(chip.right(), chip.top() + at),
                         QPointF(chip.right() + 8, chip.top() + at));
    }
    // Filled after the pins, so the body covers any part of their strokes that reaches inside its
    // edge.
    QPainterPath body;
    body.addRoundedRect(chip, 6, 6);
    painter.fillPath(body, QColor(0xf0, 0xf4, 0xfa));
    // Text is drawn with the current pen; the pins' pale colour would hardly show on the pale
    // body.
    painter.setPen(QColor(0x1d, 0x3f, 0x72));
    painter.setFont(arial(26, true));
    painter.drawText(chip, Qt::AlignCenter, u"T"_s);
}
