#pragma once

#include "document/dialogs.h"

class QWidget;

// The real dialogs: QInputDialog, QMessageBox and QFileDialog, modal to the given window.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    Answer messageBox(const QString &text, Icon icon, const QString &title,
                      Buttons buttons) override;
    QString openFileName(const QString &filter) override;
    QString saveFileName(const QString &filter) override;

    // "Comma Delimited (*.csv)|*.csv" -> "Comma Delimited (*.csv)"; pairs become ";;"-joined.
    static QString qtFilter(const QString &filter);

private:
    QWidget *m_parent;
};
