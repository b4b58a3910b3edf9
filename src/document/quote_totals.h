#pragma once

#include "document/app_error.h"
#include "document/decimal.h"
#include "document/row_facts.h"

#include <QString>

#include <optional>
#include <vector>

class NumberFormat;
class QuoteDocument;

// The charge row's caption as the ADD buttons write it (with its old spelling), and as the
// totals also recognise it, spelt right; the warranty row's standard caption.
QString chargeCaptionAsAdded();
QString chargeCaption();
QString warrantyCaption();
// A charge caption as the ADD buttons write it: one line, trimmed, the standard one for none.
QString usableChargeCaption(const QString &caption);

// The kind a row's texts suggest, for rows of quotes written before rows had kinds: a charge
// row's item holds the charge caption (either spelling), a warranty row's holds the standard
// warranty caption or is the quote's warranty item; a negative cost makes a discount, anything
// else is a part.
bool isChargeItem(const QString &item);
bool isWarrantyItem(const QString &item, const QString &quoteWarrantyItem);
RowKind kindByText(const QString &item, const QString &cost, const QString &quoteWarrantyItem,
                   const NumberFormat &numbers);
// The same with the cost already read (nothing when it is no number).
RowKind kindByText(const QString &item, const std::optional<Decimal> &cost,
                   const QString &quoteWarrantyItem);
// The kind of a row made by paste, by typing or from a product: a part, or a discount when its
// cost is negative.
RowKind kindOfNewRow(const QString &cost, const NumberFormat &numbers);

// A value of the quote read as a number; one that is not keeps its error number and says where
// it is ("the Cost of row 3 (Case)") and what it holds.
Decimal readQuoteValue(const NumberFormat &numbers, const QString &text, const QString &where);
// A row as such messages name it: "row 3 (Case)", the item cut after 40 characters.
QString quoteRowName(int position, const QString &item);

// One row of the quote's sums: its texts as they are shown and printed.
struct TotalsRow
{
    QString item;
    QString price;
    QString quantity;
    QString amount;
    // A row whose price is zero: only its item is shown (in red on a colour printer).
    bool zeroPrice = false;
};

// The quote's sums with the running total, worked out once for the window's totals line and the
// printout: every shown text and the failure, if any, where it happens. Rows show the customer's
// prices (their costs with the quote's markup, or their own prices): with no markup and no own
// prices, their costs. A row included in the row above adds its amount to that row and shows
// nothing of its own; optional rows are apart, outside the total.
struct QuoteTotals
{
    std::vector<TotalsRow> rows;
    // The first value that could not be read (a row's cost or quantity, the markup, the systems
    // count) ends the rows there.
    std::optional<AppError> rowFailure;
    // Checked ledger rows shown (the charge, warranty and optional rows included).
    int checked = 0;

    // The sum of the rows' amounts (one system), with more than one system "3 systems ×
    // $2,337.23" and the sum for them all; the tax on the taxed rows (these and those after the
    // total) and the total, as printed.
    QString subtotal;
    int systems = 1;
    QString systemsLabel;
    QString systemsTotal;
    QString tax;
    QString total;
    std::optional<AppError> taxFailure;

    // Every checked charge row, then every checked warranty row, after the total, with the
    // running amount; the last one's amount is the amount due. Their quantities are for all the
    // systems. A taxed one's tax is in the total.
    std::vector<TotalsRow> afterTotal;

    // The optional rows, each with its own amount (one system).
    std::vector<TotalsRow> options;
};

// The quote's sums: the checked rows, their running totals, the tax at the rate taxText gives,
// the total and the charge and warranty rows after it, up to the first value that cannot be
// read.
QuoteTotals readQuoteTotals(const QuoteDocument &document, const QString &taxText,
                            const NumberFormat &numbers);

// The quote's sums in one line, as the running-total printout has them: "Subtotal: $1,234.00
// Tax (7.25%): $89.47    Total: $1,323.47" ("    3 systems × $1,234.00: $3,702.00" after the
// subtotal for more than one), then "    Amount Due: $…" when charge or warranty rows follow
// the total. A value that cannot be read gives "Totals: " and why instead.
QString quoteTotalsLine(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers);
