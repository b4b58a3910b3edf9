/*
 * Builds the quote's table as printable text, with a running total over the parts, the tax, and
 * charges and warranty added after the total, and holds the captions and rules that tell a row's
 * kind from its text. readQuoteTotals first collects the counted rows into separate lists, with
 * places and prices from customerPlaces and readRowFigures, and only then formats them, since a
 * head's amount is not final until its included rows are in. Errors are kept in the table instead
 * of leaving the function, one slot for boxes and rows and one for the tax stage. quoteTotalsLine
 * condenses the same table into one line.
 */
#include "document/quote_totals.h"

#include "document/ledger.h"
#include "document/line_breaks.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_sums.h"

using namespace Qt::StringLiterals;

QString chargeCaptionAsAdded()
{
    // isChargeItem looks for this exact wording as well as chargeCaption()'s. If either text
    // changes, rows that hold the former wording are no longer recognised as charges.
    return u"Assembly, Devilery, and Setup Charges"_s;
}

QString chargeCaption()
{
    return u"Assembly, Delivery, and Setup Charges"_s;
}

QString usableChargeCaption(const QString &caption)
{
    // Line breaks go before the trim, so a caption made up only of breaks and blanks ends up empty
    // and gets the default.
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
    // The fixed caption may stand anywhere in the item, but the quote's own warranty text must
    // match the whole item, blanks at the ends aside. The test for a blank text is needed, as
    // otherwise each row with a blank item would count as warranty.
    return item.contains(warrantyCaption()) || (!quoteWarrantyItem.trimmed().isEmpty() &&
                                                item.trimmed() == quoteWarrantyItem.trimmed());
}

RowKind kindOfNewRow(const QString &cost, const NumberFormat &numbers)
{
    const std::optional<Decimal> value = numbers.readQuietly(cost);
    // Only a cost that reads as a number below zero makes a discount; blank, unreadable or zero
    // gives a part, and nothing is thrown.
    return value && value->isNegative() ? RowKind::Discount : RowKind::Part;
}

RowKind kindByText(const QString &item, const std::optional<Decimal> &cost,
                   const QString &quoteWarrantyItem)
{
    // The wording is tested before the sign of the cost, so a charge or warranty row with a
    // negative cost keeps its kind. Charge comes first for an item that matches both.
    if (isChargeItem(item))
        return RowKind::Charge;
    if (isWarrantyItem(item, quoteWarrantyItem))
        return RowKind::Warranty;
    return cost && cost->isNegative() ? RowKind::Discount : RowKind::Part;
}

RowKind kindByText(const QString &item, const QString &cost, const QString &quoteWarrantyItem,
                   const NumberFormat &numbers)
{
    // An unreadable cost arrives as no value, which leaves a row without a known caption a part.
    return kindByText(item, numbers.readQuietly(cost), quoteWarrantyItem);
}

