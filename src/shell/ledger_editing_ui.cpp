#include "ledger_editing_ui.h"

#include "catalogue/browser.h"
#include "catalogue/product_list.h"
#include "catalogue/product_transfer.h"
#include "catalogue_ui.h"
#include "document/clipboard_commands.h"
#include "document/currency_rates.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_editing.h"
#include "document/ledger_model.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/quote_sums.h"
#include "document/row_pricing.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>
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

// Whether a key is Alt+Up or Alt+Down, the keys of "Move Up" and "Move Down".
bool isMoveKey(int key, Qt::KeyboardModifiers modifiers)
{
    return (key == Qt::Key_Up || key == Qt::Key_Down) &&
           (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool isRightButtonPress(QEvent *event)
{
    return (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) &&
           static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

} // namespace

LedgerEditingUi::LedgerEditingUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history,
                                 Dialogs &dialogs, Clipboard &clipboard, QTableView &ledgerView,
                                 LedgerModel &ledgerModel, QMenu &editMenu, CatalogueUi &catalogue,
                                 QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_clipboard(clipboard)
    , m_ledgerView(ledgerView)
    , m_ledgerModel(ledgerModel)
    , m_catalogue(catalogue)
    , m_editMenu(&editMenu)
{
    createHistoryItems();
    createMenuItems();
    setUpLedgerList();
    setUpProductList();
    assignKeys();
}

LedgerEditingUi::~LedgerEditingUi() = default;

void LedgerEditingUi::run(const QString &procedure, const std::function<void()> &command)
{
    runWindowCommand(m_dialogs, procedure, command);
}

void LedgerEditingUi::recordChange(const QString &procedure, const QString &stepName,
                                   const std::function<void()> &change)
{
    run(procedure, [&] { m_history.recordLedgerChange(stepName, change); });
}

bool LedgerEditingUi::replaceEdit() const
{
    return m_replace->isChecked();
}

void LedgerEditingUi::createMenuItems()
{
    // "Replace Edit" is a checkable item that toggles its own mark; the copy of a product
    // reads the mark.
    m_replace = makeMenuItem(this, u"mnuReplace"_s, u"Replace &Edit"_s);
    m_replace->setCheckable(true);

    // Each command is one step of the history, named as its menu item reads (without the mark
    // of its letter).
    const auto item = [this](QAction *&member, const QString &name, const QString &caption,
                             std::function<void()> command) {
        member = makeMenuItem(this, name, caption);
        connect(member, &QAction::triggered, this,
                [this, name, step = QString(caption).remove(u'&'), command = std::move(command)] {
                    recordChange(name + u"_Click"_s, step, command);
                });
    };
    item(m_copy, u"mnuCopy"_s, u"&Copy"_s, [this] { copyLedger(m_doc.ledger(), m_clipboard); });
    item(m_paste, u"mnuPaste"_s, u"&Paste"_s,
         [this] { pasteIntoLedger(m_doc.ledger(), m_clipboard, m_dialogs); });
    item(m_checkAll, u"mnuChkAll"_s, u"Check &All"_s,
         [this] { checkAllRows(m_doc.ledger(), m_dialogs); });
    item(m_uncheckAll, u"mnuUnChkAll"_s, u"UnC&heck All"_s,
         [this] { uncheckAllRows(m_doc.ledger(), m_dialogs); });
    item(m_quantity, u"mnuQtyItem"_s, u"&Qty Item"_s,
         [this] { setQuantity(m_doc.ledger(), m_dialogs, RowScope::SelectedRow); });
    item(m_quantityTotal, u"mnuQtyTot"_s, u"Qty &Total"_s,
         [this] { setQuantity(m_doc.ledger(), m_dialogs, RowScope::EveryRow); });
    item(m_price, u"mnuPrice"_s, u"Ed&it Price"_s,
         [this] { editPrice(m_doc.ledger(), m_dialogs, m_doc.currency()); });
    // "Edit Cost" is the ledger list's Ctrl+Alt+E, on the menu where the key shows beside it;
    // chosen or typed, it runs as the key does and reports as the key does.
    m_cost = makeMenuItem(this, u"mnuCost"_s, u"Edit C&ost"_s);
    connect(m_cost, &QAction::triggered, this,
            [this] { ledgerKeyPressed(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier); });
    item(m_link, u"mnuLink"_s, u"Replace H-&Link"_s,
         [this] { editLink(m_doc.ledger(), m_dialogs); });
    m_addLocation = makeMenuItem(this, u"mnuAddLoc"_s, u"A&dd Current Location"_s);
    connect(m_addLocation, &QAction::triggered, this, [this] {
        recordChange(u"mnuAddLoc"_s, u"Add Current Location"_s, [this] {
            setLinkToBrowserPage(m_doc.ledger(), m_dialogs,
                                 m_catalogue.browser().currentLocation());
        });
    });
    // A row at the end, ready to be typed in: its Item is edited at once.
    m_addRow = makeMenuItem(this, u"mnuAddRow"_s, u"Add Ro&w"_s);
    m_addRow->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Insert));
    m_addRow->setShortcutContext(Qt::WindowShortcut);
    connect(m_addRow, &QAction::triggered, this, [this] {
        int position = 0;
        recordChange(u"mnuAddRow_Click"_s, u"Add Row"_s,
                     [&] { position = appendLedgerRow(m_doc.ledger(), m_dialogs); });
        if (position == 0)
            return;
        const QModelIndex index = m_ledgerModel.index(position - 1, LedgerColumn::Item);
        m_ledgerView.setFocus();
        m_ledgerView.setCurrentIndex(index);
        m_ledgerView.scrollTo(index);
        m_ledgerView.edit(index);
    });
    createRowKindMenu();
    createPricingItems();
    createMoveItems();
}

