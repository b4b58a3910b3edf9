/*
 * Drives the query builder from the outside, through the main window's Read button and the
 * builder's own controls. The fixture stores the shop and search addresses first, then builds the
 * window with a scripted downloader and a recording browser, so that a search runs against a
 * canned page. Each test presses Read to get the builder, acts on it, and checks the product list,
 * the current tab and the recorded addresses. A reply has to be queued before Search is pressed,
 * because the download happens within the click.
 */
#include "catalogue/page_file.h"
#include "catalogue/product_list.h"
#include "document/settings_store.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "shell/frm_query.h"
#include "support/scripted_dialogs.h"
#include "support/test_window.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The typed words are appended straight to this address, so it has to end with the parameter's
// equals sign.
const QString SearchAddress = u"http://search.pricewatch.test/s/search.asp?s="_s;

// One row with a cost and a relative link. The search test expects the link completed with the
// shop's address, the item named after the search words instead of "Seagate", and the last line
// kept as the debug text.
const QByteArray ResultsPage = "<table>\r\n"
                               "<tr><td>Seagate</td><td class=\"TotalCost\"><b>$89.00</b><br></td>"
                               "<td><a href=\"/BuyNow.aspx?id=5521\">Buy</a></td></tr>\r\n"
                               "</table>\r\n";

// The main window with pricewatch chosen, a recording browser and a scripted downloader.
class QueryBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removed before the store is opened, so that settings from an earlier run do not carry
        // over.
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore settings;
        settings.CreateSettingKey(programKeyPath());
        settings.WriteSetting(programKeyPath(), StoreAddresses::settingName(Store::Pricewatch),
                              u"http://pricewatch.test"_s, SettingsStore::Kind::Text);
        settings.WriteSetting(programKeyPath(), StoreAddresses::pricewatchSearchSettingName(),
                              SearchAddress, SettingsStore::Kind::Text);
        // A page left on disk by an earlier test must not pass for a downloaded one.
        QFile::remove(pageFilePath());

        // Built after the addresses are stored, so that they are there whenever the window reads
        // them. The call also sets dialogs.
        window = scriptedWindow(dialogs);
        browser = useRecordingBrowser(*window);
        downloader = useScriptedDownloader(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->findChild<QAction *>(u"mnuPricewatch"_s)->trigger();
        // Cleared last, so that whatever choosing pricewatch opened does not count in the tests.
        browser->visited.clear();
    }
    void TearDown() override
    {
        // The window goes before the settings file, so that nothing it may still write outlives
        // the test.
        window.reset();
        QFile::remove(SettingsStore::defaultFilePath());
    }

    template <typename T> T *find(QObject *parent, const QString &name) const
    {
        // A missing object fails the test but null is still returned, so a caller that
        // dereferences the result should assert on it first.
        T *object = parent->findChild<T *>(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object;
    }
    void click(QObject *parent, const QString &button) const
    {
        // A mouse event, unlike click(), goes through the widget's event handling, so a disabled
        // button does not fire.
        QTest::mouseClick(find<QPushButton>(parent, button), Qt::LeftButton);
    }
    QTabWidget *tabs() const { return find<QTabWidget>(window.get(), u"SSTab2"_s); }
    ProductList &products() const { return window->catalogue().products(); }
    // Read on the main window; the query builder it shows.
    frmQuery *read()
    {
        click(window.get(), u"cmdRead"_s);
        // Null until the first Read; later reads give the same object.
        frmQuery *query = window->catalogue().queryBuilder();
        EXPECT_NE(query, nullptr);
        return query;
    }

    ScriptedDialogs *dialogs = nullptr;
    RecordingBrowser *browser = nullptr;
    ScriptedDownloader *downloader = nullptr;
    std::unique_ptr<frmMain> window;
};

