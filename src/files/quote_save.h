#pragma once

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
