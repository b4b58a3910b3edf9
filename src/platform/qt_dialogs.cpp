/*
 * Shows the program's modal questions, reports and file choosers, each blocking its caller until
 * the user answers. The two file choosers share a path: rememberedFolder() and startFolder() pick
 * where to open, qtFilter() translates the filter, and remember() keeps the folder of the chosen
 * file. That folder lives in the settings store when there is one, and otherwise only in this
 * object.
 */
#include "qt_dialogs.h"

#include "document/settings_store.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString titleOrApplication(const QString &title)
{
    return title.isEmpty() ? u"Tavisk"_s : title;
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent, SettingsStore *store)
    : m_parent(parent)
    , m_store(store)
{}

QString QtDialogs::startFolder(const QString &remembered, const QString &home)
{
    // The remembered folder may have been deleted or unmounted since, so it is checked before use.
    // Without it, a home of /data/me gives /data/me/Documents if that folder exists, else
    // /data/me.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = home + u"/Documents"_s;
    return QFileInfo(documents).isDir() ? documents : home;
}

QString QtDialogs::rememberedFolder() const
{
    if (!m_store)
        return m_lastFolder;
    return m_store->ReadSetting(programKeyPath(), u"LastFolder"_s).toString();
}

void QtDialogs::remember(const QString &chosen)
{
    // A cancelled chooser gives an empty name, which must not overwrite the folder remembered so
    // far.
    if (chosen.isEmpty())
        return;
    // Only the folder is kept: /data/a.txt is remembered as /data.
    m_lastFolder = QFileInfo(chosen).absolutePath();
    if (m_store) {
        // The key is created before the write, so that the value has a place to go on the first
        // run.
        m_store->CreateSettingKey(programKeyPath());
        m_store->WriteSetting(programKeyPath(), u"LastFolder"_s, m_lastFolder,
                              SettingsStore::Kind::Text);
    }
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(titleOrApplication(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted)
        return QString(u""_s);
    return dialog.textValue();
}

Dialogs::Answer QtDialogs::messageBox(const QString &text, Icon icon, const QString &title,
                                      Buttons buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(titleOrApplication(title));
    box.setText(text);
    // Keeps Qt from guessing at rich text, so a message with angle brackets or tags is shown as
    // written.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Everything but Yes counts as No, including closing the box.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    if (buttons == Buttons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        // Escape and closing the window mean Cancel, so unsaved work is discarded only by an
        // explicit press of Discard.
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save:
            return Answer::Save;
        case QMessageBox::Discard:
            return Answer::Discard;
        default:
            return Answer::Cancel;
        }
    }
    // Any other choice of buttons gets a plain OK box, whose result carries no information and is
    // ignored.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

void QtDialogs::showReport(const QString &text, const QString &title)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(u"frmReport"_s);
    dialog.setWindowTitle(titleOrApplication(title));
    auto *report = new QPlainTextEdit(text, &dialog);
    report->setObjectName(u"txtReport"_s);
    report->setAccessibleName(titleOrApplication(title));
    report->setReadOnly(true);
    // Long lines stay whole and scroll sideways, so the report's own line breaks remain readable.
    report->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(report);
    layout->addWidget(buttons);
    dialog.resize(640, 360);
    // Without this the text would take the focus first; with it, Enter closes the report at once.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    dialog.exec();
}

QString QtDialogs::openFileName(const QString &filter)
{
    const QString chosen = QFileDialog::getOpenFileName(
        m_parent, QString(), startFolder(rememberedFolder(), QDir::homePath()), qtFilter(filter));
    // Called even after a cancel, since remember() ignores an empty name.
    remember(chosen);
    return chosen;
}

QString QtDialogs::saveFileName(const QString &filter)
{
    // The commands ask their own overwrite question.
    const QString chosen = QFileDialog::getSaveFileName(
        m_parent, QString(), startFolder(rememberedFolder(), QDir::homePath()), qtFilter(filter),
        nullptr, QFileDialog::DontConfirmOverwrite);
    remember(chosen);
    return chosen;
}

// Turns pairs of description and patterns split by "|" into Qt's list split by ";;". For example
// "Text (*.txt)|*.txt|Pictures|*.png;*.jpg" becomes "Text (*.txt);;Pictures (*.png *.jpg)".
QString QtDialogs::qtFilter(const QString &filter)
{
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i);
        // A last description without patterns is kept as it stands instead of reading past the end
        // of the list.
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        // Qt reads the patterns from the parentheses; add them when the description has none.
        if (description.contains(u'(') || patterns.isEmpty())
            filters.append(description);
        else
            filters.append(description + u" ("_s + QString(patterns).replace(u';', u' ') + u')');
    }
    return filters.join(u";;"_s);
}
