#pragma once

#include <QObject>

#include <map>

class Ledger;
class LedgerModel;
class QTableView;
class SettingsStore;

// The main window's ledger list: the ledger's model, the view that shows it, and the row the
// view shows selected kept in step with the ledger's selected row. The window places the view.
// The columns fit their contents and Item takes the width to spare, except the columns the user
// gave a width of their own.
class LedgerList : public QObject
{
    Q_OBJECT

public:
    LedgerList(Ledger &ledger, QObject *parent);

    LedgerModel &model() { return *m_model; }
    QTableView *view() const { return m_view; }

    // The widths the user gives the columns are kept in the store, under the program's key, as
    // "LedgerColumnWidths"; those it keeps already are given to the columns now.
    void keepColumnWidthsIn(SettingsStore &store);
    // The widths the user gave, by column, as the store keeps them ("0:250,3:40").
    static std::map<int, int> readColumnWidths(const QString &stored);
    static QString writeColumnWidths(const std::map<int, int> &widths);

private:
    void queueFit();
    void fitColumns();
    void columnResized(int column, int newSize);
    void storeColumnWidths();
    void connectSelection();
    void queueSelection();
    void showSelection();

    Ledger &m_ledger;
    LedgerModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    bool m_syncing = false;
    bool m_syncQueued = false;
    SettingsStore *m_store = nullptr;
    std::map<int, int> m_userWidths;
    bool m_fitting = false;
    bool m_fitQueued = false;
    bool m_storeQueued = false;
};
