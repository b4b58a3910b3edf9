/*
 * Checks how the price fields of a quote become ledger rows, when their text draws a warning, and
 * how the tax rate survives between starts. The add functions take the cost from the document's
 * fields, append an unchecked row of quantity one to its ledger and bring the totals up to date;
 * the warning function judges a text by the rules of its field and a given locale. The tax rate
 * goes from document to settings store and back, and loading comes first, since storing without
 * the key writes nothing.
 */
#include "document/charges.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/settings_store.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(QuoteDocumentDefaults, AFreshQuote)
{
    QuoteDocument doc;
    EXPECT_EQ(doc.text(QuoteField::ProductID), u"Product"_s);
    EXPECT_EQ(doc.text(QuoteField::WarCost), u"0"_s);
    EXPECT_EQ(doc.text(QuoteField::OnePC), u"340"_s);
    EXPECT_EQ(doc.text(QuoteField::TwoOrMore), u"240"_s);
    EXPECT_EQ(doc.text(QuoteField::Tax), u"6.5"_s);
    for (QuoteField field : {QuoteField::CustInfo1, QuoteField::IntInfo6, QuoteField::Phrase,
                             QuoteField::Date, QuoteField::LogoPath, QuoteField::FileName})
        EXPECT_TRUE(doc.text(field).isEmpty());
    EXPECT_EQ(doc.logoAlignment(), LogoAlignment::Left);
    EXPECT_FALSE(doc.nonTaxable());
    EXPECT_EQ(doc.ledger().rowCount(), 0);
}

class Charges : public ::testing::Test
{
protected:
    QuoteDocument doc;
    ScriptedDialogs dialogs;
    // Refers into doc, so it must be declared after it: members are initialised in the order of
    // their declaration.
    Ledger &ledger = doc.ledger();
};

TEST_F(Charges, AssemblyButtonsAddAnUncheckedChargeRowOfQuantityOne)
{
    const int first = ledger.appendRow(u"Board"_s);
    ledger.setText(first, LedgerColumn::Cost, u"100"_s);
    ledger.setChecked(first, true);
    addOnePcCharge(doc, dialogs);
    // The padding stays in Cost, which takes the field's text as it is, but is ignored when the
    // number is read: Ext. Cost comes out as 199.99.
    doc.setText(QuoteField::TwoOrMore, u" 199.99 "_s);
    addTwoOrMorePcsCharge(doc, dialogs);
    ASSERT_EQ(ledger.rowCount(), 3);
    for (int position : {2, 3}) {
        const LedgerRow &row = ledger.row(position);
        EXPECT_EQ(row.column(LedgerColumn::Item), u"Assembly, Devilery, and Setup Charges"_s);
        EXPECT_FALSE(row.checked);
        EXPECT_EQ(row.column(LedgerColumn::Qty), u"1"_s);
        EXPECT_TRUE(row.column(LedgerColumn::Link).isEmpty());
        EXPECT_TRUE(row.column(LedgerColumn::NonTaxable).isEmpty());
        // Only the first row, cost 100, is checked, so the total stays at 100.00 down both
        // unchecked charge rows.
        EXPECT_EQ(row.column(LedgerColumn::RunningTotal), u"100.00"_s);
    }
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), u"340"_s);
    EXPECT_EQ(ledger.text(3, LedgerColumn::Cost), u" 199.99 "_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::ExtCost), u"340.00"_s);
    EXPECT_EQ(ledger.text(3, LedgerColumn::ExtCost), u"199.99"_s);

    // Checked, the charge counts in both running totals.
    ledger.setChecked(1, true);
    // Row 1 was put in without a quantity or an Ext. Cost, and the extended total below counts on
    // its 100.
    ledger.setText(1, LedgerColumn::Qty, u"1"_s);
    ledger.setText(1, LedgerColumn::ExtCost, u"100"_s);
    ledger.setChecked(2, true);
    addOnePcCharge(doc, dialogs);
    // Rows 1 and 2 are checked, 100 + 340 = 440. Row 3 with 199.99 and the new row 4 are not
    // checked and add nothing.
    EXPECT_EQ(ledger.text(4, LedgerColumn::RunningTotal), u"440.00"_s);
    EXPECT_EQ(ledger.text(4, LedgerColumn::ExtRunningTotal), u"440.00"_s);

    // A charge that is not a number gets no Ext. Cost.
    doc.setText(QuoteField::OnePC, u"ask"_s);
    addOnePcCharge(doc, dialogs);
    EXPECT_EQ(ledger.text(5, LedgerColumn::Qty), u"1"_s);
    EXPECT_TRUE(ledger.text(5, LedgerColumn::ExtCost).isEmpty());
}

