/*
 * Checks undo, redo and the unsaved mark of a quote. recordLedgerChange runs a command on the
 * ledger and puts one step on the undo stack if the rows differ afterwards; undo and redo then
 * restore both rows and selection. The history also watches the document's fields, and reports
 * unsaved changes when a saved field or the place in the undo stack has moved away from the last
 * save. While rows change, a watch on the list model collects every breach of the model's
 * contract.
 */
#include "document/app_error.h"
#include "document/clipboard_commands.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_editing.h"
#include "document/ledger_model.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "support/fake_clipboard.h"
#include "support/ledger_rows.h"
#include "support/model_contract.h"
#include "support/scripted_dialogs.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Gives each test a five-row ledger with row 3 selected, so the selected row can move either way,
// and a history with no steps and nothing unsaved.
class QuoteHistoryTest : public ::testing::Test
{
public:
    // Also called by hand between the cases of one test, to begin again from the same state.
    void SetUp() override
    {
        fillLedger(ledger(), {{u"Case"_s, u"60.00"_s, true, u"1"_s, u"60.00"_s},
                              {u"Board"_s, u"120.00"_s, false, u"1"_s, u"120.00"_s},
                              {u"CPU"_s, u"250.00"_s, true, u"2"_s, u"500.00"_s},
                              {u"Fan"_s, u"9.50"_s, true, u"4"_s, u"38.00"_s},
                              {u"Disk"_s, u"80.00"_s, true, u"1"_s, u"80.00"_s}});
        updateRunningTotals(ledger(), dialogs);
        ledger().select(3);
        // Has to come last: filling the ledger and updating the totals must count neither as a
        // step nor as an unsaved change.
        history.startOver();
    }

    Ledger &ledger() { return doc.ledger(); }

    QuoteDocument doc;
    // Stays below doc, because members are built in the order they are declared and the history is
    // built on the document.
    QuoteHistory history{doc};
    ScriptedDialogs dialogs;
    FakeClipboard clipboard;
};

// Each ledger command, made one step: undo brings back the rows and the selection exactly as
// they were, redo exactly as the command left them, and the list's model keeps its contract.
TEST_F(QuoteHistoryTest, EveryCommandUndoesAndRedoesExactly)
{
    // Every command here has to change the rows from the starting state, or the ASSERT_NE below
    // ends the test.
    const struct
    {
        const char *name;
        std::function<void(QuoteHistoryTest &)> command;
    } cases[] = {
        {"Delete Row",
         [](auto &t) {
             deleteLedgerRow(t.ledger(), t.dialogs);
         }},
        {"Insert Row",
         [](auto &t) {
             insertLedgerRow(t.ledger(), t.dialogs);
         }},
        {"Add Row",
         [](auto &t) {
             appendLedgerRow(t.ledger(), t.dialogs);
         }},
        {"Sort by Cost",
         [](auto &t) {
             sortLedgerByColumn(t.ledger(), t.dialogs, LedgerColumn::Cost, Qt::DescendingOrder);
         }},
        {"Move Up",
         [](auto &t) {
             moveSelectedRow(t.ledger(), t.dialogs, RowMove::Up);
         }},
        {"Move Down",
         [](auto &t) {
             moveSelectedRow(t.ledger(), t.dialogs, RowMove::Down);
         }},
        {"UnCheck All",
         [](auto &t) {
             uncheckAllRows(t.ledger(), t.dialogs);
         }},
        {"Edit Qty.",
         [](auto &t) {
             // The quantity and the totals that follow from it are changed in one recorded call,
             // so one undo takes back both.
             setLedgerCell(t.ledger(), 2, LedgerColumn::Qty, u"3"_s);
             updateRunningTotals(t.ledger(), t.dialogs);
         }},
        {"Qty Total",
         [](auto &t) {
             // The answer is queued before the command runs, because the command asks for the
             // quantity while it is working.
             t.dialogs.queueInput(u"2"_s);
             setQuantity(t.ledger(), t.dialogs, RowScope::EveryRow);
         }},
        {"Paste",
         [](auto &t) {
             // The copy changes no rows; it gives the paste something to insert.
             copyLedger(t.ledger(), t.clipboard);
             pasteIntoLedger(t.ledger(), t.clipboard, t.dialogs);
         }},
        {"Delete every row",
         [](auto &t) {
             // deleteLedgerRow works on the selected row, so row 1 is selected anew on each pass.
             // The single step then has to bring five rows back into an empty ledger.
             while (!t.ledger().isEmpty()) {
                 t.ledger().select(1);
                 deleteLedgerRow(t.ledger(), t.dialogs);
             }
         }},
    };
    // One model follows the ledger through all the cases, while each case gets a new watch. The
    // watch is made after the reset, so it judges only the command, the undo and the redo.
    LedgerModel model(ledger());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ledger().clear();
        SetUp();
        ModelContractWatch watch(&model);
        // The rows and the selection are copied, so later changes to the ledger cannot alter what
        // they are compared with.
        const std::vector<LedgerRow> before = ledger().rows();
        const int selectedBefore = ledger().selectedPosition();

        history.recordLedgerChange(QString::fromLatin1(c.name), [&] { c.command(*this); });
        const std::vector<LedgerRow> after = ledger().rows();
        const int selectedAfter = ledger().selectedPosition();
        // Without a change there is no step, and the undo below would have nothing to take back.
        ASSERT_NE(after, before);
        EXPECT_EQ(history.undoStack().undoText(), QString::fromLatin1(c.name));

        history.undoStack().undo();
        EXPECT_EQ(ledger().rows(), before);
        EXPECT_EQ(ledger().selectedPosition(), selectedBefore);
        history.undoStack().redo();
        EXPECT_EQ(ledger().rows(), after);
        EXPECT_EQ(ledger().selectedPosition(), selectedAfter);
        // A second undo shows that going back and forth leaves the rows kept in the step intact.
        history.undoStack().undo();
        EXPECT_EQ(ledger().rows(), before);
        EXPECT_TRUE(watch.breaches().isEmpty()) << watch.report();
    }
}

