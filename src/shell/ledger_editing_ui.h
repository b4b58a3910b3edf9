#pragma once

#include <QObject>
#include <QPersistentModelIndex>

#include <functional>
#include <vector>

class CatalogueUi;
class Clipboard;
class Dialogs;
class LedgerModel;
class QAction;
class QMenu;
class QTableView;
class QTreeView;
class QuoteDocument;
class QuoteHistory;
class WindowFrame;

// The main window's ledger editing: the Edit menu's ledger commands with Undo and Redo, and
// their keys (F2 and F3 anywhere in the window), the ledger list's keys, typing and header clicks
// and its pop-up menu, and the product list's checks, clicks, keys and pop-up menu that bring
// products into the ledger. Every change of the ledger is one step of the quote's history.
class LedgerEditingUi : public QObject
{
    Q_OBJECT

public:
    // editMenu is the ledger list's pop-up menu; the products come from the catalogue.
    LedgerEditingUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                    Clipboard &clipboard, QTableView &ledgerView, LedgerModel &ledgerModel,
                    QMenu &editMenu, CatalogueUi &catalogue, QObject *parent);
    ~LedgerEditingUi() override;

    // The state of Edit, "Replace Edit": on, a checked product overwrites the selected row.
    bool replaceEdit() const;

    // The Edit menu's items, in their order on the menu.
    QAction *undoItem() const { return m_undo; }
    QAction *redoItem() const { return m_redo; }
    QAction *replaceItem() const { return m_replace; }
    QAction *copyItem() const { return m_copy; }
    QAction *pasteItem() const { return m_paste; }
    QAction *checkAllItem() const { return m_checkAll; }
    QAction *uncheckAllItem() const { return m_uncheckAll; }
    QAction *quantityItem() const { return m_quantity; }
    QAction *quantityTotalItem() const { return m_quantityTotal; }
    QAction *priceItem() const { return m_price; }
    QAction *costItem() const { return m_cost; }
    QAction *linkItem() const { return m_link; }
    QAction *addLocationItem() const { return m_addLocation; }
    QAction *addRowItem() const { return m_addRow; }
    // "Row Kind": the selected row's kind, one of four, checked.
    QMenu *rowKindMenu() const { return m_rowKind; }
    // "Customer Price": "Included in the row above", "Optional", "Own Markup...".
    QMenu *pricingMenu() const { return m_pricing; }
    // "Move Up" and "Move Down" (Alt+Up, Alt+Down): the selected row one place up or down.
    QAction *moveUpItem() const { return m_moveUp; }
    QAction *moveDownItem() const { return m_moveDown; }

    // Runs a change of the ledger as one step of the quote's history, trapped as every window
    // command is (procedure names the command in a report).
    void recordChange(const QString &procedure, const QString &stepName,
                      const std::function<void()> &change);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenuItems();
    void createRowKindMenu();
    void createPricingItems();
    void createMoveItems();
    void showMoveItemsState();
    void setUpSorting();
    void showSortIndicator();
    void createHistoryItems();
    void assignKeys();
    void setUpLedgerList();
    void setUpProductList();
    bool ledgerKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void productCheckChanged(int position);
    void productClicked(const QPersistentModelIndex &index);
    void checkAllProducts();
    void run(const QString &procedure, const std::function<void()> &command);

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    Clipboard &m_clipboard;
    QTableView &m_ledgerView;
    LedgerModel &m_ledgerModel;
    CatalogueUi &m_catalogue;
    QMenu *m_editMenu = nullptr;
    QMenu *m_supplierMenu = nullptr;
    QTreeView *m_products = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_replace = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_checkAll = nullptr;
    QAction *m_uncheckAll = nullptr;
    QAction *m_quantity = nullptr;
    QAction *m_quantityTotal = nullptr;
    QAction *m_price = nullptr;
    QAction *m_cost = nullptr;
    QAction *m_link = nullptr;
    QAction *m_addLocation = nullptr;
    QAction *m_addRow = nullptr;
    QMenu *m_rowKind = nullptr;
    QMenu *m_pricing = nullptr;
    QAction *m_included = nullptr;
    QAction *m_optional = nullptr;
    QAction *m_ownMarkup = nullptr;
    QAction *m_moveUp = nullptr;
    QAction *m_moveDown = nullptr;
    // The column the rows were last sorted by (-1: none since the rows last changed otherwise)
    // and in which order: a second click on its heading reverses it.
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sorting = false;
    // The widgets whose keys and mouse presses are watched.
    QObject *m_ledgerKeys = nullptr;
    QObject *m_productKeys = nullptr;
    std::vector<QObject *> m_ledgerMouse;
    std::vector<QObject *> m_productMouse;
    // Set when a product's box changes; a click that changed a box opens no link.
    bool m_checkChangedSincePress = false;
};
