#pragma once

#include <QString>

class AppError;
class QFile;
class QFileDevice;
class QSaveFile;

// How the program opens the files it reads (quote files, the page file, logo pictures) and
// words its file errors.
namespace FileAccess {

// Far larger than any quote, store page or logo: a larger file is refused before it is read.
constexpr qint64 LargestFile = 64 * 1024 * 1024;

// Whether a symbolic link at the path is followed or refused.
enum class Links { Follow, Refuse };

// Error 75 whose description says why: "Path/File access error: " and the detail.
AppError accessError(const QString &detail);

// Why an operation on the file just failed: its error text, or the system's when Qt gives none
// of its own ("Unknown error"). Ask at once, before anything else touches errno.
QString failureReason(const QFileDevice &file);

// Opens path for reading when it names a regular file of at most LargestFile bytes. A missing
// file is error 53; a folder, a FIFO or device, a larger file, a refused link or a file that
// cannot be opened is error 75 saying why. Never waits on a FIFO.
void openForReading(QFile &file, const QString &path, Links links = Links::Follow);

// Opens a file that is written whole and then put in place of the old one. A path that is a
// folder, a FIFO or device (or a link to one) or cannot be written is error 75 saying why.
void openForReplacing(QSaveFile &file, const QString &path);
// Puts the written file in place. It is flushed first, as commit() would lose a failure of the
// last bytes (a full disk); a failure is error 75 saying why, and the old file stays.
void commitReplacement(QSaveFile &file, const QString &path);

// Writes bytes as the whole file at path (a link is followed to the file it names). They go
// into a new file beside it, which a rename puts in place once it is whole. In a folder where
// no file can be made, a file the user may write is written in place instead: only when a copy
// of it could be kept in the user's cache folder, and only when the disk has room for the new
// bytes; should the writing fail even so, the copy is put back. A folder, a FIFO or device (or
// a link to one), a file the user may not write, or any failure is error 75 saying why: the old
// file is then as it was, and no file of the save is left behind.
void replaceWhole(const QString &path, const QByteArray &bytes);

// The whole of such a file, opened as openForReading opens it.
QByteArray readAll(const QString &path, Links links = Links::Follow);

} // namespace FileAccess
