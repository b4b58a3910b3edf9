#pragma once

#include "document/outcome.h"

#include <QString>
#include <QStringView>
#include <QtCore/qnamespace.h>

#include <functional>

class Dialogs;
class Ledger;

// Recomputes the running totals (columns 2 and 5) of every row over the checked rows above
// and including it. Texts that are not numbers add nothing. A sum too large for the ledger
// fails, with the report that says so ("… modProcedures Total_Grid …").
Outcome workOutRunningTotals(Ledger &ledger);
// workOutRunningTotals, its failure shown.
void updateRunningTotals(Ledger &ledger, Dialogs &dialogs);

// The rows a command acts on.
enum class RowScope { SelectedRow, EveryRow };

// Sets the quantity of the selected row (F2) or of every row (F3), asking once and writing
// quantity times cost into "Ext. Cost"; then recomputes the totals.
void setQuantity(Ledger &ledger, Dialogs &dialogs, RowScope scope);

// Replaces the selected row's link with the answer to a prompt (cancelling clears it).
void editLink(Ledger &ledger, Dialogs &dialogs);

// Edit, "Edit Price": the selected row's cost becomes "$" and the typed price; in a quote in
// another currency than US dollars, the typed price alone.
void editPrice(Ledger &ledger, Dialogs &dialogs, QStringView currency = u"USD");

// Edit, "Check All" and "UnCheck All".
void checkAllRows(Ledger &ledger, Dialogs &dialogs);
void uncheckAllRows(Ledger &ledger, Dialogs &dialogs);

// Whether a click on the column's heading sorts the rows: every column does but the two running
// totals, which are worked out from the order itself.
bool sortsRows(int column);

// A click on a column's heading: the rows in the order of that column, ascending or descending,
// then the running totals worked out again for the new order. Item and Link compare as people
// read texts (compareAsPeopleDo); the other columns by value, texts that are no number after the
// numbers; Non-Taxable by whether the row is untaxed. Empty cells go last, and charge, warranty
// and discount rows stay below the parts, in either order. Rows that compare the same keep their
// order. textAt gives the text of a column the ledger does not keep (one the list works out
// from the row, at or after LedgerColumn::Count), compared by value; a column that does not sort
// the rows changes nothing.
void sortLedgerByColumn(Ledger &ledger, Dialogs &dialogs, int column, Qt::SortOrder order,
                        const std::function<QString(int position)> &textAt = {});
