/*
 * Builds small quotes row by row and checks the sums read from them: row prices, bundles, options,
 * tax, margin and the one-line summary. Each test fills a document and its ledger first, then
 * calls the reading function, since the sums are taken from the document as it stands at that
 * call. Amounts are compared as decimals, so a cent lost in rounding fails a test. Values that
 * cannot be read are checked too: a box gives a warning, and the sums carry a failure that names
 * the place.
 */
#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_sums.h"
#include "document/row_pricing.h"
#include "support/ledger_rows.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The optional is dereferenced unchecked, so the text must be a plain decimal literal such as
// "0.695", without a currency sign or grouping.
Decimal dec(const char *text)
{
    return *Decimal::fromPlain(text);
}

// The C locale fixes the decimal point, so the expected results do not change with the machine's
// own locale.
const NumberFormat C{QLocale::c()};

// Returns the new row's position, counted from 1, which the tests hand to the row setters to
// change that row afterwards.
int add(QuoteDocument &doc, const QString &item, const QString &cost, const QString &qty,
        RowKind kind = RowKind::Part)
{
    return addCheckedRow(doc.ledger(), item, cost, qty, kind);
}

// A row's price: its own, else its cost plus its own markup, else the quote's for parts only.
TEST(RowPrice, OwnPriceThenOwnMarkupThenTheQuotesForPartsOnly)
{
    // The quote's markup is 18 % in every case. A part costing 100 becomes 100 × 1.18 = 118, while
    // a charge of 340 stays 340 unless it has a markup of its own: 340 × 1.10 = 374. An own price
    // is rounded to the cent as well, so 149.999 gives 150.
    const struct
    {
        RowKind kind;
        std::optional<Decimal> ownPrice;
        std::optional<Decimal> ownMarkup;
        const char *cost;
        const char *price;
    } cases[] = {
        {RowKind::Part, {}, {}, "100", "118"},
        {RowKind::Part, {}, {}, "0.695", "0.82"}, // 0.8201 to the cent
        {RowKind::Part, dec("149.999"), {}, "100", "150"},
        {RowKind::Part, {}, dec("50"), "100", "150"},
        {RowKind::Part, {}, dec("-10"), "100", "90"},
        {RowKind::Charge, {}, {}, "340", "340"},
        {RowKind::Warranty, {}, {}, "80", "80"},
        {RowKind::Discount, {}, {}, "-50", "-50"},
        {RowKind::Charge, {}, dec("10"), "340", "374"},
    };
    for (const auto &c : cases) {
        // Fresh facts for each case, so no own price or markup carries over from the case before.
        RowFacts facts;
        facts.kind = c.kind;
        facts.ownPrice = c.ownPrice;
        facts.ownMarkup = c.ownMarkup;
        EXPECT_EQ(rowPrice(facts, dec(c.cost), dec("18")), dec(c.price))
            << rowKindName(c.kind).toStdString() << " " << c.cost;
    }
}

TEST(QuoteSumsBoxes, MarkupAndSystemsWarnWhatWillNotDo)
{
    // An empty box is a valid markup of zero, not an error.
    EXPECT_EQ(readMarkup(u""_s, C), Decimal());
    EXPECT_EQ(readMarkup(u"17.5"_s, C), dec("17.5"));
    EXPECT_EQ(readMarkup(u"-99.9"_s, C), dec("-99.9"));
    // The bound itself is refused: -100 % would bring every marked-up price to zero, while -99.9
    // still leaves a little.
    EXPECT_FALSE(readMarkup(u"-100"_s, C));
    EXPECT_EQ(markupWarning(u"-100"_s, C), u"The markup must be above -100 %."_s);
    EXPECT_EQ(markupWarning(u"lots"_s, C), u"The markup must be a percentage, such as 18."_s);
    EXPECT_EQ(markupWarning(u"18"_s, C), QString());

    // An empty box means one system, so the totals are not multiplied by zero.
    EXPECT_EQ(readSystems(u""_s, C), 1);
    EXPECT_EQ(readSystems(u"3"_s, C), 3);
    // 32768 is one above the highest number accepted; 0 is one below the lowest.
    for (const QString &bad : {u"0"_s, u"-2"_s, u"1.5"_s, u"32768"_s, u"three"_s}) {
        EXPECT_FALSE(readSystems(bad, C)) << bad.toStdString();
        EXPECT_EQ(systemsWarning(bad, C),
                  u"The number of systems must be a whole number from 1 to 32,767."_s);
    }
}

