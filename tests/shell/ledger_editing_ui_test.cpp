/*
 * Tests editing of the ledger in the main window by sending keys, mouse clicks and menu commands
 * to its views, then reading back the ledger, the status bar and the undo text. The fixture builds
 * the window with scripted dialogs and a recording browser, and its helpers fill the ledger or the
 * product list and bring the matching tab to the front. Products reach the ledger when their boxes
 * are ticked, and the running totals and the totals line follow the rows. Answers to a dialog must
 * be queued before the action that asks, and settle() lets postponed updates finish before a
 * check.
 */
#include "catalogue/browser.h"
#include "catalogue/product_list.h"
#include "document/ledger.h"
#include "document/ledger_model.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/row_pricing.h"
#include "document/settings_store.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "shell/ledger_editing_ui.h"
#include "shell/ledger_list.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Closes whatever pop-up menu is open when the test leaves, pass or fail.
struct PopupCloser
{
    // Loops because closing one pop-up may leave another active. A closer declared in the test
    // body goes before TearDown, while the window that owns the menu still exists.
    ~PopupCloser()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
};

// Ledger and product positions count from 1, and a selected position of 0 means no row; view rows
// count from 0. So selectRow(1) in a view is position 2 in the ledger.
class LedgerEditingWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = scriptedWindow(dialogs);
        browser = useRecordingBrowser(*window);
        window->show();
        // Clicks are aimed by item geometry, so the window has to be on show first. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window itself is destroyed later, together with the fixture.
    void TearDown() override
    {
        // Hidden before it goes: a window destroyed while on show lays out its ledger list
        // after the quote behind that list is already gone.
        if (window)
            window->hide();
    }

    template <typename T> T *find(const QString &name) const
    {
        // A missing object fails the test but still comes back as null, and most callers
        // dereference it at once.
        T *object = window->findChild<T *>(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object;
    }
    QTabWidget *tabs() const { return find<QTabWidget>(u"SSTab2"_s); }
    QTableView *ledgerView() const { return find<QTableView>(u"MSHFlexGrid1"_s); }
    QTreeView *productView() const { return find<QTreeView>(u"lvProducts"_s); }
    Ledger &ledger() const { return window->document().ledger(); }
    ProductList &products() const { return window->catalogue().products(); }
    // Handles the events already waiting, so that updates put off until the event loop runs are
    // done before the next check.
    void settle() const { QCoreApplication::processEvents(); }

    // Appends to whatever the ledger holds, writing to it directly instead of through the view. It
    // ends with the ledger's tab in front and its list focused, ready for keys; an empty list of
    // rows does just that.
    void showLedger(std::initializer_list<std::pair<QString, QString>> rows)
    {
        for (const auto &[item, cost] : rows) {
            const int position = ledger().appendRow(item);
            ledger().setText(position, LedgerColumn::Cost, cost);
        }
        tabs()->setCurrentIndex(0);
        ledgerView()->setFocus();
        settle();
    }
    // Adds a plain cost, a cost with a thousands separator and one that is no number. It leaves
    // the product tab in front with the list focused, and does not touch the ledger's rows.
    void showProducts()
    {
        const std::tuple<QString, QString, QString> rows[] = {
            {u"Board A"_s, u"$10.00"_s, u"https://shop.example/a"_s},
            {u"Drive B"_s, u"$1,234.5"_s, u"https://shop.example/b"_s},
            {u"Case C"_s, u"call"_s, u"https://shop.example/c"_s}};
        for (const auto &[item, cost, link] : rows) {
            // One past the current count puts the new product at the end.
            const int position = products().count() + 1;
            products().insertRow(position, item);
            products().setCost(position, cost);
            products().setLink(position, link);
        }
        tabs()->setCurrentIndex(2);
        productView()->setFocus();
        settle();
    }
    QStringList items() const
    {
        QStringList texts;
        // Positions run from 1 up to and including the row count.
        for (int position = 1; position <= ledger().rowCount(); ++position)
            texts.append(ledger().text(position, LedgerColumn::Item));
        return texts;
    }
    QStringList checkedProducts() const
    {
        QStringList names;
        for (int position = 1; position <= products().count(); ++position) {
            if (products().row(position).checked)
                names.append(products().row(position).item);
        }
        return names;
    }
    // Whether a cell's editor is open in the view.
    static bool editing(QAbstractItemView *view)
    {
        // Editors are children of the viewport. A closed one can linger until its deletion is
        // handled, so being found is not enough and visibility decides.
        const auto *editor = view->viewport()->findChild<QLineEdit *>();
        return editor != nullptr && editor->isVisible();
    }
    QPoint rowPoint(QAbstractItemView *view, int row, int column) const
    {
        // The point is in viewport coordinates, so the click has to go to the viewport and not to
        // the view itself.
        return view->visualRect(view->model()->index(row, column)).center();
    }
    // Where the check box of a product row is drawn.
    QPoint checkBoxPoint(int row) const
    {
        // The view's row counts from 0 and the product's position from 1, hence the added one.
        return checkBoxPoint(productView(), row, 0, products().row(row + 1).item);
    }
    // Where the check box of a cell showing the text is drawn.
    static QPoint checkBoxPoint(QAbstractItemView *view, int row, int column, const QString &text)
    {
        // Rebuilds enough of the option an item is drawn with for the style to say where the box
        // lies. Asking the style keeps the clicks right whatever style the test runs under.
        QStyleOptionViewItem option;
        option.initFrom(view);
        const QModelIndex index = view->model()->index(row, column);
        option.rect = view->visualRect(index);
        // The alignment is passed on when the model gives one, since it can shift the box within
        // the cell.
        if (const QVariant alignment = index.data(Qt::TextAlignmentRole); alignment.isValid())
            option.displayAlignment = alignment.value<Qt::Alignment>();
        // Without this feature the style sets aside no place for a box.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // A cell without text has no display part, and the style may then place the box
        // differently, as for the Non-Taxable column.
        if (!text.isEmpty())
            option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = text;
        return view->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
            .center();
    }
    void clickHeader(const QString &caption)
    {
        QHeaderView *header = ledgerView()->horizontalHeader();
        // The column is looked up by its caption, so the tests do not depend on where it stands.
        for (int section = 0; section < header->count(); ++section) {
            if (header->model()->headerData(section, Qt::Horizontal).toString() == caption) {
                // Five pixels in from the section's left edge, at half the header's height.
                const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no header " << caption.toStdString();
    }

    ScriptedDialogs *dialogs = nullptr;
    RecordingBrowser *browser = nullptr;
    std::unique_ptr<frmMain> window;
};

// Goes through Insert, Delete and the cost shortcut, each with modifiers that must or must not
// change what the key does, and then repeats the plain keys with no row selected.
TEST_F(LedgerEditingWindow, TheLedgersKeysEditItAndNothingElse)
{
    showLedger({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}});
    QTableView *view = ledgerView();
    // View row 1 is "b", at ledger position 2.
    view->selectRow(1);
    ASSERT_EQ(ledger().selectedPosition(), 2);

    // Both Insert and Shift+Insert put a row above the selected one, and the selection stays at
    // that place, so the two new rows end up together before "b".
    QTest::keyClick(view, Qt::Key_Insert);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"New Item"_s, u"New Item"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(view->currentIndex().row(), 1);

    // Ctrl+Insert neither inserts nor copies the cell, as the list would on its own.
    QGuiApplication::clipboard()->setText(u"kept"_s);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(ledger().rowCount(), 5);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"kept"_s);

    // Each Delete removes the new row at position 2 and the next row moves up into the selection.
    // After two, "b" is selected again, which the cost command below relies on.
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Delete);
    settle();
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    // A single answer is queued. The first shortcut uses it up, and the second, with Shift added,
    // must ask nothing.
    dialogs->queueInput(u"99"_s);
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, u"Enter the new cost value."_s);
    EXPECT_EQ(ledger().text(2, LedgerColumn::Cost), u"99"_s);
    EXPECT_TRUE(dialogs->allAnswersUsed());

    // Without a selected row Delete and Insert say nothing.
    view->selectionModel()->clear();
    settle();
    ASSERT_EQ(ledger().selectedPosition(), 0);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(ledger().rowCount(), 3);
    // Still the one dialog from the cost command.
    EXPECT_EQ(dialogs->shown().size(), 1u);
}

