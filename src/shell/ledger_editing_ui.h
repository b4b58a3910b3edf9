#pragma once

#include <QObject>
#include <QPersistentModelIndex>

#include <vector>

class QAction;
class QMenu;
class QTreeView;
class frmMain;

// The main window's ledger editing: the ledger list's keys, header clicks and pop-up menu, and
// the product list's checks, clicks, keys and pop-up menu that bring products into the ledger.
class LedgerEditingUi : public QObject
{
    Q_OBJECT

public:
    explicit LedgerEditingUi(frmMain &window);

    // The state of Edit, "Replace Edit": on, a checked product overwrites the selected row.
    bool replaceEdit() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpLedgerList();
    void setUpProductList();
    bool ledgerKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void productCheckChanged(int position);
    void productClicked(const QPersistentModelIndex &index);
    void checkAllProducts();

    frmMain &m_window;
    QAction *m_replace = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_supplierMenu = nullptr;
    QTreeView *m_products = nullptr;
    // The widgets whose keys and mouse presses are watched.
    QObject *m_ledgerKeys = nullptr;
    QObject *m_productKeys = nullptr;
    std::vector<QObject *> m_ledgerMouse;
    std::vector<QObject *> m_productMouse;
    // Set when a product's box changes; a click that changed a box opens no link.
    bool m_checkChangedSincePress = false;
};
