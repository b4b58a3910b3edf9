#pragma once

#include <QString>

#include <functional>

class Dialogs;
class Ledger;
class QuoteBrowserGrid;
class QuoteDocument;

// File, "Open Quote", after the browser window was cleared and shown: asks for a quote file,
// makes it the current file and reads it. busy(true) is called before the reading and
// busy(false) after it, for the busy pointer and to hide the grid meanwhile. Opening the quote
// template leaves no current file name, so that Save asks for a new one. True when a file was
// chosen and read.
bool openQuoteFile(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                   const std::function<void(bool busy)> &busy = {});

// The browser's Operations, "Load to ledger": the grid's rows replace the ledger's. A row with
// an empty item is skipped; a cost or quantity that is not a number leaves "Ext. Cost" empty; a
// missing check mark column reads as unchecked. True when every row was loaded.
bool loadRowsIntoLedger(const QuoteBrowserGrid &grid, Ledger &ledger, Dialogs &dialogs);

// File, "New Quote": an empty ledger and no current file name; the header stays as it is.
void newQuote(QuoteDocument &doc);

// At start-up: when a quote template exists at the path, fills the quote's fields from it as
// opening the template does, with no current file name and the caption left as it is; its item
// rows stay out of the ledger. A template that cannot be read is reported as opening reports it,
// and the quote is left empty. True when the quote was filled from the template.
bool startFromQuoteTemplate(QuoteDocument &doc, Dialogs &dialogs, const QString &path);
