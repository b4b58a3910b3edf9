#pragma once

#include "document/app_error.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Downloads one address as bytes, separate from the browser, without holding up the program:
// download() returns at once and `finished` is told, once, how the transfer ended. Meanwhile it
// reports its states 1 to 12 (see downloadStateText), and cancel() ends it.
class Downloader
{
public:
    // The page's bytes, or why there are none (AppError with a description of the failure).
    struct Outcome
    {
        QByteArray page;
        std::optional<AppError> failure;
    };
    using StateListener = std::function<void(int state)>;
    using Finished = std::function<void(Outcome outcome)>;

    virtual ~Downloader() = default;
    // Starts downloading. An address that cannot be downloaded at all may be refused at once by
    // throwing AppError; otherwise `finished` follows, from the event loop or from cancel().
    virtual void download(const QString &address, StateListener stateChanged,
                          Finished finished) = 0;
    // Ends every download in progress: each one's `finished` is told at once that it was
    // stopped. With none, nothing happens.
    virtual void cancel() = 0;
};
