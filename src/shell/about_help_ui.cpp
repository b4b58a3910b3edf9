/*
 * Makes four menu items and binds each to its handler through connectCommand, which gets the
 * dialogs and the procedure name. The handlers take addresses and the help file from the settings
 * store and reach the user's browser through the desktop launcher owned here. The item debug
 * window is fed by a signal from the catalogue side, so the first text makes that window without
 * showing it.
 */
#include "about_help_ui.h"

#include "catalogue/browser.h"
#include "catalogue_ui.h"
#include "document/about_help.h"
#include "document/app_error.h"
#include "frm_item_debug.h"
#include "frm_splash.h"
#include "platform/qt_desktop_launcher.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

AboutHelpUi::AboutHelpUi(WindowFrame &frame, Dialogs &dialogs, const SettingsStore &store,
                         CatalogueUi &catalogue, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_dialogs(dialogs)
    , m_catalogue(catalogue)
    , m_store(store)
    , m_desktop(std::make_unique<QtDesktopLauncher>())
    , m_programDir(QCoreApplication::applicationDirPath())
    , m_htmlExport(makeMenuItem(this, u"mnuHTML"_s, u"Exprort &HTML"_s))
    , m_help(makeMenuItem(this, u"mnuHelp"_s, u"&Help"_s))
    , m_about(makeMenuItem(this, u"mnuAbout"_s, u"&About"_s))
    , m_itemDebugItem(makeMenuItem(this, u"mnuItemDebug"_s, u"&Show Item Debug"_s))
{
    connectCommand(m_htmlExport, m_dialogs, u"mnuHTML_Click"_s, [this] { showHtmlExportNotice(); });
    connectCommand(m_help, m_dialogs, u"mnuHelp_Click"_s, [this] { openHelpFile(); });
    connectCommand(m_about, m_dialogs, u"mnuAbout_Click"_s, [this] { mnuAbout_Click(); });
    connectCommand(m_itemDebugItem, m_dialogs, u"mnuItemDebug_Click"_s,
                   [this] { mnuItemDebug_Click(); });

    // The readers write into the item debug window whether it is on screen or not.
    connect(&catalogue, &CatalogueUi::itemDebugTextChanged, this,
            [this](const QString &text) { loadItemDebug().setItemDebugText(text); });
}

// Defined here because the header only forward-declares DesktopLauncher, and unique_ptr needs the
// whole type to delete it.
AboutHelpUi::~AboutHelpUi() = default;

void AboutHelpUi::setDesktop(std::unique_ptr<DesktopLauncher> desktop)
{
    // A null launcher is ignored, so the places that dereference m_desktop need no check.
    if (!desktop)
        return;
    // This assignment destroys the old launcher, so an about box already made must be given the
    // new one at once.
    m_desktop = std::move(desktop);
    if (m_splash)
        m_splash->setDesktop(*m_desktop);
}

QString AboutHelpUi::helpFile() const
{
    return helpFilePath(m_store, m_programDir);
}

void AboutHelpUi::mnuAbout_Click()
{
    // The QPointer turns null if the box is destroyed, and the next About then makes another.
    if (!m_splash) {
        m_splash =
            new frmSplash(makerWebAddress(m_store), m_dialogs, *m_desktop, &m_frame.mainWindow());
    }
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

void AboutHelpUi::openHelpFile()
{
    // Without a web browser on the desktop, the guide opens on the Web Browser page.
    const auto ownView = [this](const QUrl &page) {
        // A browser that cannot be made or cannot navigate gives false here, and the page on show
        // is not switched.
        try {
            m_catalogue.browser().navigate(page.toString());
        } catch (const AppError &) {
            return false;
        }
        m_frame.showPage(1);
        return true;
    };
    // The caption as the title bar shows it, without the mark of unsaved changes.
    const QString caption = m_frame.mainWindow().windowTitle().remove(u"[*]"_s);
    ::openHelpFile(helpFile(), caption, m_dialogs, *m_desktop, ownView);
}

void AboutHelpUi::showHtmlExportNotice()
{
    ::showHtmlExportNotice(contactAddress(m_store), m_dialogs);
}

void AboutHelpUi::mnuItemDebug_Click()
{
    frmItemDebug &window = loadItemDebug();
    window.show();
    window.raise();
}

frmItemDebug &AboutHelpUi::loadItemDebug()
{
    // Making the window does not show it; mnuItemDebug_Click does that.
    if (!m_itemDebug)
        m_itemDebug = new frmItemDebug(&m_frame.mainWindow());
    return *m_itemDebug;
}
