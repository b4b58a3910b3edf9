#include "quote_fields_ui.h"

#include "clickable_label.h"
#include "document/charges.h"
#include "document/ledger_commands.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "files/quote_logo.h"
#include "twips.h"
#include "window_command.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Multi-line fields keep their line breaks as CR LF; the edit boxes work with LF.
QString toDocumentText(const QString &shown)
{
    QString text = shown;
    return text.replace(u'\n', u"\r\n"_s);
}

// The box's text as typed: toPlainText() would turn a no-break space into a plain one.
QString typedText(const QPlainTextEdit *edit)
{
    QString text = edit->document()->toRawText();
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

QString toShownText(const QString &stored)
{
    QString text = stored;
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

QLabel *captionFor(QWidget *control, const QString &caption)
{
    auto *label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(caption);
    return label;
}

// A page frame of the inner tabs: as high as its contents need, as wide as the page allows.
QGroupBox *pageFrame(const QString &name)
{
    auto *frame = new QGroupBox;
    frame->setObjectName(name);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return frame;
}

// The logo box: shows the quote's picture scaled to fit, keeping its proportions, and runs its
// click handler on a left-button click (press and release inside the box).
class LogoBox : public ClickableLabel
{
public:
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        showPicture();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        showPicture();
    }

private:
    void showPicture()
    {
        if (m_picture.isNull()) {
            clear();
            return;
        }
        const qreal ratio = devicePixelRatioF();
        const QSize room = contentsRect().size() * ratio;
        if (room.isEmpty()) {
            clear();
            return;
        }
        QPixmap pixmap = QPixmap::fromImage(
            m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        setPixmap(pixmap);
    }

    QImage m_picture;
};

// A box whose field is a number shows at once when its text is not one: a red tint with dark
// red text (readable on any theme) and a tooltip that says why. Empty is no fault.
void warnWhenNotANumber(QLineEdit *box, QuoteField field)
{
    const auto show = [box, field](const QString &text) {
        const QString warning = numberFieldWarning(field, text);
        QPalette palette;
        if (!warning.isEmpty()) {
            palette = box->palette();
            palette.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
            palette.setColor(QPalette::Text, QColor(0x8b, 0x00, 0x00));
        }
        // An empty palette gives the box back its ordinary colours.
        box->setPalette(palette);
        box->setToolTip(warning);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, show);
    show(box->text());
}

QWidget *pageWith(QWidget *frame)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(px(120), px(120), px(130), 0);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

} // namespace

QuoteFieldsUi::QuoteFieldsUi(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                             QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
{
    buildChargesFrame();
}

void QuoteFieldsUi::run(const QString &procedure, const std::function<void()> &command)
{
    runWindowCommand(m_dialogs, procedure, command);
}

void QuoteFieldsUi::addRow(const QString &procedure, const QString &stepName,
                           const std::function<void()> &command)
{
    run(procedure, [&] { m_history.recordLedgerChange(stepName, command); });
}

QLineEdit *QuoteFieldsUi::lineEdit(const QString &name, QuoteField field)
{
    auto *edit = new QLineEdit(m_doc.text(field));
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString &text) { m_doc.setText(field, text); });
    connect(&m_doc, &QuoteDocument::textChanged, edit,
            [edit, field](QuoteField changed, const QString &text) {
                if (changed == field && edit->text() != text)
                    edit->setText(text);
            });
    return edit;
}

QPlainTextEdit *QuoteFieldsUi::textEdit(const QString &name, QuoteField field)
{
    auto *edit = new QPlainTextEdit(toShownText(m_doc.text(field)));
    edit->setObjectName(name);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(field == QuoteField::WarStatement ? px(1500) : px(1900));
    connect(edit, &QPlainTextEdit::textChanged, this,
            [this, edit, field] { m_doc.setText(field, toDocumentText(typedText(edit))); });
    connect(&m_doc, &QuoteDocument::textChanged, edit,
            [edit, field](QuoteField changed, const QString &text) {
                const QString shown = toShownText(text);
                if (changed == field && typedText(edit) != shown)
                    edit->setPlainText(shown);
            });
    return edit;
}

