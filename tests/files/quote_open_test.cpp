#include "document/app_error.h"
#include "document/file_access.h"
#include "document/ledger.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/settings_store.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_logo.h"
#include "files/quote_open.h"
#include "files/quote_save.h"
#include "files/text_editor.h"
#include "support/golden_cases.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using TestEnvironment::readBytes;
using TestEnvironment::writeBytes;

// The macro has to expand to a string literal, because QStringLiteral accepts nothing else. The
// tests read from this folder and copy a file out of it before they change it.
const QString Fixtures = QStringLiteral(TAVISK_FIXTURES) + u"/quotes"_s;

// Builds the full report of a failed read from the part that varies, as in "53    File not found".
// The results are compared for equality, so the wording here must match the reader's report letter
// for letter, spelling and spaces included.
QString printReport(const QString &tail)
{
    return u"There has beed an unexpected error in modProcedures Print_Quote. Error: "_s + tail;
}

// Picks the error number out of a report. The number runs from the end of the fixed lead to the
// first space, so "53    File not found" gives 53. A text with another lead gives -1, which is in
// none of the expected numbers, and toInt gives 0 when no number follows the lead.
int reportNumber(const QString &message)
{
    const QString lead = printReport(QString());
    if (!message.startsWith(lead))
        return -1;
    return message.mid(lead.size()).section(u' ', 0, 0).toInt();
}

// Collects one grid row as a list as long as the grid has columns. Row 0 is the grid's header, so
// the first item row of a file is row 1.
QStringList gridRow(const QuoteBrowserGrid &grid, int row)
{
    QStringList cells;
    for (int column = 0; column < grid.gridColumns(); ++column)
        cells.append(grid.cell(row, column));
    return cells;
}

// A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, a lone "\r\n"
// gives one empty line and an empty file gives none. The encoding is judged from the bytes: 0xE9
// followed by a space cannot be UTF-8, so that file is taken as Windows-1252.
TEST(TextFileLines, EveryLineEndAndEncoding)
{
    const QString folder = TestEnvironment::freshFolder();
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {u"a"_s, u"b"_s}},
        {"a\rb\nc", {u"a"_s, u"b"_s, u"c"_s}},
        {"a\r\n\r\nb", {u"a"_s, u""_s, u"b"_s}},
        {"\r\n", {u""_s}},
        {"", {}},
        {"caf\xE9 \x80\r\n", {u"café €"_s}},         // Windows-1252
        {"caf\xC3\xA9 \xE2\x82\xAC", {u"café €"_s}}, // valid UTF-8
        {"\xEF\xBB\xBF\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n",
         {u"Łódź"_s}}, // byte-order mark
    };
    // The counter gives each case a file of its own and is printed on failure, so "3" points at
    // the third entry of the table.
    int n = 0;
    for (const auto &c : cases) {
        const QString path = folder + u"/f%1.txt"_s.arg(++n);
        writeBytes(path, c.bytes);
        EXPECT_EQ(readTextFileLines(path), c.lines) << n;
    }
    // A path that does not exist and a path that is a folder must stay apart as 53 and 75. The
    // explicit QString gives both pairs the same type, which the braced list needs even where +
    // yields a string builder expression.
    for (const auto &[path, number] :
         {std::pair{QString(folder + u"/missing.vlt"_s), 53}, std::pair{folder, 75}}) {
        // ADD_FAILURE is reached only if the call returns, so a read that throws nothing fails the
        // test instead of passing unnoticed.
        try {
            readTextFileLines(path);
            ADD_FAILURE() << number;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), number);
        }
    }
}

