#include "support/local_http_server.h"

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

namespace {

struct Route
{
    std::optional<QByteArray> body;
    QByteArray contentType = "text/html; charset=utf-8";
    int status = 200;
    QString redirectTo;
    int delay = 0;
};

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
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    return withBody ? head + body : head;
}

} // namespace

struct LocalHttpServer::Shared
{
    mutable QMutex mutex;
    QHash<QString, Route> routes;
    QStringList requests;

    // Takes what came in on the socket; once the request's head is whole, answers it.
    void serve(QTcpSocket *socket)
    {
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
        disconnect(socket);

        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QByteArray method = words.value(0);
        const QString path = QString::fromLatin1(words.value(1).split('?').value(0));

        Route route;
        {
            const QMutexLocker lock(&mutex);
            requests.append(path);
            const auto found = routes.constFind(path);
            if (found != routes.constEnd() &&
                (found->body || found->status != 200 || !found->redirectTo.isEmpty())) {
                route = *found;
            } else {
                route.status = 404;
                if (found != routes.constEnd())
                    route.delay = found->delay;
            }
        }
        const QByteArray reply = response(route, method != "HEAD");
        const QPointer<QTcpSocket> guarded(socket);
        const auto send = [guarded, reply] {
            if (guarded.isNull())
                return;
            guarded->write(reply);
            guarded->disconnectFromHost();
        };
        if (route.delay > 0)
            QTimer::singleShot(route.delay, socket, send);
        else
            send();
    }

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
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool LocalHttpServer::start()
{
    if (m_thread != nullptr)
        return m_port != 0;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("LocalHttpServer"));
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    m_thread->start();

    const std::shared_ptr<Shared> shared = m_shared;
    quint16 port = 0;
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

QStringList LocalHttpServer::requests() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->requests;
}

int LocalHttpServer::requestCount(const QString &path) const
{
    const QMutexLocker lock(&m_shared->mutex);
    return int(m_shared->requests.count(path));
}
