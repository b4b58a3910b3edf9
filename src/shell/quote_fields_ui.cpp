/*
 * Builds the quote's entry form and keeps its boxes and the document in step in both directions.
 * The constructor loads the form, then binds it group by group. Most boxes go through bindLine or
 * bindText, which fill the box from the document, write edits back and follow the document's
 * change signals; comparing texts first stops a change from going round in circles. Button
 * commands go through run, and those that add ledger rows through addRow, which records the change
 * in the history as well.
 */
#include "quote_fields_ui.h"
#include "ui_quote_fields.h"

#include "box_warning.h"
#include "document/charges.h"
#include "document/currency.h"
#include "document/ledger_commands.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/quote_identity.h"
#include "files/quote_logo.h"
#include "logo_box.h"
#include "window_command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Multi-line fields keep their line breaks as CR LF; the edit boxes work with LF.
QString toDocumentText(const QString &shown)
{
    // Expects LF alone, as typedText gives it: "a\nb" becomes "a\r\nb", while a CR already there
    // would be doubled.
    QString text = shown;
    return text.replace(u'\n', u"\r\n"_s);
}

// The box's text as typed: toPlainText() would turn a no-break space into a plain one.
QString typedText(const QPlainTextEdit *edit)
{
    // The raw text marks a new paragraph with U+2029 and a line break within one with U+2028; both
    // become LF.
    QString text = edit->document()->toRawText();
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

QString toShownText(const QString &stored)
{
    // The pair is replaced before the lone CR: the other way round, "a\r\nb" would become "a\n\nb"
    // and gain an empty line.
    QString text = stored;
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

// A box whose field is a number: empty is no fault.
void warnWhenNotANumber(QLineEdit *box, QuoteField field)
{
    warnWhen(box, [field](const QString &text) { return numberFieldWarning(field, text); });
}

} // namespace

QuoteFieldsUi::QuoteFieldsUi(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                             SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_store(store)
    , m_ui(std::make_unique<Ui::QuoteFields>())
{
    // The window places the frame.
    m_charges = new QGroupBox;
    // Makes the widgets inside m_charges, so it comes before the bindings that reach for them.
    m_ui->setupUi(m_charges);
    bindChargesFrame();
    bindLogo();
    bindWarranty();
    // The boxes are found by name, txtCustInfo1 to txtCustInfo6 and likewise for txtIntInfo. The
    // form must carry all twelve, because bindLine uses what findChild returns without a test for
    // null.
    for (int line = 1; line <= 6; ++line) {
        bindLine(m_charges->findChild<QLineEdit *>(u"txtCustInfo%1"_s.arg(line)),
                 QuoteDocument::custInfo(line));
        bindLine(m_charges->findChild<QLineEdit *>(u"txtIntInfo%1"_s.arg(line)),
                 QuoteDocument::intInfo(line));
    }
    bindText(m_ui->txtPhrase, QuoteField::Phrase);
    bindText(m_ui->txtPCDesc, QuoteField::PCDesc);
    bindLine(m_ui->txtProductID, QuoteField::ProductID);
    bindText(m_ui->txtFooter, QuoteField::Footer);
}

QuoteFieldsUi::~QuoteFieldsUi() = default;

QTabWidget *QuoteFieldsUi::pageTabs() const
{
    return m_ui->SSTab1;
}

void QuoteFieldsUi::run(const QString &procedure, const std::function<void()> &command)
{
    runWindowCommand(m_dialogs, procedure, command);
}

void QuoteFieldsUi::addRow(const QString &procedure, const QString &stepName,
                           const std::function<void()> &command)
{
    // The recording sits inside run, so the command and its history step are handled as one window
    // command.
    run(procedure, [&] { m_history.recordLedgerChange(stepName, command); });
}

void QuoteFieldsUi::bindLine(QLineEdit *edit, QuoteField field)
{
    edit->setText(m_doc.text(field));
    // textEdited comes from the user's typing and not from setText, so a text set by the document
    // is neither written back nor announced as fieldEdited.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
        m_doc.setText(field, text);
        emit fieldEdited(field);
    });
    connect(&m_doc, &QuoteDocument::textChanged, edit,
            [edit, field](QuoteField changed, const QString &text) {
                // The signal serves all fields, so others are passed over. An equal text is left
                // alone, since setting it again would move the cursor while the user types.
                if (changed == field && edit->text() != text)
                    edit->setText(text);
            });
}

