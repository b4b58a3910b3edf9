#include "document/app_error.h"
#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "document/stop_flag.h"
#include "printing/item_table.h"
#include "printing/layout_engine.h"
#include "printing/print_settings.h"
#include "printing/recording_surface.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// One drawn text: where it starts and how wide it is with the fixed metrics.
struct Drawn
{
    double x = 0;
    double y = 0;
    QString text;
};

// The table on a Letter page with T = 2160, L = 1440, D = 7650 and rows 160 twips apart: the
// heading at y = 4400, the first row at 4720. The running-total layout unless a test chooses the
// Amount layout. The fixed metrics make a character 10 twips per
// point wide and a line 1.15 times the size high, so the table's text is 6.5 points (a line of
// 150 twips, 5 twips from each row line) and a character 65 twips wide.
class ItemTableTest : public ::testing::Test
{
protected:
    ItemTableTest()
        : surface(QSize(12240, 15840), RecordingSurface::fixedMetrics(10))
        , run(surface, document, settings, u"0"_s)
    {
        surface.setFontSize(8);
        surface.clear();
        document.setText(QuoteField::ProductID, u"Gamer"_s);
        document.setText(QuoteField::WarItem, u"Extended warranty"_s);
        run.top = 2160;
        run.left = 1440;
        run.columnStart = 7650;
        run.pitch = 160;
        run.rowHeight = 160;
        settings.table = TableLayout::RunningTotal;
    }

    int addRow(const QString &item, const QString &cost, const QString &qty, bool checked = true)
    {
        Ledger &ledger = document.ledger();
        const int position = ledger.appendRow(item);
        setRowKind(ledger, position,
                   kindByText(item, cost, document.text(QuoteField::WarItem), NumberFormat()));
        ledger.setText(position, 1, cost);
        ledger.setText(position, 3, qty);
        ledger.setChecked(position, checked);
        return position;
    }

    // Changes one of a row's facts.
    void setFact(int position, const std::function<void(RowFacts &)> &change)
    {
        RowFacts facts = document.ledger().row(position).facts;
        change(facts);
        document.ledger().setFacts(position, facts);
    }

    bool printTable()
    {
        prepareTable(run);
        return printItemTable(run);
    }

    QStringList ops(const QString &kind) const { return surface.operations(kind); }

    std::vector<Drawn> texts() const
    {
        std::vector<Drawn> found;
        for (const QString &op : ops(u"text"_s)) {
            const QStringList f = op.split(u'\t');
            found.push_back({f.at(1).toDouble(), f.at(2).toDouble(), f.at(3)});
        }
        return found;
    }

    const Drawn &text(const QString &shown) const
    {
        static std::vector<Drawn> all;
        all = texts();
        for (const Drawn &d : all)
            if (d.text == shown)
                return d;
        ADD_FAILURE() << "not drawn: " << shown.toStdString();
        static const Drawn none;
        return none;
    }

    double right(const Drawn &d) const { return d.x + 65.0 * static_cast<double>(d.text.size()); }

    QuoteDocument document;
    PrintSettings settings;
    RecordingSurface surface;
    LayoutRun run;
};

