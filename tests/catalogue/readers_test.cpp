/*
 * Runs the store page readers over saved fixture pages and over pages built in the tests, then
 * checks which products they insert and in what order they talk to the window and the message
 * boxes. ReaderRun is the harness: it wires a product list, logging dialogs, a recording view and
 * a stop flag into one ReaderContext, and the tests read the results back from those members once
 * the reader returns. The fixture cases are found on disk and become parameterised tests, while
 * retry, overflow, cut-off and noise cases have their pages written out first. The PageScan tests
 * check the byte-position helpers against hand-worked positions, findOccurrences and a plain line
 * splitter kept here.
 */
#include "catalogue/page_file.h"
#include "catalogue/page_scan.h"
#include "catalogue/product_list.h"
#include "catalogue/store_readers.h"
#include "document/app_error.h"
#include "document/outcome.h"
#include "document/stop_flag.h"
#include "document/text_scan.h"
#include "support/catalogue_fakes.h"
#include "support/fixture_text.h"
#include "support/golden_cases.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// ReaderRun puts these four in place of the defaults, so the links in the expected rows depend on
// them. The NewEgg pages built below spell the same host out in full, so that address and those
// pages have to change together.
const QString VeltraneAddress = u"https://veltrane.test"_s;
const QString NewEggAddress = u"https://www.newegg.test"_s;
const QString AllStarShopAddress = u"https://www.allstarshop.test"_s;
const QString PricewatchAddress = u"https://www.pricewatch.test"_s;

// Compared character for character with the logged question in the NewEgg 10 MB case, so its
// wording and spelling have to equal what the reader shows.
const QString Question =
    u"Please go to a page that displays a list of parts such as the results obtained by using a "
    u"Store's product search. To see an example click YES. When the page finishes loading click "
    u"the Read button and the botom of the program."_s;

using Reader = void (*)(ReaderContext &);

// Entries are identified by their address: StorePageCase keeps a pointer to one, and the folder
// test compares such pointers. They therefore have to live in the static array below and not in a
// copy.
struct NamedReader
{
    const char *store; // the fixture folder
    Reader read;
};
// A store added here gets its fixture cases without further code, but EveryStoreFolderHoldsPages
// then fails until its folder holds at least one .rows file.
const NamedReader Readers[] = {
    {"veltrane", readVeltranePage},     {"newegg", readNewEggPage},
    {"aberdeen", readAberdeenIncPage},  {"allstarshop", readAllStarShopPage},
    {"pricewatch", readPricewatchPage},
};