// A click on the row already selected selects it and no more: Delete then deletes rows from the
// bottom up, one after another, instead of erasing a cell's text in an editor. Enter opens the
// cell's editor.
TEST_F(LedgerEditingWindow, AClickOnTheSelectedRowKeepsDeleteOnTheRows)
{
    showLedger({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}});
    QTableView *view = ledgerView();
    // View row 2 is "c" and row 1 is "b", so deleting in this order leaves "a". The point is
    // worked out anew in each pass, after the previous deletion.
    for (const int row : {2, 1}) {
        const QPoint at = rowPoint(view, row, 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // The second click comes later than a double click would.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // An item view that edits on a click on a selected item opens the editor after the
        // double-click interval. This wait gives such an editor time to show before the check.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        settle();
        EXPECT_FALSE(editing(view));
        QTest::keyClick(view, Qt::Key_Delete);
        settle();
    }
    EXPECT_EQ(items(), QStringList{u"a"_s});
    EXPECT_TRUE(dialogs->shown().empty());

    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(editing(view));
    // The editor has the focus within the view. Escape closes it without writing, so the item's
    // text stays.
    QTest::keyClick(view->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(items(), QStringList{u"a"_s});
}

// Focus gives the view a current index without a selection. The test runs the row commands in that
// state, to show that they go by the ledger's selected position and not by the view's current
// index.
TEST_F(LedgerEditingWindow, FocusAloneSelectsNoRowForTheCommands)
{
    showLedger({{u"a"_s, u"10"_s}, {u"b"_s, u"20"_s}});
    // With a link on row 1, the navigate command would open a page if it took the current row for
    // the selected one.
    ledger().setText(1, LedgerColumn::Link, u"https://shop.example/a"_s);
    // The products are needed for Replace Edit further down; the ledger's tab is brought back
    // straight after.
    showProducts();
    QTableView *view = ledgerView();
    tabs()->setCurrentIndex(0);
    window->activateWindow();
    // A widget has keyboard focus only in an active window, so the focus checks have to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(view->hasFocus());
    // The view makes its first row current on focus, but nothing is shown selected.
    ASSERT_TRUE(view->currentIndex().isValid());
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    EXPECT_EQ(ledger().selectedPosition(), 0);

    // Each command does what it does with no row selected.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(dialogs->shown().empty());

    // The quantity command does not pass silently over a missing selection: it reports an index
    // error, and row 1 keeps its empty quantity.
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in modProcedures Item_Quantity. "
                          u"Error: 35600    Index out of bounds"_s});
    EXPECT_TRUE(ledger().text(1, LedgerColumn::Qty).isEmpty());

    find<QAction>(u"mnuNav"_s)->trigger();
    EXPECT_TRUE(browser->visited.isEmpty());
    EXPECT_TRUE(window->statusPanelText(2).isEmpty());

    // Replace Edit with no row selected appends a bare row instead of overwriting row 1.
    find<QAction>(u"mnuReplace"_s)->trigger();
    // Ticking through the model takes the same path into the ledger as ticking the box in the
    // list.
    products().setData(products().index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // "Board A" is added as a third row and row 1 keeps its text.
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"b"_s, u"Board A"_s}));
    EXPECT_FALSE(ledger().isChecked(3));
    // The quantity report is still the one dialog shown.
    EXPECT_EQ(dialogs->shown().size(), 1u);

    // A row the user selects is the one they act on.
    view->selectRow(1);
    EXPECT_EQ(ledger().selectedPosition(), 2);
    // Position 2 is "b", so "a" and the appended board remain.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"Board A"_s}));
}

