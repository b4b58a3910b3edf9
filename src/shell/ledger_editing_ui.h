#pragma once

#include <QObject>

class frmMain;

// The main window's ledger editing: the ledger list's keys, header clicks and pop-up menu, and
// the product list's checks, clicks, keys and pop-up menu that bring products into the ledger.
class LedgerEditingUi : public QObject
{
    Q_OBJECT

public:
    explicit LedgerEditingUi(frmMain &window);

private:
    frmMain &m_window;
};
