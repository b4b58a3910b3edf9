#include "catalogue/store.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "printing/item_table.h"
#include "printing/layout_engine.h"
#include "printing/print_settings.h"
#include "printing/recording_surface.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The table on a Letter page with T = 2160, L = 1440, D = 7650 and 8-point rows (P = H = 160):
// the heading at y = 4400, the first row at 4720.
class ItemTableTest : public ::testing::Test
{
protected:
    ItemTableTest()
        : surface(QSize(12240, 15840), RecordingSurface::fixedMetrics()),
          run(surface, document, settings, u"0"_s)
    {
        surface.setFontSize(8);
        surface.clear();
        document.setText(QuoteField::ProductID, u"Gamer"_s);
        run.T = 2160;
        run.L = 1440;
        run.D = 7650;
        run.P = 160;
        run.H = 160;
    }

    void addRow(const QString &item, const QString &cost, const QString &qty,
                const QString &extCost, const QString &ert, bool checked = true)
    {
        Ledger &ledger = document.ledger();
        const int position = ledger.appendRow(item);
        ledger.setText(position, 1, cost);
        ledger.setText(position, 3, qty);
        ledger.setText(position, 4, extCost);
        ledger.setText(position, 5, ert);
        ledger.setChecked(position, checked);
    }

    QStringList ops(const QString &kind) const { return surface.operations(kind); }

    QuoteDocument document;
    PrintSettings settings;
    RecordingSurface surface;
    LayoutRun run;
};

TEST_F(ItemTableTest, OrdinaryRowTaxAndTotal)
{
    addRow(u"Disk"_s, u"12.5"_s, u"2"_s, u"25"_s, u"25"_s);
    addRow(u"Case"_s, u"75"_s, u"1"_s, u"75"_s, u"100"_s);
    addRow(u"Spare"_s, u"9"_s, u"1"_s, u"9"_s, u"109"_s, false);
    run.taxText = u"6.5"_s;
    ASSERT_TRUE(Print_Items(run));

    EXPECT_EQ(ops(u"text"_s), (QStringList{
                                  u"text\t1440\t4400\tGamer"_s,
                                  u"text\t8150\t4400\tItem Cost"_s,
                                  u"text\t9050\t4400\tQty."_s,
                                  u"text\t9550\t4400\tRunning Total"_s,
                                  u"text\t1490\t4720\tDisk"_s,
                                  u"text\t8570\t4720\t12.50"_s,
                                  u"text\t9200\t4720\t 2 "_s,
                                  u"text\t10070\t4720\t25.00"_s,
                                  u"text\t1490\t4880\tCase"_s,
                                  u"text\t8570\t4880\t75.00"_s,
                                  u"text\t9200\t4880\t 1 "_s,
                                  u"text\t9980\t4880\t100.00"_s,
                                  u"text\t7850\t5090\tState Sales Tax: 6.5%"_s,
                                  u"text\t10060\t5090\t$6.50"_s,
                                  u"text\t9000\t5250\tTotal:   "_s,
                                  u"text\t9890\t5250\t$106.50"_s,
                              }));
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
    EXPECT_EQ(run.rowY, 5040);
    EXPECT_EQ(run.checkedCount, 2);
}

TEST_F(ItemTableTest, ChargeAndWarrantyRowsAfterTheTotalCountedOnce)
{
    const QString warranty = u"3 Year On-Site Next Day on Parts and Labor 24 x 7"_s;
    addRow(u"Case"_s, u"100"_s, u"1"_s, u"100"_s, u"100"_s);
    addRow(u"Assembly, Devilery, and Setup Charges"_s, u"50"_s, u"1"_s, u"50"_s, u"150"_s);
    addRow(u"Old Assembly, Delivery, and Setup Charges"_s, u"70"_s, u"1"_s, u"70"_s, u"220"_s);
    addRow(warranty, u"99"_s, u"1"_s, u"99"_s, u"319"_s);
    addRow(u"Board"_s, u"81"_s, u"1"_s, u"81"_s, u"400"_s);
    ASSERT_TRUE(Print_Items(run));

    // 400 less the three rows above the last ordinary row: 181; the later charge row first.
    const QStringList texts = ops(u"text"_s);
    EXPECT_TRUE(texts.contains(u"text\t9890\t5250\t$181.00"_s));
    EXPECT_EQ(texts.mid(texts.size() - 8),
              (QStringList{
                  u"text\t1490\t5460\tOld Assembly, Delivery, and Setup Charges"_s,
                  u"text\t8550\t5460\t70"_s,
                  u"text\t9150\t5460\t1"_s,
                  u"text\t9650\t5460\t$251.00"_s,
                  u"text\t1490\t5620\t"_s + warranty,
                  u"text\t8550\t5620\t99"_s,
                  u"text\t9150\t5620\t1"_s,
                  u"text\t9650\t5620\t$350.00"_s,
              }));
    EXPECT_FALSE(texts.join(u'\n').contains(u"Devilery"_s));
    EXPECT_EQ(ops(u"line"_s).last(), u"line\t1440\t5780\t10550\t5780"_s);
    EXPECT_EQ(run.checkedCount, 5 + 2);
    EXPECT_EQ(run.rowY, 5780);

    // Without the grid: only the closing lines, the two boxes and the line under the rows.
    surface.clear();
    settings.printGrid = false;
    run.checkedCount = 0;
    ASSERT_TRUE(Print_Items(run));
    EXPECT_EQ(ops(u"line"_s).size(), 5 + 3 + 1);
}

