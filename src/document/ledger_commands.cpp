#include "ledger_commands.h"

#include "app_error.h"
#include "dialogs.h"
#include "ledger.h"
#include "numbers.h"

using namespace Qt::StringLiterals;

namespace {

// An exact sum and its money text, formatted again only when the sum changed.
class RunningSum
{
public:
    explicit RunningSum(const NumberFormat &numbers)
        : m_numbers(numbers)
    {}

    // Adds a text that reads as a number; any other text adds nothing.
    void add(const QString &text)
    {
        if (const auto value = m_numbers.read(text); value && !value->isZero()) {
            m_sum += *value;
            m_stale = true;
        }
    }
    const QString &text()
    {
        if (m_stale) {
            m_text = m_numbers.money(m_sum);
            m_stale = false;
        }
        return m_text;
    }

private:
    const NumberFormat &m_numbers;
    Decimal m_sum;
    bool m_stale = true;
    QString m_text;
};

void setAllChecked(Ledger &ledger, Dialogs &dialogs, bool checked)
{
    {
        Ledger::Batch batch(ledger);
        for (int position = 1; position <= ledger.rowCount(); ++position)
            ledger.setChecked(position, checked);
    }
    updateRunningTotals(ledger, dialogs);
}

} // namespace

void updateRunningTotals(Ledger &ledger, Dialogs &dialogs)
{
    workOutRunningTotals(ledger).report(dialogs);
}

Outcome workOutRunningTotals(Ledger &ledger)
{
    try {
        const int rows = toInt16(static_cast<qint64>(ledger.rowCount()));
        const NumberFormat numbers;
        RunningSum cost(numbers);
        RunningSum extended(numbers);
        Ledger::Batch batch(ledger);
        for (int position = 1; position <= rows; ++position) {
            const LedgerRow &row = ledger.row(position);
            if (row.checked) {
                cost.add(row.column(LedgerColumn::Cost));
                extended.add(row.column(LedgerColumn::ExtCost));
            }
            ledger.setText(position, LedgerColumn::RunningTotal, cost.text());
            ledger.setText(position, LedgerColumn::ExtRunningTotal, extended.text());
        }
    } catch (const AppError &e) {
        return Outcome::failure(
            e.report(u"There has been an unexpected error in modProcedures Total_Grid. Error: "_s));
    }
    return {};
}

void setQuantity(Ledger &ledger, Dialogs &dialogs, RowScope scope)
{
    const bool everyRow = scope == RowScope::EveryRow;
    try {
        const NumberFormat numbers;
        QString answer = u"0"_s;
        int first = 0;
        int last = 0;
        if (everyRow) {
            first = 1;
            last = toInt16(static_cast<qint64>(ledger.rowCount()));
        } else {
            first = last = ledger.selectedPositionOrThrow();
        }
        for (int position = first; position <= last; ++position) {
            if (everyRow)
                ledger.select(position);
            const QString quantity = ledger.text(position, LedgerColumn::Qty);
            const QString proposed = quantity.isEmpty() ? u"1"_s : quantity;
            const std::optional<Decimal> previous = numbers.read(answer);
            if (!everyRow || (previous && previous->isZero()))
                answer = dialogs.inputBox(u"Enter a quantity."_s, u"Qunatity"_s, proposed);
            if (answer.isEmpty())
                return;
            const Decimal cost = numbers.toNumber(ledger.text(position, LedgerColumn::Cost));
            const Decimal count = numbers.toNumber(answer);
            ledger.setText(position, LedgerColumn::ExtCost, numbers.money(cost * count));
            ledger.setText(position, LedgerColumn::Qty, answer);
        }
        updateRunningTotals(ledger, dialogs);
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in modProcedures Item_Quantity. Error: "_s));
    }
}

void editLink(Ledger &ledger, Dialogs &dialogs)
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

void editPrice(Ledger &ledger, Dialogs &dialogs, QStringView currency)
{
    try {
        const int position = ledger.selectedPositionOrThrow();
        // The answer gets a dollar sign in front: the cost is proposed without its own, so that
        // taking the proposal keeps the price as it was. A price in another currency carries
        // no sign: a dollar sign would read as that currency's.
        QString proposed = ledger.text(position, LedgerColumn::Cost);
        if (proposed.startsWith(u'$'))
            proposed.remove(0, 1);
        const QString price = dialogs.inputBox(u"Enter new price."_s, u"New Price"_s, proposed);
        ledger.setText(position, LedgerColumn::Cost, currency == u"USD" ? u'$' + price : price);
    } catch (const AppError &e) {
        dialogs.warn(
            e.report(u"There has been an unexpected error in frmMain mnuPrice_Click. Error: "_s));
        return;
    }
    updateRunningTotals(ledger, dialogs);
}

void checkAllRows(Ledger &ledger, Dialogs &dialogs)
{
    setAllChecked(ledger, dialogs, true);
}

void uncheckAllRows(Ledger &ledger, Dialogs &dialogs)
{
    setAllChecked(ledger, dialogs, false);
}
