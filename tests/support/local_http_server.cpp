/*
 * Serves scripted HTTP answers from a thread of its own. The setters write Route entries into a
 * Shared object under its mutex, and the server's thread looks them up for each request, so a test
 * may change a path while the server runs. A connection goes to Shared::serve, which gathers the
 * request, copies the route under the lock, and then either hands the socket to misbehave or sends
 * what response builds. The port is known only once start has succeeded, so url is of use only
 * after that.
 */
#include "support/local_http_server.h"

#include "support/gzip.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cctype>
#include <optional>

#include <sys/socket.h>

namespace {

struct Route
{
    // Unset is not the same as empty: an empty page is served as it is, while an unset one leads
    // to a 404 or, for a status other than 200, to a generated body.
    std::optional<QByteArray> body;
    QByteArray contentType = "text/html; charset=utf-8";
    int status = 200;
    QString redirectTo;
    int delay = 0;
    std::optional<LocalHttpServer::Misbehaviour> misbehaviour;
    bool chunked = false;
    bool gzip = false;
};

// 100 MB of zeros, compressed once.
const QByteArray &gzipBomb()
{
    // C++ makes the initialisation of a local static thread-safe, so the test's thread and the
    // server's may both call this.
    static const QByteArray bomb = gzipped(QByteArray(100 * 1024 * 1024, '\0'));
    return bomb;
}

// The headers must be empty or end in CRLF, since the Connection line is joined straight on. The
// blank line is included, so a body can follow directly.
QByteArray head(const QByteArray &status, const QByteArray &headers)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n" +
           headers + "Connection: close\r\n\r\n";
}

// Keeps the socket's buffer topped up with zeros, for ever.
void sendEndlessly(QTcpSocket *socket)
{
    const QByteArray block(64 * 1024, 'x');
    // Writing stops once at least 256 KB (4 blocks of 64 KB) wait in the buffer, and resumes as
    // the client takes bytes. This keeps memory bounded although the body never ends.
    const auto topUp = [socket, block] {
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 4 * block.size())
            socket->write(block);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    // bytesWritten comes only after a write, so the first fill has to be started by hand.
    topUp();
}

