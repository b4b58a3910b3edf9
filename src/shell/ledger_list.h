#pragma once

#include <QObject>

class Ledger;
class LedgerModel;
class QTableView;

// The main window's ledger list: the ledger's model, the view that shows it, and the row the
// view shows selected kept in step with the ledger's selected row. The window places the view.
class LedgerList : public QObject
{
    Q_OBJECT

public:
    LedgerList(Ledger &ledger, QObject *parent);

    LedgerModel &model() { return *m_model; }
    QTableView *view() const { return m_view; }

private:
    void connectSelection();
    void queueSelection();
    void showSelection();

    Ledger &m_ledger;
    LedgerModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    bool m_syncing = false;
    bool m_syncQueued = false;
};
