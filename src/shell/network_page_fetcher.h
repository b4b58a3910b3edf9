#pragma once

#include "catalogue/page_fetcher.h"

#include <QObject>

#include <deque>
#include <map>
#include <memory>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;

// Pages fetched over Qt's network access, any number at once: a GET for each address, redirects
// followed unless they lead from https to http, each page given up when nothing arrives for
// the timeout. waitForNext waits with a local event loop, so the window keeps drawing and Stop
// gets through. Only http and https addresses are fetched.
class NetworkPageFetcher : public PageFetcher
{
public:
    static constexpr int DefaultTimeoutSeconds = 30;

    explicit NetworkPageFetcher(int timeoutSeconds = DefaultTimeoutSeconds);
    ~NetworkPageFetcher() override;

    void start(const QString &address) override;
    std::optional<Fetched> waitForNext() override;
    void cancelAll() override;

private:
    void finished(QNetworkReply *reply);

    int m_timeoutSeconds;
    // Owns the connections to the transfers' signals.
    QObject m_context;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::map<QNetworkReply *, QString> m_inFlight;
    std::deque<Fetched> m_done;
    QEventLoop *m_wait = nullptr;
    // Whether a page's end (or cancelAll) ended the wait, rather than the program quitting.
    bool m_woken = false;
};