// The charge rows are charges whatever the user calls them; the caption is the user's.
TEST_F(Charges, ChargeRowsAreChargesUnderTheUsersCaption)
{
    doc.setChargeCaption(u"Assembly and delivery"_s);
    addTwoOrMorePcsCharge(doc, dialogs);
    // A caption of nothing but white space counts as none, and the row gets the standard caption.
    doc.setChargeCaption(u" \n "_s);
    addOnePcCharge(doc, dialogs);
    ASSERT_EQ(ledger.rowCount(), 2);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Item), u"Assembly and delivery"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Item), u"Assembly, Devilery, and Setup Charges"_s);
    EXPECT_EQ(ledger.row(1).facts.kind, RowKind::Charge);
    EXPECT_EQ(ledger.row(2).facts.kind, RowKind::Charge);
    EXPECT_FALSE(isTaxed(ledger.row(1)));
}

TEST_F(Charges, WarrantyButtonCarriesTheNonTaxableMark)
{
    doc.setText(QuoteField::WarItem, u"3-year warranty"_s);
    doc.setText(QuoteField::WarCost, u"99"_s);
    doc.setNonTaxable(true);
    addWarrantyRow(doc, dialogs);
    // Empty fields still add a row, with empty item and cost. The mark is then written as 0, where
    // the charge buttons leave that column empty.
    doc.setText(QuoteField::WarItem, QString());
    doc.setText(QuoteField::WarCost, QString());
    doc.setNonTaxable(false);
    addWarrantyRow(doc, dialogs);
    ASSERT_EQ(ledger.rowCount(), 2);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Item), u"3-year warranty"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"99"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::NonTaxable), u"1"_s);
    EXPECT_FALSE(ledger.isChecked(1));
    EXPECT_EQ(ledger.text(1, LedgerColumn::Qty), u"1"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), u"99.00"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Item), u""_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), u""_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::NonTaxable), u"0"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(NumberFieldWarning, SaysWhyATaxOrChargeTextIsNoNumber)
{
    const QString rate = u"The tax rate must be a number, such as 7.25."_s;
    const QString amount = u"The charge must be an amount, such as 45.00."_s;
    // An empty warning means that the text is accepted. That includes a blank tax rate, although
    // storeTaxRate does not store one.
    const struct
    {
        QuoteField field;
        QString text;
        QString warning;
    } cases[] = {
        {QuoteField::Tax, u"7.25"_s, QString()},
        {QuoteField::Tax, u" 8 "_s, QString()},
        {QuoteField::Tax, QString(), QString()},
        {QuoteField::Tax, u"  "_s, QString()},
        {QuoteField::Tax, u"7.25%"_s, rate},
        {QuoteField::Tax, u"."_s, rate},
        {QuoteField::Tax, u"seven"_s, rate},
        {QuoteField::OnePC, u"$1,045.50"_s, QString()},
        {QuoteField::OnePC, u"-12"_s, QString()},
        {QuoteField::TwoOrMore, u"240 USD"_s, amount},
        {QuoteField::WarCost, u"call"_s, amount},
        {QuoteField::WarCost, QString(40, u'9'), amount}, // more digits than a number holds
        // A decimal comma is no group separator: the amount it likely means is suggested,
        // written as the field wants it.
        {QuoteField::OnePC, u"12,50"_s,
         u"The charge must be an amount, such as 45.00; did you mean 12.50?"_s},
        {QuoteField::WarCost, u"$1.234,5"_s,
         u"The charge must be an amount, such as 45.00; did you mean 1,234.50?"_s},
        {QuoteField::Tax, u"6,5"_s,
         u"The tax rate must be a number, such as 7.25; did you mean 6.5?"_s},
        {QuoteField::TwoOrMore, u"1,2,3"_s, amount},
        // The markup above -100 %, the systems a whole number from 1.
        {QuoteField::Markup, u"18.5"_s, QString()},
        {QuoteField::Markup, u"-99.9"_s, QString()},
        {QuoteField::Markup, u"-100"_s, u"The markup must be above -100 %."_s},
        {QuoteField::Markup, u"18%"_s, u"The markup must be a percentage, such as 18."_s},
        {QuoteField::Systems, u"3"_s, QString()},
        {QuoteField::Systems, u"0"_s,
         u"The number of systems must be a whole number from 1 to 32,767."_s},
        {QuoteField::Systems, u"two"_s,
         u"The number of systems must be a whole number from 1 to 32,767."_s},
        {QuoteField::WarItem, u"call"_s, QString()}, // not a number field
        {QuoteField::CustInfo1, u"x"_s, QString()},
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The suggested amounts are the typed ones with comma and point changed over: $1.234,5 becomes
    // 1,234.50. For 1,2,3 that gives no number, so the warning stands without a suggestion.
    for (const auto &c : cases)
        EXPECT_EQ(numberFieldWarning(c.field, c.text, us), c.warning) << c.text.toStdString();

    // The examples are written the way the user's locale writes numbers, and read back there.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(numberFieldWarning(QuoteField::Tax, u"7.25%"_s, german),
              u"The tax rate must be a number, such as 7,25."_s);
    EXPECT_EQ(numberFieldWarning(QuoteField::OnePC, u"x"_s, german),
              u"The charge must be an amount, such as 45,00."_s);
    EXPECT_EQ(numberFieldWarning(QuoteField::Tax, u"7,25"_s, german), QString());
    EXPECT_EQ(numberFieldWarning(QuoteField::WarCost, u"1,234.5"_s, german),
              u"The charge must be an amount, such as 45,00; did you mean 1.234,50?"_s);
    // In German the point separates groups of three digits, so 7.25 is no valid number there, and
    // the example and the suggestion happen to be the same text.
    EXPECT_EQ(numberFieldWarning(QuoteField::Tax, u"7.25"_s, german),
              u"The tax rate must be a number, such as 7,25; did you mean 7,25?"_s);
}

