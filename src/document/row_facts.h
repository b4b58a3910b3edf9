#pragma once

#include "decimal.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What a ledger row is, whatever its text says. A row gets its kind when it is made: the ADD
// buttons make charge and warranty rows, products, pasted and typed rows are parts, a negative
// cost makes a discount. The user may change it from the row's pop-up menu; renaming the row
// never does.
enum class RowKind { Part, Charge, Warranty, Discount };

// Every kind, in the order the pop-up menu lists them.
inline constexpr RowKind AllRowKinds[] = {RowKind::Part, RowKind::Charge, RowKind::Warranty,
                                          RowKind::Discount};

// The kind's caption in the pop-up menu ("Part", "Charge", "Warranty", "Discount").
QString rowKindCaption(RowKind kind);
// The kind's name in a quote file ("part", "charge", "warranty", "discount") and back; nothing
// for a name no kind has.
QString rowKindName(RowKind kind);
std::optional<RowKind> rowKindNamed(QStringView name);

// Parts and discounts are taxed unless the row says otherwise; charges and warranty are not.
bool taxedByDefault(RowKind kind);

// A price converted into the quote's currency: the price the shop gave, in its own currency,
// and the rate it was converted at (one unit of that currency in the quote's).
struct SourcePrice
{
    QString currency; // an ISO 4217 code, "EUR"
    Decimal price;
    Decimal rate;

    friend bool operator==(const SourcePrice &a, const SourcePrice &b)
    {
        return a.currency == b.currency && a.price == b.price && a.rate == b.rate;
    }
};

// Whether a fact a file gave ("key=value") is one under the key.
inline bool isFactOf(QStringView fact, QStringView key)
{
    return fact.startsWith(key) && fact.size() > key.size() && fact.at(key.size()) == u'=';
}

// The facts of a row beside its texts.
struct RowFacts
{
    RowKind kind = RowKind::Part;
    // Set when the row's cost was converted from another currency.
    std::optional<SourcePrice> source;
    // What the customer pays for one unit when the row says so itself; otherwise its cost plus
    // its markup.
    std::optional<Decimal> ownPrice;
    // The row's own markup in percent, in place of the quote's.
    std::optional<Decimal> ownMarkup;
    // Printed as part of the row above it: nothing of its own, its amount in that row's.
    bool included = false;
    // Offered beside the quote: printed in a table of its own after the total, outside it.
    bool optional = false;
    // Facts a quote file gave that this version does not know or could not read, as they were
    // read ("key=value"), in their order: they are written back unchanged.
    QStringList kept;

    friend bool operator==(const RowFacts &a, const RowFacts &b)
    {
        return a.kind == b.kind && a.source == b.source && a.ownPrice == b.ownPrice &&
               a.ownMarkup == b.ownMarkup && a.included == b.included && a.optional == b.optional &&
               a.kept == b.kept;
    }
};
