#pragma once

#include "document/outcome.h"

#include <QString>
#include <QStringList>

#include <functional>

class QuoteDocument;
class SettingsStore;

// The text editor that "Open in Notepad" starts: the value "Editor" of the program's settings
// when it names a program, else $VISUAL when it names one, else a desktop text editor found on
// the PATH, else xdg-open. The first entry is the program, the rest its own arguments; the list
// is never empty.
QStringList editorCommand(const SettingsStore &store);

// Starts a program with its arguments, without a shell; false when it could not be started.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
bool startDetached(const QString &program, const QStringList &arguments);

// File, "Open in Notepad": the editor with the current file as one argument (none when there is
// no current file). Failed, with a warning that names the editor, when it could not be started.
Outcome openInTextEditor(const QuoteDocument &doc, const SettingsStore &store,
                         const ProgramStarter &start = startDetached);
