#include "catalogue/browser.h"
#include "document/settings_store.h"
#include "document/web_address.h"
#include "platform/plugin_browser.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The Web Browser page of the window with a recording browser behind it.
class BrowserBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore settings;
        settings.CreateSettingKey(programKeyPath());
        settings.WriteSetting(programKeyPath(), StoreAddresses::settingName(Store::Veltrane),
                              u"http://veltrane.test"_s, SettingsStore::Kind::Text);
        window = scriptedWindow(dialogs);
        browser = useRecordingBrowser(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->findChild<QTabWidget *>(u"SSTab2"_s)->setCurrentIndex(1);
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(SettingsStore::defaultFilePath());
    }

    template <typename T> T *find(const QString &name) const
    {
        T *object = window->findChild<T *>(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object;
    }
    QLineEdit *addressBox() const { return find<QLineEdit>(u"txtAddress"_s); }
    QToolButton *button(const QString &name) const { return find<QToolButton>(name); }
    // Types the text into the address box, as the user would, and presses Enter.
    void enterAddress(const QString &text) const
    {
        addressBox()->setFocus();
        addressBox()->selectAll();
        QTest::keyClicks(addressBox(), text);
        QTest::keyClick(addressBox(), Qt::Key_Return);
    }
    QString status() const { return window->statusPanelText(2); }
    // Whether Back and Forward can be pressed.
    std::pair<bool, bool> backAndForward() const
    {
        return {button(u"cmdBack"_s)->isEnabled(), button(u"cmdForward"_s)->isEnabled()};
    }

    ScriptedDialogs *dialogs = nullptr;
    RecordingBrowser *browser = nullptr;
    std::unique_ptr<frmMain> window;
};

} // namespace

TEST_F(BrowserBar, ShowsTheAddressBoxAndTheButtonsUnderTheirCaptionsWithNowhereToGoYet)
{
    auto *caption = find<QLabel>(u"lblAddress"_s);
    EXPECT_EQ(caption->text(), u"Address"_s);
    EXPECT_EQ(caption->buddy(), addressBox());
    EXPECT_EQ(addressBox()->accessibleName(), u"Address"_s);
    EXPECT_TRUE(addressBox()->text().isEmpty());
    for (const QString &name : {u"Back"_s, u"Forward"_s, u"Reload"_s}) {
        SCOPED_TRACE(name.toStdString());
        QToolButton *shown = button(u"cmd"_s + name);
        EXPECT_EQ(shown->accessibleName(), name);
        EXPECT_TRUE(shown->toolTip().startsWith(name)) << shown->toolTip().toStdString();
        EXPECT_FALSE(shown->isEnabled());
        EXPECT_TRUE(shown->isVisible());
    }
    // The bar stands above the place of the web view, which is made on first use.
    EXPECT_LT(addressBox()->mapTo(window.get(), QPoint()).y(),
              find<QWidget>(u"WebBrowser1"_s)->mapTo(window.get(), QPoint()).y());
}

