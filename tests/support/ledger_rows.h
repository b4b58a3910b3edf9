#pragma once

#include "document/ledger.h"
#include "document/ledger_editing.h"

#include <QStringList>

#include <initializer_list>

// A ledger row as tests write it: checked unless told otherwise, the other texts empty.
struct TestRow
{
    QString item;
    QString cost;
    bool checked = true;
    QString qty = QString();
    QString ext = QString();
    QString link = QString();
    QString nonTaxable = QString();
};

// Appends the rows to the ledger, in order.
inline void fillLedger(Ledger &ledger, std::initializer_list<TestRow> rows)
{
    for (const TestRow &row : rows) {
        const int position = ledger.appendRow(row.item);
        ledger.setText(position, LedgerColumn::Cost, row.cost);
        ledger.setText(position, LedgerColumn::Qty, row.qty);
        ledger.setText(position, LedgerColumn::ExtCost, row.ext);
        ledger.setText(position, LedgerColumn::Link, row.link);
        ledger.setText(position, LedgerColumn::NonTaxable, row.nonTaxable);
        ledger.setChecked(position, row.checked);
    }
}

// One column of every row, top to bottom.
inline QStringList ledgerColumn(const Ledger &ledger, int column)
{
    QStringList texts;
    for (int position = 1; position <= ledger.rowCount(); ++position)
        texts.append(ledger.text(position, column));
    return texts;
}

// Appends a checked row of the kind with its item, cost and quantity; its position.
inline int addCheckedRow(Ledger &ledger, const QString &item, const QString &cost,
                         const QString &qty, RowKind kind = RowKind::Part)
{
    const int position = ledger.appendRow(item);
    ledger.setText(position, LedgerColumn::Cost, cost);
    ledger.setText(position, LedgerColumn::Qty, qty);
    setRowKind(ledger, position, kind);
    ledger.setChecked(position, true);
    return position;
}
