#include "ledger_list.h"

#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/ledger_model.h"
#include "document/settings_store.h"
#include "twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The ledger's table: Tab and Shift+Tab step through the cells typed in place only, Item, Cost,
// Price, Qty., then the next row's Item; the other columns are worked out and never take a cell
// editor. The view tells the list when its width changes, for Item to take the width to spare.
class LedgerTableView : public QTableView
{
public:
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTableView::resizeEvent(event);
        if (resized)
            resized();
    }

    // A press on a check box is the box's alone and selects nothing; yet the row whose box the
    // user changes is the row they work on, and Delete must not then remove another one: that
    // row is selected as well.
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPersistentModelIndex index(indexAt(event->position().toPoint()));
        QTableView::mousePressEvent(event);
        if (event->button() != Qt::LeftButton || !index.isValid() || !selectionModel() ||
            event->modifiers().testFlag(Qt::ControlModifier) ||
            selectionModel()->isRowSelected(index.row()))
            return;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || (action != MoveNext && action != MovePrevious))
            return QTableView::moveCursor(action, modifiers);
        // In the order the columns stand on screen.
        const QHeaderView *header = horizontalHeader();
        const int columns = model()->columnCount();
        const int step = action == MoveNext ? 1 : -1;
        int row = current.row();
        int place = header->visualIndex(current.column());
        for (;;) {
            place += step;
            if (place >= columns) {
                place = 0;
                ++row;
            } else if (place < 0) {
                place = columns - 1;
                --row;
            }
            if (row < 0 || row >= model()->rowCount())
                return current;
            const int column = header->logicalIndex(place);
            if (isTypedInPlace(column) || column == LedgerView::Price)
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

    auto *view = new LedgerTableView;
    view->resized = [this] {
        queueFit();
    };
    m_view = view;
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
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->setMinimumSize(0, 0);
    connectSelection();

    // The columns fit what they show whenever that changes.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LedgerList::queueFit);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LedgerList::queueFit);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &LedgerList::queueFit);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &LedgerList::queueFit);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &LedgerList::queueFit);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int oldSize, int newSize) {
                // A column hidden or shown again keeps the width it had.
                if (oldSize > 0 && newSize > 0)
                    columnResized(column, newSize);
            });
    fitColumns();
}

void LedgerList::keepColumnWidthsIn(SettingsStore &store)
{
    m_store = &store;
    m_userWidths =
        readColumnWidths(store.ReadSetting(programKeyPath(), u"LedgerColumnWidths"_s).toString());
    fitColumns();
}

std::map<int, int> LedgerList::readColumnWidths(const QString &stored)
{
    // What cannot be a column and its width is passed over: the columns fit their contents.
    std::map<int, int> widths;
    for (const QString &entry : stored.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u':');
        bool columnRead = false;
        bool widthRead = false;
        const int column = parts.value(0).trimmed().toInt(&columnRead);
        const int width = parts.value(1).trimmed().toInt(&widthRead);
        if (parts.size() == 2 && columnRead && widthRead && column >= 0 && column < 1000 &&
            width > 0 && width <= 20000)
            widths[column] = width;
    }
    return widths;
}

QString LedgerList::writeColumnWidths(const std::map<int, int> &widths)
{
    QStringList entries;
    for (const auto &[column, width] : widths)
        entries.append(u"%1:%2"_s.arg(column).arg(width));
    return entries.join(u',');
}

void LedgerList::queueFit()
{
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(this, &LedgerList::fitColumns, Qt::QueuedConnection);
}

void LedgerList::fitColumns()
{
    m_fitQueued = false;
    QHeaderView *header = m_view->horizontalHeader();
    m_fitting = true;
    int others = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        if (const auto own = m_userWidths.find(column); own != m_userWidths.end())
            header->resizeSection(column, own->second);
        else if (column != LedgerColumn::Item)
            m_view->resizeColumnToContents(column);
        if (column != LedgerColumn::Item)
            others += header->sectionSize(column);
    }
    // Item takes what the other columns leave of the list's width; with little left, it is as
    // wide as its texts, though no wider than the list was made at first.
    if (!m_userWidths.count(LedgerColumn::Item) && !header->isSectionHidden(LedgerColumn::Item)) {
        const QAbstractItemView &list = *m_view;
        const int contents = std::max(list.sizeHintForColumn(LedgerColumn::Item),
                                      header->sectionSizeHint(LedgerColumn::Item));
        const int spare = m_view->viewport()->width() - others;
        header->resizeSection(LedgerColumn::Item, std::max(spare, std::min(contents, px(4000))));
    }
    m_fitting = false;
}

void LedgerList::columnResized(int column, int newSize)
{
    // Any width the list did not give the column itself is the user's.
    if (m_fitting)
        return;
    m_userWidths[column] = newSize;
    if (!m_store || m_storeQueued)
        return;
    m_storeQueued = true;
    QMetaObject::invokeMethod(this, &LedgerList::storeColumnWidths, Qt::QueuedConnection);
}

void LedgerList::storeColumnWidths()
{
    m_storeQueued = false;
    m_store->CreateSettingKey(programKeyPath());
    m_store->WriteSetting(programKeyPath(), u"LedgerColumnWidths"_s,
                          writeColumnWidths(m_userWidths), SettingsStore::Kind::Text);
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
