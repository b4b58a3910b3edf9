#include "catalogue/browser.h"
#include "catalogue/page_file.h"
#include "catalogue/product_list.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "platform/plugin_browser.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/local_http_server.h"
#include "support/real_browser_window.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/wait_until.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Fixtures = QStringLiteral(TAVISK_FIXTURES "/e2e/");

QByteArray fixture(const QString &name)
{
    QFile file(Fixtures + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The whole way of a product from a store's web page into the quote: the real window, the real
// web view and the real downloader against a local copy of the store.
TEST(EndToEnd, AProductFromTheStoresPageEndsUpInTheLedger)
{
    // The store's web site: its home page and its listing of processors.
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/"_s, fixture(u"index.html"_s));
    server.setPage(u"/cpus.html"_s, fixture(u"cpus.html"_s));
    QFile::remove(SettingsStore::defaultFilePath());
    SettingsStore settings;
    settings.CreateSettingKey(programKeyPath());
    settings.WriteSetting(programKeyPath(), StoreAddresses::settingName(Store::Veltrane),
                          server.url(), SettingsStore::Kind::Text);
    QFile::remove(pageFilePath());

    ScriptedDialogs *dialogs = nullptr;
    const std::unique_ptr<frmMain> shown = shownWindowWithRealBrowser(dialogs);
    ASSERT_NE(shown, nullptr);
    frmMain &window = *shown;
    auto *tabs = window.findChild<QTabWidget *>(u"SSTab2"_s);
    ASSERT_EQ(window.findChild<QWidget *>(u"WebBrowser1View"_s), nullptr);

    // Choose the store: its home page opens in the browser.
    window.findChild<QAction *>(u"mnuVeltrane"_s)->trigger();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(window.statusPanelText(2), server.url());
    // The test links no web engine, as the program links none: it sees the view the plugin made
    // through its properties and signals.
    auto *view =
        window.findChild<QWidget *>(u"WebBrowser1"_s)->findChild<QWidget *>(u"WebBrowser1View"_s);
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }, 30000))
        << "the home page never loaded";
    EXPECT_TRUE(loaded.takeFirst().at(0).toBool());
    EXPECT_EQ(view->property("title").toString(), u"Veltrane Computer Parts"_s);

    // Follow the link to the listing, as a keyboard user would: Tab to it, Enter.
    QWidget *content = view->focusProxy() ? view->focusProxy() : view;
    content->setFocus();
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClick(content, Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] {
            return !loaded.isEmpty() && view->property("url").toUrl().path() == u"/cpus.html"_s;
        },
        15000))
        << "the listing never loaded";
    const QString listing = server.url(u"/cpus.html"_s);
    EXPECT_EQ(window.catalogue().browser().currentLocation(), listing);

    // Read: the page is fetched again and read.
    const int servedBefore = server.requestCount(u"/cpus.html"_s);
    auto *read = window.findChild<QPushButton *>(u"cmdRead"_s);
    QTest::mouseClick(read, Qt::LeftButton);
    // The page comes while the window goes on; Read is back once it has been read.
    ASSERT_TRUE(waitUntil([&] { return read->isEnabled(); }, 30000));
    EXPECT_EQ(server.requestCount(u"/cpus.html"_s), servedBefore + 1);
    QFile page(pageFilePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), fixture(u"cpus.html"_s));
    EXPECT_EQ(window.statusPanelText(2), u"Request has completed, all data has been received."_s);
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(tabs->currentIndex(), 2);

    // A later line's product stands above an earlier one's.
    ProductList &products = window.catalogue().products();
    ASSERT_EQ(products.count(), 2);
    EXPECT_EQ(products.row(1).item, u"B7 Mainboard"_s);
    EXPECT_EQ(products.row(1).cost, u"$1,049.50"_s);
    EXPECT_EQ(products.row(1).link, server.url(u"/parts/board-b7.html"_s));
    EXPECT_EQ(products.row(2).item, u"Ryzer X1 CPU"_s);
    EXPECT_EQ(products.row(2).cost, u"$189.99"_s);
    EXPECT_EQ(products.row(2).link, server.url(u"/parts/cpu-x1.html"_s));

    // Check both products, as the list's check boxes do: each becomes a checked ledger row and
    // the running totals add up.
    products.setData(products.index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    products.setData(products.index(1, 0), int(Qt::Checked), Qt::CheckStateRole);
    Ledger &ledger = window.document().ledger();
    ASSERT_EQ(ledger.rowCount(), 2);
    const struct
    {
        QString item, cost, runningTotal, extCost, extRunningTotal, link;
    } rows[] = {
        {u"B7 Mainboard"_s, u"$1,049.50"_s, u"1,049.50"_s, u"1,049.50"_s, u"1,049.50"_s,
         server.url(u"/parts/board-b7.html"_s)},
        {u"Ryzer X1 CPU"_s, u"$189.99"_s, u"1,239.49"_s, u"189.99"_s, u"1,239.49"_s,
         server.url(u"/parts/cpu-x1.html"_s)},
    };
    for (int position = 1; position <= 2; ++position) {
        const auto &expected = rows[position - 1];
        SCOPED_TRACE(position);
        EXPECT_TRUE(ledger.isChecked(position));
        EXPECT_EQ(ledger.text(position, LedgerColumn::Item), expected.item);
        EXPECT_EQ(ledger.text(position, LedgerColumn::Cost), expected.cost);
        EXPECT_EQ(ledger.text(position, LedgerColumn::RunningTotal), expected.runningTotal);
        EXPECT_EQ(ledger.text(position, LedgerColumn::Qty), u"1"_s);
        EXPECT_EQ(ledger.text(position, LedgerColumn::ExtCost), expected.extCost);
        EXPECT_EQ(ledger.text(position, LedgerColumn::ExtRunningTotal), expected.extRunningTotal);
        EXPECT_EQ(ledger.text(position, LedgerColumn::Link), expected.link);
    }
    // Only the product checked last keeps its mark.
    EXPECT_FALSE(products.row(1).checked);
    EXPECT_TRUE(products.row(2).checked);
    EXPECT_EQ(window.statusPanelText(2), server.url(u"/parts/cpu-x1.html"_s));
    EXPECT_TRUE(dialogs->shown().empty());

    QFile::remove(SettingsStore::defaultFilePath());
}

} // namespace
