#pragma once

#include "document/app_error.h"
#include "document/decimal.h"

#include <QString>

#include <optional>
#include <vector>

class NumberFormat;
class QuoteDocument;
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

    // The sum of the printed amounts, the tax on it and the total, as printed.
    QString subtotal;
    QString tax;
    QString total;
    std::optional<AppError> taxFailure;

    // The charge and warranty rows printed after the total, with the running amount.
    std::vector<TableLine> afterTotal;
    std::optional<AppError> afterTotalFailure;
};

// The item table of a quote as it prints: the checked rows, their running totals, the tax at
// the rate taxText gives, the total and the rows after it, each up to the first value that
// cannot be read. Needs no page: the window's totals line shows the same figures.
TableRows readItemTable(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers);

// The quote's sums in one line, as the printout has them: "Subtotal: $1,234.00    Tax (7.25%):
// $89.47    Total: $1,323.47", then "    Amount Due: $…" when charge or warranty rows follow
// the total. A value that cannot be read gives "Totals: " and why instead.
QString quoteTotalsLine(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers);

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
