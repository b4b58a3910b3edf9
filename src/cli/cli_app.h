#pragma once

#include <QStringList>

class QTextStream;

// tavisk-cli: runs one command line (arguments without the program name) and gives the exit
// code: 0 done, 1 the quote or the command reported a warning, 2 a wrong command line. Output
// goes to out; message boxes, reports and usage errors go to err. A --locale option changes the
// default locale only while the command runs.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err);

// True when the command line asks for a command that lays text out on a page (pdf, layout),
// which needs the fonts of a QGuiApplication; the others run on a QCoreApplication.
bool cliNeedsFonts(const QStringList &arguments);