// Enter opens what was typed: a web address as it is, one without a scheme as https; anything
// else is refused as every other way into the browser refuses it, and nothing loads.
TEST_F(BrowserBar, EnterOpensTheTypedWebAddressAndRefusesAnyOther)
{
    const struct
    {
        QString typed;
        QString opened; // empty: refused, or nothing at all for blanks
    } cases[] = {
        {u"https://shop.example/cpu.html"_s, u"https://shop.example/cpu.html"_s},
        {u"http://shop.example"_s, u"http://shop.example"_s},
        {u"  shop.example/cpu?id=3 "_s, u"https://shop.example/cpu?id=3"_s},
        {u"localhost:8080/a"_s, u"https://localhost:8080/a"_s},
        {u"ftp.example.com"_s, u"https://ftp.example.com"_s},
        {u"//cdn.example/b"_s, u"https://cdn.example/b"_s},
        {u"javascript:alert(1)"_s, {}},
        {u"JavaScript:alert(1)"_s, {}},
        {u"file:///etc/passwd"_s, {}},
        {u"/etc/passwd"_s, {}},
        {u"data:text/html,<b>hi</b>"_s, {}},
        {u"ftp://files.example/a"_s, {}},
        {u"two words"_s, {}},
        {u"   "_s, {}},
    };
    for (const auto &[typed, opened] : cases) {
        SCOPED_TRACE(typed.toStdString());
        browser->visited.clear();
        dialogs->clear();
        static_cast<CatalogueView &>(window->catalogue()).setStatusText(u"before"_s);

        enterAddress(typed);

        if (!opened.isEmpty()) {
            EXPECT_EQ(browser->visited, QStringList{opened});
            EXPECT_TRUE(dialogs->shown().empty());
            EXPECT_EQ(addressBox()->text(), opened);
            EXPECT_EQ(status(), opened);
        } else {
            EXPECT_TRUE(browser->visited.isEmpty());
            const QStringList warned = typed.trimmed().isEmpty()
                                           ? QStringList()
                                           : QStringList{notWebAddressMessage(typed.trimmed())};
            EXPECT_EQ(dialogs->messages(), warned);
            // The text stays for the user to mend; the status bar is left alone.
            EXPECT_EQ(addressBox()->text(), typed);
            EXPECT_EQ(status(), u"before"_s);
        }
    }
}

// The address box is the browser's first use as much as Go! is: Enter loads the browser plugin,
// and a plugin that cannot be loaded is reported under the box's name.
TEST_F(BrowserBar, EnterLoadsTheBrowserOnFirstUse)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString missing = scratch.filePath(u"libtavisk_webengine_browser.so"_s);
    window->catalogue().setBrowser(
        std::make_unique<PluginBrowser>(window->catalogue().browserArea(), QStringList{missing}));

    enterAddress(u"shop.example"_s);

    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().constFirst().startsWith(
        u"There has been an unexpected error in frmMain txtAddress_KeyPress. Error: 429    "
        u"The web browser plugin "_s +
        missing + u" could not be loaded: "_s))
        << dialogs->messages().constFirst().toStdString();
    EXPECT_FALSE(button(u"cmdBack"_s)->isEnabled());
}

// Back and Forward go through the pages shown and can be pressed only where there is somewhere
// to go; each page they reach shows in the address box and the status bar.
TEST_F(BrowserBar, BackAndForwardFollowTheHistory)
{
    enterAddress(u"https://a.example/"_s);
    EXPECT_EQ(backAndForward(), std::make_pair(false, false));
    EXPECT_TRUE(button(u"cmdReload"_s)->isEnabled());
    browser->show(u"https://a.example/b.html"_s); // a link followed in the page
    EXPECT_EQ(backAndForward(), std::make_pair(true, false));

    QTest::mouseClick(button(u"cmdBack"_s), Qt::LeftButton);
    EXPECT_EQ(browser->location, u"https://a.example/"_s);
    EXPECT_EQ(addressBox()->text(), u"https://a.example/"_s);
    EXPECT_EQ(status(), u"https://a.example/"_s);
    EXPECT_EQ(backAndForward(), std::make_pair(false, true));

    QTest::mouseClick(button(u"cmdForward"_s), Qt::LeftButton);
    EXPECT_EQ(browser->location, u"https://a.example/b.html"_s);
    EXPECT_EQ(addressBox()->text(), u"https://a.example/b.html"_s);
    EXPECT_EQ(status(), u"https://a.example/b.html"_s);
    EXPECT_EQ(backAndForward(), std::make_pair(true, false));

    QTest::mouseClick(button(u"cmdReload"_s), Qt::LeftButton);
    EXPECT_EQ(browser->reloads, 1);
    EXPECT_EQ(browser->visited, QStringList{u"https://a.example/"_s});

    // A new page after going back ends the way forward.
    QTest::mouseClick(button(u"cmdBack"_s), Qt::LeftButton);
    enterAddress(u"https://c.example/"_s);
    EXPECT_EQ(backAndForward(), std::make_pair(true, false));
    EXPECT_TRUE(dialogs->shown().empty());
}

