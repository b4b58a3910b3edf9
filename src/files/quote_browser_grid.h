#pragma once

#include "quote_facts.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

// The quote browser's grid and its reading settings: the item rows of the quote file being
// opened, before "Load to ledger" brings them into the ledger. Row 0 is an empty header row;
// row k holds the k-th item row of the file, one field per column (item, cost, quantity, link,
// "~CHECKED~"). Also the table model behind the browser's view.
class QuoteBrowserGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QuoteBrowserGrid(QObject *parent = nullptr);

    // Grid rows and columns as the reader counts them, header row included.
    int gridRows() const { return m_rows; }
    int gridColumns() const { return m_columns; }
    void setGridRows(int rows);
    void setGridColumns(int columns);
    // Empties every cell and leaves the header row and one empty row.
    void clearCells();
    QString cell(int row, int column) const;
    // A cell outside the grid is error 35600.
    void setCell(int row, int column, const QString &text);

    // Announce one change for a whole read instead of one per cell.
    void beginLoad();
    void endLoad();

    // The delimiter ("," at first), "take the column count from the next data line" and "hide
    // the grid while loading" (both on at first) and the caption ("CSV Import" at first).
    QString delimiter() const { return m_delimiter; }
    void setDelimiter(const QString &delimiter) { m_delimiter = delimiter; }
    bool takeColumnCount() const { return m_takeColumnCount; }
    void setTakeColumnCount(bool on) { m_takeColumnCount = on; }
    bool hideWhileLoading() const { return m_hideWhileLoading; }
    void setHideWhileLoading(bool on) { m_hideWhileLoading = on; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // What the file read last says of its quote, and its warranty item: loading its rows reads
    // their numbers and kinds by them.
    const QuoteFacts::QuoteRow &fileFacts() const { return m_fileFacts; }
    QString warrantyItem() const { return m_warrantyItem; }
    void setFileFacts(const QuoteFacts::QuoteRow &facts, const QString &warrantyItem)
    {
        m_fileFacts = facts;
        m_warrantyItem = warrantyItem;
    }

    // The model shows the data rows 1 to the last; the empty header row is the view's header.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void captionChanged(const QString &caption);

private:
    void resize(int rows, int columns);

    int m_rows = 2;
    int m_columns = 2;
    std::vector<std::vector<QString>> m_cells; // by row, then column; rows may be short
    QString m_delimiter;
    bool m_takeColumnCount = true;
    bool m_hideWhileLoading = true;
    QString m_caption;
    int m_loadDepth = 0;
    QuoteFacts::QuoteRow m_fileFacts;
    QString m_warrantyItem;
};
