#include "document/quote_totals.h"

#include "document/ledger.h"
#include "document/line_breaks.h"
#include "document/numbers.h"
#include "document/quote_document.h"

using namespace Qt::StringLiterals;

QString chargeCaptionAsAdded()
{
    return u"Assembly, Devilery, and Setup Charges"_s;
}

QString chargeCaption()
{
    return u"Assembly, Delivery, and Setup Charges"_s;
}

QString usableChargeCaption(const QString &caption)
{
    const QString line = withoutLineBreaks(caption).trimmed();
    return line.isEmpty() ? chargeCaptionAsAdded() : line;
}

QString warrantyCaption()
{
    return u"3 Year On-Site Next Day on Parts and Labor 24 x 7"_s;
}

bool isChargeItem(const QString &item)
{
    return item.contains(chargeCaption()) || item.contains(chargeCaptionAsAdded());
}

bool isWarrantyItem(const QString &item, const QString &quoteWarrantyItem)
{
    return item.contains(warrantyCaption()) || (!quoteWarrantyItem.trimmed().isEmpty() &&
                                                item.trimmed() == quoteWarrantyItem.trimmed());
}

RowKind kindOfNewRow(const QString &cost, const NumberFormat &numbers)
{
    const std::optional<Decimal> value = numbers.readQuietly(cost);
    return value && value->isNegative() ? RowKind::Discount : RowKind::Part;
}

RowKind kindByText(const QString &item, const std::optional<Decimal> &cost,
                   const QString &quoteWarrantyItem)
{
    if (isChargeItem(item))
        return RowKind::Charge;
    if (isWarrantyItem(item, quoteWarrantyItem))
        return RowKind::Warranty;
    return cost && cost->isNegative() ? RowKind::Discount : RowKind::Part;
}

RowKind kindByText(const QString &item, const QString &cost, const QString &quoteWarrantyItem,
                   const NumberFormat &numbers)
{
    return kindByText(item, numbers.readQuietly(cost), quoteWarrantyItem);
}

Decimal readQuoteValue(const NumberFormat &numbers, const QString &text, const QString &where)
{
    try {
        return numbers.toNumber(text);
    } catch (const AppError &error) {
        const QString what = error.number() == ErrorNumber::TypeMismatch
                                 ? u", which is not a number."_s
                                 : u", a number too large to print."_s;
        throw AppError(error.number(), AppError::standardDescription(error.number()) + u": "_s +
                                           where + u" holds \""_s + text + u'"' + what);
    }
}

QString quoteRowName(int position, const QString &item)
{
    QString shown = item.left(40);
    if (shown.size() < item.size())
        shown += QChar(0x2026);
    return u"row %1 (%2)"_s.arg(position).arg(shown);
}

namespace {

QString quantityText(const NumberFormat &numbers, const Decimal &quantity)
{
    // The sign's place is a blank when the quantity is not negative.
    return (quantity.isNegative() ? QString() : u" "_s) + numbers.plain(quantity) + u' ';
}

} // namespace