// The splitter has to take both rows with doubled quotes and rows with lone quotes inside a field.
// When a case is added here, the older ones must still hold, because quotes saved either way have
// to open.
TEST(ItemRowSplit, QuotedFieldsAndTheOlderRules)
{
    // Each entry pairs a raw line with the fields expected from it. In "a, ""b""" the outer quotes
    // go, each doubled quote becomes one and the comma stays, which gives a, "b". A field that was
    // never closed still loses one character at each end, so "unclosed with only its opening quote
    // ends as unclose.
    const struct
    {
        QString line;
        QStringList fields;
    } cases[] = {
        {u"\"Board\",\"1,234.56\",\"2\",\"http://x\",\"~CHECKED~\""_s,
         {u"Board"_s, u"1,234.56"_s, u"2"_s, u"http://x"_s, u"~CHECKED~"_s}},
        {u"\"27\"\" monitor\",\"199\",\"1\",\"\""_s, {u"27\" monitor"_s, u"199"_s, u"1"_s, u""_s}},
        // Written by older versions: a lone quote inside the item.
        {u"\"27\" monitor\",\"199\",\"1\",\"\""_s, {u"27\" monitor"_s, u"199"_s, u"1"_s, u""_s}},
        {u"\"a, \"\"b\"\"\",\"\""_s, {u"a, \"b\""_s, u""_s}},
        // Unquoted fields lose their first and last characters, as they always did.
        {u"[x],\"y\""_s, {u"x"_s, u"y"_s}},
        {u"\"unclosed"_s, {u"unclose"_s}},
        // A character beyond the Basic Multilingual Plane is taken off whole.
        {u"\U0001F5A5Monitor\U0001F5B1,\"1\""_s, {u"Monitor"_s, u"1"_s}},
        {u"x\U0001F5B1,\"1\""_s, {u""_s, u"1"_s}},
        {u"\"\""_s, {u""_s}},
        // Written before quotes were doubled: an item or a link ending in a quote.
        {u"\"Dell 27\"\",\"299.00\",\"1\",\"http://x\""_s,
         {u"Dell 27\""_s, u"299.00"_s, u"1"_s, u"http://x"_s}},
        {u"\"a\",\"1\",\"1\",\"http://x?q=\"\""_s, {u"a"_s, u"1"_s, u"1"_s, u"http://x?q=\""_s}},
        // Written now: the same item with its quote doubled, and a quote before a comma inside.
        {u"\"Dell 27\"\"\",\"299.00\",\"1\",\"http://x\""_s,
         {u"Dell 27\""_s, u"299.00"_s, u"1"_s, u"http://x"_s}},
        {u"\"LG 27\"\", 4K\",\"1\""_s, {u"LG 27\", 4K"_s, u"1"_s}},
        // Written now from a quantity ending in two quotes and a comma: no older row guess.
        {u"\"Fan\",\"1\"\"\"\",\",\"\""_s, {u"Fan"_s, u"1\"\","_s, u""_s}},
        {u"\"\"\"\"\"\",\"\"\"\""_s, {u"\"\""_s, u"\""_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitItemRow(c.line, u","_s), c.fields) << c.line.toStdString();
    // The delimiter is an argument: with a semicolon, the one inside the quotes belongs to the
    // field b;c.
    EXPECT_EQ(splitItemRow(u"\"a\";\"b;c\""_s, u";"_s), (QStringList{u"a"_s, u"b;c"_s}));
    // A field must have two characters to lose, one at each end. These lines hold a field of one
    // character or none: a, the nothing after a trailing comma, the empty line, x, and one symbol
    // that takes two UTF-16 units but counts as a single character.
    for (const QString &line :
         {u"a,\"b\""_s, u"\"a\","_s, u""_s, u"\"a\",x"_s, u"\U0001F5A5,\"1\""_s}) {
        try {
            splitItemRow(line, u","_s);
            ADD_FAILURE() << line.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::InvalidArgument) << line.toStdString();
        }
    }
}

// GoogleTest builds a new fixture object for every test, so the folder, quote, grid and dialogs
// start fresh each time. Within one test they keep their state from step to step, and several
// tests depend on that.
class QuoteOpen : public ::testing::Test
{
protected:
    // Opens a file through the file dialog: the path is queued as the user's answer, the grid is
    // emptied and the outcome is then shown in the dialogs. An empty path stands for a cancelled
    // dialog. Since the outcome is reported here, dialogs.messages() holds whatever the opening
    // had to say.
    void open(const QString &path)
    {
        dialogs.queueFile(path);
        grid.clearCells();
        // Reported as the window reports it.
        openQuoteFile(doc, grid, dialogs).outcome.report(dialogs);
    }
    // Loads the browser's rows and shows how it ended as the browser window shows it.
    bool load()
    {
        // The loading itself only returns its Outcome. Reporting it here is what makes a failure
        // visible in dialogs.messages(), which the callers compare.
        const Outcome loaded = loadRowsIntoLedger(grid, doc.ledger(), dialogs);
        loaded.report(dialogs);
        return loaded.done();
    }
    // Ledger positions count from 1, unlike the grid, where row 0 is the header and columns count
    // from 0.
    QString ledgerText(int position, int column) const
    {
        return doc.ledger().text(position, column);
    }

    // Declared first, and in the base class, so that the file paths which the Logo fixture builds
    // from it in its own initializers find it ready.
    QString folder = TestEnvironment::freshFolder();
    QuoteDocument doc;
    QuoteBrowserGrid grid;
    ScriptedDialogs dialogs;
};

// Follows one fixture file through both stages. Opening fills the header fields and the grid but
// leaves the ledger alone, which the row appended first makes visible: it is still the only row
// after the opening and is gone after the load.
TEST_F(QuoteOpen, AFileInTheOriginalLayoutOpensIntoTheWindowAndTheBrowser)
{
    // The ledger keeps its rows until they are loaded.
    doc.ledger().appendRow(u"kept until loading"_s);
    const QString path = Fixtures + u"/original.vlt"_s;
    open(path);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.shown()[0].filter, u"Veltrane Quote (*.vlt)|*.vlt"_s);
    EXPECT_EQ(doc.logoAlignment(), LogoAlignment::Right);
    EXPECT_EQ(doc.text(QuoteField::LogoPath), u""_s);
    EXPECT_EQ(doc.text(QuoteField::Date), u"11/30/2026"_s);
    EXPECT_EQ(doc.text(QuoteField::CustInfo2), u"Smith & Sons"_s);
    EXPECT_EQ(doc.text(QuoteField::CustInfo6), u"555-0101"_s);
    EXPECT_EQ(doc.text(QuoteField::Phrase), u"Builders of fine PCs\r\nsince 1999"_s);
    EXPECT_EQ(doc.text(QuoteField::IntInfo1), u"Joe Writer"_s);
    EXPECT_EQ(doc.text(QuoteField::IntInfo6), u"555-0201"_s);
    EXPECT_EQ(doc.text(QuoteField::PCDesc), u"A quiet office PC."_s);
    EXPECT_EQ(doc.text(QuoteField::ProductID), u"Office 3000"_s);
    EXPECT_EQ(doc.text(QuoteField::Footer), u"Prices valid for 30 days."_s);
    EXPECT_EQ(doc.text(QuoteField::WarStatement), u"One year parts and labor.\r\n\r\nCall us."_s);
    EXPECT_EQ(doc.text(QuoteField::WarItem), u"Extended warranty"_s);
    EXPECT_EQ(doc.text(QuoteField::WarCost), u"99"_s);
    EXPECT_EQ(doc.text(QuoteField::FileName), path);
    EXPECT_EQ(doc.windowCaption(), u"original.vlt \u2014 Tavisk"_s);

    // Three rows, the grid's last row empty; six columns from the first row's five commas.
    EXPECT_EQ(grid.caption(), path + u" - Total records = 3"_s);
    // Five grid rows are the header, the three items and the empty last row.
    EXPECT_EQ(grid.gridRows(), 5);
    // Four commas part the five fields of the first row and a fifth stands inside 1,234.56.
    // Counting 5 commas and adding 1 gives 6 columns, so the sixth cell of that row stays empty.
    EXPECT_EQ(grid.gridColumns(), 6);
    EXPECT_EQ(gridRow(grid, 1),
              (QStringList{u"Mainboard"_s, u"1,234.56"_s, u"2"_s, u"http://example.com/board"_s,
                           u"~CHECKED~"_s, u""_s}));
    EXPECT_EQ(gridRow(grid, 2).mid(0, 4), (QStringList{u"Café fan"_s, u"12.50"_s, u"1"_s, u""_s}));
    EXPECT_EQ(gridRow(grid, 4), QStringList(6));
    EXPECT_TRUE(grid.takeColumnCount());
    EXPECT_EQ(doc.ledger().rowCount(), 1);

    // Load to ledger: every row, the charge row without an extended cost.
    ASSERT_TRUE(load());
    ASSERT_EQ(doc.ledger().rowCount(), 3);
    EXPECT_TRUE(doc.ledger().isChecked(1));
    EXPECT_FALSE(doc.ledger().isChecked(2));
    EXPECT_TRUE(doc.ledger().isChecked(3));
    // An extended cost is cost times quantity, 1,234.56 x 2 = 2469.12, and it is kept as a plain
    // number. The running totals below are formatted as money, with grouping and two decimals.
    EXPECT_EQ(ledgerText(1, LedgerColumn::ExtCost), u"2469.12"_s);
    EXPECT_EQ(ledgerText(2, LedgerColumn::ExtCost), u"12.5"_s);
    EXPECT_EQ(ledgerText(3, LedgerColumn::ExtCost), u""_s);
    // Only checked rows count. Rows 1 and 3 give 1,234.56 + 340 = 1,574.56, and the unchecked fan
    // at 12.50 is left out. The extended total stays at 2,469.12 because the charge row has no
    // extended cost to add.
    EXPECT_EQ(ledgerText(3, LedgerColumn::RunningTotal), u"1,574.56"_s);
    EXPECT_EQ(ledgerText(3, LedgerColumn::ExtRunningTotal), u"2,469.12"_s);
    EXPECT_EQ(ledgerText(1, LedgerColumn::Link), u"http://example.com/board"_s);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Loading again gives the same ledger.
    std::vector<LedgerRow> first;
    // The rows are copied before the second load, so the comparison is with values which that load
    // cannot change. Position p lies at index p - 1 of the copies.
    for (int p = 1; p <= 3; ++p)
        first.push_back(doc.ledger().row(p));
    ASSERT_TRUE(load());
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(doc.ledger().row(p) == first[static_cast<size_t>(p - 1)]);
}

