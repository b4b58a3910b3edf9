#pragma once

#include <QDialog>

#include <memory>

class DesktopLauncher;
class Dialogs;

namespace Ui {
class frmSplash;
}

// The about box: the program's name and version, the maker's notices and a link to the maker's
// web site. Made on first use and then kept: "Exit" (or Enter) only hides it, and "About" shows
// it again as it was.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    // address is the maker's web address the link shows and opens.
    frmSplash(const QString &address, Dialogs &dialogs, DesktopLauncher &desktop,
              QWidget *parent = nullptr);
    ~frmSplash() override;

    QString address() const { return m_address; }
    // Where the link hands the address to.
    void setDesktop(DesktopLauncher &desktop) { m_desktop = &desktop; }

    // The link clicked: the maker's web site in the user's browser.
    void openMakerWebPage();
    // "Exit": puts the box away.
    void cmdExit_Click();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();

    QString m_address;
    Dialogs &m_dialogs;
    DesktopLauncher *m_desktop;
    std::unique_ptr<Ui::frmSplash> m_ui;
};
