#include "about_help_ui.h"

#include "catalogue_ui.h"
#include "document/about_help.h"
#include "frm_item_debug.h"
#include "frm_main.h"
#include "frm_splash.h"
#include "qt_desktop_launcher.h"

#include <QAction>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

AboutHelpUi::AboutHelpUi(frmMain &window)
    : QObject(&window)
    , m_window(window)
    , m_desktop(std::make_unique<QtDesktopLauncher>())
    , m_programDir(QCoreApplication::applicationDirPath())
{
    const auto command = [this](const QString &name, void (AboutHelpUi::*handler)()) {
        connect(
            m_window.findChild<QAction *>(name), &QAction::triggered, this, [this, name, handler] {
                m_window.runCommand(name + u"_Click"_s, [this, handler] { (this->*handler)(); });
            });
    };
    command(u"mnuHTML"_s, &AboutHelpUi::showHtmlExportNotice);
    command(u"mnuHelp"_s, &AboutHelpUi::openHelpFile);
    command(u"mnuAbout"_s, &AboutHelpUi::mnuAbout_Click);
    command(u"mnuItemDebug"_s, &AboutHelpUi::mnuItemDebug_Click);

    // The readers write into the item debug window whether it is on screen or not.
    connect(&m_window.catalogue(), &CatalogueUi::itemDebugTextChanged, this,
            [this](const QString &text) { loadItemDebug().setItemDebugText(text); });
}

AboutHelpUi::~AboutHelpUi() = default;

void AboutHelpUi::setDesktop(std::unique_ptr<DesktopLauncher> desktop)
{
    if (!desktop)
        return;
    m_desktop = std::move(desktop);
    if (m_splash)
        m_splash->setDesktop(*m_desktop);
}

QString AboutHelpUi::helpFile() const
{
    return helpFilePath(m_window.m_store, m_programDir);
}

void AboutHelpUi::mnuAbout_Click()
{
    if (!m_splash) {
        m_splash = new frmSplash(makerWebAddress(m_window.m_store), *m_window.m_dialogs, *m_desktop,
                                 &m_window);
    }
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

void AboutHelpUi::openHelpFile()
{
    ::openHelpFile(helpFile(), m_window.windowTitle(), *m_window.m_dialogs, *m_desktop);
}

void AboutHelpUi::showHtmlExportNotice()
{
    ::showHtmlExportNotice(contactAddress(m_window.m_store), *m_window.m_dialogs);
}

void AboutHelpUi::mnuItemDebug_Click()
{
    frmItemDebug &window = loadItemDebug();
    window.show();
    window.raise();
}

frmItemDebug &AboutHelpUi::loadItemDebug()
{
    if (!m_itemDebug)
        m_itemDebug = new frmItemDebug(&m_window);
    return *m_itemDebug;
}

void frmMain::setUpAboutHelp()
{
    m_aboutHelp = new AboutHelpUi(*this);
}
