#include "price_refresh.h"

#include "page_fetcher.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/numbers.h"
#include "document/stop_flag.h"
#include "document/web_address.h"

#include <QSet>
#include <QUrl>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// An address in the form two addresses of the same page share (see sameProductAddress).
QString productAddressKey(const QString &address)
{
    QUrl url = browserUrl(address);
    if (!isWebUrl(url))
        return address.trimmed();
    url =
        url.adjusted(QUrl::RemoveFragment | QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    const int defaultPort = url.scheme() == u"https"_s ? 443 : 80;
    if (url.port() == defaultPort)
        url.setPort(-1);
    // Shops move from http to https and back: the scheme does not tell pages apart.
    url.setScheme(u"https"_s);
    return url.toString(QUrl::FullyEncoded);
}

QString nameKey(const QString &name)
{
    return name.simplified().toCaseFolded();
}

// The page of one address: how it ended, and the products read from it.
struct PageResult
{
    bool arrived = false;
    QString finalAddress;
    QString failure;
    std::vector<ProductData> products;
};

// Outcome of one row from its page.
RefreshedRow refreshRow(const LedgerRow &row, int position, const PageResult *page,
                        const NumberFormat &numbers)
{
    RefreshedRow result;
    result.position = position;
    result.item = row.column(LedgerColumn::Item);
    result.oldCost = row.column(LedgerColumn::Cost);
    if (!page) {
        result.outcome = RefreshOutcome::Failed;
        result.detail = u"stopped"_s;
        return result;
    }
    if (!page->arrived) {
        result.outcome = RefreshOutcome::Failed;
        result.detail = page->failure;
        return result;
    }
    result.outcome = RefreshOutcome::NoPrice;
    if (page->products.empty()) {
        result.detail = u"no product data on the page"_s;
        return result;
    }
    const ProductData *product = pickProduct(page->products, result.item,
                                             row.column(LedgerColumn::Link), page->finalAddress);
    if (!product) {
        result.detail = u"none of the %1 products on the page matches the row"_s.arg(
            QString::number(page->products.size()));
        return result;
    }
    std::optional<Decimal> price;
    try {
        price = numbers.read(product->cost);
    } catch (const AppError &) {
        // A price with more digits than an amount holds is no price.
    }
    if (!price) {
        result.detail = u"the price \"%1\" is not a number"_s.arg(product->cost);
        return result;
    }
    // The cost as "Edit Price" writes it: a dollar sign and the price as given.
    result.newCost = u'$' + product->cost;
    std::optional<Decimal> old;
    try {
        old = numbers.read(result.oldCost);
    } catch (const AppError &) {
    }
    result.outcome = old && *old == *price ? RefreshOutcome::Unchanged : RefreshOutcome::Updated;
    return result;
}

// Downloads every address, at most MaxPagesInFlight at a time, until all have ended or Stop.
// Gives the pages that ended, by address.
std::map<QString, PageResult> fetchPages(const QStringList &addresses,
                                         const PriceRefreshSources &sources)
{
    std::map<QString, PageResult> pages;
    const auto progress = [&] {
        if (sources.progress)
            sources.progress(static_cast<int>(pages.size()), static_cast<int>(addresses.size()));
    };
    progress();
    qsizetype next = 0;
    int inFlight = 0;
    for (;;) {
        while (inFlight < MaxPagesInFlight && next < addresses.size() &&
               !sources.stop.isRequested()) {
            sources.fetcher.start(addresses.at(next++));
            ++inFlight;
        }
        if (inFlight == 0)
            break;
        if (sources.stop.isRequested()) {
            sources.fetcher.cancelAll();
            break;
        }
        const std::optional<PageFetcher::Fetched> fetched = sources.fetcher.waitForNext();
        if (!fetched)
            break;
        --inFlight;
        PageResult &page = pages[fetched->address];
        page.finalAddress =
            fetched->finalAddress.isEmpty() ? fetched->address : fetched->finalAddress;
        if (fetched->failure.isEmpty()) {
            page.arrived = true;
            page.products = sources.readProducts
                                ? sources.readProducts(fetched->page, page.finalAddress)
                                : readProductData(fetched->page, page.finalAddress);
        } else {
            page.failure = fetched->failure;
        }
        progress();
    }
    return pages;
}

} // namespace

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
    const auto named = [&itemKey](const ProductData &product) {
        return !itemKey.isEmpty() && nameKey(product.name) == itemKey;
    };

    // Products without an address of their own carry the page's: on a listing page several
    // share it, and the name tells them apart.
    std::vector<const ProductData *> linked;
    for (const ProductData &product : products) {
        const QString key = productAddressKey(product.link);
        if (key == linkKey || key == pageKey)
            linked.push_back(&product);
    }
    if (linked.size() == 1)
        return linked.front();
    for (const ProductData *product : linked) {
        if (named(*product))
            return product;
    }
    for (const ProductData &product : products) {
        if (named(product))
            return &product;
    }
    return products.size() == 1 ? &products.front() : nullptr;
}

std::vector<RefreshedRow> refreshPrices(Ledger &ledger, Dialogs &dialogs,
                                        const PriceRefreshSources &sources)
{
    sources.stop.clear();
    // The rows to refresh and their pages, each address once in ledger order.
    std::vector<std::pair<int, QString>> rows;
    QStringList addresses;
    QSet<QString> listed;
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        if (!row.checked)
            continue;
        const QString address = refreshAddress(row.column(LedgerColumn::Link));
        if (address.isEmpty())
            continue;
        rows.emplace_back(position, address);
        if (!listed.contains(address)) {
            listed.insert(address);
            addresses.append(address);
        }
    }
    if (rows.empty())
        return {};

    const std::map<QString, PageResult> pages = fetchPages(addresses, sources);
    sources.stop.clear();

    const NumberFormat numbers;
    std::vector<RefreshedRow> refreshed;
    refreshed.reserve(rows.size());
    bool changed = false;
    {
        Ledger::Batch batch(ledger);
        for (const auto &[position, address] : rows) {
            const auto page = pages.find(address);
            refreshed.push_back(refreshRow(ledger.row(position), position,
                                           page == pages.end() ? nullptr : &page->second, numbers));
            if (refreshed.back().outcome == RefreshOutcome::Updated) {
                ledger.setText(position, LedgerColumn::Cost, refreshed.back().newCost);
                changed = true;
            }
        }
    }
    if (changed)
        updateRunningTotals(ledger, dialogs);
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
    int counts[4] = {0, 0, 0, 0};
    QStringList lines;
    for (const RefreshedRow &row : rows) {
        ++counts[static_cast<int>(row.outcome)];
        QString line = u"Row %1"_s.arg(row.position);
        if (!row.item.isEmpty())
            line += u"  "_s + row.item;
        line += u": "_s;
        switch (row.outcome) {
        case RefreshOutcome::Updated:
            line += u"updated %1 \u2192 %2"_s.arg(row.oldCost, row.newCost);
            break;
        case RefreshOutcome::Unchanged:
            line += u"unchanged at %1"_s.arg(row.oldCost);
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
