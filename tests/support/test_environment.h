#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Every test binary runs in its own settings, data and TEMP folders, with a United States
// locale unless a test sets another one; nothing touches the real home.
namespace TestEnvironment {

// Sets the environment up; call once from main before the application object exists.
void setUp();
// Points the printing system at a print server that does not exist, so that the run sees no
// printer whatever queues the machine has. Call from main, after setUp and before anything asks
// for a printer (the printing library keeps the server it first reads).
void withoutPrinters();
// The settings folder ($XDG_CONFIG_HOME) of this run.
QString configHome();
// A fresh, empty folder inside the run's temporary folder.
QString freshFolder();

// A file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString &path);
// Writes the bytes as the whole file; a failure fails the test.
void writeBytes(const QString &path, const QByteArray &bytes);
// A named pipe at the path, which would block whoever opens it for reading.
void makeFifo(const QString &path);
// A file of the size that takes no disk space (a hole); a failure fails the test.
void makeSparseFile(const QString &path, qint64 size);

// A path the program must refuse to read, and why, as its report words it.
struct RefusedFile
{
    QString path;
    QString why;
};
// In the folder, files named with the suffix: a FIFO, a file of 64 MB and one byte; and
// /dev/zero. Each is refused as "not a regular file" or "larger than 64 MB".
std::vector<RefusedFile> refusedFiles(const QString &folder, const QString &suffix);

// While it lives, permissions hold for the files this thread opens and makes, also in a run as
// root (which loses its right to override them), so that a folder the user cannot write means
// the same to every test run.
class PermissionsHold
{
public:
    PermissionsHold();
    ~PermissionsHold();
    PermissionsHold(const PermissionsHold &) = delete;
    PermissionsHold &operator=(const PermissionsHold &) = delete;

private:
    bool m_dropped = false;
};

} // namespace TestEnvironment

// The number of the AppError the action raises, or 0 when it raises none.
int errorNumberOf(const std::function<void()> &action);

// gtest prints QStrings readably.
void PrintTo(const QString &text, std::ostream *os);
