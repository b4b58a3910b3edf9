/*
 * Runs NetworkPageFetcher against a local HTTP server that gives whole, delayed or deliberately
 * broken answers, and checks the page or the failure text that comes back. Results arrive through
 * callbacks, so fetchAll starts a batch, runs an event loop and gathers the answers in a map keyed
 * by the address each was started with. One test uses smallLimits to get through many kinds of
 * failure within seconds, another repeats four of them with the default limits, and the last
 * checks that cancelled fetches do not call back.
 */
#include "platform/network_page_fetcher.h"
#include "support/local_http_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

using Misbehaviour = LocalHttpServer::Misbehaviour;

// Starts every address and waits until each has arrived or failed, by the address it was
// started with.
std::map<QString, PageFetcher::Fetched> fetchAll(PageFetcher &fetcher, const QStringList &addresses)
{
    // The callbacks write to these locals by reference, so the function may return only once all
    // of them have run. The addresses must differ from one another: a duplicate would overwrite
    // its own entry, the map would stay smaller than the list and the wait would not end.
    std::map<QString, PageFetcher::Fetched> pages;
    QEventLoop wait;
    for (const QString &address : addresses) {
        fetcher.start(address, [&](PageFetcher::Fetched fetched) {
            const QString started = fetched.address;
            pages[started] = std::move(fetched);
            if (pages.size() == static_cast<size_t>(addresses.size()))
                wait.quit();
        });
    }
    // If start() has already called back for all the addresses, quit() came before exec() and had
    // no effect, so entering the loop now would hang.
    if (pages.size() < static_cast<size_t>(addresses.size()))
        wait.exec();
    return pages;
}

// Small limits, so that the hostile answers end quickly.
DownloadLimits smallLimits()
{
    DownloadLimits limits;
    // The expected failure texts quote these figures: 8 * 1024 appears as "8 KB" and 16 * 1024 as
    // "16 KB", so a changed limit needs changed texts.
    limits.largestPage = 8 * 1024;
    limits.largestHeaders = 16 * 1024;
    // Silence has to run out before the deadline, or /slow could fail for taking too long instead
    // of with "no answer within 1 s".
    limits.silenceSeconds = 1;
    limits.deadlineSeconds = 2;
    return limits;
}

// These 18 bytes are counted in the text expected for /cut, "18 of 1000 bytes arrived".
const QByteArray Page = "<html>board</html>";

