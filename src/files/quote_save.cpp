#include "quote_save.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/quote_identity.h"
#include "quote_file_writer.h"
#include "quote_open.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Writes the quote's lines to the path; whether the file is there afterwards is the outcome.
Outcome writeAndReport(const QuoteDocument &doc, const QString &path, bool csv)
{
    writeQuoteFile(path, quoteFileLines(doc, csv));
    if (!QFileInfo::exists(path))
        return Outcome::failure(u"Quote was not saved."_s);
    Outcome saved;
    saved.note(Notice(u"Quote Saved."_s, Dialogs::Icon::Information));
    return saved;
}

} // namespace

Outcome saveQuote(QuoteDocument &doc, Dialogs &dialogs, SaveKind kind, SettingsStore *settings)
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
                    return Outcome::cancelled();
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
                return Outcome::cancelled();
        }
        // An export leaves the quote's own file, and the title that names it, as they were: the
        // next Save still writes the quote there.
        if (!csv) {
            // The number is given before the write: one given is never given again, even when
            // the write fails.
            if (settings)
                giveQuoteIdentity(doc, *settings, path);
            doc.setText(QuoteField::FileName, path);
            doc.setWindowCaption(quoteWindowCaption(path));
        }
        return writeAndReport(doc, path, csv);
    } catch (const AppError &e) {
        return Outcome::failure(e.report(
            u"There has been an unexpected error in modProcedures mnuSave_Click. Error: "_s));
    }
}

Outcome settleUnsavedChanges(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                             SettingsStore *settings)
{
    if (!history.isModified())
        return {};
    switch (dialogs.messageBox(u"Save changes to the quote?"_s, Dialogs::Icon::Warning, QString(),
                               Dialogs::Buttons::SaveDiscardCancel)) {
    case Dialogs::Answer::Save: {
        Outcome saved = saveQuote(doc, dialogs, SaveKind::Save, settings);
        if (saved)
            history.markSaved();
        return saved;
    }
    case Dialogs::Answer::Discard:
        return {};
    default:
        return Outcome::cancelled();
    }
}

QString quoteTemplatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/template.vlt"_s;
}

Outcome saveQuoteTemplate(const QuoteDocument &doc, const QString &path)
{
    try {
        // A folder that cannot be made shows as the write's own error.
        QDir().mkpath(QFileInfo(path).absolutePath());
        return writeAndReport(doc, path, false);
    } catch (const AppError &e) {
        return Outcome::failure(e.report(u"There has been an unexpected error in modProcedures "
                                         u"mnuSaveTemplate_Click. Error: "_s));
    }
}