TEST_F(LedgerEditingWindow, AHeadingSortsByItsColumnAndASecondClickReversesTheOrder)
{
    showLedger({{u"drive 10"_s, u"100.00"_s}, {u"Drive 9"_s, u"9.00"_s}, {u"board"_s, u"10.00"_s}});
    // Checked rows count towards the running total, so the totals can show the new order.
    for (int position = 1; position <= 3; ++position)
        ledger().setChecked(position, true);
    QHeaderView *header = ledgerView()->horizontalHeader();
    const auto indicator = [header] {
        return std::pair(header->sortIndicatorSection(), header->sortIndicatorOrder());
    };
    // -1 is Qt's value for an indicator that belongs to no section.
    EXPECT_EQ(header->sortIndicatorSection(), -1);

    // Costs by value, and the running totals follow; then the other way round.
    clickHeader(u"Cost"_s);
    // By value the order is 9, 10, 100; as text, "10.00" would come before "9.00". The last
    // running total is 9 + 10 + 100 = 119.
    EXPECT_EQ(items(), (QStringList{u"Drive 9"_s, u"board"_s, u"drive 10"_s}));
    EXPECT_EQ(ledger().text(3, LedgerColumn::RunningTotal), u"119.00"_s);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(indicator(), std::pair(LedgerColumn::Cost, Qt::AscendingOrder));
    clickHeader(u"Cost"_s);
    EXPECT_EQ(items(), (QStringList{u"drive 10"_s, u"board"_s, u"Drive 9"_s}));
    EXPECT_EQ(indicator(), std::pair(LedgerColumn::Cost, Qt::DescendingOrder));

    // Another heading starts ascending; texts compare as people read them.
    clickHeader(u"Item"_s);
    // Case is ignored and numbers inside the text count by value, so "Drive 9" comes before "drive
    // 10".
    EXPECT_EQ(items(), (QStringList{u"board"_s, u"Drive 9"_s, u"drive 10"_s}));
    // "board" now comes first, so its running total is just its own 10.00.
    EXPECT_EQ(ledger().text(1, LedgerColumn::RunningTotal), u"10.00"_s);
    EXPECT_EQ(indicator(), std::pair(LedgerColumn::Item, Qt::AscendingOrder));
    clickHeader(u"Item"_s);
    EXPECT_EQ(items(), (QStringList{u"drive 10"_s, u"Drive 9"_s, u"board"_s}));
    EXPECT_EQ(find<QAction>(u"mnuUndo"_s)->text(), u"&Undo Sort by Item"_s);

    // A running total's heading sorts nothing and leaves the indicator as it was.
    clickHeader(u"Running Total"_s);
    EXPECT_EQ(items(), (QStringList{u"drive 10"_s, u"Drive 9"_s, u"board"_s}));
    EXPECT_EQ(indicator(), std::pair(LedgerColumn::Item, Qt::DescendingOrder));

    // Undone, the sort leaves the rows in no order the list made: the heading shows none, and
    // the next click sorts ascending again.
    clickHeader(u"Item"_s);
    // The order before this click was descending, so it turns to ascending.
    EXPECT_EQ(items(), (QStringList{u"board"_s, u"Drive 9"_s, u"drive 10"_s}));
    find<QAction>(u"mnuUndo"_s)->trigger();
    settle();
    EXPECT_EQ(items(), (QStringList{u"drive 10"_s, u"Drive 9"_s, u"board"_s}));
    // If the indicator stayed after the undo, the next click would count as a second one and sort
    // descending.
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    clickHeader(u"Item"_s);
    EXPECT_EQ(items(), (QStringList{u"board"_s, u"Drive 9"_s, u"drive 10"_s}));
    EXPECT_EQ(indicator(), std::pair(LedgerColumn::Item, Qt::AscendingOrder));

    EXPECT_TRUE(dialogs->shown().empty());

    // A new quote is in no order.
    dialogs->queueAnswer(Dialogs::Answer::Discard);
    find<QAction>(u"mnuNew"_s)->trigger();
    EXPECT_EQ(header->sortIndicatorSection(), -1);
}

// A click on a row's check box selects that row too: Delete then removes the row whose box the
// user just changed, not the one selected before.
TEST_F(LedgerEditingWindow, AClickOnARowsCheckBoxSelectsThatRow)
{
    showLedger({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}});
    QTableView *view = ledgerView();
    view->selectRow(0);
    settle();
    ASSERT_EQ(ledger().selectedPosition(), 1);

    // View row 2 is "c", so position 3 must become both checked and selected.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      checkBoxPoint(view, 2, LedgerColumn::Item, u"c"_s));
    settle();
    EXPECT_TRUE(ledger().isChecked(3));
    EXPECT_EQ(ledger().selectedPosition(), 3);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(2));

    // The Non-Taxable box the same.
    view->scrollTo(view->model()->index(1, LedgerColumn::NonTaxable));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      checkBoxPoint(view, 1, LedgerColumn::NonTaxable, QString()));
    settle();
    // Ticking the box marks the row as not taxed.
    EXPECT_FALSE(isTaxed(ledger().row(2)));
    EXPECT_EQ(ledger().selectedPosition(), 2);

    // Deletes "b", the row whose box was clicked last, and neither "a" nor "c", which were
    // selected earlier.
    QTest::keyClick(view, Qt::Key_Delete);
    settle();
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"c"_s}));
    EXPECT_TRUE(dialogs->shown().empty());
}

