/*
 * Runs page downloads on the event loop and tells callers of progress and end through callbacks. A
 * download is checked, recorded in the running list and started; its end comes back through ended,
 * which takes it off the list and hands over a page or an error. Being on that list decides
 * whether an end is still reported, so both ended and cancel remove entries before calling back.
 */
#include "network_downloader.h"

#include "document/web_address.h"
#include "page_transfer.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

struct NetworkDownloader::Running
{
    QString address;
    StateListener stateChanged;
    Finished finished;
    // A child of the downloader's owner, deleted from the event loop: it may be the one
    // telling of its end.
    PageTransfer *transfer = nullptr;
};

NetworkDownloader::NetworkDownloader(const DownloadLimits &limits)
    : m_limits(limits)
    , m_owner(std::make_unique<QObject>())
{}

NetworkDownloader::~NetworkDownloader()
{
    for (const auto &running : m_running)
        running->transfer->abort();
}

void NetworkDownloader::download(const QString &address, StateListener stateChanged,
                                 Finished finished)
{
    // A refused address throws before anything is recorded, so neither callback is called for it.
    if (address.isEmpty())
        throw AppError(FailureNumber, u"There is no page to download"_s);
    if (!isWebUrl(QUrl(address)))
        throw AppError(FailureNumber, u"Not an HTTP address: "_s + address);

    auto running = std::make_unique<Running>();
    running->address = address;
    running->stateChanged = stateChanged;
    running->finished = std::move(finished);
    running->transfer = new PageTransfer(address, m_limits, m_owner.get());
    PageTransfer *transfer = running->transfer;
    if (stateChanged) {
        // Each state the transfer reaches moves the report on to it, passing through the ones
        // before it that it implies; an error (11) is told as it is.
        QObject::connect(transfer, &PageTransfer::stateChanged, transfer,
                         [stateChanged, reached = 0](int state) mutable {
                             // These two states are passed on directly and leave the reached count
                             // alone.
                             if (state == 11 || state == 12) {
                                 stateChanged(state);
                                 return;
                             }
                             // Fills in skipped states and drops repeated ones: a first state of 3
                             // tells 1, 2 and 3, a later 5 tells 4 and 5, and another 5 tells
                             // nothing.
                             while (reached < state)
                                 stateChanged(++reached);
                         });
    }
    QObject::connect(transfer, &PageTransfer::finished, transfer,
                     [this, transfer] { ended(transfer); });
    // Recorded before the start, so that ended finds the entry however soon the transfer finishes.
    m_running.push_back(std::move(running));
    transfer->start();
}

void NetworkDownloader::ended(PageTransfer *transfer)
{
    const auto found =
        std::find_if(m_running.begin(), m_running.end(),
                     [transfer](const auto &running) { return running->transfer == transfer; });
    // A transfer taken off the list by cancel has had its end told already; a late signal from it
    // is ignored here.
    if (found == m_running.end())
        return;
    // Moved out and erased before the callback runs, so that a callback which starts or cancels
    // downloads does not meet this entry again.
    const std::unique_ptr<Running> running = std::move(*found);
    m_running.erase(found);
    // The deletion waits for the event loop, so the transfer can still be read below.
    transfer->deleteLater();
    Outcome outcome;
    if (transfer->failure().isEmpty()) {
        outcome.page = transfer->takePage();
    } else if (transfer->errorStatus() >= 400) {
        // An error status from the server is worded with its number and reason, as in "The server
        // answered 404 Not Found for" and the address; other failures carry the transfer's own
        // text.
        outcome.failure = AppError(
            FailureNumber, u"The server answered "_s + QString::number(transfer->errorStatus()) +
                               u' ' + transfer->errorReason() + u" for "_s + running->address);
    } else {
        outcome.failure =
            AppError(FailureNumber, transfer->failure() + u" ("_s + running->address + u')');
    }
    if (running->finished)
        running->finished(std::move(outcome));
}

void NetworkDownloader::cancel()
{
    // The list is emptied first, so an end signalled during abort finds no entry, and a download
    // started from a callback joins the new list and is not stopped by this loop.
    std::list<std::unique_ptr<Running>> stopped = std::exchange(m_running, {});
    for (const auto &running : stopped) {
        running->transfer->abort();
        running->transfer->deleteLater();
        // The listener hears the error state before the end is told, and the end carries an empty
        // page with the error.
        if (running->stateChanged)
            running->stateChanged(11);
        if (running->finished)
            running->finished({{},
                               AppError(FailureNumber, u"The download of "_s + running->address +
                                                           u" was stopped"_s)});
    }
}
