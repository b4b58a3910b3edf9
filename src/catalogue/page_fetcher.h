#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Downloads several pages at once, separate from the browser, without holding up the program:
// start() returns at once and the page's listener is told when it has arrived or failed. The
// window and tavisk-cli fetch over the network; tests answer from a script.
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
    using Arrived = std::function<void(Fetched fetched)>;

    virtual ~PageFetcher() = default;

    // Starts downloading an address; `arrived` is told once, when it has ended.
    virtual void start(const QString &address, Arrived arrived) = 0;
    // Ends every download in progress: none of them is told of after.
    virtual void cancelAll() = 0;
};
