#include "quote_logo.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/file_access.h"
#include "document/quote_document.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace {

// The picture in a file; a file that holds none is error 481. Only a regular file of sane size
// is read (error 75 otherwise): a FIFO would hang the reading, a device fill the memory.
QImage readPicture(const QString &path)
{
    QFile file(path);
    FileAccess::openForReading(file, path);
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        raiseError(ErrorNumber::InvalidPicture);
    return picture;
}

void setLogo(QuoteDocument &doc, const QString &path, const QImage &picture)
{
    doc.setLogoPicture(picture);
    doc.setText(QuoteField::LogoPath, path);
}

} // namespace

void loadQuoteLogo(QuoteDocument &doc, Dialogs &dialogs, const QString &path)
{
    if (path.isEmpty()) {
        setLogo(doc, QString(), QImage());
        return;
    }
    if (QFileInfo::exists(path)) {
        try {
            doc.setLogoPicture(readPicture(path));
        } catch (const AppError &) {
            // Not a picture: the box keeps what it showed; the path is still the logo's.
        }
        doc.setText(QuoteField::LogoPath, path);
        return;
    }
    dialogs.messageBox(u"The picture listed in the quote can not be found. Please select a "
                       u"picture or click cancel in the net dialog to continue without the "
                       u"image."_s,
                       Dialogs::Icon::None);
    const QString chosen = dialogs.openFileName(QString());
    if (chosen.isEmpty()) {
        setLogo(doc, QString(), QImage());
        return;
    }
    try {
        setLogo(doc, chosen, readPicture(chosen));
    } catch (const AppError &) {
        // The reading goes on; the logo stays as it was.
    }
}

void chooseLogo(QuoteDocument &doc, Dialogs &dialogs)
{
    try {
        const QString path = dialogs.openFileName(QString());
        if (path.isEmpty())
            return;
        setLogo(doc, path, readPicture(path));
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in modProcedures PicLogo_Click. Error: "_s));
    }
}
