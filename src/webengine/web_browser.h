#pragma once

#include "catalogue/browser.h"

#include <QObject>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include <memory>

// The embedded browser: a web view placed into the "Web Browser" page's container. The view,
// and with it the web engine, is made only when the first page is opened.
class WebBrowser : public Browser
{
public:
    explicit WebBrowser(QWidget *container);
    ~WebBrowser() override;

    void navigate(const QString &address) override;
    // The address of the page on show, as the view has it (empty before the first page).
    QString currentLocation() const override;
    // Over the view's history; nothing to do while no page has been opened.
    void back() override;
    void forward() override;
    void reload() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    // Told when the view's address changes and when a page finishes loading.
    void setLocationListener(LocationListener listener) override;
    // Told when the page's loading ends (QWebEngineLoadingInfo): a failure to connect or of
    // the secure connection is Unreachable, one the page's server answered is Failed.
    void setLoadListener(LoadListener listener) override;

    // The web view, or null while no page has been opened.
    QWebEngineView *view() const { return m_view; }

private:
    void tellLocation();
    void tellLoadEnd(const QWebEngineLoadingInfo &loading);

    QPointer<QWidget> m_container;
    QPointer<QWebEngineView> m_view;
    LocationListener m_listener;
    LoadListener m_loadListener;
    // The receiver of the view's signals: with it, they stop reaching a browser that is gone
    // while its view lives on in the window.
    std::unique_ptr<QObject> m_receiver = std::make_unique<QObject>();
};
