/*
 * Drives a web view that comes into being with the first navigation and passes its signals on to
 * two listeners. Until then the other commands do nothing and the queries answer empty or false.
 * The view belongs to the container, so it may go before this object or outlive it; the weak
 * pointers cover the first case and m_receiver the second.
 */
#include "web_browser.h"

#include <QLayout>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

WebBrowser::WebBrowser(QWidget *container)
    : m_container(container)
{}

WebBrowser::~WebBrowser() = default;

void WebBrowser::navigate(const QString &address)
{
    if (!m_view) {
        // With the container gone there is nowhere to put a view, and the address is dropped.
        if (!m_container)
            return;
        // The container owns the view; it goes with the window.
        m_view = new QWebEngineView(m_container);
        m_view->setObjectName(u"WebBrowser1View"_s);
        m_view->setAccessibleName(u"Web Browser"_s);
        if (QLayout *layout = m_container->layout())
            layout->addWidget(m_view);
        m_view->show();
        // A link followed, Back, Forward and a redirect all change the address; the history
        // is surely up to date when the page has loaded.
        QObject::connect(m_view, &QWebEngineView::urlChanged, m_receiver.get(),
                         [this] { tellLocation(); });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_receiver.get(),
                         [this] { tellLocation(); });
        QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, m_receiver.get(),
                         [this](const QWebEngineLoadingInfo &loading) { tellLoadEnd(loading); });
    }
    m_view->load(browserUrl(address));
}

QString WebBrowser::currentLocation() const
{
    if (!m_view)
        return {};
    // Fully encoded, as in tellLoadEnd(), so that addresses given to both listeners compare alike.
    return m_view->url().toString(QUrl::FullyEncoded);
}

void WebBrowser::back()
{
    if (m_view)
        m_view->back();
}

void WebBrowser::forward()
{
    if (m_view)
        m_view->forward();
}

void WebBrowser::reload()
{
    if (m_view)
        m_view->reload();
}

bool WebBrowser::canGoBack() const
{
    return m_view && m_view->history()->canGoBack();
}

bool WebBrowser::canGoForward() const
{
    return m_view && m_view->history()->canGoForward();
}

void WebBrowser::setLocationListener(LocationListener listener)
{
    m_listener = std::move(listener);
}

void WebBrowser::tellLocation()
{
    // The address is read from the view at this moment, not taken from the signal, so both signals
    // can share this method.
    if (m_listener)
        m_listener(currentLocation());
}

void WebBrowser::setLoadListener(LoadListener listener)
{
    m_loadListener = std::move(listener);
}

void WebBrowser::tellLoadEnd(const QWebEngineLoadingInfo &loading)
{
    // loadingChanged also announces the start of a load, which is no end to report.
    if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // Failed is the fallback: a load that was stopped, or one that failed in a domain other than
    // connection or certificate, keeps it.
    LoadEnd end = LoadEnd::Failed;
    if (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        end = LoadEnd::Loaded;
    } else if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
               (loading.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain ||
                loading.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)) {
        end = LoadEnd::Unreachable;
    }
    // Copied: the listener may replace itself while it is told.
    const LoadListener told = m_loadListener;
    if (told)
        told(loading.url().toString(QUrl::FullyEncoded), end);
}
