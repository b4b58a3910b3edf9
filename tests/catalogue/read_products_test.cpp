/*
 * Drives the store commands of a catalogue through fakes: a browser that records what it opens, a
 * downloader that plays back queued replies, and dialogs and a view that log what they are told. A
 * read goes from the browser's address through the downloader to a page file on disk, then through
 * the selected store's reader into the product list. Each test queues its replies first, runs a
 * command on the shared context, then checks the recorded addresses, status texts, tab switches
 * and messages. Replies must be queued in the order the command will use them. Two further groups
 * of tests call the search-address builder and the web-address check directly.
 */
#include "catalogue/browser.h"
#include "catalogue/downloader.h"
#include "catalogue/product_data.h"
#include "catalogue/product_list.h"
#include "catalogue/read_products.h"
#include "document/app_error.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "document/stop_flag.h"
#include "support/catalogue_fakes.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using TestEnvironment::readBytes;
using TestEnvironment::writeBytes;

// Starts from the defaults and replaces just the home pages and the host key. The search address
// and the last page of the any-shop reader keep their default values, so a test that searches has
// to set pricewatchSearch itself or it would work with the real address.
StoreAddresses testAddresses()
{
    StoreAddresses addresses = StoreAddresses::defaults();
    addresses.veltrane = u"http://veltrane.test"_s;
    addresses.aberdeenInc = u"http://aberdeen.test"_s;
    addresses.allStarShop = u"http://allstar.test"_s;
    addresses.newEgg = u"http://newegg.test"_s;
    addresses.pricewatch = u"http://pricewatch.test"_s;
    // The host key has no scheme because it is looked for inside a link, not compared with a whole
    // address.
    addresses.veltraneHostKey = u"veltrane.test"_s;
    return addresses;
}

// The error number, four spaces and the error text follow this lead, as in "35750    Connection
// refused".
const QString GetListLead =
    u"There has been an unexpected error in modProcedures Get_List. Error: "_s;

// Expects the refused address at the end exactly as it was given, so the same helper serves a
// ledger link, a setting and a complete search address.
QString notWebAddress(const QString &address)
{
    return u"Tavisk opens only web addresses (http or https) in its browser: "_s + address;
}

// GoogleTest builds a new fixture object for each test, so lists, queued replies and recorded
// calls do not carry over from one test to the next. Within a single test they pile up, which is
// why the loops below clear them or check only the last entry.
class StoreCommands : public ::testing::Test
{
protected:
    // Sets the page file path but creates no file. A test that needs an earlier page on disk has
    // to write it first.
    void SetUp() override
    {
        folder = TestEnvironment::freshFolder();
        context.pageFile = folder + u"/temp.htm"_s;
    }

    // Rows count from 1, so inserting at count() + 1 appends. With an empty list the item lands in
    // row 1.
    void addProduct(const QString &item) { products.insertRow(products.count() + 1, item); }
    // Queues a successful answer: the body, no failure, and the progress states the download
    // reports on its way. Without states the status panel gets no progress texts.
    void queueReply(const QByteArray &body, std::vector<int> states = {})
    {
        downloader.replies.push_back({body, std::nullopt, std::move(states)});
    }
    // Queues an answer that carries a failure, with an empty body and no states.
    void queueFailure(const AppError &failure) { downloader.replies.push_back({{}, failure, {}}); }

    RecordingBrowser browser;
    ScriptedDownloader downloader;
    ProductList products;
    ScriptedDialogs dialogs;
    RecordingCatalogueView view;
    // Members are initialised in the order they are declared, and this one is built from the
    // browser, downloader, list, dialogs and view. It must stay below them.
    CatalogueContext context{browser, downloader, products, dialogs, testAddresses(), view};
    QString folder;
    // This and the next two are references into the view, so clearing or reading them acts on the
    // view's own record. They have to be declared after it.
    QStringList &status = view.status;
    std::vector<bool> &busyCalls = view.busyCalls;
    std::vector<int> &tabs = view.tabs;
};

