#pragma once

#include "row_facts.h"

#include <QString>
#include <QtCore/qnamespace.h>

class Dialogs;
class Ledger;

// What a key pressed in the ledger list does.
enum class LedgerKeyAction { None, Delete, Insert, EditCost };

// The ledger list's keys: Delete with any modifier keys, Insert alone or with Shift alone, E with
// Ctrl and Alt but not Shift. Only Shift, Ctrl and Alt count as modifier keys.
LedgerKeyAction ledgerKeyAction(int key, Qt::KeyboardModifiers modifiers);

// A key pressed in the ledger list: runs its action. Delete, and Insert on a ledger that has
// rows, do nothing without a selected row; any other failure is reported.
void handleLedgerKey(Ledger &ledger, Dialogs &dialogs, int key, Qt::KeyboardModifiers modifiers);

// The key actions themselves. They raise AppError on failure; handleLedgerKey traps it.
// Delete: removes the selected row and recomputes the totals.
void deleteLedgerRow(Ledger &ledger, Dialogs &dialogs);
// Insert: a blank "New Item" row in front of the selected row (or "New Item Here" in an empty
// ledger); the rows from there move down one place.
void insertLedgerRow(Ledger &ledger, Dialogs &dialogs);
// Ctrl+Alt+E: the selected row's cost becomes the typed answer, whatever it is; Ext. Cost and
// the running totals follow.
void editLedgerCost(Ledger &ledger, Dialogs &dialogs);

// The columns typed in place in the ledger list: Item, Cost and Qty.
bool isTypedInPlace(int column);
// A cell typed in the ledger list: the text goes into the cell; a new cost or quantity works
// out Ext. Cost again (quantity times cost, or empty while either is no number). The running
// totals are left to the caller.
void setLedgerCell(Ledger &ledger, int position, int column, const QString &text);

// The row's kind, from its pop-up menu, and whether it is taxed, from its Non-Taxable box. What
// a quote file said of either and this version could not read is dropped: the user has decided.
void setRowKind(Ledger &ledger, int position, RowKind kind);
void setRowTaxed(Ledger &ledger, int position, bool taxed);
// Edit, "Add Row": a row at the end of the ledger, checked, "New Item" costing 0.00 with
// quantity 1, and selected. Its position is returned.
int appendLedgerRow(Ledger &ledger, Dialogs &dialogs);

// Which way Edit, "Move Up" and "Move Down" (Alt+Up, Alt+Down) move the selected row.
enum class RowMove { Up, Down };
// Whether the selected row can move that way. A row included in the row above moves among the
// included rows of its bundle only, never past its head (see bundleStart); any other row moves
// with its included rows past the whole bundle above or below it. The first row, when it is
// marked included, stays first, and no bundle moves past it.
bool canMoveSelectedRow(const Ledger &ledger, RowMove move);
// The selected row, with its included rows when it has any, changes places with the row or
// bundle above or below it, the selection going with it, and the running totals are worked out
// again. Without a row that can move, nothing changes.
void moveSelectedRow(Ledger &ledger, Dialogs &dialogs, RowMove move);

// Edit, "Add Current Location": the browser's address becomes the selected row's link. An
// address that is no web address (http or https) is refused with a warning naming it, and the
// link stays as it was.
void setLinkToBrowserPage(Ledger &ledger, Dialogs &dialogs, const QString &location);
