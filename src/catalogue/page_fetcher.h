#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Downloads several pages at once, separate from the browser: start() returns at once, and
// waitForNext() waits until one of the pages started has arrived or failed. The window and
// tavisk-cli fetch over the network; tests answer from a script.
class PageFetcher
{
public:
    // One page as it ended: its bytes, or the reason it could not be had.
    struct Fetched
    {
        // The address as it was started.
        QString address;
        // The address the page came from at last, after any redirects.
        QString finalAddress;
        QByteArray page;
        // Empty when the page arrived; else why not ("HTTP 404 Not Found").
        QString failure;
    };

    virtual ~PageFetcher() = default;

    // Starts downloading an address.
    virtual void start(const QString &address) = 0;
    // Waits for the next download to end and gives it; each download started is given once.
    // Nothing when no download is in progress any more (cancelAll ended them).
    virtual std::optional<Fetched> waitForNext() = 0;
    // Ends every download in progress and forgets the ones not given yet: none of them is given
    // after. A wait in progress returns.
    virtual void cancelAll() = 0;
};
