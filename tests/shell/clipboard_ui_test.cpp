/*
 * Drives the window's copy and paste actions through the real desktop clipboard and checks both
 * directions. A fixture builds and shows a window with scripted dialogs, the tests fill its
 * ledger, trigger an action by object name or send a key, then compare the clipboard, the ledger
 * and the grid's model. A small parser turns copied text back into item and cost pairs, so that
 * one list of pairs serves as the input, the expected copy and the expected paste. The clipboard
 * is shared state and is emptied after each test.
 */
#include "document/ledger.h"
#include "shell/frm_main.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// The Edit menu's Copy and Paste in the real window, through the desktop's clipboard.
class ClipboardWindow : public ::testing::Test
{
protected:
    // The window must be exposed before a test starts, since the keyboard test needs it active and
    // its grid focused.
    void SetUp() override
    {
        window = scriptedWindow(dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, so the window may not be there yet.
        if (window)
            window->hide();
        QGuiApplication::clipboard()->clear();
    }

    // The ASSERT leaves only this helper, not the calling test, and needs the void return type.
    // Pending events are handled before returning, so callers can check results at once.
    void trigger(const QString &name)
    {
        QAction *action = window->findChild<QAction *>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
    Ledger &ledger() const { return window->document().ledger(); }
    // Reads the ledger itself, whose positions count from 1, as item and cost pairs in row order.
    Rows rows() const
    {
        Rows all;
        for (int position = 1; position <= ledger().rowCount(); ++position)
            all.emplace_back(ledger().text(position, LedgerColumn::Item),
                             ledger().text(position, LedgerColumn::Cost));
        return all;
    }
    // Counts rows in the grid's model rather than in the ledger, so a paste that reaches the
    // ledger but not the view is noticed.
    int shownRows() const
    {
        return window->findChild<QTableView *>(u"MSHFlexGrid1"_s)->model()->rowCount();
    }

    // Set by scriptedWindow. The fixture does not delete it.
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<frmMain> window;
};

// Reads the copied text as a spreadsheet's text import would: lines at CR LF, each a quoted
// item and a quoted cost joined by a comma, with the program's mark after the last quote.
Rows readAsSpreadsheet(const QString &text)
{
    Rows rows;
    QStringList lines = text.split(u"\r\n"_s);
    // Splitting text that ends in CR LF leaves one empty piece at the end. It is taken off here,
    // so the loop sees only real lines.
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
    for (const QString &line : lines) {
        EXPECT_TRUE(line.startsWith(u'"') && line.endsWith(u"\"VLT"_s)) << line.toStdString();
        // Drops five characters: the opening quote and the closing quote with its three-letter
        // mark. For "Fan","call"VLT, 15 characters long, the ten from index 1 remain: Fan","call.
        const QString fields = line.mid(1, line.size() - 5);
        // The split is at quote, comma, quote, not at a bare comma, so "Case, black" stays one
        // item. In Fan","call it is found at 3: the item is the first 3 characters and the cost
        // starts at 6.
        const qsizetype comma = fields.indexOf(u"\",\""_s);
        rows.emplace_back(fields.left(comma), fields.mid(comma + 3));
    }
    return rows;
}

TEST_F(ClipboardWindow, CopyGoesToASpreadsheetAndPastesBack)
{
    // The values hold what could break a quoted, comma-separated line: a comma and a quote inside
    // an item, a comma inside a cost, and a cost that is no number.
    const Rows original = {
        {u"Case, black"_s, u"45.00"_s}, {u"5.25\" bay"_s, u"$1,234.56"_s}, {u"Fan"_s, u"call"_s}};
    for (const auto &[item, cost] : original)
        fillLedger(ledger(), {{item, cost}});
    trigger(u"mnuCopy"_s);
    const QString copied = QGuiApplication::clipboard()->text();
    ASSERT_EQ(readAsSpreadsheet(copied), original);

    // The spreadsheet hands the cells back as tab-separated lines.
    QString cells;
    for (const auto &[item, cost] : readAsSpreadsheet(copied))
        cells += item + u'\t' + cost + u"\r\n"_s;
    QGuiApplication::clipboard()->setText(cells);
    // Without emptying the ledger the comparison below would also see the rows that were copied.
    ledger().clear();
    trigger(u"mnuPaste"_s);
    EXPECT_EQ(rows(), original);
    EXPECT_EQ(shownRows(), 3);
    for (int position = 1; position <= 3; ++position)
        EXPECT_FALSE(ledger().isChecked(position));

    // The copied block itself pastes back as the same rows, appended.
    QGuiApplication::clipboard()->setText(copied);
    trigger(u"mnuPaste"_s);
    Rows twice = original;
    twice.insert(twice.end(), original.begin(), original.end());
    EXPECT_EQ(rows(), twice);
    EXPECT_EQ(shownRows(), 6);
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(ClipboardWindow, CopyHandsOtherProgramsATableBesideTheText)
{
    // The first row has a quantity and an extended cost, the second has neither. The plain text
    // carries just item and cost for both, while the table has to show all four columns.
    fillLedger(ledger(), {{u"Case & <lid>"_s, u"45.00"_s, true, u"2"_s, u"90.00"_s},
                          {u"Fan"_s, u"7.50"_s, false}});
    trigger(u"mnuCopy"_s);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), u"\"Case & <lid>\",\"45.00\"VLT\r\n\"Fan\",\"7.50\"VLT\r\n"_s);
    ASSERT_TRUE(data->hasHtml());

    // Read as a mail or a word processor reads it: one table, a header row and a row an item.
    QTextDocument html;
    html.setHtml(data->html());
    QTextTable *table = nullptr;
    // currentTable gives null for a block outside a table, so the walk goes on to the first block
    // inside one.
    for (QTextBlock block = html.begin(); block.isValid() && !table; block = block.next())
        table = QTextCursor(block).currentTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 4);
    const auto cell = [table](int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    // Row by row, four cells each, as the loop below reads them. The item's & and angle brackets
    // come back intact only if the HTML escaped them.
    const QStringList expected = {u"Item"_s,         u"Cost"_s,  u"Qty."_s, u"Ext. Cost"_s,
                                  u"Case & <lid>"_s, u"45.00"_s, u"2"_s,    u"90.00"_s,
                                  u"Fan"_s,          u"7.50"_s,  QString(), QString()};
    QStringList cells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            cells.append(cell(row, column));
    EXPECT_EQ(cells, expected);
}

TEST_F(ClipboardWindow, CtrlCAndCtrlVInTheLedgerCopyAndPasteRows)
{
    fillLedger(ledger(), {{u"Case"_s, u"45.00"_s}, {u"Fan"_s, u"9.50"_s}});
    trigger(u"mnuCopy"_s);
    const QString rowsAsCopied = QGuiApplication::clipboard()->text();
    // Overwrites the menu's copy, so the check after Ctrl+C cannot pass on text left from before.
    QGuiApplication::clipboard()->setText(u"kept"_s);

    window->findChild<QTabWidget *>(u"SSTab2"_s)->setCurrentIndex(0);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *view = window->findChild<QTableView *>(u"MSHFlexGrid1"_s);
    view->setFocus(Qt::TabFocusReason);
    // One row is selected, yet the key must copy both.
    view->selectRow(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());

    // Every row, not the cell in focus.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), rowsAsCopied);
    // Pasted once: the two rows come back after the two there.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    // Two rows and one paste make four. A key handled twice, by the menu action and by the view,
    // would give six.
    EXPECT_EQ(rows(), (Rows{{u"Case"_s, u"45.00"_s},
                            {u"Fan"_s, u"9.50"_s},
                            {u"Case"_s, u"45.00"_s},
                            {u"Fan"_s, u"9.50"_s}}));

    // In a text box the keys are the box's own.
    window->findChild<QTabWidget *>(u"SSTab2"_s)->setCurrentIndex(3);
    auto *box = window->findChild<QLineEdit *>(u"txtCustInfo1"_s);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, u"Ann"_s);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The box's own text, not the ledger's rows, shows that the menu's Copy did not take the key.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Ann"_s);
    EXPECT_EQ(ledger().rowCount(), 4);
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(ClipboardWindow, APictureOnTheClipboardIsNoText)
{
    fillLedger(ledger(), {{u"Case"_s, u"45.00"_s}});
    // An image gives the clipboard content without text, which is a different case from an empty
    // clipboard.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    trigger(u"mnuPaste"_s);
    EXPECT_EQ(dialogs->messages(), QStringList{u"There is no text on the Clipboard."_s});
    EXPECT_EQ(dialogs->shown().front().icon, Dialogs::Icon::None);
    EXPECT_EQ(rows(), (Rows{{u"Case"_s, u"45.00"_s}}));
}

} // namespace