TEST_F(QuoteHistoryTest, NothingChangedIsNoStep)
{
    // Copy changes nothing, and neither does a command that only moves the selection.
    history.recordLedgerChange(u"Copy"_s, [&] { copyLedger(ledger(), clipboard); });
    history.recordLedgerChange(u"Qty Item"_s, [&] { ledger().select(1); });
    EXPECT_EQ(history.undoStack().count(), 0);
    EXPECT_FALSE(history.isModified());
}

TEST_F(QuoteHistoryTest, AChangeThatFailsPartWayIsStillOneStepAndItsErrorGoesOn)
{
    const std::vector<LedgerRow> before = ledger().rows();
    // The text of row 1 is already changed when the error is raised. That change must still become
    // a step, or the user could not undo it, and the error must still reach the caller.
    EXPECT_THROW(history.recordLedgerChange(u"Broken"_s,
                                            [&] {
                                                ledger().setText(1, LedgerColumn::Item, u"X"_s);
                                                raiseError(ErrorNumber::TypeMismatch);
                                            }),
                 AppError);
    ASSERT_EQ(history.undoStack().count(), 1);
    history.undoStack().undo();
    EXPECT_EQ(ledger().rows(), before);
}

TEST_F(QuoteHistoryTest, StepsInsideAStepBelongToIt)
{
    // While the outer call is running, the inner one adds no step of its own. The outer step
    // covers the deletion and the added row together, under the outer name.
    history.recordLedgerChange(u"Load to ledger"_s, [&] {
        history.recordLedgerChange(u"inner"_s, [&] { deleteLedgerRow(ledger(), dialogs); });
        appendLedgerRow(ledger(), dialogs);
    });
    EXPECT_EQ(history.undoStack().count(), 1);
    EXPECT_EQ(history.undoStack().undoText(), u"Load to ledger"_s);
}

