#pragma once

#include "decimal.h"
#include "row_facts.h"

#include <QString>

#include <optional>

class Dialogs;
class Ledger;
class NumberFormat;

// What the user says of one row's price beside its cost: an own price (typed in the ledger's
// Price column; empty gives the row back its markup), an own markup (the pop-up menu's "Own
// Markup..."), and whether the row is printed as part of the row above or as an option. Each
// changes the row's facts only; the caller records the step.
void setRowOwnPrice(Ledger &ledger, int position, const std::optional<Decimal> &price);
void setRowOwnMarkup(Ledger &ledger, int position, const std::optional<Decimal> &markup);
void setRowIncluded(Ledger &ledger, int position, bool included);
void setRowOptional(Ledger &ledger, int position, bool optional);

// The Price column typed: an amount in the user's form (the quote currency's sign, or "$", may
// stand before it),
// or nothing to drop the row's own price. A text that is neither, or a part's price below zero,
// is refused, with why in a sentence.
struct TypedPrice
{
    bool accepted = false;
    std::optional<Decimal> price; // none: the row's markup decides
    QString warning;
};
TypedPrice readTypedPrice(RowKind kind, const QString &text, const NumberFormat &numbers,
                          const QString &currency = QStringLiteral("USD"));

// "Own Markup...": on a row with an own markup, drops it (the row takes the quote's again);
// otherwise asks for one in percent, above -100. A cancelled or empty answer changes nothing; a
// text that will not do is refused with a message.
void toggleRowOwnMarkup(Ledger &ledger, Dialogs &dialogs, const NumberFormat &numbers);