void QuoteFieldsUi::buildChargesFrame()
{
    m_charges = new QGroupBox(u"Charges"_s);
    m_charges->setObjectName(u"fraCharges"_s);
    m_charges->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(m_charges);
    layout->setContentsMargins(px(120), px(60), px(110), px(60));
    layout->setSpacing(px(60));

    auto *left = new QWidget;
    left->setObjectName(u"chargesLeftColumn"_s);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);

    auto *assembly = new QGroupBox(u"PC Assembly"_s);
    assembly->setObjectName(u"fraAssembly"_s);
    assembly->setFixedSize(px(1575), px(1155));
    auto *assemblyLayout = new QGridLayout(assembly);
    assemblyLayout->setContentsMargins(px(60), 0, px(60), px(30));
    assemblyLayout->setVerticalSpacing(px(45));
    const struct
    {
        QString button;
        QString box;
        QuoteField field;
        QString description;
        void (*command)(QuoteDocument &, Dialogs &);
    } rows[] = {
        {u"cmdAdd1"_s, u"txt1PC"_s, QuoteField::OnePC, u"Assembly charge for one PC"_s,
         &addOnePcCharge},
        {u"cmdAdd2"_s, u"txt2orMore"_s, QuoteField::TwoOrMore,
         u"Assembly charge for two or more PCs"_s, &addTwoOrMorePcsCharge},
    };
    int row = 0;
    for (const auto &item : rows) {
        auto *add = new QPushButton(u"ADD"_s);
        add->setObjectName(item.button);
        add->setFixedSize(px(615), px(315));
        add->setAccessibleDescription(item.description);
        QLineEdit *box = lineEdit(item.box, item.field);
        box->setAccessibleName(u"PC Assembly"_s);
        box->setAccessibleDescription(item.description);
        box->setFixedWidth(px(700));
        warnWhenNotANumber(box, item.field);
        const QString procedure = item.button + u"_Click"_s;
        const auto command = item.command;
        connect(add, &QPushButton::clicked, this, [this, procedure, command] {
            addRow(procedure, u"Add Assembly Charge"_s,
                   [this, command] { command(m_doc, m_dialogs); });
        });
        assemblyLayout->addWidget(add, row, 0);
        assemblyLayout->addWidget(box, row, 1);
        ++row;
    }
    leftLayout->addWidget(assembly);

    const struct
    {
        QString name;
        QString caption;
        QuoteField field;
        bool readOnly;
    } boxes[] = {
        {u"txtToDay"_s, u"Mod/Created Date"_s, QuoteField::ToDay, true},
        {u"txtDate"_s, u"Quote Date"_s, QuoteField::Date, true},
        {u"txtTax"_s, u"Tax"_s, QuoteField::Tax, false},
    };
    for (const auto &item : boxes) {
        QLineEdit *box = lineEdit(item.name, item.field);
        box->setReadOnly(item.readOnly);
        warnWhenNotANumber(box, item.field);
        // A box the user cannot change is no stop on the way through with Tab; a click still
        // puts the caret in it, to select and copy the date.
        if (item.readOnly)
            box->setFocusPolicy(Qt::ClickFocus);
        box->setFixedWidth(px(1455));
        leftLayout->addWidget(captionFor(box, item.caption));
        leftLayout->addWidget(box);
    }
    leftLayout->addStretch(1);
    layout->addWidget(left, 0, Qt::AlignTop);

    m_innerTabs = new QTabWidget;
    m_innerTabs->setObjectName(u"SSTab1"_s);
    m_innerTabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every caption shows whole; the arrows bring the tabs that do not fit into view.
    m_innerTabs->setElideMode(Qt::ElideNone);
    m_innerTabs->setUsesScrollButtons(true);
    m_innerTabs->addTab(buildCustomerPage(), u"Customer's Info."_s);
    m_innerTabs->addTab(buildIntegratorPage(), u"Integrator's Info."_s);
    m_innerTabs->addTab(buildTextPage(u"fraCaption"_s, u"Your Company 's Name and/or Phrase"_s,
                                      QuoteField::Phrase, u"txtPhrase"_s),
                        u"Company Title"_s);
    m_innerTabs->addTab(buildCommentsPage(), u"Integrator's Comments"_s);
    m_innerTabs->addTab(
        buildTextPage(u"fraQuoteFooter"_s, u"Quote Footer"_s, QuoteField::Footer, u"txtFooter"_s),
        u"Quote Footer"_s);
    m_innerTabs->addTab(buildWarrantyPage(), u"Warranty Statement"_s);
    layout->addWidget(m_innerTabs, 1, Qt::AlignTop);
}