// A leftover product and a tab other than the first are set up beforehand, to show that Read
// empties the list but does not change the tab.
TEST_F(QueryBuilder, ReadShowsTheQueryBuilderAsDesignedWithoutDownloading)
{
    EXPECT_EQ(window->catalogue().queryBuilder(), nullptr);
    products().insertRow(1, u"left over"_s);
    tabs()->setCurrentIndex(1);
    frmQuery *query = read();
    ASSERT_NE(query, nullptr);

    EXPECT_TRUE(query->isVisible());
    EXPECT_FALSE(query->isModal());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(query->parentWidget(), window.get());
    EXPECT_EQ(query->windowTitle(), u"Query Builder"_s);
    // 5325 x 3225 twips, fixed, without minimize, maximize or the window menu.
    EXPECT_EQ(query->size(), QSize(355, 215));
    // At 15 twips a pixel, 5325 gives 355 and 3225 gives 215. Equal minimum and maximum sizes keep
    // the user from changing them.
    EXPECT_EQ(query->minimumSize(), query->maximumSize());
    const Qt::WindowFlags flags = query->windowFlags();
    // The masked value is nonzero as soon as one of the four flags is set, so this one check rules
    // out all of them.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));

    EXPECT_TRUE(downloader->addresses.isEmpty());
    EXPECT_TRUE(browser->visited.isEmpty());
    EXPECT_EQ(products().count(), 0);
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_TRUE(dialogs->shown().empty());

    // Controls in twips: left, top, width, height; 15 twips a pixel.
    const struct
    {
        const char16_t *name;
        QString text;
        QRect twips;
        int points; // 0: the window's font
    } controls[] = {
        {u"Label1", u"Prictwatch\u00ae query builder."_s, {1200, 120, 2775, 375}, 12},
        {u"Command1", u"Why do I need to use this?"_s, {1440, 600, 2355, 375}, 0},
        {u"Label3", u"Search Words..."_s, {540, 1140, 1455, 255}, 0},
        {u"txtQuery", QString(), {480, 1380, 4335, 375}, 12},
        {u"cmdSearch", u"Search"_s, {1320, 1980, 1155, 435}, 0},
        {u"cmdClose", u"Close"_s, {2760, 1980, 1155, 435}, 0},
        {u"Label2",
         u"pricewatch\u00ae is a registered trademark of Price Watch Corporation and is NOT "
         u"affiliated with Pembry, Inc."_s,
         {780, 2700, 3855, 435},
         0},
    };
    // Adding 7 before the division rounds to the nearest pixel: 2355 gives 2362 / 15 = 157, a
    // remainder of 7 goes down and one of 8 goes up.
    const auto px = [](int twips) {
        return (twips + 7) / 15;
    };
    for (const auto &c : controls) {
        const QString name = QString::fromUtf16(c.name);
        // Names the control in every failure reported during this pass of the loop.
        SCOPED_TRACE(name.toStdString());
        auto *widget = find<QWidget>(query, name);
        ASSERT_NE(widget, nullptr);
        // At its design place; a control whose caption needs more room widens about its
        // middle, and a wrapped caption takes the lines it needs, all inside the window.
        const QRect design(px(c.twips.x()), px(c.twips.y()), px(c.twips.width()),
                           px(c.twips.height()));
        const QRect at = widget->geometry();
        EXPECT_EQ(at.top(), design.top());
        EXPECT_GE(at.width(), design.width());
        // Integer centres can differ by one when a control widens: 157 pixels from 96 have their
        // centre at 174, 160 pixels from 94 at 173.
        EXPECT_LE(std::abs(at.center().x() - design.center().x()), 1);
        // With its width unchanged, a control must match its design rectangle in full, height
        // included.
        if (at.width() == design.width()) {
            EXPECT_EQ(at, design);
        }
        EXPECT_TRUE(query->rect().contains(at))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        // The last branch dereferences its cast unchecked, so a new kind of control in the table
        // needs a branch of its own.
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            text = button->text();
        else
            text = qobject_cast<QLineEdit *>(widget)->text();
        EXPECT_EQ(text, c.text);
        // Every caption can be read whole.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap()) {
            // A wrapped caption is measured by the height it needs at its actual width; other
            // texts must fit on one line.
            EXPECT_GE(at.height(), label->heightForWidth(at.width()));
        } else if (!text.isEmpty()) {
            EXPECT_GE(at.width(), widget->fontMetrics().horizontalAdvance(text));
        }
        if (c.points > 0) {
            EXPECT_EQ(widget->font().pointSize(), c.points);
        }
    }
    // The mask drops the vertical bits, which are not what is being compared.
    EXPECT_EQ(find<QLabel>(query, u"Label2"_s)->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // The words' box is known by its caption.
    auto *words = find<QLineEdit>(query, u"txtQuery"_s);
    EXPECT_EQ(find<QLabel>(query, u"Label3"_s)->buddy(), words);
    EXPECT_EQ(words->accessibleName(), u"Search Words..."_s);
}

