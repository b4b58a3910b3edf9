#pragma once

#include "catalogue/browser.h"
#include "catalogue/catalogue_view.h"
#include "catalogue/downloader.h"
#include "document/app_error.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A browser for tests: keeps every address it was sent to; the page on show is the last one.
// It keeps a history as a browser does, and tells its listener of every change.
class RecordingBrowser : public Browser
{
public:
    void navigate(const QString &address) override
    {
        visited.append(address);
        show(address);
    }
    QString currentLocation() const override { return location; }

    void back() override { moveInHistory(-1); }
    void forward() override { moveInHistory(+1); }
    void reload() override { ++reloads; }
    bool canGoBack() const override { return at > 0; }
    bool canGoForward() const override { return at + 1 < history.size(); }
    void setLocationListener(LocationListener listener) override { m_listener = listener; }
    void setLoadListener(LoadListener listener) override { m_loadListener = listener; }

    // A page the browser went to by itself: a link the user followed, a redirect. It enters
    // the history as a page opened by a command does, but is not in `visited`.
    void show(const QString &address)
    {
        history = history.mid(0, at + 1);
        history.append(address);
        at = history.size() - 1;
        location = address;
        tell();
    }

    // The load of the page on show ends, as the engine would tell it some time after navigate.
    void endLoad(LoadEnd end) { endLoad(location, end); }
    void endLoad(const QString &address, LoadEnd end)
    {
        const LoadListener told = m_loadListener;
        if (told)
            told(address, end);
    }
    bool hearsLoads() const { return bool(m_loadListener); }

    QStringList visited;
    QString location;
    QStringList history;
    qsizetype at = -1;
    int reloads = 0;

private:
    void moveInHistory(int step)
    {
        if (at + step < 0 || at + step >= history.size())
            return;
        at += step;
        location = history.at(at);
        tell();
    }
    void tell()
    {
        if (m_listener)
            m_listener(location);
    }

    LocationListener m_listener;
    LoadListener m_loadListener;
};

// A downloader for tests: answers each download with the next queued reply, reporting its
// states, then giving its body or its failure, before download() returns. `during` runs while
// the transfer is on, as the user's clicks would. With `hold` set, the answer waits until the
// test calls answer() (or cancel() stops it), as a page on its way would.
class ScriptedDownloader : public Downloader
{
public:
    struct Reply
    {
        QByteArray body;
        std::optional<AppError> failure;
        std::vector<int> states = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    };

    void download(const QString &address, StateListener stateChanged, Finished finished) override
    {
        addresses.append(address);
        if (replies.empty()) {
            ADD_FAILURE() << "unexpected download of " << address.toStdString();
            finished({});
            return;
        }
        const Reply reply = replies.front();
        replies.pop_front();
        for (int state : reply.states)
            stateChanged(state);
        if (during)
            during();
        if (hold) {
            m_held.push_back({reply, std::move(finished)});
            return;
        }
        finished({reply.body, reply.failure});
    }
    void cancel() override
    {
        ++cancels;
        for (auto &[reply, finished] : std::exchange(m_held, {}))
            finished({{}, AppError(35750, QStringLiteral("The download was stopped"))});
    }
    // Gives the held downloads their replies.
    void answer()
    {
        for (auto &[reply, finished] : std::exchange(m_held, {}))
            finished({reply.body, reply.failure});
    }
    bool holding() const { return !m_held.empty(); }

    std::deque<Reply> replies;
    std::function<void()> during;
    bool hold = false;
    QStringList addresses;
    int cancels = 0;

private:
    std::vector<std::pair<Reply, Finished>> m_held;
};

// A view for tests: writes down everything the store commands and readers tell it. The pointer,
// the events, the query builder and the stores opened go into one log, in their order ("pointer",
// "events", "query builder", "open: NewEgg example"); the browser's address is `location`.
class RecordingCatalogueView : public CatalogueView
{
public:
    RecordingCatalogueView() = default;
    // Writes its log into another list (a test's log shared with its dialogs).
    explicit RecordingCatalogueView(QStringList &log)
        : m_log(&log)
    {}

    void setStatusText(const QString &text) override { status.append(text); }
    void setBusy(bool busy) override { busyCalls.push_back(busy); }
    void restorePointer() override { log().append(QStringLiteral("pointer")); }
    void setItemDebug(const QString &text) override { itemDebug.append(text); }
    void processEvents() override { log().append(QStringLiteral("events")); }
    void selectTab(int page) override { tabs.push_back(page); }
    void showQueryBuilder() override
    {
        ++queryBuilderShown;
        log().append(QStringLiteral("query builder"));
    }
    void openStore(Store store, bool example) override
    {
        log().append(QStringLiteral("open: ") +
                     (store == Store::NewEgg ? QStringLiteral("NewEgg") : QStringLiteral("other")) +
                     (example ? QStringLiteral(" example") : QString()));
    }
    QString currentLocation() const override { return location; }

    QStringList &log() { return m_log != nullptr ? *m_log : m_ownLog; }

    QStringList status;
    std::vector<bool> busyCalls;
    QStringList itemDebug;
    std::vector<int> tabs;
    int queryBuilderShown = 0;
    QString location;

private:
    QStringList m_ownLog;
    QStringList *m_log = nullptr;
};
