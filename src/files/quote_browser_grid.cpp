/*
 * Stores text cells in rows that may be shorter than the grid, and shows them to a view as a table
 * one row shorter, since grid row 0 stands for the header. A change of size resets the model
 * unless a load is open; loads nest, and only the outermost pair announces the reset. Reading or
 * writing outside the current size raises an error instead of growing the grid, so rows and
 * columns must be set before cells are filled.
 */
#include "quote_browser_grid.h"

#include "document/app_error.h"

using namespace Qt::StringLiterals;

QuoteBrowserGrid::QuoteBrowserGrid(QObject *parent)
    : QAbstractTableModel(parent)
    , m_cells(2)
    , m_delimiter(u","_s)
    , m_caption(u"CSV Import"_s)
{}

void QuoteBrowserGrid::resize(int rows, int columns)
{
    if (rows < 0 || columns < 0)
        raiseError(ErrorNumber::InvalidPropertyValue);
    if (m_loadDepth == 0)
        beginResetModel();
    // Rows are added one at a time while a file is read: only a narrower grid visits them all.
    const bool narrower = columns < m_columns;
    m_rows = rows;
    m_columns = columns;
    m_cells.resize(static_cast<size_t>(rows));
    // Cells past the new width are dropped for good, or widening the grid again would bring their
    // old text back.
    if (narrower) {
        for (auto &row : m_cells) {
            if (row.size() > static_cast<size_t>(columns))
                row.resize(static_cast<size_t>(columns));
        }
    }
    if (m_loadDepth == 0)
        endResetModel();
}

void QuoteBrowserGrid::setGridRows(int rows)
{
    resize(rows, m_columns);
}

void QuoteBrowserGrid::setGridColumns(int columns)
{
    resize(m_rows, columns);
}

void QuoteBrowserGrid::clearCells()
{
    if (m_loadDepth == 0)
        beginResetModel();
    // The column count is left alone: a grid five wide is still five wide afterwards.
    m_cells.assign(2, {});
    m_rows = 2;
    if (m_loadDepth == 0)
        endResetModel();
}

QString QuoteBrowserGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        raiseError(ErrorNumber::NoSuchListPosition);
    const auto &cells = m_cells[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)]
                                                      : QString();
}

void QuoteBrowserGrid::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        raiseError(ErrorNumber::NoSuchListPosition);
    auto &cells = m_cells[static_cast<size_t>(row)];
    // A row grows only as far as it is written: column 3 of an empty row makes four cells, and
    // cell() reads the rest as empty.
    if (cells.size() <= static_cast<size_t>(column))
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = text;
    // Grid row 1 is model row 0, and the header row has no model index to announce. During a load
    // the closing reset covers the change.
    if (m_loadDepth == 0 && row >= 1)
        emit dataChanged(index(row - 1, column), index(row - 1, column));
}

void QuoteBrowserGrid::beginLoad()
{
    if (m_loadDepth++ == 0)
        beginResetModel();
}

void QuoteBrowserGrid::endLoad()
{
    if (--m_loadDepth == 0)
        endResetModel();
}

void QuoteBrowserGrid::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

int QuoteBrowserGrid::rowCount(const QModelIndex &parent) const
{
    // A grid set to no rows would otherwise report -1.
    return parent.isValid() ? 0 : std::max(0, m_rows - 1);
}

int QuoteBrowserGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant QuoteBrowserGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.row() + 1, index.column());
}

QVariant QuoteBrowserGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The header row is empty; the rows are numbered as the file's item rows.
    return orientation == Qt::Vertical ? QVariant(section + 1) : QVariant(QString());
}
