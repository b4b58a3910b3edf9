#include "web_browser.h"

#include <QLayout>
#include <QUrl>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

WebBrowser::WebBrowser(QWidget *container)
    : m_container(container)
{}

WebBrowser::~WebBrowser() = default;

void WebBrowser::navigate(const QString &address)
{
    if (!m_view) {
        if (!m_container)
            return;
        // The container owns the view; it goes with the window.
        m_view = new QWebEngineView(m_container);
        m_view->setObjectName(u"WebBrowser1View"_s);
        m_view->setAccessibleName(u"Web Browser"_s);
        if (QLayout *layout = m_container->layout())
            layout->addWidget(m_view);
        m_view->show();
    }
    m_view->load(browserUrl(address));
}

QString WebBrowser::currentLocation() const
{
    if (!m_view)
        return {};
    return m_view->url().toString(QUrl::FullyEncoded);
}
