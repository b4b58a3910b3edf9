#include "ledger_commands.h"

#include "app_error.h"
#include "dialogs.h"
#include "ledger.h"
#include "numbers.h"

using namespace Qt::StringLiterals;

namespace {

void setAllChecked(Ledger &ledger, Dialogs &dialogs, bool checked)
{
    {
        Ledger::Batch batch(ledger);
        for (int position = 1; position <= ledger.rowCount(); ++position)
            ledger.setChecked(position, checked);
    }
    Total_Grid(ledger, dialogs);
}

} // namespace

void Total_Grid(Ledger &ledger, Dialogs &dialogs)
{
    try {
        const int rows = toInt16(static_cast<qint64>(ledger.rowCount()));
        const NumberFormat numbers;
        double costSum = 0.0;
        double extendedSum = 0.0;
        Ledger::Batch batch(ledger);
        for (int position = 1; position <= rows; ++position) {
            const LedgerRow &row = ledger.row(position);
            if (row.checked) {
                costSum += numbers.read(row.column(LedgerColumn::Cost)).value_or(0.0);
                extendedSum += numbers.read(row.column(LedgerColumn::ExtCost)).value_or(0.0);
            }
            ledger.setText(position, LedgerColumn::RunningTotal, numbers.money(costSum));
            ledger.setText(position, LedgerColumn::ExtRunningTotal, numbers.money(extendedSum));
        }
    } catch (const AppError &e) {
        dialogs.warn(
            e.report(u"There has been an unexpected error in modProcedures Total_Grid. Error: "_s));
    }
}

void Item_Quantity(Ledger &ledger, Dialogs &dialogs, int mode)
{
    try {
        const NumberFormat numbers;
        QString answer = u"0"_s;
        int first = 0;
        int last = 0;
        if (mode == -1) {
            first = 1;
            last = toInt16(static_cast<qint64>(ledger.rowCount()));
        } else {
            first = last = ledger.selectedPositionOrThrow();
        }
        for (int position = first; position <= last; ++position) {
            if (mode == -1)
                ledger.select(position);
            const QString quantity = ledger.text(position, LedgerColumn::Qty);
            const QString proposed = quantity.isEmpty() ? u"1"_s : quantity;
            if (mode == 0 || numbers.read(answer) == 0.0)
                answer = dialogs.inputBox(u"Enter a quantity."_s, u"Qunatity"_s, proposed);
            if (answer.isEmpty())
                return;
            const double cost = numbers.toNumber(ledger.text(position, LedgerColumn::Cost));
            const double count = numbers.toNumber(answer);
            ledger.setText(position, LedgerColumn::ExtCost, numbers.money(cost * count));
            ledger.setText(position, LedgerColumn::Qty, answer);
        }
        Total_Grid(ledger, dialogs);
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in modProcedures Item_Quantity. Error: "_s));
    }
}

void Item_Link(Ledger &ledger, Dialogs &dialogs)
{
    try {
        const int position = ledger.selectedPositionOrThrow();
        const QString link = dialogs.inputBox(u"Enter new Hyper-Link."_s, u"New Hyperlink"_s,
                                              ledger.text(position, LedgerColumn::Link));
        ledger.setText(position, LedgerColumn::Link, link);
    } catch (const AppError &e) {
        dialogs.warn(
            e.report(u"There has been an unexpected error in modProcedures Item_Link. Error: "_s));
    }
}

void mnuPrice_Click(Ledger &ledger, Dialogs &dialogs)
{
    try {
        const int position = ledger.selectedPositionOrThrow();
        const QString price = dialogs.inputBox(u"Enter new price."_s, u"New Price"_s,
                                               ledger.text(position, LedgerColumn::Cost));
        ledger.setText(position, LedgerColumn::Cost, u'$' + price);
    } catch (const AppError &e) {
        dialogs.warn(
            e.report(u"There has been an unexpected error in frmMain mnuPrice_Click. Error: "_s));
        return;
    }
    Total_Grid(ledger, dialogs);
}

void mnuChkAll_Click(Ledger &ledger, Dialogs &dialogs)
{
    setAllChecked(ledger, dialogs, true);
}

void mnuUnChkAll_Click(Ledger &ledger, Dialogs &dialogs)
{
    setAllChecked(ledger, dialogs, false);
}
