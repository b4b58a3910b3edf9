/*
 * Adds assembly charge and warranty rows to the quote's ledger, and moves the sales-tax rate
 * between the tax box and the settings store. An added row is filled from the quote's boxes,
 * marked with its kind and completed by setOneOf before the running totals are updated. The box
 * holds the rate in the user's locale and the store holds it in one plain form, so rates are
 * parsed and rewritten on the way in and out. The same number reading decides which warning a
 * box's tooltip gets.
 */
#include "charges.h"

#include "app_error.h"
#include "ledger.h"
#include "ledger_commands.h"
#include "numbers.h"
#include "quote_document.h"
#include "quote_sums.h"
#include "quote_totals.h"
#include "settings_store.h"

using namespace Qt::StringLiterals;

namespace {

// A charge or warranty row is one of its kind: quantity 1, and its cost as its Ext. Cost (left
// empty when the cost is not a number).
void setOneOf(Ledger &ledger, int position)
{
    // The cost is read back from the row, so callers set the Cost column first. Cost keeps the
    // text as it was typed, while Ext. Cost gets the money form.
    const NumberFormat numbers;
    ledger.setText(position, LedgerColumn::Qty, u"1"_s);
    const auto cost = numbers.read(ledger.row(position).column(LedgerColumn::Cost));
    ledger.setText(position, LedgerColumn::ExtCost, cost ? numbers.money(*cost) : QString());
}

void addChargeRow(QuoteDocument &doc, Dialogs &dialogs, QuoteField cost)
{
    Ledger &ledger = doc.ledger();
    const int position = ledger.appendRow(doc.chargeCaption());
    ledger.setText(position, LedgerColumn::Cost, doc.text(cost));
    RowFacts facts;
    facts.kind = RowKind::Charge;
    ledger.setFacts(position, facts);
    setOneOf(ledger, position);
    // Comes last so that the totals are worked out from the finished row, with its kind and Ext.
    // Cost in place.
    updateRunningTotals(ledger, dialogs);
}

} // namespace

QString taxKeyPath()
{
    return programKeyPath();
}

QString taxValueName()
{
    return u"Tax"_s;
}

QString storedChargeCaption(const SettingsStore &store)
{
    return usableChargeCaption(store.ReadSetting(taxKeyPath(), u"ChargeCaption"_s).toString());
}

void storeChargeCaption(SettingsStore &store, const QString &caption)
{
    store.CreateSettingKey(taxKeyPath());
    store.WriteSetting(taxKeyPath(), u"ChargeCaption"_s, caption, SettingsStore::Kind::Text);
}

void addOnePcCharge(QuoteDocument &doc, Dialogs &dialogs)
{
    addChargeRow(doc, dialogs, QuoteField::OnePC);
}

void addTwoOrMorePcsCharge(QuoteDocument &doc, Dialogs &dialogs)
{
    addChargeRow(doc, dialogs, QuoteField::TwoOrMore);
}

void addWarrantyRow(QuoteDocument &doc, Dialogs &dialogs)
{
    Ledger &ledger = doc.ledger();
    const int position = ledger.appendRow(doc.text(QuoteField::WarItem));
    ledger.setText(position, LedgerColumn::Cost, doc.text(QuoteField::WarCost));
    // The mark is written as the text "1" or "0", taken from the quote's setting at the moment the
    // row is added; later changes to that setting do not come back through here.
    ledger.setText(position, LedgerColumn::NonTaxable, doc.nonTaxable() ? u"1"_s : u"0"_s);
    RowFacts facts;
    facts.kind = RowKind::Warranty;
    ledger.setFacts(position, facts);
    setOneOf(ledger, position);
    updateRunningTotals(ledger, dialogs);
}

