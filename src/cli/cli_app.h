#pragma once

#include <QStringList>

class QTextStream;

// tavisk-cli: runs one command line (arguments without the program name) and gives the exit
// code. Output goes to out, reports and messages to err.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err);
