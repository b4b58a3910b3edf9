#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class Ledger;

// The header texts of a quote, each known by the main-window control that shows it.
enum class QuoteField {
    CustInfo1,
    CustInfo2,
    CustInfo3,
    CustInfo4,
    CustInfo5,
    CustInfo6,
    IntInfo1,
    IntInfo2,
    IntInfo3,
    IntInfo4,
    IntInfo5,
    IntInfo6,
    Phrase,       // txtPhrase: the company name and/or phrase
    PCDesc,       // txtPCDesc: comments printed before the items
    ProductID,    // txtProductID: the product name
    Footer,       // txtFooter
    WarStatement, // txtWarStatement
    WarItem,      // txtWarItem: the warranty row's item text
    WarCost,      // txtWarCost: the warranty row's cost
    OnePC,        // txt1PC: assembly charge for one PC
    TwoOrMore,    // txt2orMore: assembly charge for two or more PCs
    Tax,          // txtTax: sales-tax rate in percent
    ToDay,        // txtToDay: today's date, written at start-up
    Date,         // txtDate: the quote's date, written when a quote is opened or first saved
    QuoteNumber,  // txtQuoteNumber: the quote's number ("Q-2026-0042"), given at the first save
    ValidUntil,   // txtValidUntil: the last day the quote holds, set at the first save
    Markup,       // txtMarkup: the markup in percent on the parts' costs
    Systems,      // txtSystems: how many identical systems the quote is for
    LogoPath,     // the full path of the logo picture shown in picLogo
    FileName,     // the current file name: where Save writes without asking
};
constexpr int QuoteFieldCount = static_cast<int>(QuoteField::FileName) + 1;

enum class LogoAlignment { Left, Center, Right };

// The one open quote: header texts, the charge inputs, the non-taxable switch, the currency,
// the logo alignment and the ledger. Plain data with change notification; the window shows and
// edits it.
class QuoteDocument : public QObject
{
    Q_OBJECT

public:
    explicit QuoteDocument(QObject *parent = nullptr);
    ~QuoteDocument() override;

    QString text(QuoteField field) const;
    // Stores a text as given (no trimming, no checks) and announces a real change. A one-line
    // field takes each line break as one space; a multi-line field keeps them.
    void setText(QuoteField field, const QString &text);
    // The phrase, the description, the footer and the warranty statement hold several lines.
    static bool isMultiLine(QuoteField field);

    bool nonTaxable() const { return m_nonTaxable; }
    void setNonTaxable(bool on);

    // The quote's currency, an ISO code ("USD" until set), and the sign its amounts carry.
    QString currency() const { return m_currency; }
    QString currencySign() const;
    // Takes a currency code in any case; a text that is no code is ignored.
    void setCurrency(const QString &code);

    // What the quote's file said of the quote that this version does not know ("key=value"),
    // written back as read.
    QStringList keptFileFacts() const { return m_keptFileFacts; }
    void setKeptFileFacts(const QStringList &facts) { m_keptFileFacts = facts; }

    // The item the charge ADD buttons give their rows: the user's, kept in the settings, not in
    // the quote ("Assembly, Devilery, and Setup Charges" unless changed).
    QString chargeCaption() const { return m_chargeCaption; }
    void setChargeCaption(const QString &caption);

    LogoAlignment logoAlignment() const { return m_alignment; }
    void setLogoAlignment(LogoAlignment alignment);

    // The logo picture shown in picLogo and printed; its path is the LogoPath text.
    QImage logoPicture() const { return m_logo; }
    void setLogoPicture(const QImage &picture);

    // The main window's caption: "Tavisk" at first, then the quote's path once saved or opened.
    QString windowCaption() const { return m_caption; }
    void setWindowCaption(const QString &caption);

    Ledger &ledger() { return *m_ledger; }
    const Ledger &ledger() const { return *m_ledger; }

    // The default text of a field in a new quote.
    static QString defaultText(QuoteField field);
    // The customer's (1..6) and the integrator's (1..6) lines.
    static QuoteField custInfo(int line);
    static QuoteField intInfo(int line);

signals:
    void textChanged(QuoteField field, const QString &text);
    void nonTaxableChanged(bool on);
    void currencyChanged(const QString &code);
    void logoAlignmentChanged(LogoAlignment alignment);
    void windowCaptionChanged(const QString &caption);
    void logoPictureChanged(const QImage &picture);

private:
    std::array<QString, QuoteFieldCount> m_texts;
    bool m_nonTaxable = false;
    QString m_currency;
    QString m_chargeCaption;
    QStringList m_keptFileFacts;
    LogoAlignment m_alignment = LogoAlignment::Left;
    QString m_caption;
    QImage m_logo;
    Ledger *m_ledger;
};
