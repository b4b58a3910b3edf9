#include "document/settings_store.h"
#include "platform/plugin_browser.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/local_http_server.h"
#include "support/real_browser_window.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Browsing with the bar above the real web view: pages typed in, a link, a redirect, Back,
// Forward and Reload, against a web server on this machine.
TEST(BrowserBarEndToEnd, BrowsesTwoPagesBackAndForthWithTheRealBrowser)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/one.html"_s,
                   "<html><head><title>One</title></head><body><a href=\"two.html\">two</a>"
                   "</body></html>");
    server.setPage(u"/two.html"_s, "<html><head><title>Two</title></head><body>2</body></html>");
    server.setRedirect(u"/old.html"_s, u"/two.html"_s);
    QFile::remove(SettingsStore::defaultFilePath());

    ScriptedDialogs *dialogs = nullptr;
    const std::unique_ptr<frmMain> shown = shownWindowWithRealBrowser(dialogs);
    ASSERT_NE(shown, nullptr);
    frmMain &window = *shown;
    window.findChild<QTabWidget *>(u"SSTab2"_s)->setCurrentIndex(1);
    auto *box = window.findChild<QLineEdit *>(u"txtAddress"_s);
    auto *back = window.findChild<QToolButton *>(u"cmdBack"_s);
    auto *forward = window.findChild<QToolButton *>(u"cmdForward"_s);
    auto *reload = window.findChild<QToolButton *>(u"cmdReload"_s);
    ASSERT_TRUE(box && back && forward && reload);
    const auto enter = [box](const QString &address) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, address);
        QTest::keyClick(box, Qt::Key_Return);
    };
    // The page on show, as the box and the status bar have it, and where Back and Forward lead.
    const auto showing = [&](const QString &path, bool canGoBack, bool canGoForward) {
        return waitUntil(
            [&] {
                return box->text() == server.url(path) &&
                       window.statusPanelText(2) == server.url(path) &&
                       back->isEnabled() == canGoBack && forward->isEnabled() == canGoForward;
            },
            30000);
    };

    // The first address typed loads the browser.
    enter(server.url(u"/one.html"_s));
    auto *view = window.findChild<QWidget *>(u"WebBrowser1View"_s);
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(showing(u"/one.html"_s, false, false))
        << "the first page never showed: " << box->text().toStdString();
    EXPECT_EQ(server.requests(), QStringList{u"/one.html"_s});

    // A link followed in the page, as a keyboard user would: Tab to it, Enter. The page takes
    // keys once it has loaded, which may be after its title is known.
    ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }, 30000))
        << "the first page never loaded";
    EXPECT_EQ(view->property("title").toString(), u"One"_s);
    QWidget *content = view->focusProxy() ? view->focusProxy() : view;
    content->setFocus();
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClick(content, Qt::Key_Return);
    ASSERT_TRUE(showing(u"/two.html"_s, true, false))
        << "the link never showed its page: " << box->text().toStdString();

    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(showing(u"/one.html"_s, false, true)) << box->text().toStdString();

    // A redirect: the page it leads to is the one on show, and the way forward is gone.
    enter(server.url(u"/old.html"_s));
    ASSERT_TRUE(showing(u"/two.html"_s, true, false))
        << "the redirect never showed its page: " << box->text().toStdString();
    EXPECT_EQ(server.requestCount(u"/old.html"_s), 1);

    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(showing(u"/one.html"_s, false, true)) << box->text().toStdString();
    QTest::mouseClick(forward, Qt::LeftButton);
    ASSERT_TRUE(showing(u"/two.html"_s, true, false)) << box->text().toStdString();

    const int served = server.requestCount(u"/two.html"_s);
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return server.requestCount(u"/two.html"_s) > served; }, 30000))
        << "Reload never asked the server";
    EXPECT_TRUE(dialogs->shown().empty());
}

// An address typed without its scheme goes to https first; where nothing speaks TLS (here, the
// web server on this machine cuts the secure hello off) it opens once more as http, and the
// address box and the status bar show the http address that opened.
TEST(BrowserBarEndToEnd, AnAddressTypedWithoutSchemeOpensAsHttpWhenHttpsFails)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/page"_s, "<html><head><title>Plain</title></head><body>plain</body></html>");
    QFile::remove(SettingsStore::defaultFilePath());

    ScriptedDialogs *dialogs = nullptr;
    const std::unique_ptr<frmMain> shown = shownWindowWithRealBrowser(dialogs);
    ASSERT_NE(shown, nullptr);
    frmMain &window = *shown;
    window.findChild<QTabWidget *>(u"SSTab2"_s)->setCurrentIndex(1);
    auto *box = window.findChild<QLineEdit *>(u"txtAddress"_s);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, u"127.0.0.1:%1/page"_s.arg(server.port()));
    QTest::keyClick(box, Qt::Key_Return);

    const QString plain = server.url(u"/page"_s);
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *view = window.findChild<QWidget *>(u"WebBrowser1View"_s);
            return view != nullptr && view->property("title").toString() == u"Plain"_s &&
                   box->text() == plain && window.statusPanelText(2) == plain;
        },
        30000))
        << "the page never showed as http: " << box->text().toStdString() << " / "
        << window.statusPanelText(2).toStdString();
    // The page was asked for once, as http (the engine may ask for the site's icon besides).
    EXPECT_EQ(server.requestCount(u"/page"_s), 1);
    EXPECT_TRUE(dialogs->shown().empty());
}
