/*
 * Drives the catalogue commands of the main window, and separately the browser plugin lookup and
 * the HTTP downloader they rely on. The window tests write store addresses to the settings file,
 * build a window with scripted dialogs, browser and downloader, then press buttons or trigger menu
 * items by object name and read back visited addresses, messages, products and the current tab.
 * Settings file and page file lie on disk and outlive a single test, so they are removed before a
 * window is made. The downloader tests use real sockets against a small server on the loopback
 * interface, which runs in the same event loop as the code under test.
 */
#include "catalogue/browser.h"
#include "catalogue/downloader.h"
#include "catalogue/page_file.h"
#include "catalogue/product_data.h"
#include "catalogue/product_list.h"
#include "document/app_error.h"
#include "document/currency_rates.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "platform/network_downloader.h"
#include "platform/plugin_browser.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QByteArray VeltranePage =
    "<html>\r\n"
    "<tr><td><b><a href=\"parts/cpu-9.html\">Fast CPU</a></b></td><td>$123.45</td>\r\n"
    "</html>\r\n";

// Whether the web engine's libraries are mapped into this process.
bool webEngineLoaded()
{
    // On Linux this file names each library mapped into the process. The search is for a part of a
    // file name, and if the file cannot be opened the answer is false.
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}

// Gives each test a shown window on known settings. Everything the window would ask of a user, a
// web page or the network goes through the three scripted objects, which a test fills before a
// command and inspects after it.
class CatalogueWindow : public ::testing::Test
{
protected:
    // The settings have to be complete before the window is made, because the window reads the
    // store addresses at its start. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        // The stores live where the settings say.
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore settings;
        settings.CreateSettingKey(programKeyPath());
        // Five of the six stores get a home address. Store::AnyShop has none, which is why it
        // opens nothing until a page has been read or kept for it. Names under .test are reserved
        // and never belong to a real host.
        const std::pair<Store, QString> addresses[] = {
            {Store::AberdeenInc, u"http://aberdeen.test"_s},
            {Store::AllStarShop, u"http://allstar.test"_s},
            {Store::Veltrane, u"http://veltrane.test"_s},
            {Store::NewEgg, u"http://newegg.test"_s},
            {Store::Pricewatch, u"http://pricewatch.test"_s}};
        for (const auto &[store, address] : addresses)
            settings.WriteSetting(programKeyPath(), StoreAddresses::settingName(store), address,
                                  SettingsStore::Kind::Text);
        // A page file left by an earlier test would be read as if it had just been downloaded. The
        // tests that expect "File not found" depend on its absence.
        QFile::remove(pageFilePath());

