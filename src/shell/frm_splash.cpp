#include "frm_splash.h"

#include "clickable_label.h"
#include "twips.h"

#include "document/about_help.h"
#include "document/app_error.h"
#include "document/dialogs.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The band on the left that carries the emblem.
constexpr int bandWidth = 1560;

// The link: a bordered caption that runs its handler on a left-button click (press and release
// inside it) or on the space bar.
class LinkLabel : public ClickableLabel
{
public:
    using ClickableLabel::ClickableLabel;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && onClick) {
            event->accept();
            onClick();
            return;
        }
        QLabel::keyPressEvent(event);
    }
};

QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                const QRect &twips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAccessibleName(text);
    label->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    return label;
}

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
{
    setObjectName(u"frmSplash"_s);
    setWindowTitle(u"About "_s + AppIdentity::title());
    setModal(false);
    setFixedSize(px(7395), px(4245));

    const int left = bandWidth + 240;
    const int width = 7395 - left - 195;
    m_productName =
        caption(this, u"lblProductName"_s, QString(), arial(24, true), {left, 240, width, 615});
    m_version = caption(this, u"lblVersion"_s, QString(), arial(12, true), {left, 855, width, 330});
    caption(this, u"lblPlatform"_s, u"Developed on Linux"_s, arial(15.75, true),
            {left, 1185, width, 435});

    // The maker's presentation.
    const QFont small = arial(8, false);
    caption(this, u"lblCompanyProduct"_s, u"Tavisk, price quotes for PC system integrators"_s,
            arial(9, true), {left, 1680, width, 270});
    caption(this, u"lblTrademark"_s, u"Tavisk\u2122 is a trademark of Brenwick."_s, small,
            {left, 2010, width, 255});
    caption(this, u"lblCredit"_s, u"Written by the Brenwick software team."_s, small,
            {left, 2265, width, 255});
    QLabel *notice = caption(this, u"lblDistribution"_s,
                             u"You may copy and pass on this program as it is. It comes with no "
                             u"warranty of any kind."_s,
                             small, {left, 2520, width, 480});
    notice->setWordWrap(true);

    auto *link = new LinkLabel(linkCaption(m_address), this);
    link->setObjectName(u"Label7"_s);
    link->setAccessibleName(link->text());
    link->setFont(small);
    link->setFrameStyle(QFrame::Box | QFrame::Plain);
    link->setCursor(Qt::UpArrowCursor);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setGeometry(px(left), px(3180), px(width), px(330));
    link->onClick = [this] {
        openMakerWebPage();
    };

    auto *exit = new QPushButton(u"Exit"_s, this);
    exit->setObjectName(u"cmdExit"_s);
    exit->setDefault(true);
    exit->setGeometry(px(5880), px(3660), px(1215), px(375));
    connect(exit, &QPushButton::clicked, this, &frmSplash::cmdExit_Click);

    Form_Load();
}

void frmSplash::Form_Load()
{
    try {
        m_version->setText(AppIdentity::versionText());
        m_productName->setText(AppIdentity::title());
        m_version->setAccessibleName(m_version->text());
        m_productName->setAccessibleName(m_productName->text());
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
    QPainterPath body;
    body.addRoundedRect(chip, 6, 6);
    painter.fillPath(body, QColor(0xf0, 0xf4, 0xfa));
    painter.setPen(QColor(0x1d, 0x3f, 0x72));
    painter.setFont(arial(26, true));
    painter.drawText(chip, Qt::AlignCenter, u"T"_s);
}