Decimal readQuoteValue(const NumberFormat &numbers, const QString &text, const QString &where)
{
    try {
        return numbers.toNumber(text);
    } catch (const AppError &error) {
        // Keeps the error's number and adds the place and the text to its description. A cost of
        // "abc" ends in: the Cost of row 3 (Cable) holds "abc", which is not a number. Errors with
        // another number than TypeMismatch get the wording for too large a value.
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
    // The ellipsis appears only when something was cut: 40 characters show whole, 41 show as 40
    // and the ellipsis.
    if (shown.size() < item.size())
        shown += QChar(0x2026);
    // The item is filled in last, so a "%1" within its text is not taken for a placeholder.
    return u"row %1 (%2)"_s.arg(position).arg(shown);
}

namespace {

QString quantityText(const NumberFormat &numbers, const Decimal &quantity)
{
    // The sign's place is a blank when the quantity is not negative.
    return (quantity.isNegative() ? QString() : u" "_s) + numbers.plain(quantity) + u' ';
}

Decimal whole(int value)
{
    return Decimal::fromPlain(std::to_string(value)).value_or(Decimal());
}

// A checked row as read, with the rows included in it.
struct ReadRow
{
    QString item;
    Decimal price;
    Decimal quantity;
    Decimal amount; // price × quantity, and the included rows' amounts; not rounded
    int included = 0;
    // Its price is nothing: no cost (or an own price of zero).
    bool zero = false;

    // The price shown: with rows included, the amount over the quantity.
    Decimal shownPrice() const
    {
        // The amount must already hold the included rows: 2 × 100.00 with 50.00 included shows
        // 125.00. A zero quantity falls back to the row's own price, as there is nothing to divide
        // by.
        return included > 0 && !quantity.isZero() ? amount.dividedBy(quantity, 2) : price;
    }
    // A row that costs nothing itself still shows figures when its included rows bring its amount
    // above or below zero.
    bool zeroPrice() const { return zero && amount.isZero(); }
};

} // namespace

QuoteTotals readQuoteTotals(const QuoteDocument &document, const QString &taxText,
                            const NumberFormat &numbers)
{
    QuoteTotals table;
    const Ledger &ledger = document.ledger();
    const QString sign = document.currencySign();

    // Parts and discounts in ledger order; every checked charge and warranty row counts after
    // the total, each in ledger order; optional rows apart. A row included in the one above goes
    // where that one goes.
    std::vector<ReadRow> parts;
    std::vector<ReadRow> charges;
    std::vector<ReadRow> warranty;
    std::vector<ReadRow> options;
    // The list that holds the latest head, whose row is back(). A pointer to the row itself would
    // dangle once push_back moves the list.
    std::vector<ReadRow> *head = nullptr;
    Decimal taxed;
    Decimal markup;
    int systems = 1;
    std::optional<AppError> failure;
    try {
        markup = quoteMarkup(document, numbers);
        systems = quoteSystems(document, numbers);
        const std::vector<CustomerPlace> places = customerPlaces(ledger);
        for (int position = 1; position <= ledger.rowCount(); ++position) {
            const CustomerPlace &place = places[static_cast<size_t>(position - 1)];
            if (!place.counted)
                continue;
            const LedgerRow &row = ledger.row(position);
            const RowKind kind = row.facts.kind;
            const QString &item = row.column(LedgerColumn::Item);
            // The names bind by order to the members of RowFigures, so reordering that struct
            // would silently swap the values here.
            const auto [cost, quantity, price] = readRowFigures(row, position, markup, numbers);
            // The amounts as printed: the price in cents times the quantity.
            const Decimal amount = price * quantity;
            // A counted row's head is counted too, and is the last head put in a table.
            const bool intoHead = place.head != position && head != nullptr;
            const bool option = place.optional;
            // Charges and warranty rows count towards the tax too when they are taxed, although
            // their amounts join the total only after it.
            if (!option && isTaxed(row))
                taxed += amount;
            if (intoHead) {
                head->back().amount += amount;
                ++head->back().included;
                continue;
            }
            // Reached only by heads, so rows included in another are not in this count.
            ++table.checked;
            head = option                      ? &options
                   : kind == RowKind::Charge   ? &charges
                   : kind == RowKind::Warranty ? &warranty
                                               : &parts;
            // With an own price, that price decides and the cost does not matter; otherwise a cost
            // of zero is enough.
            const bool zero = row.facts.ownPrice ? price.isZero() : cost.isZero();
            head->push_back({item, price, quantity, amount, 0, zero});
        }
    } catch (const AppError &error) {
        // Rows read before the failure stay in the lists and are still formatted below; the
        // function returns only after that.
        failure = error;
    }

    // The rows with their running total.
    Decimal running;
    for (const ReadRow &read : parts) {
        TotalsRow printed;
        printed.item = read.item;
        printed.zeroPrice = read.zeroPrice();
        if (!printed.zeroPrice) {
            // The amount column carries the running total: rows of 100.00 and 50.00 print 100.00
            // and 150.00. Rows with nothing to show keep these texts empty, and their amount of
            // zero would not change the total.
            running += read.amount;
            printed.price = numbers.money(read.shownPrice());
            printed.quantity = quantityText(numbers, read.quantity);
            printed.amount = numbers.money(running);
        }
        table.rows.push_back(printed);
    }
    for (const ReadRow &read : options) {
        TotalsRow printed;
        printed.item = read.item;
        printed.zeroPrice = read.zeroPrice();
        if (!printed.zeroPrice) {
            printed.price = numbers.money(read.shownPrice());
            printed.quantity = quantityText(numbers, read.quantity);
            // An option prints its own amount and leaves the running total alone.
            printed.amount = numbers.money(read.amount);
        }
        table.options.push_back(printed);
    }
    if (failure) {
        table.rowFailure = failure;
        return table;
    }

    const Decimal count = whole(systems);
    Decimal total;
    try {
        // The running total is rounded once here, before it is multiplied by the systems, so the
        // totals are multiples of the subtotal as printed.
        const Decimal subtotal = running.rounded(2);
        table.subtotal = numbers.amount(subtotal, sign);
        table.systems = systems;
        if (systems > 1) {
            table.systemsLabel =
                u"%1 systems \u00d7 %2"_s.arg(systems).arg(numbers.amount(subtotal, sign));
            table.systemsTotal = numbers.amount(subtotal * count, sign);
        }
        // Read after the subtotal texts are set, so a bad Tax box leaves those filled in while
        // tax, total and the rows after the total stay empty.
        const Decimal rate = readQuoteValue(numbers, taxText, u"the Tax box"_s);
        // Worked out on the taxed amounts as printed, rounded to the cent once.
        const Decimal tax = (taxed.rounded(2) * count * rate).shifted(2).rounded(2);
        total = subtotal * count + tax;
        table.tax = numbers.amount(tax, sign);
        table.total = numbers.amount(total, sign);
    } catch (const AppError &error) {
        table.taxFailure = error;
        return table;
    }

    // The charge rows first, then the warranty rows; each adds its amount for all the systems
    // to the total.
    charges.insert(charges.end(), warranty.begin(), warranty.end());
    for (const ReadRow &read : charges) {
        total += read.amount * count;
        // Quantities after the total cover all the systems: a charge of 1 on a quote for 3 systems
        // prints 3. For a head with included rows both amount and quantity are multiplied, so
        // 250.00 over 2 becomes 750.00 over 6 and the unit price stays 125.00.
        const Decimal quantity = read.quantity * count;
        const Decimal price = read.included > 0 && !quantity.isZero()
                                  ? (read.amount * count).dividedBy(quantity, 2)
                                  : read.price;
        // The amount shown is the total so far, not the row's own, so the last row holds the sum
        // due.
        table.afterTotal.push_back({read.item, numbers.money(price),
                                    quantityText(numbers, quantity), numbers.amount(total, sign),
                                    false});
    }
    return table;
}

QString quoteTotalsLine(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers)
{
    const QuoteTotals table = readQuoteTotals(document, taxText, numbers);
    // At most one of the two is set, as readQuoteTotals returns early on a row failure before the
    // tax stage.
    for (const std::optional<AppError> *failure : {&table.rowFailure, &table.taxFailure}) {
        if (*failure)
            return u"Totals: "_s + (*failure)->description();
    }
    QString line = u"Subtotal: "_s + table.subtotal;
    if (table.systems > 1)
        line += u"    "_s + table.systemsLabel + u": "_s + table.systemsTotal;
    line +=
        u"    Tax ("_s + taxText.trimmed() + u"%): "_s + table.tax + u"    Total: "_s + table.total;
    // Without charge or warranty rows the total is already the final sum, and no amount due is
    // added.
    if (!table.afterTotal.empty())
        line += u"    Amount Due: "_s + table.afterTotal.back().amount;
    return line;
}
