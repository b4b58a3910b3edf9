/*
 * Turns product pages fetched from the web into new Cost values for the ledger's checked rows. The
 * constructor snapshots the rows and groups them by page; pump() hands the pages to the fetcher,
 * arrived() settles a page's rows through refreshRow() and pumps again, and end() tells the
 * caller. Until apply() the ledger is only read, so start(), the ended callback (or stop()) and
 * apply() come in that order. m_rows and m_outcomes run in parallel by index and m_pages refers to
 * rows by that same index, so their order must stay fixed once built.
 */
#include "price_refresh.h"

#include "page_fetcher.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/numbers.h"
#include "document/web_address.h"

#include <QHash>
#include <QUrl>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// An address in the form two addresses of the same page share (see sameProductAddress).
QString productAddressKey(const QString &address)
{
    QUrl url = browserUrl(address);
    // Text that is no web address is its own key, blanks at its ends aside, so such links still
    // match when written alike.
    if (!isWebUrl(url))
        return address.trimmed();
    // The path "/shop/a/../b/#top" becomes "/shop/b"; the query is kept, since it often selects
    // the product.
    url =
        url.adjusted(QUrl::RemoveFragment | QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    // The default port is judged by the address's own scheme, so this must come before the scheme
    // is replaced: otherwise http with an explicit port 80 would be held against 443 and keep its
    // port.
    const int defaultPort = url.scheme() == u"https"_s ? 443 : 80;
    if (url.port() == defaultPort)
        url.setPort(-1);
    // Shops move from http to https and back: the scheme does not tell pages apart.
    url.setScheme(u"https"_s);
    // Full encoding makes a non-ASCII letter and its percent-encoded form give the same key.
    return url.toString(QUrl::FullyEncoded);
}

// "  ASUS   Board " and "asus board" both give "asus board".
QString nameKey(const QString &name)
{
    return name.simplified().toCaseFolded();
}

// A row's entry in the report, with the outcome and why.
RefreshedRow reportedRow(const RefreshRowStart &row, RefreshOutcome outcome,
                         const QString &detail = QString())
{
    RefreshedRow result;
    result.position = row.position;
    result.item = row.item;
    result.oldCost = row.cost;
    result.outcome = outcome;
    result.detail = detail;
    return result;
}

RefreshedRow failedRow(const RefreshRowStart &row, const QString &why)
{
    return reportedRow(row, RefreshOutcome::Failed, why);
}

// A price with its currency's code, as the report shows it ("EUR 129.90").
QString shownPrice(const QString &code, const Decimal &price, const NumberFormat &numbers)
{
    return code + u' ' + numbers.money(price);
}

// Outcome of one row from the products of its page.
RefreshedRow refreshRow(const RefreshRowStart &row, const std::vector<ProductData> &products,
                        const QString &pageAddress, const RefreshCurrency &currency,
                        const NumberFormat &numbers)
{
    // NoPrice is the outcome from the outset, so the early returns below need to set only the
    // detail, including the one for a price too large to convert.
    RefreshedRow result = reportedRow(row, RefreshOutcome::NoPrice);
    if (products.empty()) {
        result.detail = u"no product data on the page"_s;
        return result;
    }
    // The pointer goes into products, so it is good only while that vector lives and is not
    // changed.
    const ProductData *product = pickProduct(products, row.item, row.link, pageAddress);
    if (!product) {
        result.detail = u"none of the %1 products on the page matches the row"_s.arg(
            QString::number(products.size()));
        return result;
    }
    // A price with more digits than an amount holds is no price.
    const std::optional<Decimal> price = numbers.readQuietly(product->cost);
    if (!price) {
        result.detail = u"the price \"%1\" is not a number"_s.arg(product->cost);
        return result;
    }

    const QString &quote = currency.quoteCurrency;
    // A page that names no currency is taken to be in the one the row's price came in.
    QString from = product->currency;
    if (from.isEmpty())
        from = row.source ? row.source->currency : quote;
    // Set ahead of the quote-currency case, so a row whose page has switched to the quote's
    // currency still reports its old price with the old code.
    if (row.source)
        result.oldPrice = shownPrice(row.source->currency, row.source->price, numbers);

    if (from == quote) {
        // The cost as "Edit Price" writes it: the price as given, with a dollar sign in a
        // dollar quote. A row that was converted before is updated even at the same amount:
        // its price is no longer another currency's.
        result.newCost = quote == Currency::Default ? u'$' + product->cost : product->cost;
        // Amounts are compared, not texts. A Cost that cannot be read as a number counts as
        // different, so the row is updated.
        const std::optional<Decimal> old = numbers.readQuietly(result.oldCost);
        result.outcome = !row.source && old && *old == *price ? RefreshOutcome::Unchanged
                                                              : RefreshOutcome::Updated;
        return result;
    }

    // A price in another currency is compared in that currency: the rate kept now counts only
    // for a price that changed.
    result.newPrice = shownPrice(from, *price, numbers);
    // A row taken at EUR 129.90 and rate 1.05 stays unchanged while the page says EUR 129.90, even
    // if the rate kept now is 1.08. It keeps its old source, rate included, and newCost stays
    // empty.
    if (row.source && row.source->currency == from && row.source->price == *price) {
        result.outcome = RefreshOutcome::Unchanged;
        result.source = row.source;
        return result;
    }
    // Asked for only after the comparison, so a row with an unchanged price does not fail for want
    // of a rate.
    const std::optional<Decimal> rate = currency.rates.rateBetween(from, quote);
    if (!rate) {
        result.outcome = RefreshOutcome::Failed;
        result.detail = u"no rate for %1 in Options, Currencies"_s.arg(from);
        return result;
    }
    try {
        result.newCost = numbers.money(*price * *rate);
    } catch (const AppError &) {
        result.detail = u"the price \"%1\" is too large to convert"_s.arg(result.newPrice);
        return result;
    }
    // Keeps the unconverted price, which is what the next refresh compares the page with.
    result.source = SourcePrice{from, *price, *rate};
    result.outcome = RefreshOutcome::Updated;
    return result;
}

} // namespace