// Saves one quote and opens the file into another, so that nothing can match merely because it was
// still in memory. A new header field is compared by the loop over the enum without a change here,
// but it shows a loss only if it is given a value other than its default above.
TEST_F(QuoteOpen, EverythingSavedComesBack)
{
    // A quote with every field filled, a logo, checked and unchecked rows, grouped costs, a
    // double quote inside an item and a charge row.
    const QString logo = folder + u"/logo.png"_s;
    // The sides differ, 8 by 4, so the size check further down would notice a swapped width and
    // height as well as a picture that was not loaded.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    QuoteDocument saved;
    saved.setLogoAlignment(LogoAlignment::Center);
    saved.setText(QuoteField::LogoPath, logo);
    saved.setText(QuoteField::Date, u"12/15/2026"_s);
    for (int line = 1; line <= 6; ++line) {
        saved.setText(QuoteDocument::custInfo(line), u"customer %1"_s.arg(line));
        saved.setText(QuoteDocument::intInfo(line), u"integrator %1"_s.arg(line));
    }
    saved.setText(QuoteField::Phrase, u"Phrase one\r\nPhrase two"_s);
    saved.setText(QuoteField::PCDesc, u"First\r\n\r\nThird"_s);
    saved.setText(QuoteField::ProductID, u"Workstation"_s);
    saved.setText(QuoteField::Footer, u"Footer"_s);
    saved.setText(QuoteField::WarStatement, u"Statement\r\nmore"_s);
    saved.setText(QuoteField::WarItem, u"Warranty"_s);
    saved.setText(QuoteField::WarCost, u"49.95"_s);
    Ledger &rows = saved.ledger();
    // The rows are chosen for what could break a line of the file: a quote and a comma in one
    // item, grouped and dollar costs, an empty quantity, a letter outside Windows-1252 and a link
    // with a comma in it.
    const struct
    {
        QString item;
        QString cost;
        QString qty;
        QString link;
        bool checked;
    } items[] = {
        {u"27\" monitor, wide"_s, u"1,234.56"_s, u"2"_s, u"http://m"_s, true},
        {u"Mouse"_s, u"$9.99"_s, u"1"_s, u""_s, false},
        {u"Assembly, Devilery, and Setup Charges"_s, u"340"_s, u""_s, u""_s, true},
        {u"Łódź cable"_s, u"5"_s, u"3"_s, u"http://c?a=1,b=2"_s, false},
    };
    // appendRow gives the position of the new row, and the other cells and the mark are then set
    // at that position.
    for (const auto &item : items) {
        const int p = rows.appendRow(item.item);
        rows.setText(p, LedgerColumn::Cost, item.cost);
        rows.setText(p, LedgerColumn::Qty, item.qty);
        rows.setText(p, LedgerColumn::Link, item.link);
        rows.setChecked(p, item.checked);
    }
    dialogs.queueFile(folder + u"/full.vlt"_s);
    saveQuote(saved, dialogs, SaveKind::Save).report(dialogs);

    open(folder + u"/full.vlt"_s);
    ASSERT_TRUE(load());
    // One message in all: the save announces itself, while the opening and the load after it add
    // nothing.
    EXPECT_EQ(dialogs.messages(), QStringList{u"Quote Saved."_s});
    // Runs through the fields by their enum values, from 0 to QuoteFieldCount - 1. Four fields are
    // left out of the comparison: OnePC, TwoOrMore, Tax and ToDay.
    for (int i = 0; i < QuoteFieldCount; ++i) {
        const auto field = static_cast<QuoteField>(i);
        if (field != QuoteField::OnePC && field != QuoteField::TwoOrMore &&
            field != QuoteField::Tax && field != QuoteField::ToDay) {
            EXPECT_EQ(doc.text(field), saved.text(field)) << i;
        }
    }
    EXPECT_EQ(doc.logoAlignment(), LogoAlignment::Center);
    EXPECT_EQ(doc.logoPicture().size(), QSize(8, 4));
    EXPECT_EQ(grid.caption(), folder + u"/full.vlt - Total records = 4"_s);
    ASSERT_EQ(doc.ledger().rowCount(), 4);
    for (int p = 1; p <= 4; ++p) {
        for (int column :
             {LedgerColumn::Item, LedgerColumn::Cost, LedgerColumn::Qty, LedgerColumn::Link})
            EXPECT_EQ(ledgerText(p, column), rows.text(p, column)) << p << " " << column;
        EXPECT_EQ(doc.ledger().isChecked(p), rows.isChecked(p)) << p;
    }
    // Here too 1,234.56 x 2 = 2469.12. The charge has no extended cost, and the running total on
    // the last row is that of the checked rows 1 and 3, 1,234.56 + 340 = 1,574.56. The unchecked
    // last row repeats the total without adding its 5.
    EXPECT_EQ(ledgerText(1, LedgerColumn::ExtCost), u"2469.12"_s);
    EXPECT_EQ(ledgerText(3, LedgerColumn::ExtCost), u""_s);
    EXPECT_EQ(ledgerText(4, LedgerColumn::RunningTotal), u"1,574.56"_s);
}

// The comparison is between the quote as it stands after saving and the quote read back. Saving
// turns line breaks in one-line values into spaces in the saved quote itself, so both sides hold
// the cleaned text.
TEST_F(QuoteOpen, LineBreaksEveryCharacterAndQuotesComeBack)
{
    // Every character of Windows-1252 and of the Latin and CJK ranges, in every kind of value,
    // with line breaks pasted into one-line values and quotes where the rows are cut.
    QString latin;
    // Runs from the space up to U+024F and leaves out U+007F to U+009F, which are control
    // characters and not text.
    for (char16_t c = 0x20; c < 0x250; ++c) {
        if (c != 0x7F && (c < 0x80 || c >= 0xA0))
            latin += QChar(c);
    }
    // These are the characters that Windows-1252 keeps at bytes 0x80 to 0x9F. Their code points
    // lie elsewhere in Unicode, so the loop above cannot produce them all.
    for (char16_t c : {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                       0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178})
        latin += QChar(c);
    QString cjk;
    // Five hundred ideographs from U+4E00 on, none of which Windows-1252 can hold, so this file
    // has to be written in a Unicode encoding.
    for (char16_t c = 0x4E00; c < 0x4E00 + 500; ++c)
        cjk += QChar(c);

    QuoteDocument saved;
    saved.setText(QuoteField::CustInfo1, u"JOSÉ’S PC SHOP"_s);
    // Holds all three kinds of line break. Each becomes one space, and "\r\n" counts as a single
    // break, so the saved value is "pasted across three lines". The phrase below is a value of
    // several lines and keeps its break.
    saved.setText(QuoteField::CustInfo2, u"pasted\r\nacross\rthree\nlines"_s);
    saved.setText(QuoteField::CustInfo3, latin);
    saved.setText(QuoteField::IntInfo1, cjk);
    saved.setText(QuoteField::Phrase, u"JOSÉ’S\r\nPC\u00A0SHOP"_s);
    saved.setText(QuoteField::ProductID, u"Product\nName"_s);
    saved.setText(QuoteField::WarCost, u"1\r"_s);
    // Each row gives item, cost, mark, quantity, a value left at its default, and link. The last
    // row stops after the cost and leaves the rest at their defaults.
    fillLedger(saved.ledger(),
               {{u"Dell 27\"\r\nmonitor"_s, u"1,299.00"_s, true, u"1"_s, {}, u"http://x/\"a\""_s},
                {latin, u"\"5\""_s, false, u"2\r"_s, {}, u"\nhttp://y"_s},
                {cjk, u"7"_s}});
    const QString path = folder + u"/every.vlt"_s;
    dialogs.queueFile(path);
    saveQuote(saved, dialogs, SaveKind::Save).report(dialogs);
    ASSERT_EQ(dialogs.messages(), QStringList{u"Quote Saved."_s});
    EXPECT_EQ(saved.text(QuoteField::CustInfo2), u"pasted across three lines"_s);
    EXPECT_EQ(saved.ledger().text(1, LedgerColumn::Item), u"Dell 27\" monitor"_s);

    open(path);
    ASSERT_TRUE(load());
    // Still the one message of the save: neither the opening nor the load found anything to
    // report.
    EXPECT_EQ(dialogs.messages(), QStringList{u"Quote Saved."_s});
    for (QuoteField field :
         {QuoteField::CustInfo1, QuoteField::CustInfo2, QuoteField::CustInfo3, QuoteField::IntInfo1,
          QuoteField::Phrase, QuoteField::ProductID, QuoteField::WarCost})
        EXPECT_EQ(doc.text(field), saved.text(field)) << static_cast<int>(field);
    ASSERT_EQ(doc.ledger().rowCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        for (int column :
             {LedgerColumn::Item, LedgerColumn::Cost, LedgerColumn::Qty, LedgerColumn::Link})
            EXPECT_EQ(ledgerText(p, column), saved.ledger().text(p, column)) << p << column;
        EXPECT_EQ(doc.ledger().isChecked(p), saved.ledger().isChecked(p)) << p;
    }
}