class TaxRate : public ::testing::Test
{
protected:
    // Every test gets a new fixture and so a store of its own; the tests for the first start and
    // for the missing key depend on finding it empty.
    SettingsStore store{TestEnvironment::freshFolder() + u"/settings.ini"_s};
    // Reads the raw text behind the load and store functions, so a test sees the form that was
    // written rather than a localised one.
    QString stored() const { return store.ReadSetting(taxKeyPath(), u"Tax"_s).toString(); }
};

TEST_F(TaxRate, FirstStartCreatesTheKeyWithTheDefault)
{
    QuoteDocument doc;
    loadTaxRate(doc, store);
    // Loading creates the key when it is missing and writes the default there; later calls to
    // storeTaxRate rely on that key.
    EXPECT_TRUE(store.OpenKey(u"SOFTWARE\\Brenwick\\Tavisk"_s).exists());
    EXPECT_EQ(stored(), u"6.5"_s);
    EXPECT_EQ(doc.text(QuoteField::Tax), u"6.5"_s);
}

TEST_F(TaxRate, EveryChangeIsStoredAndComesBackAtTheNextStart)
{
    QuoteDocument first;
    loadTaxRate(first, store);
    first.setText(QuoteField::Tax, u"7"_s);
    storeTaxRate(first, store);
    EXPECT_EQ(stored(), u"7"_s);

    // A second document sharing only the store stands for the next start of the program.
    QuoteDocument second;
    loadTaxRate(second, store);
    EXPECT_EQ(second.text(QuoteField::Tax), u"7"_s);

    // A text that is not a number (one being typed, a percent sign, nothing) is not stored:
    // the last rate comes back at the next start.
    for (const QString &text : {QString(), u"7.25%"_s, u"."_s}) {
        second.setText(QuoteField::Tax, text);
        storeTaxRate(second, store);
        EXPECT_EQ(stored(), u"7"_s) << text.toStdString();
    }
    second.setText(QuoteField::Tax, u"7.25"_s);
    storeTaxRate(second, store);
    QuoteDocument third;
    loadTaxRate(third, store);
    EXPECT_EQ(third.text(QuoteField::Tax), u"7.25"_s);
}

TEST_F(TaxRate, ARateThatCannotBeStoredIsLostSilently)
{
    QuoteDocument doc;
    doc.setText(QuoteField::Tax, u"8"_s);
    storeTaxRate(doc, store); // no key yet: nothing is written
    // An invalid value means that nothing was written; an empty text would still be valid.
    EXPECT_FALSE(store.ReadSetting(taxKeyPath(), u"Tax"_s).isValid());
}

// The store keeps the rate in the C locale's form; the box shows and takes it in the user's.
TEST_F(TaxRate, IsKeptInOneFormAndShownInTheUsersLocale)
{
    // QLocale::setDefault acts on the whole process, so the destructor puts English (United
    // States) back when the test body is left, or later tests would read and write numbers the
    // German way. The object must exist before the first load, which formats the rate by the
    // default locale.
    struct GermanLocale
    {
        GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~GermanLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    } german;

    // The first start in German: the default 6.5 is stored as "6.5" and shown as "6,5".
    QuoteDocument first;
    loadTaxRate(first, store);
    EXPECT_EQ(stored(), u"6.5"_s);
    EXPECT_EQ(first.text(QuoteField::Tax), u"6,5"_s);

    // Typed as German writes it, kept in the store's form, and read back as the same rate.
    first.setText(QuoteField::Tax, u"7,25"_s);
    storeTaxRate(first, store);
    EXPECT_EQ(stored(), u"7.25"_s);
    // The stored text doesn't depend on the locale that wrote it: read for United States English,
    // the rate typed as 7,25 comes back as 7.25.
    EXPECT_EQ(storedTaxRate(store, QLocale(QLocale::English, QLocale::UnitedStates)), u"7.25"_s);
    QuoteDocument second;
    loadTaxRate(second, store);
    EXPECT_EQ(second.text(QuoteField::Tax), u"7,25"_s);

    // What an earlier version wrote in German is still the same rate.
    store.WriteSetting(taxKeyPath(), u"Tax"_s, u"6,5"_s, SettingsStore::Kind::Text);
    EXPECT_EQ(storedTaxRate(store), u"6,5"_s);
    // A text that is a number in neither form gives nullopt rather than the default, which leaves
    // the choice of a fallback to the caller.
    store.WriteSetting(taxKeyPath(), u"Tax"_s, u"no rate"_s, SettingsStore::Kind::Text);
    EXPECT_EQ(storedTaxRate(store), std::nullopt);
}

} // namespace