// Follows "b" up to the top, down to the bottom and back by undo, then checks when the two actions
// are disabled: at the ends, while the ledger is held, and for a row inside a bundle.
TEST_F(LedgerEditingWindow, AltUpAndAltDownMoveTheSelectedRowOneStepEach)
{
    showLedger({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}});
    QTableView *view = ledgerView();
    QAction *up = find<QAction>(u"mnuMoveUp"_s);
    QAction *down = find<QAction>(u"mnuMoveDown"_s);
    // Nothing selected: nothing to move, and the keys do not select a row instead.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    settle();
    EXPECT_EQ(ledger().selectedPosition(), 0);

    view->selectRow(1);
    settle();
    EXPECT_TRUE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // "b" moves from position 2 to 1, which gives b, a, c.
    QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
    settle();
    EXPECT_EQ(items(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    // The selection follows the row, in the list as well; at the top the row goes no higher.
    EXPECT_EQ(ledger().selectedPosition(), 1);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0));
    EXPECT_FALSE(up->isEnabled());
    // The action is disabled at the top, so the key changes neither the order nor the selection.
    QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
    settle();
    EXPECT_EQ(items(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(ledger().selectedPosition(), 1);

    // One step by key and one by the action: b, a, c becomes a, b, c and then a, c, b.
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    down->trigger();
    settle();
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
    EXPECT_EQ(ledger().selectedPosition(), 3);
    EXPECT_FALSE(down->isEnabled());
    EXPECT_TRUE(up->isEnabled());

    // Each move is one step.
    QAction *undo = find<QAction>(u"mnuUndo"_s);
    EXPECT_EQ(undo->text(), u"&Undo Move Down"_s);
    // Each undo takes back a single move: a, c, b returns to a, b, c and then to b, a, c.
    undo->trigger();
    EXPECT_EQ(items(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    undo->trigger();
    EXPECT_EQ(items(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));

    // While a price refresh holds the ledger, neither moves it.
    window->history().holdLedger(true);
    // The enabled states are refreshed through the event loop, so they are read after settling,
    // both here and once the hold ends.
    settle();
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    window->history().holdLedger(false);
    settle();
    // The undone moves left "b" selected at position 1, so after the hold Down is possible again
    // and Up is not.
    EXPECT_EQ(ledger().selectedPosition(), 1);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());

    // A row marked included in the row above has nowhere to go outside its bundle; its head
    // takes it along.
    view->selectRow(1);
    settle();
    EXPECT_TRUE(up->isEnabled());
    // The order is b, a, c, so position 2 is "a", now part of the bundle headed by "b".
    setRowIncluded(ledger(), 2, true);
    settle();
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    view->selectRow(0);
    settle();
    // The head moves past "c" and takes "a" with it: b, a, c becomes c, b, a.
    down->trigger();
    settle();
    EXPECT_EQ(items(), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
    // "a" is still marked included and still follows its head, now at position 3.
    EXPECT_TRUE(ledger().row(3).facts.included);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(1));
    EXPECT_TRUE(dialogs->shown().empty());
}

// Checks the automatic widths first, then that a width set by the user outlasts longer texts and a
// new window, and last the text form in which the widths are stored.
TEST_F(LedgerEditingWindow, ColumnsFitTheirTextsItemTakesTheRestAndTheUsersWidthsStay)
{
    // Wide enough for the other columns to fit their texts and still leave room for Item to fill.
    window->resize(1400, 600);
    showLedger({{u"Board"_s, u"$1,234,567.89"_s}, {u"Case"_s, u"9.00"_s}});
    QTableView *view = ledgerView();
    QHeaderView *header = view->horizontalHeader();
    settle();
    ASSERT_GT(view->viewport()->width(), 1000);
    EXPECT_GE(header->sectionSize(LedgerColumn::Cost),
              view->fontMetrics().horizontalAdvance(u"$1,234,567.89"_s));
    int all = 0;
    for (int column = 0; column < header->count(); ++column)
        all += header->sectionSize(column);
    // The sections add up to the viewport's width exactly, so there is neither a gap nor anything
    // to scroll to.
    EXPECT_EQ(all, view->viewport()->width());

    // A width the user gives a column is kept, and the next window starts with it.
    header->resizeSection(LedgerColumn::Qty, 123);
    // A column hidden and shown again is no width of the user's.
    header->hideSection(LedgerColumn::Link);
    // Hiding a section makes the header resize it to 0, and showing it resizes it back. Neither
    // may be stored as a choice of the user.
    header->showSection(LedgerColumn::Link);
    settle();
    const SettingsStore store;
    // The stored form is column:width. The single entry is Qty, column 3, so the Link column left
    // no trace.
    EXPECT_EQ(store.ReadSetting(programKeyPath(), u"LedgerColumnWidths"_s).toString(), u"3:123"_s);
    // An automatically fitted column would take a new width for this long text; one set by the
    // user keeps its 123.
    ledger().setText(1, LedgerColumn::Qty, u"123456789012345"_s);
    settle();
    EXPECT_EQ(header->sectionSize(LedgerColumn::Qty), 123);
    // Hidden before it is destroyed, for the reason given in TearDown.
    window->hide();
    window.reset();
    window = scriptedWindow(dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    EXPECT_EQ(ledgerView()->horizontalHeader()->sectionSize(LedgerColumn::Qty), 123);
    // Overwrites the stored width, so that it does not shape the windows of later tests.
    SettingsStore().WriteSetting(programKeyPath(), u"LedgerColumnWidths"_s, QString(),
                                 SettingsStore::Kind::Text);

    // What the store holds that is no column and width is passed over.
    EXPECT_EQ(LedgerList::readColumnWidths(u"0:250, 3:40,x:1,2:-5,4,5:9:9,,9:30"_s),
              (std::map<int, int>{{0, 250}, {3, 40}, {9, 30}}));
    // Reading above kept 0:250, 3:40 despite its leading space, and 9:30. It dropped x:1 for its
    // column, 2:-5 for its width, 4 and the empty entry for having no pair, and 5:9:9 for having
    // three parts. Writing joins the pairs in the map's order, by column.
    EXPECT_EQ(LedgerList::writeColumnWidths({{0, 250}, {3, 40}}), u"0:250,3:40"_s);
}

TEST_F(LedgerEditingWindow, TheRightButtonOpensTheEditMenuAtThePointer)
{
    // An open menu would catch the input of the tests that follow, even when this one fails
    // halfway.
    PopupCloser closer;
    showLedger({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}});
    ledgerView()->selectRow(0);
    // A point in the second row, while the first is the selected one, so that a moved selection
    // would show.
    const QPoint at = rowPoint(ledgerView(), 1, 1);
    QTest::mouseClick(ledgerView()->viewport(), Qt::RightButton, {}, at);
    auto *menu = find<QMenu>(u"mnuEdit"_s);
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    // Allows a pixel or two between the pointer and the menu's corner.
    EXPECT_LT((menu->pos() - ledgerView()->viewport()->mapToGlobal(at)).manhattanLength(), 3);
    // The right button does not move the selection the menu's commands work on.
    EXPECT_EQ(ledger().selectedPosition(), 1);
    // Closed first, since an open pop-up would take the next click for itself.
    menu->close();

    QTest::mouseClick(ledgerView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(ledger().selectedPosition(), 2);
}

// Two triggers cancel out. With the switch on, a ticked product overwrites the selected row
// instead of adding one.
TEST_F(LedgerEditingWindow, ReplaceEditSwitchesHowACheckedProductEnters)
{
    QAction *replace = find<QAction>(u"mnuReplace"_s);
    replace->trigger();
    replace->trigger();
    EXPECT_FALSE(window->ledgerEditing().replaceEdit());

    showLedger({{u"old one"_s, u"5"_s}, {u"old two"_s, u"6"_s}});
    // Selected through the ledger itself; the command uses that position even while the product
    // tab is in front.
    ledger().select(1);
    replace->trigger();
    EXPECT_TRUE(window->ledgerEditing().replaceEdit());
    showProducts();
    products().setData(products().index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // Position 1 is overwritten and the row count stays at two.
    EXPECT_EQ(items(), (QStringList{u"Board A"_s, u"old two"_s}));
    EXPECT_EQ(window->statusPanelText(2), u"https://shop.example/a"_s);
}

TEST_F(LedgerEditingWindow, ReplaceEditShowsInTheStatusBarWhileItIsOn)
{
    // isVisible() also takes the parents into account, so the checks mean something because SetUp
    // has shown the window.
    auto *shown = find<QLabel>(u"lblReplaceEdit"_s);
    EXPECT_FALSE(shown->isVisible());
    find<QAction>(u"mnuReplace"_s)->trigger();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), u"Replace Edit is on"_s);
    find<QAction>(u"mnuReplace"_s)->trigger();
    EXPECT_FALSE(shown->isVisible());
}

// A quote typed from the keyboard: Add Row opens the new row's Item, Tab goes on to its Cost and
// Qty., the totals and the totals line follow, and each cell typed is one step to undo.
TEST_F(LedgerEditingWindow, TypingAQuoteInPlaceWithTabUndoAndTheTotalsLine)
{
    window->document().setText(QuoteField::Tax, u"10"_s);
    // The quote's rate is saved with it: the quote starts from it as saved.
    window->history().markSaved();
    // No rows: this just brings the ledger's tab to the front and focuses its list.
    showLedger({});
    QTableView *view = ledgerView();
    const auto typeCell = [&](const QString &text, Qt::Key then) {
        // The cell's editor has the focus (a closed one may still be on its way out).
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // A failed assertion leaves the lambda and not the test, so the steps after it would still
        // run.
        ASSERT_TRUE(editor != nullptr && view->viewport()->isAncestorOf(editor));
        // Selecting all makes typing replace the old text. With an empty text nothing is typed,
        // and the cell is left as it was.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, then);
        settle();
    };
    for (const auto &[item, cost, qty] :
         {std::tuple{u"Case"_s, u"60"_s, u"2"_s}, std::tuple{u"Fan"_s, u"9.50"_s, u"4"_s}}) {
        find<QAction>(u"mnuAddRow"_s)->trigger();
        settle();
        typeCell(item, Qt::Key_Tab);
        EXPECT_EQ(view->currentIndex().column(), LedgerColumn::Cost);
        typeCell(cost, Qt::Key_Tab);
        // The price stands beside the cost; stepping through it leaves the row at its markup.
        EXPECT_EQ(view->currentIndex().column(), LedgerView::Price);
        // Steps through the price without typing. The row gets no price of its own, as checked
        // after the loop.
        typeCell(QString(), Qt::Key_Tab);
        EXPECT_EQ(view->currentIndex().column(), LedgerColumn::Qty);
        // Return finishes the row here; Tab out of Qty. is tried separately below.
        typeCell(qty, Qt::Key_Return);
    }
    EXPECT_FALSE(ledger().row(1).facts.ownPrice);
    EXPECT_EQ(items(), (QStringList{u"Case"_s, u"Fan"_s}));
    // 60 x 2 = 120.00 and 9.50 x 4 = 38.00; the running total then goes from 120.00 to 158.00.
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::ExtCost),
              (QStringList{u"120.00"_s, u"38.00"_s}));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::ExtRunningTotal),
              (QStringList{u"120.00"_s, u"158.00"_s}));
    settle();
    // Without a markup the price equals the cost, so the margin is 0. The tax is 10% of 158.00 =
    // 15.80, and the total 173.80.
    EXPECT_EQ(find<QLabel>(u"lblTotals"_s)->text(),
              u"Cost: $158.00    Price: $158.00    Margin: $0.00 (0%)    Tax (10%): $15.80    "
              u"Total: $173.80"_s);
    EXPECT_TRUE(window->isWindowModified());

    // Tab from the last row's Qty. stays there.
    view->setCurrentIndex(view->model()->index(1, LedgerColumn::Qty));
    view->edit(view->currentIndex());
    // The quantity is already 4, so typing it again adds no step: the undo below goes straight
    // back to the earlier 1.
    typeCell(u"4"_s, Qt::Key_Tab);
    EXPECT_EQ(view->currentIndex(), view->model()->index(1, LedgerColumn::Qty));

    QAction *undo = find<QAction>(u"mnuUndo"_s);
    EXPECT_EQ(undo->text().remove(u'&'), u"Undo Edit Qty."_s);
    undo->trigger();
    // A new row starts with a quantity of 1, which is what the undone edit returns to.
    EXPECT_EQ(ledger().text(2, LedgerColumn::Qty), u"1"_s);
    // 120.00 + 9.50 x 1 = 129.50.
    EXPECT_EQ(ledger().text(2, LedgerColumn::ExtRunningTotal), u"129.50"_s);
    EXPECT_EQ(find<QAction>(u"mnuRedo"_s)->text().remove(u'&'), u"Redo Edit Qty."_s);
    // Back to the empty ledger of the start: nothing is left unsaved.
    while (undo->isEnabled())
        undo->trigger();
    EXPECT_TRUE(ledger().isEmpty());
    // The quote was marked as saved with an empty ledger, so undoing every step arrives back at
    // the saved state.
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(dialogs->shown().empty());
}

