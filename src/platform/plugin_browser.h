#pragma once

#include "catalogue/browser.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

// Where the browser plugin is looked for, the first file found wins: installed, in the library
// folder beside the program's own folder, then in the "plugins" folder beside the program (the
// build tree). With none found, the first is the one named in the report.
QStringList browserPluginFiles(const QString &programDir);

// The program's embedded browser. The browser over the web engine lives in a plugin that is
// loaded the first time a page is opened, so the program starts without the engine. A plugin
// that is missing or cannot be loaded fails the command that opens a page with an AppError
// naming the plugin and why it failed; the program carries on, and the next page tries again.
class PluginBrowser : public Browser
{
public:
    PluginBrowser(QWidget *container, QStringList pluginFiles);
    ~PluginBrowser() override;

    void navigate(const QString &address) override;
    // Empty while the plugin has not been loaded: no page has been opened.
    QString currentLocation() const override;
    // Over the loaded browser; before it is loaded there is no history, and nothing loads.
    void back() override;
    void forward() override;
    void reload() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    // Kept, and handed to the browser the plugin makes.
    void setLocationListener(LocationListener listener) override;
    // Kept, and handed to the browser the plugin makes.
    void setLoadListener(LoadListener listener) override;

    // Whether the plugin has been loaded and has made its browser.
    bool isLoaded() const { return m_loaded != nullptr; }

private:
    Browser &load();

    QPointer<QWidget> m_container;
    QStringList m_pluginFiles;
    std::unique_ptr<Browser> m_loaded;
    LocationListener m_listener;
    LoadListener m_loadListener;
};