// Bytes C9 92 also form a valid two-byte UTF-8 sequence, for U+0252. Written as plain
// Windows-1252, this name would be read back as UTF-8 with a wrong letter, so the writer puts a
// byte-order mark in front and uses UTF-8.
TEST_F(QuoteOpen, Windows1252BytesThatLookLikeUtf8AreWrittenAsUtf8)
{
    QuoteDocument saved;
    saved.setText(QuoteField::CustInfo1, u"JOSÉ’S PC SHOP"_s); // É’ is C9 92 in Windows-1252
    const QString path = folder + u"/jose.vlt"_s;
    dialogs.queueFile(path);
    saveQuote(saved, dialogs, SaveKind::Save).report(dialogs);
    EXPECT_TRUE(readBytes(path).startsWith("\xEF\xBB\xBF"));
    open(path);
    EXPECT_EQ(doc.text(QuoteField::CustInfo1), u"JOSÉ’S PC SHOP"_s);

    // Any other file stays Windows-1252, byte for byte.
    saved.setText(QuoteField::CustInfo2, u"café"_s);
    // No dialog answer is queued for the second save, so the current file name has to lead it to
    // the same path. The added é is byte E9 followed by a line end, which is not valid UTF-8. The
    // whole file can then no longer be mistaken for UTF-8, and Windows-1252 without a mark is
    // enough.
    saved.setText(QuoteField::FileName, path);
    saveQuote(saved, dialogs, SaveKind::Save).report(dialogs);
    EXPECT_TRUE(readBytes(path).contains("\r\ncaf\xE9\r\n"));
    EXPECT_FALSE(readBytes(path).startsWith("\xEF\xBB\xBF"));
}

