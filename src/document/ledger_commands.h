#pragma once

class Dialogs;
class Ledger;

// Recomputes the running totals (columns 2 and 5) of every row over the checked rows above
// and including it. Texts that are not numbers add nothing.
void Total_Grid(Ledger &ledger, Dialogs &dialogs);

// Sets the quantity of the selected row (mode 0) or of every row (mode -1), asking once and
// writing quantity times cost into "Ext. Cost"; then recomputes the totals.
void Item_Quantity(Ledger &ledger, Dialogs &dialogs, int mode);

// Replaces the selected row's link with the answer to a prompt (cancelling clears it).
void Item_Link(Ledger &ledger, Dialogs &dialogs);

// Edit, "Edit Price": the selected row's cost becomes "$" and the typed price.
void mnuPrice_Click(Ledger &ledger, Dialogs &dialogs);

// Edit, "Check All" and "UnCheck All".
void mnuChkAll_Click(Ledger &ledger, Dialogs &dialogs);
void mnuUnChkAll_Click(Ledger &ledger, Dialogs &dialogs);
