/*
 * Plays a table of typed addresses against a recording browser and checks which pages get opened.
 * A case opens its address through openTypedAddress, then its callback reports how loads ended, or
 * opens something else, in the order the engine and user would cause it. The address list the
 * browser recorded is compared as a whole, so both a missing http retry and one too many fail.
 * Whatever the outcome, the wait for load results must be over at the end and no dialog may have
 * appeared.
 */
#include "catalogue/browser.h"
#include "support/catalogue_fakes.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

using LoadEnd = Browser::LoadEnd;

// An address typed without its scheme opens as https; when that page's server cannot be
// reached, the address opens once more as http. Nothing else ever falls back: an address typed
// as https, a page that loaded or stopped, a load that led elsewhere, a page opened since.
TEST(TypedAddress, OpensAsHttpOnceWhenTheHttpsPageIsUnreachable)
{
    const struct
    {
        const char *what;
        QString typed;
        // What happens after Enter, as the engine and the user would make it happen.
        std::function<void(RecordingBrowser &, Dialogs &)> then;
        // The full history in order, the first https attempt included. Its last entry must also be
        // the browser's final location, so the list may not be empty.
        QStringList visited;
    } cases[] = {
        {"refused, then refused again",
         u"shop.example/a?b=1"_s,
         [](RecordingBrowser &browser, Dialogs &) {
             browser.endLoad(LoadEnd::Unreachable);
             browser.endLoad(LoadEnd::Unreachable);
         },
         {u"https://shop.example/a?b=1"_s, u"http://shop.example/a?b=1"_s}},
        {"a host and its port",
         u" 127.0.0.1:8080/page "_s,
         [](RecordingBrowser &browser, Dialogs &) { browser.endLoad(LoadEnd::Unreachable); },
         {u"https://127.0.0.1:8080/page"_s, u"http://127.0.0.1:8080/page"_s}},
        {"told back with the trailing slash",
         u"shop.example"_s,
         [](RecordingBrowser &browser, Dialogs &) {
             // The reported address has a slash that was not typed, yet still counts as the same
             // page. The retry keeps the typed form, without the slash.
             browser.endLoad(u"https://shop.example/"_s, LoadEnd::Unreachable);
         },
         {u"https://shop.example"_s, u"http://shop.example"_s}},
        {"the page before stops first",
         u"//shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &) {
             // This end belongs to the page being left, so it must neither trigger the retry nor
             // use it up.
             browser.endLoad(u"https://before.example/"_s, LoadEnd::Failed);
             browser.endLoad(u"https://shop.example/a"_s, LoadEnd::Unreachable);
         },
         {u"https://shop.example/a"_s, u"http://shop.example/a"_s}},
        {"typed as https",
         u"https://shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &) { browser.endLoad(LoadEnd::Unreachable); },
         {u"https://shop.example/a"_s}},
        {"loaded, then unreachable on a reload",
         u"shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &) {
             browser.endLoad(LoadEnd::Loaded);
             browser.endLoad(LoadEnd::Unreachable);
         },
         {u"https://shop.example/a"_s}},
        {"stopped, or an error the server answered",
         u"shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &) {
             browser.endLoad(LoadEnd::Failed);
             browser.endLoad(LoadEnd::Unreachable);
         },
         {u"https://shop.example/a"_s}},
        {"redirected to a page that loaded",
         u"shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &) {
             // Landing on another page settles the typed address, so a later failure of /a opens
             // nothing.
             browser.endLoad(u"https://shop.example/b"_s, LoadEnd::Loaded);
             browser.endLoad(u"https://shop.example/a"_s, LoadEnd::Unreachable);
         },
         {u"https://shop.example/a"_s}},
        {"another page opened before the failure came",
         u"shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &dialogs) {
             // The late failure must not pull the user back from the newer page.
             openWebAddress(browser, dialogs, u"https://other.example/"_s);
             browser.endLoad(u"https://shop.example/a"_s, LoadEnd::Unreachable);
         },
         {u"https://shop.example/a"_s, u"https://other.example/"_s}},
        {"another address typed before the failure came",
         u"shop.example/a"_s,
         [](RecordingBrowser &browser, Dialogs &dialogs) {
             openTypedAddress(browser, dialogs, u"http://other.example/"_s);
             browser.endLoad(u"https://shop.example/a"_s, LoadEnd::Unreachable);
         },
         {u"https://shop.example/a"_s, u"http://other.example/"_s}},
    };
    for (const auto &[what, typed, then, visited] : cases) {
        SCOPED_TRACE(what);
        RecordingBrowser browser;
        ScriptedDialogs dialogs;
        EXPECT_TRUE(openTypedAddress(browser, dialogs, typed));
        then(browser, dialogs);
        EXPECT_EQ(browser.visited, visited);
        EXPECT_EQ(browser.location, visited.last());
        // A listener left behind would react to later loads that have nothing to do with the typed
        // address.
        EXPECT_FALSE(browser.hearsLoads());
        EXPECT_TRUE(dialogs.shown().empty());
    }
}
