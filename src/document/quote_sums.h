#pragma once

#include "document/app_error.h"
#include "document/decimal.h"
#include "document/row_facts.h"

#include <QString>

#include <optional>
#include <vector>

class Ledger;
class NumberFormat;
class QuoteDocument;
struct LedgerRow;

// What the integrator pays (the rows' costs) and what the customer pays (their prices). A row's
// price is its own price when it has one, otherwise its cost plus its markup: the row's own
// markup, else the quote's for parts, else none (charges, warranty and discounts keep their
// cost). Prices are rounded to the cent; with no markup and no own prices every price is the
// cost and every amount what it always was.

// The markup in percent a row takes.
Decimal rowMarkup(const RowFacts &facts, const Decimal &quoteMarkup);
// The row's unit price for a cost.
Decimal rowPrice(const RowFacts &facts, const Decimal &cost, const Decimal &quoteMarkup);

// The quote's markup and systems count from its boxes; one that will not do throws why ("The
// Markup % box holds "-100": The markup must be above -100 %.").
Decimal quoteMarkup(const QuoteDocument &document, const NumberFormat &numbers);
int quoteSystems(const QuoteDocument &document, const NumberFormat &numbers);

// Whether some price may differ from its cost: a markup, or a row's own price or markup.
bool pricesDifferFromCosts(const QuoteDocument &document, const NumberFormat &numbers);

// The quote's markup, systems count and tax rate as its boxes give them; why one will not do, in
// a sentence for the box's tooltip ("The markup must be above -100 %.").
std::optional<Decimal> readMarkup(const QString &text, const NumberFormat &numbers);
std::optional<int> readSystems(const QString &text, const NumberFormat &numbers);
QString markupWarning(const QString &text, const NumberFormat &numbers);
QString systemsWarning(const QString &text, const NumberFormat &numbers);
// Why a row's own price will not do: a part's price may not be below zero. Empty when it does.
QString ownPriceWarning(RowKind kind, const Decimal &price);

// Where a ledger row goes on the customer's quote. An included row is printed in its head: the
// nearest row above it that is not included itself, checked or not; it counts only when both are
// checked, and is optional when its head is. A row with no head above it stands on its own.
struct CustomerPlace
{
    bool counted = false;
    int head = 0; // the position of the row it is printed in: its own when it is a head
    bool optional = false;
};
// The place of every row, by position - 1.
std::vector<CustomerPlace> customerPlaces(const Ledger &ledger);

// A counted row's cost, quantity (1 for a charge or warranty row of an older quote that gives
// none) and price, as both customer's tables read them. A cost or quantity that is no number, or
// a part's own price below zero, throws why, naming the row.
struct RowFigures
{
    Decimal cost;
    Decimal quantity;
    Decimal price;
};
RowFigures readRowFigures(const LedgerRow &row, int position, const Decimal &quoteMarkup,
                          const NumberFormat &numbers);

// One row of the customer's table.
struct SumsRow
{
    int position = 0; // in the ledger
    QString item;
    RowKind kind = RowKind::Part;
    bool taxed = true;
    Decimal quantity; // per system; 1 for a charge or warranty row that gives none
    Decimal cost;     // per unit
    Decimal price;    // per unit, to the cent; with rows included: the amount over the quantity
    // Whether price × quantity is the amount: not for a row of several units with rows included
    // whose amount does not divide into cents; its unit price is then not printed.
    bool priceExact = true;
    Decimal amount;     // price × quantity, and the amounts of the rows included in it
    Decimal costAmount; // cost × quantity to the cent, and the included rows'
    int included = 0;   // how many rows below it are printed as part of it
};

// The quote's sums as the customer's table prints them and the totals line shows them: the
// checked rows, each part and discount in ledger order, then the charges, then the warranty;
// rows included in the row above add to it; optional rows apart, outside the total.
struct QuoteSums
{
    std::vector<SumsRow> rows;
    std::vector<SumsRow> options;
    // The first value that could not be read (a row's cost or quantity, the markup, the systems
    // count, the tax rate): the sums are incomplete and nothing of them may be printed.
    std::optional<AppError> failure;

    Decimal markup;
    int systems = 1;
    Decimal taxRate; // percent

    Decimal subtotal;     // one system: the rows' amounts
    Decimal systemsTotal; // subtotal × systems
    Decimal taxBase;      // the taxed rows' amounts × systems
    bool someUntaxed = false;
    Decimal tax; // taxBase × rate, to the cent
    Decimal total;
    Decimal costTotal; // what the integrator pays, × systems
    Decimal margin;    // systemsTotal - costTotal
    // The margin in percent of the price total, to one decimal; none when that total is 0.
    std::optional<Decimal> marginPercent;
    // The optional rows' amounts (one system).
    Decimal optionsTotal;
};

// Reads the quote's sums with the tax rate taxText gives (the quote's Tax box).
QuoteSums readQuoteSums(const QuoteDocument &document, const QString &taxText,
                        const NumberFormat &numbers);

// The integrator's totals line under the ledger: "Cost: $1,000.00    Price: $1,180.00    Margin:
// $180.00 (15.3%)    Tax (6.5%): $76.70    Total: $1,256.70", with "3 systems × $1,180.00    "
// before the cost when the quote is for more than one. A value that cannot be read gives
// "Totals: " and why.
QString quoteSumsLine(const QuoteDocument &document, const QString &taxText,
                      const NumberFormat &numbers);