// A file that can't be opened gives a null QString, which compares equal to an empty one. That is
// what lets a case without a .log file stand for a reader that logged nothing.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Writes the bytes in binary mode, so that CR, LF and CR LF reach the reader exactly as the test
// spelled them. The file is closed when the function returns, which flushes it before a reader
// opens it. The check is an EXPECT because a fatal ASSERT can't be used in a function that returns
// a value.
QString writePage(const QByteArray &bytes)
{
    const QString path = TestEnvironment::freshFolder() + u"/temp.htm"_s;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Records every message box in the same log as the reader's other calls, so that their order
// shows.
class LoggingDialogs : public ScriptedDialogs
{
public:
    // Keeps a reference to the caller's list, which has to outlive this object.
    explicit LoggingDialogs(QStringList &log)
        : m_log(log)
    {}
    Answer messageBox(const QString &text, Icon icon, const QString &title,
                      Buttons buttons) override
    {
        // An icon that is neither Warning nor Question is logged as "message".
        const QString kind = icon == Icon::Warning    ? u"warning"_s
                             : icon == Icon::Question ? u"question"_s
                                                      : u"message"_s;
        // The entry is added before the scripted answer is fetched, so a question stands in the
        // log ahead of whatever the reader does with its answer.
        m_log.append(kind + u": "_s + text);
        return ScriptedDialogs::messageBox(text, icon, title, buttons);
    }

private:
    QStringList &m_log;
};

// One run of a reader over a page, with everything it does written down.
struct ReaderRun
{
    // Sets up the context only; nothing is read until run() is called, which leaves the test room
    // to change the flag, the search words or the location first.
    explicit ReaderRun(const QString &pageFile)
    {
        StoreAddresses addresses = StoreAddresses::defaults();
        addresses.veltrane = VeltraneAddress;
        addresses.newEgg = NewEggAddress;
        addresses.allStarShop = AllStarShopAddress;
        addresses.pricewatch = PricewatchAddress;
        context = std::make_unique<ReaderContext>(
            ReaderContext{pageFile, products, dialogs, addresses, view});
        // The reader looks at the same flag that the tests and View::processEvents set, which is
        // how a stop can arrive in the middle of a run.
        context->stop = &stop;
    }

    // The reader works to its end inside this call, so stopAtEvent, debugInLog and the queued
    // answers have to be set before it.
    void run(Reader reader) { reader(*context); }

    // Gives the list in the form of a .rows file, one line per product; an empty list gives an
    // empty text. Positions count from 1, so the loop includes count() itself. The values are
    // escaped so that a tab or line end inside one can't be taken for a separator.
    QString rows() const
    {
        QString text;
        for (int position = 1; position <= products.count(); ++position) {
            const ProductRow &row = products.row(position);
            text += escapedFixtureValue(row.item) + u'\t' + escapedFixtureValue(row.cost) + u'\t' +
                    escapedFixtureValue(row.link) + u'\n';
        }
        return text;
    }
    // Ends each entry with a line feed as the .log files do; an empty log gives an empty text.
    QString logText() const
    {
        QString text;
        for (const QString &line : log)
            text += line + u'\n';
        return text;
    }

    // Stops the reader at the stopAtEvent-th time it lets events run; with debugInLog, the
    // item-debug texts go into the log too.
    class View : public RecordingCatalogueView
    {
    public:
        // Runs while ReaderRun is still being constructed. It may use run.log, which is declared
        // earlier, but events and stopAtEvent get their values only afterwards.
        explicit View(ReaderRun &run)
            : RecordingCatalogueView(run.log)
            , m_run(run)
        {}
        void processEvents() override
        {
            RecordingCatalogueView::processEvents();
            // Counts first and compares second, so stopAtEvent = 2 raises the flag during the
            // second call. The count is at least 1 here, so a stopAtEvent of 0 never matches and
            // means no stop.
            if (++m_run.events == m_run.stopAtEvent)
                m_run.stop.request();
            // A reader that keeps trying past this is caught here, not left running.
            if (m_run.events > 50) {
                ADD_FAILURE() << "the reader keeps trying";
                m_run.stop.request();
            }
        }

        // The base class keeps the texts in itemDebug in either case. They are copied to the log
        // only on request, because the .log fixtures don't list them.
        void setItemDebug(const QString &text) override
        {
            RecordingCatalogueView::setItemDebug(text);
            if (m_run.debugInLog)
                m_run.log.append(u"debug: "_s + text);
        }

    private:
        ReaderRun &m_run;
    };

    // The order of these members matters: dialogs and view take the log as they are built, and
    // debug and location are references into view. Moving log below them, or view below its two
    // references, would bind to objects not yet constructed.
    ProductList products;
    QStringList log;
    LoggingDialogs dialogs{log};
    View view{*this};
    QStringList &debug = view.itemDebug;
    QString &location = view.location;
    int events = 0;
    // 0 lets the reader run without being stopped.
    int stopAtEvent = 0;
    bool debugInLog = false;
    StopFlag stop;
    std::unique_ptr<ReaderContext> context;
};

// A store's page case: the reader of its folder and the case's files.
struct StorePageCase : GoldenCase
{
    // Points into Readers, so it stays valid for the whole test run.
    const NamedReader *reader = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StorePageCase. Without it a failing case would be printed as raw bytes and not as its file.
void PrintTo(const StorePageCase &c, std::ostream *out)
{
    *out << c.file.toStdString();
}

// TAVISK_FIXTURES has to be defined by the build as a string literal, since QStringLiteral takes
// nothing else.
QString storeFolder(const NamedReader &reader)
{
    return QStringLiteral(TAVISK_FIXTURES) + u"/pages/"_s + QString::fromLatin1(reader.store);
}

// Every store's cases, each named by its store and case, such as "newegg_question_yes".
std::vector<StorePageCase> storePageCases()
{
    // Cases are found by their .rows file, so a page without one isn't run. The loop takes each
    // reader by reference because its address goes into the case; a loop copy would leave a
    // dangling pointer.
    std::vector<StorePageCase> cases;
    for (const NamedReader &reader : Readers)
        for (const GoldenCase &golden :
             goldenCases(storeFolder(reader), u"*.rows"_s, QString::fromLatin1(reader.store)))
            cases.push_back({golden, &reader});
    return cases;
}

// A store whose folder is empty or misnamed would add no cases, and the parameterised test would
// still pass on the other stores. This test makes such a gap a failure.
TEST(StoreReaders, EveryStoreFolderHoldsPages)
{
    const std::vector<StorePageCase> cases = storePageCases();
    for (const NamedReader &reader : Readers) {
        const QString folder = storeFolder(reader);
        // Compares addresses, which works because both sides refer to the same elements of
        // Readers.
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const StorePageCase &c) {
            return c.reader == &reader;
        })) << QDir(folder).path().toStdString();
    }
}

