#include "document/clipboard_commands.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_editing.h"
#include "document/ledger_model.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "support/fake_clipboard.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LedgerCommands : public ::testing::Test
{
protected:
    void fill(std::initializer_list<TestRow> rows) { fillLedger(ledger, rows); }
    QStringList column(int column) const { return ledgerColumn(ledger, column); }
    QString report(const QString &procedure, const QString &tail) const
    {
        return u"There has been an unexpected error in modProcedures "_s + procedure +
               u". Error: "_s + tail;
    }

    Ledger ledger;
    ScriptedDialogs dialogs;
};

TEST_F(LedgerCommands, RunningTotalsCountOnlyCheckedRows)
{
    fill({{u"a"_s, u"10"_s, true, u"1"_s, u"10"_s},
          {u"b"_s, u"20"_s, false, u"2"_s, u"40"_s},
          {u"c"_s, u"30"_s, true, u"3"_s, u"90"_s}});
    updateRunningTotals(ledger, dialogs);
    EXPECT_EQ(column(LedgerColumn::RunningTotal),
              (QStringList{u"10.00"_s, u"10.00"_s, u"40.00"_s}));
    EXPECT_EQ(column(LedgerColumn::ExtRunningTotal),
              (QStringList{u"10.00"_s, u"10.00"_s, u"100.00"_s}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerCommands, RunningTotalsSkipTextsThatAreNotNumbers)
{
    // A grouped cost and a dollar cost read; an empty cost, a word and a bare "$" add nothing;
    // a charge row without a quantity adds to the running total only.
    fill({{u"big"_s, u"1,234.56"_s},
          {u"empty"_s, u""_s},
          {u"word"_s, u"call"_s, true, u""_s, u"call"_s},
          {u"dollar"_s, u"$12.50"_s, true, u"2"_s, u"25.00"_s},
          {u"bare"_s, u"$"_s},
          {u"charge"_s, u"340"_s}});
    updateRunningTotals(ledger, dialogs);
    EXPECT_EQ(column(LedgerColumn::RunningTotal),
              (QStringList{u"1,234.56"_s, u"1,234.56"_s, u"1,234.56"_s, u"1,247.06"_s,
                           u"1,247.06"_s, u"1,587.06"_s}));
    EXPECT_EQ(column(LedgerColumn::ExtRunningTotal),
              (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"25.00"_s, u"25.00"_s, u"25.00"_s}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerCommands, QuantityOfOneRowProposesOneAndWritesTheExtendedCost)
{
    fill({{u"a"_s, u"12.50"_s}});
    ledger.select(1);
    dialogs.queueInput(u"3"_s);
    setQuantity(ledger, dialogs, RowScope::SelectedRow);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto &prompt = dialogs.shown().front();
    EXPECT_EQ(prompt.text, u"Enter a quantity."_s);
    EXPECT_EQ(prompt.title, u"Qunatity"_s);
    EXPECT_EQ(prompt.defaultText, u"1"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Qty), u"3"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), u"37.50"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtRunningTotal), u"37.50"_s);

    // The quantity already set is proposed next time, and kept exactly as typed.
    dialogs.queueInput(u" 2 "_s);
    setQuantity(ledger, dialogs, RowScope::SelectedRow);
    EXPECT_EQ(dialogs.shown().back().defaultText, u"3"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Qty), u" 2 "_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), u"25.00"_s);
}