void LedgerEditingUi::createRowKindMenu()
{
    // What a row is decides where it is counted and whether it is taxed; its text does not.
    m_rowKind = new QMenu(u"Row &Kind"_s, &m_frame.mainWindow());
    m_rowKind->setObjectName(u"mnuRowKind"_s);
    m_rowKind->menuAction()->setObjectName(u"mnuRowKind"_s);
    auto *kinds = new QActionGroup(m_rowKind);
    for (const RowKind kind : AllRowKinds) {
        QAction *choice = m_rowKind->addAction(u'&' + rowKindCaption(kind));
        choice->setObjectName(u"mnuKind"_s + rowKindCaption(kind));
        choice->setCheckable(true);
        choice->setData(static_cast<int>(kind));
        kinds->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, kind] {
            recordChange(u"mnuRowKind_Click"_s, u"Row Kind"_s, [&] {
                Ledger &ledger = m_doc.ledger();
                setRowKind(ledger, ledger.selectedPositionOrThrow(), kind);
                updateRunningTotals(ledger, m_dialogs);
            });
        });
    }
    // The choices show the selected row's kind and are off while no row is selected.
    const auto follow = [this] {
        const Ledger &ledger = m_doc.ledger();
        const int selected = ledger.selectedPosition();
        for (QAction *choice : m_rowKind->actions()) {
            choice->setEnabled(selected != 0);
            choice->setChecked(selected != 0 && static_cast<int>(ledger.row(selected).facts.kind) ==
                                                    choice->data().toInt());
        }
    };
    connect(m_rowKind, &QMenu::aboutToShow, this, follow);
    connect(&m_doc.ledger(), &Ledger::selectionChanged, this, follow);
    connect(&m_doc.ledger(), &Ledger::rowsChanged, this, follow);
    follow();
}

