/*
 * Keeps the state of the open quote and tells listeners when it changes. The header texts sit in
 * one array indexed by the field's enum value, so a single getter and setter serve every field. A
 * setter that compares ends without a signal on an equal value, which lets a view and the document
 * update each other without looping. The ledger is a child object of the document and is destroyed
 * with it.
 */
#include "quote_document.h"

#include "app_error.h"
#include "currency.h"
#include "ledger.h"
#include "line_breaks.h"
#include "quote_totals.h"

using namespace Qt::StringLiterals;

QuoteDocument::QuoteDocument(QObject *parent)
    : QObject(parent)
    , m_currency(Currency::Default.toString())
    , m_chargeCaption(chargeCaptionAsAdded())
    , m_caption(u"Tavisk"_s)
    , m_ledger(new Ledger(this))
{
    // Written straight into the array, so no textChanged goes out; the index cast needs the
    // enumerators to run from 0 without gaps.
    for (int i = 0; i < QuoteFieldCount; ++i)
        m_texts[static_cast<size_t>(i)] = defaultText(static_cast<QuoteField>(i));
}

QuoteDocument::~QuoteDocument() = default;

QString QuoteDocument::text(QuoteField field) const
{
    return m_texts[static_cast<size_t>(field)];
}

void QuoteDocument::setText(QuoteField field, const QString &text)
{
    // The current file name is a path of the file system, not a line of the quote file.
    const QString value =
        isMultiLine(field) || field == QuoteField::FileName ? text : withoutLineBreaks(text);
    QString &current = m_texts[static_cast<size_t>(field)];
    // A change of kind alone (null to empty) is no change.
    if (current == value)
        return;
    // Stored before the signal, so a slot that writes the same text back stops at the comparison
    // above.
    current = value;
    emit textChanged(field, value);
}

bool QuoteDocument::isMultiLine(QuoteField field)
{
    switch (field) {
    case QuoteField::Phrase:
    case QuoteField::PCDesc:
    case QuoteField::Footer:
    case QuoteField::WarStatement:
        return true;
    default:
        return false;
    }
}

void QuoteDocument::setNonTaxable(bool on)
{
    if (m_nonTaxable == on)
        return;
    m_nonTaxable = on;
    emit nonTaxableChanged(on);
}

QString QuoteDocument::currencySign() const
{
    return Currency::sign(m_currency);
}

void QuoteDocument::setCurrency(const QString &code)
{
    // Compared in its normalised form, so "usd" on a USD quote changes nothing.
    const QString currency = Currency::code(code);
    if (currency.isEmpty() || currency == m_currency)
        return;
    m_currency = currency;
    emit currencyChanged(currency);
}

void QuoteDocument::setChargeCaption(const QString &caption)
{
    // An empty caption would make a row the ledger skips when saving: the standard one stays.
    m_chargeCaption = usableChargeCaption(caption);
}

void QuoteDocument::setLogoAlignment(LogoAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    emit logoAlignmentChanged(alignment);
}

void QuoteDocument::setWindowCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit windowCaptionChanged(caption);
}

void QuoteDocument::setLogoPicture(const QImage &picture)
{
    // No comparison here: each call announces, even with an equal picture.
    m_logo = picture;
    emit logoPictureChanged(picture);
}

QString QuoteDocument::defaultText(QuoteField field)
{
    switch (field) {
    case QuoteField::ProductID:
        return u"Product"_s;
    case QuoteField::WarCost:
        return u"0"_s;
    case QuoteField::OnePC:
        return u"340"_s;
    case QuoteField::TwoOrMore:
        return u"240"_s;
    case QuoteField::Tax:
        return u"6.5"_s;
    case QuoteField::Markup:
        return u"0"_s;
    case QuoteField::Systems:
        return u"1"_s;
    default:
        return QString(u""_s);
    }
}

QuoteField QuoteDocument::custInfo(int line)
{
    if (line < 1 || line > 6)
        raiseError(ErrorNumber::NoSuchListPosition);
    return static_cast<QuoteField>(static_cast<int>(QuoteField::CustInfo1) + line - 1);
}

QuoteField QuoteDocument::intInfo(int line)
{
    if (line < 1 || line > 6)
        raiseError(ErrorNumber::NoSuchListPosition);
    return static_cast<QuoteField>(static_cast<int>(QuoteField::IntInfo1) + line - 1);
}