// Answers as the misbehaviour says.
void misbehave(QTcpSocket *socket, LocalHttpServer::Misbehaviour misbehaviour,
               const QByteArray &page)
{
    using M = LocalHttpServer::Misbehaviour;
    switch (misbehaviour) {
    case M::EndlessBody:
        socket->write(head("200 OK", {}));
        sendEndlessly(socket);
        return;
    case M::HugeTrickle:
    case M::Trickle: {
        socket->write(head("200 OK", misbehaviour == M::HugeTrickle
                                         ? QByteArray("Content-Length: 2000000000\r\n")
                                         : QByteArray()));
        // The socket owns the timer, so the trickle ends when the socket is deleted.
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        timer->start(100);
        return;
    }
    case M::CutShort:
    case M::Reset:
        socket->write(head("200 OK", "Content-Length: 1000\r\n") + page);
        // Passes the bytes to the system now, because abort discards whatever still waits in Qt's
        // buffer.
        socket->flush();
        if (misbehaviour == M::Reset) {
            // No lingering: the close resets the connection.
            const linger reset{1, 0};
            ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                         &reset, sizeof reset);
            QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        } else {
            // Closes only after the buffered bytes have been written, so the page itself still
            // goes out.
            socket->disconnectFromHost();
        }
        return;
    case M::BadChunkSize:
    case M::OversizedChunkSize: {
        const QByteArray size =
            misbehaviour == M::BadChunkSize ? QByteArray("zz") : QByteArray(100000, '1');
        // The page needs at least 5 bytes for the first chunk to match its size; the client then
        // meets the bad size line only after one good chunk.
        socket->write(head("200 OK", "Transfer-Encoding: chunked\r\n") + "5\r\n" + page.left(5) +
                      "\r\n" + size + "\r\n" + page.mid(5) + "\r\n0\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    case M::GzipBomb:
        // Content-Length counts the compressed bytes as sent, so it gives no hint of the inflated
        // size.
        socket->write(head("200 OK", "Content-Encoding: gzip\r\nContent-Length: " +
                                         QByteArray::number(gzipBomb().size()) + "\r\n") +
                      gzipBomb());
        socket->disconnectFromHost();
        return;
    case M::BrokenGzip:
        // The length is right, so only the decoding can go wrong.
        socket->write(head("200 OK", "Content-Encoding: gzip\r\nContent-Length: " +
                                         QByteArray::number(page.size()) + "\r\n") +
                      page);
        socket->disconnectFromHost();
        return;
    case M::HeaderFlood: {
        QByteArray headers;
        for (int i = 0; i < 100000; ++i)
            headers += "Set-Cookie: c" + QByteArray::number(i) + "=v; Path=/\r\n";
        socket->write(head("200 OK", headers + "Content-Length: " +
                                         QByteArray::number(page.size()) + "\r\n") +
                      page);
        socket->disconnectFromHost();
        return;
    }
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 410:
        return "Gone";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Builds the whole answer as one block. Compression comes before the framing, so that the chunk
// sizes or the Content-Length describe the bytes really sent. Without the body, as for HEAD, the
// head still says what the body would have been.
QByteArray response(const Route &route, bool withBody)
{
    QByteArray body = route.body.value_or(QByteArray());
    if (!route.body && route.status != 200)
        body = "<html><body>" + reasonPhrase(route.status) + "</body></html>";
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    if (!route.redirectTo.isEmpty())
        head += "Location: " + route.redirectTo.toUtf8() + "\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    if (route.gzip) {
        body = gzipped(body);
        head += "Content-Encoding: gzip\r\n";
    }
    if (route.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
        QByteArray chunks;
        // A body of 16 bytes becomes chunks of 7, 7 and 2, each with its size in hexadecimal and
        // an extension the client has to skip.
        for (qsizetype at = 0; at < body.size(); at += 7) {
            const QByteArray piece = body.mid(at, 7);
            chunks += QByteArray::number(piece.size(), 16) + ";ext=1\r\n" + piece + "\r\n";
        }
        // The zero-size chunk ends the body, followed by one trailer field and the blank line. An
        // empty body consists of this ending alone.
        body = chunks + "0\r\nX-Trailer: yes\r\n\r\n";
    } else {
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    return withBody ? head + body : head;
}

} // namespace

// Owned jointly by the LocalHttpServer and the connection handlers, so it lasts until the last of
// them is gone. The mutex guards both the routes and the requests, which two threads use.
struct LocalHttpServer::Shared
{
    mutable QMutex mutex;
    QHash<QString, Route> routes;
    QStringList requests;

    // Takes what came in on the socket; once the request's head is whole, answers it.
    void serve(QTcpSocket *socket)
    {
        // readyRead may bring only part of a request, so earlier pieces wait in a property of the
        // socket: "GET /a HT" is kept, and the next call continues from it.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        // Nothing speaks TLS here: a secure connection's hello (a handshake record, 0x16) or
        // anything else that is no request line is cut off, as a web server would.
        if (!request.isEmpty() && !std::isupper(static_cast<unsigned char>(request.at(0)))) {
            disconnect(socket);
            socket->disconnectFromHost();
            return;
        }
        if (!request.contains("\r\n\r\n")) {
            socket->setProperty("request", request);
            return;
        }
        socket->setProperty("request", QByteArray());
        // Each connection is answered once. Later bytes, such as a request body, must not reach
        // serve again, where they would be taken for a new request.
        disconnect(socket);

        // "GET /a?x=1 HTTP/1.1" gives the method "GET" and the path "/a". value() returns an empty
        // item for a missing word, so a short line does no out-of-range access.
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray method = words.value(0);
        const QString path = QString::fromLatin1(words.value(1).split('?').value(0));

        // A copy, so that the lock is not held while the answer is compressed or sent, and a later
        // setter does not alter an answer under way.
        Route route;
        {
            const QMutexLocker lock(&mutex);
            // Recorded before the lookup, so paths that end in 404 count too.
            requests.append(path);
            const auto found = routes.constFind(path);
            if (found != routes.constEnd() &&
                (found->body || found->status != 200 || !found->redirectTo.isEmpty() ||
                 found->misbehaviour)) {
                route = *found;
            } else {
                // An entry holding just a delay, chunked or gzip is still not found; of these,
                // only the delay is carried over.
                route.status = 404;
                if (found != routes.constEnd())
                    route.delay = found->delay;
            }
        }
        // A misbehaviour takes precedence over the route's status, redirect, delay, chunking and
        // compression.
        if (route.misbehaviour) {
            misbehave(socket, *route.misbehaviour, route.body.value_or(QByteArray()));
            return;
        }
        const QByteArray reply = response(route, method != "HEAD");
        // The socket is deleted once disconnected, so a client may be gone before a delayed answer
        // is due.
        const QPointer<QTcpSocket> guarded(socket);
        const auto send = [guarded, reply] {
            if (guarded.isNull())
                return;
            guarded->write(reply);
            guarded->disconnectFromHost();
        };
        // A timer rather than a sleep, so other connections are answered meanwhile.
        if (route.delay > 0)
            QTimer::singleShot(route.delay, socket, send);
        else
            send();
    }

    // Drops only the readyRead connections; the one that deletes the socket on disconnection has
    // to stay.
    static void disconnect(QTcpSocket *socket)
    {
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    }
};

LocalHttpServer::LocalHttpServer()
    : m_shared(std::make_shared<Shared>())
{}

LocalHttpServer::~LocalHttpServer()
{
    if (m_thread == nullptr)
        return;
    // The server and its connections belong to the thread: they go with it.
    m_context->deleteLater();
    // QThread still carries out pending deferred deletions as it finishes, and it must have
    // finished before it may be deleted.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool LocalHttpServer::start()
{
    // A repeated call starts nothing new and reports how the first one went.
    if (m_thread != nullptr)
        return m_port != 0;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("LocalHttpServer"));
    // Living in the new thread, this object makes the call below run there, so the server and its
    // sockets belong to that thread.
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    m_thread->start();

    const std::shared_ptr<Shared> shared = m_shared;
    quint16 port = 0;
    // Blocks until the lambda has run, which is why it may write to the local port by reference.
    QMetaObject::invokeMethod(
        m_context,
        [this, shared, &port] {
            auto *server = new QTcpServer(m_context);
            QObject::connect(server, &QTcpServer::newConnection, server, [server, shared] {
                while (QTcpSocket *socket = server->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                     [shared, socket] { shared->serve(socket); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                     &QObject::deleteLater);
                }
            });
            // Port 0 asks the system for a free one; if listening fails, port stays 0 and start
            // returns false.
            if (server->listen(QHostAddress::LocalHost, 0))
                port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    m_port = port;
    return m_port != 0;
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + path;
}

void LocalHttpServer::setPage(const QString &path, const QByteArray &body,
                              const QByteArray &contentType)
{
    const QMutexLocker lock(&m_shared->mutex);
    // Creates the entry if needed and leaves its other settings alone: a status or delay set
    // earlier still applies to the new page.
    Route &route = m_shared->routes[path];
    route.body = body;
    route.contentType = contentType;
}

void LocalHttpServer::setStatus(const QString &path, int status)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->routes[path].status = status;
}

void LocalHttpServer::setRedirect(const QString &path, const QString &to, int status)
{
    const QMutexLocker lock(&m_shared->mutex);
    Route &route = m_shared->routes[path];
    route.status = status;
    route.redirectTo = to;
}

void LocalHttpServer::setDelay(const QString &path, int milliseconds)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->routes[path].delay = milliseconds;
}

void LocalHttpServer::setMisbehaviour(const QString &path, Misbehaviour misbehaviour)
{
    // Made here, once, rather than while the server's thread should be answering.
    if (misbehaviour == Misbehaviour::GzipBomb)
        gzipBomb();
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->routes[path].misbehaviour = misbehaviour;
}

void LocalHttpServer::setChunked(const QString &path)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->routes[path].chunked = true;
}

void LocalHttpServer::setGzip(const QString &path)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->routes[path].gzip = true;
}

QStringList LocalHttpServer::requests() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->requests;
}

// Compares with the path stripped of its query, so "/a?x=1" counts towards "/a".
int LocalHttpServer::requestCount(const QString &path) const
{
    const QMutexLocker lock(&m_shared->mutex);
    return int(m_shared->requests.count(path));
}
