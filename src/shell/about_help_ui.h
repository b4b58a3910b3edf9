#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class CatalogueUi;
class DesktopLauncher;
class Dialogs;
class QAction;
class SettingsStore;
class WindowFrame;
class frmItemDebug;
class frmSplash;

// The main window's remaining commands: File, "Exprort HTML"; Help, "Help" and "About" with the
// about box; Debug, "Show Item Debug" with the item debug window. The two windows are made on
// first use and then kept.
class AboutHelpUi : public QObject
{
    Q_OBJECT

public:
    // The item debug window shows what the catalogue's readers leave.
    AboutHelpUi(WindowFrame &frame, Dialogs &dialogs, const SettingsStore &store,
                CatalogueUi &catalogue, QObject *parent);
    ~AboutHelpUi() override;

    // The menu items: File, "Exprort HTML"; Help, "Help" and "About"; Debug, "Show Item Debug".
    QAction *htmlExportItem() const { return m_htmlExport; }
    QAction *helpItem() const { return m_help; }
    QAction *aboutItem() const { return m_about; }
    QAction *itemDebugItem() const { return m_itemDebugItem; }

    // How addresses and the help file reach the user's browser; tests give their own.
    DesktopLauncher &desktop() { return *m_desktop; }
    void setDesktop(std::unique_ptr<DesktopLauncher> desktop);

    // The folder the shipped help is looked for in (the program's own folder unless set).
    void setProgramDir(const QString &dir) { m_programDir = dir; }
    // The help file Help opens: the "HelpFile" setting, else the shipped user guide.
    QString helpFile() const;

    // The windows while they exist (null until first used).
    frmSplash *aboutBox() const { return m_splash; }
    frmItemDebug *itemDebugWindow() const { return m_itemDebug; }

    void mnuAbout_Click();
    void openHelpFile();
    void showHtmlExportNotice();
    void mnuItemDebug_Click();

private:
    frmItemDebug &loadItemDebug();

    WindowFrame &m_frame;
    Dialogs &m_dialogs;
    CatalogueUi &m_catalogue;
    const SettingsStore &m_store;
    std::unique_ptr<DesktopLauncher> m_desktop;
    QString m_programDir;
    QPointer<frmSplash> m_splash;
    QPointer<frmItemDebug> m_itemDebug;
    QAction *m_htmlExport = nullptr;
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;
    QAction *m_itemDebugItem = nullptr;
};