TEST_F(QueryBuilder, CloseHidesItAndTheNextReadShowsTheSameWords)
{
    frmQuery *query = read();
    ASSERT_NE(query, nullptr);
    // The double space and the trailing one show that the words are kept exactly as typed.
    QTest::keyClicks(find<QLineEdit>(query, u"txtQuery"_s), u"dvd  writer "_s);
    click(query, u"Command1"_s); // no action
    EXPECT_TRUE(query->isVisible());
    click(query, u"cmdClose"_s);
    EXPECT_FALSE(query->isVisible());

    // The same object comes back: Close hides the builder and does not destroy it, which is how
    // the words survive.
    EXPECT_EQ(read(), query);
    EXPECT_TRUE(query->isVisible());
    EXPECT_EQ(query->words(), u"dvd  writer "_s);
    EXPECT_TRUE(downloader->addresses.isEmpty());
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(QueryBuilder, SearchFillsTheListFromTheSearchAddressAndShowsTheItems)
{
    frmQuery *query = read();
    ASSERT_NE(query, nullptr);
    QTest::keyClicks(find<QLineEdit>(query, u"txtQuery"_s), u"seagate 80 gb"_s);
    downloader->replies.push_back({ResultsPage, std::nullopt});
    bool busyDuringDownload = false;
    // Runs in the middle of the download. The nested click must start no second search; one
    // visited and one downloaded address below prove it.
    downloader->during = [&] {
        busyDuringDownload = window->cursor().shape() == Qt::BusyCursor;
        // The window's other commands wait for the download, the query builder's too.
        click(query, u"cmdSearch"_s);
    };
    // Starts away from the product tab, so that the move to tab 2 can be seen.
    tabs()->setCurrentIndex(1);
    click(query, u"cmdSearch"_s);

    // Spaces between the words become plus signs in the address.
    const QString address = SearchAddress + u"seagate+80+gb"_s;
    EXPECT_EQ(browser->visited, QStringList{address});
    EXPECT_EQ(downloader->addresses, QStringList{address});
    EXPECT_TRUE(busyDuringDownload);
    EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
    ASSERT_EQ(products().count(), 1);
    EXPECT_EQ(products().row(1).item, u"seagate 80 gb"_s);
    EXPECT_EQ(products().row(1).cost, u"$89.00"_s);
    EXPECT_EQ(products().row(1).link, u"http://pricewatch.test/BuyNow.aspx?id=5521"_s);
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_EQ(window->catalogue().itemDebugText(), u"</table>"_s);
    EXPECT_TRUE(query->isVisible());
    EXPECT_TRUE(dialogs->shown().empty());

    // A search that finds nothing empties the list and leaves the tab alone.
    downloader->during = nullptr;
    // The hook is cleared before this second search, so that no nested click runs during it.
    downloader->replies.push_back({"<html>No results</html>\r\n", std::nullopt});
    tabs()->setCurrentIndex(0);
    click(query, u"cmdSearch"_s);
    EXPECT_EQ(products().count(), 0);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // One download for each of the two searches.
    EXPECT_EQ(downloader->addresses.size(), 2);
}

} // namespace
