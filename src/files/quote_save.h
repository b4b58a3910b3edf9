#pragma once

#include "document/outcome.h"

#include <QString>

class QuoteDocument;
class QuoteHistory;
class SettingsStore;

// What a save writes, and where.
enum class SaveKind {
    Save,      // the current file; the save dialog only when there is none
    SaveAs,    // a file chosen in the save dialog, asking before replacing one
    ExportCsv, // the ledger's rows as a CSV file chosen in the save dialog
};

// File, "Save", "Save As" and "Export CSV": writes the quote to the current file, or to a file
// chosen in the save dialog. Save and Save As make the file the quote's own (its name in the
// title); Export CSV leaves the quote's own file as it was. The save dialog, the refusal of the
// template's name (asked again) and the question before replacing a file go through the
// dialogs as the command runs. Done, with "Quote Saved.", when the file was written; cancelled
// when the user cancelled; failed with "Quote was not saved." or the error's report otherwise.
// With the user's settings (the window's saves), Save and Save As give the quote its number, date
// and validity once its file is chosen, as giveQuoteIdentity does, before it is written.
Outcome saveQuote(QuoteDocument &doc, Dialogs &dialogs, SaveKind kind,
                  SettingsStore *settings = nullptr);

// Before the open quote is let go (closing the window, New Quote, Open Quote): when it has
// unsaved changes, asks "Save changes to the quote?" with Save, Discard and Cancel; Save saves
// it as File, "Save" does, and the outcome is the save's. Done when the quote may go: nothing
// was unsaved, it was saved, or the user chose Discard. The settings as saveQuote takes them.
Outcome settleUnsavedChanges(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                             SettingsStore *settings = nullptr);

// Where "Save as Template" keeps the user's own quote template: "template.vlt" in the user's
// data folder for the program.
QString quoteTemplatePath();

// File, "Save as Template": writes the quote, as Save writes it, to the template at the path
// (its folder made when missing); the outcome says whether it was saved, as Save's does. The
// quote's own file and the title stay as they were; an existing template is replaced.
Outcome saveQuoteTemplate(const QuoteDocument &doc, const QString &path = quoteTemplatePath());