QuoteTotals readQuoteTotals(const QuoteDocument &document, const QString &taxText,
                            const NumberFormat &numbers)
{
    QuoteTotals table;
    const Ledger &ledger = document.ledger();
    const QString sign = document.currencySign();

    // Every checked charge and warranty row counts after the total, each in ledger order.
    std::vector<int> chargePositions;
    std::vector<int> warrantyPositions;
    Decimal running;
    Decimal taxed;
    try {
        for (int position = 1; position <= ledger.rowCount(); ++position) {
            if (!ledger.isChecked(position))
                continue;
            ++table.checked;
            const LedgerRow &row = ledger.row(position);
            if (row.facts.kind == RowKind::Charge) {
                chargePositions.push_back(position);
                continue;
            }
            if (row.facts.kind == RowKind::Warranty) {
                warrantyPositions.push_back(position);
                continue;
            }
            const QString &item = row.column(LedgerColumn::Item);
            const QString &costText = row.column(LedgerColumn::Cost);
            const QString &qtyText = row.column(LedgerColumn::Qty);
            const Decimal cost =
                readQuoteValue(numbers, costText, u"the Cost of "_s + quoteRowName(position, item));
            const Decimal quantity =
                readQuoteValue(numbers, qtyText, u"the Qty. of "_s + quoteRowName(position, item));
            TotalsRow printed;
            printed.item = item;
            printed.zeroCost = cost.isZero();
            if (!printed.zeroCost) {
                // The running total adds up the amounts as printed: cost in cents times quantity.
                const Decimal amount = cost.rounded(2) * quantity;
                running += amount;
                if (isTaxed(row))
                    taxed += amount;
                printed.cost = numbers.money(cost);
                printed.quantity = quantityText(numbers, quantity);
                printed.amount = numbers.money(running);
            }
            table.rows.push_back(printed);
        }
    } catch (const AppError &error) {
        table.rowFailure = error;
        return table;
    }

    // The charge rows first, then the warranty rows; each adds its amount to the total.
    std::vector<int> afterTotal = std::move(chargePositions);
    afterTotal.insert(afterTotal.end(), warrantyPositions.begin(), warrantyPositions.end());
    std::vector<Decimal> afterAmounts;
    std::optional<AppError> afterFailure;
    try {
        for (const int position : afterTotal) {
            const LedgerRow &row = ledger.row(position);
            const QString &item = row.column(LedgerColumn::Item);
            const Decimal cost = readQuoteValue(numbers, row.column(LedgerColumn::Cost),
                                                u"the Cost of "_s + quoteRowName(position, item));
            // A charge or warranty row of an older quote may have no quantity: it is one.
            const QString &qtyText = row.column(LedgerColumn::Qty);
            const Decimal quantity =
                qtyText.trimmed().isEmpty()
                    ? Decimal::fromPlain("1").value_or(Decimal())
                    : readQuoteValue(numbers, qtyText,
                                     u"the Qty. of "_s + quoteRowName(position, item));
            const Decimal amount = cost.rounded(2) * quantity;
            if (isTaxed(row))
                taxed += amount;
            afterAmounts.push_back(amount);
            table.afterTotal.push_back(
                {item, numbers.money(cost), quantityText(numbers, quantity), QString(), false});
        }
    } catch (const AppError &error) {
        // The rows before the one that failed are still shown; the tax may miss the rest.
        afterFailure = error;
    }

    Decimal total;
    try {
        const Decimal subtotal = running.rounded(2);
        table.subtotal = numbers.amount(subtotal, sign);
        const Decimal rate = readQuoteValue(numbers, taxText, u"the Tax box"_s);
        // Worked out on the taxed amounts as printed, rounded to the cent once.
        const Decimal tax = (taxed.rounded(2) * rate).shifted(2).rounded(2);
        total = subtotal + tax;
        table.tax = numbers.amount(tax, sign);
        table.total = numbers.amount(total, sign);
    } catch (const AppError &error) {
        table.taxFailure = error;
        table.afterTotal.clear();
        return table;
    }

    for (size_t i = 0; i < afterAmounts.size(); ++i) {
        total += afterAmounts[i];
        table.afterTotal[i].amount = numbers.amount(total, sign);
    }
    table.afterTotalFailure = afterFailure;
    return table;
}

QString quoteTotalsLine(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers)
{
    const QuoteTotals table = readQuoteTotals(document, taxText, numbers);
    for (const auto &failure : {table.rowFailure, table.taxFailure, table.afterTotalFailure}) {
        if (failure)
            return u"Totals: "_s + failure->description();
    }
    QString line = u"Subtotal: "_s + table.subtotal + u"    Tax ("_s + taxText.trimmed() +
                   u"%): "_s + table.tax + u"    Total: "_s + table.total;
    if (!table.afterTotal.empty())
        line += u"    Amount Due: "_s + table.afterTotal.back().amount;
    return line;
}
