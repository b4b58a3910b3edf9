#include "product_transfer.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/numbers.h"
#include "product_list.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Writes Item, Cost, Qty., Ext. Cost and Link in that order through write(column, text), so
// that a cost that is not a number stops the copy with Item, Cost and Qty. written and nothing
// after them.
template <typename Write>
void writeProduct(const ProductRow &product, const NumberFormat &numbers, Write &&write)
{
    write(LedgerColumn::Item, product.item);
    write(LedgerColumn::Cost, product.cost);
    write(LedgerColumn::Qty, u"1"_s);
    // One of the product at its cost.
    write(LedgerColumn::ExtCost, numbers.money(numbers.toNumber(product.cost)));
    write(LedgerColumn::Link, product.link);
}

void writeProduct(Ledger &ledger, int position, const ProductRow &product)
{
    writeProduct(product, NumberFormat(),
                 [&](int column, const QString &text) { ledger.setText(position, column, text); });
}

// Only one product stays checked after a copy: every product but the one copied is unchecked.
void uncheckAllBut(ProductList &products, int position)
{
    for (int other = 1; other <= products.count(); ++other) {
        if (other != position && products.row(other).checked)
            products.setChecked(other, false);
    }
}

const QString CopyLead =
    u"There has been an unexpected error in frmMain lvProducts_ItemClick. Error: "_s;

} // namespace

Outcome transferCheckedProduct(ProductList &products, int position, Ledger &ledger,
                               bool replaceEdit, Dialogs &dialogs,
                               const StatusPanelWriter &setStatusPanel2)
{
    try {
        const int rowsBefore = ledger.rowCount();
        const int selected = ledger.selectedPosition();
        // The product's own box keeps what the user made of it: unchecking copies as checking
        // does. Only one product at a time stays checked.
        const ProductRow product = products.row(position);
        uncheckAllBut(products, position);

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
            return {};
        }

        if (setStatusPanel2)
            setStatusPanel2(product.link);
        updateRunningTotals(ledger, dialogs);
    } catch (const AppError &e) {
        return Outcome::failure(e.report(CopyLead));
    }
    return {};
}

Outcome transferEveryProduct(ProductList &products, Ledger &ledger, Dialogs &dialogs)
{
    const int count = products.count();
    if (count == 0)
        return {};
    try {
        if (!ledger.hasRoomFor(count))
            throw Ledger::tooManyRows();
        std::vector<LedgerRow> rows;
        rows.reserve(static_cast<size_t>(count));
        const NumberFormat numbers;
        for (int position = 1; position <= count; ++position) {
            LedgerRow &row = rows.emplace_back();
            try {
                writeProduct(products.row(position), numbers,
                             [&](int column, const QString &text) { row.setColumn(column, text); });
            } catch (const AppError &) {
                // Copied one by one, the products before this one are in with their totals,
                // and this one's row holds what was written before the failure, unchecked.
                uncheckAllBut(products, position);
                LedgerRow cut = std::move(row);
                rows.pop_back();
                if (!rows.empty()) {
                    ledger.appendRows(std::move(rows));
                    updateRunningTotals(ledger, dialogs);
                }
                ledger.appendRows({std::move(cut)});
                throw;
            }
            row.checked = true;
        }
        uncheckAllBut(products, count);
        ledger.appendRows(std::move(rows));
        updateRunningTotals(ledger, dialogs);
    } catch (const AppError &e) {
        return Outcome::failure(e.report(CopyLead));
    }
    return {};
}

void checkEveryProduct(ProductList &products)
{
    products.checkAll();
}
