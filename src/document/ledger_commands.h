#pragma once

#include "document/outcome.h"

#include <QStringView>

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
