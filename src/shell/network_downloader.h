#pragma once

#include "catalogue/downloader.h"

#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

// The page downloader over Qt's network access: a fresh GET for each address, waited on with a
// local event loop, so the window keeps drawing and Stop gets through. Only http and https
// addresses are fetched. A refused connection, an HTTP error status, a non-HTTP address or a
// cancel throws AppError number FailureNumber.
class NetworkDownloader : public Downloader
{
public:
    static constexpr int FailureNumber = 35750;

    NetworkDownloader();
    ~NetworkDownloader() override;

    QByteArray download(const QString &address,
                        const std::function<void(int state)> &stateChanged) override;
    // Aborts every transfer in progress; with none, nothing happens.
    void cancel() override;

private:
    QNetworkAccessManager &manager();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::vector<QNetworkReply *> m_transfers;
};
