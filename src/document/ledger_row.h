#pragma once

#include "line_breaks.h"
#include "row_facts.h"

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

// One ledger row: a check box, eight one-line text columns (all empty and unchecked when new)
// and the row's facts.
struct LedgerRow
{
    bool checked = false;
    std::array<QString, LedgerColumn::Count> columns;
    RowFacts facts;

    const QString &column(int index) const { return columns.at(static_cast<size_t>(index)); }
    void setColumn(int index, const QString &text)
    {
        columns.at(static_cast<size_t>(index)) = withoutLineBreaks(text);
    }

    friend bool operator==(const LedgerRow &a, const LedgerRow &b)
    {
        return a.checked == b.checked && a.columns == b.columns && a.facts == b.facts;
    }
};

// The Non-Taxable column holds the row's own choice: "1" untaxed, "0" taxed; any other text
// leaves it to the row's kind.
inline bool isTaxed(const LedgerRow &row)
{
    const QString &mark = row.column(LedgerColumn::NonTaxable);
    if (mark == u"1")
        return false;
    if (mark == u"0")
        return true;
    return taxedByDefault(row.facts.kind);
}

// The Non-Taxable mark that makes the row taxed or not: empty when the kind decides the same.
inline QString nonTaxableMark(RowKind kind, bool taxed)
{
    if (taxed == taxedByDefault(kind))
        return QString();
    return taxed ? QStringLiteral("0") : QStringLiteral("1");
}
