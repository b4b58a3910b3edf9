#include "support/local_http_server.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;
};

// One GET, without following redirects.
Answer get(const QString &address)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address)};
    // Without this Qt 6 would follow the 302 itself: the caller would see the target's 200, and
    // the server would log an extra request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Declared after the manager, so it is destroyed before it.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // A timeout is recorded but doesn't stop the helper; a reply with no status then yields 0.
    if (!waitUntil([&] { return reply->isFinished(); }, 10000))
        ADD_FAILURE() << "no answer from " << address.toStdString();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
            reply->rawHeader("Location")};
}

} // namespace

// The server the tests browse and download from: what each path serves, as set.
TEST(LocalHttpServer, ServesWhatEachPathWasGiven)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    EXPECT_EQ(server.url(u"/a.html"_s), u"http://127.0.0.1:%1/a.html"_s.arg(server.port()));
    server.setPage(u"/a.html"_s, "<p>A</p>");
    server.setPage(u"/data.json"_s, "{}", "application/json");
    server.setPage(u"/gone.html"_s, "<p>gone</p>");
    server.setStatus(u"/gone.html"_s, 410);
    server.setStatus(u"/broken"_s, 500);
    server.setRedirect(u"/old.html"_s, u"/a.html"_s);

    const struct
    {
        QString path;
        int status;
        QByteArray body, contentType, location;
    } cases[] = {
        {u"/a.html?x=1"_s, 200, "<p>A</p>", "text/html; charset=utf-8", {}},
        {u"/data.json"_s, 200, "{}", "application/json", {}},
        {u"/gone.html"_s, 410, "<p>gone</p>", "text/html; charset=utf-8", {}},
        {u"/broken"_s, 500, "<html><body>Internal Server Error</body></html>", {}, {}},
        {u"/nothing-here"_s, 404, "<html><body>Not Found</body></html>", {}, {}},
        {u"/old.html"_s, 302, {}, {}, "/a.html"},
    };
    for (const auto &expected : cases) {
        SCOPED_TRACE(expected.path.toStdString());
        const Answer answer = get(server.url(expected.path));
        EXPECT_EQ(answer.status, expected.status);
        // A `{}` in the table is a null array and means "not checked". Location has no such guard,
        // so there `{}` demands an empty one.
        if (!expected.body.isNull()) {
            EXPECT_EQ(answer.body, expected.body);
        }
        if (!expected.contentType.isNull()) {
            EXPECT_EQ(answer.contentType, expected.contentType);
        }
        EXPECT_EQ(answer.location, expected.location);
    }
    // Paths are logged without their query: "/a.html?x=1" appears as "/a.html".
    EXPECT_EQ(server.requests(), (QStringList{u"/a.html"_s, u"/data.json"_s, u"/gone.html"_s,
                                              u"/broken"_s, u"/nothing-here"_s, u"/old.html"_s}));

    // A page changed between two requests is served as it is now.
    server.setPage(u"/a.html"_s, "<p>B</p>");
    EXPECT_EQ(get(server.url(u"/a.html"_s)).body, "<p>B</p>");
    // One request from the table's first row, one from just above.
    EXPECT_EQ(server.requestCount(u"/a.html"_s), 2);
}

TEST(LocalHttpServer, AnswersASlowPathLate)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage(u"/slow.html"_s, "<p>slow</p>");
    server.setDelay(u"/slow.html"_s, 300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(get(server.url(u"/slow.html"_s)).body, "<p>slow</p>");
    // The timer started before the request, so this covers the whole exchange.
    EXPECT_GE(timer.elapsed(), 300);
}
