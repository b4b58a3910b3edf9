#pragma once

#include "catalogue/download_limits.h"
#include "catalogue/page_fetcher.h"

#include <QObject>

#include <map>
#include <memory>

class PageTransfer;

// Pages fetched over the program's own HTTP transfers (PageTransfer), any number at once, on the
// event loop: each is held to the download limits (size, headers, silence, deadline) and
// redirects are followed unless they lead from https to http. Only http and https addresses are
// fetched.
class NetworkPageFetcher : public PageFetcher
{
public:
    explicit NetworkPageFetcher(const DownloadLimits &limits = DownloadLimits());
    ~NetworkPageFetcher() override;

    void start(const QString &address, Arrived arrived) override;
    void cancelAll() override;

private:
    void ended(PageTransfer *transfer);

    DownloadLimits m_limits;
    // Owns the transfers: those not yet deleted go with the fetcher.
    std::unique_ptr<QObject> m_owner;
    struct Running
    {
        QString address;
        Arrived arrived;
    };
    std::map<PageTransfer *, Running> m_running;
};
