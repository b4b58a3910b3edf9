#pragma once

#include "download_limits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

// Reads one HTTP/1.1 answer as it comes off the connection, strictly: the status line and
// headers within their limit, then the body framed by Content-Length, by chunks or by the
// connection's end, and inflated when it is gzip or deflate encoded. The page counts only when
// the answer ended as its framing says; anything else fails with the reason, and so does a page
// past the size limit, as soon as that many bytes have come. A server's answer is never trusted:
// every length is checked before it is used.
class HttpResponse
{
public:
    enum class State {
        Head,   // waiting for the status line and headers
        Body,   // the headers are in; the body is on its way
        Done,   // the whole answer arrived
        Failed, // see failure()
    };

    explicit HttpResponse(const DownloadLimits &limits);
    ~HttpResponse();
    HttpResponse(const HttpResponse &) = delete;
    HttpResponse &operator=(const HttpResponse &) = delete;

    // Takes the next bytes the connection gave. Bytes after the end of the answer are ignored.
    void take(QByteArrayView bytes);
    // The connection has ended (the server closed it, or it broke): a body that runs to the
    // connection's end is whole; any other unfinished answer was cut short.
    void connectionEnded();

    State state() const { return m_state; }
    // Why the answer is no page (with State::Failed).
    QString failure() const { return m_failure; }

    // From the status line, once the head is in: 200 and "OK".
    int status() const { return m_status; }
    QString reason() const { return m_reason; }
    // A header's first value (names in any letter case), without surrounding blanks.
    QByteArray header(QByteArrayView name) const;

    // The page's bytes so far (decoded), and taking them (leaves the response empty).
    const QByteArray &body() const { return m_body; }
    QByteArray takeBody();

private:
    enum class Framing { Length, Chunked, UntilClose, None };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    void fail(const QString &why);
    void readHead();
    void startBody();
    void readBody();
    void readChunked();
    // The body's bytes as sent: decoded (inflated) into m_body.
    void deliver(QByteArrayView bytes);
    void finishBody();

    DownloadLimits m_limits;
    State m_state = State::Head;
    QString m_failure;
    // Bytes taken but not read yet.
    QByteArray m_pending;
    qsizetype m_pendingAt = 0;
    // Where the search for the head's end goes on from.
    qsizetype m_headScanned = 0;

    int m_status = 0;
    QString m_reason;
    QList<std::pair<QByteArray, QByteArray>> m_headers;

    Framing m_framing = Framing::None;
    qint64 m_length = 0;
    qint64 m_received = 0;
    ChunkStep m_chunkStep = ChunkStep::Size;
    qint64 m_chunkLeft = 0;
    qint64 m_trailerBytes = 0;

    struct Inflater;
    std::unique_ptr<Inflater> m_inflater;
    QByteArray m_body;
};
