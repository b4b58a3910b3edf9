#pragma once

#include <QString>

class QWidget;

// What the main window's controllers ask of the window around them: the status bar, the pointer,
// the outer tabs, and the window itself as the parent of the windows they make.
class WindowFrame
{
public:
    virtual ~WindowFrame() = default;

    // Writes a panel of the status bar (1-based).
    virtual void setStatusPanelText(int panel, const QString &text) = 0;
    // The busy pointer (true) or the default one (false) on the window and the ledger list.
    virtual void setBusyPointer(bool busy) = 0;
    // Puts the window's default pointer back; the ledger list keeps its own.
    virtual void restoreWindowPointer() = 0;
    // Brings a page of the outer tabs to the front: 1 "Web Browser", 2 "Items".
    virtual void showPage(int page) = 0;
    virtual QWidget &mainWindow() = 0;
};
