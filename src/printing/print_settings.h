#pragma once

#include <QtGlobal>

// The item table's columns: Item, Qty., Unit Price and Amount with the subtotal, tax and total
// under them; or the item, its price, the quantity and the running total.
enum class TableLayout { Amount, RunningTotal };

// The page setup values the layout engine reads. The five numbers are twips, 16-bit, and 0
// means "not set". They live only while the program runs; the table's layout is kept in the
// settings store (PageSetup::storedTableLayout).
struct PrintSettings
{
    qint16 topMargin = 0;
    qint16 bottomMargin = 0;
    qint16 leftMargin = 0;
    qint16 rightMargin = 0;
    qint16 dirColWidth = 0;
    // The page setup's "Print Grid" box, read as it stands each time a quote is laid out.
    bool printGrid = true;
    TableLayout table = TableLayout::Amount;

    // The top margin a quote starts at when none is set; continuation pages start there too.
    static constexpr qint16 DefaultTopMargin = 2160;
    qint16 topMarginOrDefault() const { return topMargin != 0 ? topMargin : DefaultTopMargin; }
};
