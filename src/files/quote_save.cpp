#include "quote_save.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "quote_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Writes the quote's lines to the path, tells the user whether the file is there afterwards and
// answers the same.
bool writeAndReport(const QuoteDocument &doc, Dialogs &dialogs, const QString &path, bool csv)
{
    writeQuoteFile(path, quoteFileLines(doc, csv));
    if (QFileInfo::exists(path)) {
        dialogs.inform(u"Quote Saved."_s);
        return true;
    }
    dialogs.warn(u"Quote was not saved."_s);
    return false;
}

} // namespace

bool saveQuote(QuoteDocument &doc, Dialogs &dialogs, SaveKind kind)
{
    const bool csv = kind == SaveKind::ExportCsv;
    try {
        QString path = doc.text(QuoteField::FileName);
        if (path.isEmpty() || kind != SaveKind::Save) {
            const QString filter =
                csv ? u"Comma Delimited (*.csv)|*.csv"_s : u"Veltrane Quote (*.vlt)|*.vlt"_s;
            for (;;) {
                path = dialogs.saveFileName(filter);
                if (path.isEmpty())
                    return false;
                // The template may not be overwritten: "template.vlt" anywhere after the first
                // character of the name, in any letter case.
                if (path.toLower().indexOf(u"template.vlt"_s) <= 0)
                    break;
                dialogs.warn(u"Can not save over the quote template. If you want to save a new "
                             u"template then use a different name and then rename them from "
                             u"explorere."_s);
            }
            const QString extension = csv ? u"csv"_s : u"vlt"_s;
            if (!path.toLower().endsWith(extension))
                path += u'.' + extension;
            if (kind == SaveKind::SaveAs && QFileInfo::exists(path) &&
                !dialogs.ask(u"Quote name already exists. Do you whish to over write it?"_s,
                             Dialogs::Icon::Information))
                return false;
        }
        // An export leaves the quote's own file, and the title that names it, as they were: the
        // next Save still writes the quote there.
        if (!csv) {
            doc.setText(QuoteField::FileName, path);
            doc.setWindowCaption(u"Veltrane Quoter: "_s + path);
        }
        return writeAndReport(doc, dialogs, path, csv);
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in modProcedures mnuSave_Click. Error: "_s));
    }
    return false;
}

bool settleUnsavedChanges(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs)
{
    if (!history.isModified())
        return true;
    switch (dialogs.messageBox(u"Save changes to the quote?"_s, Dialogs::Icon::Warning, QString(),
                               Dialogs::Buttons::SaveDiscardCancel)) {
    case Dialogs::Answer::Save:
        if (!saveQuote(doc, dialogs, SaveKind::Save))
            return false;
        history.markSaved();
        return true;
    case Dialogs::Answer::Discard:
        return true;
    default:
        return false;
    }
}

QString quoteTemplatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/template.vlt"_s;
}

void saveQuoteTemplate(const QuoteDocument &doc, Dialogs &dialogs, const QString &path)
{
    try {
        // A folder that cannot be made shows as the write's own error.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeAndReport(doc, dialogs, path, false);
    } catch (const AppError &e) {
        dialogs.warn(e.report(u"There has been an unexpected error in modProcedures "
                              u"mnuSaveTemplate_Click. Error: "_s));
    }
}