// A row's kind is chosen from the Edit menu's Row Kind, its tax from its Non-Taxable box, the
// quote's currency on the General page: each is a step of the quote and the totals line follows.
TEST_F(LedgerEditingWindow, RowKindNonTaxableAndCurrencyChangeTheTotals)
{
    window->document().setText(QuoteField::Tax, u"10"_s);
    showLedger({{u"Board"_s, u"100"_s}, {u"Delivery"_s, u"50"_s}});
    // Both rows need a quantity and a tick to count in the totals line.
    for (int position : {1, 2}) {
        ledger().setText(position, LedgerColumn::Qty, u"1"_s);
        ledger().setChecked(position, true);
    }
    auto *totals = find<QLabel>(u"lblTotals"_s);
    // Cost and price stay at 150.00 throughout, so tax, total and currency sign are all that
    // varies.
    const auto line = [](const QString &tax, const QString &total,
                         const QString &sign = u"$"_s) -> QString {
        return u"Cost: "_s + sign + u"150.00    Price: "_s + sign + u"150.00    Margin: "_s + sign +
               u"0.00 (0%)    Tax (10%): "_s + sign + tax + u"    Total: "_s + sign + total;
    };
    settle();
    // Both rows are taxed: 10% of 100 + 50 is 15.00, and the total 165.00.
    EXPECT_EQ(totals->text(), line(u"15.00"_s, u"165.00"_s));

    QAction *charge = find<QAction>(u"mnuKindCharge"_s);
    // The kind belongs to a row, so the action stays disabled until one is selected.
    EXPECT_FALSE(charge->isEnabled());
    ledger().select(2);
    ASSERT_TRUE(charge->isEnabled());
    EXPECT_TRUE(find<QAction>(u"mnuKindPart"_s)->isChecked());
    charge->trigger();
    EXPECT_EQ(ledger().row(2).facts.kind, RowKind::Charge);
    EXPECT_TRUE(charge->isChecked());
    EXPECT_EQ(find<QAction>(u"mnuUndo"_s)->text().remove(u'&'), u"Undo Row Kind"_s);
    settle();
    // A charge is not taxed unless told otherwise, so the tax falls to 10% of 100 = 10.00.
    EXPECT_EQ(totals->text(), line(u"10.00"_s, u"160.00"_s));

    // The board is not taxed, the delivery charge is.
    QAbstractItemModel *model = ledgerView()->model();
    EXPECT_EQ(model->data(model->index(0, LedgerColumn::NonTaxable), Qt::CheckStateRole),
              QVariant(Qt::Unchecked));
    ASSERT_TRUE(
        model->setData(model->index(0, LedgerColumn::NonTaxable), Qt::Checked, Qt::CheckStateRole));
    // Clearing the box taxes the charge, against what its kind starts with.
    ASSERT_TRUE(model->setData(model->index(1, LedgerColumn::NonTaxable), Qt::Unchecked,
                               Qt::CheckStateRole));
    EXPECT_EQ(find<QAction>(u"mnuUndo"_s)->text().remove(u'&'), u"Undo Edit Non-Taxable"_s);
    settle();
    // Now the delivery alone is taxed: 10% of 50 = 5.00, and the total 155.00.
    EXPECT_EQ(totals->text(), line(u"5.00"_s, u"155.00"_s));

    auto *currency = find<QComboBox>(u"cboCurrency"_s);
    EXPECT_EQ(currency->accessibleName(), u"Currency"_s);
    // Chosen by the code stored with the entry, so the test depends on neither the entry's text
    // nor its place.
    currency->setCurrentIndex(currency->findData(u"EUR"_s));
    EXPECT_EQ(window->document().currency(), u"EUR"_s);
    settle();
    // The sign changes and the amounts do not: nothing is converted.
    EXPECT_EQ(totals->text(), line(u"5.00"_s, u"155.00"_s, u"\u20AC"_s));
    // A code can also be typed, and reaches the document in capitals.
    currency->setEditText(u"chf"_s);
    EXPECT_EQ(window->document().currency(), u"CHF"_s);
    EXPECT_TRUE(dialogs->shown().empty());
}

