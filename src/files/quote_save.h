#pragma once

#include <QString>

class Dialogs;
class QuoteDocument;

// What a save writes, and where.
enum class SaveKind {
    Save,      // the current file; the save dialog only when there is none
    SaveAs,    // a file chosen in the save dialog, asking before replacing one
    ExportCsv, // the ledger's rows as a CSV file chosen in the save dialog
};

// File, "Save", "Save As" and "Export CSV": writes the quote to the current file, or to a file
// chosen in the save dialog, and says whether it was saved. Save and Save As make the file the
// quote's own (its name in the title); Export CSV leaves the quote's own file as it was.
void saveQuote(QuoteDocument &doc, Dialogs &dialogs, SaveKind kind);

// Where "Save as Template" keeps the user's own quote template: "template.vlt" in the user's
// data folder for the program.
QString quoteTemplatePath();

// File, "Save as Template": writes the quote, as Save writes it, to the template at the path
// (its folder made when missing) and says whether it was saved. The quote's own file and the
// title stay as they were; an existing template is replaced.
void saveQuoteTemplate(const QuoteDocument &doc, Dialogs &dialogs,
                       const QString &path = quoteTemplatePath());
