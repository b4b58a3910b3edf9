/*
 * Keeps the rows of a quote, with one selected position, and tells listeners of every change
 * through signals. Positions count from 1, and a selection of 0 means none. Inserting, removing
 * and reordering are announced before and after, so that views can follow, and the selection is
 * put right before the closing signal of a removal. Edits to a single row end in markChanged,
 * which a Batch holds back and joins into one range. The file also holds the text comparison that
 * sorting by a column uses.
 */
#include "ledger.h"

#include "app_error.h"
#include "numbers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

Ledger::Ledger(QObject *parent)
    : QObject(parent)
{}

AppError Ledger::tooManyRows()
{
    static_assert(MaxRows == 32767, "the text names the limit");
    return AppError(ErrorNumber::Overflow, AppError::standardDescription(ErrorNumber::Overflow) +
                                               u": a quote cannot hold more than 32,767 rows"_s);
}

// Turns a position into an index and raises an error outside 1 to rowCount(). Some callers use it
// for that check alone and drop the result.
size_t Ledger::indexOf(int position) const
{
    if (position < 1 || position > rowCount())
        raiseError(ErrorNumber::NoSuchListPosition);
    return static_cast<size_t>(position - 1);
}

const LedgerRow &Ledger::row(int position) const
{
    return m_rows[indexOf(position)];
}

QString Ledger::text(int position, int column) const
{
    return row(position).column(column);
}

void Ledger::setText(int position, int column, const QString &text)
{
    LedgerRow &r = m_rows[indexOf(position)];
    // Writing the same text again does nothing at all: no recalculation and no signal, which also
    // stops a listener that writes back what it was told.
    if (r.column(column) == text)
        return;
    r.setColumn(column, text);
    if (column == LedgerColumn::Cost || column == LedgerColumn::Qty) {
        const NumberFormat numbers;
        const std::optional<Decimal> cost = numbers.readQuietly(r.column(LedgerColumn::Cost));
        // However a cost is written, a part given a negative one is a discount and a discount
        // given one that is not, a part.
        if (column == LedgerColumn::Cost && cost &&
            (r.facts.kind == RowKind::Part || r.facts.kind == RowKind::Discount))
            r.facts.kind = cost->isNegative() ? RowKind::Discount : RowKind::Part;
        // And whatever writes a cost or a quantity, Ext. Cost is their product, so that the
        // running totals and the totals line add up the same amounts.
        const std::optional<Decimal> quantity = numbers.readQuietly(r.column(LedgerColumn::Qty));
        // Set on the row directly, not through setText, so that the whole edit gives one signal. A
        // cost of 2.50 and a quantity of 3 give the money text of 7.5; when either cannot be read
        // the cell is emptied rather than left with an outdated amount.
        r.setColumn(LedgerColumn::ExtCost,
                    cost && quantity ? numbers.money(*quantity * *cost) : QString());
    }
    markChanged(position);
}

void Ledger::setFacts(int position, const RowFacts &facts)
{
    LedgerRow &r = m_rows[indexOf(position)];
    if (r.facts == facts)
        return;
    r.facts = facts;
    markChanged(position);
}

bool Ledger::isChecked(int position) const
{
    return row(position).checked;
}

void Ledger::setChecked(int position, bool checked)
{
    LedgerRow &r = m_rows[indexOf(position)];
    if (r.checked == checked)
        return;
    r.checked = checked;
    markChanged(position);
}

int Ledger::selectedPositionOrThrow() const
{
    if (m_selected == 0)
        raiseError(ErrorNumber::NoSuchListPosition);
    return m_selected;
}

void Ledger::select(int position)
{
    if (position != 0)
        indexOf(position);
    if (m_selected == position)
        return;
    m_selected = position;
    emit selectionChanged(position);
}

int Ledger::appendRow(const QString &item)
{
    // Refused before the first signal, so that listeners never see an insertion announced that
    // does not follow.
    if (!hasRoomFor(1))
        throw tooManyRows();
    const int position = rowCount() + 1;
    emit rowsAboutToBeInserted(position, position);
    LedgerRow row;
    row.setColumn(LedgerColumn::Item, item);
    m_rows.push_back(std::move(row));
    emit rowsInserted(position, position);
    return position;
}

