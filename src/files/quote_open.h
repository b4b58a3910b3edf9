#pragma once

#include "document/outcome.h"

#include <QString>

#include <functional>

class Ledger;
class QuoteBrowserGrid;
class QuoteDocument;

// How File, "Open Quote" ended.
enum class QuoteOpening {
    Cancelled, // no file was chosen (or the browser has no delimiter)
    Read,      // the whole file was read
    Failed     // the file was chosen, and its reading reported a failure
};

// How File, "Open Quote" ended, and what it has to tell.
struct QuoteOpened
{
    QuoteOpening opening;
    Outcome outcome;
};

// File, "Open Quote", after the browser window was cleared and shown: asks for a quote file,
// then opens it as openQuoteFileAt does. A grid without a delimiter is Cancelled, with the
// message "Enter the delimiter character in the text box." (no icon) in the outcome.
QuoteOpened openQuoteFile(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                          const std::function<void(bool busy)> &busy = {});

// Open Quote once the file is chosen: makes the path the current file and reads the quote into
// the document and the grid. busy(true) is called before the reading and busy(false) after it,
// for the busy pointer and to hide the grid meanwhile. Opening the quote template leaves no
// current file name, so that Save asks for a new one. A grid without a delimiter fails with the
// message Open Quote gives, and nothing is read. Failed unless the whole file was read, with
// the reader's report.
Outcome openQuoteFileAt(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                        const QString &path, const std::function<void(bool busy)> &busy = {});

// After a quote that could not be read: an empty quote, as at first without a template (the
// fields' first texts, no logo, no rows, no current file name, the first caption); the tax rate
// and today's date stay.
void emptyQuote(QuoteDocument &doc);

// The browser's Operations, "Load to ledger": the grid's rows replace the ledger's. A row with
// an empty item is skipped; a cost or quantity that is not a number leaves "Ext. Cost" empty; a
// missing check mark column reads as unchecked. A grid of more rows than a quote can hold
// (32,767) loads none and leaves the ledger as it was, with error 6 naming the limit. Done when
// every row was loaded; failed otherwise, with the report ("... in frmQPrev mnuLoad. Error: ").
// The running totals' own reports go through the dialogs.
Outcome loadRowsIntoLedger(const QuoteBrowserGrid &grid, Ledger &ledger, Dialogs &dialogs);

// File, "New Quote": an empty ledger, no current file name and the first caption; no number,
// date or validity yet (the first save gives them); the markup and systems as a new quote has
// them; the rest of the header stays as it is.
void newQuote(QuoteDocument &doc);

// The main window's caption for the quote file at path, as the desktop names a document's
// window: the file's name, an em dash and the program's name ("office.vlt — Tavisk"); the
// program's name alone without a file.
QString quoteWindowCaption(const QString &path);

// At start-up: when a quote template exists at the path, fills the quote's fields from it as
// opening the template does, with no current file name and the caption left as it is; its item
// rows stay out of the ledger. A template that cannot be read fails with the report opening
// gives, and the quote is left empty. No template is no failure and leaves the quote as it was.
Outcome startFromQuoteTemplate(QuoteDocument &doc, Dialogs &dialogs, const QString &path);
