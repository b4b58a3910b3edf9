#include "frm_message.h"

#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmMessage::frmMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmMessage"_s);
    setWindowTitle(u"Pages"_s);
    setModal(false);
    setFixedSize(px(3375), px(1695));
    move(px(3000), px(2880));

    // The controls keep their designed places; the window does not resize.
    m_status = new QLabel(this);
    m_status->setObjectName(u"Label3"_s);
    m_status->setGeometry(px(780), px(180), px(1935), px(255));
    auto *caption = new QLabel(u"Currently Printing page..."_s, this);
    caption->setObjectName(u"Label1"_s);
    caption->setGeometry(px(60), px(480), px(1935), px(255));
    m_page = new QLabel(this);
    m_page->setObjectName(u"Label2"_s);
    m_page->setGeometry(px(2100), px(480), px(975), px(255));
    m_page->setAccessibleName(u"Currently Printing page..."_s);
    caption->setBuddy(m_page);
    m_printer = new QLineEdit(this);
    m_printer->setObjectName(u"txtPrinter"_s);
    m_printer->setReadOnly(true);
    m_printer->setAccessibleName(u"Printer"_s);
    m_printer->setGeometry(px(60), px(840), px(3255), px(315));
    m_button = new QPushButton(u"Cancel"_s, this);
    m_button->setObjectName(u"cmdCancel"_s);
    m_button->setGeometry(px(960), px(1260), px(1575), px(375));
    connect(m_button, &QPushButton::clicked, this, &frmMessage::cmdCancel_Click);
}

void frmMessage::startProgress(const QString &printerName)
{
    show();
    setWindowTitle(u"Print Info"_s);
    m_printer->setText(printerName);
    // The layout has no page breaks of its own: the page number is always 1.
    m_page->setText(u"1"_s);
}

void frmMessage::finishProgress()
{
    m_button->setText(u"OK"_s);
    m_status->setText(u"Print job is finished."_s);
}

void frmMessage::cmdCancel_Click()
{
    m_status->clear();
    m_button->setText(u"Cancel"_s);
    hide();
}
