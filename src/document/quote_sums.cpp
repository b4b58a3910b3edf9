/*
 * Prices the ledger's rows and adds them up into the quote's subtotal, tax, cost and margin.
 * readQuoteSums drives the work: it reads the quote's boxes, asks customerPlaces where each row
 * goes, has readRowFigures price each counted row, and folds included rows into their heads before
 * any total is formed. The box readers return nothing for a text that will not do, and quoteMarkup
 * and quoteSystems turn that into an AppError with the matching warning. readQuoteSums catches
 * such an error and returns it in its result, where quoteSumsLine finds it and prints it instead
 * of figures.
 */
#include "document/quote_sums.h"

#include "document/ledger.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"

using namespace Qt::StringLiterals;

namespace {

Decimal whole(int value)
{
    return Decimal::fromPlain(std::to_string(value)).value_or(Decimal());
}

// Strict: equal values give false. The limits in readMarkup and readSystems rest on this, one to
// shut -100 out and the other to let 1 and 32767 in.
bool isBelow(const Decimal &a, const Decimal &b)
{
    return (a - b).isNegative();
}

// The most systems one quote is for, as the ledger's positions are 16-bit.
constexpr int MostSystems = 32767;

} // namespace

Decimal rowMarkup(const RowFacts &facts, const Decimal &quoteMarkup)
{
    // A row's own markup wins whatever its kind, so a charge or discount can carry one, and an own
    // markup of zero shields a part from the quote's.
    if (facts.ownMarkup)
        return *facts.ownMarkup;
    return facts.kind == RowKind::Part ? quoteMarkup : Decimal();
}

Decimal rowPrice(const RowFacts &facts, const Decimal &cost, const Decimal &quoteMarkup)
{
    // An own price replaces cost and markup altogether; neither is looked at once it is set.
    if (facts.ownPrice)
        return facts.ownPrice->rounded(2);
    const Decimal markup = rowMarkup(facts, quoteMarkup);
    if (markup.isZero())
        return cost.rounded(2);
    // The percentage is applied before the one rounding: a cost of 10.00 with markup 18 gives
    // 10.00 × 118 = 1180, shifted two places to 11.80.
    return (cost * (whole(100) + markup)).shifted(2).rounded(2);
}

Decimal quoteMarkup(const QuoteDocument &document, const NumberFormat &numbers)
{
    const QString text = document.text(QuoteField::Markup);
    const std::optional<Decimal> markup = readMarkup(text, numbers);
    // The text is quoted as typed, and markupWarning goes through readMarkup again, so the reason
    // given cannot disagree with the refusal.
    if (!markup)
        throw AppError(ErrorNumber::TypeMismatch, u"The Markup % box holds \""_s + text +
                                                      u"\": "_s + markupWarning(text, numbers));
    return *markup;
}

int quoteSystems(const QuoteDocument &document, const NumberFormat &numbers)
{
    const QString text = document.text(QuoteField::Systems);
    const std::optional<int> systems = readSystems(text, numbers);
    if (!systems)
        throw AppError(ErrorNumber::TypeMismatch, u"The Systems box holds \""_s + text + u"\": "_s +
                                                      systemsWarning(text, numbers));
    return *systems;
}

bool pricesDifferFromCosts(const QuoteDocument &document, const NumberFormat &numbers)
{
    const std::optional<Decimal> markup = readMarkup(document.text(QuoteField::Markup), numbers);
    // A markup that cannot be read counts as a difference, so the answer is true without a throw.
    if (!markup || !markup->isZero())
        return true;
    // Unchecked rows are looked at too, and an own price counts even when it equals the cost.
    for (const LedgerRow &row : document.ledger().rows()) {
        if (row.facts.ownPrice || row.facts.ownMarkup)
            return true;
    }
    return false;
}

std::optional<Decimal> readMarkup(const QString &text, const NumberFormat &numbers)
{
    // A blank box means no markup and is no error.
    if (text.trimmed().isEmpty())
        return Decimal();
    const std::optional<Decimal> value = numbers.readQuietly(text);
    // The value must be strictly above -100: -99.5 passes, while -100, which would bring every
    // marked-up price to zero, is refused.
    if (!value || !isBelow(whole(-100), *value))
        return std::nullopt;
    return value;
}

std::optional<int> readSystems(const QString &text, const NumberFormat &numbers)
{
    // A blank box stands for one system.
    if (text.trimmed().isEmpty())
        return 1;
    const std::optional<Decimal> value = numbers.readQuietly(text);
    // Comparing with the value rounded to no decimals refuses 2.5 but not 2. The range test lets 1
    // and 32767 through and refuses 0 and 32768, which also keeps std::stoi below from
    // overflowing.
    if (!value || value->rounded(0) != *value || isBelow(*value, whole(1)) ||
        isBelow(whole(MostSystems), *value))
        return std::nullopt;
    return std::stoi(value->toPlain());
}