// Unlike productAddressKey, this keeps the scheme, port and closing slash, because the result is
// downloaded and not just compared. The constructor leaves out rows for which it is empty.
QString refreshAddress(const QString &link)
{
    // The part after "#" never reaches the server: links that differ only there share a page.
    const QUrl url = browserUrl(link.trimmed()).adjusted(QUrl::RemoveFragment);
    return isWebUrl(url) ? url.toString() : QString();
}

bool sameProductAddress(const QString &a, const QString &b)
{
    return productAddressKey(a) == productAddressKey(b);
}

const ProductData *pickProduct(const std::vector<ProductData> &products, const QString &item,
                               const QString &link, const QString &pageAddress)
{
    const QString linkKey = productAddressKey(link);
    const QString pageKey = productAddressKey(pageAddress);
    const QString itemKey = nameKey(item);
    // An empty Item matches nothing; without that test it would match a product that has no name.
    const auto named = [&itemKey](const ProductData &product) {
        return !itemKey.isEmpty() && nameKey(product.name) == itemKey;
    };

    // Products without an address of their own carry the page's: on a listing page several
    // share it, and the name tells them apart.
    std::vector<const ProductData *> linked;
    for (const ProductData &product : products) {
        const QString key = productAddressKey(product.link);
        // After a redirect the products may carry the address the page ended at instead of the
        // row's link, so either one counts.
        if (key == linkKey || key == pageKey)
            linked.push_back(&product);
    }
    // A single linked product is taken even when its name differs from the Item: the link
    // outweighs the name.
    if (linked.size() == 1)
        return linked.front();
    for (const ProductData *product : linked) {
        if (named(*product))
            return product;
    }
    // Reached when no product is linked, or several are and none bears the name. The first match
    // in page order wins.
    for (const ProductData &product : products) {
        if (named(product))
            return &product;
    }
    // With several products and no match there is no answer, so that the row does not get another
    // product's price.
    return products.size() == 1 ? &products.front() : nullptr;
}

PriceRefresh::PriceRefresh(const Ledger &ledger, PriceRefreshSources sources,
                           RefreshCurrency currency)
    : m_sources(std::move(sources))
    , m_currency(std::move(currency))
{
    // The rows to refresh and their pages, each address once in ledger order.
    QHash<QString, size_t> pageOf;
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        if (!row.checked)
            continue;
        const QString link = row.column(LedgerColumn::Link);
        const QString address = refreshAddress(link);
        if (address.isEmpty())
            continue;
        RefreshRowStart snapshot;
        snapshot.position = position;
        snapshot.item = row.column(LedgerColumn::Item);
        snapshot.cost = row.column(LedgerColumn::Cost);
        snapshot.link = link;
        snapshot.source = row.facts.source;
        // Checked rows with links A, B and A#x get indexes 0, 1 and 2, and the pages become A with
        // rows 0 and 2, and B with row 1.
        auto page = pageOf.constFind(address);
        if (page == pageOf.constEnd()) {
            page = pageOf.insert(address, m_pages.size());
            m_pages.push_back({address, {}});
        }
        // m_rows.size() is the index the snapshot is about to get, so this must come before the
        // push_back.
        m_pages[*page].second.push_back(m_rows.size());
        m_rows.push_back(std::move(snapshot));
    }
    // An outcome left empty means the row's page never arrived; apply() reports it as stopped.
    m_outcomes.resize(m_rows.size());
}

