/*
 * Runs the page fetcher against a local HTTP server. Fetches are started first, then collected one
 * by one from a waiting call that returns an empty optional when nothing is left. Failures arrive
 * as results carrying a text, not as missing entries. The tests cover pages, redirects, errors,
 * cancelling, and the application quitting during the wait.
 */
#include "shell/network_page_fetcher.h"
#include "support/local_http_server.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Every page the fetcher gives until none is on its way, by the address it was started with.
std::map<QString, PageFetcher::Fetched> drain(PageFetcher &fetcher)
{
    // Keyed by address, so two fetches of the same address would leave one entry.
    std::map<QString, PageFetcher::Fetched> pages;
    while (const std::optional<PageFetcher::Fetched> fetched = fetcher.waitForNext())
        pages[fetched->address] = *fetched;
    return pages;
}

TEST(NetworkPageFetcher, GivesEachPageOrWhyItFailed)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/board"_s, "<html>board</html>");
    server.setRedirect(u"/old-board"_s, u"/board"_s, 301);
    server.setStatus(u"/gone"_s, 404);
    server.setPage(u"/slow"_s, "<html>slow</html>");
    server.setDelay(u"/slow"_s, 3000);
    // The limit is in seconds: 1 s runs out well before the 3000 ms delay of "/slow".
    NetworkPageFetcher fetcher(1);

    for (const QString &path : {u"/board"_s, u"/old-board"_s, u"/gone"_s, u"/slow"_s})
        fetcher.start(server.url(path));
    fetcher.start(u"ftp://shop.example/board"_s);
    const std::map<QString, PageFetcher::Fetched> pages = drain(fetcher);

    // Four server paths plus the ftp address, which is refused but still gives a result.
    ASSERT_EQ(pages.size(), 5u);
    const PageFetcher::Fetched &board = pages.at(server.url(u"/board"_s));
    EXPECT_EQ(board.page, "<html>board</html>");
    EXPECT_EQ(board.failure, QString());
    const PageFetcher::Fetched &moved = pages.at(server.url(u"/old-board"_s));
    EXPECT_EQ(moved.page, "<html>board</html>");
    EXPECT_EQ(moved.finalAddress, server.url(u"/board"_s));
    EXPECT_EQ(pages.at(server.url(u"/gone"_s)).failure, u"HTTP 404 Not Found"_s);
    EXPECT_EQ(pages.at(server.url(u"/slow"_s)).failure, u"no answer within 1 s"_s);
    EXPECT_EQ(pages.at(u"ftp://shop.example/board"_s).failure, u"not an http or https address"_s);
}

TEST(NetworkPageFetcher, CancelAllLetsGoOfThePagesOnTheirWay)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/slow"_s, "<html>slow</html>");
    server.setDelay(u"/slow"_s, 2000);
    NetworkPageFetcher fetcher;
    fetcher.start(server.url(u"/slow"_s));
    // The same address again, so two fetches are pending when everything is cancelled.
    fetcher.start(server.url(u"/slow"_s));

    fetcher.cancelAll();

    EXPECT_FALSE(fetcher.waitForNext().has_value());
}

// The window quits while pages are on their way (closed during a refresh): the wait ends and
// gives nothing more, rather than waiting on with no events to end it.
TEST(NetworkPageFetcher, TheProgramQuittingEndsTheWait)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/slow"_s, "<html>slow</html>");
    server.setDelay(u"/slow"_s, 3000);
    NetworkPageFetcher fetcher;
    bool waited = false;
    std::optional<PageFetcher::Fetched> given;
    // Runs once exec() has started, so that quit() has an event loop to end.
    QTimer::singleShot(0, [&] {
        fetcher.start(server.url(u"/slow"_s));
        // Must be set before the wait, which blocks this lambda; 50 ms falls well inside the 3000
        // ms delay.
        QTimer::singleShot(50, qApp, &QCoreApplication::quit);
        given = fetcher.waitForNext();
        waited = true;
    });
    QCoreApplication::exec();

    // An empty result alone would prove nothing, as it starts out empty.
    EXPECT_TRUE(waited);
    EXPECT_FALSE(given.has_value());
    EXPECT_FALSE(fetcher.waitForNext().has_value());
}

} // namespace