TEST_F(ItemTableTest, RowsTaxAndTotalAddUpAndEndInsideTheirCells)
{
    addRow(u"Disk"_s, u"12.5"_s, u"2"_s);
    addRow(u"Case"_s, u"75"_s, u"1"_s);
    addRow(u"Spare"_s, u"9"_s, u"1"_s, false);
    run.taxText = u"6.5"_s;
    ASSERT_TRUE(printTable());

    // The heading and the item at the rules' places; the rows' text 5 twips below the row line.
    EXPECT_EQ(text(u"Gamer"_s).x, 1440);
    EXPECT_EQ(text(u"Item Cost"_s).x, 8150);
    EXPECT_EQ(text(u"Qty."_s).x, 9050);
    EXPECT_EQ(text(u"Running Total"_s).x, 9550);
    EXPECT_EQ(text(u"Disk"_s).x, 1490);
    EXPECT_EQ(text(u"Disk"_s).y, 4725);
    EXPECT_EQ(text(u" 2 "_s).x, 9200);
    // Money ends 80 twips inside its cell: the cost before Qty.'s line, amounts before the edge.
    EXPECT_EQ(right(text(u"12.50"_s)), 9050 - 80);
    EXPECT_EQ(right(text(u"25.00"_s)), 10550 - 80);
    EXPECT_EQ(right(text(u"100.00"_s)), 10550 - 80);
    EXPECT_EQ(right(text(u"$6.50"_s)), 10550 - 80);
    EXPECT_EQ(right(text(u"$106.50"_s)), 10550 - 80);
    EXPECT_LT(right(text(u"State Sales Tax: 6.5%"_s)), 9500);
    EXPECT_LT(right(text(u"Total:   "_s)), 9500);
    EXPECT_FALSE(ops(u"text"_s).join(u'\n').contains(u"Spare"_s));

    // Each row's grid, then the closing lines and the two boxes of the rules.
    const QStringList lines = ops(u"line"_s);
    ASSERT_EQ(lines.size(), 2 * 6 + 5 + 3);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{
                                   u"line\t1440\t4720\t10550\t4720"_s,
                                   u"line\t1440\t4720\t1440\t4880"_s,
                                   u"line\t8100\t4720\t8100\t4880"_s,
                                   u"line\t9050\t4720\t9050\t4880"_s,
                                   u"line\t9500\t4720\t9500\t4880"_s,
                                   u"line\t10550\t4720\t10550\t4880"_s,
                               }));
    EXPECT_EQ(lines.mid(12), (QStringList{
                                 u"line\t1440\t5040\t10550\t5040"_s,
                                 u"line\t9500\t5090\t10550\t5090"_s,
                                 u"line\t9500\t5040\t9500\t5200"_s,
                                 u"line\t10550\t5040\t10550\t5250"_s,
                                 u"line\t9500\t5250\t10550\t5250"_s,
                                 u"line\t9500\t5200\t9500\t5410"_s,
                                 u"line\t10550\t5200\t10550\t5410"_s,
                                 u"line\t9500\t5410\t10550\t5410"_s,
                             }));
    EXPECT_EQ(run.checkedCount, 2);
}

TEST_F(ItemTableTest, ChargeAndWarrantyRowsComeAfterTheTotalAndTheAmountDue)
{
    const QString warranty = u"3 Year On-Site Next Day on Parts and Labor 24 x 7"_s;
    addRow(u"Case"_s, u"100"_s, u"1"_s);
    addRow(u"Assembly, Devilery, and Setup Charges"_s, u"50"_s, u"1"_s);
    // An older charge row without a quantity counts as quantity 1.
    addRow(u"Old Assembly, Delivery, and Setup Charges"_s, u"70"_s, QString());
    addRow(warranty, u"99"_s, u"1"_s);
    addRow(u"Board"_s, u"81"_s, u"1"_s);
    // The quote's own warranty item is a warranty row too. Every charge and warranty row
    // counts: the charges in ledger order, then the warranties.
    addRow(u"Extended warranty"_s, u"30"_s, u"2"_s);
    ASSERT_TRUE(printTable());

    const std::vector<Drawn> all = texts();
    QStringList shown;
    for (const Drawn &d : all)
        shown << d.text;
    // The running total holds the ordinary rows only, so it matches the total without tax.
    EXPECT_TRUE(shown.contains(u"181.00"_s));
    EXPECT_TRUE(shown.contains(u"$181.00"_s));
    EXPECT_EQ(shown.mid(shown.size() - 18),
              (QStringList{u"Assembly, Devilery, and Setup Charges"_s, u"50.00"_s, u" 1 "_s,
                           u"$231.00"_s, u"Old Assembly, Delivery, and Setup Charges"_s, u"70.00"_s,
                           u" 1 "_s, u"$301.00"_s, warranty, u"99.00"_s, u" 1 "_s, u"$400.00"_s,
                           u"Extended warranty"_s, u"30.00"_s, u" 2 "_s, u"$460.00"_s,
                           u"Amount Due:"_s, u"$460.00"_s}));
    // The rows after the total: H + 50 below the total, then H apart, then the amount due.
    EXPECT_EQ(text(u"$231.00"_s).y, 5460 + 5);
    EXPECT_EQ(text(u"$301.00"_s).y, 5620 + 5);
    EXPECT_EQ(text(u"$400.00"_s).y, 5780 + 5);
    EXPECT_EQ(text(u"$460.00"_s).y, 5940 + 5);
    EXPECT_EQ(run.checkedCount, 6 + 4);
    EXPECT_EQ(run.rowY, 6100 + 160 + 100);

    // Without the grid: the closing lines, the two boxes, and the amount due's box.
    surface.clear();
    settings.printGrid = false;
    run.checkedCount = 0;
    ASSERT_TRUE(printTable());
    EXPECT_EQ(ops(u"line"_s).size(), 5 + 3 + 4);
}

