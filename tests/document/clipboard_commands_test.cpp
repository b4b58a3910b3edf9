/*
 * Exercises the way ledger rows travel through the clipboard and back. Copy writes a line of
 * quoted item and cost ending in VLT for each row, with an HTML table beside it; paste reads the
 * text alone and picks one of several readings by its shape. A single marked row without a line
 * break replaces the selected row, while copied blocks and tab-separated or plain lines are
 * appended, unless they don't fit or the user declines. The steps of a test share the fixture's
 * ledger, clipboard and dialogs, so a test clears what an earlier step left behind.
 */
#include "document/clipboard_commands.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "support/fake_clipboard.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;

// A row of the copy layout, without its line break.
QString marked(const QString &item, const QString &cost)
{
    // The item goes in without doubling its quotes, just as copyLedger writes it, so the text
    // isn't standard CSV: Fan, "quiet" becomes "Fan, "quiet"","7.50"VLT.
    return u'"' + item + u"\",\""_s + cost + u"\"VLT"_s;
}

using Pairs = std::vector<std::pair<QString, QString>>;

Pairs itemsAndCosts(const Ledger &ledger)
{
    // Positions in a ledger count from 1, so the loop runs up to and including rowCount.
    Pairs pairs;
    for (int position = 1; position <= ledger.rowCount(); ++position)
        pairs.emplace_back(ledger.text(position, LedgerColumn::Item),
                           ledger.text(position, LedgerColumn::Cost));
    return pairs;
}

class ClipboardCommands : public ::testing::Test
{
protected:
    // Three rows whose other columns a paste must leave alone; the first is checked.
    void fillThree()
    {
        fillLedger(ledger, {{u"A"_s, u"10.00"_s, true, u"2"_s, u"20.00"_s, u"http://a"_s},
                            {u"B"_s, u"20.00"_s, false, u"3"_s, u"60.00"_s, u"http://b"_s},
                            {u"C"_s, u"30.00"_s, false}});
        // Only A is checked, so the running total is 10.00 in all three rows; the paste tests
        // count on that figure.
        updateRunningTotals(ledger, dialogs);
    }
    void paste(const QString &text)
    {
        clipboard.content = text;
        pasteIntoLedger(ledger, clipboard, dialogs);
    }

    Ledger ledger;
    ScriptedDialogs dialogs;
    FakeClipboard clipboard;
};

TEST_F(ClipboardCommands, CopyWritesEveryRowInTheMarkedLayout)
{
    // Checked or not, empty items too; quotes and commas in an item are copied unchanged.
    fillLedger(
        ledger,
        {{u"Case"_s, u"45.00"_s}, {u"Fan, \"quiet\""_s, u"7.50"_s, false}, {u""_s, u""_s, false}});
    copyLedger(ledger, clipboard);
    EXPECT_EQ(clipboard.content, u"\"Case\",\"45.00\"VLT\r\n\"Fan, \"quiet\"\",\"7.50\"VLT\r\n"
                                 u"\"\",\"\"VLT\r\n"_s);

    ledger.clear();
    copyLedger(ledger, clipboard);
    EXPECT_EQ(clipboard.content, QString());
    // After copying an empty ledger the clipboard holds an empty text, which is not the same as no
    // text: a paste adds nothing but shows no message either.
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_TRUE(dialogs.shown().empty());
}

