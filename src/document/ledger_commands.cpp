/*
 * Carries out the user's commands on a ledger: asking for quantities, prices and links, ticking
 * rows, and sorting by a column. The commands that change costs, quantities, ticks or row order
 * finish by working out the running totals again, because those depend on all three. The prompting
 * commands catch AppError themselves and show it as a warning, while workOutRunningTotals hands
 * its failure back as an Outcome for the caller to show. Sorting first turns each bundle's head
 * row into a key, then orders all rows through those keys so that bundles stay whole.
 */
#include "ledger_commands.h"

#include "app_error.h"
#include "dialogs.h"
#include "ledger.h"
#include "ledger_model.h"
#include "numbers.h"
#include "quote_sums.h"

#include <optional>
#include <vector>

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
        // A zero is skipped because it cannot change the sum, so the formatted text stays usable.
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
    // Held by reference, so the NumberFormat must outlive this object.
    const NumberFormat &m_numbers;
    Decimal m_sum;
    // Starts true so that the first text() formats the zero sum instead of returning an empty
    // string.
    bool m_stale = true;
    QString m_text;
};

// Where a row goes when the rows are sorted.
struct SortKey
{
    // Charge, warranty and discount rows come after the parts.
    bool belowParts = false;
    // Numbers first, then other texts, then empty cells.
    enum Class { Number, Text, Empty } kind = Empty;
    // Meaningful only when kind is Number, as text is only when kind is Text.
    Decimal value;
    QString text;
};

// The value of a cell sorted by value: a number as the ledger reads it; a percentage ("12.5 %")
// as its number.
std::optional<Decimal> sortValue(const NumberFormat &numbers, const QString &text)
{
    if (auto value = numbers.readQuietly(text))
        return value;
    // For "12.5 %" the sign is cut off and the rest trimmed, so "12.5" is read.
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(u'%'))
        return numbers.readQuietly(trimmed.chopped(1).trimmed());
    return std::nullopt;
}

SortKey sortKey(const LedgerRow &row, const QString &text, bool byValue,
                const NumberFormat &numbers)
{
    SortKey key;
    // Set before the early return below, so that a charge row with an empty cell still sorts under
    // the parts.
    key.belowParts = row.facts.kind != RowKind::Part;
    if (text.trimmed().isEmpty())
        return key;
    if (byValue) {
        if (const auto value = sortValue(numbers, text)) {
            key.kind = SortKey::Number;
            key.value = *value;
            return key;
        }
    }
    key.kind = SortKey::Text;
    key.text = text;
    return key;
}

// Negative, zero or positive as a sorts before, with or after b in ascending order, the kinds
// of rows and of cells aside.
int compareSortValues(const SortKey &a, const SortKey &b)
{
    // Only a's kind is looked at: callers must pass two keys of the same kind.
    if (a.kind == SortKey::Number) {
        const Decimal difference = a.value - b.value;
        return difference.isZero() ? 0 : difference.isNegative() ? -1 : 1;
    }
    if (a.kind == SortKey::Text)
        return compareAsPeopleDo(a.text, b.text);
    return 0;
}