TEST_F(ItemTableTest, ItemTextRules)
{
    const QString longItem = QString(120, u'X');
    addRow(u"Free cable"_s, u"0"_s, u"1"_s);
    addRow(u"Rebate"_s, u"-5"_s, u"1"_s);
    addRow(longItem, u"0.00"_s, u"1"_s);

    for (const bool color : {false, true}) {
        SCOPED_TRACE(color ? "colour" : "monochrome");
        surface.clear();
        run.colorPrinter = color;
        ASSERT_TRUE(printTable());
        QStringList drawn;
        for (const QString &op : surface.operations())
            if (op.startsWith(u"color"_s) || op.startsWith(u"text\t1490"_s))
                drawn << op.section(u'\t', 0, 0) + u' ' + op.section(u'\t', -1);
        // A zero cost is red (colour number 255) on a colour printer, cut or not.
        const QString cut = longItem.left(99) + QChar(0x2026);
        const QStringList expected =
            color
                ? QStringList{u"color 255"_s, u"text Free cable"_s, u"color 0"_s, u"text Rebate"_s,
                              u"color 255"_s, u"text "_s + cut,     u"color 0"_s}
                : QStringList{u"text Free cable"_s, u"text Rebate"_s, u"text "_s + cut};
        EXPECT_EQ(drawn, expected);
        // The cut item ends before the cost cell; a discount shows its cost and quantity.
        EXPECT_LE(right(text(cut)), 8100 - 60);
        QList<double> rebate;
        for (const Drawn &d : texts())
            if (d.text == u"-5.00"_s)
                rebate << right(d);
        EXPECT_EQ(rebate, (QList<double>{9050 - 80, 10550 - 80}));
    }
}

TEST_F(ItemTableTest, LargeAmountsWidenTheirColumnsInsideTheTable)
{
    addRow(u"Server farm"_s, u"999999999999.99"_s, u"1"_s);
    addRow(u"Spares"_s, u"1"_s, u"1234567"_s);
    ASSERT_TRUE(printTable());

    const TableColumns &c = run.columns;
    EXPECT_EQ(c.right, 10550);
    EXPECT_LT(c.cost, 8100);
    // Every amount inside its own cell, clear of the lines on both sides.
    const auto inside = [&](const QString &shown, int left, int cellRight) {
        SCOPED_TRACE(shown.toStdString());
        const Drawn &d = text(shown);
        EXPECT_GE(d.x, left + 50);
        EXPECT_LE(right(d), cellRight - 50);
    };
    inside(u"999,999,999,999.99"_s, c.cost, c.quantity);
    inside(u" 1234567 "_s, c.quantity, c.running);
    inside(u"1,000,001,234,566.99"_s, c.running, c.right);
    inside(u"$1,000,001,234,566.99"_s, c.running, c.right);
    EXPECT_LE(right(text(u"Total:   "_s)), c.running);
    EXPECT_LE(right(text(u"Server farm"_s)), c.cost);
}

