#include "file_access.h"

#include "app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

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

// A file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    bool isOpen() const { return m_fd >= 0; }
    // Closes it now; false, errno set, when the close reports a failure of the last writes.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// A file made in a folder for the length of one save, removed again unless kept. It is named
// and removed through the folder's descriptor, so that it is found even when the folder's path
// has come to mean another folder meanwhile.
class MadeFile
{
public:
    // Unnamed: a file with no name until name() is called (O_TMPFILE), where the file system
    // allows one, so that nothing is left behind should the program end before the file is in
    // place; elsewhere it is named at once. Named: named at once.
    enum class Naming { Unnamed, Named };

    // Makes a new file in the folder (mode as open()'s, the umask applied), named after name:
    // name, a dot and six random letters. errno is set when it cannot be made.
    MadeFile(int folder, const QByteArray &name, mode_t mode, Naming naming)
        : m_folder(folder)
        , m_base(name)
    {
        if (naming == Naming::Unnamed && ::access("/proc/self/fd", X_OK) == 0) {
            const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
            if (fd >= 0) {
                m_file.reset(fd);
                return;
            }
            // A file system without unnamed files: the file is named at once.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return;
        }
        for (int attempt = 0; attempt < 100 && !m_file.isOpen(); ++attempt) {
            const QByteArray candidate = randomName();
            const int fd = ::openat(folder, candidate.constData(),
                                    O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd >= 0) {
                m_file.reset(fd);
                m_name = candidate;
            } else if (errno != EEXIST) {
                return;
            }
        }
    }
    ~MadeFile()
    {
        if (!m_name.isEmpty()) {
            const int code = errno;
            ::unlinkat(m_folder, m_name.constData(), 0);
            errno = code;
        }
    }
    MadeFile(const MadeFile &) = delete;
    MadeFile &operator=(const MadeFile &) = delete;

