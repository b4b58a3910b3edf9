/*
 * Fetches pages side by side, with a map from transfer to address and callback. A finished
 * transfer is looked up, removed and reported with whatever page and failure it has; judging them
 * is left to the receiver. Cancelling empties the map without calling the callbacks.
 */
#include "network_page_fetcher.h"

#include "page_transfer.h"

NetworkPageFetcher::NetworkPageFetcher(const DownloadLimits &limits)
    : m_limits(limits)
    , m_owner(std::make_unique<QObject>())
{}

NetworkPageFetcher::~NetworkPageFetcher()
{
    cancelAll();
}

void NetworkPageFetcher::start(const QString &address, Arrived arrived)
{
    auto *transfer = new PageTransfer(address, m_limits, m_owner.get());
    // Entered before the start, so that ended can find it even if the transfer finishes at once.
    m_running.emplace(transfer, Running{address, std::move(arrived)});
    QObject::connect(transfer, &PageTransfer::finished, transfer,
                     [this, transfer] { ended(transfer); });
    transfer->start();
}

void NetworkPageFetcher::ended(PageTransfer *transfer)
{
    const auto found = m_running.find(transfer);
    if (found == m_running.end())
        return;
    const Running running = std::move(found->second);
    // Erased before the callback, which may then start or cancel fetches without touching this
    // entry.
    m_running.erase(found);
    Fetched fetched;
    fetched.address = running.address;
    fetched.finalAddress = transfer->finalAddress();
    fetched.failure = transfer->failure();
    fetched.page = transfer->takePage();
    // It is the one telling of its end: it goes once that is over.
    transfer->deleteLater();
    if (running.arrived)
        running.arrived(std::move(fetched));
}

void NetworkPageFetcher::cancelAll()
{
    // With the map emptied first, an end signalled during abort is ignored by ended and cannot
    // disturb this loop.
    const std::map<PageTransfer *, Running> transfers = std::exchange(m_running, {});
    for (const auto &[transfer, running] : transfers) {
        transfer->abort();
        transfer->deleteLater();
    }
}