class StorePage : public testing::TestWithParam<StorePageCase>
{
};

// Each folder of tests/fixtures/pages holds a store's pages: CASE.htm (missing for the case of
// no page file), CASE.rows with the product list it gives (Item, Cost and Link, tab-separated,
// backslash escapes), CASE.log with what else the reader did (messages, "pointer", "events",
// "open: ..."; none when missing), CASE.debug with the item-debug text the reader leaves (escaped
// as the rows; not checked when missing) and CASE.setup with key=value lines: location (the
// browser's address), stop=yes (Stop pressed before), answer (Yes or No to a question), query
// (the search words).
TEST_P(StorePage, GivesItsRows)
{
    const NamedReader &reader = *GetParam().reader;
    // The path of the case without its extension; each companion file is reached by adding one.
    const QString &base = GetParam().base;
    SCOPED_TRACE(base.toStdString());
    ReaderRun run(base + u".htm"_s);
    // A missing .setup reads as empty text and gives no lines, so the defaults of ReaderRun stand.
    // Only line feeds separate the settings; a carriage return would stay in the value.
    const QStringList setup = readText(base + u".setup"_s).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : setup) {
        const QString key = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1);
        // Answers are queued in the order of their lines, and a value other than "Yes" counts as
        // No. A key not listed here fails the case, so a misspelt setting can't pass unnoticed.
        if (key == u"location"_s)
            run.location = value;
        else if (key == u"stop"_s)
            value == u"yes"_s ? run.stop.request() : run.stop.clear();
        else if (key == u"query"_s)
            run.context->searchWords = value;
        else if (key == u"answer"_s)
            run.dialogs.queueAnswer(value == u"Yes"_s ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        else
            ADD_FAILURE() << "unknown setup " << line.toStdString();
    }

    run.run(reader.read);

    EXPECT_EQ(run.rows(), readText(base + u".rows"_s));
    EXPECT_EQ(run.logText(), readText(base + u".log"_s));
    // An answer left over means the reader asked fewer questions than the case provides for.
    EXPECT_TRUE(run.dialogs.allAnswersUsed());
    if (QFile::exists(base + u".debug"_s)) {
        // Only the last text is compared, since that is what remains in the window; a reader that
        // set none counts as having left an empty one.
        const QString debug = run.debug.isEmpty() ? QString() : run.debug.last();
        EXPECT_EQ(escapedFixtureValue(debug) + u'\n', readText(base + u".debug"_s));
    }
    // Every reader but Veltrane marks each product it inserts.
    for (int position = 1; position <= run.products.count(); ++position)
        EXPECT_EQ(run.products.row(position).selected, reader.read != readVeltranePage) << position;
}

// The cases are collected when GoogleTest registers its parameterised tests, so new fixture files
// are picked up without rebuilding this code.
INSTANTIATE_TEST_SUITE_P(StoreReaders, StorePage, testing::ValuesIn(storePageCases()),
                         GoldenCaseName());

// A line: an anchor whose dollar lies far from it, then two more anchors.
QByteArray retryPage(bool lastNear)
{
    // The filler puts more than 1,100 bytes between an anchor and the dollar behind it, which the
    // reader treats as too far. With lastNear the third anchor has "$3.00" directly after it;
    // without it that one is too far as well.
    const QByteArray far(1100, 'x');
    return "<b><a href=\"one.html\">One</a></b>" + far + "<b><a href=\"two.html\">Two</a></b>" +
           far + "<b><a href=\"three.html\">Three</a></b>" + (lastNear ? "" : far) + "$3.00\r\n";
}