// The amounts go beyond common number types: 5,000,000,000 x 2,000,000,000 is 10^19, more than a
// signed 64-bit integer holds. Adding the 36 of the cable needs all 20 digits, while doubles of
// that size lie 2,048 apart and would lose it.
TEST_F(QuoteOpen, LoadingWorksOutExactAmountsInEveryLocale)
{
    const QString path = folder + u"/amounts.vlt"_s;
    QuoteDocument saved;
    fillLedger(saved.ledger(), {{u"Cable"_s, u"12"_s, true, u"3"_s},
                                {u"Disk"_s, u"5000000000"_s, true, u"2000000000"_s}});
    dialogs.queueFile(path);
    saveQuote(saved, dialogs, SaveKind::Save).report(dialogs);

    // The Ext. Cost written for the ledger's own use reads back wherever the quote is loaded,
    // in ASCII digits and without an exponent.
    for (const QLocale &locale :
         {QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        // Both the opening and the load run under the changed default locale. The extended cost
        // must come out in the same plain ASCII form each time, while the running total follows
        // the locale, so its expected text is made with that locale's own format.
        QLocale::setDefault(locale);
        open(path);
        ASSERT_TRUE(load());
        const NumberFormat numbers(locale);
        EXPECT_EQ(ledgerText(1, LedgerColumn::ExtCost), u"36"_s);
        EXPECT_EQ(ledgerText(2, LedgerColumn::ExtCost), u"10000000000000000000"_s);
        EXPECT_EQ(ledgerText(2, LedgerColumn::ExtRunningTotal),
                  numbers.money(*Decimal::fromPlain("10000000000000000036")))
            << locale.name().toStdString();
    }
    // The default locale belongs to the whole process. It is put back because the checks below and
    // the tests that follow expect American number forms.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    open(path);
    ASSERT_TRUE(load());
    EXPECT_EQ(ledgerText(2, LedgerColumn::ExtRunningTotal), u"10,000,000,000,000,000,036.00"_s);

    // Amounts are exact: 1.5 of 0.69 is 1.035, shown as 1.04 (halves to the even cent).
    QuoteDocument cable;
    fillLedger(cable.ledger(), {{u"Cable"_s, u"0.69"_s, true, u"1.5"_s}});
    dialogs.queueFile(path);
    saveQuote(cable, dialogs, SaveKind::Save).report(dialogs);
    open(path);
    ASSERT_TRUE(load());
    // The stored extended cost keeps its third decimal; only the total shown as money is rounded.
    // Rounding the cost first would lose the exact 1.035.
    EXPECT_EQ(ledgerText(1, LedgerColumn::ExtCost), u"1.035"_s);
    EXPECT_EQ(ledgerText(1, LedgerColumn::ExtRunningTotal), u"1.04"_s);
}

// The files of quotes/bad and the number of the report each gives.
const std::pair<QString, int> BadFileReports[] = {
    {u"truncated.vlt"_s, 62},
    {u"ends_before_warranty_cost.vlt"_s, 62},
    {u"seven_customers.vlt"_s, 35600},
    {u"seven_integrators.vlt"_s, 35600},
    {u"short_field.vlt"_s, 5},
    {u"csv_export.vlt"_s, 35600},
    {u"binary.vlt"_s, 62},
    {u"empty.vlt"_s, 62},
};

// Lists the folder itself instead of repeating names, and serves both the check of the table and
// the parameters of BadFile, so the two cannot look at different sets of files.
std::vector<GoldenCase> badFiles()
{
    return goldenCases(Fixtures + u"/bad"_s, u"*.vlt"_s);
}

// The folder holds a file for each report number, and no file without one.
TEST_F(QuoteOpen, EachBadFileHasItsReportNumber)
{
    // Both lists are sorted first, because the order of the table and that of the folder mean
    // nothing. Comparing whole lists catches both a file without a number and a number whose file
    // is gone.
    QStringList listed;
    for (const GoldenCase &c : badFiles())
        listed.append(QFileInfo(c.file).fileName());
    QStringList reported;
    for (const auto &[name, number] : BadFileReports)
        reported.append(name);
    listed.sort();
    reported.sort();
    EXPECT_EQ(listed, reported);
}

// Joins the shared fixture with one file of the folder as the parameter, so each bad file passes
// or fails as a test of its own.
class BadFile : public QuoteOpen, public testing::WithParamInterface<GoldenCase>
{
};

// A bad file is reported with its number as a warning, leaves a fresh window's caption and browser
// as they were, and nothing is written beside it.
TEST_P(BadFile, IsReportedAndNothingIsWritten)
{
    // The number is looked up by file name. A file that is not in the table stops here with a
    // message naming it, before the iterator is used.
    const QString name = QFileInfo(GetParam().file).fileName();
    const auto reported =
        std::find_if(std::begin(BadFileReports), std::end(BadFileReports),
                     [&](const std::pair<QString, int> &report) { return report.first == name; });
    ASSERT_NE(reported, std::end(BadFileReports)) << "no report number for " << name.toStdString();
    // The folder is listed before the read and again at the end; equal lists show that the read
    // left no new file there.
    const QStringList before = QDir(Fixtures + u"/bad"_s).entryList(QDir::Files);
    // A quote, grid and dialogs of its own, so that the captions checked below are those of a
    // window in which nothing was opened.
    QuoteDocument fresh;
    QuoteBrowserGrid freshGrid;
    ScriptedDialogs answers;
    for (int i = 0; i < 3; ++i)
        answers.queueFile(QString()); // a logo that is not found is not replaced
    const Outcome read = readQuoteFile(fresh, freshGrid, answers, Fixtures + u"/bad/"_s + name);
    const QStringList messages = read.texts();
    ASSERT_TRUE(read.failed()) << name.toStdString();
    ASSERT_FALSE(messages.isEmpty()) << name.toStdString();
    // The failure is the last message; others may come before it, such as one about a logo that
    // was not found. The icon and title are therefore also taken from the last notice.
    EXPECT_EQ(reportNumber(messages.back()), reported->second) << messages.back().toStdString();
    EXPECT_EQ(read.notices().back().icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(read.notices().back().title.isEmpty());
    EXPECT_EQ(fresh.windowCaption(), u"Tavisk"_s) << name.toStdString();
    EXPECT_EQ(freshGrid.caption(), u"CSV Import"_s);
    EXPECT_TRUE(freshGrid.takeColumnCount());
    EXPECT_EQ(QDir(Fixtures + u"/bad"_s).entryList(QDir::Files), before);
}

// Makes one test for each file found. A new file in the folder gets its test by itself, but it
// also needs its line in BadFileReports.
INSTANTIATE_TEST_SUITE_P(QuoteOpen, BadFile, testing::ValuesIn(badFiles()), GoldenCaseName());

// Fields read before the failure keep their new values, the others their old ones.
TEST_F(QuoteOpen, FieldsReadBeforeAFailureKeepTheirNewValuesTheOthersTheirOldOnes)
{
    // Reading fills the quote as it goes and does not undo it on failure. The read stops at the
    // seventh customer line, when the six customer fields are already set and the phrase, which
    // comes later in the file, has not been reached.
    doc.setText(QuoteField::Phrase, u"old phrase"_s);
    readQuoteFile(doc, grid, dialogs, Fixtures + u"/bad/seven_customers.vlt"_s);
    EXPECT_EQ(doc.text(QuoteField::CustInfo6), u"555-0101"_s);
    EXPECT_EQ(doc.text(QuoteField::Phrase), u"old phrase"_s);
}

TEST_F(QuoteOpen, RowsCutShortAndBytesThatAreNotUtf8OpenWithoutHarm)
{
    // Byte C3 opens a two-byte UTF-8 sequence that 28 cannot complete, so the whole file is
    // decoded as Windows-1252, where the two bytes read Ã and (. The row added at the end becomes
    // the fifth in the ledger.
    const QByteArray quote = readBytes(QStringLiteral(TAVISK_FIXTURES) + u"/cli/quote.vlt"_s);
    ASSERT_FALSE(quote.isEmpty());
    const QString path = folder + u"/cut.vlt"_s;
    // Bytes that are not UTF-8 make the file Windows-1252; the last row ends inside its quotes.
    writeBytes(path, quote + "\"Fan \xC3\x28\",\"7.5");
    open(path);
    ASSERT_TRUE(load());
    EXPECT_EQ(dialogs.messages(), QStringList());
    ASSERT_EQ(doc.ledger().rowCount(), 5);
    EXPECT_EQ(ledgerText(5, LedgerColumn::Item), u"Fan Ã("_s);
    EXPECT_EQ(ledgerText(5, LedgerColumn::Cost), u"7."_s); // the older rule: ends taken off
}

// Here readQuoteFile is called directly, so the report is taken from the Outcome and not from the
// dialogs. Nothing is shown unless a caller reports it.
TEST_F(QuoteOpen, MissingFilesFoldersAndHugeLines)
{
    EXPECT_EQ(readQuoteFile(doc, grid, dialogs, folder + u"/nowhere.vlt"_s).texts(),
              QStringList{printReport(u"53    File not found"_s)});
    EXPECT_EQ(
        readQuoteFile(doc, grid, dialogs, folder).texts(),
        QStringList{printReport(u"75    Path/File access error: "_s + folder + u" is a folder"_s)});

    // A one-megabyte customer line and a one-megabyte item row read whole.
    QFile original(Fixtures + u"/original.vlt"_s);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    const QByteArray huge(1 << 20, 'x');
    // 1 << 20 is 1,048,576 characters. They go once in place of the first customer line and once
    // as the item of a fourth row, which is why the grid is then asked for row 4.
    bytes.replace("Ann Smith", huge);
    bytes += "\"" + huge + "\",\"1\",\"1\",\"\"\r\n";
    writeBytes(folder + u"/huge.vlt"_s, bytes);
    const Outcome read = readQuoteFile(doc, grid, dialogs, folder + u"/huge.vlt"_s);
    EXPECT_FALSE(read.failed());
    EXPECT_TRUE(read.notices().empty());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(doc.text(QuoteField::CustInfo1).size(), 1 << 20);
    EXPECT_EQ(grid.cell(4, 0).size(), 1 << 20);
}

// A FIFO would hang the open for good and a device or a huge file fill the memory: only
// regular files of at most 64 MB are read, and the report says why.
TEST_F(QuoteOpen, OnlyRegularFilesOfSaneSizeAreRead)
{
    // Each case brings its path and the reason expected in the report, so the same check runs for
    // every kind of refused file.
    const auto cases = TestEnvironment::refusedFiles(folder, u".vlt"_s);
    for (const auto &c : cases) {
        EXPECT_EQ(readQuoteFile(doc, grid, dialogs, c.path).texts(),
                  QStringList{printReport(u"75    Path/File access error: "_s + c.why)});
    }

    // Exactly 64 MB may still be read.
    const QString huge = cases.back().path;
    // The path of the last refused case is used again, now for a file of exactly 64 x 1024 x 1024
    // = 67,108,864 bytes, which shows that the limit itself is still allowed. The file is sparse
    // and is only opened, so the check needs little disk or memory.
    TestEnvironment::makeSparseFile(huge, 64 * 1024 * 1024);
    QFile limit;
    EXPECT_NO_THROW(FileAccess::openForReading(limit, huge));
}

TEST_F(QuoteOpen, EveryRowOpensWhateverItsWidth)
{
    // An unchecked first row (four fields) before checked ones, and a blank line at the end.
    QFile original(Fixtures + u"/original.vlt"_s);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // Finds where the item rows begin: the marker has 14 characters and its line end 2, hence 16.
    // Everything after it is cut off, so the header stays that of the original and only the two
    // rows below follow.
    const qsizetype data = bytes.indexOf("~~Start Data~~\r\n") + 16;
    bytes.truncate(data);
    bytes += "\"Fan\",\"5\",\"1\",\"\"\r\n\"Board\",\"10\",\"1\",\"\",\"~CHECKED~\"\r\n\r\n";
    writeBytes(folder + u"/widths.vlt"_s, bytes);
    open(folder + u"/widths.vlt"_s);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(grid.caption(), folder + u"/widths.vlt - Total records = 2"_s);
    // The first row alone, with three commas, would give four columns. The second row has five
    // fields, so the grid must have grown to hold its mark; otherwise the row could not load as
    // checked.
    EXPECT_EQ(grid.gridColumns(), 5);
    ASSERT_TRUE(load());
    EXPECT_FALSE(doc.ledger().isChecked(1));
    EXPECT_TRUE(doc.ledger().isChecked(2));
}

// The grid is filled by hand with four columns, so there is no fifth one for the mark and every
// row loads as unchecked. Row 2 has no item and is passed over even though it has a cost, and row
// 4 is empty, which leaves two ledger rows.
TEST_F(QuoteOpen, LoadingSkipsEmptyItemsAndReadsMissingMarksAsUnchecked)
{
    grid.setGridRows(5);
    grid.setGridColumns(4);
    for (const auto &[row, cells] : {std::pair{1, QStringList{u"A"_s, u"2"_s, u"3"_s, u"l"_s}},
                                     std::pair{2, QStringList{u""_s, u"9"_s, u"9"_s, u""_s}},
                                     std::pair{3, QStringList{u"C"_s, u"call"_s, u"1"_s, u""_s}}}) {
        for (int column = 0; column < 4; ++column)
            grid.setCell(row, column, cells[column]);
    }
    doc.ledger().appendRow(u"replaced"_s);
    ASSERT_TRUE(load());
    ASSERT_EQ(doc.ledger().rowCount(), 2);
    // 2 x 3 = 6 for the first row. The cost "call" is no number, so its row gets no extended cost,
    // yet the load succeeds. With nothing checked, the running total is 0.00.
    EXPECT_EQ(ledgerText(1, LedgerColumn::ExtCost), u"6"_s);
    EXPECT_EQ(ledgerText(2, LedgerColumn::Item), u"C"_s);
    EXPECT_EQ(ledgerText(2, LedgerColumn::ExtCost), u""_s);
    EXPECT_FALSE(doc.ledger().isChecked(1));
    EXPECT_EQ(ledgerText(2, LedgerColumn::RunningTotal), u"0.00"_s);

    // An empty grid empties the ledger; a grid too narrow for a link is reported.
    QuoteBrowserGrid empty;
    EXPECT_TRUE(loadRowsIntoLedger(empty, doc.ledger(), dialogs));
    EXPECT_EQ(doc.ledger().rowCount(), 0);
    // Three columns are 0 to 2 and the link is in column 3, so the load fails at the first row
    // with an index error.
    grid.setGridColumns(3);
    const Outcome narrow = loadRowsIntoLedger(grid, doc.ledger(), dialogs);
    EXPECT_TRUE(narrow.failed());
    EXPECT_EQ(narrow.texts(),
              QStringList{u"There has been an unexpected error in frmQPrev mnuLoad. Error: "
                          u"35600    Index out of bounds"_s});
    // The failure is in the returned Outcome only; loading shows nothing by itself.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(doc.ledger().rowCount(), 1); // the failing row keeps what was set before
}

// A quote of more rows than the ledger holds loads none of them, and says why: no row is
// dropped for a later Save to lose. Rows without an item do not count.
TEST_F(QuoteOpen, AQuoteOfMoreRowsThanALedgerHoldsLoadsNone)
{
    // Tries the largest count that fits and the next one, so a limit that is off by one fails in
    // one of the two passes.
    for (const int items : {Ledger::MaxRows, Ledger::MaxRows + 1}) {
        SCOPED_TRACE(items);
        grid.clearCells();
        // Room for the header, the items, the one row without an item and an empty last row: items
        // + 3.
        grid.setGridRows(items + 3);
        grid.setGridColumns(5);
        // Row 100 has no item, so rows after it carry the number of the row before. With 32,767
        // items the last filled row is 32,768 and holds "Item 32767". A load that counted the
        // empty row against the limit would refuse this quote.
        for (int row = 1; row <= items + 1; ++row) {
            // One row without an item, in the middle.
            const int item = row < 100 ? row : row - 1;
            grid.setCell(row, 0, row == 100 ? QString() : u"Item %1"_s.arg(item));
            grid.setCell(row, 1, u"1.00"_s);
            grid.setCell(row, 2, u"1"_s);
        }
        doc.ledger().clear();
        // This row tells the two results apart: it is replaced when the load succeeds and must
        // survive when the load is refused.
        doc.ledger().appendRow(u"kept"_s);
        dialogs.clear();
        const bool fits = items <= Ledger::MaxRows;
        EXPECT_EQ(load(), fits);
        if (fits) {
            EXPECT_EQ(doc.ledger().rowCount(), Ledger::MaxRows);
            EXPECT_EQ(ledgerText(Ledger::MaxRows, LedgerColumn::Item), u"Item 32767"_s);
            EXPECT_TRUE(dialogs.shown().empty());
        } else {
            ASSERT_EQ(doc.ledger().rowCount(), 1);
            EXPECT_EQ(ledgerText(1, LedgerColumn::Item), u"kept"_s);
            EXPECT_EQ(dialogs.messages(),
                      QStringList{u"There has been an unexpected error in frmQPrev mnuLoad. Error: "
                                  u"6    Overflow: a quote cannot hold more than 32,767 rows"_s});
        }
    }
}

// The bytes are those of original.vlt, which does become the current file when opened under its
// own name. Here only the name differs, so it is the name that leaves FileName empty, while the
// caption still shows it.
TEST_F(QuoteOpen, TheTemplateLeavesNoCurrentFileAndCancelChangesNothing)
{
    QFile::copy(Fixtures + u"/original.vlt"_s, folder + u"/My Template.VLT"_s);
    open(folder + u"/My Template.VLT"_s);
    EXPECT_EQ(doc.text(QuoteField::CustInfo1), u"Ann Smith"_s);
    EXPECT_TRUE(doc.text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(doc.windowCaption(), u"My Template.VLT \u2014 Tavisk"_s);

    doc.setText(QuoteField::FileName, u"/kept.vlt"_s);
    // An empty answer is a cancelled dialog, so the file name set just before must survive.
    open(QString());
    EXPECT_EQ(doc.text(QuoteField::FileName), u"/kept.vlt"_s);

    // Without a delimiter no row could be split, so the opening ends before a file is read. It
    // counts as cancelled, not failed, and still carries a notice, without an icon, that says what
    // to enter.
    grid.setDelimiter(QString());
    const QuoteOpened noDelimiter = openQuoteFile(doc, grid, dialogs);
    EXPECT_EQ(noDelimiter.opening, QuoteOpening::Cancelled);
    EXPECT_EQ(noDelimiter.outcome.texts(),
              QStringList{u"Enter the delimiter character in the text box."_s});
    EXPECT_EQ(noDelimiter.outcome.notices().back().icon, Dialogs::Icon::None);

    // A failed read keeps the chosen file as the current one.
    grid.setDelimiter(u","_s);
    open(Fixtures + u"/bad/truncated.vlt"_s);
    EXPECT_EQ(doc.text(QuoteField::FileName), Fixtures + u"/bad/truncated.vlt"_s);
}

TEST_F(QuoteOpen, StartingFromTheUsersTemplate)
{
    // No template: nothing changes and nothing is said.
    const Outcome none = startFromQuoteTemplate(doc, dialogs, folder + u"/template.vlt"_s);
    EXPECT_FALSE(none.failed());
    EXPECT_TRUE(none.notices().empty());
    EXPECT_EQ(doc.text(QuoteField::ProductID), u"Product"_s);

    // The header comes from the template; the quote stays without a file and its caption and
    // ledger stay as they were.
    QFile::copy(Fixtures + u"/original.vlt"_s, folder + u"/template.vlt"_s);
    const Outcome filled = startFromQuoteTemplate(doc, dialogs, folder + u"/template.vlt"_s);
    EXPECT_FALSE(filled.failed());
    EXPECT_TRUE(filled.notices().empty());
    EXPECT_EQ(doc.text(QuoteField::CustInfo1), u"Ann Smith"_s);
    EXPECT_TRUE(doc.text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(doc.windowCaption(), u"Tavisk"_s);
    EXPECT_EQ(doc.ledger().rowCount(), 0);
    EXPECT_TRUE(dialogs.shown().empty());

    // A template that cannot be read is reported as opening reports it, and the quote is left
    // empty, also of what was read before the failure.
    QuoteDocument fresh;
    // A tax rate other than the default makes the last check mean something: emptying the quote
    // resets each other field to its default text but must leave this one.
    fresh.setText(QuoteField::Tax, u"7.25"_s);
    const QString bad = Fixtures + u"/bad/seven_customers.vlt"_s;
    const Outcome unread = startFromQuoteTemplate(fresh, dialogs, bad);
    EXPECT_TRUE(unread.failed());
    ASSERT_EQ(unread.texts().size(), 1);
    EXPECT_TRUE(unread.texts().front().startsWith(
        u"There has beed an unexpected error in modProcedures Print_Quote. Error: 35600"_s));
    for (int field = 0; field < QuoteFieldCount; ++field) {
        const auto which = static_cast<QuoteField>(field);
        if (which != QuoteField::Tax) {
            EXPECT_EQ(fresh.text(which), QuoteDocument::defaultText(which)) << field;
        }
    }
    EXPECT_EQ(fresh.text(QuoteField::Tax), u"7.25"_s);
    EXPECT_EQ(fresh.windowCaption(), u"Tavisk"_s);
}

// With a path given, the file dialog is not used, which the empty list of shown dialogs proves;
// otherwise the result is the same as choosing the file. The three endings of openQuoteFile are
// then told apart by QuoteOpening.
TEST_F(QuoteOpen, OpeningAPathAsksForNoFileAndSaysWhetherItReadTheWhole)
{
    const QString path = Fixtures + u"/original.vlt"_s;
    const Outcome read = openQuoteFileAt(doc, grid, dialogs, path);
    EXPECT_FALSE(read.failed());
    EXPECT_TRUE(read.notices().empty());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(doc.text(QuoteField::FileName), path);
    EXPECT_EQ(doc.windowCaption(), u"original.vlt \u2014 Tavisk"_s);
    EXPECT_EQ(grid.caption(), path + u" - Total records = 3"_s);

    // What Open Quote gives back: no file chosen, the whole read, or a failure.
    dialogs.queueFile(QString());
    EXPECT_EQ(openQuoteFile(doc, grid, dialogs).opening, QuoteOpening::Cancelled);
    grid.clearCells();
    dialogs.queueFile(path);
    EXPECT_EQ(openQuoteFile(doc, grid, dialogs).opening, QuoteOpening::Read);
    const QString truncated = Fixtures + u"/bad/truncated.vlt"_s;
    dialogs.queueFile(truncated);
    EXPECT_EQ(openQuoteFile(doc, grid, dialogs).opening, QuoteOpening::Failed);

    // Unreadable paths get the reader's report; emptyQuote then leaves nothing of the quote but
    // the tax rate and today's date.
    doc.setText(QuoteField::Tax, u"7.25"_s);
    doc.ledger().appendRow(u"row"_s);
    QStringList reports;
    // The three paths fail in different ways: no such file, a folder, and a file that ends too
    // early. The last one has already changed fields when it fails, so emptyQuote has something to
    // clear.
    for (const QString &bad : QStringList{folder + u"/missing.vlt"_s, folder, truncated}) {
        const Outcome unread = openQuoteFileAt(doc, grid, dialogs, bad);
        EXPECT_TRUE(unread.failed()) << bad.toStdString();
        reports += unread.texts();
    }
    EXPECT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.front(), printReport(u"53    File not found"_s));
    emptyQuote(doc);
    for (int field = 0; field < QuoteFieldCount; ++field) {
        const auto which = static_cast<QuoteField>(field);
        if (which != QuoteField::Tax) {
            EXPECT_EQ(doc.text(which), QuoteDocument::defaultText(which)) << field;
        }
    }
    EXPECT_EQ(doc.text(QuoteField::Tax), u"7.25"_s);
    EXPECT_EQ(doc.logoAlignment(), LogoAlignment::Left);
    EXPECT_EQ(doc.ledger().rowCount(), 0);
    EXPECT_EQ(doc.windowCaption(), u"Tavisk"_s);
}

// newQuote drops the rows and the current file but keeps the customer, unlike emptyQuote, which
// puts the header back to its defaults as well.
TEST_F(QuoteOpen, NewQuoteKeepsTheHeader)
{
    doc.setText(QuoteField::CustInfo1, u"Ann"_s);
    doc.setText(QuoteField::FileName, u"/q.vlt"_s);
    doc.ledger().appendRow(u"row"_s);
    newQuote(doc);
    EXPECT_EQ(doc.ledger().rowCount(), 0);
    EXPECT_TRUE(doc.text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(doc.text(QuoteField::CustInfo1), u"Ann"_s);
}

// Adds a real picture and a text file to the shared fixture. The picture is 6 by 3, so its size
// tells whether it was loaded.
class Logo : public QuoteOpen
{
protected:
    // Runs before each test body. A failed ASSERT here keeps the body from running without its
    // picture.
    void SetUp() override
    {
        QImage image(6, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(picture));
        writeBytes(notPicture, "not a picture");
    }
    QString picture = folder + u"/logo.png"_s;
    QString notPicture = folder + u"/logo.txt"_s;
    const QString missingMessage =
        u"The picture listed in the quote can not be found. Please select a picture or click "
        u"cancel in the net dialog to continue without the image."_s;
};

// The steps build on each other: each call starts from the logo the one before left, and that is
// how "the picture stays" can be checked after a file that is no picture.
TEST_F(Logo, TheLogoLineOfAQuote)
{
    loadQuoteLogo(doc, dialogs, picture);
    EXPECT_EQ(doc.text(QuoteField::LogoPath), picture);
    EXPECT_EQ(doc.logoPicture().size(), QSize(6, 3));

    // A file that is no picture: the path is recorded, the picture stays.
    loadQuoteLogo(doc, dialogs, notPicture);
    EXPECT_EQ(doc.text(QuoteField::LogoPath), notPicture);
    EXPECT_EQ(doc.logoPicture().size(), QSize(6, 3));

    // A missing file asks for another; the chosen one is taken.
    dialogs.queueFile(picture);
    loadQuoteLogo(doc, dialogs, folder + u"/moved.png"_s);
    EXPECT_EQ(dialogs.messages(), QStringList{missingMessage});
    // The order matters: first the message that the picture was not found, then the dialog that
    // asks for another.
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::None);
    EXPECT_EQ(dialogs.shown()[1].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(doc.text(QuoteField::LogoPath), picture);

    // Cancelled, or an empty line: no logo, and the empty line asks nothing.
    dialogs.queueFile(QString());
    loadQuoteLogo(doc, dialogs, folder + u"/moved.png"_s);
    EXPECT_TRUE(doc.logoPicture().isNull());
    EXPECT_TRUE(doc.text(QuoteField::LogoPath).isEmpty());
    // Forgets the dialogs of the earlier steps, so the empty list afterwards speaks only of the
    // call with the empty line.
    dialogs.clear();
    loadQuoteLogo(doc, dialogs, QString());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Logo, ALogoPathNamingAFifoNeitherHangsNorStopsTheReading)
{
    const QString fifo = folder + u"/logo.fifo"_s;
    TestEnvironment::makeFifo(fifo);
    QByteArray bytes = readBytes(Fixtures + u"/original.vlt"_s);
    // The logo path is the second line of a quote file. It begins right after the first line end
    // and reaches to the next one, and exactly that stretch is replaced, so the line count and
    // every later field stay as they were.
    const qsizetype second = bytes.indexOf("\r\n") + 2;
    bytes.replace(second, bytes.indexOf("\r\n", second) - second, QFile::encodeName(fifo));
    writeBytes(folder + u"/fifo_logo.vlt"_s, bytes);
    open(folder + u"/fifo_logo.vlt"_s);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(doc.logoPicture().isNull());
    EXPECT_EQ(doc.text(QuoteField::CustInfo1), u"Ann Smith"_s);

    // Chosen in the logo box, it is refused and says why.
    dialogs.queueFile(fifo);
    // Reading a FIFO without a writer would wait for ever, so the refusal has to come before any
    // read. Here the user picked the file, so the refusal is shown, while the opening above passed
    // over it silently.
    chooseLogo(doc, dialogs);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"There has been an unexpected error in modProcedures PicLogo_Click. "
                          u"Error: 75    Path/File access error: "_s +
                          fifo + u" is not a regular file"_s});
}

// Three clicks: a picture, a cancel and a file that is no picture. The last two leave both path
// and picture alone. This differs from loadQuoteLogo, where a cancel clears the logo and the path
// of a file that is no picture is still recorded.
TEST_F(Logo, ClickingTheLogoBox)
{
    dialogs.queueFile(picture);
    chooseLogo(doc, dialogs);
    EXPECT_EQ(doc.text(QuoteField::LogoPath), picture);
    dialogs.queueFile(QString());
    chooseLogo(doc, dialogs);
    dialogs.queueFile(notPicture);
    chooseLogo(doc, dialogs);
    EXPECT_EQ(doc.text(QuoteField::LogoPath), picture);
    EXPECT_EQ(doc.logoPicture().size(), QSize(6, 3));
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"There has been an unexpected error in modProcedures PicLogo_Click. "
                          u"Error: 481    Invalid picture"_s});
}