void setAllChecked(Ledger &ledger, Dialogs &dialogs, bool checked)
{
    {
        // The inner scope closes this batch before the totals are worked out, so the ticks are
        // announced ahead of them.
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

// Walks the rows from the top with two sums and writes the sums so far into each row. An unchecked
// row adds nothing but still shows them: costs of 10 (checked), 5 (unchecked) and 20 (checked)
// give 10, 10 and 30. If an AppError stops the walk, rows already passed keep their new totals.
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
        // Starting at zero makes the first row ask. With every row in scope, a non-zero answer is
        // reused for the rows after it, while an answer of zero makes the next row ask again.
        QString answer = u"0"_s;
        int first = 0;
        int last = 0;
        if (everyRow) {
            // In an empty ledger last is 0, so the loop does not run and nothing is asked.
            first = 1;
            last = toInt16(static_cast<qint64>(ledger.rowCount()));
        } else {
            first = last = ledger.selectedPositionOrThrow();
        }
        for (int position = first; position <= last; ++position) {
            // The selection follows the loop, so the row a prompt asks about is the selected one.
            if (everyRow)
                ledger.select(position);
            const QString quantity = ledger.text(position, LedgerColumn::Qty);
            const QString proposed = quantity.isEmpty() ? u"1"_s : quantity;
            const std::optional<Decimal> previous = numbers.read(answer);
            if (!everyRow || (previous && previous->isZero()))
                answer = dialogs.inputBox(u"Enter a quantity."_s, u"Qunatity"_s, proposed);
            // An empty answer ends the command before anything is written to this row.
            if (answer.isEmpty())
                return;
            // Both numbers are converted before either cell is written, so an error thrown here
            // leaves the row's cells as they were.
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
        // No totals follow, since neither sum reads the link.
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
        // After a failed edit the totals are not worked out.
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

int bundleStart(const Ledger &ledger, int position)
{
    // Called only for its check: a position that does not exist raises error 35600 here, where the
    // loop alone would hand back 0 unchanged.
    ledger.row(position);
    // Stops at row 1 even when that row is marked included. With a head at 4 and included rows at
    // 5 and 6, position 6 gives 4.
    while (position > 1 && ledger.row(position).facts.included)
        --position;
    return position;
}

int bundleEnd(const Ledger &ledger, int position)
{
    // Called for its check again, since a position past the last row would otherwise come back
    // unchanged.
    ledger.row(position);
    while (position < ledger.rowCount() && ledger.row(position + 1).facts.included)
        ++position;
    return position;
}

bool sortsRows(int column)
{
    // The upper limit is LedgerView::Count, not LedgerColumn::Count, so that the worked-out Price
    // and Margin columns sort too.
    return column >= 0 && column != LedgerColumn::RunningTotal &&
           column != LedgerColumn::ExtRunningTotal && column < LedgerView::Count;
}

std::optional<Decimal> workedOutValue(const LedgerRow &row, int column, const Decimal &quoteMarkup,
                                      const NumberFormat &numbers)
{
    if (column != LedgerView::Price && column != LedgerView::Margin)
        return std::nullopt;
    const std::optional<Decimal> cost = numbers.readQuietly(row.column(LedgerColumn::Cost));
    // A row with its own price has a Price even when its cost does not read. Margin always needs
    // the cost, which is why *cost can be read further down without another check.
    const bool own = column == LedgerView::Price && row.facts.ownPrice;
    if (!cost && !own)
        return std::nullopt;
    const Decimal price = rowPrice(row.facts, cost.value_or(Decimal()), quoteMarkup);
    if (column == LedgerView::Price)
        return price;
    const Decimal each = price - *cost;
    const std::optional<Decimal> quantity = numbers.readQuietly(row.column(LedgerColumn::Qty));
    // A price of 12.50 over a cost of 10 with quantity 3 gives 7.50. Without a quantity that
    // reads, the margin of one unit, 2.50, is returned unrounded.
    return quantity ? (each * *quantity).rounded(2) : each;
}

void sortLedgerByColumn(Ledger &ledger, Dialogs &dialogs, int column, Qt::SortOrder order,
                        const Decimal &quoteMarkup)
{
    if (!sortsRows(column))
        return;
    const bool byValue = column != LedgerColumn::Item && column != LedgerColumn::Link;
    const NumberFormat numbers;
    // Each row sorts by its bundle's head: the head's key, then the bundles in their order, then
    // the rows of a bundle in theirs.
    struct RowKey
    {
        // Filled in only once heads is complete, since a pointer into a vector is lost if the
        // vector reallocates.
        const SortKey *head;
        int bundle;
        int position;
    };
    std::vector<SortKey> heads;
    std::vector<RowKey> keys;
    heads.reserve(static_cast<size_t>(ledger.rowCount()));
    keys.reserve(static_cast<size_t>(ledger.rowCount()));
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        // A bundle starts at the first row and at each row not included in the one above.
        if (position == 1 || !row.facts.included) {
            if (column >= LedgerColumn::Count) {
                // Worked-out columns have no text in the row. The empty text yields a key that
                // knows whether the row goes below the parts and counts as Empty unless a value is
                // found.
                SortKey key = sortKey(row, QString(), false, numbers);
                if (const auto value = workedOutValue(row, column, quoteMarkup, numbers)) {
                    key.kind = SortKey::Number;
                    key.value = *value;
                }
                heads.push_back(key);
            } else {
                // Taxed rows become 0 and untaxed rows 1, so ascending order puts the taxed ones
                // first whatever the cell's own text is.
                const QString text = column == LedgerColumn::NonTaxable
                                         ? (isTaxed(row) ? u"0"_s : u"1"_s)
                                         : row.column(column);
                heads.push_back(sortKey(row, text, byValue, numbers));
            }
        }
        // The bundle number is the count of heads so far, from 1: a head, its included row and
        // another head get 1, 1 and 2. One key is added for each row, as sortByKeys demands.
        keys.push_back({nullptr, static_cast<int>(heads.size()), position});
    }
    for (RowKey &key : keys)
        key.head = &heads[static_cast<size_t>(key.bundle - 1)];
    const bool descending = order == Qt::DescendingOrder;
    // The direction applies only to the last comparison, so parts stay above the other rows and
    // empty cells stay last in descending order too.
    const auto headBefore = [descending](const SortKey &a, const SortKey &b) {
        if (a.belowParts != b.belowParts)
            return b.belowParts;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        const int compared = compareSortValues(a, b);
        // Descending tests for greater instead of negating the ascending result, so equal heads
        // come before each other in neither direction.
        return descending ? compared > 0 : compared < 0;
    };
    // With heads costing 5 (rows 1 and 2, the second included) and 3 (row 3), ascending order
    // gives rows 3, 1, 2.
    ledger.sortByKeys(keys, [&headBefore](const RowKey &a, const RowKey &b) {
        if (a.bundle == b.bundle)
            return a.position < b.position;
        if (headBefore(*a.head, *b.head))
            return true;
        if (headBefore(*b.head, *a.head))
            return false;
        // Equal heads fall back to bundle order. Calling their rows equal instead would clash with
        // the strict order inside each bundle, and std::stable_sort needs a consistent ordering.
        return a.bundle < b.bundle;
    });
    // The running totals follow the rows' new order.
    updateRunningTotals(ledger, dialogs);
}
