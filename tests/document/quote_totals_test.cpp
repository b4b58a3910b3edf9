#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window's totals line has the printout's figures: the sums of what is printed, the rounded
// tax and the amount due after the charge and warranty rows.
TEST(QuoteTotalsLine, ShowsThePrintedSumsOrWhyThereAreNone)
{
    QuoteDocument doc;
    Ledger &ledger = doc.ledger();
    const auto add = [&ledger](const QString &item, const QString &cost, const QString &qty,
                               bool checked = true) {
        const int position = ledger.appendRow(item);
        setRowKind(ledger, position, kindByText(item, cost, QString(), NumberFormat()));
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, qty);
        ledger.setChecked(position, checked);
    };
    const NumberFormat numbers{QLocale::c()};
    EXPECT_EQ(quoteTotalsLine(doc, u"7.25"_s, numbers),
              u"Subtotal: $0.00    Tax (7.25%): $0.00    Total: $0.00"_s);
    add(u"Case"_s, u"0.695"_s, u"3"_s);
    add(u"Board"_s, u"1,000"_s, u"1"_s);
    add(u"Left out"_s, u"50"_s, u"1"_s, false);
    // 0.70 x 3 + 1000 = 1002.10; the tax 72.65225 prints as 72.65.
    EXPECT_EQ(quoteTotalsLine(doc, u"7.25"_s, numbers),
              u"Subtotal: $1,002.10    Tax (7.25%): $72.65    Total: $1,074.75"_s);
    add(u"Assembly, Devilery, and Setup Charges"_s, u"45"_s, u"1"_s);
    EXPECT_EQ(quoteTotalsLine(doc, u" 7.25 "_s, numbers),
              u"Subtotal: $1,002.10    Tax (7.25%): $72.65    Total: $1,074.75    "
              u"Amount Due: $1,119.75"_s);

    EXPECT_EQ(quoteTotalsLine(doc, u"7.25%"_s, numbers),
              u"Totals: Type mismatch: the Tax box holds \"7.25%\", which is not a number."_s);
    add(u"Fan"_s, u"9"_s, QString());
    EXPECT_EQ(quoteTotalsLine(doc, u"7.25"_s, numbers),
              u"Totals: Type mismatch: the Qty. of row 5 (Fan) holds \"\", which is not a "
              u"number."_s);
}

// The tax is worked out on the amounts as printed: 10.31 x 1.5 prints as 15.46, whose 6.5 % is
// 1.0049, $1.00 (not 6.5 % of the exact 15.465).
TEST(QuoteTotals, TaxIsWorkedOutOnThePrintedAmounts)
{
    QuoteDocument doc;
    Ledger &ledger = doc.ledger();
    const int position = ledger.appendRow(u"Cable"_s);
    ledger.setText(position, LedgerColumn::Cost, u"10.31"_s);
    ledger.setText(position, LedgerColumn::Qty, u"1.5"_s);
    ledger.setChecked(position, true);
    EXPECT_EQ(quoteTotalsLine(doc, u"6.5"_s, NumberFormat(QLocale::c())),
              u"Subtotal: $15.46    Tax (6.5%): $1.00    Total: $16.46"_s);
}

// Two charge rows and two warranty rows: each is counted after the total, so Amount Due is what
// the ledger holds, on screen as on paper.
TEST(QuoteTotals, EveryChargeAndWarrantyRowAddsToTheAmountDue)
{
    QuoteDocument doc;
    doc.setText(QuoteField::WarItem, u"Extended warranty"_s);
    Ledger &ledger = doc.ledger();
    for (const auto &[item, cost] :
         {std::pair{u"Board"_s, u"300"_s},
          {u"Assembly, Devilery, and Setup Charges"_s, u"149"_s},
          {u"Assembly, Devilery, and Setup Charges"_s, u"99"_s},
          {u"Extended warranty"_s, u"131"_s},
          {u"3 Year On-Site Next Day on Parts and Labor 24 x 7"_s, u"100"_s}}) {
        const int position = ledger.appendRow(item);
        setRowKind(ledger, position,
                   kindByText(item, cost, doc.text(QuoteField::WarItem), NumberFormat()));
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, u"1"_s);
        ledger.setChecked(position, true);
    }
    const NumberFormat numbers{QLocale::c()};
    const QuoteTotals totals = readQuoteTotals(doc, u"0"_s, numbers);
    ASSERT_EQ(totals.afterTotal.size(), 4u);
    QStringList amounts;
    for (const TotalsRow &row : totals.afterTotal)
        amounts << row.amount;
    EXPECT_EQ(amounts, (QStringList{u"$449.00"_s, u"$548.00"_s, u"$679.00"_s, u"$779.00"_s}));
    EXPECT_EQ(quoteTotalsLine(doc, u"0"_s, numbers),
              u"Subtotal: $300.00    Tax (0%): $0.00    Total: $300.00    Amount Due: $779.00"_s);
}

// The running-total sums show prices: the markup on parts, an own price, a row included in the
// one above adding to it, an optional row left out, charges for every system.
TEST(QuoteTotals, ShowPricesForEverySystem)
{
    QuoteDocument doc;
    doc.setText(QuoteField::Markup, u"10"_s);
    doc.setText(QuoteField::Systems, u"2"_s);
    Ledger &ledger = doc.ledger();
    const auto add = [&ledger](const QString &item, const QString &cost,
                               void (*change)(RowFacts &) = nullptr) {
        const int position = ledger.appendRow(item);
        setRowKind(ledger, position, kindByText(item, cost, QString(), NumberFormat()));
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, u"1"_s);
        ledger.setChecked(position, true);
        if (change) {
            RowFacts facts = ledger.row(position).facts;
            change(facts);
            ledger.setFacts(position, facts);
        }
    };
    add(u"Board"_s, u"100"_s);
    add(u"Licence"_s, u"50"_s, [](RowFacts &f) { f.included = true; });
    add(u"Case"_s, u"80"_s, [](RowFacts &f) { f.ownPrice = Decimal::fromPlain("90"); });
    add(u"Spare fan"_s, u"10"_s, [](RowFacts &f) { f.optional = true; });
    add(u"Assembly, Devilery, and Setup Charges"_s, u"40"_s);
    const NumberFormat numbers{QLocale::c()};
    const QuoteTotals totals = readQuoteTotals(doc, u"10"_s, numbers);
    ASSERT_EQ(totals.rows.size(), 2u);
    EXPECT_EQ(totals.rows[0].price, u"165.00"_s);
    EXPECT_EQ(totals.rows[1].amount, u"255.00"_s);
    ASSERT_EQ(totals.options.size(), 1u);
    EXPECT_EQ(totals.options[0].amount, u"11.00"_s);
    ASSERT_EQ(totals.afterTotal.size(), 1u);
    EXPECT_EQ(totals.afterTotal[0].quantity, u" 2 "_s);
    // 2 x 255 = 510, taxed at 10 %: 51; the charges 2 x 40 after the total.
    EXPECT_EQ(quoteTotalsLine(doc, u"10"_s, numbers),
              u"Subtotal: $255.00    2 systems \u00d7 $255.00: $510.00    Tax (10%): $51.00    "
              u"Total: $561.00    Amount Due: $641.00"_s);
}

} // namespace