void QuoteFieldsUi::bindText(QPlainTextEdit *edit, QuoteField field)
{
    edit->setPlainText(toShownText(m_doc.text(field)));
    // This signal also comes after setPlainText, as the plain text box has none for typing alone.
    connect(edit, &QPlainTextEdit::textChanged, this,
            [this, edit, field] { m_doc.setText(field, toDocumentText(typedText(edit))); });
    connect(&m_doc, &QuoteDocument::textChanged, edit,
            [edit, field](QuoteField changed, const QString &text) {
                const QString shown = toShownText(text);
                // Compared in the box's form: a stored "a\r\nb" equals a typed "a\nb". Without
                // this test each key press would come back through setPlainText and lose the
                // cursor and the undo steps.
                if (changed == field && typedText(edit) != shown)
                    edit->setPlainText(shown);
            });
}

void QuoteFieldsUi::bindChargesFrame()
{
    const struct
    {
        QPushButton *button;
        QLineEdit *box;
        QuoteField field;
        void (*command)(QuoteDocument &, Dialogs &);
    } rows[] = {
        {m_ui->cmdAdd1, m_ui->txt1PC, QuoteField::OnePC, &addOnePcCharge},
        {m_ui->cmdAdd2, m_ui->txt2orMore, QuoteField::TwoOrMore, &addTwoOrMorePcsCharge},
    };
    for (const auto &item : rows) {
        bindLine(item.box, item.field);
        warnWhenNotANumber(item.box, item.field);
        // A button named cmdAdd1 gives "cmdAdd1_Click".
        const QString procedure = item.button->objectName() + u"_Click"_s;
        // Copied out of the table, which is gone by the time the button is clicked.
        const auto command = item.command;
        connect(item.button, &QPushButton::clicked, this, [this, procedure, command] {
            addRow(procedure, u"Add Assembly Charge"_s,
                   [this, command] { command(m_doc, m_dialogs); });
        });
    }
    const std::pair<QLineEdit *, QuoteField> boxes[] = {
        {m_ui->txtToDay, QuoteField::ToDay},
        {m_ui->txtDate, QuoteField::Date},
        {m_ui->txtTax, QuoteField::Tax},
    };
    for (const auto &[box, field] : boxes) {
        bindLine(box, field);
        warnWhenNotANumber(box, field);
    }
    bindCurrency();
    bindIdentity();
}

void QuoteFieldsUi::bindIdentity()
{
    bindLine(m_ui->txtQuoteNumber, QuoteField::QuoteNumber);
    bindLine(m_ui->txtValidUntil, QuoteField::ValidUntil);
    for (const auto &[box, field] : {std::pair{m_ui->txtMarkup, QuoteField::Markup},
                                     std::pair{m_ui->txtSystems, QuoteField::Systems}}) {
        bindLine(box, field);
        warnWhenNotANumber(box, field);
    }
    // A number another file of this machine carries is shown, not refused: the user may mean
    // to save a copy. Whose it is follows the quote's own file too.
    const std::function<void()> recheck =
        warnWhen(m_ui->txtQuoteNumber, [this](const QString &number) {
            return quoteNumberUsedWarning(m_store, number, m_doc.text(QuoteField::FileName));
        });
    // A new file name can change the answer while the number stays the same, so the test is run
    // again.
    connect(&m_doc, &QuoteDocument::textChanged, m_ui->txtQuoteNumber, [recheck](QuoteField field) {
        if (field == QuoteField::FileName)
            recheck();
    });
}

