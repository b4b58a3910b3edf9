#pragma once

#include "document/dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Helpers shared by the fuzz targets: dialogs that cancel everything, and files in a folder
// of this process that lives as long as the process.

// Answers every dialog as the user who cancels it would (No to a question) and counts the
// error reports (warnings) shown.
class CancellingDialogs : public Dialogs
{
public:
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    Answer messageBox(const QString &text, Icon icon, const QString &, Buttons buttons) override
    {
        if (icon == Icon::Warning) {
            ++warnings;
            lastWarning = text;
        }
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    QString openFileName(const QString &) override { return {}; }
    QString saveFileName(const QString &) override { return {}; }

    int warnings = 0;
    QString lastWarning;
};

namespace Fuzz {

// The folder for this process's files: in memory (/dev/shm) where there is one, as the files
// are written and read thousands of times a second, else in the temporary folder.
inline QString temporaryTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/tavisk-fuzz-XXXXXX");
}

// The path of a file called name in this process's own temporary folder.
inline QString path(const QString &name)
{
    static QTemporaryDir folder(temporaryTemplate());
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    return folder.filePath(name);
}

// Writes the bytes as the whole file called name and returns its path.
inline QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(file));
        std::abort();
    }
    return file;
}

// Qt's warnings about odd input (such as a file name holding a NUL) would drown the fuzzer's
// own output; they are no findings, so they are dropped. A fatal message still aborts.
inline void quietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace Fuzz