// The number of event calls shows how many anchors were given up. With the third dollar near, the
// first two anchors fail and let events run once each, so 2 events and one row are expected; with
// it far, all three fail and the count is 3. Stop pressed beforehand still gives 1 event, because
// the reader lets events run once before it ends.
TEST(VeltraneReader, AFarDollarTriesTheNextAnchorsUntilStopped)
{
    struct Case
    {
        const char *what;
        QByteArray page;
        bool stopBefore;
        int stopAtEvent;
        int events;
        QString rows;
    };
    // The page holds the relative link "three.html"; the expected row has it joined to the store's
    // address.
    const QString three = u"Three\t$3.00\thttps://veltrane.test/three.html\n"_s;
    // The second anchor has no "<" after its link end: the name's end falls back to 0.
    const QByteArray noTagAfterLink = "<b><a href=\"one.html\">One</a></b>" +
                                      QByteArray(1100, 'x') + "<b><a href=\"two.html\">Two " +
                                      QByteArray(1100, 'x') + "$9.00\r\n";
    const Case cases[] = {
        {"the third anchor's dollar is near", retryPage(true), false, 0, 2, three},
        {"Stop pressed before", retryPage(true), true, 0, 1, QString()},
        {"Stop pressed while trying", retryPage(true), false, 2, 2, QString()},
        {"no anchor left", retryPage(false), false, 0, 3, QString()},
        {"no progress", noTagAfterLink, false, 0, 1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run(writePage(c.page));
        if (c.stopBefore)
            run.stop.request();
        run.stopAtEvent = c.stopAtEvent;
        run.run(readVeltranePage);
        EXPECT_EQ(run.events, c.events);
        EXPECT_EQ(run.rows(), c.rows);
        // Giving up, being stopped and finding no progress all end without a message box.
        EXPECT_EQ(run.dialogs.messages(), QStringList());
    }
}

// NewEgg and Aberdeen Inc hand the window each line from the product line to its price line, so
// "<ul>" and "<table>" aren't expected. Veltrane sets no text.
TEST(StoreReaders, TheItemDebugTextIsEachLineReadInTurn)
{
    // The line feed between the two middle items doesn't end a line, so both are expected as one
    // text. The byte E9 has to arrive as "é", which fails if the page is decoded as UTF-8.
    const QByteArray newEgg = "<ul>\r\n"
                              "<li><a href=\"https://www.newegg.test/Product/Product.asp?Item=A1\">"
                              "Alpha</a></li>\r\n"
                              "<li>Free shipping</li>\n<li>Caf\xe9</li>\r\n"
                              "<li class=\"priceFinal\"><strong>$1.00</strong></li>\r\n"
                              "</ul>\r\n";
    // These lines end in a lone CR, which has to split them just as CR LF does.
    const QByteArray aberdeen =
        "<table>\r"
        "<td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Board            "
        "</font>\r"
        "<td>In stock</td>\r"
        "<td><font size=\"1\">$5.00</font></td>\r"
        "</table>\r";
    struct Case
    {
        Reader reader;
        QByteArray page;
        QStringList lines;
    };
    const Case cases[] = {
        {readNewEggPage,
         newEgg,
         {u"<li><a href=\"https://www.newegg.test/Product/Product.asp?Item=A1\">Alpha</a></li>"_s,
          u"<li>Free shipping</li>\n<li>Café</li>"_s,
          u"<li class=\"priceFinal\"><strong>$1.00</strong></li>"_s}},
        {readAberdeenIncPage,
         aberdeen,
         {u"<td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Board            "
          u"</font>"_s,
          u"<td>In stock</td>"_s, u"<td><font size=\"1\">$5.00</font></td>"_s}},
        {readVeltranePage, "<b><a href=\"a.html\">A</a></b> $1.00\r\n", {}},
    };
    for (const Case &c : cases) {
        ReaderRun run(writePage(c.page));
        run.run(c.reader);
        // Shows that the page was really taken as a product, and not merely passed through line by
        // line.
        EXPECT_EQ(run.products.count(), 1);
        EXPECT_EQ(run.debug, c.lines);
    }
}

// The AllStarShop and pricewatch readers build a longer text; the window is given it once, when
// it is final, and before the message of an error.
TEST(StoreReaders, TheLongerItemDebugTextsAreGivenOnceAndBeforeAMessage)
{
    // Each product adds a block to the text: a blank line, the page line, another blank line, then
    // name, link and price. The closing "</html>" line adds nothing, whereas for pricewatch that
    // last line is the whole final text.
    const QByteArray allStar = "<a href=\"product.asp?dept=1\">A</a><font>$1</font>\r\n"
                               "<a href=\"product.asp?dept=2\">B</a><font>$2</font>\r\n"
                               "</html>\r\n";
    const QByteArray pricewatch =
        "TotalCost $1</b><br><td><a href=\"/BuyNow.aspx?id=1\">Buy</a>\r\n</html>\r\n";
    // Nothing is written to this path, so the readers fail on opening it. The expected log fixes
    // the order: empty debug text, warning, then pointer.
    const QString missing = TestEnvironment::freshFolder() + u"/temp.htm"_s;
    struct Case
    {
        Reader reader;
        QString page;
        QStringList log;
    };
    const Case cases[] = {
        {readAllStarShopPage,
         writePage(allStar),
         {u"debug: \r\n\r\n<a href=\"product.asp?dept=1\">A</a><font>$1</font>\r\n\r\nA\r\n"
          u"product.asp?dept=1\r\n$1\r\n\r\n<a href=\"product.asp?dept=2\">B</a><font>$2</font>"
          u"\r\n\r\nB\r\nproduct.asp?dept=2\r\n$2"_s}},
        {readPricewatchPage, writePage(pricewatch), {u"debug: </html>"_s}},
        {readAllStarShopPage,
         missing,
         {u"debug: "_s,
          u"warning: There has been an unexpected error in modProcedures "
          u"Get_Products_AllStarShop. Error: 53    File not found"_s,
          u"pointer"_s}},
        {readPricewatchPage,
         missing,
         {u"debug: "_s,
          u"warning: There has been an unexpected error in modProcedures "
          u"Get_Products_Pricewatch. Error: 53    File not found"_s,
          u"pointer"_s}},
    };
    for (const Case &c : cases) {
        ReaderRun run(c.page);
        // Puts the debug texts among the messages; without it their order relative to the warning
        // couldn't be seen.
        run.debugInLog = true;
        run.context->searchWords = u"words"_s;
        run.run(c.reader);
        EXPECT_EQ(run.log, c.log);
    }
}

TEST(StoreReaders, HugeLinesBinaryPagesAndCutOffMarkersEndAsTheirRulesSay)
{
    // Products of about 400 bytes joined by line feeds: 10 MB on one line.
    const int tenMegabytes = 10 * 1024 * 1024;
    // The products end in a lone line feed, which isn't a line end, so the repeated text forms a
    // single line. The 300 spaces keep the product count below the 16-bit limit of 32,767 that
    // later cases cross on purpose.
    const QByteArray veltraneProduct =
        "<tr><td><b><a href=\"p.html\">Product</a></b></td><td>$1.50</td></tr>" +
        QByteArray(300, ' ') + '\n';
    const QByteArray newEggProduct =
        "<li><a href=\"https://www.newegg.test/Product/Product.asp?Item=A1\">Alpha</a></li>"
        "<li class=\"priceFinal\"><strong>$1.00</strong></li>" +
        QByteArray(300, ' ') + '\n';
    const QByteArray aberdeenProduct =
        "<td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Board            "
        "</font><td><font>$5.00</font>" +
        QByteArray(300, ' ') + '\n';
    const QByteArray allStarProduct =
        "<a href=\"product.asp?dept=1\">Fan</a><br><font>$1.50</font>" + QByteArray(300, ' ') +
        '\n';
    const QByteArray pricewatchProduct =
        "<td class=\"TotalCost\"><b>$2.50</b><br></td><td><a href=\"/BuyNow.aspx?id=1\">Buy</a>" +
        QByteArray(300, ' ') + '\n';
    // Whole-number division gives the products that fit, which is also the number of rows
    // expected. One Veltrane product is 368 bytes, so 10,485,760 / 368 gives 28,493.
    const int veltraneProducts = tenMegabytes / int(veltraneProduct.size());
    const int allStarProducts = tenMegabytes / int(allStarProduct.size());
    const int pricewatchProducts = tenMegabytes / int(pricewatchProduct.size());
    QByteArray binary(1024 * 1024, '\0');
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char &byte : binary)
        byte = static_cast<char>(random() % 256);
    // Scatter the markers over the noise.
    for (qsizetype at = 0; at + 80 < binary.size(); at += 997) {
        // Each store's markers come up, because steps of 997 run through the remainders of both 5
        // and 3. Offset 0 gets the Veltrane marker, 997 NewEgg (remainder 1 by 3), 1994 pricewatch
        // (4 by 5), 3988 AllStarShop (3 by 5) and 4985 Aberdeen Inc (2 by 3).
        const char *marker = at % 5 == 3   ? "product.asp?dept\">$</a><"
                             : at % 5 == 4 ? "TotalCost><a href=\"/BuyNow.aspx?\"$</b><br>"
                             : at % 3 == 0 ? "<b><a href=\"x.html\">$"
                             : at % 3 == 1
                                 ? "<a href=\"https://www.newegg.test/Product/Product."
                                   "asp?Item=\">priceFinal<strong>"
                                 : " valign=\"top\" width=\"60%\"><font color=\"#000000\" "
                                   "size=\"1\">";
        // Overwrites as many bytes as the marker has, so the page keeps its size. The loop leaves
        // more than 80 bytes after each offset, and a longer marker would need a wider margin.
        binary.replace(at, qsizetype(qstrlen(marker)), marker);
    }
    const QString aberdeenLead =
        u"There has been an unexpected error in modProcedures Get_Products_AberdeenInc. Error: "_s;
    const QString overflow = u"Unexpected error in Find_Char. Error: 6    Overflow"_s;

    struct Case
    {
        const char *what;
        Reader reader;
        QByteArray page;
        int rows;        // -1: whatever the noise gives
        QStringList log; // only checked for cases with a row count
    };
    // The overflow cases sit just past 32,767. 40,000 dollars overflow one count and give one
    // warning. The excluded-dollar line has 33,001 dollars and 33,000 marks that exclude one, so
    // two counts overflow and two warnings are expected. Aberdeen Inc differs: its first 32,767
    // products stay in the list and the error comes with the next one.
    const Case cases[] = {
        // A 10 MB line of products joined by line feeds: every product, in page order.
        {"Veltrane, 10 MB line",
         readVeltranePage,
         veltraneProduct.repeated(veltraneProducts),
         veltraneProducts,
         {}},
        // The price lines are part of the product line: the page ends while a price is sought.
        {"NewEgg, 10 MB line",
         readNewEggPage,
         newEggProduct.repeated(tenMegabytes / int(newEggProduct.size())),
         0,
         {u"question: "_s + Question}},
        {"Aberdeen Inc, 10 MB line",
         readAberdeenIncPage,
         aberdeenProduct.repeated(tenMegabytes / int(aberdeenProduct.size())),
         0,
         {u"warning: "_s + aberdeenLead + u"62    Input past end of file"_s, u"pointer"_s}},
        // Both take every product of the line; AllStarShop gives each the line's first price.
        {"AllStarShop, 10 MB line",
         readAllStarShopPage,
         allStarProduct.repeated(allStarProducts),
         allStarProducts,
         {}},
        {"pricewatch, 10 MB line",
         readPricewatchPage,
         pricewatchProduct.repeated(pricewatchProducts),
         pricewatchProducts,
         {}},
        {"Veltrane, binary", readVeltranePage, binary, -1, {}},
        {"AllStarShop, binary", readAllStarShopPage, binary, -1, {}},
        {"pricewatch, binary", readPricewatchPage, binary, -1, {}},
        {"AllStarShop, cut off after the marker", readAllStarShopPage, "$product.asp?dept", 0, {}},
        {"pricewatch, cut off after the link",
         readPricewatchPage,
         "TotalCost $1><a href=\"/BuyNow.aspx?id",
         0,
         {}},
        {"AllStarShop, 33,000 product links on a line",
         readAllStarShopPage,
         QByteArray("<a href=\"product.asp?dept=1\">A</a><").repeated(33000) + "$1</font>\r\n",
         0,
         {u"warning: "_s + overflow}},
        {"pricewatch, 33,000 marks on a line",
         readPricewatchPage,
         QByteArray("TotalCost><a href=\"/BuyNow.aspx?i\">$1</b><br>").repeated(33000) + "\r\n",
         0,
         {u"warning: "_s + overflow}},
        {"NewEgg, binary", readNewEggPage, binary, -1, {}},
        {"Aberdeen Inc, binary", readAberdeenIncPage, binary, -1, {}},
        {"Veltrane, cut off after the anchor", readVeltranePage, "$ <b><a href=", 0, {}},
        {"Veltrane, cut off after the link",
         readVeltranePage,
         "<b><a href=\"a.html\">A</a></b> $",
         0,
         {}},
        {"NewEgg, cut off after the marker",
         readNewEggPage,
         "<a href=\"https://www.newegg.test/Product/Product.asp?Item=",
         0,
         {}},
        {"NewEgg, cut off after the name",
         readNewEggPage,
         "<a href=\"https://www.newegg.test/Product/Product.asp?Item=1\">A</a><\r\n"
         "<li class=\"priceFinal\"><strong>$1.00",
         0,
         {}},
        {"Aberdeen Inc, cut off after the marker",
         readAberdeenIncPage,
         " valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">",
         0,
         {}},
        {"Aberdeen Inc, cut off after the price",
         readAberdeenIncPage,
         " valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">A            \r$1",
         0,
         {}},
        {"empty page", readNewEggPage, QByteArray(), 0, {}},
        // Counts past 16 bits are findOccurrences's overflow: nothing is counted.
        {"Veltrane, 40,000 dollars",
         readVeltranePage,
         "<b><a href=\"a.html\">A</a></b>" + QByteArray(40000, '$') + "\r\n",
         0,
         {u"warning: "_s + overflow}},
        {"Veltrane, 33,000 excluded dollars",
         readVeltranePage,
         "<b><a href=\"a.html\">A</a></b> $1.00" + QByteArray("\">$").repeated(33000) + "\r\n",
         0,
         {u"warning: "_s + overflow, u"warning: "_s + overflow}},
        {"NewEgg, 33,000 product links on a line",
         readNewEggPage,
         QByteArray("<a href=\"https://www.newegg.test/Product/Product.asp?Item=1\">A</a><")
                 .repeated(33000) +
             "\r\n<li class=\"priceFinal\"><strong>$1.00</strong></li>\r\n",
         0,
         {u"warning: "_s + overflow}},
        // The slot counter of Aberdeen Inc is 16-bit as well.
        {"Aberdeen Inc, 32,768 products",
         readAberdeenIncPage,
         QByteArray("<td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">B"
                    "            </font>\r\n<td><font>$5.00</font>\r\n")
             .repeated(32768),
         32767,
         {u"warning: "_s + aberdeenLead + u"6    Overflow"_s, u"pointer"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run(writePage(c.page));
        // Answers the question a reader may ask when it finds no products. Most cases never use
        // it, so this test doesn't check for leftover answers.
        run.dialogs.queueAnswer(Dialogs::Answer::No);
        run.run(c.reader);
        // For the noise pages it is enough that the reader returns; the limit in
        // View::processEvents still fails one that keeps trying.
        if (c.rows < 0)
            continue;
        EXPECT_EQ(run.products.count(), c.rows);
        EXPECT_EQ(run.log, c.log);
    }
}

TEST(PageScan, FindCutAndCountByBytePosition)
{
    using namespace PageScan;
    // Positions count from 1 and refer to the whole text, not to the start given: a search from 2
    // finds the second "ab" at 4. An answer of 0 means not found.
    const QByteArrayView text = "ab.ab.";
    EXPECT_EQ(find(1, text, "ab"), 1);
    EXPECT_EQ(find(2, text, "ab"), 4);
    EXPECT_EQ(find(5, text, "ab"), 0);
    EXPECT_EQ(find(6, text, "."), 6);
    EXPECT_EQ(find(7, text, "."), 0); // past the end
    EXPECT_EQ(find(0, text, "."), InvalidStart);
    EXPECT_EQ(find(1, QByteArrayView(), "."), 0);

    EXPECT_EQ(cut(text, 2, 3), QByteArrayView("b.a"));
    // A length that runs past the end is clipped: from position 5 only "b." is left of the 10
    // bytes asked for.
    EXPECT_EQ(cut(text, 5, 10), QByteArrayView("b."));
    EXPECT_EQ(cut(text, 7, 1), QByteArrayView());
    EXPECT_EQ(cut(text, 3, 0), QByteArrayView());
    // A start below 1 or a negative length gives no result at all, unlike a start past the end or
    // a length of 0, which give an empty piece.
    EXPECT_FALSE(cut(text, 0, 1));
    EXPECT_FALSE(cut(text, 1, -1));

    // The same counts as findOccurrences on the line read one character per byte, overflow
    // included.
    const QByteArray texts[] = {
        "aaaa", "$1 \">$2 $3", "", QByteArray(32767, '$'), QByteArray(32768, '$'), "\xe9\xe9\xe9"};
    // "aa" within "aaaa" makes both functions agree on overlapping matches, and the runs of 32,767
    // and 32,768 dollars lie on either side of the overflow.
    const QByteArray patterns[] = {"aa", "$", "\">$", "\xe9\xe9"};
    for (const QByteArray &line : texts) {
        for (const QByteArray &pattern : patterns) {
            ScriptedDialogs bytes;
            Outcome characters;
            // fromLatin1 turns each byte into exactly one character, so the two counts are
            // comparable even for bytes above 7F.
            EXPECT_EQ(count(line, pattern, bytes),
                      findOccurrences(QString::fromLatin1(line), QString::fromLatin1(pattern), 0,
                                      Occurrences::Count, characters))
                << line.left(20).toStdString() << " / " << pattern.toStdString();
            // One function reports overflow through a dialog and the other through an Outcome; the
            // texts have to be the same.
            EXPECT_EQ(bytes.messages(), characters.texts());
        }
    }
}

TEST(PageScan, AFinderAnswersAsFindWhateverTheOrderOfStarts)
{
    // Every start after every other, so that each remembered answer is asked about from every
    // side.
    const QByteArrayView line = "<a><b>..<c>.<";
    for (const QByteArrayView pattern :
         {QByteArrayView("<"), QByteArrayView("."), QByteArrayView("><"), QByteArrayView("z")}) {
        // One finder serves all pairs of starts, so what it remembers from earlier searches is put
        // to the test as well.
        PageScan::Finder finder(pattern);
        finder.setLine(line);
        // The line has 13 bytes, so the starts run from 0, which is invalid, to 15, which is past
        // the end.
        for (qint64 first = 0; first <= line.size() + 2; ++first) {
            for (qint64 second = 0; second <= line.size() + 2; ++second) {
                // The answer is dropped on purpose; the call only sets what the finder remembers
                // before the second search.
                finder.find(first);
                EXPECT_EQ(finder.find(second), PageScan::find(second, line, pattern))
                    << pattern.toByteArray().toStdString() << " from " << second << " after "
                    << first;
            }
        }
    }
}

// The page's lines by the plainest reading of the rule: a line ends at CR or CR LF; a lone LF
// stays in the line.
QList<QByteArray> readPageLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            continue;
        // Two line ends in a row give an empty line: "a\r\rx" becomes "a", "" and "x".
        lines.append(bytes.mid(start, i - start));
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Adds a last line that has no line end. A page that finishes with one gets no extra empty
    // line, so "x\r" is one line and an empty page has none.
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

// Walks the page three ways (every line; only the lines holding the pattern; the two taken in
// turn) and expects the lines the page file's own reader gives.
void expectSameLines(const QString &path, const QByteArray &pattern)
{
    const QList<QByteArray> lines = readPageLines(path);
    for (int walk = 0; walk < 3; ++walk) {
        SCOPED_TRACE(walk);
        QList<QByteArray> expected;
        QList<QByteArray> given;
        PageScan::PageLines page(path);
        qsizetype next = 0;
        for (int step = 0;; ++step) {
            // Walk 0 never skips, walk 1 always does, and walk 2 skips on even steps. The last
            // shows that next and nextHolding share one position in the page.
            const bool holding = walk == 1 || (walk == 2 && step % 2 == 0);
            // Makes the same skip in the reference list. For "x\n\rx\r\n\r\nyx" and "x", walk 2
            // takes "x\n", then "x", then passes over the empty line to "yx".
            while (holding && next < lines.size() && !lines.at(next).contains(pattern))
                ++next;
            QByteArrayView line;
            const bool more = holding ? page.nextHolding(pattern, line) : page.next(line);
            // Done before the loop can end, so a page that stops too early leaves expected one
            // line longer than given and the comparison fails.
            if (next < lines.size())
                expected.append(lines.at(next++));
            if (!more)
                break;
            // Copied at once, so the comparison doesn't depend on how long the view stays valid.
            given.append(line.toByteArray());
        }
        EXPECT_EQ(given, expected);
    }
}

TEST(PageScan, PageLinesEndAtCrOrCrLfAndSkipToMarkedLines)
{
    const QByteArray pages[] = {
        "",
        "x",
        "x\r",
        "x\r\n",
        "a\nb\nx\n", // lone line feeds stay in the line
        "a\r\rx",
        "\r\n\r\n",
        "a\r\n\nx\r\n\rb",
        "x\n\rx\r\n\r\nyx",
    };
    for (const QByteArray &page : pages) {
        SCOPED_TRACE(page.toStdString());
        expectSameLines(writePage(page), "x");
    }

    // Line ends and markers on either side of the end of a piece read, and a line longer than
    // two pieces.
    const qsizetype piece = PageScan::PageLines::PieceSize;
    // The shifts move the line end and the marker across the end of the first piece. At -1 the CR
    // is its last byte and the LF starts the next; at -3 the "x" is its last byte and the "y"
    // starts the next.
    for (int shift = -4; shift <= 2; ++shift) {
        SCOPED_TRACE(shift);
        const QString path = writePage(QByteArray(piece + shift, 'a') + "\r\nxy\rb" +
                                       QByteArray(2 * piece + shift, 'b') + "xy\r\n\rxy\r");
        expectSameLines(path, "xy");
        expectSameLines(path, "y");
    }

    PageScan::PageLines two(writePage("a\r\nb"));
    EXPECT_EQ(two.nextOrFail(), QByteArrayView("a"));
    EXPECT_EQ(two.nextOrFail(), QByteArrayView("b"));
    try {
        // A third read has nothing left and must throw; the failure after it is reached only if it
        // returns.
        two.nextOrFail();
        ADD_FAILURE() << "read past the end";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), ErrorNumber::ReadPastEnd);
    }
    try {
        // The error has to come from the constructor, before a line is asked for.
        PageScan::PageLines missing(TestEnvironment::freshFolder() + u"/temp.htm"_s);
        ADD_FAILURE() << "a missing page was read";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
    }
}

} // namespace