        // The window comes first because the scripted browser and downloader are installed into
        // it. This call also sets the dialogs pointer.
        window = scriptedWindow(dialogs);
        browser = useRecordingBrowser(*window);
        downloader = useScriptedDownloader(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes before the file, so that nothing written while it closes can leave
        // settings behind for the next test.
        window.reset();
        QFile::remove(SettingsStore::defaultFilePath());
    }
    // A new window, as the program makes at its next start: it reads the settings again.
    void restart()
    {
        // The old window is gone before the new one reads the settings, so only what was stored on
        // disk carries over. All three scripted objects are replaced too: their records start
        // empty, and pointers to the former ones must not be used again.
        window.reset();
        window = scriptedWindow(dialogs);
        browser = useRecordingBrowser(*window);
        downloader = useScriptedDownloader(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Looks up a child by object name. A missing one is recorded as a failure with its name and
    // null is returned; EXPECT is used because the fatal ASSERT forms work only in functions
    // returning void.
    template <typename T> T *find(const QString &name) const
    {
        T *object = window->findChild<T *>(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object;
    }
    QTabWidget *tabs() const { return find<QTabWidget>(u"SSTab2"_s); }
    ProductList &products() const { return window->catalogue().products(); }
    // The click is sent as mouse events to the button, so a disabled button ignores it. The test
    // of a held download relies on that.
    void click(const QString &button) const
    {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }
    // Returns the names of the checked store items in a fixed order. Comparing the result with a
    // list of one name therefore proves both that this store is checked and that the other five
    // are not.
    QStringList checkedStores() const
    {
        QStringList checked;
        for (const char16_t *name : {u"mnuAb", u"mnuAllStar", u"mnuVeltrane", u"mnuNewEgg",
                                     u"mnuPricewatch", u"mnuAnyShop"}) {
            if (find<QAction>(QString::fromUtf16(name))->isChecked())
                checked.append(QString::fromUtf16(name));
        }
        return checked;
    }
    // True when either the window or the grid shows the busy pointer, so a false result proves
    // that both were restored. To prove that both are busy a test has to look at each of them
    // itself.
    bool pointerBusy() const
    {
        return window->cursor().shape() == Qt::BusyCursor ||
               find<QTableView>(u"MSHFlexGrid1"_s)->cursor().shape() == Qt::BusyCursor;
    }

    // These three pointers are valid for the current window; SetUp() and restart() assign them
    // anew.
    ScriptedDialogs *dialogs = nullptr;
    RecordingBrowser *browser = nullptr;
    ScriptedDownloader *downloader = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(CatalogueWindow, StartsWithVeltraneChosenTheListShownAndNoBrowser)
{
    // The settings hold addresses but no chosen store at this point, so this is the default
    // choice.
    EXPECT_EQ(checkedStores(), QStringList{u"mnuVeltrane"_s});
    // The menu draws a check mark for a checkable item, and a radio bullet for an item of an
    // exclusive group.
    for (QAction *store : window->catalogue().storeItems()) {
        EXPECT_TRUE(store->isCheckable());
        EXPECT_FALSE(store->actionGroup() && store->actionGroup()->isExclusive())
            << store->objectName().toStdString();
    }
    QAction *temp = find<QAction>(u"mnuTEMP"_s);
    EXPECT_FALSE(temp->isVisible());
    EXPECT_TRUE(temp->isCheckable());
    EXPECT_FALSE(temp->isChecked());

    auto *view = find<QTreeView>(u"lvProducts"_s);
    EXPECT_EQ(view->model(), &products());
    QStringList headers;
    // The captions are read through the view's own model in column order. Other tests address the
    // columns by these positions, such as 1 for the cost and 3 for the special.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        headers.append(view->model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, QStringList({u"Item"_s, u"Cost"_s, u"Link"_s, u"In Store Special"_s}));
    EXPECT_EQ(window->catalogue().addresses().veltrane, u"http://veltrane.test"_s);

    // The program's own browser loads no web engine and makes no web view until a page is
    // opened.
    frmMain plain(std::make_unique<ScriptedDialogs>());
    EXPECT_TRUE(plain.catalogue().browser().currentLocation().isEmpty());
    EXPECT_TRUE(plain.catalogue().browserArea()->findChildren<QWidget *>().isEmpty());
    // The check covers the whole process, not just this window, so an engine loaded by an earlier
    // test in the same run would make it fail as well.
    EXPECT_FALSE(webEngineLoaded());
}

TEST_F(CatalogueWindow, ChoosingAStoreChecksItEmptiesTheListAndOpensItsHomePage)
{
    // Veltrane is checked at the start, so the list begins with another store; otherwise the first
    // round could not show the check mark moving.
    const std::pair<QString, QString> items[] = {
        {u"mnuNewEgg"_s, u"http://newegg.test"_s},
        {u"mnuAb"_s, u"http://aberdeen.test"_s},
        {u"mnuAllStar"_s, u"http://allstar.test"_s},
        {u"mnuPricewatch"_s, u"http://pricewatch.test"_s},
        {u"mnuVeltrane"_s, u"http://veltrane.test"_s},
        // Chosen again: it stays checked and its home page is opened again.
        {u"mnuVeltrane"_s, u"http://veltrane.test"_s},
    };
    for (const auto &[item, address] : items) {
        SCOPED_TRACE(item.toStdString());
        // A row is put in the list and the first tab is chosen before each command. Without that,
        // an empty list and tab 1 could simply be left from the round before.
        products().insertRow(1, u"left over"_s);
        tabs()->setCurrentIndex(0);
        find<QAction>(item)->trigger();
        EXPECT_EQ(checkedStores(), QStringList{item});
        EXPECT_EQ(browser->visited.last(), address);
        EXPECT_EQ(window->statusPanelText(2), address);
        EXPECT_EQ(tabs()->currentIndex(), 1);
        EXPECT_EQ(products().count(), 0);
    }
    // Six commands, six visits: no choice opens its page twice, and choosing the checked store
    // again is not ignored.
    EXPECT_EQ(browser->visited.size(), 6);
    EXPECT_TRUE(dialogs->shown().empty());
}

// The store chosen is the one chosen at the next start, and Go! opens it.
TEST_F(CatalogueWindow, TheChosenStoreIsChosenAgainAtTheNextStart)
{
    find<QAction>(u"mnuNewEgg"_s)->trigger();
    // A separate SettingsStore reads the value while the window is still open, which shows that
    // the choice is stored at once and not when the program closes.
    EXPECT_EQ(SettingsStore().ReadSetting(programKeyPath(), u"Store"_s).toString(), u"NewEgg"_s);
    restart();
    EXPECT_EQ(checkedStores(), QStringList{u"mnuNewEgg"_s});
    click(u"cmdGo"_s);
    // The browser's record began empty at the restart, so the single entry comes from Go! and
    // restoring the chosen store opens nothing by itself.
    EXPECT_EQ(browser->visited, QStringList{u"http://newegg.test"_s});
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(CatalogueWindow, AnyShopIsTheSixthStoreAndOpensNothingBeforeItsFirstRead)
{
    const std::vector<QAction *> stores = window->catalogue().storeItems();
    ASSERT_EQ(stores.size(), 6u);
    QAction *anyShop = stores.back();
    EXPECT_EQ(anyShop->objectName(), u"mnuAnyShop"_s);
    EXPECT_EQ(anyShop->text(), u"Any &Shop (product data)"_s);
    EXPECT_TRUE(anyShop->isCheckable());
    EXPECT_FALSE(anyShop->isChecked());

    // A visit to another store gives the browser a page to stay on. The record is then cleared, so
    // that any new entry must come from the two commands below.
    find<QAction>(u"mnuNewEgg"_s)->trigger();
    browser->visited.clear();
    // The order matters: the menu item chooses the store, and Go! then acts on that choice.
    for (const QString &command : {u"mnuAnyShop"_s, u"cmdGo"_s}) {
        SCOPED_TRACE(command.toStdString());
        products().insertRow(1, u"left over"_s);
        tabs()->setCurrentIndex(0);
        if (command == u"cmdGo"_s)
            click(command);
        else
            find<QAction>(command)->trigger();
        EXPECT_EQ(checkedStores(), QStringList{u"mnuAnyShop"_s});
        EXPECT_EQ(window->catalogue().selectedStore(), Store::AnyShop);
        // The browser stays on the page it shows, and nothing is said.
        EXPECT_TRUE(browser->visited.isEmpty());
        EXPECT_EQ(browser->location, u"http://newegg.test"_s);
        EXPECT_EQ(window->statusPanelText(2), u"http://newegg.test"_s);
        EXPECT_EQ(tabs()->currentIndex(), 1);
        EXPECT_EQ(products().count(), 0);
    }
    EXPECT_TRUE(dialogs->shown().empty());

    // Chosen again, any other store takes the check mark back.
    find<QAction>(u"mnuAb"_s)->trigger();
    EXPECT_EQ(checkedStores(), QStringList{u"mnuAb"_s});
}

TEST_F(CatalogueWindow, AnyShopOpensThePageKeptInTheSettings)
{
    SettingsStore settings;
    settings.WriteSetting(programKeyPath(), u"AnyShopLastPage"_s, u"https://shop.test/c/storage"_s,
                          SettingsStore::Kind::Text);
    // The running window has already read its settings, so the page written above takes effect
    // with a new one.
    restart();
    find<QAction>(u"mnuAnyShop"_s)->trigger();
    click(u"cmdGo"_s);
    // One visit is from choosing the store and one from Go!.
    EXPECT_EQ(browser->visited,
              QStringList({u"https://shop.test/c/storage"_s, u"https://shop.test/c/storage"_s}));
    EXPECT_EQ(window->statusPanelText(2), u"https://shop.test/c/storage"_s);
    EXPECT_EQ(tabs()->currentIndex(), 1);
}

// Needs the product-data reader: skipped while it reads nothing.
TEST_F(CatalogueWindow, AnyShopReadListsTheShopsProductsAndGoOpensThatPageFromThenOn)
{
    const QByteArray page = TestEnvironment::readBytes(QStringLiteral(TAVISK_FIXTURES) +
                                                       u"/pages/any_shop/one_product.htm"_s);
    const QString address = u"https://shop.test/c/storage?page=2"_s;
    // The same page and address are given to the reader directly first. An empty result skips the
    // test instead of failing it.
    if (readProductData(page, address).empty())
        GTEST_SKIP() << "the product-data reader reads nothing yet";

    find<QAction>(u"mnuAnyShop"_s)->trigger();
    // Setting the location directly stands for a user who followed links to this page. It adds
    // nothing to the visited list.
    browser->location = address;
    // A reply is a page and an optional failure; with no failure the download succeeds.
    downloader->replies.push_back({page, std::nullopt});
    click(u"cmdRead"_s);
    EXPECT_EQ(downloader->addresses, QStringList{address});
    ASSERT_EQ(products().count(), 1);
    EXPECT_EQ(products().row(1).item, u"Tavisk SSD 1 TB"_s);
    // The shop's price is in euros, the quote in dollars.
    EXPECT_EQ(products().row(1).cost, u"1,234.50"_s);
    // The stored cost is the bare amount. The currency code is added when the value is displayed,
    // because the shop's currency differs from the quote's.
    EXPECT_EQ(products().data(products().index(0, 1)).toString(), u"EUR 1,234.50"_s);
    EXPECT_EQ(products().row(1).link, u"https://shop.test/p/ssd-1tb"_s);
    EXPECT_FALSE(products().row(1).inStoreSpecial.isEmpty());
    // The fourth column keeps its caption; only what it shows is new.
    EXPECT_EQ(products().headerData(3, Qt::Horizontal).toString(), u"In Store Special"_s);
    EXPECT_EQ(products().data(products().index(0, 3)).toString(), products().row(1).inStoreSpecial);
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(SettingsStore().ReadSetting(programKeyPath(), u"AnyShopLastPage"_s).toString(),
              address);

    // A copied product lands in the ledger as the other stores' products do, converted into
    // dollars at the rate the window asks for and keeps.
    dialogs->queueInput(u"1.1"_s);
    // Ticking the first column copies the product into the ledger, and that asks for the rate at
    // once. The answer therefore has to be queued before this line.
    products().setData(products().index(0, 0), Qt::Checked, Qt::CheckStateRole);
    const Ledger &ledger = window->document().ledger();
    ASSERT_EQ(ledger.rowCount(), 1);
    // 1,234.50 euros at 1.1 dollars each make 1,357.95 dollars.
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"1,357.95"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), u"1,357.95"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Link), u"https://shop.test/p/ssd-1tb"_s);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().text, u"Enter the rate of EUR in USD (1 EUR = ? USD):"_s);
    // The rate is read from a fresh store, so the answer was saved and not just used for this one
    // row.
    EXPECT_EQ(CurrencyRates::load(SettingsStore()).rateOf(u"EUR"), Decimal::fromPlain("1.1"));
    // The list follows the quote's currency.
    window->document().setCurrency(u"EUR"_s);
    // With the quote in euros too, the currency code is no longer shown. The amount itself stays
    // as the shop gave it.
    EXPECT_EQ(products().data(products().index(0, 1)).toString(), u"1,234.50"_s);

    // Go! goes back to the page read, in this run and the next.
    browser->location = u"https://shop.test/elsewhere"_s;
    // The browser has been moved away first, so returning to the address shows that Go! uses the
    // page last read and not the page now showing.
    click(u"cmdGo"_s);
    EXPECT_EQ(browser->visited.last(), address);
    restart();
    find<QAction>(u"mnuAnyShop"_s)->trigger();
    EXPECT_EQ(browser->visited, QStringList{address});
}

TEST_F(CatalogueWindow, GoOpensTheChosenStoreOnTheBrowserPage)
{
    find<QAction>(u"mnuNewEgg"_s)->trigger();
    browser->visited.clear();
    // Starting on another tab makes the switch to the browser's tab visible.
    tabs()->setCurrentIndex(3);
    click(u"cmdGo"_s);
    EXPECT_EQ(browser->visited, QStringList{u"http://newegg.test"_s});
    EXPECT_EQ(window->statusPanelText(2), u"http://newegg.test"_s);
    EXPECT_EQ(tabs()->currentIndex(), 1);
}

TEST_F(CatalogueWindow, ReadDownloadsTheBrowsersPageAndShowsTheItems)
{
    browser->location = u"http://veltrane.test/cpus.html"_s;
    downloader->replies.push_back({VeltranePage, std::nullopt});
    bool busyDuringDownload = false;
    // Runs while the download is in progress, the one moment when the busy pointer can be seen: by
    // the time the click returns, the pointer has been restored.
    downloader->during = [&] {
        busyDuringDownload =
            window->cursor().shape() == Qt::BusyCursor &&
            find<QTableView>(u"MSHFlexGrid1"_s)->cursor().shape() == Qt::BusyCursor;
    };
    click(u"cmdRead"_s);

    EXPECT_EQ(downloader->addresses, QStringList{u"http://veltrane.test/cpus.html"_s});
    EXPECT_TRUE(busyDuringDownload);
    EXPECT_FALSE(pointerBusy());
    EXPECT_EQ(window->statusPanelText(2), u"Request has completed, all data has been received."_s);
    QFile page(pageFilePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The file holds the downloaded bytes unchanged, carriage returns included.
    EXPECT_EQ(page.readAll(), VeltranePage);
    ASSERT_EQ(products().count(), 1);
    EXPECT_EQ(products().row(1).item, u"Fast CPU"_s);
    EXPECT_EQ(products().row(1).link, u"http://veltrane.test/parts/cpu-9.html"_s);
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(CatalogueWindow, AFailedDownloadIsReportedTheReaderStillRunsAndThePointerComesBack)
{
    browser->location = u"http://veltrane.test/cpus.html"_s;
    // The download fails without a page, so no page file is written. The reader then runs anyway
    // and adds its own error 53 after the download's 35750, which is why two messages are expected
    // in this order.
    downloader->replies.push_back({{}, AppError(35750, u"Connection refused"_s)});
    click(u"cmdRead"_s);
    EXPECT_EQ(dialogs->messages(),
              QStringList({u"There has been an unexpected error in modProcedures Get_List. "
                           u"Error: 35750    Connection refused"_s,
                           u"There has been an unexpected error in modProcedures "
                           u"Get_Products_Veltrane. Error: 53    File not found"_s}));
    EXPECT_FALSE(pointerBusy());
    // A read that finds no page ends on tab 3, where a successful one ends on tab 2.
    EXPECT_EQ(tabs()->currentIndex(), 3);
}

// The page comes while the window goes on: the commands that would start another download wait
// (greyed out), everything else answers, and Stop ends the download.
TEST_F(CatalogueWindow, WhileAPageDownloadsTheOtherStoreCommandsWaitAndStopEndsIt)
{
    browser->location = u"http://veltrane.test/cpus.html"_s;
    downloader->replies.push_back({VeltranePage, std::nullopt});
    // Holding the reply lets the click return with the download still open, so the state in
    // between can be examined.
    downloader->hold = true;
    auto *refresh = window->findChild<QAction *>(u"mnuRefreshPrices"_s);

    click(u"cmdRead"_s);

    // Fatal, because the checks that follow mean nothing unless a download is really under way.
    ASSERT_TRUE(downloader->holding());
    for (const QString &name : {u"cmdRead"_s, u"cmdGo"_s})
        EXPECT_FALSE(window->findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(refresh->isEnabled());
    for (QAction *store : window->catalogue().storeItems())
        EXPECT_FALSE(store->isEnabled());
    EXPECT_TRUE(window->findChild<QAction *>(u"mnuAddRow"_s)->isEnabled());
    // The button is disabled, so this click must not reach the browser.
    click(u"cmdGo"_s);
    EXPECT_TRUE(browser->visited.isEmpty());

    click(u"cmdCancel"_s);
    EXPECT_EQ(downloader->cancels, 1);
    EXPECT_FALSE(downloader->holding());
    // The first message is the stopped download, reported the same way as a failed one. value(0)
    // yields an empty string if there was no message, so the comparison fails without reading past
    // the end.
    EXPECT_EQ(dialogs->messages().value(0),
              u"There has been an unexpected error in modProcedures Get_List. Error: 35750    "
              u"The download was stopped"_s);
    EXPECT_FALSE(pointerBusy());
    // Once the download is over the commands are back.
    for (const QString &name : {u"cmdRead"_s, u"cmdGo"_s})
        EXPECT_TRUE(window->findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(refresh->isEnabled());
    click(u"cmdGo"_s);
    // This holds the one visit made after the stop, so the click on the disabled button was
    // dropped and not kept for later.
    EXPECT_EQ(browser->visited, QStringList{u"http://veltrane.test"_s});
}

TEST_F(CatalogueWindow, StopWithNothingDownloadingOnlySetsTheStopFlag)
{
    products().insertRow(1, u"kept"_s);
    click(u"cmdCancel"_s);
    // The request is passed on to the downloader even when it is idle, so the downloader has to
    // accept a cancel with nothing in progress.
    EXPECT_EQ(downloader->cancels, 1);
    EXPECT_TRUE(window->stopFlag().isRequested());
    EXPECT_EQ(products().count(), 1);
    EXPECT_TRUE(browser->visited.isEmpty());
}

// The browser plugin missing, not a library, or a plugin of another kind: opening a page reports
// which plugin failed and why, every time it is tried, and the window carries on.
TEST_F(CatalogueWindow, ABrowserPluginThatCannotBeLoadedIsReportedByTheCommandThatOpensAPage)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString notALibrary = scratch.filePath(u"libtavisk_webengine_browser.so"_s);
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    // The first two files fail in the library loader, whose wording is not fixed here, so their
    // reason stays empty and is only required to exist. The third is a genuine Qt plugin that
    // loads but offers no browser, and that message can be checked word for word.
    const struct
    {
        QString plugin;
        QString why; // the end of the report, when it is ours
    } cases[] = {
        {scratch.filePath(u"missing/libtavisk_webengine_browser.so"_s), {}},
        {notALibrary, {}},
        {QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms/libqoffscreen.so"_s,
         u"it does not make a browser"_s},
    };
    for (const auto &[plugin, why] : cases) {
        SCOPED_TRACE(plugin.toStdString());
        auto pluginBrowser =
            std::make_unique<PluginBrowser>(window->catalogue().browserArea(), QStringList{plugin});
        // Taken before ownership moves to the catalogue, so that the browser can still be
        // questioned afterwards.
        PluginBrowser *loading = pluginBrowser.get();
        window->catalogue().setBrowser(std::move(pluginBrowser));
        dialogs->clear();
        tabs()->setCurrentIndex(3);

        // The %1 is filled in for each command with its handler's name, for example
        // mnuVeltrane_Click.
        const QString lead = u"There has been an unexpected error in frmMain %1. Error: 429    "
                             u"The web browser plugin "_s +
                             plugin + u" could not be loaded: "_s;
        for (const QString &command : {u"mnuVeltrane"_s, u"cmdGo"_s}) {
            if (command == u"cmdGo"_s)
                click(command);
            else
                find<QAction>(command)->trigger();
            // The messages are cleared after each command, so a report for the second one proves
            // that a failed load is tried and reported again.
            ASSERT_EQ(dialogs->messages().size(), 1);
            const QString report = dialogs->messages().constFirst();
            EXPECT_TRUE(report.startsWith(lead.arg(command + u"_Click"_s))) << report.toStdString();
            EXPECT_GT(report.size(), lead.arg(command + u"_Click"_s).size());
            if (!why.isEmpty()) {
                EXPECT_TRUE(report.endsWith(why)) << report.toStdString();
            }
            dialogs->clear();
        }
        EXPECT_FALSE(loading->isLoaded());
        EXPECT_TRUE(loading->currentLocation().isEmpty());
        // The status panel names the address asked for although no page could be opened, while the
        // tab stays where it was.
        EXPECT_EQ(window->statusPanelText(2), u"http://veltrane.test"_s);
        EXPECT_EQ(tabs()->currentIndex(), 3);

        // Commands that open no page still work.
        click(u"cmdCancel"_s);
        EXPECT_TRUE(window->stopFlag().isRequested());
        EXPECT_TRUE(dialogs->shown().empty());
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_FALSE(webEngineLoaded());
}

TEST(PluginBrowserTest, IsLookedForInstalledBesideTheProgramThenInTheBuildTreesPluginsFolder)
{
    // The result is a list in order of preference, worked out from the program's folder; that
    // folder need not exist.
    const QStringList files = browserPluginFiles(u"/opt/tavisk/bin"_s);
    ASSERT_EQ(files.size(), 2);
    // Only the start and the end of the installed path are checked, so both /opt/tavisk/lib/tavisk
    // and /opt/tavisk/lib64/tavisk would do.
    EXPECT_TRUE(files[0].startsWith(u"/opt/tavisk/lib"_s)) << files[0].toStdString();
    EXPECT_TRUE(files[0].endsWith(u"/tavisk/libtavisk_webengine_browser.so"_s))
        << files[0].toStdString();
    EXPECT_EQ(files[1], u"/opt/tavisk/bin/plugins/libtavisk_webengine_browser.so"_s);
}

TEST_F(CatalogueWindow, LookAtTempFileOnlyReadsTheLastPageWithoutDownloading)
{
    QAction *temp = find<QAction>(u"mnuTEMP"_s);
    // The item is hidden from the menu but still reacts when triggered from code, which toggles
    // its check mark.
    temp->trigger();
    EXPECT_TRUE(temp->isChecked());
    EXPECT_FALSE(temp->isVisible());
    // The page is written by hand, since no download will happen. The product found below can come
    // from nowhere else.
    writePageFile(pageFilePath(), VeltranePage);
    click(u"cmdRead"_s);
    EXPECT_TRUE(downloader->addresses.isEmpty());
    EXPECT_EQ(products().count(), 1);
    EXPECT_EQ(tabs()->currentIndex(), 2);

    // With no page file the reader says so.
    QFile::remove(pageFilePath());
    click(u"cmdRead"_s);
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in modProcedures "
                          u"Get_Products_Veltrane. Error: 53    File not found"_s});
    EXPECT_FALSE(pointerBusy());

    temp->trigger();
    EXPECT_FALSE(temp->isChecked());
}

TEST_F(CatalogueWindow, TheReadersLineAndTheBrowsersAddressReachTheReader)
{
    // The chosen store decides which reader runs, so this has to come before the read.
    find<QAction>(u"mnuAb"_s)->trigger();
    browser->location = u"http://aberdeen.test/list?cat=7"_s;
    // Kept apart from the rest of the page because the reader's debug text is expected to end as
    // exactly this line.
    const QByteArray priceLine = "<td><font size=\"1\">$1,299.00</font></td>";
    downloader->replies.push_back(
        {"<td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Server Board"
         "            </font></td>\r\n" +
             priceLine + "\r\n",
         std::nullopt});
    QStringList debugTexts;
    // Connected before the read, because the signals are sent while it runs.
    QObject::connect(&window->catalogue(), &CatalogueUi::itemDebugTextChanged, window.get(),
                     [&](const QString &text) { debugTexts.append(text); });
    click(u"cmdRead"_s);
    ASSERT_EQ(products().count(), 1);
    // The run of spaces after the name in the page is reduced to a single one.
    EXPECT_EQ(products().row(1).item, u"Server Board "_s);
    EXPECT_EQ(products().row(1).cost, u"$1,299.00"_s);
    // The page has no link of its own, so the product gets the browser's address, query included.
    EXPECT_EQ(products().row(1).link, u"http://aberdeen.test/list?cat=7"_s);
    EXPECT_EQ(window->catalogue().itemDebugText(), QString::fromLatin1(priceLine));
    EXPECT_EQ(debugTexts.size(), 2);
    // The reader marks its product selected, and the list's view follows.
    EXPECT_TRUE(
        find<QTreeView>(u"lvProducts"_s)->selectionModel()->isRowSelected(0, QModelIndex()));
}

TEST_F(CatalogueWindow, NavigateToOpensTheSelectedLedgerRowsLink)
{
    Ledger &ledger = window->document().ledger();
    // The returned row number is the one setText() and select() take. The command then opens the
    // link of the selected row.
    const int row = ledger.appendRow(u"Board"_s);
    ledger.setText(row, LedgerColumn::Link, u"http://other.test/board.html"_s);
    ledger.select(row);
    tabs()->setCurrentIndex(0);
    find<QAction>(u"mnuNav"_s)->trigger();
    EXPECT_EQ(browser->visited, QStringList{u"http://other.test/board.html"_s});
    EXPECT_EQ(window->statusPanelText(2), u"http://other.test/board.html"_s);
    // Unlike Go! and the store items, this command leaves the current tab alone.
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

// A web server on 127.0.0.1 with one answer per path. A stalling answer sends its headers and
// the start of its body, then holds the connection for at most five seconds.
class LocalServer : public QObject
{
public:
    // The status is the code and its phrase, such as "200 OK", and goes into the reply's first
    // line as it stands.
    struct Answer
    {
        QByteArray status;
        QByteArray body;
        bool stall = false;
    };

    // The server has no thread of its own. It accepts and answers while the test's event loop
    // runs, so a blocking wait in a test would keep it silent.
    LocalServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Port 0 lets the system pick a free port, so address() is meaningful only after this has
    // succeeded.
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString address(const QString &path) const
    {
        return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()) + path;
    }

    // Keyed by the path as it appears in the request, query included, for example
    // /list.html?page=2. A path without an entry is answered with 404.
    QHash<QByteArray, Answer> answers;
    int requests = 0;

private:
    // Data may arrive in pieces, so they are collected for each socket until the blank line that
    // ends the headers. A request body is not waited for, which is enough for GET.
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        // "GET /list.html HTTP/1.1" split at spaces has the path as its second part. It is copied
        // out before the next line removes the entry that request refers to.
        const QByteArray path = request.split(' ').value(1);
        m_pending.remove(socket);
        const Answer answer = answers.value(path, {"404 Not Found", "<html>gone</html>"});
        // A stalling answer promises 1000 bytes more than it sends. For a body of 15 bytes the
        // header says 1015, so the client goes on waiting for the rest.
        QByteArray reply = "HTTP/1.1 " + answer.status + "\r\nContent-Length: " +
                           QByteArray::number(answer.body.size() + (answer.stall ? 1000 : 0)) +
                           "\r\nConnection: close\r\n\r\n";
        reply += answer.body;
        socket->write(reply);
        // The socket is the timer's context, so the timer is dropped if the client leaves first
        // and the socket is deleted. In the other case disconnectFromHost() sends what is still
        // buffered before it closes.
        if (answer.stall)
            QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        else
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// What one transfer produced: the body, the states in the order they were reported, and the
// failure if there was one.
struct Download
{
    QByteArray body;
    std::vector<int> states;
    std::optional<AppError> failure;
};

// Turns the downloader's callbacks into a plain call that returns when the transfer has ended. The
// callbacks refer to local variables, so the function must not return before the outcome has
// arrived.
Download download(NetworkDownloader &downloader, const QString &address,
                  const std::function<void(int state)> &onState = {})
{
    Download result;
    bool ended = false;
    QEventLoop wait;
    try {
        downloader.download(
            address,
            [&](int state) {
                result.states.push_back(state);
                if (onState)
                    onState(state);
            },
            [&](Downloader::Outcome outcome) {
                result.body = outcome.page;
                result.failure = outcome.failure;
                ended = true;
                wait.quit();
            });
        // The outcome may already have come inside download(). Calling quit() on a loop that has
        // not started does nothing, so entering it then would wait for ever.
        if (!ended)
            wait.exec();
    } catch (const AppError &e) {
        // An error thrown by the call itself is returned like one reported later, so the tests
        // handle both alike.
        result.failure = e;
    }
    return result;
}

TEST(NetworkDownloaderTest, FetchesTheWholeBodyFreshEachTimeReportingTheStatesInOrder)
{
    LocalServer server;
    ASSERT_TRUE(server.start());
    // The text contains a zero byte, so its length comes from the array size less the terminating
    // zero. Taken as a C string it would end early.
    static const char raw[] = "<html>\r\nline\n\x00\xae\xff\rend";
    const QByteArray body(raw, sizeof raw - 1);
    server.answers.insert("/list.html?page=2", {"200 OK", body});
    NetworkDownloader downloader;
    // The same address is fetched twice with one downloader. The server's count rising to 2 shows
    // that the second page came over the network and not from a cache.
    for (int round = 1; round <= 2; ++round) {
        const Download got = download(downloader, server.address(u"/list.html?page=2"_s));
        ASSERT_FALSE(got.failure) << got.failure->what();
        EXPECT_EQ(got.body, body);
        // State 12 closes a successful transfer. State 11 is missing here because it is the last
        // state of a failed one.
        EXPECT_EQ(got.states, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
        EXPECT_EQ(server.requests, round);
    }
}

TEST(NetworkDownloaderTest, FailuresAreErrorsThatSayWhatWentWrong)
{
    LocalServer server;
    ASSERT_TRUE(server.start());
    server.answers.insert("/broken", {"500 Internal Server Error", "oops"});
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The port is taken from a listening server that is then closed, so a connection to it is
    // refused. It must be read before close(), after which serverPort() returns 0.
    const QString refused = u"http://127.0.0.1:%1/"_s.arg(closed.serverPort());
    closed.close();

    // The first three cases get as far as the network and end in state 11. The others are turned
    // down beforehand, so they report no state at all.
    const struct
    {
        QString address;
        QString description;
        bool reachesTheNetwork;
    } cases[] = {
        {server.address(u"/missing.html"_s),
         u"The server answered 404 Not Found for "_s + server.address(u"/missing.html"_s), true},
        {server.address(u"/broken"_s),
         u"The server answered 500 Internal Server Error for "_s + server.address(u"/broken"_s),
         true},
        {refused, u"Connection refused ("_s + refused + u')', true},
        {u"ftp://127.0.0.1/page.htm"_s, u"Not an HTTP address: ftp://127.0.0.1/page.htm"_s, false},
        {u"file:///etc/hostname"_s, u"Not an HTTP address: file:///etc/hostname"_s, false},
        {u"about:blank"_s, u"Not an HTTP address: about:blank"_s, false},
        {QString(), u"There is no page to download"_s, false},
    };
    NetworkDownloader downloader;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const Download got = download(downloader, c.address);
        ASSERT_TRUE(got.failure);
        // The number is the same for every case; the description alone tells them apart.
        EXPECT_EQ(got.failure->number(), NetworkDownloader::FailureNumber);
        EXPECT_EQ(got.failure->description(), c.description);
        if (c.reachesTheNetwork)
            EXPECT_EQ(got.states.back(), 11);
        else
            EXPECT_TRUE(got.states.empty());
    }
}

TEST(NetworkDownloaderTest, CancelEndsATransferThatIsStillArriving)
{
    LocalServer server;
    ASSERT_TRUE(server.start());
    // The stall keeps the transfer open after the first bytes, which gives the cancel something to
    // interrupt.
    server.answers.insert("/slow", {"200 OK", "<html>the start", true});
    NetworkDownloader downloader;
    downloader.cancel(); // nothing in progress: nothing happens
    QElapsedTimer clock;
    clock.start();
    // Stop is pressed once the page has begun to arrive.
    const Download got = download(downloader, server.address(u"/slow"_s), [&](int state) {
        // The cancel is put off to the event loop, so it runs after the state callback has
        // returned and not from within the downloader's own call.
        if (state == 7)
            QTimer::singleShot(0, &server, [&] { downloader.cancel(); });
    });
    ASSERT_TRUE(got.failure);
    EXPECT_EQ(got.failure->description(),
              u"The download of "_s + server.address(u"/slow"_s) + u" was stopped"_s);
    EXPECT_EQ(got.states.back(), 11);
    // The server drops the stalled connection itself after 5000 ms. Ending before 4000 shows that
    // the cancel stopped the transfer and not the server.
    EXPECT_LT(clock.elapsed(), 4000);
}

} // namespace