TEST_F(ItemTableTest, ValuesThatAreNotNumbersSayWhereTheyAre)
{
    const struct
    {
        QString cost;
        QString qty;
        QString tax;
        QString description;
    } cases[] = {
        {u"10"_s, u"two"_s, u"0"_s,
         u"Type mismatch: the Qty. of row 2 (Fan) holds \"two\", which is not a number."_s},
        {u"ten"_s, u"1"_s, u"0"_s,
         u"Type mismatch: the Cost of row 2 (Fan) holds \"ten\", which is not a number."_s},
        {u"10"_s, u"1"_s, u"7.25%"_s,
         u"Type mismatch: the Tax box holds \"7.25%\", which is not a number."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        document.ledger().clear();
        surface.clear();
        addRow(u"Case"_s, u"10"_s, u"1"_s);
        addRow(u"Fan"_s, c.cost, c.qty);
        run.taxText = c.tax;
        try {
            printTable();
            ADD_FAILURE() << "no failure";
        } catch (const AppError &error) {
            EXPECT_EQ(error.number(), ErrorNumber::TypeMismatch);
            EXPECT_EQ(error.description(), c.description);
        }
        // Nothing of sums that cannot be worked out is drawn.
        EXPECT_TRUE(surface.operations().isEmpty());
    }
}

TEST_F(ItemTableTest, StopEndsTheTableAfterTheRow)
{
    addRow(u"Case"_s, u"10"_s, u"1"_s);
    addRow(u"Fan"_s, u"5"_s, u"1"_s);
    StopFlag stop;
    stop.request();
    run.stop = &stop;
    EXPECT_FALSE(printTable());
    EXPECT_FALSE(surface.operations().join(u'\n').contains(u"Fan"_s));
    EXPECT_TRUE(ops(u"text"_s).last().endsWith(u"10.00"_s));
    EXPECT_EQ(ops(u"line"_s).size(), 6); // the first row's grid, no closing lines
}

// A quote with a markup of 18 %: a part with a price of its own, a bundle (a row with a row
// included in it), a discount, a charge and a warranty (both untaxed), an optional row, for 3
// systems at 6.5 %.
class PricedTableTest : public ItemTableTest
{
protected:
    PricedTableTest()
    {
        document.setText(QuoteField::Markup, u"18"_s);
        document.setText(QuoteField::Systems, u"3"_s);
        run.taxText = u"6.5"_s;
        addRow(u"Board"_s, u"100"_s, u"1"_s);
        addRow(u"Disk"_s, u"50"_s, u"2"_s);
        const int own = addRow(u"Case"_s, u"80"_s, u"1"_s);
        setFact(own, [](RowFacts &f) { f.ownPrice = Decimal::fromPlain("99"); });
        addRow(u"Office bundle"_s, u"20"_s, u"1"_s);
        const int included = addRow(u"Licence"_s, u"30"_s, u"1"_s);
        setFact(included, [](RowFacts &f) { f.included = true; });
        const int optional = addRow(u"Spare fan"_s, u"10"_s, u"2"_s);
        setFact(optional, [](RowFacts &f) { f.optional = true; });
        addRow(u"Assembly, Devilery, and Setup Charges"_s, u"40"_s, u"1"_s);
        addRow(u"Extended warranty"_s, u"30"_s, QString());
        addRow(u"Loyalty discount"_s, u"-25"_s, u"1"_s);
    }

    QStringList shown() const
    {
        QStringList all;
        for (const Drawn &d : texts())
            all << d.text;
        return all;
    }
};

// Item, Qty., Unit Price and Amount: prices, never costs; the bundle's amount holds the
// included row's; charge, warranty and discount rows before the subtotal; the systems' total,
// the tax on the taxed amounts saying on what, the total; the optional row apart.
TEST_F(PricedTableTest, TheAmountLayoutPrintsPricesAndTheSumsUnderThem)
{
    settings.table = TableLayout::Amount;
    ASSERT_TRUE(printTable());
    // Taxed: 118 + 118 + 99 + 59 - 25 = 369 for each system, 1,107.00 in all; 6.5 % is 71.955.
    EXPECT_EQ(shown(), (QStringList{u"Gamer"_s,
                                    u"Qty."_s,
                                    u"Unit Price"_s,
                                    u"Amount"_s,
                                    u"Board"_s,
                                    u"1"_s,
                                    u"118.00"_s,
                                    u"118.00"_s,
                                    u"Disk"_s,
                                    u"2"_s,
                                    u"59.00"_s,
                                    u"118.00"_s,
                                    u"Case"_s,
                                    u"1"_s,
                                    u"99.00"_s,
                                    u"99.00"_s,
                                    u"Office bundle"_s,
                                    u"1"_s,
                                    u"59.00"_s,
                                    u"59.00"_s,
                                    u"Loyalty discount"_s,
                                    u"1"_s,
                                    u"-25.00"_s,
                                    u"-25.00"_s,
                                    u"Assembly, Devilery, and Setup Charges"_s,
                                    u"1"_s,
                                    u"40.00"_s,
                                    u"40.00"_s,
                                    u"Extended warranty"_s,
                                    u"1"_s,
                                    u"30.00"_s,
                                    u"30.00"_s,
                                    u"Subtotal:"_s,
                                    u"$439.00"_s,
                                    u"3 systems \u00d7 $439.00"_s,
                                    u"$1,317.00"_s,
                                    u"State Sales Tax: 6.5% of $1,107.00"_s,
                                    u"$71.96"_s,
                                    u"Total:   "_s,
                                    u"$1,388.96"_s,
                                    u"Options"_s,
                                    u"Qty."_s,
                                    u"Unit Price"_s,
                                    u"Amount"_s,
                                    u"Spare fan"_s,
                                    u"2"_s,
                                    u"11.80"_s,
                                    u"23.60"_s}));
    // The columns in their order, every amount inside its cell.
    const TableColumns &c = run.columns;
    EXPECT_LT(c.item, c.quantity);
    EXPECT_LT(c.quantity, c.cost);
    EXPECT_LT(c.cost, c.running);
    EXPECT_LT(c.running, c.right);
    EXPECT_EQ(right(text(u"$1,388.96"_s)), c.right - 80);
    EXPECT_EQ(right(text(u"-25.00"_s)), c.running - 80);
    EXPECT_LE(right(text(u"State Sales Tax: 6.5% of $1,107.00"_s)), c.running - 60);
    EXPECT_EQ(run.checkedCount, 8);

    // All rows taxed: the tax line says the rate only.
    for (int position = 1; position <= document.ledger().rowCount(); ++position)
        setRowTaxed(document.ledger(), position, true);
    surface.clear();
    ASSERT_TRUE(printTable());
    EXPECT_TRUE(shown().contains(u"State Sales Tax: 6.5%"_s));
}

// The running-total table shows the prices too: the running total of one system, the systems'
// total, tax and total, the charge and warranty rows for all systems after it, the optional row
// apart.
TEST_F(PricedTableTest, TheRunningTotalLayoutPrintsPricesToo)
{
    ASSERT_TRUE(printTable());
    const QStringList all = shown();
    const auto after = [&all](const QString &first, qsizetype count) {
        return all.mid(all.indexOf(first), count);
    };
    EXPECT_EQ(after(u"Board"_s, 4), (QStringList{u"Board"_s, u"118.00"_s, u" 1 "_s, u"118.00"_s}));
    EXPECT_EQ(after(u"Case"_s, 4), (QStringList{u"Case"_s, u"99.00"_s, u" 1 "_s, u"335.00"_s}));
    EXPECT_EQ(after(u"Office bundle"_s, 8),
              (QStringList{u"Office bundle"_s, u"59.00"_s, u" 1 "_s, u"394.00"_s,
                           u"Loyalty discount"_s, u"-25.00"_s, u" 1 "_s, u"369.00"_s}));
    EXPECT_EQ(
        after(u"3 systems \u00d7 $369.00"_s, 6),
        (QStringList{u"3 systems \u00d7 $369.00"_s, u"$1,107.00"_s, u"State Sales Tax: 6.5%"_s,
                     u"$71.96"_s, u"Total:   "_s, u"$1,178.96"_s}));
    EXPECT_EQ(after(u"Assembly, Devilery, and Setup Charges"_s, 10),
              (QStringList{u"Assembly, Devilery, and Setup Charges"_s, u"40.00"_s, u" 3 "_s,
                           u"$1,298.96"_s, u"Extended warranty"_s, u"30.00"_s, u" 3 "_s,
                           u"$1,388.96"_s, u"Amount Due:"_s, u"$1,388.96"_s}));
    EXPECT_EQ(after(u"Options"_s, 8),
              (QStringList{u"Options"_s, u"Unit Price"_s, u"Qty."_s, u"Amount"_s, u"Spare fan"_s,
                           u"11.80"_s, u" 2 "_s, u"23.60"_s}));
    for (const QString &cost : {u"100.00"_s, u"50.00"_s, u"80.00"_s, u"20.00"_s, u"10.00"_s})
        EXPECT_FALSE(all.contains(cost)) << cost.toStdString();
    EXPECT_FALSE(all.contains(u"Licence"_s));
}

// A zero price prints the item alone in the Amount layout too.
TEST_F(ItemTableTest, AZeroPriceShowsItsItemOnly)
{
    settings.table = TableLayout::Amount;
    addRow(u"Free cable"_s, u"0"_s, u"1"_s);
    addRow(u"Case"_s, u"10"_s, u"1"_s);
    ASSERT_TRUE(printTable());
    QStringList row;
    for (const Drawn &d : texts())
        if (qAbs(d.y - text(u"Free cable"_s).y) < 1)
            row << d.text;
    EXPECT_EQ(row, QStringList{u"Free cable"_s});
}

} // namespace