QWidget *QuoteFieldsUi::buildCustomerPage()
{
    static const char16_t *const captions[6] = {
        u"Contact's Name",           u"Company's Name",         u"Company's Address",
        u"Company's Address Line 2", u"Contact's Phone Number", u"Contact's Fax Number"};
    QGroupBox *frame = pageFrame(u"fraCustINfo"_s);
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(0);
    for (int line = 1; line <= 6; ++line) {
        QLineEdit *box = lineEdit(u"txtCustInfo%1"_s.arg(line), QuoteDocument::custInfo(line));
        QLabel *label = captionFor(box, QString::fromUtf16(captions[line - 1]));
        // Lines 1 to 5 run down the left column, line 6 heads the right one.
        const int row = line <= 5 ? (line - 1) * 2 : 0;
        const int column = line <= 5 ? 0 : 1;
        box->setFixedWidth(px(2655));
        grid->addWidget(label, row, column);
        grid->addWidget(box, row + 1, column);
    }
    // The boxes keep their widths when the frame widens.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(10, 1);
    return pageWith(frame);
}

QWidget *QuoteFieldsUi::buildIntegratorPage()
{
    static const char16_t *const captions[6] = {u"Quote Writer",
                                                u"Itegrator Company Name",
                                                u"Itegrator's Address",
                                                u"Itegrator's Address Line 2",
                                                u"Itegrator's Phone Number",
                                                u"Itegrator's Fax Number"};
    QGroupBox *frame = pageFrame(u"fraIntInfo"_s);
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(0);
    for (int line = 1; line <= 6; ++line) {
        QLineEdit *box = lineEdit(u"txtIntInfo%1"_s.arg(line), QuoteDocument::intInfo(line));
        QLabel *label = captionFor(box, QString::fromUtf16(captions[line - 1]));
        // Lines 1 to 4 run down the left column; 5 and 6 stand side by side at the bottom.
        if (line <= 4) {
            box->setFixedWidth(px(3000));
            grid->addWidget(label, (line - 1) * 2, 0, 1, 2);
            grid->addWidget(box, (line - 1) * 2 + 1, 0, 1, 2);
        } else {
            box->setFixedWidth(px(2000));
            grid->addWidget(label, 8, line - 5);
            grid->addWidget(box, 9, line - 5);
        }
    }

    auto *logoColumn = new QVBoxLayout;
    logoColumn->setSpacing(2);
    auto *logo = new LogoBox;
    logo->setObjectName(u"picLogo"_s);
    logo->setAccessibleDescription(u"Click to choose the logo picture"_s);
    logo->setCursor(Qt::PointingHandCursor);
    logo->onClick = [this] {
        run(u"picLogo_Click"_s, [this] { chooseLogo(m_doc, m_dialogs); });
    };
    logo->setFrameShape(QFrame::StyledPanel);
    logo->setFrameShadow(QFrame::Sunken);
    logo->setFixedSize(px(3315), px(2355));
    logo->setAlignment(Qt::AlignCenter);
    logo->setScaledContents(false);
    logo->setPicture(m_doc.logoPicture());
    connect(&m_doc, &QuoteDocument::logoPictureChanged, logo,
            [logo](const QImage &picture) { logo->setPicture(picture); });
    logoColumn->addWidget(captionFor(logo, u"Logo"_s));
    logoColumn->addWidget(logo);
    auto *alignment = new QHBoxLayout;
    const struct
    {
        QString name;
        QString caption;
        LogoAlignment value;
    } options[] = {{u"optLeft"_s, u"Left"_s, LogoAlignment::Left},
                   {u"optCent"_s, u"Center"_s, LogoAlignment::Center},
                   {u"optRight"_s, u"Right"_s, LogoAlignment::Right}};
    for (const auto &option : options) {
        auto *button = new QRadioButton(option.caption);
        button->setObjectName(option.name);
        button->setChecked(m_doc.logoAlignment() == option.value);
        const LogoAlignment value = option.value;
        connect(button, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                m_doc.setLogoAlignment(value);
        });
        connect(&m_doc, &QuoteDocument::logoAlignmentChanged, button,
                [button, value](LogoAlignment now) {
                    if (now == value)
                        button->setChecked(true);
                });
        alignment->addWidget(button);
    }
    logoColumn->addLayout(alignment);
    logoColumn->addStretch(1);
    grid->addLayout(logoColumn, 0, 2, 11, 1, Qt::AlignTop);
    // The boxes and the logo keep their places when the frame widens.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);
    return pageWith(frame);
}

