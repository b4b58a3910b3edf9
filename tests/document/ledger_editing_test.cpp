/*
 * Drives the editing of a quote's rows without a window: key presses, typed cells, added rows,
 * moves and links go straight to the editing functions. A typical test fills a Ledger, selects a
 * row by its one-based position, calls one of those functions, then reads back columns, selection
 * and dialogs. ScriptedDialogs stands in for the user: an answer is queued before the call that
 * asks for it, and what was shown is examined afterwards. Selecting position 0 means that no row
 * is selected. Amounts are compared as text, so "10" and "10.00" count as different results.
 */
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_editing.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Start of the report expected when a key press fails. The error number, four spaces and the
// description follow it, as in "35600    Index out of bounds". The link command reports under
// another name, so its test spells out its own text.
const QString keyDownReport =
    u"There has been an unexpected error in frmMain MSHFlexGrid1_KeyDown. Error: "_s;

// GoogleTest builds a new fixture object for each TEST_F, so a test starts with its own ledger and
// dialogs. Within one test both carry over from step to step, which is why the tests that loop
// over cases clear the ledger first.
class LedgerEditing : public ::testing::Test
{
protected:
    void fill(std::initializer_list<TestRow> rows) { fillLedger(ledger, rows); }
    // Gives the column's texts from the top row down, so one list comparison checks values, order
    // and row count together.
    QStringList column(int column) const { return ledgerColumn(ledger, column); }
    // Copies the rows into a vector, which makes a snapshot that later edits can't touch.
    // Comparing two snapshots shows that a refused command changed nothing in any row.
    std::vector<LedgerRow> rows() const
    {
        std::vector<LedgerRow> all;
        // Ledger positions run from 1 to rowCount(), both included; an empty ledger gives an empty
        // vector.
        for (int position = 1; position <= ledger.rowCount(); ++position)
            all.push_back(ledger.row(position));
        return all;
    }
    // Calls the key handler directly, with no widget or key event between, so only the ledger's
    // own choice of action and its effect are tested.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        handleLedgerKey(ledger, dialogs, key, modifiers);
    }

    Ledger ledger;
    ScriptedDialogs dialogs;
};

// Checks only the mapping from key and modifiers to an action, so it needs neither a ledger nor
// the fixture.
TEST(LedgerKeys, EachKeyWithItsModifierKeys)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // Delete counts even with Shift, Ctrl and Alt held together. Insert puts up with Shift or the
    // keypad flag but not with Ctrl or Alt, even when Shift is down too. E needs Ctrl and Alt
    // together: Shift spoils it, while the Meta key makes no difference.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        LedgerKeyAction action;
    } cases[] = {
        {Qt::Key_Delete, none, LedgerKeyAction::Delete},
        {Qt::Key_Delete, shift | ctrl | alt, LedgerKeyAction::Delete},
        {Qt::Key_Insert, none, LedgerKeyAction::Insert},
        {Qt::Key_Insert, shift, LedgerKeyAction::Insert},
        {Qt::Key_Insert, Qt::KeypadModifier, LedgerKeyAction::Insert},
        {Qt::Key_Insert, ctrl, LedgerKeyAction::None},
        {Qt::Key_Insert, shift | alt, LedgerKeyAction::None},
        {Qt::Key_E, ctrl | alt, LedgerKeyAction::EditCost},
        {Qt::Key_E, ctrl | alt | Qt::MetaModifier, LedgerKeyAction::EditCost},
        {Qt::Key_E, ctrl | alt | shift, LedgerKeyAction::None},
        {Qt::Key_E, ctrl, LedgerKeyAction::None},
        {Qt::Key_E, none, LedgerKeyAction::None},
        {Qt::Key_F2, none, LedgerKeyAction::None},
    };
    // The key and modifier numbers are added to the failure text, since otherwise a failure in the
    // loop would not tell which case it came from.
    for (const auto &c : cases)
        EXPECT_EQ(ledgerKeyAction(c.key, c.modifiers), c.action)
            << c.key << " " << c.modifiers.toInt();
}

