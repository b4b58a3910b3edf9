/*
 * Fetches pages in parallel and hands them back one by one in the order they end. start enters a
 * transfer in m_inFlight, finished turns it into a result at the back of m_done, and waitForNext
 * takes results from the front. While there is nothing to take but transfers remain, waitForNext
 * runs a local event loop, and m_wait points to it so that finished and cancelAll can end it.
 */
#include "network_page_fetcher.h"

#include "document/web_address.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using namespace Qt::StringLiterals;

NetworkPageFetcher::NetworkPageFetcher(int timeoutSeconds)
    : m_timeoutSeconds(timeoutSeconds)
{}

NetworkPageFetcher::~NetworkPageFetcher()
{
    // Ends the transfers while m_manager, which owns the replies, still exists.
    cancelAll();
}

void NetworkPageFetcher::start(const QString &address)
{
    const QUrl url(address);
    if (!isWebUrl(url)) {
        // A refused address becomes a result too, so the caller learns of it through waitForNext.
        m_done.push_back({address, address, {}, u"not an http or https address"_s});
        return;
    }
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    // A redirect from https to http would hand the request to anyone on the way.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Qt counts in milliseconds: 30 s becomes 30000.
    request.setTransferTimeout(m_timeoutSeconds * 1000);
    QNetworkReply *reply = m_manager->get(request);
    m_inFlight.emplace(reply, address);
    QObject::connect(reply, &QNetworkReply::finished, &m_context,
                     [this, reply] { finished(reply); });
}

void NetworkPageFetcher::finished(QNetworkReply *reply)
{
    const auto found = m_inFlight.find(reply);
    if (found == m_inFlight.end())
        return;
    Fetched fetched;
    fetched.address = found->second;
    fetched.finalAddress = reply->url().toString();
    m_inFlight.erase(found);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the error, since Qt reports such a status as an error as well. The text reads
    // like "HTTP 404 Not Found"; trimming drops the space left by an empty reason.
    if (status >= 400) {
        fetched.failure =
            u"HTTP %1 %2"_s
                .arg(QString::number(status),
                     reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                .trimmed();
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        // cancelAll lets go of its transfers before it ends them: a transfer that ends
        // cancelled here was given up by its timeout.
        fetched.failure = u"no answer within %1 s"_s.arg(m_timeoutSeconds);
    } else if (reply->error() != QNetworkReply::NoError) {
        fetched.failure = reply->errorString();
    } else {
        fetched.page = reply->readAll();
    }
    // The reply is still sending its signal, so it can't be deleted here directly.
    reply->deleteLater();
    m_done.push_back(std::move(fetched));
    if (m_wait) {
        m_woken = true;
        m_wait->quit();
    }
}

std::optional<PageFetcher::Fetched> NetworkPageFetcher::waitForNext()
{
    while (m_done.empty() && !m_inFlight.empty()) {
        QEventLoop loop;
        m_wait = &loop;
        m_woken = false;
        loop.exec();
        m_wait = nullptr;
        // The loop also ends when the program quits, and no loop runs after that: the
        // transfers go with it.
        if (!m_woken)
            cancelAll();
    }
    if (m_done.empty())
        return std::nullopt;
    Fetched fetched = std::move(m_done.front());
    m_done.pop_front();
    return fetched;
}

void NetworkPageFetcher::cancelAll()
{
    // abort() sends finished at once: with the map emptied and the connection cut first, no result
    // is filed for it.
    const std::map<QNetworkReply *, QString> transfers = std::exchange(m_inFlight, {});
    for (const auto &[reply, address] : transfers) {
        QObject::disconnect(reply, nullptr, &m_context, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_done.clear();
    if (m_wait) {
        m_woken = true;
        m_wait->quit();
    }
}