void Ledger::appendRows(std::vector<LedgerRow> rows)
{
    if (rows.empty())
        return;
    // All the rows fit or none is added. The count is compared as 64 bits, before it is narrowed
    // to int below.
    if (!hasRoomFor(static_cast<qint64>(rows.size())))
        throw tooManyRows();
    const int first = rowCount() + 1;
    const int last = rowCount() + static_cast<int>(rows.size());
    emit rowsAboutToBeInserted(first, last);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    emit rowsInserted(first, last);
}

void Ledger::removeRow(int position)
{
    const size_t index = indexOf(position);
    emit rowsAboutToBeRemoved(position, position);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    // The selection keeps its place in the list: the row that moved up into it, or the new
    // last row when the last row went, or none when the list is empty.
    const int oldSelected = m_selected;
    // Done before rowsRemoved, so that a listener asking for the selection then gets a position
    // that exists.
    if (m_selected > rowCount())
        m_selected = rowCount();
    emit rowsRemoved(position, position);
    // Removing the selected row 3 of 5 leaves the selection at 3, but another row stands there
    // now, so it is announced although the number is the same.
    if (m_selected != oldSelected || oldSelected == position)
        emit selectionChanged(m_selected);
}

// Overwrites the rows both sides have in common, then removes the surplus or inserts the extra
// ones. With first 3, count 4 and two new rows, rows 3 and 4 are overwritten and 5 and 6 removed.
// A count of 0 only inserts, and first may then be one past the last row.
void Ledger::replaceRows(int first, int count, std::vector<LedgerRow> rows)
{
    if (first < 1 || count < 0 || first - 1 + count > rowCount())
        raiseError(ErrorNumber::NoSuchListPosition);
    const int added = static_cast<int>(rows.size());
    if (!hasRoomFor(added - count))
        throw tooManyRows();
    const auto at = [this](int position) {
        return m_rows.begin() + static_cast<std::ptrdiff_t>(position - 1);
    };
    const int common = std::min(count, added);
    std::move(rows.begin(), rows.begin() + common, at(first));
    if (common > 0)
        emit rowsChanged(first, first + common - 1);
    if (count > common) {
        const int from = first + common;
        const int to = first + count - 1;
        emit rowsAboutToBeRemoved(from, to);
        m_rows.erase(at(from), at(to + 1));
        const int oldSelected = m_selected;
        m_selected = std::min(m_selected, rowCount());
        emit rowsRemoved(from, to);
        if (m_selected != oldSelected)
            emit selectionChanged(m_selected);
    } else if (added > common) {
        const int from = first + common;
        const int to = first + added - 1;
        emit rowsAboutToBeInserted(from, to);
        m_rows.insert(at(from), std::make_move_iterator(rows.begin() + common),
                      std::make_move_iterator(rows.end()));
        emit rowsInserted(from, to);
    }
}

void Ledger::clear()
{
    emit aboutToReset();
    m_rows.clear();
    m_selected = 0;
    emit reset();
    emit selectionChanged(0);
}

void Ledger::moveRow(int from, int to)
{
    indexOf(from);
    indexOf(to);
    if (from == to)
        return;
    const int first = std::min(from, to);
    const int last = std::max(from, to);
    // A copy of the rows between the two positions is rotated by one: moving 2 to 5 turns B C D E
    // into C D E B. Rows outside it are not touched.
    std::vector<LedgerRow> stretch(m_rows.begin() + first - 1, m_rows.begin() + last);
    if (from < to)
        std::rotate(stretch.begin(), stretch.begin() + 1, stretch.end());
    else
        std::rotate(stretch.begin(), stretch.end() - 1, stretch.end());
    // The selection follows its row: in a move from 2 to 5, a selected 2 becomes 5 and a selected
    // 4 becomes 3. None, 0, lies outside the stretch and stays.
    int selected = m_selected;
    if (selected == from)
        selected = to;
    else if (selected >= first && selected <= last)
        selected += from < to ? -1 : 1;
    replaceRows(first, last - first + 1, std::move(stretch));
    select(selected);
}