TEST_F(LedgerEditing, InsertOnAnEmptyLedgerAddsOneBareRow)
{
    // Nothing is selected here, yet a row appears: an empty ledger is the exception to the rule
    // that Insert needs a selected row.
    press(Qt::Key_Insert);
    ASSERT_EQ(ledger.rowCount(), 1);
    // The whole row is compared with a default one that has only its Item set, so a stray value in
    // another column would fail the test as well. The text differs from the "New Item" that is put
    // in above an existing row.
    LedgerRow expected;
    expected.setColumn(LedgerColumn::Item, u"New Item Here"_s);
    EXPECT_EQ(ledger.row(1), expected); // unchecked, no totals worked out
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerEditing, InsertMovesTheRowsDownAndWorksOutTheirExtendedCosts)
{
    // Insert and Shift+Insert do the same; the second row is selected.
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        // The first round has already changed the ledger, so the second must begin again from the
        // same four rows.
        ledger.clear();
        fill({{u"first"_s, u"10"_s, true, u"1"_s, u"10.00"_s, u"a"_s},
              {u"second"_s, u"$5.50"_s, true, u"3"_s, u"stale"_s, u"b"_s, u"1"_s},
              // A pasted row: its quantity is no number, so its Ext. Cost comes along as it is.
              {u"pasted"_s, u"7"_s, false, u"two"_s, u"9.99"_s, u"c"_s},
              // A charge row: no quantity, no Ext. Cost.
              {u"charge"_s, u"340"_s, true, QString(), QString(), QString(), u"0"_s}});
        ledger.select(2);
        press(Qt::Key_Insert, modifiers);

        EXPECT_EQ(column(LedgerColumn::Item),
                  (QStringList{u"first"_s, u"New Item"_s, u"second"_s, u"pasted"_s, u"charge"_s}));
        // The costs travel down as they were typed: "$5.50" keeps its dollar sign and "10" gets no
        // decimals. The new row starts at "0".
        EXPECT_EQ(column(LedgerColumn::Cost),
                  (QStringList{u"10"_s, u"0"_s, u"$5.50"_s, u"7"_s, u"340"_s}));
        EXPECT_EQ(column(LedgerColumn::Qty),
                  (QStringList{u"1"_s, u"0"_s, u"3"_s, u"two"_s, QString()}));
        // The "stale" text gives way to 3 × 5.50 = 16.50, which shows that the value is worked out
        // afresh rather than carried along. Where the quantity is missing or no number, the old
        // text, "9.99" or empty, stays.
        EXPECT_EQ(column(LedgerColumn::ExtCost),
                  (QStringList{u"10.00"_s, u"0"_s, u"16.50"_s, u"9.99"_s, QString()}));
        EXPECT_EQ(column(LedgerColumn::Link),
                  (QStringList{u"a"_s, u"0"_s, u"b"_s, u"c"_s, QString()}));
        EXPECT_EQ(column(LedgerColumn::NonTaxable),
                  (QStringList{QString(), u"0"_s, u"1"_s, QString(), u"0"_s}));
        // The new row keeps the check box of the row that moved away from its place.
        const bool checks[] = {true, true, true, false, true};
        // The check marks are listed from index 0 while ledger positions start at 1, hence the
        // position - 1.
        for (int position = 1; position <= 5; ++position)
            EXPECT_EQ(ledger.isChecked(position), checks[position - 1]) << position;
        // The totals are worked out again over the new rows.
        EXPECT_EQ(column(LedgerColumn::RunningTotal),
                  (QStringList{u"10.00"_s, u"10.00"_s, u"15.50"_s, u"15.50"_s, u"355.50"_s}));
        // Only checked rows add to the totals. The new row adds 0 and the unchecked "pasted" row
        // leaves 26.50 standing although it holds 9.99. The checked charge row has no Ext. Cost,
        // so its 340 reaches the Running Total (15.50 + 340 = 355.50) but not this column.
        EXPECT_EQ(column(LedgerColumn::ExtRunningTotal),
                  (QStringList{u"10.00"_s, u"10.00"_s, u"26.50"_s, u"26.50"_s, u"26.50"_s}));
        // The selection stays at the position, so it is now on the new row and no longer on
        // "second".
        EXPECT_EQ(ledger.selectedPosition(), 2);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerEditing, InsertAtTheLastRowAndWhereItDoesNothing)
{
    fill({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}});
    ledger.select(2);
    press(Qt::Key_Insert);
    // Insert puts the new row in the selected place, not after it: "b" was last at position 2 and
    // ends at position 3.
    EXPECT_EQ(column(LedgerColumn::Item), (QStringList{u"a"_s, u"New Item"_s, u"b"_s}));

    // Ctrl+Insert is no key of the ledger's; Insert without a selected row does nothing.
    const auto before = rows();
    press(Qt::Key_Insert, Qt::ControlModifier);
    ledger.select(0);
    press(Qt::Key_Insert);
    // One comparison covers both key presses, because the snapshot was taken before either of
    // them.
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerEditing, InsertIntoAFullLedgerIsReported)
{
    // Fills the ledger to its limit with blank rows in a single call. Their empty Item texts make
    // the later check on row 1 telling: a new row written before the limit was noticed would leave
    // its text there.
    ledger.appendRows(std::vector<LedgerRow>(Ledger::MaxRows));
    ledger.select(1);
    press(Qt::Key_Insert);
    EXPECT_EQ(ledger.rowCount(), Ledger::MaxRows);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Item), QString());
    // The overflow surfaces as a dialog carrying error number 6, not as an exception that leaves
    // the key handler.
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{keyDownReport + u"6    Overflow: a quote cannot hold more than 32,767 rows"_s});
}

