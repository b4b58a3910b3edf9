#include "ledger_list.h"

#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/ledger_model.h"
#include "twips.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// The ledger's table: Tab and Shift+Tab step through the cells typed in place only, Item, Cost,
// Qty., then the next row's Item; the other columns are worked out and never take a cell editor.
class LedgerTableView : public QTableView
{
protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || (action != MoveNext && action != MovePrevious))
            return QTableView::moveCursor(action, modifiers);
        const int columns = model()->columnCount();
        const int step = action == MoveNext ? 1 : -1;
        int row = current.row();
        int column = current.column();
        for (;;) {
            column += step;
            if (column >= columns) {
                column = 0;
                ++row;
            } else if (column < 0) {
                column = columns - 1;
                --row;
            }
            if (row < 0 || row >= model()->rowCount())
                return current;
            if (isTypedInPlace(column))
                return model()->index(row, column);
        }
    }
};

} // namespace

LedgerList::LedgerList(Ledger &ledger, QObject *parent)
    : QObject(parent)
    , m_ledger(ledger)
{
    // While the ledger adds or removes rows, the view's own idea of its current row is not
    // the user's choice: the ledger's selection stands and the view is brought in line after.
    // These connections come before the model's so that they run first.
    const auto holdSelection = [this] {
        m_syncing = true;
    };
    connect(&ledger, &Ledger::rowsAboutToBeInserted, this, holdSelection);
    connect(&ledger, &Ledger::rowsAboutToBeRemoved, this, holdSelection);
    connect(&ledger, &Ledger::aboutToReset, this, holdSelection);
    m_model = new LedgerModel(ledger, this);
    const auto releaseSelection = [this] {
        m_syncing = false;
        queueSelection();
    };
    connect(&ledger, &Ledger::rowsInserted, this, releaseSelection);
    connect(&ledger, &Ledger::rowsRemoved, this, releaseSelection);
    connect(&ledger, &Ledger::reset, this, releaseSelection);

    m_view = new LedgerTableView;
    m_view->setObjectName(u"MSHFlexGrid1"_s);
    m_view->setAccessibleName(u"Ledger"_s);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell is edited on a double click or Enter only: a click on the selected row selects it,
    // so that Delete and Insert then act on the row, not on the text of a cell.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->setDefaultSectionSize(px(300));
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setDefaultSectionSize(px(1500));
    m_view->horizontalHeader()->resizeSection(0, px(4000));
    // What the customer pays, and what it leaves, stand beside the cost.
    QHeaderView *header = m_view->horizontalHeader();
    header->moveSection(header->visualIndex(LedgerView::Price), LedgerColumn::Cost + 1);
    header->moveSection(header->visualIndex(LedgerView::Margin), LedgerColumn::Cost + 2);
    m_view->setMinimumSize(0, 0);
    connectSelection();
}

void LedgerList::connectSelection()
{
    // The row the view shows selected and the ledger's selected row follow each other. The
    // view's current row is not the selection: focus alone makes the first row current without
    // showing it selected, and the commands must not act on a row the user cannot see chosen.
    QItemSelectionModel *selection = m_view->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this, selection] {
        if (m_syncing)
            return;
        const QModelIndexList selected = selection->selectedIndexes();
        m_syncing = true;
        m_ledger.select(selected.isEmpty() ? 0 : selected.first().row() + 1);
        m_syncing = false;
    });
    // A command may move the selection row by row (Qty Total over the whole ledger): the view
    // follows once, when the command is done.
    connect(&m_ledger, &Ledger::selectionChanged, this, [this] {
        if (!m_syncing)
            queueSelection();
    });
}

void LedgerList::queueSelection()
{
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(this, &LedgerList::showSelection, Qt::QueuedConnection);
}

void LedgerList::showSelection()
{
    m_syncQueued = false;
    const int position = m_ledger.selectedPosition();
    m_syncing = true;
    QItemSelectionModel *selection = m_view->selectionModel();
    if (position == 0) {
        selection->clear();
    } else {
        const QModelIndex index = m_model->index(position - 1, 0);
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    }
    m_syncing = false;
}
