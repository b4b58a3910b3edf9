/*
 * Chooses a text editor and starts it on the current quote file. The command comes from the user's
 * choices first, then from a search for known programs, and its first entry is split off as the
 * program. The starter is passed in, so a caller can replace the real process start.
 */
#include "text_editor.h"

#include "document/quote_document.h"
#include "document/settings_store.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QStringList editorCommand(const SettingsStore &store)
{
    // A choice that names no program (unset, blank, or only quotes such as "") is passed over
    // like an unset one.
    const QStringList chosen[] = {
        QProcess::splitCommand(store.ReadSetting(programKeyPath(), u"Editor"_s).toString()),
        QProcess::splitCommand(qEnvironmentVariable("VISUAL"))};
    // The setting comes before the environment variable, and the first command with a program
    // wins, its arguments kept: "kate -n" gives "kate" and "-n".
    for (const QStringList &command : chosen) {
        if (!command.isEmpty())
            return command;
    }
    static const char16_t *const desktopEditors[] = {
        u"gnome-text-editor", u"gedit",   u"kate", u"kwrite", u"mousepad", u"pluma", u"xed",
        u"featherpad",        u"leafpad", u"geany"};
    // The order of the names is the order of preference; the first one found is used, by its full
    // path and without arguments.
    for (const char16_t *name : desktopEditors) {
        const QString program = QStandardPaths::findExecutable(QString::fromUtf16(name));
        if (!program.isEmpty())
            return {program};
    }
    // This last entry keeps the list from being empty, which openInTextEditor relies on when it
    // takes the first entry.
    return {u"xdg-open"_s};
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

Outcome openInTextEditor(const QuoteDocument &doc, const SettingsStore &store,
                         const ProgramStarter &start)
{
    QStringList command = editorCommand(store);
    const QString program = command.takeFirst();
    // The file name is one argument of its own: no shell ever sees it.
    const QString path = doc.text(QuoteField::FileName);
    // Added after the editor's own arguments; without a current file the editor starts with those
    // alone.
    if (!path.isEmpty())
        command.append(path);
    if (!start(program, command))
        return Outcome::failure(
            u"The text editor \"%1\" could not be started. Name the editor to use in the value "
            u"\"Editor\" of the settings file, or in the VISUAL environment variable."_s.arg(
                program));
    return {};
}