// The launcher passed in only records what it is given and returns true for "started". The name
// with spaces and a semicolon must arrive as one argument: VISUAL is split into program and
// options, but the file name is not.
TEST(TextEditor, TheEditorGetsTheFileAsOneArgument)
{
    SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    QuoteDocument doc;
    QString program;
    QStringList arguments;
    const auto record = [&](const QString &p, const QStringList &a) {
        program = p;
        arguments = a;
        return true;
    };
    qputenv("VISUAL", "myedit --wait");
    doc.setText(QuoteField::FileName, u"/tmp/a quote; rm -rf ~.vlt"_s);
    EXPECT_TRUE(openInTextEditor(doc, store, record));
    EXPECT_EQ(program, u"myedit"_s);
    EXPECT_EQ(arguments, (QStringList{u"--wait"_s, u"/tmp/a quote; rm -rf ~.vlt"_s}));

    // The program's own setting comes first; no current file: no argument.
    store.CreateSettingKey(programKeyPath());
    store.WriteSetting(programKeyPath(), u"Editor"_s, u"kate"_s, SettingsStore::Kind::Text);
    doc.setText(QuoteField::FileName, QString());
    EXPECT_TRUE(openInTextEditor(doc, store, record));
    EXPECT_EQ(program, u"kate"_s);
    EXPECT_TRUE(arguments.isEmpty());

    // Without either, a desktop editor on the PATH, else xdg-open.
    store.WriteSetting(programKeyPath(), u"Editor"_s, QString(), SettingsStore::Kind::Text);
    qunsetenv("VISUAL");
    const QByteArray path = qgetenv("PATH");
    // An empty folder as the PATH hides whatever editors the machine has, so the result is the
    // same everywhere. The old value is put back because the environment belongs to the whole
    // process.
    qputenv("PATH", QFile::encodeName(TestEnvironment::freshFolder()));
    EXPECT_EQ(editorCommand(store), QStringList{u"xdg-open"_s});
    qputenv("PATH", path);

    // This launcher returns false, as when a program cannot be started. The report names the first
    // word of the command, the program, without its options.
    const Outcome unstarted =
        openInTextEditor(doc, store, [](const QString &, const QStringList &) { return false; });
    EXPECT_TRUE(unstarted.failed());
    ASSERT_EQ(unstarted.texts().size(), 1);
    EXPECT_EQ(
        unstarted.texts()[0],
        u"The text editor \"%1\" could not be started. Name the editor to use in the "
        u"value \"Editor\" of the settings file, or in the VISUAL environment variable."_s.arg(
            editorCommand(store).first()));
    EXPECT_EQ(unstarted.notices().back().icon, Dialogs::Icon::Warning);
}

