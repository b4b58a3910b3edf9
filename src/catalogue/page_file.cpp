#include "page_file.h"

#include "document/app_error.h"
#include "files/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

QString pageFilePath()
{
    QString folder = qEnvironmentVariable("TEMP");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                 u"/tavisk"_s;
    return QDir(folder).filePath(u"temp.htm"_s);
}

void writePageFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // A planted link is replaced by the new file, not written through.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(ErrorNumber::PathFileAccess,
                       AppError::standardDescription(ErrorNumber::PathFileAccess) + u": "_s +
                           file.errorString());
}

QString pageText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return TextCodec::fromWindows1252(bytes);
}
