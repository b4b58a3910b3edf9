#pragma once

#include <QString>

class Dialogs;
class QuoteDocument;
class QuoteHistory;

// What a save writes, and where.
enum class SaveKind {
    Save,      // the current file; the save dialog only when there is none
    SaveAs,    // a file chosen in the save dialog, asking before replacing one
    ExportCsv, // the ledger's rows as a CSV file chosen in the save dialog
};

// File, "Save", "Save As" and "Export CSV": writes the quote to the current file, or to a file
// chosen in the save dialog, and says whether it was saved. Save and Save As make the file the
// quote's own (its name in the title); Export CSV leaves the quote's own file as it was. True
// when the file was written; false when the user cancelled or the writing failed.
bool saveQuote(QuoteDocument &doc, Dialogs &dialogs, SaveKind kind);

// Before the open quote is let go (closing the window, New Quote, Open Quote): when it has
// unsaved changes, asks "Save changes to the quote?" with Save, Discard and Cancel; Save saves
// it as File, "Save" does. True when the quote may go: nothing was unsaved, it was saved, or the
// user chose Discard.
bool settleUnsavedChanges(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs);

// Where "Save as Template" keeps the user's own quote template: "template.vlt" in the user's
// data folder for the program.
QString quoteTemplatePath();

// File, "Save as Template": writes the quote, as Save writes it, to the template at the path
// (its folder made when missing) and says whether it was saved. The quote's own file and the
// title stay as they were; an existing template is replaced.
void saveQuoteTemplate(const QuoteDocument &doc, Dialogs &dialogs,
                       const QString &path = quoteTemplatePath());
