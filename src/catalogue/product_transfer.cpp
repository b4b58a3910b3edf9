#include "product_transfer.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/numbers.h"
#include "product_list.h"

using namespace Qt::StringLiterals;

namespace {

// Writes Item, Cost, Qty., Ext. Cost and Link in that order, so that a cost that is not a
// number stops the copy with Item, Cost and Qty. written and nothing after them.
void writeProduct(Ledger &ledger, int position, const ProductRow &product)
{
    ledger.setText(position, LedgerColumn::Item, product.item);
    ledger.setText(position, LedgerColumn::Cost, product.cost);
    ledger.setText(position, LedgerColumn::Qty, u"1"_s);
    // One of the product at its cost.
    const NumberFormat numbers;
    ledger.setText(position, LedgerColumn::ExtCost, numbers.money(numbers.toNumber(product.cost)));
    ledger.setText(position, LedgerColumn::Link, product.link);
}

} // namespace

void transferCheckedProduct(ProductList &products, int position, Ledger &ledger, bool replaceEdit,
                            Dialogs &dialogs, const StatusPanelWriter &setStatusPanel2)
{
    try {
        const int rowsBefore = ledger.rowCount();
        const int selected = ledger.selectedPosition();
        // The product's own box keeps what the user made of it: unchecking copies as checking
        // does. Only one product at a time stays checked.
        const ProductRow product = products.row(position);
        for (int other = 1; other <= products.count(); ++other) {
            if (other != position && products.row(other).checked)
                products.setChecked(other, false);
        }

        if (!replaceEdit) {
            const int appended = ledger.appendRow(product.item);
            writeProduct(ledger, appended, product);
            ledger.setChecked(appended, true);
        } else if (selected >= 1) {
            // The replaced row keeps its check box. Only the row that was last before the copy
            // loses the selection, so a replaced last row is left unselected.
            writeProduct(ledger, selected, product);
            if (ledger.selectedPosition() == rowsBefore)
                ledger.select(0);
        } else {
            // Nothing selected to replace: the product goes in as a bare unchecked row of Item
            // and Cost, and the copy ends there, without a status text or new totals.
            const int appended = ledger.appendRow(product.item);
            ledger.setText(appended, LedgerColumn::Cost, product.cost);
            return;
        }

        if (setStatusPanel2)
            setStatusPanel2(product.link);
        updateRunningTotals(ledger, dialogs);
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in frmMain lvProducts_ItemClick. Error: "_s));
    }
}

void checkEveryProduct(ProductList &products)
{
    for (int position = 1; position <= products.count(); ++position) {
        if (!products.row(position).checked)
            products.setChecked(position, true);
    }
}
