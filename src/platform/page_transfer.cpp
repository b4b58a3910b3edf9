/*
 * Fetches one page by reacting to socket signals. start() arms the deadline and connectTo() opens
 * a socket; once that is ready, sendRequest() writes the GET and readAnswer() feeds the incoming
 * bytes to the HttpResponse. answered() then follows a redirect by calling connectTo() again,
 * keeps the page, or calls fail(). Success and failure both end in finish(), which emits
 * finished() at most once, while abort() and the destructor end in silence. A null m_socket tells
 * the handlers that the connection they served is gone.
 */
#include "page_transfer.h"

#include "catalogue/http_response.h"
#include "document/web_address.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

// Other 3xx codes are left out: 304, for one, speaks of a cached copy and names no new address to
// fetch.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray hostHeader(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // A colon in a bare host means an IPv6 address, which needs brackets to keep it apart from a
    // port: ::1 becomes [::1].
    if (host.contains(':'))
        host = '[' + host + ']';
    // The port is sent only when it differs from the scheme's own: https on 443 gives just the
    // host, http on 8080 gives host:8080. In that branch the address names a port, so port()
    // cannot be -1.
    const int defaultPort = url.scheme() == u"https"_s ? 443 : 80;
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    return host;
}

} // namespace

PageTransfer::PageTransfer(const QString &address, const DownloadLimits &limits, QObject *parent)
    : QObject(parent)
    , m_url(address)
    , m_limits(limits)
{
    m_silence.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] { fail(m_limits.silent()); });
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(m_limits.tooSlow()); });
}

PageTransfer::~PageTransfer()
{
    // Set first, so that finish() stays silent if anything ends the transfer during destruction.
    m_aborted = true;
    dropSocket();
}

void PageTransfer::start()
{
    if (!isWebUrl(m_url)) {
        // Told from the event loop, as every other end.
        QMetaObject::invokeMethod(
            this, [this] { fail(u"not an http or https address"_s); }, Qt::QueuedConnection);
        return;
    }
    // Started once here and not in connectTo(), so all redirects together share one deadline.
    m_deadline.start(std::chrono::seconds(m_limits.deadlineSeconds));
    connectTo();
}

void PageTransfer::abort()
{
    m_aborted = true;
    m_silence.stop();
    m_deadline.stop();
    dropSocket();
}

void PageTransfer::dropSocket()
{
    if (!m_socket)
        return;
    // The member is cleared and the signals are cut before abort(), which would otherwise call
    // back into connectionEnded(). Deletion is put off because this often runs inside one of the
    // socket's own signals.
    QTcpSocket *socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void PageTransfer::connectTo()
{
    // Each hop gets a new socket and a new parser, so nothing of a redirect's answer mixes with
    // the next one.
    dropSocket();
    m_response = std::make_unique<HttpResponse>(m_limits);
    m_silence.start(std::chrono::seconds(m_limits.silenceSeconds));
    const bool secure = m_url.scheme() == u"https"_s;
    if (secure) {
        auto *socket = new QSslSocket(this);
        m_socket = socket;
        // With TLS the request waits for the end of the handshake, not just for the TCP
        // connection.
        connect(socket, &QSslSocket::encrypted, this, &PageTransfer::sendRequest);
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &PageTransfer::sendRequest);
    }
    QTcpSocket *socket = m_socket;
    // The download states as the connection passes through them.
    connect(socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) {
                switch (state) {
                case QAbstractSocket::HostLookupState:
                    emit stateChanged(1);
                    break;
                case QAbstractSocket::ConnectingState:
                    // Qt has a single state for connecting, so the two download states are told
                    // one right after the other.
                    emit stateChanged(2);
                    emit stateChanged(3);
                    break;
                case QAbstractSocket::ConnectedState:
                    emit stateChanged(4);
                    break;
                case QAbstractSocket::ClosingState:
                    emit stateChanged(9);
                    break;
                default:
                    break;
                }
            });
    connect(socket, &QTcpSocket::readyRead, this, &PageTransfer::readAnswer);
    connect(socket, &QTcpSocket::disconnected, this, &PageTransfer::connectionEnded);
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                // The request asks for "Connection: close", so the server hanging up is an
                // ordinary end and the parser judges whether the answer is whole.
                if (error == QAbstractSocket::RemoteHostClosedError) {
                    connectionEnded();
                    return;
                }
                if (m_socket && m_response && m_response->state() == HttpResponse::State::Body) {
                    // Whatever is still buffered belongs to the answer.
                    readAnswer();
                    // Reading the rest may have completed or failed the answer, which drops the
                    // socket; the socket error is then no longer news.
                    if (!m_socket)
                        return;
                }
                fail(m_socket ? m_socket->errorString() : u"the connection failed"_s);
            });
    const QString host = m_url.host(QUrl::FullyEncoded);
    const int defaultPort = secure ? 443 : 80;
    const auto port = static_cast<quint16>(m_url.port(defaultPort));
    if (secure)
        static_cast<QSslSocket *>(socket)->connectToHostEncrypted(host, port);
    else
        socket->connectToHost(host, port);
}

