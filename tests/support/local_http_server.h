#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class QThread;

// A web server for tests on 127.0.0.1, on a port the system picks. It serves what the test put
// at each path: a page, a status, a redirect, each after a delay if asked; any other path is
// "404 Not Found". It answers from a thread of its own, so it also answers while the test waits
// without running its event loop (for a child process, say). One request per connection; the
// query string is not part of the path. It stops when it goes out of scope.
//
//     LocalHttpServer server;
//     ASSERT_TRUE(server.start());
//     server.setPage(u"/"_s, "<html>...</html>");
//     browser.navigate(server.url(u"/"_s));
class LocalHttpServer
{
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // Listens on 127.0.0.1; false when it cannot.
    bool start();
    // "http://127.0.0.1:PORT" followed by the path ("/a.html"); the path may be empty.
    QString url(const QString &path = QString()) const;
    quint16 port() const { return m_port; }

    // What the path serves from now on, with status 200 unless setStatus says otherwise.
    // Setting it again replaces it: a page can change between two requests.
    void setPage(const QString &path, const QByteArray &body,
                 const QByteArray &contentType = "text/html; charset=utf-8");
    // The path answers with this status (404, 500...), with its page as the body if it has one.
    void setStatus(const QString &path, int status);
    // The path answers "302 Found" (or the status given) pointing at `to`: a path on this server
    // or a whole address.
    void setRedirect(const QString &path, const QString &to, int status = 302);
    // The path's answer goes out this many milliseconds after its request came in.
    void setDelay(const QString &path, int milliseconds);

    // The ways a hostile server answers.
    enum class Misbehaviour {
        // 200 without a length, then bytes as fast as they are taken, never ending.
        EndlessBody,
        // Announces 2 GB, then sends one byte every 100 ms.
        HugeTrickle,
        // No length, then one byte every 100 ms, for ever.
        Trickle,
        // Announces 1,000 bytes, sends the page (shorter), then closes.
        CutShort,
        // Announces 1,000 bytes, sends the page, then resets the connection.
        Reset,
        // Chunked: the page's first 5 bytes, then a chunk-size line that is not hexadecimal
        // followed by the rest.
        BadChunkSize,
        // Chunked: the page's first 5 bytes, then a chunk-size line of 100,000 digits.
        OversizedChunkSize,
        // A gzip body of about 100 KB that inflates to 100 MB of zeros.
        GzipBomb,
        // Says it is gzip compressed, but is not.
        BrokenGzip,
        // 100,000 Set-Cookie headers (2.6 MB) before the page.
        HeaderFlood,
    };
    // The path answers so (with its page, where the answer carries one).
    void setMisbehaviour(const QString &path, Misbehaviour misbehaviour);
    // The path's page goes out chunked (in pieces of 7 bytes), or gzip compressed.
    void setChunked(const QString &path);
    void setGzip(const QString &path);

    // The paths requested so far, in order, as the requests named them (without the query).
    QStringList requests() const;
    // How many times the path was requested.
    int requestCount(const QString &path) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;
    quint16 m_port = 0;
};