// A quote without markup, own prices, bundles, options or systems has the amounts it always had.
TEST(QuoteSums, WithoutAnyOfItEveryAmountIsTheCost)
{
    QuoteDocument doc;
    add(doc, u"Board"_s, u"199.99"_s, u"2"_s);
    add(doc, u"Licence"_s, u"100"_s, u"1"_s);
    // Position 2 is the licence. It stays in the subtotal and leaves only the tax base.
    setRowTaxed(doc.ledger(), 2, false);
    add(doc, u"Coupon"_s, u"-20"_s, u"1"_s, RowKind::Discount);
    // The charge's quantity is left empty on purpose: it is read as 1, as the row's quantity shows
    // below.
    add(doc, u"Assembly"_s, u"340"_s, u""_s, RowKind::Charge);
    const QuoteSums sums = readQuoteSums(doc, u"6.5"_s, C);
    ASSERT_FALSE(sums.failure);
    ASSERT_EQ(sums.rows.size(), 4u);
    EXPECT_EQ(sums.rows[3].item, u"Assembly"_s); // charges after parts and discounts
    EXPECT_EQ(sums.rows[3].quantity, dec("1"));
    // 2 × 199.99 + 100 - 20 + 340. The discount lowers the sum through its own negative cost.
    EXPECT_EQ(sums.subtotal, dec("819.98"));
    EXPECT_EQ(sums.costTotal, sums.subtotal);
    EXPECT_TRUE(sums.margin.isZero());
    EXPECT_TRUE(sums.someUntaxed);
    EXPECT_EQ(sums.taxBase, dec("379.98")); // board and coupon
    EXPECT_EQ(sums.tax, dec("24.70"));      // 24.6987
    // The tax is rounded before it is added: 819.98 + 24.70.
    EXPECT_EQ(sums.total, dec("844.68"));
}