void LedgerEditingUi::createPricingItems()
{
    // How the selected row reaches the customer: inside the row above, as an option, or at a
    // markup of its own. Each change is one step.
    const auto mark = [this](QAction *&member, const QString &name, const QString &caption,
                             void (*set)(Ledger &, int, bool)) {
        member = makeMenuItem(this, name, caption);
        member->setCheckable(true);
        connect(member, &QAction::triggered, this, [this, name, caption, set](bool on) {
            recordChange(name + u"_Click"_s, QString(caption).remove(u'&'), [&] {
                Ledger &ledger = m_doc.ledger();
                set(ledger, ledger.selectedPositionOrThrow(), on);
            });
        });
    };
    mark(m_included, u"mnuIncluded"_s, u"Included in the row &above"_s, &setRowIncluded);
    mark(m_optional, u"mnuOptional"_s, u"&Optional"_s, &setRowOptional);
    m_ownMarkup = makeMenuItem(this, u"mnuOwnMarkup"_s, u"Own &Markup..."_s);
    m_ownMarkup->setCheckable(true);
    connect(m_ownMarkup, &QAction::triggered, this, [this] {
        recordChange(u"mnuOwnMarkup_Click"_s, u"Own Markup"_s,
                     [this] { toggleRowOwnMarkup(m_doc.ledger(), m_dialogs, NumberFormat()); });
    });
    m_pricing = new QMenu(u"Cu&stomer Price"_s, &m_frame.mainWindow());
    m_pricing->setObjectName(u"mnuCustomerPrice"_s);
    m_pricing->menuAction()->setObjectName(u"mnuCustomerPrice"_s);
    m_pricing->addActions({m_included, m_optional, m_ownMarkup});
    // The marks show the selected row's, and are off while no row is selected.
    const auto follow = [this] {
        const Ledger &ledger = m_doc.ledger();
        const int selected = ledger.selectedPosition();
        const RowFacts facts = selected != 0 ? ledger.row(selected).facts : RowFacts();
        const std::pair<QAction *, bool> marks[] = {{m_included, facts.included},
                                                    {m_optional, facts.optional},
                                                    {m_ownMarkup, facts.ownMarkup.has_value()}};
        for (const auto &[item, on] : marks) {
            item->setEnabled(selected != 0);
            item->setChecked(on);
        }
        m_ownMarkup->setText(
            facts.ownMarkup ? u"Own &Markup (%1%)"_s.arg(NumberFormat().plain(*facts.ownMarkup))
                            : u"Own &Markup..."_s);
    };
    connect(m_pricing, &QMenu::aboutToShow, this, follow);
    connect(&m_doc.ledger(), &Ledger::selectionChanged, this, follow);
    connect(&m_doc.ledger(), &Ledger::rowsChanged, this, follow);
    follow();
    // A price the Price column cannot take says why where it was typed.
    connect(&m_ledgerModel, &LedgerModel::entryRefused, this,
            [this](const QModelIndex &index, const QString &why) {
                const QRect cell = m_ledgerView.visualRect(index);
                QToolTip::showText(m_ledgerView.viewport()->mapToGlobal(cell.bottomLeft()), why,
                                   &m_ledgerView);
            });
}

void LedgerEditingUi::createMoveItems()
{
    // Alt+Up and Alt+Down while the ledger list has the focus; the list keeps the keys even when
    // the row is at that end (they never move the selection instead).
    const auto item = [this](QAction *&member, const QString &name, const QString &caption,
                             Qt::Key key, RowMove move) {
        member = makeMenuItem(this, name, caption);
        member->setShortcut(QKeySequence(Qt::ALT | key));
        member->setShortcutContext(Qt::WidgetShortcut);
        m_ledgerView.addAction(member);
        connect(member, &QAction::triggered, this,
                [this, name, step = QString(caption).remove(u'&'), move] {
                    recordChange(name + u"_Click"_s, step,
                                 [&] { moveSelectedRow(m_doc.ledger(), m_dialogs, move); });
                });
    };
    item(m_moveUp, u"mnuMoveUp"_s, u"&Move Up"_s, Qt::Key_Up, RowMove::Up);
    item(m_moveDown, u"mnuMoveDown"_s, u"Mo&ve Down"_s, Qt::Key_Down, RowMove::Down);
    // Off without a selected row, where the row or its bundle has nowhere to go, and while the
    // ledger is held; after a hold, once the window has put its commands back. Marking a row
    // included changes where rows can go.
    const Ledger &ledger = m_doc.ledger();
    connect(&ledger, &Ledger::rowsChanged, this, &LedgerEditingUi::showMoveItemsState);
    connect(&ledger, &Ledger::rowsInserted, this, &LedgerEditingUi::showMoveItemsState);
    connect(&ledger, &Ledger::rowsRemoved, this, &LedgerEditingUi::showMoveItemsState);
    connect(&ledger, &Ledger::reset, this, &LedgerEditingUi::showMoveItemsState);
    connect(&ledger, &Ledger::selectionChanged, this, &LedgerEditingUi::showMoveItemsState);
    connect(&m_history, &QuoteHistory::ledgerHeldChanged, this,
            &LedgerEditingUi::showMoveItemsState, Qt::QueuedConnection);
    showMoveItemsState();
}

void LedgerEditingUi::showMoveItemsState()
{
    const bool free = !m_history.isLedgerHeld();
    m_moveUp->setEnabled(free && canMoveSelectedRow(m_doc.ledger(), RowMove::Up));
    m_moveDown->setEnabled(free && canMoveSelectedRow(m_doc.ledger(), RowMove::Down));
}