TEST_F(LedgerCommands, QuantityOfAllRowsAsksOnceAndSelectsTheLastRow)
{
    fill({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s, false}, {u"c"_s, u"$1,000"_s}});
    ledger.select(2);
    dialogs.queueInput(u"2"_s);
    setQuantity(ledger, dialogs, RowScope::EveryRow);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(column(LedgerColumn::Qty), (QStringList{u"2"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(column(LedgerColumn::ExtCost), (QStringList{u"2.00"_s, u"4.00"_s, u"2,000.00"_s}));
    EXPECT_EQ(column(LedgerColumn::ExtRunningTotal),
              (QStringList{u"2.00"_s, u"2.00"_s, u"2,002.00"_s}));
    EXPECT_EQ(ledger.selectedPosition(), 3);
}

TEST_F(LedgerCommands, QuantityZeroForAllRowsAsksAgainAtTheNextRow)
{
    fill({{u"a"_s, u"5"_s}, {u"b"_s, u"7"_s, true, u"4"_s}});
    dialogs.queueInput(u"0"_s);
    dialogs.queueInput(u"1"_s);
    setQuantity(ledger, dialogs, RowScope::EveryRow);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].defaultText, u"4"_s);
    EXPECT_EQ(column(LedgerColumn::Qty), (QStringList{u"0"_s, u"1"_s}));
    EXPECT_EQ(column(LedgerColumn::ExtCost), (QStringList{u"0.00"_s, u"7.00"_s}));
}

TEST_F(LedgerCommands, CancellingTheQuantityChangesNothing)
{
    fill({{u"a"_s, u"5"_s, true, u"2"_s, u"10.00"_s}, {u"b"_s, u"7"_s}});
    updateRunningTotals(ledger, dialogs);
    ledger.setText(2, LedgerColumn::ExtRunningTotal, u"stale"_s);
    ledger.select(1);
    dialogs.queueInput(QString());
    setQuantity(ledger, dialogs, RowScope::SelectedRow);
    dialogs.queueInput(QString());
    setQuantity(ledger, dialogs, RowScope::EveryRow);
    EXPECT_EQ(column(LedgerColumn::Qty), (QStringList{u"2"_s, u""_s}));
    EXPECT_EQ(column(LedgerColumn::ExtCost), (QStringList{u"10.00"_s, u""_s}));
    EXPECT_EQ(ledger.text(2, LedgerColumn::ExtRunningTotal), u"stale"_s);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(LedgerCommands, QuantityFailuresAreReportedAndLeaveTheRow)
{
    // No selected row; an answer that is not a number; a cost that is not a number, met at the
    // second row of an all-rows run after the first row took its new quantity.
    fill({{u"a"_s, u"5"_s}, {u"b"_s, u""_s}});
    setQuantity(ledger, dialogs, RowScope::SelectedRow);
    ledger.select(1);
    dialogs.queueInput(u"two"_s);
    setQuantity(ledger, dialogs, RowScope::SelectedRow);
    dialogs.queueInput(u"3"_s);
    setQuantity(ledger, dialogs, RowScope::EveryRow);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{report(u"Item_Quantity"_s, u"35600    Index out of bounds"_s),
                           report(u"Item_Quantity"_s, u"13    Type mismatch"_s),
                           report(u"Item_Quantity"_s, u"13    Type mismatch"_s)}));
    EXPECT_EQ(dialogs.shown().back().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(column(LedgerColumn::Qty), (QStringList{u"3"_s, u""_s}));
    EXPECT_EQ(column(LedgerColumn::ExtCost), (QStringList{u"15.00"_s, u""_s}));
    EXPECT_EQ(column(LedgerColumn::ExtRunningTotal), (QStringList{u""_s, u""_s}));
}

TEST_F(LedgerCommands, QuantityOfAllRowsOnAnEmptyLedgerAsksNothing)
{
    setQuantity(ledger, dialogs, RowScope::EveryRow);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerCommands, ReplaceLinkAndItsCancel)
{
    fill({{u"a"_s, u"5"_s}});
    ledger.setText(1, LedgerColumn::Link, u"http://old"_s);
    ledger.select(1);
    dialogs.queueInput(u"http://new"_s);
    editLink(ledger, dialogs);
    EXPECT_EQ(dialogs.shown().back().text, u"Enter new Hyper-Link."_s);
    EXPECT_EQ(dialogs.shown().back().title, u"New Hyperlink"_s);
    EXPECT_EQ(dialogs.shown().back().defaultText, u"http://old"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Link), u"http://new"_s);
    dialogs.queueInput(QString());
    editLink(ledger, dialogs);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Link), u""_s);

    ledger.select(0);
    editLink(ledger, dialogs);
    EXPECT_EQ(dialogs.messages(),
              QStringList{report(u"Item_Link"_s, u"35600    Index out of bounds"_s)});
}