// A setting or variable that holds only quotes or blanks yields no program name and must not be
// started as an empty command. The choice then passes from the setting to VISUAL and from there to
// xdg-open.
TEST(TextEditor, AChoiceThatNamesNoProgramFallsThrough)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(TestEnvironment::freshFolder()));
    const struct
    {
        QString setting;
        QByteArray visual;
        QStringList command;
    } cases[] = {
        {u"\"\""_s, "myedit --wait", {u"myedit"_s, u"--wait"_s}},
        {u"  \"\"  \"\" "_s, "myedit", {u"myedit"_s}},
        {u"\"\""_s, "\"\"", {u"xdg-open"_s}},
        {QString(), "   ", {u"xdg-open"_s}},
        {u"kate"_s, "\"\"", {u"kate"_s}},
    };
    // Each case has its own settings file, and VISUAL is overwritten each time, so no case sees
    // the choice of the one before.
    for (const auto &c : cases) {
        SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
        store.CreateSettingKey(programKeyPath());
        store.WriteSetting(programKeyPath(), u"Editor"_s, c.setting, SettingsStore::Kind::Text);
        qputenv("VISUAL", c.visual);
        EXPECT_EQ(editorCommand(store), c.command)
            << c.setting.toStdString() << " | " << c.visual.toStdString();

        // The command starts the program found, with the file as its last argument.
        QuoteDocument doc;
        doc.setText(QuoteField::FileName, u"/tmp/q.vlt"_s);
        QStringList started;
        const Outcome opened =
            openInTextEditor(doc, store, [&](const QString &program, const QStringList &args) {
                started = QStringList{program} + args;
                return true;
            });
        // The file follows the command's own options: the first case starts myedit with --wait and
        // then /tmp/q.vlt.
        EXPECT_EQ(started, c.command + QStringList{u"/tmp/q.vlt"_s});
        EXPECT_TRUE(opened.done());
        EXPECT_TRUE(opened.notices().empty());
    }
    // Undoes both changes to the environment, so tests that run later in this process do not see
    // them.
    qunsetenv("VISUAL");
    qputenv("PATH", path);
}

} // namespace
