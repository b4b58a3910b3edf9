#pragma once

#include "catalogue/download_limits.h"
#include "catalogue/downloader.h"

#include <QObject>

#include <list>
#include <memory>

class PageTransfer;
class QObject;

// The page downloader over the program's own HTTP transfers (PageTransfer), on the event loop:
// the window goes on answering while a page comes, and Stop ends it. Only http and https
// addresses are fetched; a failed, too large, too slow or broken transfer, an HTTP error status
// or a cancel ends in AppError number FailureNumber.
class NetworkDownloader : public Downloader
{
public:
    static constexpr int FailureNumber = 35750;

    explicit NetworkDownloader(const DownloadLimits &limits = DownloadLimits());
    ~NetworkDownloader() override;

    void download(const QString &address, StateListener stateChanged, Finished finished) override;
    void cancel() override;

private:
    struct Running;
    void ended(PageTransfer *transfer);

    DownloadLimits m_limits;
    // Owns the transfers: those not yet deleted go with the downloader.
    std::unique_ptr<QObject> m_owner;
    std::list<std::unique_ptr<Running>> m_running;
};