QString markupWarning(const QString &text, const NumberFormat &numbers)
{
    if (readMarkup(text, numbers))
        return QString();
    // readMarkup has already refused the text, so if it still reads as a number, only the lower
    // limit can be the reason.
    return numbers.readQuietly(text) ? u"The markup must be above -100 %."_s
                                     : u"The markup must be a percentage, such as 18."_s;
}

QString systemsWarning(const QString &text, const NumberFormat &numbers)
{
    if (readSystems(text, numbers))
        return QString();
    return u"The number of systems must be a whole number from 1 to 32,767."_s;
}

QString ownPriceWarning(RowKind kind, const Decimal &price)
{
    // Zero is allowed for a part, and kinds other than Part are not limited here.
    if (kind == RowKind::Part && price.isNegative())
        return u"A part's price cannot be below zero; a discount row can."_s;
    return QString();
}

std::vector<CustomerPlace> customerPlaces(const Ledger &ledger)
{
    std::vector<CustomerPlace> places;
    places.reserve(static_cast<size_t>(ledger.rowCount()));
    // Zero means no head yet, which works because positions start at 1.
    int head = 0;
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        CustomerPlace place;
        // A head stays the head for all included rows until the next row that is not included.
        // With rows 1 (checked), 2 (included, checked), 3 (unchecked) and 4 (included, checked),
        // row 2 goes into row 1, while row 4 goes into row 3 and is not counted.
        if (row.facts.included && head != 0) {
            place.head = head;
            place.counted = row.checked && ledger.isChecked(head);
            // The included row's own optional flag is ignored; the head decides for the whole
            // group.
            place.optional = ledger.row(head).facts.optional;
        } else {
            // An included row with nothing above it lands here as well and becomes the head of the
            // included rows that follow.
            head = position;
            place.head = position;
            place.counted = row.checked;
            place.optional = row.facts.optional;
        }
        places.push_back(place);
    }
    return places;
}

RowFigures readRowFigures(const LedgerRow &row, int position, const Decimal &quoteMarkup,
                          const NumberFormat &numbers)
{
    const QString &item = row.column(LedgerColumn::Item);
    const RowKind kind = row.facts.kind;
    RowFigures figures;
    // The cost is read even when the row has an own price, so an unreadable cost still throws. It
    // comes before the quantity, so when both are bad the message names the cost.
    figures.cost = readQuoteValue(numbers, row.column(LedgerColumn::Cost),
                                  u"the Cost of "_s + quoteRowName(position, item));
    // A charge or warranty row of an older quote may have no quantity: it is one.
    const QString &qtyText = row.column(LedgerColumn::Qty);
    figures.quantity =
        qtyText.trimmed().isEmpty() && (kind == RowKind::Charge || kind == RowKind::Warranty)
            ? whole(1)
            : readQuoteValue(numbers, qtyText, u"the Qty. of "_s + quoteRowName(position, item));
    // Tested before rowPrice rounds, so an own price of a part just below zero is refused even if
    // it would round to zero.
    if (row.facts.ownPrice) {
        if (const QString why = ownPriceWarning(kind, *row.facts.ownPrice); !why.isEmpty())
            throw AppError(ErrorNumber::TypeMismatch,
                           u"The Price of "_s + quoteRowName(position, item) + u": "_s + why);
    }
    figures.price = rowPrice(row.facts, figures.cost, quoteMarkup);
    return figures;
}

