#pragma once

#include "catalogue/browser.h"

#include <QtPlugin>

#include <memory>

class QWidget;

// What the browser plugin offers the program: the embedded browser over the web engine. The
// program itself links no web engine; the plugin, loaded the first time a page is opened,
// brings it.
class BrowserFactory
{
public:
    virtual ~BrowserFactory() = default;
    // A browser that places its web view into the container when the first page is opened.
    virtual std::unique_ptr<Browser> createBrowser(QWidget *container) = 0;
};

// The version goes up whenever Browser or this interface changes: a plugin built for another one
// is refused as "it does not make a browser" rather than called through the wrong table.
#define TAVISK_BROWSER_FACTORY_IID "org.tavisk.BrowserFactory/3.0"
Q_DECLARE_INTERFACE(BrowserFactory, TAVISK_BROWSER_FACTORY_IID)