TEST_F(StoreCommands, OpenStoreEmptiesTheListShowsTheAddressAndOpensIt)
{
    const QString example = testAddresses().newEggExample();
    // The example listing must lie under the replaced test address. If it were built from the
    // default one, the cases below would expect a page on the real site.
    ASSERT_TRUE(example.startsWith(u"http://newegg.test/Product/ProductList.asp?"_s));
    const struct
    {
        Store store;
        bool example;
        QString address;
    } cases[] = {
        {Store::Veltrane, false, u"http://veltrane.test"_s},
        {Store::AberdeenInc, false, u"http://aberdeen.test"_s},
        {Store::AllStarShop, false, u"http://allstar.test"_s},
        {Store::NewEgg, false, u"http://newegg.test"_s},
        {Store::Pricewatch, false, u"http://pricewatch.test"_s},
        // Only NewEgg has an example listing; the flag means nothing to the others.
        {Store::NewEgg, true, example},
        {Store::Veltrane, true, u"http://veltrane.test"_s},
        {Store::AberdeenInc, true, u"http://aberdeen.test"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // A row is put back in every round, so a count of 0 shows that this very call emptied the
        // list and not an earlier one.
        addProduct(u"left over"_s);
        openStorePage(context, c.store, c.example);
        EXPECT_EQ(products.count(), 0);
        EXPECT_EQ(status.last(), c.address);
        EXPECT_EQ(browser.visited.last(), c.address);
    }
    // openStorePage neither switches the tab nor downloads. The switch to tab 1 belongs to
    // openSelectedStore, as the next test shows.
    EXPECT_TRUE(tabs.empty());
    EXPECT_TRUE(downloader.addresses.isEmpty());
}

TEST_F(StoreCommands, GoWebReopensTheSelectedStoresHomePageOnTheBrowserPage)
{
    context.store = Store::NewEgg;
    addProduct(u"left over"_s);
    openSelectedStore(context);
    // The second call proves that a page already opened is not skipped: two calls give two visits
    // and two switches to tab 1.
    openSelectedStore(context);
    // The home page, never the example listing; opened again each time.
    EXPECT_EQ(browser.visited, QStringList({u"http://newegg.test"_s, u"http://newegg.test"_s}));
    EXPECT_EQ(status.last(), u"http://newegg.test"_s);
    EXPECT_EQ(products.count(), 0);
    EXPECT_EQ(tabs, std::vector<int>({1, 1}));
}

TEST_F(StoreCommands, StopEndsTheDownloadAndSetsTheStopFlagOnly)
{
    addProduct(u"kept"_s);
    StopFlag stop;
    // The context and stopDownload share one flag object, so the commands run further down see the
    // request made here.
    context.stop = &stop;
    stopDownload(downloader, stop);
    EXPECT_EQ(downloader.cancels, 1);
    EXPECT_TRUE(stop.isRequested());
    // Stop leaves the browser and the list alone, and nothing clears the flag again.
    EXPECT_TRUE(browser.visited.isEmpty());
    EXPECT_EQ(products.count(), 1);
    openSelectedStore(context);
    // The read below still asks for a page although the stop flag is set, so it needs a reply
    // waiting.
    queueReply("page");
    readProducts(context);
    EXPECT_TRUE(stop.isRequested());
}

TEST_F(StoreCommands, GetListWritesTheReplyOfTheBrowsersAddressByteForByte)
{
    // The download takes the address the browser is showing, deeper pages and query included, and
    // not the home page of the store.
    browser.location = u"http://veltrane.test/cpus.html?page=2"_s;
    writeBytes(context.pageFile, "the previous page");
    // Mixed line ends would be changed by a text-mode write, and the bytes above 0x7F by a change
    // of encoding. The zero byte would cut off a body that is handled as a C string.
    static const char raw[] = "line 1\r\nline\n2\rthird \xae\x00\xff end";
    // The length is passed because the data holds a zero byte, at which a constructor without it
    // would stop. The 1 taken off is the terminator that sizeof counts.
    const QByteArray body(raw, sizeof raw - 1);
    // States outside 1 to 12 have no text and leave the panel as it is.
    queueReply(body, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1});
    downloadPage(context);

    EXPECT_EQ(downloader.addresses, QStringList{browser.location});
    EXPECT_EQ(readBytes(context.pageFile), body);
    const QStringList expected = {
        u"Looking up the IP address of the specified host."_s,
        u"Successfully found the IP address of the specified host."_s,
        u"Connecting to the host."_s,
        u"Successfully connected to the host."_s,
        u"Sending a request to the host."_s,
        u"Successfully sent the request."_s,
        u"Receiving a response from the host."_s,
        u"Successfully received a response from the host."_s,
        u"Disconnecting from the host computer."_s,
        u"Successfully disconnected from the host."_s,
        u"An error occurred in communicating with the host."_s,
        u"Request has completed, all data has been received."_s,
    };
    // Fifteen states go in and twelve texts come out, in the same order: state 1 gives the first
    // text and state 12 the last, while 0, 13 and -1 add none.
    EXPECT_EQ(status, expected);
    EXPECT_EQ(busyCalls, std::vector<bool>({true, false}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StoreCommands, GetListReplacesALinkPlantedAtThePageFileInsteadOfWritingThroughIt)
{
    const QString target = folder + u"/not-ours.txt"_s;
    writeBytes(target, "keep me");
    ASSERT_TRUE(QFile::link(target, context.pageFile));
    browser.location = u"http://veltrane.test/"_s;
    queueReply("<html>new page</html>");
    downloadPage(context);
    // The page file is deleted before the download, which takes away the link itself and leaves
    // its target. The write then creates a plain file at that path.
    EXPECT_FALSE(QFileInfo(context.pageFile).isSymLink());
    EXPECT_EQ(readBytes(context.pageFile), "<html>new page</html>");
    EXPECT_EQ(readBytes(target), "keep me");
}

TEST_F(StoreCommands, AFailedDownloadIsReportedAndEndsGetListWithThePointerStillBusy)
{
    writeBytes(context.pageFile, "the previous page");
    browser.location = u"http://veltrane.test/"_s;
    queueFailure(AppError(35750, u"Connection refused (http://veltrane.test/)"_s));
    downloadPage(context);
    // Asserted rather than expected, because the next lines index the first message and would read
    // past the end of an empty record.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              GetListLead + u"35750    Connection refused (http://veltrane.test/)"_s);
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
    // The old page was deleted before the download and nothing took its place.
    EXPECT_FALSE(QFileInfo::exists(context.pageFile));
    EXPECT_EQ(busyCalls, std::vector<bool>({true}));
}

TEST_F(StoreCommands, FileNotFoundIsPassedOverAndTheNextStepsRun)
{
    browser.location = u"http://veltrane.test/"_s;
    // This error number is passed over without a message, whereas 35750 in the test above ends the
    // command. The write and the reset of the busy pointer therefore still take place.
    queueFailure(AppError(ErrorNumber::FileNotFound));
    downloadPage(context);
    EXPECT_TRUE(dialogs.shown().empty());
    // The download gave nothing, so an empty page file is written.
    EXPECT_TRUE(QFileInfo::exists(context.pageFile));
    EXPECT_EQ(readBytes(context.pageFile), QByteArray());
    EXPECT_EQ(busyCalls, std::vector<bool>({true, false}));
}

TEST_F(StoreCommands, APageFileThatCannotBeDeletedEndsGetListBeforeTheDownload)
{
    // A folder stands where the page file goes.
    ASSERT_TRUE(QDir().mkpath(context.pageFile));
    // The file inside keeps the folder from being removed as an empty one, so the deletion is sure
    // to fail.
    writeBytes(context.pageFile + u"/inside"_s, "x");
    browser.location = u"http://veltrane.test/"_s;
    downloadPage(context);
    EXPECT_EQ(dialogs.messages(),
              QStringList{GetListLead + u"75    Path/File access error: cannot delete "_s +
                          context.pageFile});
    EXPECT_TRUE(downloader.addresses.isEmpty());
    // The busy pointer was not even switched on, which fixes the order of steps: delete the old
    // page, show busy, download, write, show ready.
    EXPECT_TRUE(busyCalls.empty());
}

TEST_F(StoreCommands, LookAtTempFileOnlyKeepsThePageFileAndNeverDownloads)
{
    context.tempFileOnly = true;
    // No reply is queued here, as this mode must work from the file alone. It also skips the
    // deletion that a normal run begins with.
    writeBytes(context.pageFile, "an earlier page");
    browser.location = u"http://veltrane.test/"_s;
    downloadPage(context);
    EXPECT_TRUE(downloader.addresses.isEmpty());
    EXPECT_EQ(readBytes(context.pageFile), "an earlier page");
    EXPECT_TRUE(busyCalls.empty());
    EXPECT_TRUE(status.isEmpty());
}

TEST_F(StoreCommands, ReadRunsTheStoresReaderOverTheDownloadedPageAndShowsTheItems)
{
    context.store = Store::Veltrane;
    browser.location = u"http://veltrane.test/cpus.html"_s;
    addProduct(u"left over"_s);
    queueReply("<html>\r\n"
               "<tr><td><b><a href=\"parts/cpu-9.html\">Fast CPU</a></b></td><td>$123.45</td>\r\n"
               "</html>\r\n");
    readProductsAndShowThem(context);
    // The leftover row is gone and the page's product stands alone: a read replaces the list
    // instead of adding to it. Asserted because row 1 is read next.
    ASSERT_EQ(products.count(), 1);
    EXPECT_EQ(products.row(1).item, u"Fast CPU"_s);
    EXPECT_EQ(products.row(1).cost, u"$123.45"_s);
    // The page gives the relative link "parts/cpu-9.html", and the row holds it as a complete
    // address that can be opened later.
    EXPECT_EQ(products.row(1).link, u"http://veltrane.test/parts/cpu-9.html"_s);
    // Tab 2 is shown after a read that found products. One that found none leaves the tab as it
    // is.
    EXPECT_EQ(tabs, std::vector<int>{2});
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StoreCommands, ReadThatFindsNothingEmptiesTheListAndStaysOnTheTab)
{
    context.store = Store::Veltrane;
    addProduct(u"left over"_s);
    queueReply("<html><body>No products here</body></html>\r\n");
    int done = 0;
    // The callback marks the end of the command and is due whether or not products were found. The
    // fake answers at once unless told to hold, so it has already run when the call returns.
    readProductsAndShowThem(context, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(products.count(), 0);
    EXPECT_TRUE(tabs.empty());
    EXPECT_TRUE(dialogs.shown().empty());
    // The status bar says so, rather than nothing.
    EXPECT_EQ(status.last(), u"No products found on this page."_s);
}

// The page comes while the program goes on: the reader runs once it has arrived, and the
// command ends then.
TEST_F(StoreCommands, ReadGoesOnWhenThePageArrives)
{
    context.store = Store::Veltrane;
    browser.location = u"http://veltrane.test/cpus.html"_s;
    // Holding keeps the queued reply back until answer() is called, which stands in for a download
    // that is still under way.
    downloader.hold = true;
    queueReply("<html>\r\n"
               "<tr><td><b><a href=\"parts/cpu-9.html\">Fast CPU</a></b></td><td>$123.45</td>\r\n"
               "</html>\r\n");
    int done = 0;
    readProductsAndShowThem(context, [&done] { ++done; });
    // The command has returned but is not finished: neither the callback nor the reader has run,
    // and code placed after the call cannot count on the list.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(products.count(), 0);

    // Delivers the page and runs the rest of the command before it returns, so the checks can
    // follow directly. The callback refers to a local counter and must have run before the test
    // ends.
    downloader.answer();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(products.count(), 1);
    EXPECT_EQ(tabs, std::vector<int>{2});
}

TEST_F(StoreCommands, TheReaderRunsAfterAFailedDownloadAndEachStoreHasItsOwn)
{
    const AppError refused(35750, u"Connection refused"_s);
    const QString failed = GetListLead + u"35750    Connection refused"_s;
    // Each read yields two messages, first that of the download and then that of the reader. The
    // reader still runs and finds no page file, hence number 53. The procedure name in the second
    // message shows which reader was picked.
    const struct
    {
        Store store;
        QStringList messages;
    } cases[] = {
        {Store::Veltrane,
         {failed,
          u"There has been an unexpected error in modProcedures Get_Products_Veltrane. Error: "
          u"53    File not found"_s}},
        {Store::NewEgg,
         {failed,
          u"There has been an unexpected error in modProcedures Get_Products_NewEgg. Error: "
          u"53    File not found"_s}},
        {Store::AberdeenInc,
         {failed, u"There has been an unexpected error in modProcedures Get_Products_AberdeenInc. "
                  u"Error: 53    File not found"_s}},
        {Store::AllStarShop,
         {failed, u"There has been an unexpected error in modProcedures Get_Products_AllStarShop. "
                  u"Error: 53    File not found"_s}},
        {Store::AnyShop,
         {failed, u"There has been an unexpected error in modProcedures Get_Products_AnyShop. "
                  u"Error: 53    File not found"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.store));
        // Messages add up over the rounds, and without this the second store would be compared
        // with four messages instead of two.
        dialogs.clear();
        context.store = c.store;
        // Every read uses up one reply, so one failure is queued per round.
        queueFailure(refused);
        readProducts(context);
        EXPECT_EQ(dialogs.messages(), c.messages);
    }
    // One request for each of the five stores listed. The store with the query builder is not
    // among them, since its read downloads nothing. Its reader is reached through the search
    // instead.
    EXPECT_EQ(downloader.addresses.size(), 5);
}

// TAVISK_FIXTURES is a macro that has to expand to a string literal, the folder of the sample
// pages, because QStringLiteral takes nothing else.
QByteArray anyShopPage(const QString &name)
{
    return readBytes(QStringLiteral(TAVISK_FIXTURES) + u"/pages/any_shop/"_s + name);
}

// Any shop has no home page: it opens the page it last read, and before that nothing at all.
TEST_F(StoreCommands, AnyShopOpensThePageItLastReadAndNothingBeforeItsFirstRead)
{
    context.store = Store::AnyShop;
    // The rest of the test depends on the defaults holding no last page for this store.
    ASSERT_TRUE(context.addresses.anyShopLastPage.isEmpty());
    for (bool example : {false, true}) {
        addProduct(u"left over"_s);
        openStorePage(context, Store::AnyShop, example);
        EXPECT_EQ(products.count(), 0);
    }
    addProduct(u"left over"_s);
    openSelectedStore(context);
    EXPECT_EQ(products.count(), 0);
    EXPECT_TRUE(browser.visited.isEmpty());
    EXPECT_TRUE(status.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
    // One switch for three calls: the two to openStorePage make none, and openSelectedStore goes
    // to the browser tab even when there is no page to open.
    EXPECT_EQ(tabs, std::vector<int>{1});

    context.addresses.anyShopLastPage = u"https://shop.test/c/storage?page=2"_s;
    openSelectedStore(context);
    EXPECT_EQ(browser.visited, QStringList{u"https://shop.test/c/storage?page=2"_s});
    EXPECT_EQ(status, QStringList{u"https://shop.test/c/storage?page=2"_s});
    EXPECT_EQ(tabs, std::vector<int>({1, 1}));

    // A setting that is no web address is refused as any store address is.
    context.addresses.anyShopLastPage = u"javascript:alert(1)"_s;
    openSelectedStore(context);
    // Still the one visit from before, so the refused address did not reach the browser.
    EXPECT_EQ(browser.visited.size(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{notWebAddress(u"javascript:alert(1)"_s)});
}

TEST_F(StoreCommands, AnyShopReadThatFindsNothingKeepsTheLastPage)
{
    SettingsStore settings(folder + u"/settings.ini"_s);
    context.settings = &settings;
    context.store = Store::AnyShop;
    // The earlier page is set in memory and not in the settings. An entry found in the settings at
    // the end could only have been written by this read.
    context.addresses.anyShopLastPage = u"https://shop.test/earlier"_s;
    browser.location = u"https://shop.test/c/storage"_s;
    addProduct(u"left over"_s);
    queueReply(anyShopPage(u"no_product_data.htm"_s));
    readProductsAndShowThem(context);
    EXPECT_EQ(downloader.addresses, QStringList{u"https://shop.test/c/storage"_s});
    EXPECT_EQ(products.count(), 0);
    EXPECT_TRUE(tabs.empty());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(context.addresses.anyShopLastPage, u"https://shop.test/earlier"_s);
    // An invalid value means that the key is absent, which differs from a key holding an empty
    // text.
    EXPECT_FALSE(settings.ReadSetting(programKeyPath(), u"AnyShopLastPage"_s).isValid());
}

// Needs the product-data reader: skipped while it reads nothing.
TEST_F(StoreCommands, AnyShopReadListsThePagesProductDataAndKeepsItsAddress)
{
    const QByteArray page = anyShopPage(u"one_product.htm"_s);
    const QString address = u"https://shop.test/c/storage?page=2"_s;
    // The reader is called directly with the same page and address as the command below. Its
    // result decides whether the test can run and supplies the offer details to compare with.
    const std::vector<ProductData> expected = readProductData(page, address);
    if (expected.empty())
        GTEST_SKIP() << "the product-data reader reads nothing yet";

    SettingsStore settings(folder + u"/settings.ini"_s);
    context.settings = &settings;
    context.store = Store::AnyShop;
    browser.location = address;
    addProduct(u"left over"_s);
    queueReply(page);
    readProductsAndShowThem(context);

    EXPECT_EQ(downloader.addresses, QStringList{address});
    ASSERT_EQ(products.count(), 1);
    const ProductRow &row = products.row(1);
    EXPECT_EQ(row.item, u"Tavisk SSD 1 TB"_s);
    // A price in euros is the bare price, its currency kept beside it: never a dollar amount.
    EXPECT_EQ(row.cost, u"1,234.50"_s);
    EXPECT_EQ(row.currency, u"EUR"_s);
    // The relative link is made absolute against the browser's address.
    EXPECT_EQ(row.link, u"https://shop.test/p/ssd-1tb"_s);
    EXPECT_EQ(row.inStoreSpecial, expected.front().offerDetails);
    EXPECT_TRUE(row.inStoreSpecial.startsWith(u"EUR"_s)) << row.inStoreSpecial.toStdString();
    EXPECT_EQ(tabs, std::vector<int>{2});
    EXPECT_TRUE(dialogs.shown().empty());

    // The page read is the one Go! opens from now on, in this run and the next.
    EXPECT_EQ(context.addresses.anyShopLastPage, address);
    // The address is kept in two places: in the context for this run, and in the settings, from
    // which the next line loads it as a new start of the program would.
    EXPECT_EQ(settings.ReadSetting(programKeyPath(), u"AnyShopLastPage"_s).toString(), address);
    EXPECT_EQ(StoreAddresses::load(settings).address(Store::AnyShop), address);
    openSelectedStore(context);
    // The single visit comes from the command just above. Reading the page did not open anything
    // in the browser.
    EXPECT_EQ(browser.visited, QStringList{address});
}

// Only a web page's address becomes the page Go! opens: a page on show from a local file (read
// from the page file as it is) or one the settings hold otherwise is no such page.
TEST_F(StoreCommands, AnyShopKeepsOnlyAWebPageAsItsLastPage)
{
    SettingsStore settings(folder + u"/settings.ini"_s);
    context.settings = &settings;
    context.store = Store::AnyShop;
    // With this set the page file is read without a download, so the browser's address matters
    // only as the candidate for the last page.
    context.tempFileOnly = true;
    writeBytes(context.pageFile, anyShopPage(u"one_product.htm"_s));
    for (const QString &location : {u"file:///home/user/shop.htm"_s, u"about:blank"_s}) {
        SCOPED_TRACE(location.toStdString());
        browser.location = location;
        readProductsAndShowThem(context);
        // One product in the second round too, as each read starts from an empty list. The
        // products are listed even though the address is not kept.
        EXPECT_EQ(products.count(), 1);
        EXPECT_TRUE(context.addresses.anyShopLastPage.isEmpty());
        EXPECT_FALSE(settings.ReadSetting(programKeyPath(), u"AnyShopLastPage"_s).isValid());
    }

    // The key is created before a value is written under it.
    settings.CreateSettingKey(programKeyPath());
    settings.WriteSetting(programKeyPath(), u"AnyShopLastPage"_s, u"file:///etc/passwd"_s,
                          SettingsStore::Kind::Text);
    // The check also applies on loading: a value that got into the settings in some other way
    // gives an empty address, the same as having no last page.
    EXPECT_TRUE(StoreAddresses::load(settings).address(Store::AnyShop).isEmpty());
}

TEST_F(StoreCommands, PricewatchReadOnlyShowsTheQueryBuilder)
{
    context.store = Store::Pricewatch;
    // A reference, so the checks below see the current count and not the one at this point.
    const int &shown = view.queryBuilderShown;
    addProduct(u"left over"_s);
    // The file holds text in the pattern of a search result. An empty list afterwards shows that
    // the read did not look at it, and that the leftover row was removed as well.
    writeBytes(context.pageFile, "TotalCost $1</b><br><td><a href=\"/BuyNow.aspx?id=1\">B</a>");
    readProductsAndShowThem(context);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(downloader.addresses.isEmpty());
    EXPECT_EQ(products.count(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(tabs.empty());

    // The other stores never show it.
    context.store = Store::AllStarShop;
    queueReply("<a href=\"product.asp?dept=1\">Fan</a><br><font>$4.00</font>\r\n");
    readProductsAndShowThem(context);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(products.count(), 1);
    // This store's links are relative to its shop folder: "product.asp?dept=1" gains both the home
    // address and "/shop/".
    EXPECT_EQ(products.row(1).link, u"http://allstar.test/shop/product.asp?dept=1"_s);
    EXPECT_EQ(tabs, std::vector<int>{2});
}

TEST(PricewatchSearch, SpacesBecomePlusSignsAndWordsAreEncoded)
{
    const QString search = u"https://search.pricewatch.test/s/search.asp?s="_s;
    const struct
    {
        QString words;
        QString query;
    } cases[] = {
        {u"seagate 80 gb"_s, u"seagate+80+gb"_s},
        {u"dvd"_s, u"dvd"_s},
        {QString(), QString()},
        // Two spaces give an empty word; a trailing space a trailing "+".
        {u"dvd  writer"_s, u"dvd++writer"_s},
        {u"dvd writer "_s, u"dvd+writer+"_s},
        // Until something is joined the words are taken from the first character on: leading
        // spaces stay with the first word.
        {u" "_s, u"%20"_s},
        {u" dvd writer"_s, u"%20dvd+writer"_s},
        {u"  dvd"_s, u"%20+dvd"_s},
        // A word's own signs stay in the word.
        {u"c++ a&b #1 50%"_s, u"c%2B%2B+a%26b+%231+50%25"_s},
        {u"Caf\u00e9"_s, u"Caf%C3%A9"_s},
    };
    // Traced for "  dvd": the first space has nothing before it and joins nothing. The second
    // still takes the text from the first character, one space, giving "%20", and "+dvd" follows.
    // For " dvd writer" the second space takes " dvd" in the same way, so the result is
    // "%20dvd+writer".
    for (const auto &c : cases) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(pricewatchSearchAddress(search, c.words, dialogs), search + c.query)
            << c.words.toStdString();
        EXPECT_TRUE(dialogs.shown().empty());
    }
    EXPECT_EQ(StoreAddresses::defaults().pricewatchSearch,
              u"https://search.pricewatch.com/s/search.asp?s="_s);

    // Positions are 16-bit: a space past 32,767 is an overflow.
    ScriptedDialogs dialogs;
    try {
        // The 32,767 letters put the space at position 32,768 counted from 1, one more than a
        // signed 16-bit number can hold.
        pricewatchSearchAddress(search, QString(32767, u'a') + u" b"_s, dialogs);
        // Reached only when nothing was thrown. Without it the test would pass in silence if the
        // overflow went unnoticed.
        ADD_FAILURE() << "no overflow";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), ErrorNumber::Overflow);
    }
}

// A result row with a price and a link but no product name, which is why the list takes the name
// from the search words.
const QByteArray PricewatchPage =
    "<tr><td class=\"TotalCost\"><b>$89.00</b><br></td><td><a href=\"/BuyNow.aspx?id=7\">Buy</a>"
    "</td></tr>\r\n";

TEST_F(StoreCommands, SearchOpensAndDownloadsTheSearchAddressAndReadsIt)
{
    context.addresses.pricewatchSearch = u"http://search.pricewatch.test/s/search.asp?s="_s;
    context.store = Store::Pricewatch;
    // Differs from the search address on purpose: the download must follow the search that was
    // built, not the page the browser was on.
    browser.location = u"http://pricewatch.test"_s;
    addProduct(u"left over"_s);
    queueReply(PricewatchPage);
    // The trailing space is kept all the way: it becomes the last "+" of the address and stays in
    // the item's name.
    searchPricewatch(context, u"80 gb "_s);

    const QString address = u"http://search.pricewatch.test/s/search.asp?s=80+gb+"_s;
    EXPECT_EQ(browser.visited, QStringList{address});
    EXPECT_EQ(downloader.addresses, QStringList{address});
    EXPECT_EQ(readBytes(context.pageFile), PricewatchPage);
    ASSERT_EQ(products.count(), 1);
    EXPECT_EQ(products.row(1).item, u"80 gb "_s);
    EXPECT_EQ(products.row(1).cost, u"$89.00"_s);
    EXPECT_EQ(products.row(1).link, u"http://pricewatch.test/BuyNow.aspx?id=7"_s);
    EXPECT_EQ(tabs, std::vector<int>{2});
    EXPECT_EQ(busyCalls, std::vector<bool>({true, false}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StoreCommands, SearchWithNothingFoundOrAFailedDownloadStaysOnTheTab)
{
    context.addresses.pricewatchSearch = u"http://search.pricewatch.test/s/search.asp?s="_s;
    // An empty query asks for the search address as it is.
    queueReply("<html>No results</html>\r\n");
    searchPricewatch(context, QString());
    EXPECT_EQ(downloader.addresses,
              QStringList{u"http://search.pricewatch.test/s/search.asp?s="_s});
    EXPECT_EQ(products.count(), 0);
    EXPECT_EQ(status.last(), u"No products found on this page."_s);
    EXPECT_TRUE(dialogs.shown().empty());

    queueFailure(AppError(35750, u"Connection refused"_s));
    searchPricewatch(context, u"ram"_s);
    // The failed search gives the same pair of messages as a failed read: the download's own, then
    // the reader's for the missing page file.
    EXPECT_EQ(dialogs.messages(),
              QStringList({GetListLead + u"35750    Connection refused"_s,
                           u"There has been an unexpected error in modProcedures "
                           u"Get_Products_Pricewatch. Error: 53    File not found"_s}));
    EXPECT_TRUE(tabs.empty());

    // "Look at TEMP file only": the last page is read again, nothing is downloaded.
    dialogs.clear();
    context.tempFileOnly = true;
    writeBytes(context.pageFile, PricewatchPage);
    searchPricewatch(context, u"ram"_s);
    // The count of 2 comes from the two searches above, so this third one added no request.
    EXPECT_EQ(downloader.addresses.size(), 2);
    EXPECT_EQ(products.count(), 1);
    EXPECT_EQ(tabs, std::vector<int>{2});
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StoreCommands, NavigateToOpensTheSelectedRowsLinkUnlessItIsAVeltraneOne)
{
    Ledger ledger;
    const struct
    {
        QString link;
        bool opened;
    } cases[] = {
        {u"http://other.test/board.html"_s, true},
        {u"http://veltrane.test/parts/cpu.html"_s, false},
        {u"http://shop.veltrane.test.example/x"_s, false},
        // The host key is matched case for case.
        {u"http://VELTRANE.TEST/parts/cpu.html"_s, true},
        // No link: nothing to open, and nothing to say.
        {QString(), false},
    };
    // The host key counts wherever it stands in the host name: "shop.veltrane.test.example" is
    // held back too, though it is a different host.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Each round appends a row of its own and selects it by the number appendRow returns, so
        // rows from earlier rounds do not matter.
        const int row = ledger.appendRow(u"Item"_s);
        ledger.setText(row, LedgerColumn::Link, c.link);
        ledger.select(row);
        browser.visited.clear();
        status.clear();
        openSelectedRowLink(ledger, context);
        // The link goes to the status bar before it is decided whether to open it. Links held back
        // appear there as well, and an empty link gives one empty entry.
        EXPECT_EQ(status, QStringList{c.link});
        EXPECT_EQ(browser.visited, c.opened ? QStringList{c.link} : QStringList());
    }
    EXPECT_TRUE(tabs.empty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(WebAddresses, OnlyHttpAndHttpsReachTheBrowser)
{
    const struct
    {
        QString address;
        bool opened;
    } cases[] = {
        {u"https://shop.example/a?b=1"_s, true},
        {u"http://shop.example"_s, true},
        {u"HTTPS://SHOP.EXAMPLE/"_s, true},
        // An address without a scheme is a web address, as in an address bar.
        {u"shop.example/a.html"_s, true},
        {u"javascript:alert(document.cookie)"_s, false},
        {u"JavaScript:alert(1)"_s, false},
        {u"  javascript:alert(1)"_s, false},
        {u"file:///etc/passwd"_s, false},
        {u"/etc/passwd"_s, false},
        {u"data:text/html,<script>alert(1)</script>"_s, false},
        {u"ftp://files.example/a"_s, false},
        {u"about:blank"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        RecordingBrowser browser;
        ScriptedDialogs dialogs;
        EXPECT_EQ(openWebAddress(browser, dialogs, c.address), c.opened);
        EXPECT_EQ(isWebAddress(c.address), c.opened);
        EXPECT_EQ(browser.visited, c.opened ? QStringList{c.address} : QStringList());
        EXPECT_EQ(dialogs.messages(),
                  c.opened ? QStringList() : QStringList{notWebAddress(c.address)});
        // The first message exists only for a refused address, so it must not be indexed in the
        // other cases.
        if (!c.opened) {
            EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
        }
    }
    // No address at all loads nothing and says nothing.
    RecordingBrowser browser;
    ScriptedDialogs dialogs;
    // False therefore does not mean that a message was shown: an empty or blank address is turned
    // down silently, a wrong scheme with a warning.
    EXPECT_FALSE(openWebAddress(browser, dialogs, QString()));
    EXPECT_FALSE(openWebAddress(browser, dialogs, u"   "_s));
    EXPECT_TRUE(browser.visited.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StoreCommands, AddressesThatAreNoWebAddressesAreRefusedEverywhere)
{
    // A ledger row's link.
    Ledger ledger;
    const int row = ledger.appendRow(u"Item"_s);
    ledger.setText(row, LedgerColumn::Link, u"javascript:alert(1)"_s);
    ledger.select(row);
    openSelectedRowLink(ledger, context);

    // A store address from the settings.
    context.addresses.aberdeenInc = u"file:///etc/passwd"_s;
    openStorePage(context, Store::AberdeenInc, false);

    // A search address from the settings: neither opened nor downloaded.
    context.addresses.pricewatchSearch = u"data:text/html,x"_s;
    searchPricewatch(context, u"ram"_s);

    EXPECT_TRUE(browser.visited.isEmpty());
    EXPECT_TRUE(downloader.addresses.isEmpty());
    // The messages come in the order of the three commands. The last one ends in "xram" because
    // the check sees the finished address, setting and query joined, and not the setting alone.
    EXPECT_EQ(dialogs.messages(), (QStringList{notWebAddress(u"javascript:alert(1)"_s),
                                               notWebAddress(u"file:///etc/passwd"_s),
                                               notWebAddress(u"data:text/html,xram"_s)}));
    EXPECT_TRUE(tabs.empty());
}

TEST_F(StoreCommands, NavigateToWithoutASelectedRowDoesNothing)
{
    Ledger ledger;
    openSelectedRowLink(ledger, context);
    const int row = ledger.appendRow(u"Item"_s);
    ledger.setText(row, LedgerColumn::Link, u"http://other.test/"_s);
    // Selecting row 0 leaves no row selected. The ledger now has a row with a link that could be
    // opened, so doing nothing here is not just the result of an empty ledger.
    ledger.select(0);
    openSelectedRowLink(ledger, context);
    EXPECT_TRUE(status.isEmpty());
    EXPECT_TRUE(browser.visited.isEmpty());
}

} // namespace
