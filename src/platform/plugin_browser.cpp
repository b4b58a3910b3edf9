/*
 * Puts a browser made by a plugin behind the program's own Browser interface. Only navigate() goes
 * through load(), which finds the file, asks its factory for a browser and hands over the
 * listeners. The other calls reach a browser that already exists, and without one they do nothing
 * or answer empty or false.
 */
#include "plugin_browser.h"

#include "browser_factory.h"
#include "document/app_error.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

using namespace Qt::StringLiterals;

QStringList browserPluginFiles(const QString &programDir)
{
    const QDir dir(programDir);
    const QString name = QStringLiteral(TAVISK_BROWSER_PLUGIN_NAME);
    // A relative plugin folder is taken from programDir, not from the working directory, and
    // cleanPath() folds any ".." in the result.
    return {QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(TAVISK_PLUGIN_DIR) + u'/' + name)),
            QDir::cleanPath(dir.absoluteFilePath(u"plugins/"_s + name))};
}

PluginBrowser::PluginBrowser(QWidget *container, QStringList pluginFiles)
    : m_container(container)
    , m_pluginFiles(std::move(pluginFiles))
{}

PluginBrowser::~PluginBrowser() = default;

void PluginBrowser::navigate(const QString &address)
{
    load().navigate(address);
}

QString PluginBrowser::currentLocation() const
{
    return m_loaded ? m_loaded->currentLocation() : QString();
}

void PluginBrowser::back()
{
    if (m_loaded)
        m_loaded->back();
}

void PluginBrowser::forward()
{
    if (m_loaded)
        m_loaded->forward();
}

void PluginBrowser::reload()
{
    if (m_loaded)
        m_loaded->reload();
}

bool PluginBrowser::canGoBack() const
{
    return m_loaded && m_loaded->canGoBack();
}

bool PluginBrowser::canGoForward() const
{
    return m_loaded && m_loaded->canGoForward();
}

void PluginBrowser::setLocationListener(LocationListener listener)
{
    m_listener = std::move(listener);
    if (m_loaded)
        m_loaded->setLocationListener(m_listener);
}

void PluginBrowser::setLoadListener(LoadListener listener)
{
    m_loadListener = std::move(listener);
    if (m_loaded)
        m_loaded->setLoadListener(m_loadListener);
}

Browser &PluginBrowser::load()
{
    if (m_loaded)
        return *m_loaded;
    // value() gives an empty string for an empty list, which is reported below. If no candidate
    // exists, the first is still tried, so the loader supplies the reason.
    QString file = m_pluginFiles.value(0);
    for (const QString &candidate : std::as_const(m_pluginFiles)) {
        if (QFileInfo(candidate).isFile()) {
            file = candidate;
            break;
        }
    }
    // Captures file by reference, so the message names the candidate that was chosen.
    const auto failure = [&file](const QString &why) {
        return AppError(ErrorNumber::CannotCreateObject, u"The web browser plugin "_s +
                                                             QDir::toNativeSeparators(file) +
                                                             u" could not be loaded: "_s + why);
    };
    if (file.isEmpty())
        throw failure(u"no plugin file is known"_s);
    // The loader is not unloaded again: the engine stays for the rest of the run.
    QPluginLoader loader(file);
    QObject *root = loader.instance();
    if (!root)
        throw failure(loader.errorString());
    auto *factory = qobject_cast<BrowserFactory *>(root);
    if (!factory)
        throw failure(u"it does not make a browser"_s);
    // A throw on any path up to here leaves m_loaded null, so the next navigate() starts the
    // search afresh.
    m_loaded = factory->createBrowser(m_container);
    if (!m_loaded)
        throw failure(u"it made no browser"_s);
    // Listeners set before the plugin was loaded are handed over now, before navigate() opens the
    // first page.
    m_loaded->setLocationListener(m_listener);
    m_loaded->setLoadListener(m_loadListener);
    return *m_loaded;
}
