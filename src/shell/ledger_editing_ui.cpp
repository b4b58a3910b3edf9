#include "ledger_editing_ui.h"

#include "frm_main.h"

LedgerEditingUi::LedgerEditingUi(frmMain &window)
    : QObject(&window)
    , m_window(window)
{
}

void frmMain::setUpLedgerEditing()
{
    m_ledgerEditing = new LedgerEditingUi(*this);
}
