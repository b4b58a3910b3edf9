#pragma once

#include "ledger_row.h"

#include <QObject>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class AppError;

// The quote's ordered list of item rows. Rows are addressed by position from 1; at most one
// row is selected (0 means none). Positions are 16-bit, so the ledger holds at most
// MaxRows rows. Every change is announced so that views can follow.
class Ledger : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRows = 32767;

    explicit Ledger(QObject *parent = nullptr);

    // Error 6 for rows that would take the ledger past MaxRows, naming the limit: "Overflow: a
    // quote cannot hold more than 32,767 rows".
    static AppError tooManyRows();
    // Whether count more rows fit.
    bool hasRoomFor(qint64 count) const { return count <= MaxRows - rowCount(); }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // The row at a position; a position that does not exist is error 35600.
    const LedgerRow &row(int position) const;
    QString text(int position, int column) const;
    // A Cost that reads as a number makes a part or a discount the one its sign says. A new Cost
    // or Qty. works out Ext. Cost again: quantity times cost, or empty while either is no
    // number.
    void setText(int position, int column, const QString &text);
    // The row's kind, converted price and kept facts.
    void setFacts(int position, const RowFacts &facts);
    bool isChecked(int position) const;
    void setChecked(int position, bool checked);

    // The selected row's position, or 0 when no row is selected.
    int selectedPosition() const { return m_selected; }
    // The selected row's position; no selected row is error 35600.
    int selectedPositionOrThrow() const;
    // Selects the row at a position (0 selects none); a position that does not exist is 35600.
    void select(int position);

    // Appends a row with the given Item text and returns its position. A ledger already
    // holding MaxRows rows refuses with tooManyRows().
    int appendRow(const QString &item);
    // Appends the rows; rows that do not all fit are refused whole with tooManyRows().
    void appendRows(std::vector<LedgerRow> rows);
    void removeRow(int position);
    void clear();

    // Every row, in order.
    const std::vector<LedgerRow> &rows() const { return m_rows; }
    // Puts rows in place of the count rows from position first on (first may be one past the
    // last row): rows the two stretches share are changed in place, the rest removed or
    // inserted. The selection stays where it is, or moves to the last row when that is gone.
    void replaceRows(int first, int count, std::vector<LedgerRow> rows);

    // Moves the row at position from to position to; the rows between move one place towards
    // from. The selection goes with the rows it was on. Either position not existing is 35600.
    void moveRow(int from, int to);

    // Sorts ascending by the text of one column as people read it (compareAsPeopleDo: case
    // aside, numbers within texts by their value); stable, the selection stays at its position.
    void sortByColumn(int column);
    // Sorts the rows by a key worked out once for each row, keeping rows of equal keys in their
    // order; the selection keeps its place.
    template <typename Key> void sortByKey(const std::function<Key(const LedgerRow &)> &keyOf);
    // Sorts the rows by their keys, keys[i] the key of the row at position i + 1, in the order
    // less gives, keeping rows of equal keys in their order; the selection keeps its place. Keys
    // that are not one a row are error 5.
    template <typename Key, typename Less> void sortByKeys(const std::vector<Key> &keys, Less less);

    // Groups many cell changes into one notification when the outermost batch ends.
    class Batch
    {
    public:
        explicit Batch(Ledger &ledger);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Ledger &m_ledger;
    };

signals:
    void rowsAboutToBeInserted(int firstPosition, int lastPosition);
    void rowsInserted(int firstPosition, int lastPosition);
    void rowsAboutToBeRemoved(int firstPosition, int lastPosition);
    void rowsRemoved(int firstPosition, int lastPosition);
    void aboutToReset();
    void reset();
    // Texts, check boxes or facts of the rows in this range changed.
    void rowsChanged(int firstPosition, int lastPosition);
    void selectionChanged(int position);

private:
    size_t indexOf(int position) const;
    // The rows in a new order: order[i] is the index of the row that goes to index i.
    void putInOrder(const std::vector<size_t> &order);
    [[noreturn]] static void raiseInvalidArgument();
    void markChanged(int position);

    std::vector<LedgerRow> m_rows;
    int m_selected = 0;
    int m_batchDepth = 0;
    int m_dirtyFirst = 0;
    int m_dirtyLast = 0;
};

template <typename Key> void Ledger::sortByKey(const std::function<Key(const LedgerRow &)> &keyOf)
{
    std::vector<Key> keys;
    keys.reserve(m_rows.size());
    for (const LedgerRow &row : m_rows)
        keys.push_back(keyOf(row));
    sortByKeys(keys, [](const Key &a, const Key &b) { return a < b; });
}

template <typename Key, typename Less>
void Ledger::sortByKeys(const std::vector<Key> &keys, Less less)
{
    if (keys.size() != m_rows.size())
        raiseInvalidArgument();
    std::vector<size_t> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys, &less](size_t a, size_t b) { return less(keys[a], keys[b]); });
    putInOrder(order);
}

// Compares two texts as people read them: letters without regard to case or accents, and a run
// of digits as the number it writes ("Item 2" before "Item 10"); the same for every locale.
// Negative, zero or positive as a is before, with or after b.
int compareAsPeopleDo(QStringView a, QStringView b);