TEST_F(LedgerEditing, DeleteRemovesTheSelectedRowAndRecomputes)
{
    fill({{u"a"_s, u"10"_s}, {u"b"_s, u"20"_s}, {u"c"_s, u"30"_s}});
    ledger.select(3);
    press(Qt::Key_Delete);
    EXPECT_EQ(column(LedgerColumn::Item), (QStringList{u"a"_s, u"b"_s}));
    // With "c" gone the totals are 10 and 10 + 20 = 30.00. The rows were filled without totals, so
    // these texts come from the deletion itself.
    EXPECT_EQ(column(LedgerColumn::RunningTotal), (QStringList{u"10.00"_s, u"30.00"_s}));

    // Any modifier keys delete too.
    ledger.select(1);
    press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(column(LedgerColumn::Item), QStringList{u"b"_s});
    // Removing the first row changes the totals below it: "b" falls from 30.00 to 20.00.
    EXPECT_EQ(column(LedgerColumn::RunningTotal), QStringList{u"20.00"_s});
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerEditing, DeleteWithoutASelectedRowDoesNothing)
{
    // Two ways of having no selection are tried: first a ledger with no rows at all, then one with
    // a row but position 0 selected.
    press(Qt::Key_Delete);
    fill({{u"a"_s, u"10"_s}});
    ledger.select(0);
    press(Qt::Key_Delete);
    EXPECT_EQ(ledger.rowCount(), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerEditing, EditCostWritesTheAnswerAndTheExtendedCostAndTotalsFollow)
{
    fill({{u"a"_s, u"10"_s, true, u"2"_s, u"20.00"_s},
          {u"b"_s, u"12.50"_s, true, u"1"_s, u"12.50"_s}});
    // Gives the row an old total of 22.50, so the 109.00 checked below can only come from a new
    // calculation.
    ledger.setText(2, LedgerColumn::RunningTotal, u"22.50"_s);
    ledger.select(2);

    // The answer has to be queued before the key press, because the handler asks for the cost
    // during the call.
    dialogs.queueInput(u"99"_s);
    press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, u"Enter the new cost value."_s);
    EXPECT_EQ(dialogs.shown()[0].title, u"Edit Cost"_s);
    // The prompt offers the cost that the row holds now, as its text stands.
    EXPECT_EQ(dialogs.shown()[0].defaultText, u"12.50"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), u"99"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::ExtCost), u"99.00"_s);
    // The plain total adds the costs, 10 + 99 = 109.00. The extended one adds the Ext. Costs,
    // 20.00 + 1 × 99 = 119.00.
    EXPECT_EQ(ledger.text(2, LedgerColumn::RunningTotal), u"109.00"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::ExtRunningTotal), u"119.00"_s);

    // Cancelling writes the empty text; Ctrl+Shift+Alt+E asks nothing.
    dialogs.queueInput(QString());
    press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), QString());
    press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // Still two prompts, one for each Ctrl+Alt+E, so the press with Shift added none.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(LedgerEditing, EditCostWithoutASelectedRowAsksThenReports)
{
    fill({{u"a"_s, u"10"_s}});
    const auto before = rows();
    dialogs.queueInput(u"5"_s);
    press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    // The question comes before the row is looked for: the first dialog is the prompt, with an
    // empty default because there is no cost to offer, and the second is the warning. The answer
    // "5" is then lost. Code that checks the selection earlier would change this order.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].defaultText, QString());
    EXPECT_EQ(dialogs.shown()[1].icon, Dialogs::Icon::Warning);
    // The prompt isn't among messages(), though shown() holds both dialogs.
    EXPECT_EQ(dialogs.messages(), QStringList{keyDownReport + u"35600    Index out of bounds"_s});
    EXPECT_EQ(rows(), before);
}

