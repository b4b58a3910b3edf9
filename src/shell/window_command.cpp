/*
 * Makes menu items and runs their commands inside a trap, so that an exception becomes a warning
 * instead of leaving a Qt slot. An item connected here runs its command through that trap each
 * time it is triggered.
 */
#include "window_command.h"

#include "document/app_error.h"
#include "document/dialogs.h"

#include <QAction>

#include <exception>

using namespace Qt::StringLiterals;

void runWindowCommand(Dialogs &dialogs, const QString &procedure,
                      const std::function<void()> &command)
{
    const QString lead =
        u"There has been an unexpected error in frmMain "_s + procedure + u". Error: "_s;
    // AppError is caught first because it builds its own report; the other two supply the text
    // themselves.
    try {
        command();
    } catch (const AppError &e) {
        dialogs.warn(e.report(lead));
    } catch (const std::exception &e) {
        dialogs.warn(errorReport(lead, 0, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        dialogs.warn(errorReport(lead, 0, u"Unknown error"_s));
    }
}

QAction *makeMenuItem(QObject *owner, const QString &name, const QString &caption,
                      const QKeySequence &key)
{
    auto *item = new QAction(caption, owner);
    item->setObjectName(name);
    if (!key.isEmpty())
        item->setShortcut(key);
    return item;
}

void connectCommand(QAction *item, Dialogs &dialogs, const QString &procedure,
                    std::function<void()> command)
{
    // The item is also the receiver, so the connection ends with it. The dialogs are held by
    // reference and must outlive the item.
    QObject::connect(item, &QAction::triggered, item,
                     [&dialogs, procedure, command = std::move(command)] {
                         runWindowCommand(dialogs, procedure, command);
                     });
}
