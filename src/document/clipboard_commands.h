#pragma once

#include <QString>

class Clipboard;
class Dialogs;
class Ledger;

// Places one item and cost into the ledger, then recomputes the totals. Row 0 (a single row in
// the program's own clipboard layout) replaces the selected row's Item and Cost, or appends a
// row when the ledger is empty; with rows but none selected it changes nothing. Row 1 or more
// (a line of a pasted block) appends an unchecked row. A row that cannot be appended (the
// ledger is full) is left out, and the user is told that the quote would hold more than 32,767
// rows.
void placePastedRow(Ledger &ledger, Dialogs &dialogs, const QString &item, const QString &cost,
                    int row);

// The rows Copy copies as an HTML table for other programs (a spreadsheet, a mail): a header
// row "Item", "Cost", "Qty.", "Ext. Cost", then one row a ledger row, in ledger order, every
// cell escaped. The empty text for an empty ledger.
QString ledgerHtmlTable(const Ledger &ledger);

// Edit, "Copy": every row's Item and Cost onto the clipboard, one line a row, each written as
// the item in double quotes, a comma, the cost in double quotes and "VLT", ended by CR LF.
// Nothing is escaped. Beside that text, in the same write, goes the HTML table of
// ledgerHtmlTable; an empty ledger puts the empty text alone. A failing clipboard step is
// skipped.
void copyLedger(const Ledger &ledger, Clipboard &clipboard);

// Edit, "Paste": the clipboard text into the ledger.
// - No text: the message "There is no text on the Clipboard." and nothing else.
// - One line ending in "VLT": a single row in the copy layout, placed with row 0.
// - Lines that all end in "VLT" (a block made by Copy): each appended with its item and cost;
//   a line that does not read as item and cost is left out.
// - Anything else: tab-separated lines, each appended with the text before the first tab as
//   the item and the next field as the cost (no tab: the whole line and an empty cost). More
//   than 100 lines none of which holds a tab (plain text, not a spreadsheet's cells) ask first,
//   "Add 250 lines of text as rows?"; No adds nothing.
// Lines end at CR LF, or at a bare LF as other programs on this desktop write them; an empty
// rest after the last line break is no line. A block of more rows than the ledger has room for
// adds none, with the message "Nothing was pasted: with these rows the quote would hold more
// than 32,767 rows."; other failing steps are skipped, never reported.
void pasteIntoLedger(Ledger &ledger, Clipboard &clipboard, Dialogs &dialogs);
