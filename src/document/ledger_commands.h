#pragma once

#include "document/decimal.h"
#include "document/outcome.h"

#include <QString>
#include <QStringView>
#include <QtCore/qnamespace.h>

#include <optional>

class Dialogs;
class Ledger;
class NumberFormat;
struct LedgerRow;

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

// Bundles: a row included in the row above prints nothing of its own and adds its amount to the
// nearest row above it that is not included (its head); a head and the included rows right below
// it are a bundle, which sorting and moving keep whole. The first row always starts a bundle,
// included or not: with no row above, it prints as a row of its own.
// The position of the first row of the bundle the row at position belongs to.
int bundleStart(const Ledger &ledger, int position);
// The position of the last row of the bundle the row at position belongs to.
int bundleEnd(const Ledger &ledger, int position);

// Whether a click on the column's heading sorts the rows: every column does but the two running
// totals, which are worked out from the order itself.
bool sortsRows(int column);

// What a row's worked-out column holds as a number: Price the unit price the customer pays
// (LedgerView::Price), Margin what the row leaves over its cost in all, quantity times the
// margin of one unit (LedgerView::Margin); nothing for a row without a cost that reads, or for
// another column.
std::optional<Decimal> workedOutValue(const LedgerRow &row, int column, const Decimal &quoteMarkup,
                                      const NumberFormat &numbers);

// A click on a column's heading: the rows in the order of that column, ascending or descending,
// then the running totals worked out again for the new order. Item and Link compare as people
// read texts (compareAsPeopleDo); the other columns by value, texts that are no number after the
// numbers; Non-Taxable by whether the row is untaxed; Price and Margin by the numbers
// workedOutValue gives for the quote's markup. Empty cells go last, and charge, warranty and
// discount rows stay below the parts, in either order. Each bundle moves whole: its included rows
// stay right below their head, in their order, and the bundle sorts by its head's cell and kind.
// Bundles that compare the same keep their order. A column that does not sort the rows changes
// nothing.
void sortLedgerByColumn(Ledger &ledger, Dialogs &dialogs, int column, Qt::SortOrder order,
                        const Decimal &quoteMarkup = Decimal());
