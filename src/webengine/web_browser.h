#pragma once

#include "catalogue/browser.h"

#include <QPointer>
#include <QWebEngineView>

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

    // The web view, or null while no page has been opened.
    QWebEngineView *view() const { return m_view; }

private:
    QPointer<QWidget> m_container;
    QPointer<QWebEngineView> m_view;
};
