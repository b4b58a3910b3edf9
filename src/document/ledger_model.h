#pragma once

#include "numbers.h"

#include <QAbstractTableModel>

#include <functional>

class Ledger;

// Shows the ledger in a table view: eight columns, the check box in the "Item" column. The
// model holds no data of its own. Item, Cost and Qty. are typed in place (Ext. Cost follows the
// cost and quantity). A check box the user changes is written to the ledger and announced by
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

    // The column captions, "Item" to "Non-Taxable".
    static QString columnCaption(int column);

    Ledger &ledger() const { return m_ledger; }

    // How a change made in the list reaches the ledger: by default it is made at once; the
    // window runs it as one step of the quote's history named stepName ("Edit Cost", "Check
    // Row") and works out the running totals after it.
    using ChangeRunner =
        std::function<void(const QString &stepName, const std::function<void()> &change)>;
    void setChangeRunner(ChangeRunner runner) { m_runChange = std::move(runner); }

signals:
    void checkToggledByUser(int position);

private:
    void runChange(const QString &stepName, const std::function<void()> &change);

    Ledger &m_ledger;
    ChangeRunner m_runChange;
    // The user's locale does not change during a run; cells are read for every paint.
    const NumberFormat m_numbers;
};
