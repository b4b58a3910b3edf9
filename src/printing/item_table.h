#pragma once

#include "document/app_error.h"
#include "document/decimal.h"

#include <QString>

#include <optional>
#include <vector>

struct LayoutRun;

// One printed line of the item table: its texts as they are printed.
struct TableLine
{
    QString item;
    QString cost;
    QString quantity;
    QString amount;
    // A row whose cost is zero: only its item is printed (in red on a colour printer).
    bool zeroCost = false;
};

// The item table worked out before it is drawn: every printed text and the failure, if any,
// where it happens.
struct TableRows
{
    std::vector<TableLine> rows;
    // A value of the row after the last one that could not be read ends the table there.
    std::optional<AppError> rowFailure;
    // Checked ledger rows counted by the table (the charge and warranty rows included).
    int checked = 0;

    QString tax;
    QString total;
    std::optional<AppError> taxFailure;

    // The charge and warranty rows printed after the total, with the running amount.
    std::vector<TableLine> afterTotal;
    std::optional<AppError> afterTotalFailure;
};

// Reads the checked rows, works out the running totals, tax, total and the amounts after the
// total, the size of the table's text and its columns. Reads nothing it could fail on later.
void prepareTable(LayoutRun &run);

// The table's heading line at y: the product name and the column captions.
void printTableHeading(LayoutRun &run, double y);

// The item table, the tax and total block, and the charge and warranty rows after the total.
// Returns false when the stop flag ended the run.
bool printItemTable(LayoutRun &run);

// Whether a checked row is the charge row or the warranty row, printed after the total.
bool isChargeItem(const QString &item);
bool isWarrantyItem(const QString &item, const QString &quoteWarrantyItem);