void Ledger::sortByColumn(int column)
{
    if (column < 0 || column >= LedgerColumn::Count)
        raiseError(ErrorNumber::InvalidArgument);
    std::vector<QString> keys;
    keys.reserve(m_rows.size());
    for (const LedgerRow &row : m_rows)
        keys.push_back(row.column(column));
    sortByKeys(keys,
               [](const QString &a, const QString &b) { return compareAsPeopleDo(a, b) < 0; });
}

// Each entry of order is the old index of the row that goes there: 2, 0, 1 puts the third row
// first. Every index must occur exactly once, as rows are moved out: one left out would lose its
// row.
void Ledger::putInOrder(const std::vector<size_t> &order)
{
    std::vector<LedgerRow> sorted;
    sorted.reserve(m_rows.size());
    for (const size_t index : order)
        sorted.push_back(std::move(m_rows[index]));
    emit aboutToReset();
    m_rows = std::move(sorted);
    emit reset();
    emit selectionChanged(m_selected);
}

void Ledger::raiseInvalidArgument()
{
    raiseError(ErrorNumber::InvalidArgument);
}

namespace {

// A letter as it is compared: its case folded and, for a letter written with an accent, the
// letter without it ("É" as "e").
char16_t comparedLetter(QChar c)
{
    if (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Canonical)
        c = c.decomposition().at(0);
    return c.toCaseFolded().unicode();
}

// The end of the run of digits that starts at from.
qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from].isDigit())
        ++from;
    return from;
}

} // namespace

// Compares letter by letter, ignoring case, but takes a run of digits as one number, so that "Part
// 9" comes before "Part 10". Gives -1, 0 or 1; 0 does not mean identical texts, as "a07" and "A7"
// are equal here.
int compareAsPeopleDo(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype endA = digitsEnd(a, i);
            const qsizetype endB = digitsEnd(b, j);
            // Leading zeros write no value: "007" is 7.
            while (i < endA - 1 && a[i].digitValue() == 0)
                ++i;
            while (j < endB - 1 && b[j].digitValue() == 0)
                ++j;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // are settled by their first differing digit. No number is built, so length cannot
            // overflow one.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            for (; i < endA; ++i, ++j) {
                if (a[i].digitValue() != b[j].digitValue())
                    return a[i].digitValue() < b[j].digitValue() ? -1 : 1;
            }
            continue;
        }
        const char16_t letterA = comparedLetter(a[i]);
        const char16_t letterB = comparedLetter(b[j]);
        if (letterA != letterB)
            return letterA < letterB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

void Ledger::markChanged(int position)
{
    if (m_batchDepth == 0) {
        emit rowsChanged(position, position);
        return;
    }
    // Positions start at 1, so 0 stands for nothing noted yet. Changes to 3 and 9 are joined into
    // 3 to 9, unchanged rows between them included.
    if (m_dirtyFirst == 0) {
        m_dirtyFirst = m_dirtyLast = position;
    } else {
        m_dirtyFirst = std::min(m_dirtyFirst, position);
        m_dirtyLast = std::max(m_dirtyLast, position);
    }
}

Ledger::Batch::Batch(Ledger &ledger)
    : m_ledger(ledger)
{
    ++m_ledger.m_batchDepth;
}

Ledger::Batch::~Batch()
{
    // Batches may nest: only the outermost one to end sends the signal, and none is sent when
    // nothing was noted.
    if (--m_ledger.m_batchDepth > 0 || m_ledger.m_dirtyFirst == 0)
        return;
    // Rows may have been removed since they were noted, so the range is cut to the list; in an
    // empty list first becomes 0 and nothing is sent.
    const int first = std::min(m_ledger.m_dirtyFirst, m_ledger.rowCount());
    const int last = std::min(m_ledger.m_dirtyLast, m_ledger.rowCount());
    // Cleared before the signal, so that a listener that opens a batch of its own starts with no
    // range noted.
    m_ledger.m_dirtyFirst = m_ledger.m_dirtyLast = 0;
    if (first >= 1)
        emit m_ledger.rowsChanged(first, last);
}
