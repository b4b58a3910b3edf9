#include "frm_message.h"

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
{
    setObjectName(u"frmMessage"_s);
    setWindowTitle(u"Pages"_s);
    setModal(false);
    move(px(3000), px(2880));

    // The controls keep their designed places and sizes, but grow (and the window with them)
    // where the font needs more room for the texts they show.
    m_status = new QLabel(this);
    m_status->setObjectName(u"Label3"_s);
    m_status->setGeometry(px(780), px(180), widthFor(m_status, Finished, 1935), px(255));
    auto *caption = new QLabel(u"Currently Printing page..."_s, this);
    caption->setObjectName(u"Label1"_s);
    caption->setGeometry(px(60), px(480), widthFor(caption, caption->text(), 1935), px(255));
    m_page = new QLabel(this);
    m_page->setObjectName(u"Label2"_s);
    const int pageLeft = std::max(px(2100), caption->geometry().right() + px(60));
    m_page->setGeometry(pageLeft, px(480), widthFor(m_page, WidestPage, 975), px(255));
    m_page->setAccessibleName(u"Currently Printing page..."_s);
    caption->setBuddy(m_page);
    const int width = std::max(
        {px(3375), m_page->geometry().right() + px(60), m_status->geometry().right() + px(60)});
    setFixedSize(width, px(1695));
    // The printer's name box spans the window; a longer name scrolls inside it.
    m_printer = new QLineEdit(this);
    m_printer->setObjectName(u"txtPrinter"_s);
    m_printer->setReadOnly(true);
    m_printer->setAccessibleName(u"Printer"_s);
    m_printer->setGeometry(px(60), px(840), width - 2 * px(60), px(315));
    m_button = new QPushButton(u"Cancel"_s, this);
    m_button->setObjectName(u"cmdCancel"_s);
    m_button->setGeometry(px(960) + (width - px(3375)) / 2, px(1260), px(1575), px(375));
    connect(m_button, &QPushButton::clicked, this, &frmMessage::stopDownload);
}

void frmMessage::startProgress(const QString &printerName)
{
    show();
    setWindowTitle(u"Print Info"_s);
    m_printer->setText(printerName);
    showPage(1, 1);
}

void frmMessage::showPage(int page, int pageCount)
{
    m_page->setText(pageCount <= 1 ? QString::number(page)
                                   : u"%1 of %2"_s.arg(page).arg(pageCount));
    // The run goes on without letting events through: draw the label now.
    if (m_page->isVisible())
        m_page->repaint();
}

void frmMessage::finishProgress()
{
    m_button->setText(u"OK"_s);
    m_status->setText(u"Print job is finished."_s);
}

void frmMessage::stopDownload()
{
    m_status->clear();
    m_button->setText(u"Cancel"_s);
    hide();
}
