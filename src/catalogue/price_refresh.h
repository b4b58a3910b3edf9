#pragma once

#include "document/currency.h"
#include "document/currency_rates.h"
#include "document/outcome.h"
#include "document/row_facts.h"
#include "product_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Ledger;
class PageFetcher;

// What became of one ledger row in a price refresh.
enum class RefreshOutcome {
    Updated,   // the page's price differed: the Cost holds it now
    Unchanged, // the page's price is the Cost's amount
    NoPrice,   // the page arrived, but no product on it could be taken for the row
    Failed,    // the page could not be had (or the refresh was stopped before it came)
};

struct RefreshedRow
{
    int position = 0;
    QString item;
    RefreshOutcome outcome = RefreshOutcome::Failed;
    // The Cost before the refresh, and the page's price as a Cost ("$189.00", or converted into
    // the quote's currency "129.49"; empty when none).
    QString oldCost;
    QString newCost;
    // The prices as compared, for a row converted from another currency, with their code
    // ("EUR 129.90"); empty for a price in the quote's currency.
    QString oldPrice;
    QString newPrice;
    // The row's source price once updated: the page's currency, price and the rate it was
    // converted at; nothing when the page's price is in the quote's currency.
    std::optional<SourcePrice> source;
    // Why no price was taken, or why the page failed ("HTTP 404 Not Found", "stopped").
    QString detail;
};

// How a price refresh downloads and reads its pages; tests give their own.
struct PriceRefreshSources
{
    PageFetcher &fetcher;
    // Reads a page's products (readProductData unless given).
    std::function<std::vector<ProductData>(const QByteArray &page, const QString &address)>
        readProducts;
    // Told how many of the pages have ended, of how many, before the first and after each.
    std::function<void(int done, int total)> progress;
};

// The most pages downloaded at the same time.
constexpr int MaxPagesInFlight = 4;

// The address a ledger row's link is refreshed from (as the browser would load it, without the
// part after "#"), or the empty text when the link is no web address.
QString refreshAddress(const QString &link);

// Whether two product addresses name the same page: the fragment, a "/" ending the path, the
// scheme (http or https), a default port and the letter case of scheme and host do not count;
// the query does.
bool sameProductAddress(const QString &a, const QString &b);

// The product of a page that stands for a ledger row: the one whose link is the row's link (or
// the address the page came from), else the one whose name is the row's Item (letter case and
// runs of blanks aside), else the page's only product; nullptr when none is.
const ProductData *pickProduct(const std::vector<ProductData> &products, const QString &item,
                               const QString &link, const QString &pageAddress);

// A refreshed row as it was when its refresh started.
struct RefreshRowStart
{
    int position = 0;
    QString item;
    QString cost;
    QString link;
    std::optional<SourcePrice> source;
};

// The currency of the quote whose prices are refreshed and the user's rates: a row converted
// from another currency is compared in that currency, and a new price in another currency than
// the quote's is converted at the rate kept now. Without a rate the row fails and keeps its cost.
struct RefreshCurrency
{
    QString quoteCurrency = Currency::Default.toString();
    CurrencyRates rates;
};

// Edit, "Refresh Prices": downloads the page of each checked row whose Link is a web address
// (each address once, a few at a time), picks the row's product on it and, where its price is
// another amount than the Cost, sets the Cost as "Edit Price" does and then the running totals.
//
// It runs on the event loop: start() returns at once, and each page is read as it arrives, kept
// only as the outcome of its rows, and let go. The ledger must not change until apply(), which
// sets the costs once every page has ended or stop() was called; the rows whose pages had not
// arrived then fail as stopped.
class PriceRefresh
{
public:
    // The checked rows with a web link and their pages, as the ledger holds them now.
    PriceRefresh(const Ledger &ledger, PriceRefreshSources sources,
                 RefreshCurrency currency = RefreshCurrency());
    ~PriceRefresh();
    PriceRefresh(const PriceRefresh &) = delete;
    PriceRefresh &operator=(const PriceRefresh &) = delete;

    // Whether any row has a page to refresh from.
    bool hasRows() const { return !m_rows.empty(); }
    // Starts the downloads; `ended` is told once, when every page has ended or at stop(). It
    // may be told before start() returns, when the pages come at once.
    void start(std::function<void()> ended);
    // Lets go of the pages still on their way and ends the refresh.
    void stop();
    bool isRunning() const { return m_running; }

    // Once ended: sets the Cost (and the source price) of each row whose price changed and then
    // the running totals, and gives one entry per row refreshed, in ledger order. A row that is
    // no longer as it was at the start fails and keeps its cost. totals tells how working out
    // the running totals ended.
    std::vector<RefreshedRow> apply(Ledger &ledger, Outcome &totals);

private:
    void pump();
    void arrived(qsizetype page, const QByteArray &bytes, const QString &finalAddress,
                 const QString &failure);
    void end();

    PriceRefreshSources m_sources;
    RefreshCurrency m_currency;
    std::vector<RefreshRowStart> m_rows;
    // Each page's address, and its rows (indexes into m_rows).
    std::vector<std::pair<QString, std::vector<size_t>>> m_pages;
    // The outcome of each row whose page has ended.
    std::vector<std::optional<RefreshedRow>> m_outcomes;
    qsizetype m_next = 0;
    int m_inFlight = 0;
    int m_ended = 0;
    bool m_running = false;
    bool m_pumping = false;
    std::function<void()> m_whenEnded;
};

// The status-bar text while pages are downloaded: "Refreshing prices: 3 of 12".
QString refreshProgressText(int done, int total);

// The report of a refresh as the window shows it: a summary line, a blank line, then one line
// per row ("Row 3  ASUS board: updated $199.00 → $189.00").
QString refreshReport(const std::vector<RefreshedRow> &rows);

// The outcome's name in tavisk-cli's report: updated, unchanged, no-price or failed.
QString refreshOutcomeName(RefreshOutcome outcome);

// The message when no checked row has a web link.
QString nothingToRefreshMessage();
