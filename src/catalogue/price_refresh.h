#pragma once

#include "product_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Dialogs;
class Ledger;
class PageFetcher;
class StopFlag;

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
    // The Cost before the refresh, and the page's price as a Cost ("$189.00"; empty when none).
    QString oldCost;
    QString newCost;
    // Why no price was taken, or why the page failed ("HTTP 404 Not Found", "stopped").
    QString detail;
};

// How a price refresh downloads and reads its pages; tests give their own.
struct PriceRefreshSources
{
    PageFetcher &fetcher;
    StopFlag &stop;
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

// Edit, "Refresh Prices": downloads the page of each checked row whose Link is a web address
// (each address once, a few at a time), picks the row's product on it and, where its price is
// another amount than the Cost, sets the Cost as "Edit Price" does and then the running totals.
// Stop ends the downloads: the rows whose pages had arrived are refreshed, the others fail as
// stopped. Gives one entry per row refreshed, in ledger order; none when no row has a web link.
std::vector<RefreshedRow> refreshPrices(Ledger &ledger, Dialogs &dialogs,
                                        const PriceRefreshSources &sources);

// The status-bar text while pages are downloaded: "Refreshing prices: 3 of 12".
QString refreshProgressText(int done, int total);

// The report of a refresh as the window shows it: a summary line, a blank line, then one line
// per row ("Row 3  ASUS board: updated $199.00 → $189.00").
QString refreshReport(const std::vector<RefreshedRow> &rows);

// The outcome's name in tavisk-cli's report: updated, unchanged, no-price or failed.
QString refreshOutcomeName(RefreshOutcome outcome);

// The message when no checked row has a web link.
QString nothingToRefreshMessage();