void LedgerEditingUi::createHistoryItems()
{
    // Undo and Redo name the step they act on ("Undo Delete Row"), and are off while there is
    // none.
    QUndoStack &stack = m_history.undoStack();
    const auto item = [this](QAction *&member, const QString &name, const QString &caption,
                             QKeySequence::StandardKey key, std::function<void()> command) {
        member = makeMenuItem(this, name, caption);
        member->setShortcuts(key);
        member->setShortcutContext(Qt::WindowShortcut);
        member->setEnabled(false);
        connectCommand(member, m_dialogs, name + u"_Click"_s, std::move(command));
    };
    item(m_undo, u"mnuUndo"_s, u"&Undo"_s, QKeySequence::Undo, [&stack] { stack.undo(); });
    item(m_redo, u"mnuRedo"_s, u"&Redo"_s, QKeySequence::Redo, [&stack] { stack.redo(); });
    const auto caption = [](const QString &verb, const QString &step) {
        return step.isEmpty() ? verb : verb + u' ' + step;
    };
    connect(&stack, &QUndoStack::canUndoChanged, m_undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, m_redo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, m_undo,
            [this, caption](const QString &step) { m_undo->setText(caption(u"&Undo"_s, step)); });
    connect(&stack, &QUndoStack::redoTextChanged, m_redo,
            [this, caption](const QString &step) { m_redo->setText(caption(u"&Redo"_s, step)); });
}

void LedgerEditingUi::assignKeys()
{
    // F2 and F3 work anywhere in the window, the header boxes included, as shortcuts of their
    // menu items: the window system hands a shortcut over once per key press, whichever
    // control has the focus and wherever the focus goes while the prompt is open. A key that
    // repeats while held does not ask again.
    m_quantity->setShortcut(Qt::Key_F2);
    m_quantityTotal->setShortcut(Qt::Key_F3);
    for (QAction *item : {m_quantity, m_quantityTotal}) {
        item->setShortcutContext(Qt::WindowShortcut);
        item->setAutoRepeat(false);
    }
    // Copy, Paste and Edit Cost are keys of the ledger list: they act on rows while the list
    // has the focus (never a cell copy), and leave the keys to any other control (a text box
    // copies its text). Only the first key of each standard binding: Shift+Insert stays the
    // list's Insert, and Ctrl+Insert does nothing.
    m_copy->setShortcut(QKeySequence(QKeySequence::Copy));
    m_paste->setShortcut(QKeySequence(QKeySequence::Paste));
    m_cost->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    for (QAction *item : {m_copy, m_paste, m_cost}) {
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setAutoRepeat(false);
        m_ledgerView.addAction(item);
    }
}

void LedgerEditingUi::setUpLedgerList()
{
    QTableView *view = &m_ledgerView;
    // A check box changed or a cell typed by the user is a step of the history, and the
    // running totals follow it.
    m_ledgerModel.setChangeRunner(
        [this](const QString &stepName, const std::function<void()> &change) {
            recordChange(u"MSHFlexGrid1_AfterEdit"_s, stepName, [&] {
                change();
                updateRunningTotals(m_doc.ledger(), m_dialogs);
            });
        });

    // Keys go to the view itself, the mouse to the viewports of the list and its headers.
    m_ledgerKeys = view;
    m_ledgerMouse = {view->viewport(), view->horizontalHeader()->viewport(),
                     view->verticalHeader()->viewport()};
    view->installEventFilter(this);
    for (QObject *area : m_ledgerMouse)
        area->installEventFilter(this);
    // The right button brings up the Edit menu and nothing else.
    view->setContextMenuPolicy(Qt::PreventContextMenu);

    setUpSorting();
}

void LedgerEditingUi::setUpSorting()
{
    // A click on a heading sorts by that column, ascending; a second click on the same heading
    // descending, and so on. The heading shows the order.
    QHeaderView *header = m_ledgerView.horizontalHeader();
    m_ledgerView.setSortingEnabled(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    showSortIndicator();
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (sortsRows(section)) {
            const Qt::SortOrder order = section == m_sortColumn && m_sortOrder == Qt::AscendingOrder
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder;
            const QString caption = m_ledgerModel.headerData(section, Qt::Horizontal).toString();
            // Price and Margin sort by the amounts the list works out for the quote's markup.
            const Decimal markup =
                readMarkup(m_doc.text(QuoteField::Markup), NumberFormat(QLocale()))
                    .value_or(Decimal());
            bool sorted = false;
            m_sorting = true;
            recordChange(u"MSHFlexGrid1_Click"_s, u"Sort by "_s + caption, [&] {
                sortLedgerByColumn(m_doc.ledger(), m_dialogs, section, order, markup);
                sorted = true;
            });
            m_sorting = false;
            if (sorted) {
                m_sortColumn = section;
                m_sortOrder = order;
            }
        }
        // The heading shows the rows' order, whatever the click made of it.
        showSortIndicator();
    });
    // Rows changed by anything but the sort itself (a quote opened or begun anew, an edit, a
    // move, an Undo of the sort) are in no order the list made: the heading shows none, and the
    // next click sorts ascending.
    const auto forgetOrder = [this] {
        if (m_sorting || m_sortColumn == -1)
            return;
        m_sortColumn = -1;
        showSortIndicator();
    };
    const Ledger &ledger = m_doc.ledger();
    connect(&ledger, &Ledger::reset, this, forgetOrder);
    connect(&ledger, &Ledger::rowsChanged, this, forgetOrder);
    connect(&ledger, &Ledger::rowsInserted, this, forgetOrder);
    connect(&ledger, &Ledger::rowsRemoved, this, forgetOrder);
}