    bool isMade() const { return m_file.isOpen(); }
    Descriptor &file() { return m_file; }
    // Its name in the folder, given it now when it has none; false, errno set, when it cannot.
    bool name()
    {
        const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(m_file.get());
        for (int attempt = 0; attempt < 100 && m_name.isEmpty(); ++attempt) {
            const QByteArray candidate = randomName();
            if (::linkat(AT_FDCWD, unnamed.constData(), m_folder, candidate.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                m_name = candidate;
            else if (errno != EEXIST)
                return false;
        }
        return !m_name.isEmpty();
    }
    const QByteArray &givenName() const { return m_name; }
    // It stays: it was renamed into place, or is the one copy of a file left.
    void keep() { m_name.clear(); }

private:
    QByteArray randomName() const
    {
        static const char Letters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray candidate = m_base + '.';
        for (int i = 0; i < 6; ++i)
            candidate += Letters[QRandomGenerator::global()->bounded(62)];
        return candidate;
    }

    int m_folder;
    QByteArray m_base;
    Descriptor m_file;
    QByteArray m_name;
};

// Writes size bytes at the offset; false, errno set, when a write fails.
bool writeAt(int fd, const char *data, qint64 size, off_t offset)
{
    while (size > 0) {
        const ssize_t written =
            ::pwrite(fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 30)), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
        offset += written;
    }
    return true;
}

// Copies the first size bytes of one file over the start of another.
bool copyStart(int from, int to, qint64 size)
{
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (off_t offset = 0; offset < size;) {
        const ssize_t got =
            ::pread(from, buffer.data(),
                    static_cast<size_t>(std::min<qint64>(buffer.size(), size - offset)), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            return false;
        }
        if (!writeAt(to, buffer.constData(), got, offset))
            return false;
        offset += got;
    }
    return true;
}

// The path a save writes to: a link is followed to the file it names, a link to nothing to the
// path it names.
QString savedPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// The folder of the user's cache where the copy of a file written in place is kept, made when
// missing with no rights for others. Not open, errno set, when it cannot be made or is not the
// user's own.
Descriptor openKeptCopiesFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return Descriptor();
    Descriptor fd(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    struct stat info = {};
    if (fd.isOpen() && ::fstat(fd.get(), &info) == 0 &&
        (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
        errno = EACCES;
        return Descriptor();
    }
    return fd;
}

// A folder where no new file can be made: the file there, which the user may write, is written
// in place. A copy of the old bytes is kept in the user's cache first and put back should the
// writing fail, so that the file holds either the new bytes whole or the old ones.
void writeInPlace(int folder, const QByteArray &name, const QString &path, const QByteArray &bytes)
{
    Descriptor file(::openat(folder, name.constData(),
                             O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen())
        throw accessError(path + u": "_s + qt_error_string(errno));
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0)
        throw accessError(path + u": "_s + qt_error_string(errno));
    if (!S_ISREG(info.st_mode))
        throw accessError(path + u" is not a regular file"_s);
    const qint64 oldSize = info.st_size;

    const QString keptFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/tavisk"_s;
    const Descriptor kept = openKeptCopiesFolder(keptFolder);
    std::optional<MadeFile> copy;
    if (kept.isOpen())
        copy.emplace(kept.get(), name, 0600, MadeFile::Naming::Named);
    if (!copy || !copy->isMade() || !copyStart(file.get(), copy->file().get(), oldSize) ||
        ::fsync(copy->file().get()) != 0)
        throw accessError(path + u" is not written in place: no copy of it can be kept in "_s +
                          keptFolder + u" ("_s + qt_error_string(errno) + u")"_s);

    // The room for the new bytes is taken before any old byte is written over: on a full disk
    // the file stays as it was. A file system that cannot say so beforehand is left to the copy.
    if (!bytes.isEmpty() && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        throw accessError(path + u": "_s + qt_error_string(errno));

    if (writeAt(file.get(), bytes.constData(), bytes.size(), 0) &&
        ::ftruncate(file.get(), bytes.size()) == 0 && ::fsync(file.get()) == 0)
        return;
    const int failure = errno;
    if (copyStart(copy->file().get(), file.get(), oldSize) &&
        ::ftruncate(file.get(), oldSize) == 0 && ::fsync(file.get()) == 0)
        throw accessError(path + u": "_s + qt_error_string(failure));
    const QString keptCopy = keptFolder + u'/' + QFile::decodeName(copy->givenName());
    copy->keep();
    throw accessError(path + u": "_s + qt_error_string(failure) +
                      u"; its old bytes could not be put back and are kept in "_s + keptCopy);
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
    const QFileInfo info(path);
    if (info.isDir())
        throw accessError(path + u" is a folder"_s);
    if (info.exists() && !info.isFile())
        throw accessError(path + u" is not a regular file"_s);
    if (!file.open(QIODevice::WriteOnly))
        throw accessError(path + u": "_s + failureReason(file));
}

void commitReplacement(QSaveFile &file, const QString &path)
{
    if (!file.flush() || file.error() != QFileDevice::NoError || !file.commit())
        throw accessError(path + u": "_s + failureReason(file));
}

void replaceWhole(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(savedPath(path));
    // Every step below goes through the folder's descriptor: what is made, renamed and removed
    // is in the one folder opened here, whatever its path comes to name meanwhile.
    const Descriptor folder(::open(QFile::encodeName(target.absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        throw accessError(path + u": "_s + qt_error_string(errno));
    const QByteArray name = QFile::encodeName(target.fileName());

    // What stands at the path now; what is not a regular file is never replaced.
    struct stat info = {};
    const auto lookAtTarget = [&] {
        if (::fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                throw accessError(path + u": "_s + qt_error_string(errno));
            return false;
        }
        if (S_ISDIR(info.st_mode))
            throw accessError(path + u" is a folder"_s);
        if (!S_ISREG(info.st_mode))
            throw accessError(path + u" is not a regular file"_s);
        return true;
    };
    const bool exists = lookAtTarget();
    // A file the user may not write is not replaced, even where the folder would allow it.
    if (exists && ::faccessat(folder.get(), name.constData(), W_OK, AT_EACCESS) != 0)
        throw accessError(path + u": "_s + qt_error_string(errno));

    MadeFile made(folder.get(), name, 0666, MadeFile::Naming::Unnamed);
    if (!made.isMade()) {
        if (errno == EACCES && exists) {
            writeInPlace(folder.get(), name, path, bytes);
            return;
        }
        throw accessError(path + u": "_s + qt_error_string(errno));
    }
    // The new file keeps the old one's permissions.
    if (exists)
        ::fchmod(made.file().get(), info.st_mode & 07777);
    if (!writeAt(made.file().get(), bytes.constData(), bytes.size(), 0) ||
        ::fsync(made.file().get()) != 0 || !made.name() || !made.file().close())
        throw accessError(path + u": "_s + qt_error_string(errno));
    // Looked at again: a FIFO or device put there meanwhile is not replaced either.
    lookAtTarget();
    if (::renameat(folder.get(), made.givenName().constData(), folder.get(), name.constData()) != 0)
        throw accessError(path + u": "_s + qt_error_string(errno));
    made.keep();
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
