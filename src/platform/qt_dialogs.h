#pragma once

#include "document/dialogs.h"

#include <QString>

class QWidget;
class SettingsStore;

// The real dialogs: QInputDialog, QMessageBox and QFileDialog, modal to the given window. The file
// dialogs start in the folder last used, kept in the settings store when one is given.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr, SettingsStore *store = nullptr);

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    Answer messageBox(const QString &text, Icon icon, const QString &title,
                      Buttons buttons) override;
    QString openFileName(const QString &filter) override;
    QString saveFileName(const QString &filter) override;
    // A dialog with the text in a read-only box that scrolls, and OK.
    void showReport(const QString &text, const QString &title) override;

    // "Comma Delimited (*.csv)|*.csv" -> "Comma Delimited (*.csv)"; pairs become ";;"-joined.
    static QString qtFilter(const QString &filter);

    // The folder a file dialog starts in: the remembered one while it exists, else the
    // "Documents" folder in home when there is one, else home.
    static QString startFolder(const QString &remembered, const QString &home);

private:
    QString rememberedFolder() const;
    // Remembers the folder of a chosen file; nothing for a cancelled dialog.
    void remember(const QString &chosen);

    QWidget *m_parent;
    SettingsStore *m_store;
    QString m_lastFolder; // without a store, for as long as the program runs
};
