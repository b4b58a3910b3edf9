#include "ledger_editing.h"

#include "app_error.h"
#include "dialogs.h"
#include "document/web_address.h"
#include "ledger.h"
#include "ledger_commands.h"
#include "numbers.h"
#include "quote_totals.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

LedgerKeyAction ledgerKeyAction(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad and Meta flags are no modifier keys of the ledger's: Insert on the keypad is
    // Insert.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Delete:
        return LedgerKeyAction::Delete;
    case Qt::Key_Insert:
        return held == Qt::NoModifier || held == Qt::ShiftModifier ? LedgerKeyAction::Insert
                                                                   : LedgerKeyAction::None;
    case Qt::Key_E:
        return held == (Qt::ControlModifier | Qt::AltModifier) ? LedgerKeyAction::EditCost
                                                               : LedgerKeyAction::None;
    default:
        return LedgerKeyAction::None;
    }
}

void handleLedgerKey(Ledger &ledger, Dialogs &dialogs, int key, Qt::KeyboardModifiers modifiers)
{
    try {
        switch (ledgerKeyAction(key, modifiers)) {
        case LedgerKeyAction::Delete:
            // Without a row to act on the key does nothing, and says nothing.
            if (ledger.selectedPosition() != 0)
                deleteLedgerRow(ledger, dialogs);
            break;
        case LedgerKeyAction::Insert:
            if (ledger.isEmpty() || ledger.selectedPosition() != 0)
                insertLedgerRow(ledger, dialogs);
            break;
        case LedgerKeyAction::EditCost:
            editLedgerCost(ledger, dialogs);
            break;
        case LedgerKeyAction::None:
            break;
        }
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in frmMain MSHFlexGrid1_KeyDown. Error: "_s));
    }
}

void deleteLedgerRow(Ledger &ledger, Dialogs &dialogs)
{
    ledger.removeRow(ledger.selectedPositionOrThrow());
    updateRunningTotals(ledger, dialogs);
}

void insertLedgerRow(Ledger &ledger, Dialogs &dialogs)
{
    if (ledger.isEmpty()) {
        // The first row of a ledger is unchecked and otherwise empty; nothing to total yet.
        ledger.appendRow(u"New Item Here"_s);
        return;
    }
    const int selected = ledger.selectedPositionOrThrow();
    const NumberFormat numbers;
    {
        Ledger::Batch batch(ledger);
        // Every row from the selected one down moves one place, working up from a new last row.
        const int last = ledger.appendRow(QString());
        for (int position = last; position > selected; --position) {
            const LedgerRow above = ledger.row(position - 1);
            ledger.setChecked(position, above.checked);
            ledger.setFacts(position, above.facts);
            for (int column : {LedgerColumn::Item, LedgerColumn::Cost, LedgerColumn::Qty,
                               LedgerColumn::Link, LedgerColumn::NonTaxable})
                ledger.setText(position, column, above.column(column));
            // The moved row's Ext. Cost is worked out again from its quantity and cost. A row
            // whose quantity or cost is not a number (charge and warranty rows have no quantity,
            // pasted rows may hold anything) has nothing to work it out from: it keeps the Ext.
            // Cost it had, so that moving a row never changes what it is worth.
            const auto quantity = numbers.read(above.column(LedgerColumn::Qty));
            const auto cost = numbers.read(above.column(LedgerColumn::Cost));
            ledger.setText(position, LedgerColumn::ExtCost,
                           quantity && cost ? numbers.money(*quantity * *cost)
                                            : above.column(LedgerColumn::ExtCost));
        }
        // The new row takes the selected place; its check box stays as the moved row had it.
        ledger.setText(selected, LedgerColumn::Item, u"New Item"_s);
        ledger.setFacts(selected, RowFacts());
        for (int column = LedgerColumn::Cost; column < LedgerColumn::Count; ++column)
            ledger.setText(selected, column, u"0"_s);
    }
    updateRunningTotals(ledger, dialogs);
}

void editLedgerCost(Ledger &ledger, Dialogs &dialogs)
{
    const int position = ledger.selectedPosition();
    const QString proposed = position != 0 ? ledger.text(position, LedgerColumn::Cost) : QString();
    const QString answer =
        dialogs.inputBox(u"Enter the new cost value."_s, u"Edit Cost"_s, proposed);
    // The question is asked even without a row to write to; only then does that fail.
    if (position == 0)
        raiseError(ErrorNumber::NoSuchListPosition);
    ledger.setText(position, LedgerColumn::Cost, answer);
    updateRunningTotals(ledger, dialogs);
}

bool isTypedInPlace(int column)
{
    return column == LedgerColumn::Item || column == LedgerColumn::Cost ||
           column == LedgerColumn::Qty;
}

void setLedgerCell(Ledger &ledger, int position, int column, const QString &text)
{
    // The ledger works out Ext. Cost from a new cost or quantity itself.
    ledger.setText(position, column, text);
}

