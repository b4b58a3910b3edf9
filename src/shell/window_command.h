#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class Dialogs;
class QAction;
class QObject;

// Runs a command of the main window that has no error handling of its own: a failure is reported
// ("There has been an unexpected error in frmMain <procedure>. Error: ..."), never thrown into
// the event loop.
void runWindowCommand(Dialogs &dialogs, const QString &procedure,
                      const std::function<void()> &command);

// A menu item named and captioned, owned by owner; an & in the caption marks the letter that
// chooses it while its menu is open. The key, when given, runs it anywhere in the window.
QAction *makeMenuItem(QObject *owner, const QString &name, const QString &caption,
                      const QKeySequence &key = QKeySequence());

// Runs command, trapped as runWindowCommand does, each time the item is chosen.
void connectCommand(QAction *item, Dialogs &dialogs, const QString &procedure,
                    std::function<void()> command);