TEST_F(QuoteHistoryTest, UnsavedChangesFollowTheFieldsTheFileKeepsAndTheHistory)
{
    // Counts the announcements through the whole sequence up to startOver; the total is checked
    // there.
    QSignalSpy announced(&history, &QuoteHistory::modifiedChanged);
    // Fields that the quote file does not keep are no change of the quote.
    doc.setText(QuoteField::ToDay, u"1/1/27"_s);
    doc.setText(QuoteField::OnePC, u"45"_s);
    EXPECT_FALSE(history.isModified());

    history.recordLedgerChange(u"Delete Row"_s, [&] { deleteLedgerRow(ledger(), dialogs); });
    EXPECT_TRUE(history.isModified());
    // Undoing back to the saved state leaves nothing unsaved; redoing away from it again does.
    history.undoStack().undo();
    EXPECT_FALSE(history.isModified());
    history.undoStack().redo();
    EXPECT_TRUE(history.isModified());
    history.markSaved();
    EXPECT_FALSE(history.isModified());
    // The save moved the clean point to the state after the deletion, so now it is undo that leads
    // away from it and redo that leads back.
    history.undoStack().undo();
    EXPECT_TRUE(history.isModified());
    history.undoStack().redo();
    EXPECT_FALSE(history.isModified());

    // A header field the file keeps stays unsaved until the next save, whatever the ledger does.
    doc.setText(QuoteField::CustInfo2, u"Main Street"_s);
    EXPECT_TRUE(history.isModified());
    // Undo and redo return the ledger to its saved state, but the changed header field is not part
    // of any step and keeps the quote unsaved.
    history.undoStack().undo();
    history.undoStack().redo();
    EXPECT_TRUE(history.isModified());
    doc.setLogoAlignment(LogoAlignment::Right);
    history.startOver();
    EXPECT_FALSE(history.isModified());
    EXPECT_EQ(history.undoStack().count(), 0);
    // Only a change of the answer is announced: delete, undo, redo, save, undo, redo, the header
    // field and startOver make eight. The logo alignment adds none, because the quote was already
    // unsaved.
    EXPECT_EQ(announced.count(), 8);

    // The quote's own tax rate, number, validity, markup and systems are saved with it.
    for (const QuoteField field : {QuoteField::Tax, QuoteField::QuoteNumber, QuoteField::ValidUntil,
                                   QuoteField::Markup, QuoteField::Systems}) {
        doc.setText(field, u"12"_s);
        EXPECT_TRUE(history.isModified()) << static_cast<int>(field);
        // Clears the mark, so that the next field has to set it by itself.
        history.startOver();
    }
}

TEST(LedgerReplaceRows, GrowsShrinksOrChangesInPlaceAndKeepsTheModelContract)
{
    // Builds rows that have only an item text.
    const auto rows = [](std::initializer_list<const char16_t *> items) {
        std::vector<LedgerRow> made;
        for (const char16_t *item : items)
            made.emplace_back().setColumn(LedgerColumn::Item, QString::fromUtf16(item));
        return made;
    };
    // The selection starts at 4 and keeps its position, not its row: putting two rows in place of
    // the first moves "d" to 5, yet 4 stays selected. If fewer rows are left, it falls to the last
    // one, so 4 becomes 2 when two rows remain. A first position just past the end with a count of
    // 0 appends.
    const struct
    {
        int first;
        int count;
        std::vector<LedgerRow> put;
        QStringList result;
        int selected;
    } cases[] = {
        {2, 1, rows({u"x"}), {u"a"_s, u"x"_s, u"c"_s, u"d"_s}, 4},
        {2, 2, rows({}), {u"a"_s, u"d"_s}, 2},
        {5, 0, rows({u"e", u"f"}), {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s}, 4},
        {1, 4, rows({u"z"}), {u"z"_s}, 1},
        {1, 1, rows({u"y", u"z"}), {u"y"_s, u"z"_s, u"b"_s, u"c"_s, u"d"_s}, 4},
    };
    for (const auto &c : cases) {
        Ledger ledger;
        LedgerModel model(ledger);
        fillLedger(ledger, {{u"a"_s, {}}, {u"b"_s, {}}, {u"c"_s, {}}, {u"d"_s, {}}});
        ledger.select(4);
        // Made after the filling and the selecting, so that it sees only what replaceRows does to
        // the model.
        ModelContractWatch watch(&model);
        ledger.replaceRows(c.first, c.count, c.put);
        EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Item), c.result);
        EXPECT_EQ(ledger.selectedPosition(), c.selected);
        EXPECT_TRUE(watch.breaches().isEmpty()) << watch.report();
    }
    Ledger ledger;
    // An empty ledger has no row 1 to replace, so even putting nothing in its place is an error.
    EXPECT_THROW(ledger.replaceRows(1, 1, {}), AppError);
}

} // namespace
