#pragma once

#include "catalogue/download_limits.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

class HttpResponse;
class QTcpSocket;

// One web page fetched with a GET over HTTP/1.1 (TLS for https), on the event loop: start()
// returns at once, finished() tells that it ended. Redirects are followed, never from https to
// http. Every part of the answer is held to the limits: its headers' and its page's size (a
// too large page is stopped as soon as that many bytes have come), a silence and a deadline
// for the whole page. No cookies are kept or sent.
class PageTransfer : public QObject
{
    Q_OBJECT

public:
    PageTransfer(const QString &address, const DownloadLimits &limits, QObject *parent = nullptr);
    ~PageTransfer() override;

    void start();
    // Ends the transfer at once; finished() does not follow.
    void abort();

    bool isFinished() const { return m_finished; }
    // After finished(): the address the page came from at last, its bytes, or why not.
    QString finalAddress() const { return m_url.toString(); }
    QString failure() const { return m_failure; }
    QByteArray takePage() { return std::exchange(m_page, QByteArray()); }
    // The status and reason of an HTTP error answer (404, "Not Found"); 0 otherwise.
    int errorStatus() const { return m_errorStatus; }
    QString errorReason() const { return m_errorReason; }

signals:
    // The twelve download states, from looking up the host (1) to the request's end (12).
    void stateChanged(int state);
    void finished();

private:
    void connectTo();
    void sendRequest();
    void readAnswer();
    void connectionEnded();
    void answered();
    void fail(const QString &why);
    void finish();
    void dropSocket();

    QUrl m_url;
    DownloadLimits m_limits;
    // A child of the transfer; the one of the answer in progress, if any.
    QTcpSocket *m_socket = nullptr;
    std::unique_ptr<HttpResponse> m_response;
    QTimer m_silence;
    QTimer m_deadline;
    int m_redirects = 0;
    bool m_finished = false;
    bool m_aborted = false;
    QByteArray m_page;
    QString m_failure;
    int m_errorStatus = 0;
    QString m_errorReason;
};