void PageTransfer::sendRequest()
{
    if (!m_socket)
        return;
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    // A server may answer in either encoding offered here, so HttpResponse has to be able to
    // decode whatever this line names.
    const QByteArray request =
        "GET " + target + " HTTP/1.1\r\nHost: " + hostHeader(m_url) +
        "\r\nUser-Agent: Mozilla/5.0 (X11; Linux x86_64) Tavisk/" +
        QCoreApplication::applicationVersion().toLatin1() +
        "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"
        "\r\nAccept-Encoding: gzip, deflate\r\nConnection: close\r\n\r\n";
    emit stateChanged(5);
    m_socket->write(request);
    emit stateChanged(6);
}

void PageTransfer::readAnswer()
{
    if (!m_socket || !m_response)
        return;
    // Each arrival restarts the silence timer, so a slow but steady answer is stopped only by the
    // deadline or a size limit.
    m_silence.start(std::chrono::seconds(m_limits.silenceSeconds));
    emit stateChanged(7);
    // Read in pieces, so that a page over the limit stops at the limit.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = m_socket->read(buffer, sizeof buffer);
        // Zero means nothing more has arrived yet; the next readyRead goes on from here with the
        // same parser.
        if (read <= 0)
            break;
        m_response->take(QByteArrayView(buffer, read));
        if (m_response->state() == HttpResponse::State::Failed) {
            // fail() drops the socket and releases the parser, so the loop must not go round
            // again.
            fail(m_response->failure());
            return;
        }
        // An error status or a redirect is known from the head alone.
        if (m_response->state() != HttpResponse::State::Head &&
            (m_response->status() >= 400 || isRedirect(m_response->status()))) {
            answered();
            return;
        }
        if (m_response->state() == HttpResponse::State::Done) {
            answered();
            return;
        }
    }
}

// Can be reached twice for one connection, from the closed-by-peer error and from disconnected;
// the guards make the later call harmless once the first has ended the transfer.
void PageTransfer::connectionEnded()
{
    if (!m_socket || !m_response)
        return;
    // What came before the end is read first.
    readAnswer();
    if (!m_socket || !m_response)
        return;
    m_response->connectionEnded();
    if (m_response->state() == HttpResponse::State::Failed)
        fail(m_response->failure());
    else
        answered();
}

void PageTransfer::answered()
{
    // This reference dies when connectTo() or fail() replaces or releases m_response, so each
    // branch returns right after calling them.
    HttpResponse &response = *m_response;
    const int status = response.status();
    if (isRedirect(status) && !response.header("Location").isEmpty()) {
        const QUrl next =
            m_url.resolved(QUrl::fromEncoded(response.header("Location"), QUrl::TolerantMode));
        if (!isWebUrl(next)) {
            fail(u"the page moved to an address that is not http or https"_s);
            return;
        }
        // A redirect from https to http would hand the request to anyone on the way.
        if (m_url.scheme() == u"https"_s && next.scheme() != u"https"_s) {
            fail(u"the page moved from https to http"_s);
            return;
        }
        // Counted before the test, so exactly MostRedirects hops are followed and the next one
        // fails.
        if (++m_redirects > DownloadLimits::MostRedirects) {
            fail(u"too many redirects"_s);
            return;
        }
        m_url = next.adjusted(QUrl::RemoveFragment);
        connectTo();
        return;
    }
    if (status >= 400) {
        // Status and reason are stored before fail(), because finished() is emitted inside it and
        // its receivers may ask for them.
        m_errorStatus = status;
        m_errorReason = response.reason();
        fail(u"HTTP %1 %2"_s.arg(QString::number(status), response.reason()).trimmed());
        return;
    }
    if (response.state() != HttpResponse::State::Done)
        return;
    // The body is taken out before finish() releases the parser that holds it.
    m_page = response.takeBody();
    emit stateChanged(8);
    dropSocket();
    emit stateChanged(10);
    emit stateChanged(12);
    finish();
}

void PageTransfer::fail(const QString &why)
{
    // The first end wins: a timer or socket error that comes later cannot replace the stored
    // reason.
    if (m_finished || m_aborted)
        return;
    m_failure = why;
    m_page = QByteArray();
    dropSocket();
    emit stateChanged(11);
    finish();
}

void PageTransfer::finish()
{
    // Checked again because a receiver of the stateChanged signals sent just before may have
    // called abort().
    if (m_finished || m_aborted)
        return;
    m_finished = true;
    m_silence.stop();
    m_deadline.stop();
    m_response.reset();
    emit finished();
}
