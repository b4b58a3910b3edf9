#pragma once

#include "line_breaks.h"

#include <QString>

#include <array>

// The ledger's columns, numbered as every part of the program refers to them.
namespace LedgerColumn {
constexpr int Item = 0;
constexpr int Cost = 1;
constexpr int RunningTotal = 2;
constexpr int Qty = 3;
constexpr int ExtCost = 4;
constexpr int ExtRunningTotal = 5;
constexpr int Link = 6;
constexpr int NonTaxable = 7;
constexpr int Count = 8;
} // namespace LedgerColumn

// One ledger row: a check box and eight one-line text columns, all empty and unchecked when new.
struct LedgerRow
{
    bool checked = false;
    std::array<QString, LedgerColumn::Count> columns;

    const QString &column(int index) const { return columns.at(static_cast<size_t>(index)); }
    void setColumn(int index, const QString &text)
    {
        columns.at(static_cast<size_t>(index)) = withoutLineBreaks(text);
    }

    friend bool operator==(const LedgerRow &a, const LedgerRow &b)
    {
        return a.checked == b.checked && a.columns == b.columns;
    }
};
