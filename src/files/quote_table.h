#pragma once

#include "document/outcome.h"

#include <QByteArray>
#include <QString>

class Dialogs;
class QuoteDocument;

// File, "Export Table…": the quote as a table a spreadsheet opens as it is. A header row
// (Item, Qty., Unit Price, Amount, Cost, Margin, Link, Kind, Taxable), one row for each checked
// ledger row that is not optional, the totals, then the optional rows under "Options". Numbers
// in the C form ("1234.5"), the text UTF-8 with a byte-order mark, rows ended by CR LF, fields
// quoted where they must be. A text that a spreadsheet would take for a formula ("=1+2",
// "@cmd") starts with an apostrophe, so that it stays text. A value that cannot be read (the
// sums' failure) throws it.
QByteArray quoteTableCsv(const QuoteDocument &doc, const QString &taxText);

// Asks where to write the table (a CSV file) and writes it; "Table Exported." when written.
Outcome exportQuoteTable(const QuoteDocument &doc, Dialogs &dialogs, const QString &taxText);