void LedgerEditingUi::showSortIndicator()
{
    m_ledgerView.horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
}

void LedgerEditingUi::setUpProductList()
{
    ProductList &products = m_catalogue.products();
    m_products = m_catalogue.productView();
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

    m_supplierMenu = new QMenu(u"Supplier"_s, &m_frame.mainWindow());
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
        // Enter opens the editor of the cell in focus (while a cell is edited its editor, not
        // the list, gets the keys).
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            m_ledgerView.currentIndex().isValid()) {
            m_ledgerView.edit(m_ledgerView.currentIndex());
            return true;
        }
        // Ctrl+Alt+E is "Edit Cost"'s shortcut, which runs it; should the key itself come here,
        // the list keeps it and does nothing more.
        if (ledgerKeyAction(key->key(), key->modifiers()) == LedgerKeyAction::EditCost)
            return true;
        if (isMoveKey(key->key(), key->modifiers())) {
            // The item's shortcut takes its key first: the key comes here when it did not, as
            // while the item is off, and moves nothing else.
            QAction *move = key->key() == Qt::Key_Up ? m_moveUp : m_moveDown;
            if (move->isEnabled())
                move->trigger();
            return true;
        }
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
    QString stepName;
    switch (ledgerKeyAction(key, modifiers)) {
    case LedgerKeyAction::Delete:
        stepName = u"Delete Row"_s;
        break;
    case LedgerKeyAction::Insert:
        stepName = u"Insert Row"_s;
        break;
    case LedgerKeyAction::EditCost:
        stepName = u"Edit Cost"_s;
        break;
    case LedgerKeyAction::None:
        break;
    }
    recordChange(u"MSHFlexGrid1_KeyDown"_s, stepName,
                 [&] { handleLedgerKey(m_doc.ledger(), m_dialogs, key, modifiers); });
    return true;
}

void LedgerEditingUi::productCheckChanged(int position)
{
    m_checkChangedSincePress = true;
    const QString stepName = replaceEdit() ? u"Replace Row"_s : u"Add Product"_s;
    Outcome copied;
    // A product in another currency is converted at the user's rate; a rate the user gives when
    // asked is kept with the others.
    const CurrencyRates kept = CurrencyRates::load(m_catalogue.settings());
    CurrencyRates rates = kept;
    const ProductRates productRates{rates, true, QDate::currentDate()};
    recordChange(u"lvProducts_ItemClick"_s, stepName, [&] {
        copied = transferCheckedProduct(
            m_catalogue.products(), position, m_doc.ledger(), replaceEdit(), m_dialogs,
            [this](const QString &text) { m_frame.setStatusPanelText(2, text); }, &productRates);
    });
    if (rates != kept)
        rates.store(m_catalogue.settings());
    copied.report(m_dialogs);
}

void LedgerEditingUi::productClicked(const QPersistentModelIndex &index)
{
    if (m_checkChangedSincePress || !index.isValid())
        return;
    const int position = index.row() + 1;
    run(u"lvProducts_Click"_s, [&] {
        // Only the browser's page changes: the "Items" page stays in front.
        const QString link = m_catalogue.products().row(position).link;
        openWebAddress(m_catalogue.browser(), m_dialogs, link);
        m_frame.setStatusPanelText(2, link);
        m_history.recordLedgerChange(u"Update Totals"_s,
                                     [this] { updateRunningTotals(m_doc.ledger(), m_dialogs); });
    });
}

void LedgerEditingUi::checkAllProducts()
{
    run(u"Check_All_Products"_s, [this] { checkEveryProduct(m_catalogue.products()); });
}
