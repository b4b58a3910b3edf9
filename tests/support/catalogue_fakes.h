#pragma once

#include "catalogue/browser.h"
#include "catalogue/downloader.h"
#include "document/app_error.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A browser for tests: keeps every address it was sent to; the page on show is the last one.
class RecordingBrowser : public Browser
{
public:
    void navigate(const QString &address) override
    {
        visited.append(address);
        location = address;
    }
    QString currentLocation() const override { return location; }

    QStringList visited;
    QString location;
};

// A downloader for tests: answers each download with the next queued reply, reporting its
// states, then giving its body or throwing its failure. `during` runs while the transfer is on,
// as the user's clicks would.
class ScriptedDownloader : public Downloader
{
public:
    struct Reply
    {
        QByteArray body;
        std::optional<AppError> failure;
        std::vector<int> states = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    };

    QByteArray download(const QString &address,
                        const std::function<void(int state)> &stateChanged) override
    {
        addresses.append(address);
        if (replies.empty()) {
            ADD_FAILURE() << "unexpected download of " << address.toStdString();
            return {};
        }
        const Reply reply = replies.front();
        replies.pop_front();
        for (int state : reply.states)
            stateChanged(state);
        if (during)
            during();
        if (reply.failure)
            throw *reply.failure;
        return reply.body;
    }
    void cancel() override { ++cancels; }

    std::deque<Reply> replies;
    std::function<void()> during;
    QStringList addresses;
    int cancels = 0;
};
