#include "page_file.h"

#include "document/app_error.h"
#include "document/file_access.h"
#include "document/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Group or others may create, replace or remove files in the folder.
bool writableByOthers(const QString &folder)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

QString pageFilePath()
{
    QString folder = qEnvironmentVariable("TEMP");
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/tavisk"_s;
    else if (writableByOthers(folder))
        folder = QDir(folder).filePath(u"tavisk-%1"_s.arg(::geteuid()));
    return QDir(folder).filePath(u"temp.htm"_s);
}

void securePageFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray name = QFile::encodeName(folder);
    // Made with no rights for others; the parents, when missing, as any folder of the user's.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        throw FileAccess::accessError(folder + u": "_s + qt_error_string(errno));
    struct stat info = {};
    if (::lstat(name.constData(), &info) != 0)
        throw FileAccess::accessError(folder + u": "_s + qt_error_string(errno));
    if (S_ISLNK(info.st_mode))
        throw FileAccess::accessError(folder + u" is a symbolic link"_s);
    if (!S_ISDIR(info.st_mode))
        throw FileAccess::accessError(folder + u" is not a folder"_s);
    if (info.st_uid != ::geteuid())
        throw FileAccess::accessError(folder + u" belongs to another user"_s);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw FileAccess::accessError(folder + u" can be written by other users"_s);
}

void writePageFile(const QString &path, const QByteArray &bytes)
{
    securePageFolder(path);
    // Made new (never through a link) and put in place by a rename, which replaces whatever
    // stands at the path, a link included, instead of following it.
    QTemporaryFile file(path + u".XXXXXX"_s);
    const bool written = file.open() && file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        throw FileAccess::accessError(path + u": "_s + FileAccess::failureReason(file));
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        throw FileAccess::accessError(path + u": "_s + qt_error_string(errno));
    file.setAutoRemove(false);
}

QString pageText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return TextCodec::fromWindows1252(bytes);
}