// The desktop's Back, Forward and Refresh keys work while the browser page is on show, and
// nowhere else.
TEST_F(BrowserBar, TheDesktopsKeysWorkOnTheBrowserPageOnly)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    enterAddress(u"https://a.example/"_s);
    browser->show(u"https://a.example/b.html"_s);
    QWidget *content = find<QWidget>(u"WebBrowser1"_s);
    content->setFocusPolicy(Qt::StrongFocus);
    content->setFocus();

    QTest::keyClick(content, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->location, u"https://a.example/"_s);
    QTest::keyClick(content, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(browser->location, u"https://a.example/b.html"_s);
    QTest::keyClick(content, Qt::Key_F5);
    EXPECT_EQ(browser->reloads, 1);

    auto *tabs = find<QTabWidget>(u"SSTab2"_s);
    tabs->setCurrentIndex(0);
    QTest::keyClick(tabs, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(tabs, Qt::Key_F5);
    EXPECT_EQ(browser->location, u"https://a.example/b.html"_s);
    EXPECT_EQ(browser->reloads, 1);
    EXPECT_TRUE(dialogs->shown().empty());
}

// The page on show changes by itself (a link, a redirect): the address box and the status bar
// follow it, except that what the user is typing stays until they leave the box.
TEST_F(BrowserBar, TheAddressBoxAndTheStatusBarFollowThePageOnShow)
{
    // The store's address as the command put it stays in the status bar when the page comes
    // back with its trailing "/".
    find<QAction>(u"mnuVeltrane"_s)->trigger();
    EXPECT_EQ(status(), u"http://veltrane.test"_s);
    browser->show(u"http://veltrane.test/"_s);
    EXPECT_EQ(status(), u"http://veltrane.test"_s);
    EXPECT_EQ(addressBox()->text(), u"http://veltrane.test/"_s);

    browser->show(u"https://veltrane.test/home"_s); // redirected
    EXPECT_EQ(status(), u"https://veltrane.test/home"_s);
    EXPECT_EQ(addressBox()->text(), u"https://veltrane.test/home"_s);

    // While the user types, the box keeps their text; the status bar still follows the page.
    addressBox()->setFocus();
    QTest::keyClicks(addressBox(), u"/cpus"_s);
    browser->show(u"https://veltrane.test/news"_s);
    EXPECT_EQ(addressBox()->text(), u"https://veltrane.test/home/cpus"_s);
    EXPECT_EQ(status(), u"https://veltrane.test/news"_s);

    // Once they have left the box, it shows the page on show again.
    find<QTabWidget>(u"SSTab2"_s)->setFocus();
    browser->show(u"https://veltrane.test/cpus"_s);
    EXPECT_EQ(addressBox()->text(), u"https://veltrane.test/cpus"_s);

    // Focus alone, without typing, does not hold the box.
    addressBox()->setFocus();
    browser->show(u"https://veltrane.test/boards"_s);
    EXPECT_EQ(addressBox()->text(), u"https://veltrane.test/boards"_s);

    // Escape gives up what was typed: the page's address is back, and follows the page again.
    QTest::keyClicks(addressBox(), u"/half"_s);
    QTest::keyClick(addressBox(), Qt::Key_Escape);
    EXPECT_EQ(addressBox()->text(), u"https://veltrane.test/boards"_s);
    EXPECT_EQ(addressBox()->selectedText(), u"https://veltrane.test/boards"_s);
    browser->show(u"https://veltrane.test/cases"_s);
    EXPECT_EQ(addressBox()->text(), u"https://veltrane.test/cases"_s);
}