// The Customer Price items mark the selected row, each one step; the markup and the totals line
// follow.
TEST_F(LedgerEditingWindow, CustomerPriceItemsMarkTheSelectedRow)
{
    // No tax, so the figures below come from cost and markup alone.
    window->document().setText(QuoteField::Tax, u"0"_s);
    window->document().setText(QuoteField::Markup, u"10"_s);
    showLedger({{u"PC"_s, u"100"_s}, {u"RAM"_s, u"50"_s}, {u"Mouse"_s, u"10"_s}});
    for (int position : {1, 2, 3}) {
        ledger().setText(position, LedgerColumn::Qty, u"1"_s);
        ledger().setChecked(position, true);
    }
    auto *totals = find<QLabel>(u"lblTotals"_s);
    settle();
    // The price is 160 x 1.10 = 176.00. The margin is measured against the price: 16 / 176 = 9.1%.
    EXPECT_EQ(totals->text(), u"Cost: $160.00    Price: $176.00    Margin: $16.00 (9.1%)    "
                              u"Tax (0%): $0.00    Total: $176.00"_s);
    QAbstractItemModel *model = ledgerView()->model();
    EXPECT_EQ(model->data(model->index(0, LedgerView::Price)).toString(), u"110.00"_s);

    QAction *included = find<QAction>(u"mnuIncluded"_s);
    QAction *optional = find<QAction>(u"mnuOptional"_s);
    QAction *ownMarkup = find<QAction>(u"mnuOwnMarkup"_s);
    EXPECT_EQ(included->text().remove(u'&'), u"Included in the row above"_s);
    EXPECT_EQ(optional->text().remove(u'&'), u"Optional"_s);
    EXPECT_FALSE(included->isEnabled());
    ledger().select(3);
    ASSERT_TRUE(optional->isEnabled());
    // An optional row drops out of the totals, which takes the mouse's 10.00 off the cost line
    // below.
    optional->trigger();
    EXPECT_TRUE(ledger().row(3).facts.optional);
    EXPECT_TRUE(optional->isChecked());
    EXPECT_EQ(find<QAction>(u"mnuUndo"_s)->text().remove(u'&'), u"Undo Optional"_s);
    ledger().select(2);
    // The ticks in the menu follow the selected row: RAM is not optional, though Mouse is.
    EXPECT_FALSE(optional->isChecked());
    included->trigger();
    EXPECT_TRUE(ledger().row(2).facts.included);

    // Choosing Own Markup asks for the percentage, so the answer has to be queued first.
    dialogs->queueInput(u"50"_s);
    ownMarkup->trigger();
    EXPECT_EQ(ledger().row(2).facts.ownMarkup, Decimal::fromPlain("50"));
    EXPECT_EQ(ownMarkup->text().remove(u'&'), u"Own Markup (50%)"_s);
    settle();
    // The cost is 100 + 50 = 150.00, without the optional mouse. PC at 10% gives 110 and RAM at
    // its own 50% gives 75, together 185.00; 35 / 185 = 18.9%. Included or not, RAM's price still
    // counts.
    EXPECT_EQ(totals->text(), u"Cost: $150.00    Price: $185.00    Margin: $35.00 (18.9%)    "
                              u"Tax (0%): $0.00    Total: $185.00"_s);
    // Chosen again, the row takes the quote's markup back.
    ownMarkup->trigger();
    // No input was queued for this second choice: taking the own markup away asks nothing.
    EXPECT_FALSE(ledger().row(2).facts.ownMarkup);
    find<QAction>(u"mnuUndo"_s)->trigger();
    EXPECT_EQ(ledger().row(2).facts.ownMarkup, Decimal::fromPlain("50"));

    // A markup that will not do is refused with why.
    ledger().select(1);
    // -100 is the limit itself and is refused, since it would bring the price down to 0. The row
    // keeps the quote's markup.
    dialogs->queueInput(u"-100"_s);
    ownMarkup->trigger();
    EXPECT_FALSE(ledger().row(1).facts.ownMarkup);
    EXPECT_EQ(dialogs->messages().last(), u"The markup must be above -100 %."_s);
}

