#include "file_access.h"

#include "app_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace FileAccess {

namespace {

// Why a file of this kind and size is not read; empty when it may be.
QString refusal(const QString &path, const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return path + u" is a folder"_s;
    if (!S_ISREG(info.st_mode))
        return path + u" is not a regular file"_s;
    if (info.st_size > LargestFile)
        return path + u" is larger than %1 MB"_s.arg(LargestFile / (1024 * 1024));
    return QString();
}

} // namespace

AppError accessError(const QString &detail)
{
    return AppError(ErrorNumber::PathFileAccess,
                    AppError::standardDescription(ErrorNumber::PathFileAccess) + u": "_s + detail);
}

QString failureReason(const QFileDevice &file)
{
    const int code = errno;
    const QString text = file.errorString();
    if (!text.isEmpty() && text != u"Unknown error"_s)
        return text;
    return code != 0 ? qt_error_string(code) : u"the file could not be written whole"_s;
}

void openForReplacing(QSaveFile &file, const QString &path)
{
    if (QFileInfo(path).isDir())
        throw accessError(path + u" is a folder"_s);
    if (!file.open(QIODevice::WriteOnly))
        throw accessError(path + u": "_s + failureReason(file));
}

void commitReplacement(QSaveFile &file, const QString &path)
{
    if (!file.flush() || file.error() != QFileDevice::NoError || !file.commit())
        throw accessError(path + u": "_s + failureReason(file));
}

void openForReading(QFile &file, const QString &path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening: opening a FIFO would wait for a writer.
    struct stat info = {};
    const int looked =
        links == Links::Refuse ? ::lstat(name.constData(), &info) : ::stat(name.constData(), &info);
    if (looked != 0) {
        if (errno == ENOENT)
            raiseError(ErrorNumber::FileNotFound);
        throw accessError(path + u": "_s + qt_error_string(errno));
    }
    if (S_ISLNK(info.st_mode))
        throw accessError(path + u" is a symbolic link"_s);
    if (const QString why = refusal(path, info); !why.isEmpty())
        throw accessError(why);

    // What was looked at may have been swapped since: the open itself follows no link and
    // never waits, and what it opened is looked at again.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0) {
        if (errno == ELOOP && links == Links::Refuse)
            throw accessError(path + u" is a symbolic link"_s);
        throw accessError(path + u": "_s + qt_error_string(errno));
    }
    QString why;
    if (::fstat(fd, &info) != 0)
        why = path + u": "_s + qt_error_string(errno);
    else
        why = refusal(path, info);
    if (why.isEmpty() &&
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        why = path + u": "_s + file.errorString();
    if (!why.isEmpty()) {
        if (!file.isOpen())
            ::close(fd);
        throw accessError(why);
    }
}

QByteArray readAll(const QString &path, Links links)
{
    QFile file(path);
    openForReading(file, path, links);
    QByteArray bytes = file.readAll();
    if (bytes.size() > LargestFile)
        throw accessError(path + u" is larger than %1 MB"_s.arg(LargestFile / (1024 * 1024)));
    if (file.error() != QFileDevice::NoError)
        throw accessError(path + u": "_s + file.errorString());
    return bytes;
}

} // namespace FileAccess