// The fetch callbacks hold this object's pointer, so pending fetches are cancelled before it goes.
// The ended callback is not called here.
PriceRefresh::~PriceRefresh()
{
    if (m_running)
        m_sources.fetcher.cancelAll();
}

// The callback and m_running are set before pump(), which does nothing while not running and may
// end the refresh at once, as it does when there are no pages. The page counters are not reset, so
// an object serves for one run.
void PriceRefresh::start(std::function<void()> ended)
{
    m_whenEnded = std::move(ended);
    m_running = true;
    if (m_sources.progress)
        m_sources.progress(0, static_cast<int>(m_pages.size()));
    pump();
}

void PriceRefresh::pump()
{
    // A page that arrives while pages are being started is taken by this same loop.
    if (m_pumping || !m_running)
        return;
    m_pumping = true;
    // m_running is tested on each turn because a callback run inside the loop may call stop().
    // With ten pages, four start here and each arrival makes room for one more.
    while (m_running && m_inFlight < MaxPagesInFlight &&
           m_next < static_cast<qsizetype>(m_pages.size())) {
        // Both counters move before the fetch starts, since its callback may run inside start()
        // and lowers m_inFlight.
        const qsizetype page = m_next++;
        ++m_inFlight;
        m_sources.fetcher.start(m_pages[page].first, [this, page](PageFetcher::Fetched fetched) {
            arrived(page, fetched.page, fetched.finalAddress, fetched.failure);
        });
    }
    m_pumping = false;
    // The m_running test keeps end() from running again when stop() was called during the loop.
    if (m_running && m_inFlight == 0 && m_next == static_cast<qsizetype>(m_pages.size()))
        end();
}

void PriceRefresh::arrived(qsizetype page, const QByteArray &bytes, const QString &finalAddress,
                           const QString &failure)
{
    // After stop() m_inFlight is already zero, so a late page must not lower it or touch the
    // outcomes.
    if (!m_running)
        return;
    --m_inFlight;
    ++m_ended;
    const auto &[address, rows] = m_pages[page];
    const QString pageAddress = finalAddress.isEmpty() ? address : finalAddress;
    if (!failure.isEmpty()) {
        for (size_t row : rows)
            m_outcomes[row] = failedRow(m_rows[row], failure);
    } else {
        // The page's products live only as long as it takes to settle its rows.
        std::vector<ProductData> products;
        QString unread;
        // A page that cannot be read fails its own rows with the error's description, and the
        // other pages go on.
        try {
            products = m_sources.readProducts ? m_sources.readProducts(bytes, pageAddress)
                                              : readProductData(bytes, pageAddress);
        } catch (const AppError &error) {
            unread = error.description();
        }
        const NumberFormat numbers;
        for (size_t row : rows)
            m_outcomes[row] = unread.isEmpty() ? refreshRow(m_rows[row], products, pageAddress,
                                                            m_currency, numbers)
                                               : failedRow(m_rows[row], unread);
    }
    // Progress is told before pump(), so the final count is shown before the ended callback runs.
    if (m_sources.progress)
        m_sources.progress(m_ended, static_cast<int>(m_pages.size()));
    pump();
}

void PriceRefresh::stop()
{
    if (!m_running)
        return;
    m_sources.fetcher.cancelAll();
    m_inFlight = 0;
    end();
}

void PriceRefresh::end()
{
    // Cleared before the callback, which can then see isRunning() as false. The exchange empties
    // m_whenEnded first, so it is told once.
    m_running = false;
    if (const std::function<void()> ended = std::exchange(m_whenEnded, {}))
        ended();
}

