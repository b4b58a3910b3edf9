#include "catalogue/browser.h"
#include "catalogue/page_file.h"
#include "catalogue/product_list.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "document/stop_flag.h"
#include "platform/plugin_browser.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/ledger_rows.h"
#include "support/local_http_server.h"
#include "support/real_browser_window.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/wait_until.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A shop page of the product-data fixtures as the local server serves it: the shop's own
// address in it is the server's.
QByteArray shopPage(const QString &name, const LocalHttpServer &server)
{
    QByteArray page =
        TestEnvironment::readBytes(QStringLiteral(TAVISK_FIXTURES "/pages/product_data/") + name);
    EXPECT_FALSE(page.isEmpty()) << name.toStdString();
    return page.replace("https://shop.example.test", server.url().toUtf8());
}

// A shop's product page, its listing and its price changes, through the real window, the real
// web view and the real downloads: the product data read from the page on show, two products
// copied into the ledger, and their prices refreshed from the shop after it changed them, with
// a page gone, a page moved, a page that does not come and Stop.
TEST(PriceRefreshEndToEnd, ProductsReadFromAShopPageAreRefreshedFromTheShop)
{
    // The shop: a product page, a listing of graphics cards, the page of one card gone, another
    // moved elsewhere, and one that is very slow to answer.
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    const QString widget = server.url(u"/p/widget.html"_s);
    const QString listing = server.url(u"/catalogue/"_s);
    const QByteArray widgetPage = shopPage(u"product_page.htm"_s, server);
    server.setPage(u"/p/widget.html"_s, widgetPage);
    server.setPage(u"/catalogue/"_s, shopPage(u"listing_page.htm"_s, server));
    server.setStatus(u"/catalogue/gx-560.html"_s, 404);
    server.setRedirect(u"/catalogue/gx-570.html"_s, u"/p/gx-570.html"_s);
    server.setPage(u"/p/gx-570.html"_s,
                   R"(<html><head><script type="application/ld+json">
{"@context": "https://schema.org", "@type": "Product", "name": "Graphics card GX 570",
 "offers": {"@type": "Offer", "price": "239.99", "priceCurrency": "USD"}}
</script></head><body>GX 570</body></html>)");
    server.setPage(u"/catalogue/gx-590.html"_s, "<html><body>GX 590</body></html>");
    server.setDelay(u"/catalogue/gx-590.html"_s, 60000);
    QFile::remove(SettingsStore::defaultFilePath());
    QFile::remove(pageFilePath());

    ScriptedDialogs *dialogs = nullptr;
    const std::unique_ptr<frmMain> shown = shownWindowWithRealBrowser(dialogs);
    ASSERT_NE(shown, nullptr);
    frmMain &window = *shown;
    auto *tabs = window.findChild<QTabWidget *>(u"SSTab2"_s);
    auto *box = window.findChild<QLineEdit *>(u"txtAddress"_s);
    auto *read = window.findChild<QPushButton *>(u"cmdRead"_s);
    auto *items = window.findChild<QTreeView *>(u"lvProducts"_s);
    ASSERT_TRUE(tabs && box && read && items);
    ProductList &products = window.catalogue().products();
    Ledger &ledger = window.document().ledger();

    // Choose the store: before its first read it has no page to open.
    window.findChild<QAction *>(u"mnuAnyShop"_s)->trigger();
    EXPECT_TRUE(window.catalogue().storeItems().back()->isChecked());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(server.requests().isEmpty());

    // Type a page's address, Enter, and wait until the page is on show.
    const auto browse = [&](const QString &address, const QString &title) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, address);
        QTest::keyClick(box, Qt::Key_Return);
        return waitUntil(
            [&] {
                auto *view = window.findChild<QWidget *>(u"WebBrowser1View"_s);
                return view && view->property("title").toString() == title &&
                       box->text() == address &&
                       window.catalogue().browser().currentLocation() == address;
            },
            30000);
    };
    // Click the product's check box in the list: it is copied into the ledger as a new row.
    const auto copy = [&](int position) {
        QStyleOptionViewItem option;
        option.initFrom(items);
        option.rect = items->visualRect(products.index(position - 1, 0));
        option.features |=
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = products.row(position).item;
        const QPoint box =
            items->style()
                ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, items)
                .center();
        const int rows = ledger.rowCount();
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, box);
        return waitUntil([&] { return ledger.rowCount() == rows + 1; }, 5000);
    };
    const auto listed = [&products](int position) {
        const ProductRow &row = products.row(position);
        return QStringList{row.item, row.cost, row.link, row.inStoreSpecial};
    };

    // The product page: Read downloads it again and lists its product with the offer's
    // currency and availability in the fourth column.
    ASSERT_TRUE(browse(widget, u"Widget Pro 3000 | Example Shop"_s))
        << "the product page never showed: " << box->text().toStdString();
    const int widgetServed = server.requestCount(u"/p/widget.html"_s);
    // The page comes while the window goes on; Read is back once it has been read.
    const auto readPage = [&] {
        QTest::mouseClick(read, Qt::LeftButton);
        return waitUntil([&] { return read->isEnabled(); }, 30000);
    };
    ASSERT_TRUE(readPage());
    EXPECT_EQ(server.requestCount(u"/p/widget.html"_s), widgetServed + 1);
    EXPECT_EQ(tabs->currentIndex(), 2);
    ASSERT_EQ(products.count(), 1);
    EXPECT_EQ(listed(1), (QStringList{u"Widget Pro 3000"_s, u"1,234.50"_s, widget + u"?ref=ld"_s,
                                      u"EUR, in stock"_s}));
    // The price is in euros, the quote in dollars: the list says so, and the copy asks for the
    // rate, which is kept for the refresh.
    EXPECT_EQ(products.data(products.index(0, 1)).toString(), u"EUR 1,234.50"_s);
    EXPECT_EQ(products.data(products.index(0, 3)).toString(), u"EUR, in stock"_s);
    dialogs->queueInput(u"1.1"_s);
    ASSERT_TRUE(copy(1)) << "the product was not copied";
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().text, u"Enter the rate of EUR in USD (1 EUR = ? USD):"_s);
    dialogs->clear();

    // The listing: its products' links lead to the shop's pages; three of them are copied.
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(browse(listing, u"Graphics cards - Example Shop"_s))
        << "the listing never showed: " << box->text().toStdString();
    ASSERT_TRUE(readPage());
    ASSERT_EQ(products.count(), 4);
    EXPECT_EQ(listed(1), (QStringList{u"Graphics card GX 560"_s, u"$199.00"_s,
                                      listing + u"gx-560.html"_s, u"USD, out of stock"_s}));
    EXPECT_EQ(listed(2), (QStringList{u"Graphics card GX 570"_s, u"$249.99"_s,
                                      listing + u"gx-570.html"_s, u"USD"_s}));
    EXPECT_EQ(listed(3), (QStringList{u"Graphics card GX 590"_s, u"$349.00"_s,
                                      listing + u"gx-590.html?offer=2"_s, u"USD, pre-order"_s}));
    for (int position : {1, 2, 3})
        ASSERT_TRUE(copy(position)) << "product " << position << " was not copied";
    EXPECT_TRUE(dialogs->shown().empty());

    ASSERT_EQ(ledger.rowCount(), 4);
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Item),
              (QStringList{u"Widget Pro 3000"_s, u"Graphics card GX 560"_s,
                           u"Graphics card GX 570"_s, u"Graphics card GX 590"_s}));
    const QStringList costsBefore{u"1,357.95"_s, u"$199.00"_s, u"$249.99"_s, u"$349.00"_s};
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Cost), costsBefore);
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Link),
              (QStringList{widget + u"?ref=ld"_s, listing + u"gx-560.html"_s,
                           listing + u"gx-570.html"_s, listing + u"gx-590.html?offer=2"_s}));
    for (int position = 1; position <= 4; ++position)
        EXPECT_TRUE(ledger.isChecked(position)) << position;
    EXPECT_EQ(ledger.text(4, LedgerColumn::RunningTotal), u"2,155.94"_s);

    // The shop lowers the widget's price. Refresh Prices: once every page but the slow one has
    // ended, Stop is pressed.
    server.setPage(u"/p/widget.html"_s, QByteArray(widgetPage).replace("1234.5", "1199.0"));
    QTimer stopper;
    bool stopPressed = false;
    QObject::connect(&stopper, &QTimer::timeout, &stopper, [&] {
        if (server.requestCount(u"/catalogue/gx-590.html"_s) == 0 ||
            window.statusPanelText(2) != u"Refreshing prices: 3 of 4"_s)
            return;
        stopper.stop();
        stopPressed = true;
        QTest::mouseClick(window.catalogue().stopButton(), Qt::LeftButton);
    });
    stopper.start(20);
    dialogs->clear();
    window.findChild<QAction *>(u"mnuRefreshPrices"_s)->trigger();
    ASSERT_TRUE(waitUntil([&] { return !dialogs->shown().empty(); }, 60000));
    stopper.stop();
    EXPECT_TRUE(stopPressed) << "the refresh ended before Stop";

    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().title, u"Refresh Prices"_s);
    EXPECT_EQ(dialogs->shown().front().text,
              u"2 updated, 0 unchanged, 0 no price found, 2 failed.\n\n"
              u"Row 1  Widget Pro 3000: updated EUR 1,234.50 \u2192 EUR 1,199.00 (1,318.90 at "
              u"1.1)\n"
              u"Row 2  Graphics card GX 560: failed (HTTP 404 Not Found)\n"
              u"Row 3  Graphics card GX 570: updated $249.99 \u2192 $239.99\n"
              u"Row 4  Graphics card GX 590: failed (stopped)"_s);
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Cost),
              (QStringList{u"1,318.90"_s, u"$199.00"_s, u"$239.99"_s, u"$349.00"_s}));
    EXPECT_EQ(ledger.text(4, LedgerColumn::RunningTotal), u"2,106.89"_s);
    // The moved card's page was read where the shop sent the refresh.
    EXPECT_EQ(server.requestCount(u"/p/gx-570.html"_s), 1);
    EXPECT_EQ(window.statusPanelText(2), QString());
    EXPECT_FALSE(window.stopFlag().isRequested());

    // The whole refresh is one step back.
    auto *undo = window.findChild<QAction *>(u"mnuUndo"_s);
    EXPECT_EQ(undo->text().remove(u'&'), u"Undo Refresh Prices"_s);
    undo->trigger();
    EXPECT_EQ(ledgerColumn(ledger, LedgerColumn::Cost), costsBefore);
    EXPECT_EQ(ledger.text(4, LedgerColumn::RunningTotal), u"2,155.94"_s);
    EXPECT_EQ(dialogs->shown().size(), 1u);

    QFile::remove(SettingsStore::defaultFilePath());
}

} // namespace