QuoteSums readQuoteSums(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers)
{
    QuoteSums sums;
    const Ledger &ledger = document.ledger();
    try {
        // Read before the rows because each price needs the markup; a bad box is therefore
        // reported ahead of a bad row.
        sums.markup = quoteMarkup(document, numbers);
        sums.systems = quoteSystems(document, numbers);

        // Parts and discounts in ledger order, then charges, then warranty; each row included
        // in the one above goes where that one goes.
        std::vector<SumsRow> parts;
        std::vector<SumsRow> charges;
        std::vector<SumsRow> warranty;
        // Points at the table and not at the row, since push_back may move the rows; the current
        // head is then found with back().
        std::vector<SumsRow> *headTable = nullptr;
        Decimal taxed;
        const std::vector<CustomerPlace> places = customerPlaces(ledger);
        for (int position = 1; position <= ledger.rowCount(); ++position) {
            const CustomerPlace &place = places[static_cast<size_t>(position - 1)];
            if (!place.counted)
                continue;
            const LedgerRow &row = ledger.row(position);
            const QString &item = row.column(LedgerColumn::Item);
            SumsRow line;
            line.position = position;
            line.item = item;
            line.kind = row.facts.kind;
            line.taxed = isTaxed(row);
            const RowFigures figures = readRowFigures(row, position, sums.markup, numbers);
            line.cost = figures.cost;
            line.quantity = figures.quantity;
            line.price = figures.price;
            // Rounded per row, so the totals add up the same cents that each row holds.
            line.amount = (line.price * line.quantity).rounded(2);
            line.costAmount = (line.cost * line.quantity).rounded(2);

            // A counted row's head is counted too, and is the last head put in a table.
            const bool intoHead = place.head != position;
            const bool option = place.optional;
            // Tax follows each row's own flag, even inside a head: an untaxed row included in a
            // taxed one stays out of the tax base. Optional rows touch neither the base nor
            // someUntaxed.
            if (!option) {
                if (line.taxed)
                    taxed += line.amount;
                else
                    sums.someUntaxed = true;
            }
            if (intoHead) {
                SumsRow &into = headTable->back();
                // The included amount is added as it is, not times the head's quantity: a head of
                // 2 × 100.00 with 1 × 50.00 included comes to 250.00.
                into.amount += line.amount;
                into.costAmount += line.costAmount;
                ++into.included;
                continue;
            }
            headTable = &parts;
            // Optional is tested before the kind, so an optional charge goes with the options and
            // not with the charges.
            if (option)
                headTable = &sums.options;
            else if (line.kind == RowKind::Charge)
                headTable = &charges;
            else if (line.kind == RowKind::Warranty)
                headTable = &warranty;
            headTable->push_back(std::move(line));
        }
        // The three tables are joined only after the loop, so when a row fails, rows stays empty.
        sums.rows = std::move(parts);
        sums.rows.insert(sums.rows.end(), charges.begin(), charges.end());
        sums.rows.insert(sums.rows.end(), warranty.begin(), warranty.end());

        // A row with rows included shows its amount over its quantity as its price, when that
        // comes to whole cents.
        const auto addUp = [](std::vector<SumsRow> &lines, Decimal &amounts, Decimal &costs) {
            for (SumsRow &line : lines) {
                amounts += line.amount;
                costs += line.costAmount;
                // With 250.00 over 2 the price becomes 125.00 and is exact; 350.00 over 3 gives
                // 116.67, which makes 350.01, so priceExact turns false. A quantity of zero is
                // left alone as it cannot be divided by.
                if (line.included > 0 && !line.quantity.isZero()) {
                    line.price = line.amount.dividedBy(line.quantity, 2);
                    line.priceExact = (line.price * line.quantity).rounded(2) == line.amount;
                }
            }
        };
        Decimal costs;
        addUp(sums.rows, sums.subtotal, costs);
        Decimal optionCosts;
        addUp(sums.options, sums.optionsTotal, optionCosts);

        const Decimal count = whole(sums.systems);
        sums.systemsTotal = sums.subtotal * count;
        sums.costTotal = (costs * count).rounded(2);
        sums.margin = sums.systemsTotal - sums.costTotal;
        // Guards the division. For a price of 1,180.00 and a cost of 1,000.00 it gives 18000 /
        // 1180, or 15.3.
        if (!sums.systemsTotal.isZero())
            sums.marginPercent = (sums.margin * whole(100)).dividedBy(sums.systemsTotal, 1);
        // Read last, so a bad Tax box is reported only when the rows and the other boxes were
        // fine.
        sums.taxRate = readQuoteValue(numbers, taxText, u"the Tax box"_s);
        // Worked out on the taxed amounts as printed.
        sums.taxBase = taxed * count;
        sums.tax = (sums.taxBase * sums.taxRate).shifted(2).rounded(2);
        sums.total = sums.systemsTotal + sums.tax;
    } catch (const AppError &error) {
        sums.failure = error;
        return sums;
    }
    return sums;
}

QString quoteSumsLine(const QuoteDocument &document, const QString &taxText,
                      const NumberFormat &numbers)
{
    const QuoteSums sums = readQuoteSums(document, taxText, numbers);
    // Must come before any figure is used, as the sums stop at the point of the failure.
    if (sums.failure)
        return u"Totals: "_s + sums.failure->description();
    const QString sign = document.currencySign();
    QString line;
    if (sums.systems > 1)
        line = u"%1 systems \u00d7 %2    "_s.arg(sums.systems)
                   .arg(numbers.amount(sums.subtotal, sign));
    line += u"Cost: "_s + numbers.amount(sums.costTotal, sign) + u"    Price: "_s +
            numbers.amount(sums.systemsTotal, sign) + u"    Margin: "_s +
            numbers.amount(sums.margin, sign);
    if (sums.marginPercent)
        line += u" ("_s + numbers.plain(*sums.marginPercent) + u"%)"_s;
    line += u"    Tax ("_s + taxText.trimmed() + u"%): "_s + numbers.amount(sums.tax, sign) +
            u"    Total: "_s + numbers.amount(sums.total, sign);
    return line;
}