TEST_F(LedgerEditing, TypingACostOrQuantityWorksOutTheExtendedCost)
{
    // Each case changes one cell of a row with cost 10, quantity 2 and Ext. Cost 20.00. For
    // example, a cost of "$1,250.50" gives 2 × 1250.50 = 2,501.00, written with the thousands
    // comma but without the dollar sign.
    const struct
    {
        int column;
        QString text;
        QString ext;
    } cases[] = {
        {LedgerColumn::Qty, u"3"_s, u"30.00"_s},
        {LedgerColumn::Cost, u"$1,250.50"_s, u"2,501.00"_s},
        {LedgerColumn::Qty, u"1.5"_s, u"15.00"_s},
        // While either is no number there is nothing to work out.
        {LedgerColumn::Qty, u"a few"_s, QString()},
        {LedgerColumn::Cost, QString(), QString()},
        // The Item is only text.
        {LedgerColumn::Item, u"Fan"_s, u"20.00"_s},
    };
    for (const auto &c : cases) {
        ledger.clear();
        fill({{u"a"_s, u"10"_s, true, u"2"_s, u"20.00"_s}});
        setLedgerCell(ledger, 1, c.column, c.text);
        EXPECT_EQ(ledger.text(1, c.column), c.text);
        // Typing a text that is no number empties the old 20.00, unlike Insert, which leaves the
        // Ext. Cost of such a row alone.
        EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), c.ext) << c.text.toStdString();
    }
    // Columns 0, 1 and 3 are Item, Cost and Qty. The loop asks about each ledger column, so the
    // others must answer no.
    const QStringList typed = {u"0"_s, u"1"_s, u"3"_s};
    for (int column = 0; column < LedgerColumn::Count; ++column)
        EXPECT_EQ(isTypedInPlace(column), typed.contains(QString::number(column))) << column;
}

TEST_F(LedgerEditing, AddRowAppendsACheckedRowToTypeInAndSelectsIt)
{
    fill({{u"a"_s, u"10"_s, true, u"1"_s, u"10.00"_s}});
    updateRunningTotals(ledger, dialogs);
    // The function returns the new row's position. The row starts with quantity 1 and cost "0.00",
    // where Insert writes "0" for both, and its zero cost leaves the extended total at 10.00.
    EXPECT_EQ(appendLedgerRow(ledger, dialogs), 2);
    EXPECT_EQ(ledger.selectedPosition(), 2);
    EXPECT_TRUE(ledger.isChecked(2));
    EXPECT_EQ(ledger.text(2, LedgerColumn::Item), u"New Item"_s);
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Cost), (QStringList{u"10"_s, u"0.00"_s}));
    EXPECT_EQ(ledger.text(2, LedgerColumn::Qty), u"1"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::ExtRunningTotal), u"10.00"_s);
}