QWidget *QuoteFieldsUi::buildTextPage(const QString &frameName, const QString &caption,
                                      QuoteField field, const QString &editName)
{
    QGroupBox *frame = pageFrame(frameName);
    auto *layout = new QVBoxLayout(frame);
    QPlainTextEdit *edit = textEdit(editName, field);
    if (field == QuoteField::Phrase) {
        // The phrase prints in 12 points; it is edited in the same size.
        QFont font = edit->font();
        font.setPointSize(12);
        edit->setFont(font);
    }
    layout->addWidget(captionFor(edit, caption));
    layout->addWidget(edit, 1);
    return pageWith(frame);
}

QWidget *QuoteFieldsUi::buildCommentsPage()
{
    QGroupBox *frame = pageFrame(u"fraPCDescription"_s);
    auto *layout = new QVBoxLayout(frame);
    QPlainTextEdit *description = textEdit(u"txtPCDesc"_s, QuoteField::PCDesc);
    layout->addWidget(captionFor(description, u"Comments print prior to Items."_s));
    layout->addWidget(description, 1);
    auto *product = new QHBoxLayout;
    QLineEdit *productId = lineEdit(u"txtProductID"_s, QuoteField::ProductID);
    product->addWidget(captionFor(productId, u"Product Name:"_s));
    product->addWidget(productId, 1);
    layout->addLayout(product);
    return pageWith(frame);
}

QWidget *QuoteFieldsUi::buildWarrantyPage()
{
    QGroupBox *frame = pageFrame(u"fraWarranty"_s);
    auto *layout = new QVBoxLayout(frame);
    QPlainTextEdit *statement = textEdit(u"txtWarStatement"_s, QuoteField::WarStatement);
    layout->addWidget(captionFor(statement, u"Your Warranty Statement"_s));
    layout->addWidget(statement, 1);

    auto *bottom = new QGridLayout;
    auto *add = new QPushButton(u"ADD"_s);
    add->setObjectName(u"cmdAddWar"_s);
    add->setAccessibleDescription(u"Add the warranty row to the ledger"_s);
    connect(add, &QPushButton::clicked, this, [this] {
        addRow(u"cmdAddWar_Click"_s, u"Add Warranty"_s,
               [this] { addWarrantyRow(m_doc, m_dialogs); });
    });
    QLineEdit *item = lineEdit(u"txtWarItem"_s, QuoteField::WarItem);
    QLineEdit *cost = lineEdit(u"txtWarCost"_s, QuoteField::WarCost);
    warnWhenNotANumber(cost, QuoteField::WarCost);
    auto *nonTax = new QCheckBox(u"Non-Taxable"_s);
    nonTax->setObjectName(u"chkNonTax"_s);
    nonTax->setChecked(m_doc.nonTaxable());
    connect(nonTax, &QCheckBox::toggled, this, [this](bool on) { m_doc.setNonTaxable(on); });
    connect(&m_doc, &QuoteDocument::nonTaxableChanged, nonTax, &QCheckBox::setChecked);
    bottom->addWidget(captionFor(item, u"Warranty Description"_s), 0, 1);
    bottom->addWidget(captionFor(cost, u"Cost"_s), 0, 2);
    bottom->addWidget(add, 1, 0);
    bottom->addWidget(item, 1, 1);
    bottom->addWidget(cost, 1, 2);
    bottom->addWidget(nonTax, 1, 3);
    item->setFixedWidth(px(2100));
    cost->setFixedWidth(px(900));
    // Only the statement widens with the frame.
    bottom->setColumnStretch(4, 1);
    layout->addLayout(bottom);
    return pageWith(frame);
}
