#pragma once

#include <QMainWindow>

#include <memory>

class Dialogs;
class Ledger;
class QCheckBox;
class QLineEdit;
class QTableView;
class QuoteBrowserGrid;
class QuoteHistory;

namespace Ui {
class frmQPrev;
}

// The quote browser: the item rows of the quote being opened, shown in a grid before
// "Load to ledger" puts them into the ledger. It owns the grid and the grid's reading settings
// (delimiter and the two flags), which sit in hidden controls the user never sees. Closing it
// with its window control discards it; loading hides it.
class frmQPrev : public QMainWindow
{
    Q_OBJECT

public:
    // The ledger, the dialogs and the history are the main window's; they must outlive this
    // window. With a history, loading is one step of it.
    frmQPrev(Ledger &ledger, Dialogs &dialogs, QWidget *parent = nullptr,
             QuoteHistory *history = nullptr);
    ~frmQPrev() override;

    QuoteBrowserGrid &grid() { return *m_grid; }
    QTableView *gridView() const;

    // While a quote is read: the busy pointer, the grid hidden when its flag says so, and the
    // window drawn once. Afterwards: column 0 at 5000 twips, the grid back, the normal pointer.
    void setBusy(bool busy);

    // True once the window was closed by the user: it is about to go and must not be reused.
    bool isDiscarded() const { return m_discarded; }

    // Operations, "Load to ledger": the grid's rows replace the ledger's; hides the window
    // when every row was loaded, and says so.
    bool loadRowsIntoLedger();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Brings the hidden controls in line with the grid's settings (the reader changes them).
    void showSettings();

    Ledger &m_ledger;
    Dialogs &m_dialogs;
    QuoteHistory *m_history = nullptr;
    QuoteBrowserGrid *m_grid = nullptr;
    std::unique_ptr<Ui::frmQPrev> m_ui;
    QLineEdit *m_delimiter = nullptr;
    QCheckBox *m_takeColumnCount = nullptr;
    QCheckBox *m_hideWhileLoading = nullptr;
    bool m_busy = false;
    bool m_hidGrid = false;
    bool m_discarded = false;
};
