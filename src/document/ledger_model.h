#pragma once

#include "numbers.h"

#include <QAbstractTableModel>

#include <functional>

class Ledger;
struct LedgerRow;

// The columns the list shows beyond the ledger's own: what the customer pays for one unit, and
// what the row leaves the integrator.
namespace LedgerView {
constexpr int Price = 8;
constexpr int Margin = 9;
constexpr int Count = 10;
} // namespace LedgerView

// Shows the ledger in a table view: its eight columns, then Price and Margin; the check box in the
// "Item" column. The model holds no data of its own but the quote's markup. Item, Cost, Qty. and
// Price are typed in place (Ext. Cost follows the cost and quantity; an empty Price gives the row
// back its markup). A check box the user changes is written to the ledger and announced by
// checkToggledByUser. A Cost or Qty. text that is no number in the user's locale is tinted red
// and says why in its tooltip.
class LedgerModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LedgerModel(Ledger &ledger, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The column captions, "Item" to "Non-Taxable", "Price", "Margin".
    static QString columnCaption(int column);

    // The quote's markup in percent, which the parts' prices follow.
    void setQuoteMarkup(const Decimal &markup);

    Ledger &ledger() const { return m_ledger; }

    // How a change made in the list reaches the ledger: by default it is made at once; the
    // window runs it as one step of the quote's history named stepName ("Edit Cost", "Check
    // Row") and works out the running totals after it.
    using ChangeRunner =
        std::function<void(const QString &stepName, const std::function<void()> &change)>;
    void setChangeRunner(ChangeRunner runner) { m_runChange = std::move(runner); }

signals:
    void checkToggledByUser(int position);
    // A typed text the cell cannot take, and why.
    void entryRefused(const QModelIndex &index, const QString &why);

private:
    void runChange(const QString &stepName, const std::function<void()> &change);
    QVariant priceData(const LedgerRow &row, int column, int role) const;

    Ledger &m_ledger;
    ChangeRunner m_runChange;
    // The user's locale does not change during a run; cells are read for every paint.
    const NumberFormat m_numbers;
    Decimal m_markup;
};