void QuoteFieldsUi::bindCurrency()
{
    // The usual currencies to choose from, each with its sign; any other code may be typed.
    QComboBox *box = m_ui->cboCurrency;
    // The sign follows the code after a space; where the sign is the code itself, the code stands
    // once.
    const auto shown = [](const QString &code) {
        const QString sign = Currency::sign(code).trimmed();
        return sign == code ? code : code + u' ' + sign;
    };
    // The bare code is kept as the item's data, so findData can look it up whatever text is shown.
    for (const QString &code : {u"USD"_s, u"EUR"_s, u"GBP"_s, u"CAD"_s, u"AUD"_s, u"CHF"_s,
                                u"JPY"_s, u"SEK"_s, u"NOK"_s, u"DKK"_s, u"PLN"_s, u"CZK"_s})
        box->addItem(shown(code), code);
    // A code typed and entered does not join the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    const auto showCurrency = [box, shown](const QString &code) {
        // GBP is found at index 2 and selected; a code outside the list gives -1 and is put in the
        // edit field as text.
        const int index = box->findData(code);
        if (index >= 0)
            box->setCurrentIndex(index);
        else
            box->setEditText(shown(code));
    };
    // Shown before the box is connected to the document: adding the first item to an empty box
    // selects it, and that would otherwise overwrite the quote's own currency.
    showCurrency(m_doc.currency());
    connect(&m_doc, &QuoteDocument::currencyChanged, box, showCurrency);
    // A code is taken once it is one (three letters); the sign after it is the box's own.
    connect(box, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        const QString code = Currency::code(QStringView(text).left(3));
        // "EUR" passes, as does "EUR" with a space and sign, but "EURO" does not. A code found
        // means at least three characters, so when the size is not 3 there is a fourth to look at.
        if (!code.isEmpty() && (text.size() == 3 || text.at(3) == u' '))
            m_doc.setCurrency(code);
    });
}

void QuoteFieldsUi::bindLogo()
{
    LogoBox *logo = m_ui->picLogo;
    logo->onClick = [this] {
        run(u"picLogo_Click"_s, [this] { chooseLogo(m_doc, m_dialogs); });
    };
    logo->setPicture(m_doc.logoPicture());
    connect(&m_doc, &QuoteDocument::logoPictureChanged, logo,
            [logo](const QImage &picture) { logo->setPicture(picture); });
    const std::pair<QRadioButton *, LogoAlignment> options[] = {
        {m_ui->optLeft, LogoAlignment::Left},
        {m_ui->optCent, LogoAlignment::Center},
        {m_ui->optRight, LogoAlignment::Right}};
    for (const auto &[button, value] : options) {
        // Set before the connection below, so showing the stored alignment does not write it back.
        button->setChecked(m_doc.logoAlignment() == value);
        // toggled comes from the button going off as well as the one going on; the latter alone
        // carries the new value. The captures copy the value because the table is local.
        connect(button, &QRadioButton::toggled, this, [this, value = value](bool on) {
            if (on)
                m_doc.setLogoAlignment(value);
        });
        connect(&m_doc, &QuoteDocument::logoAlignmentChanged, button,
                [button = button, value = value](LogoAlignment now) {
                    // Checking one radio button unchecks the others of its group, so no button
                    // needs to be switched off here.
                    if (now == value)
                        button->setChecked(true);
                });
    }
}

void QuoteFieldsUi::bindWarranty()
{
    bindText(m_ui->txtWarStatement, QuoteField::WarStatement);
    connect(m_ui->cmdAddWar, &QPushButton::clicked, this, [this] {
        // Goes through addRow, so the warranty row is recorded in the history under this name.
        addRow(u"cmdAddWar_Click"_s, u"Add Warranty"_s,
               [this] { addWarrantyRow(m_doc, m_dialogs); });
    });
    bindLine(m_ui->txtWarItem, QuoteField::WarItem);
    bindLine(m_ui->txtWarCost, QuoteField::WarCost);
    warnWhenNotANumber(m_ui->txtWarCost, QuoteField::WarCost);
    QCheckBox *nonTax = m_ui->chkNonTax;
    nonTax->setChecked(m_doc.nonTaxable());
    connect(nonTax, &QCheckBox::toggled, this, [this](bool on) { m_doc.setNonTaxable(on); });
    // setChecked sends no toggled when the state is unchanged, so the two connections do not chase
    // each other.
    connect(&m_doc, &QuoteDocument::nonTaxableChanged, nonTax, &QCheckBox::setChecked);
}