namespace {

// A rate in the store's form, else in the locale's (as earlier versions wrote it).
std::optional<Decimal> readStoredRate(const QString &text, const QLocale &locale)
{
    try {
        // The plain form has to be tried first: in de_DE the dot is the group separator, so a
        // stored "6.5" must not be left to the locale's reading. A text such as "6,5" is the one
        // meant for the second attempt.
        if (std::optional<Decimal> plain = Decimal::fromPlain(text.trimmed().toStdString()))
            return plain;
        return NumberFormat(locale).read(text);
    } catch (const AppError &) {
        // A number that cannot be held is treated like text that is no number, so a bad stored
        // value does not raise an error at start-up.
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> storedTaxRate(const SettingsStore &store, const QLocale &locale)
{
    const QVariant stored = store.ReadSetting(taxKeyPath(), taxValueName());
    // A missing value and a blank one both count as no stored rate.
    if (!stored.isValid() || stored.toString().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Decimal> rate = readStoredRate(stored.toString(), locale);
    if (!rate)
        return std::nullopt;
    return NumberFormat(locale).plain(*rate);
}

// A stored rate wins over the quote's default. Without a usable one, the default is parsed, shown
// in the locale's form and stored in the plain form: 6.5 appears as "6,5" in de_DE but is stored
// as "6.5". This also replaces a stored text that could not be read.
void loadTaxRate(QuoteDocument &doc, SettingsStore &store)
{
    if (const std::optional<QString> rate = storedTaxRate(store)) {
        doc.setText(QuoteField::Tax, *rate);
        return;
    }
    // The quote's own default rate is written in the store's form.
    const std::optional<Decimal> rate = readStoredRate(doc.text(QuoteField::Tax), QLocale());
    if (rate)
        doc.setText(QuoteField::Tax, NumberFormat().plain(*rate));
    store.CreateSettingKey(taxKeyPath());
    // If the box's default is no rate either, its text is stored unchanged.
    store.WriteSetting(taxKeyPath(), taxValueName(),
                       rate ? QString::fromStdString(rate->toPlain()) : doc.text(QuoteField::Tax),
                       SettingsStore::Kind::Text);
}

void takeStoredTaxRate(QuoteDocument &doc, const SettingsStore &store)
{
    // Unlike loadTaxRate, this leaves the store untouched when it finds no rate.
    if (const std::optional<QString> rate = storedTaxRate(store))
        doc.setText(QuoteField::Tax, *rate);
}

void storeTaxRate(const QuoteDocument &doc, SettingsStore &store)
{
    // Only a rate is kept: while the box holds something else (being typed, "7.25%", nothing),
    // the last rate stays for the next start.
    const std::optional<Decimal> rate = NumberFormat().readQuietly(doc.text(QuoteField::Tax));
    if (!rate)
        return;
    // toPlain keeps the stored text independent of the locale, so the rate survives a change of
    // locale between runs.
    store.WriteSetting(taxKeyPath(), taxValueName(), QString::fromStdString(rate->toPlain()),
                       SettingsStore::Kind::Text);
}

QString numberFieldWarning(QuoteField field, const QString &text, const QLocale &locale)
{
    if (field == QuoteField::Markup)
        return markupWarning(text, NumberFormat(locale));
    if (field == QuoteField::Systems)
        return systemsWarning(text, NumberFormat(locale));
    const bool rate = field == QuoteField::Tax;
    const bool amount = field == QuoteField::OnePC || field == QuoteField::TwoOrMore ||
                        field == QuoteField::WarCost;
    // Fields that are neither a rate nor an amount have no rule here, and an empty box is not
    // warned about.
    if ((!rate && !amount) || text.trimmed().isEmpty())
        return QString();
    const NumberFormat numbers(locale);
    // Stays empty when the other form gives nothing or when either reading throws; the warning
    // then ends without a suggestion.
    std::optional<Decimal> likely;
    try {
        if (numbers.read(text))
            return QString();
        likely = numbers.readOtherForm(text);
    } catch (const AppError &) {
        // More digits than a number holds: no number either.
    }
    // The examples and the likely number are written as the user's locale writes numbers.
    const QString sentence = rate ? u"The tax rate must be a number, such as %1"_s.arg(
                                        numbers.plain(*Decimal::fromPlain("7.25")))
                                  : u"The charge must be an amount, such as %1"_s.arg(
                                        numbers.money(*Decimal::fromPlain("45")));
    if (!likely)
        return sentence + u'.';
    // Both parts go in through one arg call, so a percent sign in the first cannot be taken for a
    // place marker when the second is filled in.
    return u"%1; did you mean %2?"_s.arg(sentence,
                                         rate ? numbers.plain(*likely) : numbers.money(*likely));
}