// The table Copy puts beside its text, cell by cell: the header row, then the expected rows.
QString htmlTable(const std::vector<std::array<QString, 4>> &rows)
{
    // Link, non-taxable mark and running totals are not part of the table. Cells go in as passed,
    // so the caller writes them already escaped and the escaping is tested against literal text.
    QString html = u"<html><head><meta charset=\"utf-8\"></head><body><table>\n"
                   u"<tr><th>Item</th><th>Cost</th><th>Qty.</th><th>Ext. Cost</th></tr>\n"_s;
    for (const auto &cells : rows) {
        html += u"<tr>"_s;
        for (const QString &cell : cells)
            html += u"<td>"_s + cell + u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    return html + u"</table></body></html>\n"_s;
}

TEST_F(ClipboardCommands, CopyPutsAnHtmlTableBesideTheText)
{
    struct Case
    {
        const char *name;
        std::vector<TestRow> rows;
        std::vector<std::array<QString, 4>> cells;
    };
    const Case cases[] = {
        {"ordinary rows, checked or not, in ledger order",
         {{u"Case"_s, u"45.00"_s, true, u"2"_s, u"90.00"_s, u"http://a"_s, u"1"_s},
          {u"Fan"_s, u"7.50"_s, false, u""_s, u""_s, u"http://b"_s}},
         {{u"Case"_s, u"45.00"_s, u"2"_s, u"90.00"_s}, {u"Fan"_s, u"7.50"_s, u""_s, u""_s}}},
        {"an empty row is a row of empty cells",
         {{u""_s, u""_s, false}},
         {{u""_s, u""_s, u""_s, u""_s}}},
        {"markup characters are escaped in every cell",
         {{u"<b>5.25\" bay</b> & \"black\""_s, u"<1>"_s, true, u"&2"_s, u"\"3\""_s}},
         {{u"&lt;b&gt;5.25&quot; bay&lt;/b&gt; &amp; &quot;black&quot;"_s, u"&lt;1&gt;"_s,
           u"&amp;2"_s, u"&quot;3&quot;"_s}}},
        {"texts not in ASCII stay as they are",
         {{u"Gehäuse – schwarz"_s, u"€45"_s}},
         {{u"Gehäuse – schwarz"_s, u"€45"_s, u""_s, u""_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ledger.clear();
        // fillLedger adds to the rows already there, so calling it row by row builds up the whole
        // case.
        for (const TestRow &row : c.rows)
            fillLedger(ledger, {row});
        QString text;
        for (const TestRow &row : c.rows)
            text += marked(row.item, row.cost) + CrLf;

        copyLedger(ledger, clipboard);
        EXPECT_EQ(clipboard.content, text) << "the text form is unchanged";
        EXPECT_EQ(clipboard.html, htmlTable(c.cells));
        EXPECT_EQ(ledgerHtmlTable(ledger), htmlTable(c.cells));

        // Paste reads the text and leaves the table alone.
        pasteIntoLedger(ledger, clipboard, dialogs);
        // Each copied line ends in a break, so even a single copied row is appended instead of
        // replacing one, and the row count doubles.
        EXPECT_EQ(ledger.rowCount(), static_cast<int>(2 * c.rows.size()));
        for (int position = 1; position <= static_cast<int>(c.rows.size()); ++position)
            EXPECT_EQ(ledger.text(position + static_cast<int>(c.rows.size()), LedgerColumn::Item),
                      ledger.text(position, LedgerColumn::Item));
    }
}

TEST_F(ClipboardCommands, CopyOfAnEmptyLedgerPutsTheEmptyTextAlone)
{
    clipboard.setTextAndHtml(u"old"_s, u"<p>old</p>"_s);
    copyLedger(ledger, clipboard);
    EXPECT_EQ(clipboard.content, QString());
    // The old table must go too, or a program that prefers HTML would paste rows the ledger no
    // longer has.
    EXPECT_FALSE(clipboard.html.has_value());
    EXPECT_EQ(ledgerHtmlTable(ledger), QString());
}

TEST_F(ClipboardCommands, CopySkipsAClipboardStepThatFails)
{
    fillLedger(ledger, {{u"Case"_s, u"45.00"_s}});
    clipboard.content = u"old"_s;
    clipboard.failClear = true;
    copyLedger(ledger, clipboard);
    // A failed clear doesn't stop the copy: the text is set over the old one.
    EXPECT_EQ(clipboard.content, marked(u"Case"_s, u"45.00"_s) + CrLf);

    clipboard.failClear = false;
    clipboard.failSetText = true;
    copyLedger(ledger, clipboard);
    // This time the clear went through and only the setting failed, so the old text is gone and
    // the clipboard is left with nothing.
    EXPECT_FALSE(clipboard.content.has_value());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ClipboardCommands, PasteWithoutTextSaysSoAndChangesNothing)
{
    // An empty clipboard, or one holding a picture: no text either way.
    fillThree();
    const Pairs before = itemsAndCosts(ledger);
    clipboard.content.reset();
    pasteIntoLedger(ledger, clipboard, dialogs);
    // ASSERT, since front() on an empty list would be undefined behaviour.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto &box = dialogs.shown().front();
    EXPECT_EQ(box.kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(box.text, u"There is no text on the Clipboard."_s);
    EXPECT_EQ(box.icon, Dialogs::Icon::None);
    EXPECT_EQ(box.buttons, Dialogs::Buttons::Ok);
    EXPECT_EQ(box.title, QString());
    EXPECT_EQ(itemsAndCosts(ledger), before);
}

struct PasteCase
{
    const char *name;
    QString text;
    // 0 selects nothing; 1 to 3 are A to C.
    int selected; // in the three-row ledger
    Pairs expected;
};

TEST_F(ClipboardCommands, PasteLayouts)
{
    const Pairs old = {{u"A"_s, u"10.00"_s}, {u"B"_s, u"20.00"_s}, {u"C"_s, u"30.00"_s}};
    // Appending layouts leave the three old rows in front, so the expected list is those plus the
    // added ones.
    const auto plus = [&old](Pairs added) {
        Pairs all = old;
        all.insert(all.end(), added.begin(), added.end());
        return all;
    };
    const Pairs caseAndFan = plus({{u"Case"_s, u"45.00"_s}, {u"Fan"_s, u"7.50"_s}});
    // The line break decides between two readings of the same row: marked text alone replaces the
    // selected row, while with a final line break it is a block of one and is appended. Lines that
    // don't all end in VLT are taken as tab-separated, and a marked one among them lands whole in
    // the item. A break at the very end doesn't make an extra empty row.
    const PasteCase cases[] = {
        {"tab block", u"Case\t45.00\r\nFan\t7.50\r\n"_s, 2, caseAndFan},
        {"tab block without the last line break", u"Case\t45.00\r\nFan\t7.50"_s, 2, caseAndFan},
        {"tab block with bare line feeds", u"Case\t45.00\nFan\t7.50\n"_s, 2, caseAndFan},
        {"no tab: the item alone", u"Case\r\nFan\t7.50"_s, 0,
         plus({{u"Case"_s, u""_s}, {u"Fan"_s, u"7.50"_s}})},
        {"several tabs: first two fields", u"Case\t45.00\t1\thttp://x\r\n\t\t\r\n"_s, 0,
         plus({{u"Case"_s, u"45.00"_s}, {u""_s, u""_s}})},
        {"an empty line is an empty row", u"Case\t45.00\r\n\r\nFan\t7.50\r\n"_s, 0,
         plus({{u"Case"_s, u"45.00"_s}, {u""_s, u""_s}, {u"Fan"_s, u"7.50"_s}})},
        {"quotes mean nothing between tabs", u"5.25\" bay, \"black\t\"45\""_s, 0,
         plus({{u"5.25\" bay, \"black"_s, u"\"45\""_s}})},
        {"empty text", u""_s, 2, old},
        {"a NUL stays in its cell", u"Ca\0se\t45.00"_s, 0, plus({{u"Ca\0se"_s, u"45.00"_s}})},
        {"a lone CR inside a line becomes a space", u"Case\rblack\t45.00\r\nFan\t7.50\r"_s, 0,
         plus({{u"Case black"_s, u"45.00"_s}, {u"Fan"_s, u"7.50 "_s}})},
        {"marked row with a lone CR",
         marked(u"Case\rblack"_s, u"45.00"_s),
         1,
         {{u"Case black"_s, u"45.00"_s}, old[1], old[2]}},
        {"marked row replaces the selected row",
         marked(u"Case"_s, u"45.00"_s),
         2,
         {old[0], {u"Case"_s, u"45.00"_s}, old[2]}},
        {"marked row keeps a comma inside the quotes",
         marked(u"Case, black"_s, u"1,045.00"_s),
         1,
         {{u"Case, black"_s, u"1,045.00"_s}, old[1], old[2]}},
        {"marked row with no row selected", marked(u"Case"_s, u"45.00"_s), 0, old},
        // The quote reader sees the comma inside the unbalanced quotes: no comma outside them,
        // so the item step fails and the cost step reads from the second character.
        {"marked row with unbalanced quotes",
         u"\"Case,\"45.00\"VLT"_s,
         3,
         {old[0], old[1], {u""_s, u"Case,\"45.00"_s}}},
        {"copied block appends",
         marked(u"Case"_s, u"45.00"_s) + CrLf + marked(u"Fan"_s, u"7.50"_s) + CrLf, 2, caseAndFan},
        {"copied block of one row appends", marked(u"Case"_s, u"45.00"_s) + CrLf, 2,
         plus({{u"Case"_s, u"45.00"_s}})},
        {"copied block without the last line break",
         marked(u"Case"_s, u"45.00"_s) + CrLf + marked(u"Fan"_s, u"7.50"_s), 2, caseAndFan},
        {"copied block skips a line that is not item and cost",
         marked(u"Case"_s, u"45.00"_s) + u"\r\nCaseVLT\r\n\"VLT\r\n\"Case\"VLT\r\n"_s +
             marked(u"Fan"_s, u"7.50"_s) + CrLf,
         2, caseAndFan},
        {"mixed lines are a tab block", u"Case\t45.00\r\n"_s + marked(u"Fan"_s, u"7.50"_s), 2,
         plus({{u"Case"_s, u"45.00"_s}, {marked(u"Fan"_s, u"7.50"_s), u""_s}})},
    };
    for (const PasteCase &c : cases) {
        SCOPED_TRACE(c.name);
        ledger.clear();
        dialogs.clear();
        fillThree();
        ledger.select(c.selected);
        paste(c.text);
        EXPECT_EQ(itemsAndCosts(ledger), c.expected);
        EXPECT_TRUE(dialogs.shown().empty());
        // The old rows keep their other columns and check boxes; new rows are unchecked with
        // nothing but their item, cost and running totals.
        EXPECT_TRUE(ledger.isChecked(1));
        EXPECT_EQ(ledger.text(1, LedgerColumn::Qty), u"2"_s);
        EXPECT_EQ(ledger.text(2, LedgerColumn::Link), u"http://b"_s);
        for (int position = 4; position <= ledger.rowCount(); ++position) {
            EXPECT_FALSE(ledger.isChecked(position));
            for (int column : {LedgerColumn::Qty, LedgerColumn::ExtCost, LedgerColumn::Link,
                               LedgerColumn::NonTaxable})
                EXPECT_EQ(ledger.text(position, column), QString());
            // New rows are unchecked, so they carry on the 10.00 of row A, whatever they cost.
            EXPECT_EQ(ledger.text(position, LedgerColumn::RunningTotal), u"10.00"_s);
        }
    }
}

TEST_F(ClipboardCommands, MarkedRowIntoAnEmptyLedgerAppendsOneRow)
{
    // An empty ledger has no row to replace, so here the marked row is appended; in a filled
    // ledger without a selection it is dropped.
    paste(marked(u"Case"_s, u"45.00"_s));
    EXPECT_EQ(itemsAndCosts(ledger), (Pairs{{u"Case"_s, u"45.00"_s}}));
    EXPECT_FALSE(ledger.isChecked(1));
    EXPECT_EQ(ledger.text(1, LedgerColumn::RunningTotal), u"0.00"_s);
}

TEST_F(ClipboardCommands, MarkedRowReplacementIsTotalled)
{
    fillThree();
    ledger.select(1);
    paste(marked(u"Board"_s, u"$1,100.50"_s));
    // Row 1 keeps its check mark, so its new cost of $1,100.50 is the whole total, and the
    // unchecked rows below repeat it. Replacing the row without totalling again would leave 10.00
    // there.
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::RunningTotal),
              (QStringList{u"1,100.50"_s, u"1,100.50"_s, u"1,100.50"_s}));
    EXPECT_EQ(ledger.text(1, LedgerColumn::Qty), u"2"_s);
}

TEST_F(ClipboardCommands, CopyThenPasteRestoresEveryItemAndCost)
{
    // Items from store pages hold quotes and commas, balanced or not.
    const Pairs rows = {{u"Case, black"_s, u"45.00"_s},
                        {u"3.5\" drive"_s, u"$1,234.56"_s},
                        {u"5.25\" bay, black"_s, u"7.50"_s},
                        {u"He said \"hi\", ok"_s, u"call"_s},
                        {u"a,\"b\""_s, u""_s},
                        {u"\"quoted\""_s, u"1"_s},
                        {u"\",\""_s, u"2"_s},
                        {u""_s, u""_s},
                        {u"ends in VLT"_s, u"3"_s},
                        {u"tab\there"_s, u"4"_s}};
    for (const auto &[item, cost] : rows)
        fillLedger(ledger, {{item, cost}});
    copyLedger(ledger, clipboard);
    // A selected row doesn't matter to a copied block; the rows must still go to the end.
    ledger.select(2);
    pasteIntoLedger(ledger, clipboard, dialogs);
    Pairs twice = rows;
    twice.insert(twice.end(), rows.begin(), rows.end());
    // Costs are compared as text: $1,234.56 and call come back unchanged, not reformatted as
    // numbers.
    EXPECT_EQ(itemsAndCosts(ledger), twice);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ClipboardCommands, ABlockEndsAsPlacingItLineByLineWould)
{
    // Stale totals in the old rows, costs that are not numbers, and a ledger the block fills to
    // the last row a quote can hold.
    const Pairs lines = {{u"Case"_s, u"45.00"_s},
                         {u"Cable"_s, u"call"_s},
                         {u"Fan"_s, u"$"_s},
                         {u"Board"_s, u"1,100.50"_s},
                         {u"Note"_s, u""_s}};
    QString text;
    for (const auto &[item, cost] : lines)
        text += item + u'\t' + cost + CrLf;

    // Three starting rows, MaxRows - 8 fillers and the five lines make exactly MaxRows, the
    // largest block that still fits; the run with 0 covers a short ledger.
    for (int fill : {0, Ledger::MaxRows - 8}) {
        SCOPED_TRACE(fill);
        const auto start = [&](Ledger &target) {
            fillLedger(target, {{u"A"_s, u"10.00"_s, true, u"2"_s, u"20.00"_s},
                                {u"B"_s, u"oops"_s},
                                {u"C"_s, u"$1,000"_s, false}});
            std::vector<LedgerRow> filler(static_cast<size_t>(fill));
            for (LedgerRow &row : filler)
                row.setColumn(LedgerColumn::Cost, u"1"_s);
            target.appendRows(std::move(filler));
            target.setText(1, LedgerColumn::RunningTotal, u"stale"_s);
        };
        Ledger pasted;
        start(pasted);
        clipboard.content = text;
        pasteIntoLedger(pasted, clipboard, dialogs);

        Ledger placed;
        start(placed);
        int k = 0;
        // placePastedRow is given the line's number counted from 1, hence the increment before its
        // value is used.
        for (const auto &[item, cost] : lines)
            placePastedRow(placed, dialogs, item, cost, ++k);

        // The counts must agree before the loop reads rows of both. The loop stops at the first
        // difference, as EXPECT could print tens of thousands.
        ASSERT_EQ(pasted.rowCount(), placed.rowCount());
        for (int position = 1; position <= placed.rowCount(); ++position)
            ASSERT_EQ(pasted.row(position), placed.row(position)) << position;
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

const QString tooManyRows =
    u"Nothing was pasted: with these rows the quote would hold more than 32,767 rows."_s;

// Rows are never dropped: a block that does not fit whole adds none and says so, and so does a
// line placed into a full ledger.
TEST_F(ClipboardCommands, ABlockThatDoesNotFitAddsNoRow)
{
    fillThree();
    // 3 + (MaxRows - 5) leaves room for two rows, one short of the three lines that follow.
    ledger.appendRows(std::vector<LedgerRow>(static_cast<size_t>(Ledger::MaxRows - 5)));
    // The whole rows are kept for comparing, so a changed total would show as well as an added
    // row.
    const std::vector<LedgerRow> before = ledger.rows();
    paste(u"Case\t45.00\r\nFan\t7.50\r\nBoard\t99.00\r\n"_s);
    EXPECT_EQ(ledger.rows(), before);
    EXPECT_EQ(dialogs.messages(), QStringList{tooManyRows});
    EXPECT_EQ(dialogs.shown().front().icon, Dialogs::Icon::Warning);

    dialogs.clear();
    // Two more rows fill the ledger up, so even one line must be refused.
    ledger.appendRows(std::vector<LedgerRow>(2));
    placePastedRow(ledger, dialogs, u"Case"_s, u"45.00"_s, 1);
    EXPECT_EQ(ledger.rowCount(), Ledger::MaxRows);
    EXPECT_EQ(dialogs.messages(), QStringList{tooManyRows});
}

TEST_F(ClipboardCommands, AMegabyteOfText)
{
    // A megabyte of tab-separated lines, more than a quote holds: none is pasted.
    fillThree();
    QString block;
    // Each line is 31 or 32 characters, so a megabyte gives about 32,870 lines, barely more than
    // the 32,767 rows a quote holds. One more character per line would let the block fit and the
    // test would fail.
    for (int line = 1; block.size() < 1024 * 1024; ++line)
        block += u"Item %1 of the block\t%2.99\r\n"_s.arg(line, 6, 10, QChar(u'0')).arg(line % 100);
    paste(block);
    EXPECT_EQ(ledger.rowCount(), 3);
    // The tabs keep the question about many lines of plain text from coming up; the one message is
    // the refusal.
    EXPECT_EQ(dialogs.messages(), QStringList{tooManyRows});

    // A single marked row of a megabyte: its closing quote lies beyond where the quote reader
    // can count, so the item step fails and the cost step reads from the second character.
    dialogs.clear();
    ledger.clear();
    fillThree();
    ledger.select(2);
    const QString longItem(1024 * 1024, u'x');
    paste(marked(longItem, u"9.99"_s));
    EXPECT_EQ(ledger.text(2, LedgerColumn::Item), QString());
    // What stands between the opening quote and the closing quote with its VLT is taken as the
    // cost: the long item, then the inner quotes and comma, then 9.99.
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), longItem + u"\",\"9.99"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Link), u"http://b"_s);
    EXPECT_EQ(ledger.rowCount(), 3);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ClipboardCommands, MoreThanAHundredLinesOfPlainTextAskFirst)
{
    // The separator settles how the lines are read: with a space they are plain text, with a tab
    // cells from a spreadsheet.
    const auto lines = [](int count, const QString &separator) {
        QString text;
        for (int line = 1; line <= count; ++line)
            text += u"Line %1"_s.arg(line) + separator + u"1.00\n"_s;
        return text;
    };
    const QString question = u"Add 250 lines of text as rows?"_s;

    // No adds nothing; Yes adds every line.
    fillThree();
    dialogs.queueAnswer(Dialogs::Answer::No);
    paste(lines(250, u" "_s));
    EXPECT_EQ(dialogs.messages(), QStringList{question});
    EXPECT_EQ(dialogs.shown().back().icon, Dialogs::Icon::Question);
    EXPECT_EQ(ledger.rowCount(), 3);
    dialogs.clear();
    dialogs.queueAnswer(Dialogs::Answer::Yes);
    paste(lines(250, u" "_s));
    EXPECT_EQ(dialogs.messages(), QStringList{question});
    EXPECT_EQ(ledger.rowCount(), 253);
    // Without a tab the whole line goes into the item, and the 1.00 isn't taken for a cost. It
    // lands in row 3 + 250 = 253.
    EXPECT_EQ(ledger.text(253, LedgerColumn::Item), u"Line 250 1.00"_s);

    // A hundred lines, cells from a spreadsheet and the program's own rows go in unasked.
    for (const QString &text : {lines(100, u" "_s), lines(250, u"\t"_s),
                                QString(marked(u"Case"_s, u"1.00"_s) + CrLf).repeated(250)}) {
        ledger.clear();
        dialogs.clear();
        paste(text);
        EXPECT_TRUE(dialogs.shown().empty());
        // The shortest of the three texts gives 100 rows, the others 250.
        EXPECT_GE(ledger.rowCount(), 100);
    }
    // Two answers were queued for the two long plain texts; both used means that the question came
    // up each time.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ClipboardCommands, PasteSkipsAClipboardStepThatFails)
{
    // Asking for text fails: the paste goes on and reads the text.
    fillThree();
    clipboard.content = u"Case\t45.00"_s;
    clipboard.failHasText = true;
    pasteIntoLedger(ledger, clipboard, dialogs);
    // Three rows and the one pasted. A clipboard that can't say whether it holds text is not
    // treated as having none, so the message doesn't appear.
    EXPECT_EQ(ledger.rowCount(), 4);

    // Getting the text fails: nothing to place.
    clipboard.failHasText = false;
    clipboard.failText = true;
    pasteIntoLedger(ledger, clipboard, dialogs);
    // Still four: a failed read adds no row and shows no message, unlike a clipboard without text.
    EXPECT_EQ(ledger.rowCount(), 4);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