TEST_F(LedgerCommands, EditPricePutsADollarInFrontAndTheExtendedCostFollows)
{
    fill({{u"a"_s, u"5"_s, true, u"2"_s, u"10.00"_s}});
    ledger.select(1);
    dialogs.queueInput(u"15"_s);
    editPrice(ledger, dialogs);
    EXPECT_EQ(dialogs.shown().back().text, u"Enter new price."_s);
    EXPECT_EQ(dialogs.shown().back().title, u"New Price"_s);
    EXPECT_EQ(dialogs.shown().back().defaultText, u"5"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"$15"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), u"30.00"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::RunningTotal), u"15.00"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtRunningTotal), u"30.00"_s);

    // The price is proposed without its dollar sign: taking the proposal keeps it as it was.
    dialogs.queueInput(u"15"_s);
    editPrice(ledger, dialogs);
    EXPECT_EQ(dialogs.shown().back().defaultText, u"15"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"$15"_s);

    dialogs.queueInput(QString());
    editPrice(ledger, dialogs);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"$"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), QString());
    EXPECT_EQ(ledger.text(1, LedgerColumn::RunningTotal), u"0.00"_s);

    // In a quote in euros the price carries no dollar sign.
    dialogs.queueInput(u"12.50"_s);
    editPrice(ledger, dialogs, u"EUR");
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"12.50"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::RunningTotal), u"12.50"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtRunningTotal), u"25.00"_s);
}

TEST_F(LedgerCommands, EditPriceWithoutARowReportsAndChangesNothing)
{
    editPrice(ledger, dialogs);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"There has been an unexpected error in frmMain mnuPrice_Click. Error: "
                          u"35600    Index out of bounds"_s});
}