TEST_F(LedgerEditing, MoveUpAndDownSwapTheSelectedRowWithItsNeighbourAndTotalAgain)
{
    fill({{u"a"_s, u"1"_s, true, u"1"_s, u"1.00"_s},
          {u"b"_s, u"10"_s, false, u"2"_s, u"20.00"_s},
          {u"c"_s, u"100"_s, true, u"1"_s, u"100.00"_s}});
    updateRunningTotals(ledger, dialogs);
    const auto items = [this] {
        return column(LedgerColumn::Item);
    };

    // Without a selected row neither moves.
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Up));
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Down));
    // Calling the move anyway shows that it checks for itself and does not rely on the caller
    // having asked canMoveSelectedRow first.
    moveSelectedRow(ledger, dialogs, RowMove::Down);
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    ledger.select(2);
    moveSelectedRow(ledger, dialogs, RowMove::Up);
    EXPECT_EQ(items(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    // The selection follows the row, here from 2 to 1, so repeated moves carry the same row along.
    EXPECT_EQ(ledger.selectedPosition(), 1);
    // The whole row moves, its check box, quantity and Ext. Cost with it; the running totals
    // are worked out for the new order.
    EXPECT_FALSE(ledger.isChecked(1));
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), u"20.00"_s);
    // "b" is unchecked, so its 10 is left out even in first place: 0.00, then 1.00, then 101.00.
    EXPECT_EQ(column(LedgerColumn::RunningTotal), (QStringList{u"0.00"_s, u"1.00"_s, u"101.00"_s}));

    // At the top it goes no higher.
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Up));
    moveSelectedRow(ledger, dialogs, RowMove::Up);
    EXPECT_EQ(items(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));

    moveSelectedRow(ledger, dialogs, RowMove::Down);
    moveSelectedRow(ledger, dialogs, RowMove::Down);
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
    EXPECT_EQ(ledger.selectedPosition(), 3);
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Down));
    EXPECT_TRUE(canMoveSelectedRow(ledger, RowMove::Up));
    EXPECT_EQ(ledger.text(3, LedgerColumn::RunningTotal), u"101.00"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Rows marked included are shown "+p1": each belongs to the nearest unmarked row above it.
TEST_F(LedgerEditing, MovesKeepBundlesWholeAndIncludedRowsInsideTheirs)
{
    // Builds a ledger from short texts. The plus sign is cut off and kept only as the included
    // fact, so the Item text of "+p1" is "p1". Each row is checked and costs 1.00.
    const auto setUp = [this](const QStringList &items) {
        ledger.clear();
        for (const QString &item : items) {
            const bool included = item.startsWith(u'+');
            const int position = ledger.appendRow(included ? item.mid(1) : item);
            ledger.setText(position, LedgerColumn::Cost, u"1.00"_s);
            ledger.setChecked(position, true);
            RowFacts facts;
            facts.included = included;
            ledger.setFacts(position, facts);
        }
    };
    // Turns the ledger back into the same short form, so that a case shows at once both where a
    // row went and whether it kept its mark.
    const auto shown = [this] {
        QStringList items;
        for (const LedgerRow &row : rows())
            items.append((row.facts.included ? u"+"_s : QString()) +
                         row.column(LedgerColumn::Item));
        return items;
    };
    // Three bundles: P with two included rows at positions 1 to 3, Q alone at 4, and R with one
    // included row at 5 and 6.
    const QStringList start = {u"P"_s, u"+p1"_s, u"+p2"_s, u"Q"_s, u"R"_s, u"+r1"_s};
    const struct
    {
        int selected;
        RowMove move;
        QStringList after; // empty: no move
        int selectedAfter;
    } cases[] = {
        // A head moves with its included rows past the whole bundle beside it.
        {1, RowMove::Down, {u"Q"_s, u"P"_s, u"+p1"_s, u"+p2"_s, u"R"_s, u"+r1"_s}, 2},
        {4, RowMove::Up, {u"Q"_s, u"P"_s, u"+p1"_s, u"+p2"_s, u"R"_s, u"+r1"_s}, 1},
        {4, RowMove::Down, {u"P"_s, u"+p1"_s, u"+p2"_s, u"R"_s, u"+r1"_s, u"Q"_s}, 6},
        {5, RowMove::Up, {u"P"_s, u"+p1"_s, u"+p2"_s, u"R"_s, u"+r1"_s, u"Q"_s}, 4},
        {1, RowMove::Up, {}, 1},
        {5, RowMove::Down, {}, 5},
        // An included row moves among its bundle's included rows, never past its head nor out.
        {2, RowMove::Down, {u"P"_s, u"+p2"_s, u"+p1"_s, u"Q"_s, u"R"_s, u"+r1"_s}, 3},
        {3, RowMove::Up, {u"P"_s, u"+p2"_s, u"+p1"_s, u"Q"_s, u"R"_s, u"+r1"_s}, 2},
        {2, RowMove::Up, {}, 2},
        {3, RowMove::Down, {}, 3},
        {6, RowMove::Up, {}, 6},
        {6, RowMove::Down, {}, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.selected << (c.move == RowMove::Up ? " up" : " down"));
        setUp(start);
        // The totals are worked out before the move, so the last check of the loop also holds for
        // cases where nothing moves.
        updateRunningTotals(ledger, dialogs);
        ledger.select(c.selected);
        // The question and the move are held to the same expectation, so the two can't drift
        // apart.
        EXPECT_EQ(canMoveSelectedRow(ledger, c.move), !c.after.isEmpty());
        moveSelectedRow(ledger, dialogs, c.move);
        EXPECT_EQ(shown(), c.after.isEmpty() ? start : c.after);
        EXPECT_EQ(ledger.selectedPosition(), c.selectedAfter);
        // Six checked rows at 1.00 make 6.00 at the bottom in whatever order they stand.
        EXPECT_EQ(ledger.text(6, LedgerColumn::RunningTotal), u"6.00"_s);
    }

    // A first row marked included has no head: it stays first, and nothing moves past it.
    setUp({u"+a"_s, u"B"_s, u"+b1"_s});
    ledger.select(1);
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Down));
    // B can't go up past the headless "a", and nothing lies below its own bundle, so neither
    // direction is open.
    ledger.select(2);
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Up));
    EXPECT_FALSE(canMoveSelectedRow(ledger, RowMove::Down));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LedgerEditing, AddCurrentLocationSetsTheSelectedRowsLink)
{
    fill({{u"a"_s, u"1"_s, true, QString(), QString(), u"old"_s}, {u"b"_s, u"2"_s}});
    ledger.select(1);
    setLinkToBrowserPage(ledger, dialogs, u"https://shop.example/item?id=7"_s);
    // Only the selected row changes: the old link is replaced and the second row's stays empty.
    EXPECT_EQ(column(LedgerColumn::Link),
              (QStringList{u"https://shop.example/item?id=7"_s, QString()}));

    ledger.select(0);
    setLinkToBrowserPage(ledger, dialogs, u"https://elsewhere.example/"_s);
    // With no row selected the first row keeps its link, and the failure is reported with the same
    // 35600 as for a missing row in the cost edit.
    EXPECT_EQ(ledger.text(1, LedgerColumn::Link), u"https://shop.example/item?id=7"_s);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"There has been an unexpected error in frmMain mnuAddLoc. Error: "
                          u"35600    Index out of bounds"_s});
}

TEST_F(LedgerEditing, AddCurrentLocationTakesOnlyAWebAddress)
{
    fill({{u"a"_s, u"1"_s, true, QString(), QString(), u"https://shop.example/a"_s}});
    ledger.select(1);
    for (const QString &location :
         {u"javascript:alert(1)"_s, u"file:///etc/passwd"_s, u"data:text/html,<b>x</b>"_s}) {
        // Empties the list of shown dialogs, so that index 0 and the count of 1 belong to this
        // round's address.
        dialogs.clear();
        setLinkToBrowserPage(ledger, dialogs, location);
        EXPECT_EQ(ledger.text(1, LedgerColumn::Link), u"https://shop.example/a"_s);
        ASSERT_EQ(dialogs.shown().size(), 1u) << location.toStdString();
        // The refusal quotes the whole address, and the link that was there before is kept rather
        // than emptied.
        EXPECT_EQ(dialogs.shown()[0].text,
                  u"Tavisk opens only web addresses (http or https) in its browser: "_s + location);
        EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(dialogs.shown()[0].title, QString());
    }
}

} // namespace
