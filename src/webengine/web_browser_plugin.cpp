#include "web_browser_plugin.h"

#include "web_browser.h"

std::unique_ptr<Browser> WebBrowserPlugin::createBrowser(QWidget *container)
{
    return std::make_unique<WebBrowser>(container);
}
