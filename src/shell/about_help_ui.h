#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class DesktopLauncher;
class frmItemDebug;
class frmMain;
class frmSplash;

// The main window's remaining commands: File, "Exprort HTML"; Help, "Help" and "About" with the
// about box; Debug, "Show Item Debug" with the item debug window. The two windows are made on
// first use and then kept.
class AboutHelpUi : public QObject
{
    Q_OBJECT

public:
    explicit AboutHelpUi(frmMain &window);
    ~AboutHelpUi() override;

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

    frmMain &m_window;
    std::unique_ptr<DesktopLauncher> m_desktop;
    QString m_programDir;
    QPointer<frmSplash> m_splash;
    QPointer<frmItemDebug> m_itemDebug;
};
