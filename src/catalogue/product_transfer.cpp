#include "product_transfer.h"

#include "document/app_error.h"
#include "document/currency_rates.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/numbers.h"
#include "document/quote_totals.h"
#include "product_list.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What a product's copy writes for its price: the Cost text and, for a product converted from
// another currency, the shop's price and the rate.
struct PricedProduct
{
    QString cost;
    std::optional<SourcePrice> source;
};

// The product's price in its own currency; nothing when its cost is no number.
std::optional<Decimal> readPrice(const ProductRow &product, const NumberFormat &numbers)
{
    try {
        return productPrice(product, numbers);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// A product in the quote's currency keeps its cost as cut from the page. One in another
// currency is converted at its rate; a cost there that is no number goes in with its currency
// before it (and stops the copy as any such cost does), so that it is never taken for an
// amount in the quote's currency.
PricedProduct pricedProduct(const ProductList &products, const ProductRow &product,
                            const std::optional<Decimal> &rate, const NumberFormat &numbers)
{
    if (!products.inOtherCurrency(product))
        return {product.cost, std::nullopt};
    const std::optional<Decimal> price = readPrice(product, numbers);
    if (!price || !rate)
        return {product.currency + u' ' + product.cost, std::nullopt};
    return {numbers.money(*price * *rate), SourcePrice{product.currency, *price, *rate}};
}

// The rate a product in another currency needs: the kept one, else (when asking) the one the
// user gives. Nothing for a product in the quote's currency or whose cost is no number; a
// refusal names the currency.
struct NeededRate
{
    std::optional<Decimal> rate;
    QString refusal;
};

NeededRate rateFor(const ProductList &products, const ProductRow &product,
                   const ProductRates *rates, Dialogs &dialogs)
{
    if (!products.inOtherCurrency(product) || !readPrice(product, NumberFormat()))
        return {};
    const QString &quote = products.quoteCurrency();
    if (rates) {
        if (std::optional<Decimal> kept = rates->rates.rateBetween(product.currency, quote))
            return {kept, QString()};
        if (rates->askForMissing) {
            RateAnswer answer =
                askForRate(dialogs, rates->rates, product.currency, quote, rates->today);
            return {answer.rate, answer.refusal};
        }
    }
    return {std::nullopt, noRateMessage(product.currency)};
}

// Writes Item, Cost, Qty., Ext. Cost and Link in that order through write(column, text), so
// that a cost that is not a number stops the copy with Item, Cost and Qty. written and nothing
// after them.
template <typename Write>
void writeProduct(const ProductRow &product, const PricedProduct &priced,
                  const NumberFormat &numbers, Write &&write)
{
    write(LedgerColumn::Item, product.item);
    write(LedgerColumn::Cost, priced.cost);
    write(LedgerColumn::Qty, u"1"_s);
    // One of the product at its cost.
    write(LedgerColumn::ExtCost, numbers.money(numbers.toNumber(priced.cost)));
    write(LedgerColumn::Link, product.link);
}

// A row a product is written into is that product: a part (a discount at a negative cost),
// with the product's source price.
void setProductFacts(Ledger &ledger, int position, const QString &cost,
                     const std::optional<SourcePrice> &source)
{
    RowFacts facts;
    facts.kind = kindOfNewRow(cost, NumberFormat());
    facts.source = source;
    ledger.setFacts(position, facts);
}

void writeProduct(Ledger &ledger, int position, const ProductRow &product,
                  const PricedProduct &priced)
{
    writeProduct(product, priced, NumberFormat(),
                 [&](int column, const QString &text) { ledger.setText(position, column, text); });
    setProductFacts(ledger, position, priced.cost, priced.source);
}

// Only one product stays checked after a copy: every product but the one copied is unchecked.
void uncheckAllBut(ProductList &products, int position)
{
    for (int other = 1; other <= products.count(); ++other) {
        if (other != position && products.row(other).checked)
            products.setChecked(other, false);
    }
}

const QString CopyLead =
    u"There has been an unexpected error in frmMain lvProducts_ItemClick. Error: "_s;

} // namespace

Outcome transferCheckedProduct(ProductList &products, int position, Ledger &ledger,
                               bool replaceEdit, Dialogs &dialogs,
                               const StatusPanelWriter &setStatusPanel2, const ProductRates *rates)
{
    try {
        const int rowsBefore = ledger.rowCount();
        const int selected = ledger.selectedPosition();
        // The product's own box keeps what the user made of it: unchecking copies as checking
        // does. Only one product at a time stays checked.
        const ProductRow product = products.row(position);
        // A product in another currency needs its rate before anything is written; without one
        // the copy is refused and the box the user changed is put back.
        const NeededRate rate = rateFor(products, product, rates, dialogs);
        if (!rate.refusal.isEmpty()) {
            products.setChecked(position, !product.checked);
            return Outcome::failure(rate.refusal);
        }
        const PricedProduct priced = pricedProduct(products, product, rate.rate, NumberFormat());
        uncheckAllBut(products, position);

        if (!replaceEdit) {
            const int appended = ledger.appendRow(product.item);
            writeProduct(ledger, appended, product, priced);
            ledger.setChecked(appended, true);
        } else if (selected >= 1) {
            // The replaced row keeps its check box. Only the row that was last before the copy
            // loses the selection, so a replaced last row is left unselected.
            writeProduct(ledger, selected, product, priced);
            if (ledger.selectedPosition() == rowsBefore)
                ledger.select(0);
        } else {
            // Nothing selected to replace: the product goes in as a bare unchecked row of Item
            // and Cost, and the copy ends there, without a status text or new totals.
            const int appended = ledger.appendRow(product.item);
            ledger.setText(appended, LedgerColumn::Cost, priced.cost);
            setProductFacts(ledger, appended, priced.cost, priced.source);
            return {};
        }

        if (setStatusPanel2)
            setStatusPanel2(product.link);
        updateRunningTotals(ledger, dialogs);
    } catch (const AppError &e) {
        return Outcome::failure(e.report(CopyLead));
    }
    return {};
}

Outcome transferEveryProduct(ProductList &products, Ledger &ledger, Dialogs &dialogs,
                             const CurrencyRates *rates)
{
    const int count = products.count();
    if (count == 0)
        return {};
    try {
        if (!ledger.hasRoomFor(count))
            throw Ledger::tooManyRows();
        // Every product's rate first: a currency without one refuses the copy before any
        // product goes in.
        const NumberFormat numbers;
        std::vector<PricedProduct> priced;
        priced.reserve(static_cast<size_t>(count));
        for (int position = 1; position <= count; ++position) {
            const ProductRow &product = products.row(position);
            std::optional<Decimal> rate;
            if (products.inOtherCurrency(product) && readPrice(product, numbers)) {
                if (rates)
                    rate = rates->rateBetween(product.currency, products.quoteCurrency());
                if (!rate)
                    return Outcome::failure(noRateMessage(product.currency));
            }
            priced.push_back(pricedProduct(products, product, rate, numbers));
        }
        std::vector<LedgerRow> rows;
        rows.reserve(static_cast<size_t>(count));
        for (int position = 1; position <= count; ++position) {
            LedgerRow &row = rows.emplace_back();
            const PricedProduct &price = priced[static_cast<size_t>(position - 1)];
            row.facts.kind = kindOfNewRow(price.cost, numbers);
            row.facts.source = price.source;
            try {
                writeProduct(products.row(position), price, numbers,
                             [&](int column, const QString &text) { row.setColumn(column, text); });
            } catch (const AppError &) {
                // Copied one by one, the products before this one are in with their totals,
                // and this one's row holds what was written before the failure, unchecked.
                uncheckAllBut(products, position);
                LedgerRow cut = std::move(row);
                rows.pop_back();
                if (!rows.empty()) {
                    ledger.appendRows(std::move(rows));
                    updateRunningTotals(ledger, dialogs);
                }
                ledger.appendRows({std::move(cut)});
                throw;
            }
            row.checked = true;
        }
        uncheckAllBut(products, count);
        ledger.appendRows(std::move(rows));
        updateRunningTotals(ledger, dialogs);
    } catch (const AppError &e) {
        return Outcome::failure(e.report(CopyLead));
    }
    return {};
}

void checkEveryProduct(ProductList &products)
{
    products.checkAll();
}
