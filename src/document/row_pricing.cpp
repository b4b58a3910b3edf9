/*
 * Changes what a ledger row says of its own price, and checks what the user typed before it gets
 * there. The four setters pass through changeFacts, which holds the one call that writes to the
 * ledger. readTypedPrice touches no row: it hands back a price or a warning for its caller to act
 * on. toggleRowOwnMarkup does the whole job, from the selected row through the question to the
 * setter.
 */
#include "row_pricing.h"

#include "app_error.h"
#include "currency.h"
#include "dialogs.h"
#include "ledger.h"
#include "numbers.h"
#include "quote_sums.h"

using namespace Qt::StringLiterals;

namespace {

// Works on a copy of the facts and hands it back only if it differs, so setting a value the row
// already has never reaches setFacts.
template <typename Change> void changeFacts(Ledger &ledger, int position, Change change)
{
    RowFacts facts = ledger.row(position).facts;
    change(facts);
    if (!(facts == ledger.row(position).facts))
        ledger.setFacts(position, facts);
}

} // namespace

void setRowOwnPrice(Ledger &ledger, int position, const std::optional<Decimal> &price)
{
    changeFacts(ledger, position, [&](RowFacts &facts) { facts.ownPrice = price; });
}

void setRowOwnMarkup(Ledger &ledger, int position, const std::optional<Decimal> &markup)
{
    changeFacts(ledger, position, [&](RowFacts &facts) { facts.ownMarkup = markup; });
}

void setRowIncluded(Ledger &ledger, int position, bool included)
{
    changeFacts(ledger, position, [&](RowFacts &facts) { facts.included = included; });
}

void setRowOptional(Ledger &ledger, int position, bool optional)
{
    changeFacts(ledger, position, [&](RowFacts &facts) { facts.optional = optional; });
}

TypedPrice readTypedPrice(RowKind kind, const QString &text, const NumberFormat &numbers,
                          const QString &currency)
{
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return {true, std::nullopt, QString()};
    // The currency's sign may be typed with the amount.
    for (const QString &sign : {Currency::sign(currency).trimmed(), QStringLiteral("$")}) {
        // An empty sign must be skipped: every text starts with it, so the loop would stop before
        // trying "$". One sign at most is removed, and "$ 45" leaves " 45", hence the second trim
        // below.
        if (!sign.isEmpty() && typed.startsWith(sign)) {
            typed.remove(0, sign.size());
            break;
        }
    }
    const std::optional<Decimal> price = numbers.readQuietly(typed.trimmed());
    if (!price)
        return {false, std::nullopt,
                u"The price must be an amount, such as %1."_s.arg(
                    numbers.money(*Decimal::fromPlain("45")))};
    if (const QString why = ownPriceWarning(kind, *price); !why.isEmpty())
        return {false, std::nullopt, why};
    // The warning above judges the price as typed; rounding comes after it, so 12.341 is accepted
    // and becomes 12.34.
    return {true, price->rounded(2), QString()};
}

void toggleRowOwnMarkup(Ledger &ledger, Dialogs &dialogs, const NumberFormat &numbers)
{
    try {
        const int position = ledger.selectedPositionOrThrow();
        // Tests whether an own markup is set, not its size: a row with its own 0 percent has one,
        // and loses it here.
        if (ledger.row(position).facts.ownMarkup) {
            setRowOwnMarkup(ledger, position, std::nullopt);
            return;
        }
        const QString answer = dialogs.inputBox(u"Enter this row's markup in percent."_s,
                                                u"Own Markup"_s, numbers.plain(Decimal()));
        if (answer.trimmed().isEmpty())
            return;
        const std::optional<Decimal> markup = readMarkup(answer, numbers);
        if (!markup) {
            dialogs.warn(markupWarning(answer, numbers));
            return;
        }
        setRowOwnMarkup(ledger, position, markup);
    } catch (const AppError &e) {
        dialogs.warn(e.report(
            u"There has been an unexpected error in frmMain mnuOwnMarkup_Click. Error: "_s));
    }
}
