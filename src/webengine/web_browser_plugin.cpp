#include "web_browser_plugin.h"

#include "web_browser.h"

#include <QQuickWindow>
#include <QtWebEngineQuick>

std::unique_ptr<Browser> WebBrowserPlugin::createBrowser(QWidget *container)
{
    // The engine shares an OpenGL context with the widgets. Linked into the program it would
    // make that context as the application starts, and with it load the whole OpenGL stack;
    // loaded here, it makes it now, before its first view, and start-up pays for none of it.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QtWebEngineQuick::initialize();
    return std::make_unique<WebBrowser>(container);
}
