#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Downloads one address as bytes, separate from the browser. The call returns when the transfer
// has ended; meanwhile it reports its states 1 to 12 (see downloadStateText) and cancel() ends
// it. A transfer that fails or is cancelled throws AppError with a description of the failure.
class Downloader
{
public:
    virtual ~Downloader() = default;
    virtual QByteArray download(const QString &address,
                                const std::function<void(int state)> &stateChanged) = 0;
    virtual void cancel() = 0;
};
