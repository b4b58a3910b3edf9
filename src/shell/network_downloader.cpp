#include "network_downloader.h"

#include "catalogue/browser.h"
#include "document/app_error.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

NetworkDownloader::NetworkDownloader() = default;

NetworkDownloader::~NetworkDownloader() = default;

QNetworkAccessManager &NetworkDownloader::manager()
{
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    return *m_manager;
}

QByteArray NetworkDownloader::download(const QString &address,
                                       const std::function<void(int state)> &stateChanged)
{
    const QUrl url(address);
    if (address.isEmpty())
        throw AppError(FailureNumber, u"There is no page to download"_s);
    if (!isWebUrl(url))
        throw AppError(FailureNumber, u"Not an HTTP address: "_s + address);

    // Qt tells less than the twelve states: each signal moves the report on to the state it
    // proves, passing through the ones before it that it implies.
    int reached = 0;
    const auto report = [&stateChanged](int state) {
        if (stateChanged)
            stateChanged(state);
    };
    const auto advance = [&](int state) {
        while (reached < state)
            report(++reached);
    };

    QNetworkRequest request(url);
    // No timeout: a transfer ends when the server is done or the user presses Stop.
    request.setTransferTimeout(0);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    advance(1);
    const std::unique_ptr<QNetworkReply> reply(manager().get(request));

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, &loop,
                     [&] { advance(3); });
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, [&] { advance(6); });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { advance(7); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] { advance(7); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    m_transfers.push_back(reply.get());
    if (!reply->isFinished())
        loop.exec();
    m_transfers.erase(std::remove(m_transfers.begin(), m_transfers.end(), reply.get()),
                      m_transfers.end());
    // The loop also ends when the program quits: the transfer goes with it.
    if (!reply->isFinished())
        reply->abort();

    if (reply->error() != QNetworkReply::NoError) {
        report(11);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString description;
        if (reply->error() == QNetworkReply::OperationCanceledError)
            description = u"The download of "_s + address + u" was stopped"_s;
        else if (status >= 400)
            description = u"The server answered "_s + QString::number(status) + u' ' +
                          reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() +
                          u" for "_s + address;
        else
            description = reply->errorString() + u" ("_s + address + u')';
        throw AppError(FailureNumber, description);
    }
    const QByteArray body = reply->readAll();
    advance(10);
    report(12);
    return body;
}

void NetworkDownloader::cancel()
{
    // Aborting finishes the transfer at once, which ends its wait.
    const std::vector<QNetworkReply *> transfers = m_transfers;
    for (QNetworkReply *reply : transfers)
        reply->abort();
}