TEST_F(ItemTableTest, ItemTextRules)
{
    const QString longItem = QString(100, u'x');
    addRow(u"Free cable"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s);
    addRow(u"Rebate"_s, u"-5"_s, u"1"_s, u"-5"_s, u"-5"_s);
    addRow(longItem, u"0"_s, u"1"_s, u"0"_s, u"-5"_s);

    for (const bool color : {false, true}) {
        SCOPED_TRACE(color ? "colour" : "monochrome");
        surface.clear();
        run.colorPrinter = color;
        ASSERT_TRUE(Print_Items(run));
        QStringList expected;
        if (color)
            expected << u"color\t255"_s;
        expected << u"text\t1490\t4720\tFree cable"_s;
        if (color)
            expected << u"color\t0"_s;
        expected << u"text\t1490\t4880\tRebate"_s
                 // 100 characters in a 52-character column: 24 dropped, not red.
                 << u"text\t1490\t5040\t"_s + longItem.left(76);
        QStringList drawn;
        for (const QString &op : surface.operations())
            if (op.startsWith(u"text"_s) || op.startsWith(u"color"_s))
                drawn << op;
        EXPECT_EQ(drawn.mid(4, expected.size()), expected);
    }
}

TEST_F(ItemTableTest, NoOrdinaryRowAndRowWithoutItemText)
{
    // Nothing checked: the closing lines, a tax and a total of $0.00.
    addRow(u"Spare"_s, u"9"_s, u"1"_s, u"9"_s, u"9"_s, false);
    ASSERT_TRUE(Print_Items(run));
    const QStringList texts = ops(u"text"_s);
    EXPECT_EQ(texts.mid(4), (QStringList{u"text\t7850\t4770\tState Sales Tax: 0%"_s,
                                         u"text\t10060\t4770\t$0.00"_s,
                                         u"text\t9000\t4930\tTotal:   "_s,
                                         u"text\t10060\t4930\t$0.00"_s}));
    EXPECT_EQ(ops(u"line"_s).first(), u"line\t1440\t4720\t10550\t4720"_s);

    // A row without Item text gets only the top line of its grid.
    surface.clear();
    addRow(QString(), u"0"_s, u"1"_s, u"0"_s, u"0"_s);
    ASSERT_TRUE(Print_Items(run));
    EXPECT_EQ(ops(u"line"_s).mid(0, 2), (QStringList{u"line\t1440\t4720\t10550\t4720"_s,
                                                    u"line\t1440\t4880\t10550\t4880"_s}));
}

TEST_F(ItemTableTest, AmountAlignment)
{
    const struct
    {
        QString amount;
        int money;
        int dollars;
    } cases[] = {
        {u"1.00"_s, 540, -1},     {u"12.50"_s, 630, 740},   {u"100.00"_s, 720, 820},
        {u"1,000.00"_s, 860, -1}, {u"10,000.00"_s, 950, 1050}, {u"100,000.00"_s, 1040, 1140},
        {u"1,000,000.00"_s, 1440, 1440},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        int width = 777;
        EXPECT_EQ(alignMoney(c.amount, 5000, width), 5000 - c.money);
        width = 777;
        // Lengths 4 and 8 take the width of the amount aligned before.
        EXPECT_EQ(alignDollars(c.amount, 5000, width), 5000 - (c.dollars < 0 ? 777 : c.dollars));
    }
}

TEST_F(ItemTableTest, StopEndsTheRunAfterTheRow)
{
    addRow(u"Case"_s, u"10"_s, u"1"_s, u"10"_s, u"10"_s);
    addRow(u"Fan"_s, u"5"_s, u"1"_s, u"5"_s, u"15"_s);
    StopRequested = true;
    EXPECT_FALSE(Print_Items(run));
    EXPECT_FALSE(StopRequested);
    EXPECT_FALSE(surface.operations().join(u'\n').contains(u"Fan"_s));
    EXPECT_TRUE(ops(u"text"_s).last().endsWith(u"10.00"_s));
    EXPECT_EQ(ops(u"line"_s).size(), 6); // the first row's grid, no closing lines
}

} // namespace
