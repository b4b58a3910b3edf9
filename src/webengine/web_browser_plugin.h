#pragma once

#include "platform/browser_factory.h"

#include <QObject>

// The plugin's entry: makes the browser over Qt WebEngine.
class WebBrowserPlugin : public QObject, public BrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVISK_BROWSER_FACTORY_IID)
    Q_INTERFACES(BrowserFactory)

public:
    std::unique_ptr<Browser> createBrowser(QWidget *container) override;
};
