#pragma once

#include <QAbstractTableModel>

class Ledger;

// Shows the ledger in a table view: eight columns, the check box in the "Item" column. The
// model holds no data of its own. A check box the user changes is written to the ledger and
// announced by checkToggledByUser so that the window can recompute the totals.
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

signals:
    void checkToggledByUser(int position);

private:
    Ledger &m_ledger;
};
