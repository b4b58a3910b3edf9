#include "ledger_editing_ui.h"

#include "catalogue/browser.h"
#include "catalogue/product_list.h"
#include "catalogue/product_transfer.h"
#include "catalogue_ui.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_editing.h"
#include "document/ledger_model.h"
#include "frm_main.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The keys the ledger list keeps to itself. Delete and Insert belong to the ledger with any
// modifier keys (Ctrl+Insert does nothing rather than copy a cell), and so does Ctrl+Alt+E.
bool isLedgerKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Delete || key == Qt::Key_Insert)
        return true;
    return key == Qt::Key_E && modifiers.testFlag(Qt::ControlModifier) &&
           modifiers.testFlag(Qt::AltModifier);
}

bool isRightButtonPress(QEvent *event)
{
    return (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) &&
           static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

} // namespace

LedgerEditingUi::LedgerEditingUi(frmMain &window)
    : QObject(&window)
    , m_window(window)
{
    setUpLedgerList();
    setUpProductList();
}

void frmMain::setUpLedgerEditing()
{
    m_ledgerEditing = new LedgerEditingUi(*this);
}

bool LedgerEditingUi::replaceEdit() const
{
    return m_replace && m_replace->isChecked();
}

void LedgerEditingUi::setUpLedgerList()
{
    QTableView *view = m_window.m_ledgerView;
    // "Replace Edit" is a checkable item that toggles its own mark; the copy of a product
    // reads the mark.
    m_replace = m_window.findChild<QAction *>(u"mnuReplace"_s);
    m_editMenu = m_window.findChild<QMenu *>(u"mnuEdit"_s);

    // Keys go to the view itself, the mouse to the viewports of the list and its headers.
    m_ledgerKeys = view;
    m_ledgerMouse = {view->viewport(), view->horizontalHeader()->viewport(),
                     view->verticalHeader()->viewport()};
    view->installEventFilter(this);
    for (QObject *area : m_ledgerMouse)
        area->installEventFilter(this);
    // The right button brings up the Edit menu and nothing else.
    view->setContextMenuPolicy(Qt::PreventContextMenu);

    // A header click always sorts ascending: the view keeps no sort order of its own.
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setSortIndicatorShown(false);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString caption =
            m_window.m_ledgerModel->headerData(section, Qt::Horizontal).toString();
        m_window.runCommand(u"MSHFlexGrid1_Click"_s,
                            [&] { sortLedgerByHeader(m_window.m_doc.ledger(), caption); });
    });

    if (QAction *addLocation = m_window.findChild<QAction *>(u"mnuAddLoc"_s)) {
        connect(addLocation, &QAction::triggered, this, [this] {
            m_window.runCommand(u"mnuAddLoc"_s, [this] {
                setLinkToBrowserPage(m_window.m_doc.ledger(), *m_window.m_dialogs,
                                     m_window.catalogue().browser().currentLocation());
            });
        });
    }
}

void LedgerEditingUi::setUpProductList()
{
    ProductList &products = m_window.catalogue().products();
    m_products = m_window.findChild<QTreeView *>(u"lvProducts"_s);
    if (!m_products->model())
        m_products->setModel(&products);

    connect(&products, &ProductList::checkChangedByUser, this,
            &LedgerEditingUi::productCheckChanged);
    connect(m_products, &QAbstractItemView::pressed, this,
            [this] { m_checkChangedSincePress = false; });
    // A click that lands on a check box changes the box first or last, depending on the view;
    // the link is opened once the click is over, and only when no box changed.
    connect(m_products, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const QPersistentModelIndex row(index);
        QMetaObject::invokeMethod(
            this, [this, row] { productClicked(row); }, Qt::QueuedConnection);
    });

    m_productKeys = m_products;
    m_productMouse = {m_products->viewport(), m_products->header()->viewport()};
    m_products->installEventFilter(this);
    for (QObject *area : m_productMouse)
        area->installEventFilter(this);
    m_products->setContextMenuPolicy(Qt::PreventContextMenu);

    m_supplierMenu = new QMenu(u"Supplier"_s, &m_window);
    m_supplierMenu->setObjectName(u"mnuSup"_s);
    m_supplierMenu->setAccessibleName(u"Supplier"_s);
    QAction *checkAll = m_supplierMenu->addAction(u"Check All"_s);
    checkAll->setObjectName(u"mnuAll"_s);
    connect(checkAll, &QAction::triggered, this, &LedgerEditingUi::checkAllProducts);
}

bool LedgerEditingUi::eventFilter(QObject *watched, QEvent *event)
{
    // Only the watched widgets' addresses are compared here: the filter also sees the events
    // of widgets on their way out.
    if (event->type() == QEvent::KeyPress && watched == m_ledgerKeys) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return ledgerKeyPressed(key->key(), key->modifiers());
    }
    if (event->type() == QEvent::KeyPress && watched == m_productKeys) {
        checkAllProducts();
        // Every key checks all products and does nothing else, except that Tab and Shift+Tab
        // still move the focus on, so that the keyboard can always leave the list.
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    if (isRightButtonPress(event)) {
        const auto watches = [watched](const std::vector<QObject *> &areas) {
            return std::find(areas.begin(), areas.end(), watched) != areas.end();
        };
        QMenu *menu = watches(m_ledgerMouse)    ? m_editMenu
                      : watches(m_productMouse) ? m_supplierMenu
                                                : nullptr;
        if (!menu)
            return false;
        // The pop-up is the right button's only effect: the selection stays where it was, so
        // the Edit menu's commands act on the row the user had selected.
        menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool LedgerEditingUi::ledgerKeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isLedgerKey(key, modifiers))
        return false;
    m_window.runCommand(u"MSHFlexGrid1_KeyDown"_s, [&] {
        handleLedgerKey(m_window.m_doc.ledger(), *m_window.m_dialogs, key, modifiers);
    });
    return true;
}

void LedgerEditingUi::productCheckChanged(int position)
{
    m_checkChangedSincePress = true;
    m_window.runCommand(u"lvProducts_ItemClick"_s, [&] {
        transferCheckedProduct(m_window.catalogue().products(), position, m_window.m_doc.ledger(),
                               replaceEdit(), *m_window.m_dialogs, [this](const QString &text) {
                                   m_window.setStatusPanelText(2, text);
                               });
    });
}

void LedgerEditingUi::productClicked(const QPersistentModelIndex &index)
{
    if (m_checkChangedSincePress || !index.isValid())
        return;
    const int position = index.row() + 1;
    m_window.runCommand(u"lvProducts_Click"_s, [&] {
        // Only the browser's page changes: the "Items" page stays in front.
        const QString link = m_window.catalogue().products().row(position).link;
        openWebAddress(m_window.catalogue().browser(), *m_window.m_dialogs, link);
        m_window.setStatusPanelText(2, link);
        updateRunningTotals(m_window.m_doc.ledger(), *m_window.m_dialogs);
    });
}

void LedgerEditingUi::checkAllProducts()
{
    m_window.runCommand(u"Check_All_Products"_s,
                        [this] { checkEveryProduct(m_window.catalogue().products()); });
}