TEST(NetworkPageFetcher, GivesEachWholePageOrWhyItFailed)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/board"_s, Page);
    server.setRedirect(u"/old-board"_s, u"/board"_s, 301);
    server.setStatus(u"/gone"_s, 404);
    server.setPage(u"/slow"_s, Page);
    // 3000 ms is beyond both the 1 s of silence and the 2 s deadline, so this page cannot arrive
    // in time.
    server.setDelay(u"/slow"_s, 3000);
    // /chunked skips gzip, /gzip skips chunking and /both meets the two conditions, so the
    // encodings are tried apart and together.
    for (const QString &path : {u"/chunked"_s, u"/gzip"_s, u"/both"_s}) {
        server.setPage(path, Page);
        if (path != u"/gzip"_s)
            server.setChunked(path);
        if (path != u"/chunked"_s)
            server.setGzip(path);
    }
    const struct
    {
        Misbehaviour misbehaviour;
        QString path;
    } hostile[] = {
        {Misbehaviour::EndlessBody, u"/endless"_s},
        {Misbehaviour::HugeTrickle, u"/huge-trickle"_s},
        {Misbehaviour::Trickle, u"/trickle"_s},
        {Misbehaviour::CutShort, u"/cut"_s},
        {Misbehaviour::Reset, u"/reset"_s},
        {Misbehaviour::BadChunkSize, u"/bad-chunk"_s},
        {Misbehaviour::OversizedChunkSize, u"/long-chunk"_s},
        {Misbehaviour::GzipBomb, u"/bomb"_s},
        {Misbehaviour::BrokenGzip, u"/broken-gzip"_s},
        {Misbehaviour::HeaderFlood, u"/flood"_s},
    };
    for (const auto &h : hostile) {
        server.setPage(h.path, Page);
        server.setMisbehaviour(h.path, h.misbehaviour);
    }
    NetworkPageFetcher fetcher(smallLimits());

    // An empty text means the page must arrive whole. /reset and the ftp address are not listed
    // here; they join the same batch below and get checks of their own.
    const std::map<QString, QString> expected = {
        {u"/board"_s, QString()},
        {u"/old-board"_s, QString()},
        {u"/chunked"_s, QString()},
        {u"/gzip"_s, QString()},
        {u"/both"_s, QString()},
        {u"/gone"_s, u"HTTP 404 Not Found"_s},
        {u"/slow"_s, u"no answer within 1 s"_s},
        {u"/endless"_s, u"the page is larger than 8 KB"_s},
        // The length it announces is refused before a byte of the page is read.
        {u"/huge-trickle"_s, u"the page is larger than 8 KB"_s},
        {u"/trickle"_s, u"the page took longer than 2 s"_s},
        {u"/cut"_s, u"the page was cut short: 18 of 1000 bytes arrived"_s},
        {u"/bad-chunk"_s, u"the page's chunked encoding is broken (invalid chunk size)"_s},
        {u"/long-chunk"_s,
         u"the page's chunked encoding is broken (a chunk size line is too long)"_s},
        {u"/bomb"_s, u"the page is larger than 8 KB"_s},
        {u"/broken-gzip"_s, u"Decompression failed: incorrect header check"_s},
        {u"/flood"_s, u"the page's headers are larger than 16 KB"_s},
    };
    QStringList addresses;
    for (const auto &[path, failure] : expected)
        addresses.append(server.url(path));
    addresses.append(server.url(u"/reset"_s));
    addresses.append(u"ftp://shop.example/board"_s);

    const std::map<QString, PageFetcher::Fetched> pages = fetchAll(fetcher, addresses);

    // The at() calls below throw on a missing key, so a map that is too small ends the test here
    // with a readable failure.
    ASSERT_EQ(pages.size(), static_cast<size_t>(addresses.size()));
    for (const auto &[path, failure] : expected) {
        SCOPED_TRACE(path.toStdString());
        const PageFetcher::Fetched &fetched = pages.at(server.url(path));
        EXPECT_EQ(fetched.failure, failure);
        // A failed fetch must hand over no partial page, not even for /cut, where 18 bytes had
        // arrived.
        EXPECT_EQ(fetched.page, failure.isEmpty() ? Page : QByteArray());
    }
    // The result is filed under /old-board, the address asked for, while finalAddress tells where
    // the redirect led.
    EXPECT_EQ(pages.at(server.url(u"/old-board"_s)).finalAddress, server.url(u"/board"_s));
    // A reset is a failure whichever way the system words it.
    EXPECT_FALSE(pages.at(server.url(u"/reset"_s)).failure.isEmpty());
    EXPECT_TRUE(pages.at(server.url(u"/reset"_s)).page.isEmpty());
    EXPECT_EQ(pages.at(u"ftp://shop.example/board"_s).failure, u"not an http or https address"_s);
}

// The program's own limits, once each: 64 MB of page, 1 MB of headers.
TEST(NetworkPageFetcher, TheRealLimitsStopHostilePages)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    for (const auto &[path, misbehaviour] :
         {std::pair{u"/endless"_s, Misbehaviour::EndlessBody},
          std::pair{u"/huge-trickle"_s, Misbehaviour::HugeTrickle},
          std::pair{u"/bomb"_s, Misbehaviour::GzipBomb},
          std::pair{u"/flood"_s, Misbehaviour::HeaderFlood}}) {
        server.setPage(path, Page);
        server.setMisbehaviour(path, misbehaviour);
    }
    NetworkPageFetcher fetcher;

    const std::map<QString, PageFetcher::Fetched> pages =
        fetchAll(fetcher, {server.url(u"/endless"_s), server.url(u"/huge-trickle"_s),
                           server.url(u"/bomb"_s), server.url(u"/flood"_s)});

    EXPECT_EQ(pages.at(server.url(u"/endless"_s)).failure, u"the page is larger than 64 MB"_s);
    EXPECT_EQ(pages.at(server.url(u"/huge-trickle"_s)).failure, u"the page is larger than 64 MB"_s);
    EXPECT_EQ(pages.at(server.url(u"/bomb"_s)).failure, u"the page is larger than 64 MB"_s);
    EXPECT_EQ(pages.at(server.url(u"/flood"_s)).failure,
              u"the page's headers are larger than 1 MB"_s);
}

TEST(NetworkPageFetcher, CancelAllLetsGoOfThePagesOnTheirWay)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/slow"_s, Page);
    server.setDelay(u"/slow"_s, 200);
    NetworkPageFetcher fetcher;
    int told = 0;
    // Starting one address twice works here because the callbacks just count; with two fetches
    // pending, cancelAll has to drop more than the latest.
    fetcher.start(server.url(u"/slow"_s), [&](PageFetcher::Fetched) { ++told; });
    fetcher.start(server.url(u"/slow"_s), [&](PageFetcher::Fetched) { ++told; });

    fetcher.cancelAll();
    QEventLoop wait;
    // There is no callback to wait for, so a timer ends the loop. Its 500 ms outlast the server's
    // 200 ms delay, which gives an answer that escaped the cancel time to show up in told.
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();

    EXPECT_EQ(told, 0);
}

} // namespace
