#pragma once

class Dialogs;
class QuoteDocument;

// File, "Save" (0, 0), "Save As" (-1, 0) and "Export CSV" (0, -1): writes the quote to the
// current file, or to a file chosen in the save dialog, and says whether it was saved.
void mnuSave_Click(QuoteDocument &doc, Dialogs &dialogs, int save_as, int csv);