TEST_F(LedgerCommands, CheckAllAndUncheckAllRecomputeTheTotals)
{
    fill({{u"a"_s, u"5"_s, false}, {u"b"_s, u"7"_s, true}});
    checkAllRows(ledger, dialogs);
    EXPECT_TRUE(ledger.isChecked(1) && ledger.isChecked(2));
    EXPECT_EQ(ledger.text(2, LedgerColumn::RunningTotal), u"12.00"_s);
    uncheckAllRows(ledger, dialogs);
    EXPECT_FALSE(ledger.isChecked(1) || ledger.isChecked(2));
    EXPECT_EQ(ledger.text(2, LedgerColumn::RunningTotal), u"0.00"_s);

    Ledger empty;
    checkAllRows(empty, dialogs);
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace

namespace {

// A ledger of parts in no order, each cell kind a sort meets, and rows of the kinds that stay
// below the parts.
class LedgerSorting : public LedgerCommands
{
protected:
    void SetUp() override
    {
        fill({{u"Item 10"_s, u"10.00"_s, true, u"1"_s, u"10.00"_s},
              {u"Shipping"_s, u"25.00"_s, true, u"1"_s, u"25.00"_s},
              {u"item 9"_s, u"9.00"_s, true, u"2"_s, u"18.00"_s},
              {u"Item 1"_s, QString(), false, u"1"_s},
              {u"Rebate"_s, u"-5.00"_s, true, u"1"_s, u"-5.00"_s},
              {u"Fan"_s, u"n/a"_s, false, u"1"_s},
              {u"board"_s, u"100.00"_s, true, u"1"_s, u"100.00"_s},
              {u"Cable"_s, u"9.00"_s, true, u"3"_s, u"27.00"_s}});
        RowFacts charge;
        charge.kind = RowKind::Charge;
        ledger.setFacts(2, charge);
        ledger.select(2);
    }
    QStringList sortedItems(int sortColumn, Qt::SortOrder order, const Decimal &markup = Decimal())
    {
        sortLedgerByColumn(ledger, dialogs, sortColumn, order, markup);
        return column(LedgerColumn::Item);
    }
};

TEST_F(LedgerSorting, EachColumnInEitherOrderWithOtherKindsBelowTheParts)
{
    ASSERT_EQ(ledger.row(5).facts.kind, RowKind::Discount);
    const Qt::SortOrder up = Qt::AscendingOrder;
    const Qt::SortOrder down = Qt::DescendingOrder;
    const struct
    {
        int column;
        Qt::SortOrder order;
        QStringList items;
    } cases[] = {
        // Texts as people read them, whatever their case, numbers within them by value.
        {LedgerColumn::Item,
         up,
         {u"board"_s, u"Cable"_s, u"Fan"_s, u"Item 1"_s, u"item 9"_s, u"Item 10"_s, u"Rebate"_s,
          u"Shipping"_s}},
        {LedgerColumn::Item,
         down,
         {u"Item 10"_s, u"item 9"_s, u"Item 1"_s, u"Fan"_s, u"Cable"_s, u"board"_s, u"Shipping"_s,
          u"Rebate"_s}},
        // Costs by value, the equal ones in their order either way, then a text that is no
        // number, then the empty cell.
        {LedgerColumn::Cost,
         up,
         {u"item 9"_s, u"Cable"_s, u"Item 10"_s, u"board"_s, u"Fan"_s, u"Item 1"_s, u"Rebate"_s,
          u"Shipping"_s}},
        {LedgerColumn::Cost,
         down,
         {u"board"_s, u"Item 10"_s, u"item 9"_s, u"Cable"_s, u"Fan"_s, u"Item 1"_s, u"Shipping"_s,
          u"Rebate"_s}},
        // Ext. Cost, quantity times cost.
        {LedgerColumn::ExtCost,
         down,
         {u"board"_s, u"Cable"_s, u"item 9"_s, u"Item 10"_s, u"Item 1"_s, u"Fan"_s, u"Shipping"_s,
          u"Rebate"_s}},
        {LedgerColumn::Qty,
         down,
         {u"Cable"_s, u"item 9"_s, u"Item 10"_s, u"Item 1"_s, u"Fan"_s, u"board"_s, u"Shipping"_s,
          u"Rebate"_s}},
    };
    for (const auto &c : cases) {
        ledger.clear();
        SetUp();
        EXPECT_EQ(sortedItems(c.column, c.order), c.items)
            << "column " << c.column << (c.order == up ? " up" : " down");
        // The running totals follow the new order; the selection keeps its place.
        EXPECT_EQ(ledger.text(8, LedgerColumn::ExtRunningTotal), u"175.00"_s);
        EXPECT_EQ(ledger.selectedPosition(), 2);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerSorting, ColumnsTheListWorksOutAndTheTaxBoxAndTheTotalsThatDoNot)
{
    // Price and Margin sort by the amounts the list works out, not by their texts: at 20 %
    // markup board, at its own price of 90.00, leaves -10.00 (a loss) and sorts below every
    // gain; Item 1 and Fan have no cost to work from and go last among the parts. Shipping, by
    // its own markup of 10 %, leaves 2.50, Rebate nothing.
    RowFacts ownPrice;
    ownPrice.ownPrice = Decimal::fromPlain("90");
    ledger.setFacts(7, ownPrice);
    RowFacts shipping = ledger.row(2).facts;
    shipping.ownMarkup = Decimal::fromPlain("10");
    ledger.setFacts(2, shipping);
    const Decimal markup = *Decimal::fromPlain("20");
    EXPECT_EQ(sortedItems(LedgerView::Margin, Qt::AscendingOrder, markup),
              (QStringList{u"board"_s, u"Item 10"_s, u"item 9"_s, u"Cable"_s, u"Item 1"_s, u"Fan"_s,
                           u"Rebate"_s, u"Shipping"_s}));
    EXPECT_EQ(sortedItems(LedgerView::Margin, Qt::DescendingOrder, markup),
              (QStringList{u"Cable"_s, u"item 9"_s, u"Item 10"_s, u"board"_s, u"Item 1"_s, u"Fan"_s,
                           u"Shipping"_s, u"Rebate"_s}));
    // Equal prices (Cable and item 9, 10.80 each) keep the order they were in.
    EXPECT_EQ(sortedItems(LedgerView::Price, Qt::DescendingOrder, markup),
              (QStringList{u"board"_s, u"Item 10"_s, u"Cable"_s, u"item 9"_s, u"Item 1"_s, u"Fan"_s,
                           u"Shipping"_s, u"Rebate"_s}));

    // The running totals are worked out from the order: their headings sort nothing.
    ledger.clear();
    SetUp();
    updateRunningTotals(ledger, dialogs);
    const QStringList unsorted = column(LedgerColumn::Item);
    for (const int totals : {LedgerColumn::RunningTotal, LedgerColumn::ExtRunningTotal})
        EXPECT_EQ(sortedItems(totals, Qt::DescendingOrder), unsorted);

    // Non-Taxable: taxed rows first, ascending.
    setRowTaxed(ledger, 1, false);
    EXPECT_EQ(sortedItems(LedgerColumn::NonTaxable, Qt::AscendingOrder).mid(5),
              (QStringList{u"Item 10"_s, u"Rebate"_s, u"Shipping"_s}));
}

// Rows included in the row above sort with their head, right below it and in their order.
TEST_F(LedgerCommands, SortingKeepsEachBundleWhole)
{
    const Qt::SortOrder up = Qt::AscendingOrder;
    const Qt::SortOrder down = Qt::DescendingOrder;
    const struct
    {
        const char *name;
        int column;
        Qt::SortOrder order;
        QStringList items;
    } cases[] = {
        // "A RAM" and "B Disk" go with "Z PC", whatever their own texts say.
        {"item up",
         LedgerColumn::Item,
         up,
         {u"M Case"_s, u"Z PC"_s, u"A RAM"_s, u"B Disk"_s, u"Assembly"_s, u"Z Cable"_s}},
        {"item down",
         LedgerColumn::Item,
         down,
         {u"Z PC"_s, u"A RAM"_s, u"B Disk"_s, u"M Case"_s, u"Assembly"_s, u"Z Cable"_s}},
        // By the head's cost: the PC's 500.00 against the case's 60.00; the RAM's 900.00 and
        // the cable's 1.00 count for nothing.
        {"cost up",
         LedgerColumn::Cost,
         up,
         {u"M Case"_s, u"Z PC"_s, u"A RAM"_s, u"B Disk"_s, u"Assembly"_s, u"Z Cable"_s}},
        {"cost down",
         LedgerColumn::Cost,
         down,
         {u"Z PC"_s, u"A RAM"_s, u"B Disk"_s, u"M Case"_s, u"Assembly"_s, u"Z Cable"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ledger.clear();
        // The charge bundle (a charge with a part included) stays below the parts by its
        // head's kind, even though the part's own kind would sort it among them.
        fill({{u"Z PC"_s, u"500.00"_s, true, u"1"_s, u"500.00"_s},
              {u"A RAM"_s, u"900.00"_s, true, u"1"_s, u"900.00"_s},
              {u"B Disk"_s, u"80.00"_s, true, u"1"_s, u"80.00"_s},
              {u"Assembly"_s, u"40.00"_s, true, u"1"_s, u"40.00"_s},
              {u"Z Cable"_s, u"1.00"_s, true, u"1"_s, u"1.00"_s},
              {u"M Case"_s, u"60.00"_s, true, u"1"_s, u"60.00"_s}});
        for (const int position : {2, 3, 5}) {
            RowFacts included = ledger.row(position).facts;
            included.included = true;
            ledger.setFacts(position, included);
        }
        RowFacts charge;
        charge.kind = RowKind::Charge;
        ledger.setFacts(4, charge);
        sortLedgerByColumn(ledger, dialogs, c.column, c.order);
        EXPECT_EQ(column(LedgerColumn::Item), c.items);
        // The included rows are still marked so, each right below its head.
        for (const QString &item : {u"A RAM"_s, u"B Disk"_s, u"Z Cable"_s})
            EXPECT_TRUE(ledger.row(column(LedgerColumn::Item).indexOf(item) + 1).facts.included)
                << item.toStdString();
        EXPECT_EQ(ledger.text(6, LedgerColumn::ExtRunningTotal), u"1,581.00"_s);
    }

    // An included first row has no head: it sorts as a row of its own.
    ledger.clear();
    fill({{u"Y Fan"_s, u"9.00"_s}, {u"X Board"_s, u"100.00"_s}});
    RowFacts included;
    included.included = true;
    ledger.setFacts(1, included);
    sortLedgerByColumn(ledger, dialogs, LedgerColumn::Item, up);
    EXPECT_EQ(column(LedgerColumn::Item), (QStringList{u"X Board"_s, u"Y Fan"_s}));
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace

namespace {

// Whatever writes a cost or a quantity, Ext. Cost is quantity times cost, and the last row's
// running total is the subtotal the totals line and the printout show.
TEST(ExtendedCost, FollowsEveryCommandAndTheLastRunningTotalIsTheSubtotal)
{
    const struct
    {
        const char *name;
        std::function<void(Ledger &, ScriptedDialogs &)> command;
    } cases[] = {
        {"Edit Price",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             dialogs.queueInput(u"30.25"_s);
             editPrice(ledger, dialogs);
         }},
        {"Edit Cost",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             dialogs.queueInput(u"30.25"_s);
             editLedgerCost(ledger, dialogs);
         }},
        {"Qty Item",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             dialogs.queueInput(u"7"_s);
             setQuantity(ledger, dialogs, RowScope::SelectedRow);
         }},
        {"typed in place",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             setLedgerCell(ledger, 2, LedgerColumn::Cost, u"1,000.10"_s);
             setLedgerCell(ledger, 3, LedgerColumn::Qty, u"3"_s);
             updateRunningTotals(ledger, dialogs);
         }},
        {"pasted over the row",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             FakeClipboard clipboard;
             clipboard.content = u"\"Board\",\"$99.99\"VLT"_s;
             pasteIntoLedger(ledger, clipboard, dialogs);
         }},
        {"Insert Row",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             insertLedgerRow(ledger, dialogs);
         }},
        {"Move Up",
         [](Ledger &ledger, ScriptedDialogs &dialogs) {
             moveSelectedRow(ledger, dialogs, RowMove::Up);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QuoteDocument doc;
        Ledger &ledger = doc.ledger();
        ScriptedDialogs dialogs;
        fillLedger(ledger, {{u"Case"_s, u"60.00"_s, true, u"1"_s, u"60.00"_s},
                            {u"CPU"_s, u"250.00"_s, true, u"2"_s, u"500.00"_s},
                            {u"Fan"_s, u"9.50"_s, true, u"4"_s, u"38.00"_s}});
        updateRunningTotals(ledger, dialogs);
        ledger.select(2);
        c.command(ledger, dialogs);

        const NumberFormat numbers;
        for (int position = 1; position <= ledger.rowCount(); ++position) {
            const auto cost = numbers.read(ledger.text(position, LedgerColumn::Cost));
            const auto quantity = numbers.read(ledger.text(position, LedgerColumn::Qty));
            const auto extended = numbers.read(ledger.text(position, LedgerColumn::ExtCost));
            ASSERT_TRUE(cost && quantity && extended) << position;
            EXPECT_EQ(*extended, (*quantity * *cost).rounded(2)) << position;
        }
        const QuoteTotals totals = readQuoteTotals(doc, u"0"_s, numbers);
        EXPECT_EQ(u'$' + ledger.text(ledger.rowCount(), LedgerColumn::ExtRunningTotal),
                  totals.subtotal);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
}

} // namespace