// Markup, own prices, a bundle, an option and systems: the printed amounts add up, the option
// stays outside, the tax is on prices, the margin on costs.
TEST(QuoteSums, PricesBundlesOptionsAndSystemsAddUp)
{
    QuoteDocument doc;
    doc.setText(QuoteField::Markup, u"18"_s);
    doc.setText(QuoteField::Systems, u"3"_s);
    Ledger &ledger = doc.ledger();
    // The head of the bundle costs nothing itself; its amount comes entirely from the rows
    // included in it.
    add(doc, u"Office PC"_s, u"0"_s, u"1"_s);
    const int cpu = add(doc, u"CPU"_s, u"200"_s, u"1"_s);
    const int ram = add(doc, u"RAM"_s, u"50"_s, u"2"_s);
    // Both rows end up in the PC: the RAM stands below the CPU, which is itself included, so it
    // goes on to the same head row.
    setRowIncluded(ledger, cpu, true);
    setRowIncluded(ledger, ram, true);
    const int monitor = add(doc, u"Monitor"_s, u"150"_s, u"1"_s);
    // Replaces the price the markup would give, 150 × 1.18 = 177.
    setRowOwnPrice(ledger, monitor, dec("199"));
    const int mouse = add(doc, u"Mouse"_s, u"10"_s, u"1"_s);
    setRowOptional(ledger, mouse, true);
    add(doc, u"Unchecked"_s, u"1000"_s, u"1"_s);
    // Positions count from 1, so the row count is the position of the row just added. This must
    // come before the next row is added.
    ledger.setChecked(ledger.rowCount(), false);
    add(doc, u"Setup"_s, u"50"_s, u"1"_s, RowKind::Charge);

    const QuoteSums sums = readQuoteSums(doc, u"10"_s, C);
    ASSERT_FALSE(sums.failure);
    ASSERT_EQ(sums.rows.size(), 3u);
    EXPECT_EQ(sums.rows[0].item, u"Office PC"_s);
    EXPECT_EQ(sums.rows[0].included, 2);
    EXPECT_EQ(sums.rows[0].amount, dec("354")); // 236 + 2 × 59
    EXPECT_EQ(sums.rows[0].price, dec("354"));
    EXPECT_EQ(sums.rows[1].amount, dec("199"));
    EXPECT_EQ(sums.rows[2].amount, dec("50")); // no markup on a charge
    ASSERT_EQ(sums.options.size(), 1u);
    EXPECT_EQ(sums.options[0].amount, dec("11.8"));
    EXPECT_EQ(sums.optionsTotal, dec("11.8"));

    // Starts at zero and adds up the printed rows, so the subtotal is checked against them as well
    // as against a fixed figure.
    Decimal printed;
    for (const SumsRow &row : sums.rows)
        printed += row.amount;
    EXPECT_EQ(sums.subtotal, printed);
    EXPECT_EQ(sums.subtotal, dec("603"));
    EXPECT_EQ(sums.systemsTotal, dec("1809"));
    EXPECT_EQ(sums.costTotal, dec("1500")); // (300 + 150 + 50) × 3, the option's aside
    EXPECT_EQ(sums.margin, dec("309"));
    // The margin is a share of the price, not of the cost: 309 / 1809 is 17.08 %, where 309 / 1500
    // would be 20.6 %.
    EXPECT_EQ(sums.marginPercent, dec("17.1"));
    EXPECT_EQ(sums.tax, dec("165.9")); // (354 + 199) × 3 × 10 %: the charge is not taxed
    EXPECT_EQ(sums.total, dec("1974.9"));
    EXPECT_EQ(quoteSumsLine(doc, u"10"_s, C),
              u"3 systems \u00d7 $603.00    Cost: $1,500.00    Price: $1,809.00    Margin: "
              u"$309.00 (17.1%)    Tax (10%): $165.90    Total: $1,974.90"_s);
}

// An included row goes into the row above it, checked or not: under an unchecked row it is left
// out with it, under an optional row it is optional too. A bundle of several units whose amount
// is no whole number of cents a unit shows no unit price; costs to the cent leave no margin
// without a markup.
TEST(QuoteSums, IncludedRowsGoWithTheRowAboveThem)
{
    QuoteDocument doc;
    Ledger &ledger = doc.ledger();
    add(doc, u"Monitor"_s, u"200"_s, u"1"_s);
    add(doc, u"Spare PC"_s, u"10"_s, u"3"_s);
    ledger.setChecked(2, false);
    // The RAM is checked, yet its 5.00 must appear nowhere, because the PC above it is unchecked.
    setRowIncluded(ledger, add(doc, u"RAM"_s, u"5"_s, u"1"_s), true);
    const int office = add(doc, u"Office PC"_s, u"10"_s, u"3"_s);
    setRowIncluded(ledger, add(doc, u"SSD"_s, u"5"_s, u"1"_s), true);
    const int mouse = add(doc, u"Mouse"_s, u"0.69"_s, u"1.5"_s);
    setRowOptional(ledger, mouse, true);
    setRowIncluded(ledger, add(doc, u"Pad"_s, u"0.69"_s, u"1.5"_s), true);
    add(doc, u"Cable"_s, u"0.69"_s, u"1.5"_s);
    add(doc, u"Plug"_s, u"0.69"_s, u"1.5"_s);

    const QuoteSums sums = readQuoteSums(doc, u"0"_s, C);
    ASSERT_FALSE(sums.failure);
    ASSERT_EQ(sums.rows.size(), 4u);
    EXPECT_EQ(sums.rows[0].amount, dec("200"));
    EXPECT_EQ(sums.rows[1].position, office);
    // 3 × 10 + 5: the included row's quantity stands by itself and is not multiplied by the three
    // units above it.
    EXPECT_EQ(sums.rows[1].amount, dec("35"));
    EXPECT_FALSE(sums.rows[1].priceExact); // 35 / 3
    EXPECT_TRUE(sums.rows[0].priceExact);
    ASSERT_EQ(sums.options.size(), 1u);
    EXPECT_EQ(sums.options[0].amount, dec("2.08")); // 1.035 and 1.035, each to the cent
    // 200 + 35 + 1.04 + 1.04. Cable and plug are each rounded from 1.035 before adding; rounding
    // their sum instead would give 2.07.
    EXPECT_EQ(sums.subtotal, dec("237.08"));
    EXPECT_EQ(sums.costTotal, sums.subtotal);
    EXPECT_TRUE(sums.margin.isZero());
}