TEST_F(LedgerEditingWindow, AddCurrentLocationTakesTheBrowsersAddress)
{
    showLedger({{u"a"_s, u"1"_s}});
    browser->location = u"https://shop.example/listing?page=2"_s;
    ledger().select(1);
    find<QAction>(u"mnuAddLoc"_s)->trigger();
    EXPECT_EQ(ledger().text(1, LedgerColumn::Link), u"https://shop.example/listing?page=2"_s);

    // Position 0 clears the selection, and the command then reports an index error instead of
    // writing a link anywhere.
    ledger().select(0);
    find<QAction>(u"mnuAddLoc"_s)->trigger();
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in frmMain mnuAddLoc. Error: "
                          u"35600    Index out of bounds"_s});
}

TEST_F(LedgerEditingWindow, ClickingAProductsBoxCopiesItWithoutOpeningItsLink)
{
    showProducts();
    // View row 1 is "Drive B", whose cost "$1,234.5" has to be read with its sign and separator
    // and comes out as 1,234.50.
    QTest::mouseClick(productView()->viewport(), Qt::LeftButton, {}, checkBoxPoint(1));
    settle();
    EXPECT_EQ(checkedProducts(), QStringList{u"Drive B"_s});
    ASSERT_EQ(ledger().rowCount(), 1);
    EXPECT_EQ(ledger().text(1, LedgerColumn::ExtCost), u"1,234.50"_s);
    EXPECT_TRUE(ledger().isChecked(1));
    EXPECT_EQ(ledger().text(1, LedgerColumn::RunningTotal), u"1,234.50"_s);
    EXPECT_EQ(window->statusPanelText(2), u"https://shop.example/b"_s);
    // A click on the box copies the product; opening the link is left to clicks elsewhere in the
    // row.
    EXPECT_TRUE(browser->visited.isEmpty());

    // A cost that is not a number: the report, and the row as far as it got.
    QTest::mouseClick(productView()->viewport(), Qt::LeftButton, {}, checkBoxPoint(2));
    settle();
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in frmMain lvProducts_ItemClick. "
                          u"Error: 13    Type mismatch"_s});
    // The row was added and given its quantity before "call" failed as a cost, so it stays in the
    // ledger, unticked.
    ASSERT_EQ(ledger().rowCount(), 2);
    EXPECT_EQ(ledger().text(2, LedgerColumn::Qty), u"1"_s);
    EXPECT_FALSE(ledger().isChecked(2));
    // "Drive B" lost its tick when "Case C" got one, though its ledger row stays.
    EXPECT_EQ(checkedProducts(), QStringList{u"Case C"_s});
}

