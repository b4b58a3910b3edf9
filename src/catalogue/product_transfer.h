#pragma once

#include "document/outcome.h"

#include <QDate>
#include <QString>

#include <functional>

class CurrencyRates;
class Ledger;
class ProductList;

// Writes a text into panel 2 of the main window's status bar.
using StatusPanelWriter = std::function<void(const QString &text)>;

// The user's rates for products in another currency than the quote's (the product list's
// quoteCurrency). Such a product goes into the ledger converted: its Cost is the amount in the
// quote's currency as money in the user's locale, and the row keeps the shop's currency, price
// and the rate as its source price. It never goes in as if it were in the quote's currency.
struct ProductRates
{
    CurrencyRates &rates;
    // Whether a missing rate is asked for (a valid answer is kept in the rates, set on today);
    // otherwise the copy is refused.
    bool askForMissing = false;
    QDate today = QDate::currentDate();
};

// The user changed the check box of the product at this position, either way: the product is
// copied into the ledger as a new checked row with quantity 1, or, with "Replace Edit" on, over
// the selected ledger row. Every other checked product is unchecked first. Afterwards the status
// bar shows the product's link and the totals are recomputed. A cost that is not a number ends
// the copy, leaving what was already written: failed, with the report ("... in frmMain
// lvProducts_ItemClick. Error: "). The running totals' own reports go through the dialogs.
// A product in another currency without a rate (none kept, none given when asked, or no rates
// at all) is refused before anything is written, its box put back: failed, with the message
// naming the currency.
Outcome transferCheckedProduct(ProductList &products, int position, Ledger &ledger,
                               bool replaceEdit, Dialogs &dialogs,
                               const StatusPanelWriter &setStatusPanel2,
                               const ProductRates *rates = nullptr);

// tavisk-cli import: every product copied into the ledger as transferCheckedProduct copies it
// when each is ticked in turn with "Replace Edit" off, the totals worked out once at the end.
// Products that would take the ledger past the rows a quote can hold are refused whole: none is
// copied, and error 6 names the limit. A cost that is not a number ends the copy there, as
// copying them one by one would: the products before it are in, with their totals. Failed, with
// the report ("... in frmMain lvProducts_ItemClick. Error: "), when a product was refused; the
// running totals' own reports go through the dialogs. Products in another currency are
// converted at the given rates, never asked for: a currency without a rate refuses the whole
// copy, with the message naming it.
Outcome transferEveryProduct(ProductList &products, Ledger &ledger, Dialogs &dialogs,
                             const CurrencyRates *rates = nullptr);

// Checks every product whose box is off. The program's own check marks copy nothing.
void checkEveryProduct(ProductList &products);