// What cannot be read stops the sums and says where; nothing of them is then printed.
TEST(QuoteSums, AValueThatWillNotDoIsTheFailure)
{
    // Each case has one fault only: the row cases put a valid 0 in the markup box, and the box
    // cases have a readable cost.
    const struct
    {
        QuoteField field;
        QString text;
        QString cost;
        std::optional<Decimal> ownPrice;
        const char16_t *says;
    } cases[] = {
        {QuoteField::Markup, u"-100"_s, u"10"_s, {}, u"The Markup % box holds \"-100\""},
        {QuoteField::Systems, u"0"_s, u"10"_s, {}, u"The Systems box holds \"0\""},
        {QuoteField::Markup, u"0"_s, u"ten"_s, {}, u"the Cost of row 1 (Case)"},
        {QuoteField::Markup, u"0"_s, u"10"_s, dec("-1"), u"The Price of row 1 (Case)"},
    };
    for (const auto &c : cases) {
        QuoteDocument doc;
        doc.setText(c.field, c.text);
        add(doc, u"Case"_s, c.cost, u"1"_s);
        // An empty optional leaves the row without an own price, so the first three cases are
        // priced from the cost.
        setRowOwnPrice(doc.ledger(), 1, c.ownPrice);
        const QuoteSums sums = readQuoteSums(doc, u"6.5"_s, C);
        // Must stop the test here if there is no failure, because the next check dereferences it.
        ASSERT_TRUE(sums.failure) << c.text.toStdString();
        EXPECT_TRUE(sums.failure->description().contains(QString::fromUtf16(c.says)))
            << sums.failure->description().toStdString();
        // The summary line gives the reason in place of figures, so the window never shows a
        // partly worked out total.
        EXPECT_TRUE(quoteSumsLine(doc, u"6.5"_s, C).startsWith(u"Totals: "_s));
    }
}

TEST(RowPricing, TypedPricesAreAmountsAndNoPartIsPricedBelowZero)
{
    const NumberFormat us{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Blank text is accepted and means no own price, which differs from a price of zero. 12.346 is
    // rounded to 12.35. A minus amount is refused for a part but valid for a discount, and digits
    // after letters do not make a price.
    const struct
    {
        RowKind kind;
        QString typed;
        bool accepted;
        std::optional<Decimal> price;
    } cases[] = {
        {RowKind::Part, u"$1,249.50"_s, true, dec("1249.5")},
        {RowKind::Part, u"  "_s, true, {}},
        {RowKind::Part, u"12.346"_s, true, dec("12.35")},
        {RowKind::Part, u"-5"_s, false, {}},
        {RowKind::Discount, u"-5"_s, true, dec("-5")},
        {RowKind::Part, u"cheap"_s, false, {}},
        {RowKind::Part, u"abc12"_s, false, {}},
    };
    for (const auto &c : cases) {
        const TypedPrice typed = readTypedPrice(c.kind, c.typed, us);
        EXPECT_EQ(typed.accepted, c.accepted) << c.typed.toStdString();
        EXPECT_EQ(typed.price, c.price) << c.typed.toStdString();
        // A warning is present exactly when the text is refused, so a caller can rely on either
        // one.
        EXPECT_EQ(typed.warning.isEmpty(), c.accepted) << c.typed.toStdString();
    }
}

} // namespace