namespace {

// The facts without those a file gave under the key.
void forget(RowFacts &facts, QStringView key)
{
    facts.kept.removeIf([key](const QString &fact) { return isFactOf(fact, key); });
}

} // namespace

void setRowKind(Ledger &ledger, int position, RowKind kind)
{
    Ledger::Batch batch(ledger);
    const LedgerRow &row = ledger.row(position);
    // A mark that only said what the old kind says anyway leaves the tax to the new kind.
    ledger.setText(position, LedgerColumn::NonTaxable,
                   nonTaxableMark(row.facts.kind, isTaxed(row)));
    RowFacts facts = ledger.row(position).facts;
    facts.kind = kind;
    forget(facts, u"kind");
    ledger.setFacts(position, facts);
}

void setRowTaxed(Ledger &ledger, int position, bool taxed)
{
    Ledger::Batch batch(ledger);
    RowFacts facts = ledger.row(position).facts;
    forget(facts, u"tax");
    ledger.setFacts(position, facts);
    ledger.setText(position, LedgerColumn::NonTaxable, nonTaxableMark(facts.kind, taxed));
}

int appendLedgerRow(Ledger &ledger, Dialogs &dialogs)
{
    int position = 0;
    {
        Ledger::Batch batch(ledger);
        position = ledger.appendRow(u"New Item"_s);
        ledger.setChecked(position, true);
        ledger.setText(position, LedgerColumn::Cost, u"0.00"_s);
        ledger.setText(position, LedgerColumn::Qty, u"1"_s);
        ledger.setText(position, LedgerColumn::ExtCost, u"0.00"_s);
    }
    ledger.select(position);
    updateRunningTotals(ledger, dialogs);
    return position;
}

namespace {

// The stretch of rows a move puts in other places: the moving rows [first, split) change places
// with the rows [split, last] as a block; the selected row goes to selectedTo. Nothing when the
// selected row cannot move that way.
struct RowSwap
{
    int first = 0;
    int split = 0;
    int last = 0;
    int selectedTo = 0;
};

std::optional<RowSwap> plannedMove(const Ledger &ledger, RowMove move)
{
    const int selected = ledger.selectedPosition();
    if (selected == 0)
        return std::nullopt;
    const bool up = move == RowMove::Up;
    const int start = bundleStart(ledger, selected);
    if (start != selected) {
        // A row included in another moves among that row's included rows only.
        const int end = bundleEnd(ledger, selected);
        if (up ? selected - 1 == start : selected == end)
            return std::nullopt;
        return up ? RowSwap{selected - 1, selected, selected, selected - 1}
                  : RowSwap{selected, selected + 1, selected + 1, selected + 1};
    }
    // A head moves with its included rows past the whole bundle beside it. The first row is a
    // bundle of its own even when it is marked included; moving a bundle past it would put it
    // into that bundle, so it stays where it is.
    const int end = bundleEnd(ledger, selected);
    if (up) {
        if (selected == 1)
            return std::nullopt;
        const int above = bundleStart(ledger, selected - 1);
        if (ledger.row(above).facts.included)
            return std::nullopt;
        return RowSwap{above, selected, end, above};
    }
    if (end == ledger.rowCount() || ledger.row(selected).facts.included)
        return std::nullopt;
    const int belowEnd = bundleEnd(ledger, end + 1);
    return RowSwap{selected, end + 1, belowEnd, selected + belowEnd - end};
}

} // namespace

bool canMoveSelectedRow(const Ledger &ledger, RowMove move)
{
    return plannedMove(ledger, move).has_value();
}

void moveSelectedRow(Ledger &ledger, Dialogs &dialogs, RowMove move)
{
    const std::optional<RowSwap> swap = plannedMove(ledger, move);
    if (!swap)
        return;
    std::vector<LedgerRow> stretch(ledger.rows().begin() + swap->first - 1,
                                   ledger.rows().begin() + swap->last);
    std::rotate(stretch.begin(), stretch.begin() + (swap->split - swap->first), stretch.end());
    ledger.replaceRows(swap->first, swap->last - swap->first + 1, std::move(stretch));
    ledger.select(swap->selectedTo);
    updateRunningTotals(ledger, dialogs);
}

void setLinkToBrowserPage(Ledger &ledger, Dialogs &dialogs, const QString &location)
{
    try {
        const int position = ledger.selectedPositionOrThrow();
        // A link is for the browser to open again, and it opens only web addresses: a page on
        // show at any other address is not taken.
        if (!location.isEmpty() && !isWebAddress(location)) {
            dialogs.warn(notWebAddressMessage(location));
            return;
        }
        ledger.setText(position, LedgerColumn::Link, location);
    } catch (const AppError &e) {
        dialogs.warn(
            e.report(u"There has been an unexpected error in frmMain mnuAddLoc. Error: "_s));
    }
}