std::vector<RefreshedRow> PriceRefresh::apply(Ledger &ledger, Outcome &totals)
{
    std::vector<RefreshedRow> refreshed;
    refreshed.reserve(m_rows.size());
    bool changed = false;
    {
        Ledger::Batch batch(ledger);
        for (size_t index = 0; index < m_rows.size(); ++index) {
            const RefreshRowStart &row = m_rows[index];
            // Outcomes are moved out and used up here, so apply() is meant to be called once.
            RefreshedRow outcome =
                m_outcomes[index] ? std::move(*m_outcomes[index]) : failedRow(row, u"stopped"_s);
            m_outcomes[index].reset();
            // The position is tested first so that no row past the ledger's end is asked for. A
            // row inserted or removed above shifts the others, which then normally differ from
            // their snapshots.
            const bool same = row.position <= ledger.rowCount() &&
                              ledger.text(row.position, LedgerColumn::Item) == row.item &&
                              ledger.text(row.position, LedgerColumn::Cost) == row.cost &&
                              ledger.text(row.position, LedgerColumn::Link) == row.link &&
                              ledger.row(row.position).facts.source == row.source;
            if (!same) {
                outcome = failedRow(row, u"the row changed during the refresh"_s);
            } else if (outcome.outcome == RefreshOutcome::Updated) {
                ledger.setText(row.position, LedgerColumn::Cost, outcome.newCost);
                // For an updated row the sources are equal only when both are empty. Otherwise the
                // facts are copied after setText and just the source replaced, which clears it
                // when the new price is in the quote's currency.
                if (!(outcome.source == row.source)) {
                    RowFacts facts = ledger.row(row.position).facts;
                    facts.source = outcome.source;
                    ledger.setFacts(row.position, facts);
                }
                changed = true;
            }
            refreshed.push_back(std::move(outcome));
        }
    }
    totals = changed ? workOutRunningTotals(ledger) : Outcome();
    return refreshed;
}

QString refreshProgressText(int done, int total)
{
    return u"Refreshing prices: %1 of %2"_s.arg(done).arg(total);
}

QString refreshOutcomeName(RefreshOutcome outcome)
{
    switch (outcome) {
    case RefreshOutcome::Updated:
        return u"updated"_s;
    case RefreshOutcome::Unchanged:
        return u"unchanged"_s;
    case RefreshOutcome::NoPrice:
        return u"no-price"_s;
    case RefreshOutcome::Failed:
        break;
    }
    return u"failed"_s;
}

QString refreshReport(const std::vector<RefreshedRow> &rows)
{
    // Indexed by the enumerator's value, so RefreshOutcome must keep its order, and a fifth
    // outcome needs a larger array and a place in the summary.
    int counts[4] = {0, 0, 0, 0};
    QStringList lines;
    for (const RefreshedRow &row : rows) {
        ++counts[static_cast<int>(row.outcome)];
        QString line = u"Row %1"_s.arg(row.position);
        if (!row.item.isEmpty())
            line += u"  "_s + row.item;
        line += u": "_s;
        switch (row.outcome) {
        case RefreshOutcome::Updated: {
            // A converted price is shown in its currency, with the Cost it gives and the rate.
            const QString before = row.oldPrice.isEmpty() ? row.oldCost : row.oldPrice;
            QString after = row.newCost;
            if (!row.newPrice.isEmpty() && row.source)
                after = u"%1 (%2 at %3)"_s.arg(row.newPrice, row.newCost,
                                               NumberFormat().plain(row.source->rate));
            // Both texts go in with one arg call, so a percent sign followed by a digit in the
            // first is not taken for a placeholder.
            line += u"updated %1 \u2192 %2"_s.arg(before, after);
            break;
        }
        case RefreshOutcome::Unchanged:
            line += u"unchanged at %1"_s.arg(row.oldPrice.isEmpty() ? row.oldCost : row.oldPrice);
            break;
        case RefreshOutcome::NoPrice:
            line += u"no price found (%1)"_s.arg(row.detail);
            break;
        case RefreshOutcome::Failed:
            line += u"failed (%1)"_s.arg(row.detail);
            break;
        }
        lines.append(line);
    }
    const QString summary = u"%1 updated, %2 unchanged, %3 no price found, %4 failed."_s.arg(
        QString::number(counts[0]), QString::number(counts[1]), QString::number(counts[2]),
        QString::number(counts[3]));
    return summary + u"\n\n"_s + lines.join(u'\n');
}

QString nothingToRefreshMessage()
{
    return u"There is no checked row with a web link whose price could be refreshed."_s;
}
