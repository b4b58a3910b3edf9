#include "frm_message.h"
#include "ui_frm_message.h"

#include "twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The longest texts the labels are made wide enough for.
const QString WidestPage = u"999 of 999"_s;
const QString Finished = u"Print job is finished."_s;

// The width a label needs to show its text whole, and never less than its design width.
int widthFor(const QLabel *label, const QString &text, int designTwips)
{
    const int needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 4;
    return std::max(px(designTwips), needed);
}

} // namespace

frmMessage::frmMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(std::make_unique<Ui::frmMessage>())
{
    m_ui->setupUi(this);
    move(px(3000), px(2880));

    // The controls keep their designed places and sizes, but grow (and the window with them)
    // where the font needs more room for the texts they show.
    QLabel *status = m_ui->Label3;
    status->resize(widthFor(status, Finished, 1935), status->height());
    QLabel *caption = m_ui->Label1;
    caption->resize(widthFor(caption, caption->text(), 1935), caption->height());
    QLabel *page = m_ui->Label2;
    const int pageLeft = std::max(page->x(), caption->geometry().right() + px(60));
    page->setGeometry(pageLeft, page->y(), widthFor(page, WidestPage, 975), page->height());
    const int width = std::max(
        {px(3375), page->geometry().right() + px(60), status->geometry().right() + px(60)});
    setFixedSize(width, px(1695));
    // The printer's name box spans the window; a longer name scrolls inside it.
    QLineEdit *printer = m_ui->txtPrinter;
    printer->resize(width - 2 * printer->x(), printer->height());
    QPushButton *button = m_ui->cmdCancel;
    button->move(button->x() + (width - px(3375)) / 2, button->y());
    connect(button, &QPushButton::clicked, this, &frmMessage::stopDownload);
}

frmMessage::~frmMessage() = default;

void frmMessage::startProgress(const QString &printerName)
{
    show();
    setWindowTitle(u"Print Info"_s);
    m_ui->txtPrinter->setText(printerName);
    showPage(1, 1);
}

void frmMessage::showPage(int page, int pageCount)
{
    m_ui->Label2->setText(pageCount <= 1 ? QString::number(page)
                                         : u"%1 of %2"_s.arg(page).arg(pageCount));
    // The run goes on without letting events through: draw the label now.
    if (m_ui->Label2->isVisible())
        m_ui->Label2->repaint();
}

void frmMessage::finishProgress()
{
    m_ui->cmdCancel->setText(u"OK"_s);
    m_ui->Label3->setText(u"Print job is finished."_s);
}

void frmMessage::stopDownload()
{
    m_ui->Label3->clear();
    m_ui->cmdCancel->setText(u"Cancel"_s);
    hide();
}