TEST_F(LedgerEditingWindow, ClickingAProductRowOpensItsLinkAndKeepsTheItemsPage)
{
    showProducts();
    // A ticked ledger row with a total of its own, to show that opening a link leaves the ledger
    // as it is.
    const int position = ledger().appendRow(u"board"_s);
    ledger().setText(position, LedgerColumn::Cost, u"4"_s);
    ledger().setChecked(position, true);
    // Column 1 lies clear of the check box, which is in column 0, so this counts as a click on the
    // row.
    QTest::mouseClick(productView()->viewport(), Qt::LeftButton, {}, rowPoint(productView(), 0, 1));
    settle();
    EXPECT_EQ(browser->visited, QStringList{u"https://shop.example/a"_s});
    EXPECT_EQ(window->statusPanelText(2), u"https://shop.example/a"_s);
    EXPECT_EQ(ledger().text(1, LedgerColumn::RunningTotal), u"4.00"_s);
    // The product tab stays in front while the browser takes the address.
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_TRUE(checkedProducts().isEmpty());
    EXPECT_EQ(ledger().rowCount(), 1);
}

TEST_F(LedgerEditingWindow, AProductLinkThatIsNoWebAddressIsShownAsTextAndNotOpened)
{
    showProducts();
    const QString link = u"javascript:alert('<b>x</b>')"_s;
    // Position 1 is the first row of the view, the one clicked next. The markup in the link would
    // show if a label rendered it.
    products().setLink(1, link);
    QTest::mouseClick(productView()->viewport(), Qt::LeftButton, {}, rowPoint(productView(), 0, 1));
    settle();
    EXPECT_TRUE(browser->visited.isEmpty());
    EXPECT_EQ(
        dialogs->messages(),
        QStringList{u"Tavisk opens only web addresses (http or https) in its browser: "_s + link});
    // Every panel of the status bar shows its text as it is, markup and all.
    EXPECT_EQ(window->statusPanelText(2), link);
    const QList<QLabel *> panels = find<QStatusBar>(u"StatusBar1"_s)->findChildren<QLabel *>();
    // With no labels found, the loop below would pass without having checked anything.
    ASSERT_FALSE(panels.isEmpty());
    for (const QLabel *panel : panels)
        EXPECT_EQ(panel->textFormat(), Qt::PlainText) << panel->objectName().toStdString();
}

TEST_F(LedgerEditingWindow, AnyKeyInTheProductListChecksAllAndCopiesNothing)
{
    showProducts();
    QTreeView *view = productView();
    view->setCurrentIndex(view->model()->index(0, 0));
    // A printing key, a movement key, two with modifiers and a modifier pressed alone: each has to
    // tick the whole list.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Space, Qt::NoModifier},
                {Qt::Key_Down, Qt::NoModifier},
                {Qt::Key_A, Qt::ShiftModifier},
                {Qt::Key_Delete, Qt::ControlModifier},
                {Qt::Key_Shift, Qt::ShiftModifier}};
    for (const auto &k : keys) {
        // Every pass starts with just position 2 ticked, so three ticks show that the key sets
        // boxes and does not merely toggle them.
        for (int position = 1; position <= products().count(); ++position)
            products().setChecked(position, position == 2);
        QTest::keyClick(view, k.key, k.modifiers);
        EXPECT_EQ(checkedProducts().size(), 3) << k.key;
        // Down does not move the current row, as it would in a plain tree view.
        EXPECT_EQ(view->currentIndex().row(), 0) << k.key;
    }
    // Ticking by key copies nothing into the ledger, unlike a click on a box.
    EXPECT_EQ(ledger().rowCount(), 0);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(browser->visited.isEmpty());
}

TEST_F(LedgerEditingWindow, TabStillLeavesTheProductList)
{
    showProducts();
    // Focus can be checked only in an active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    productView()->setFocus();
    settle();
    ASSERT_TRUE(productView()->hasFocus());
    // Tab does both: it ticks every product, as other keys do, and still moves the focus on.
    QTest::keyClick(productView(), Qt::Key_Tab);
    EXPECT_EQ(checkedProducts().size(), 3);
    EXPECT_FALSE(productView()->hasFocus());
}

TEST_F(LedgerEditingWindow, TheSupplierMenuChecksAllProducts)
{
    PopupCloser closer;
    showProducts();
    // One box is ticked beforehand, so that Check All starts from a mixed list.
    products().setChecked(1, true);
    const QPoint at = rowPoint(productView(), 2, 1);
    QTest::mouseClick(productView()->viewport(), Qt::RightButton, {}, at);
    auto *menu = find<QMenu>(u"mnuSup"_s);
    // Asserted because the rest of the test works on this open menu.
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_EQ(menu->title(), u"Supplier"_s);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction *checkAll = menu->actions().first();
    EXPECT_EQ(checkAll->objectName(), u"mnuAll"_s);
    EXPECT_EQ(checkAll->text(), u"Check All"_s);
    EXPECT_LT((menu->pos() - productView()->viewport()->mapToGlobal(at)).manhattanLength(), 3);

    // Clicked with the mouse instead of triggered, so that the menu also closes the way it does
    // for a user.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(checkAll).center());
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(checkedProducts().size(), 3);
    // Checking all fills no ledger rows, just as with the keys.
    EXPECT_EQ(ledger().rowCount(), 0);
    EXPECT_TRUE(browser->visited.isEmpty());
}

} // namespace
