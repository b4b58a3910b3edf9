#pragma once

#include "catalogue_view.h"
#include "store.h"

#include <QString>

#include <functional>
#include <utility>

class Browser;
class StopFlag;
class Dialogs;
class Downloader;
class Ledger;
class ProductList;
class SettingsStore;

// What the store commands work with: the browser, the page downloader, the product list, the
// dialogs, and the view that shows what they do.
struct CatalogueContext
{
    CatalogueContext(Browser &browser, Downloader &downloader, ProductList &products,
                     Dialogs &dialogs, StoreAddresses addresses, CatalogueView &view)
        : browser(browser)
        , downloader(downloader)
        , products(products)
        , dialogs(dialogs)
        , addresses(std::move(addresses))
        , view(view)
    {}

    Browser &browser;
    Downloader &downloader;
    ProductList &products;
    Dialogs &dialogs;
    StoreAddresses addresses;
    // The window's status bar, pointer and tabs, and the readers' item-debug text.
    CatalogueView &view;
    // The store whose Options item carries the check mark.
    Store store = Store::Veltrane;
    // The Debug menu's "Look at TEMP file only": downloadPage leaves the page file alone.
    bool tempFileOnly = false;
    QString pageFile;
    // Set by Stop; the Veltrane reader stops between its tries when it is set.
    StopFlag *stop = nullptr;
    // Where the address of the page any shop's products were last read from is kept
    // (addresses.anyShopLastPage follows it); none: it is kept in addresses only.
    SettingsStore *settings = nullptr;
};

// Go! and every store item: opens the selected store's home page and shows the browser page.
void openSelectedStore(CatalogueContext &context);

// Empties the product list, shows the store's address in the status bar and opens it in the
// browser; with example set, NewEgg opens its example listing instead (other stores ignore it).
// An address that is no web address is refused (openWebAddress). Any shop opens the page it was
// last read from; before its first read it has none, and the browser stays where it is.
void openStorePage(CatalogueContext &context, Store store, bool example);

// Stop: ends the download in progress, then sets the stop flag. The browser and the product
// list are left alone.
void stopDownload(Downloader &downloader, StopFlag &stop);

// The commands that download a page return once the download has begun and go on when it has
// ended, telling `done` (or `then`) at their end; the context must stay until then. With a
// downloader that answers at once, they have ended when they return.

// Downloads the page the browser shows into the page file, showing the download's progress in
// the status bar. A failure is reported ("... modProcedures Get_List. Error: ") and ends it,
// leaving the busy pointer on; file not found is passed over. Does nothing while
// tempFileOnly is set. `then` follows in every case.
void downloadPage(CatalogueContext &context, const std::function<void()> &then = {});
// The same for a given address instead of the browser's.
void downloadPage(CatalogueContext &context, const QString &address,
                  const std::function<void()> &then = {});

// Empties the product list, fetches the page and runs the selected store's reader over the page
// file, whatever the download did; when it found nothing, the status bar says so
// (noProductsFoundMessage). For pricewatch it only shows the query builder. When any shop's
// reader finds products, the browser's address is kept as the page it last read.
void readProducts(CatalogueContext &context, const std::function<void()> &done = {});

// Read: readProducts, then the "Items" page when products were found.
void readProductsAndShowThem(CatalogueContext &context, const std::function<void()> &done = {});

// The query builder's Search: opens the pricewatch search for the words in the browser,
// downloads that search address (straight away: the browser may not show it yet), runs the
// pricewatch reader and shows the "Items" page when products were found, else says that none
// were. A search address that is no web address is refused (openWebAddress) and nothing more
// happens.
void searchPricewatch(CatalogueContext &context, const QString &words,
                      const std::function<void()> &done = {});

// The status bar's text after a Read that found no products: "No products found on this page."
QString noProductsFoundMessage();

// Edit, "Navigate to": shows the selected ledger row's link in the status bar and opens it in
// the browser, unless it holds the Veltrane host key; a link that is no web address is refused
// (openWebAddress). With no selected row nothing happens.
void openSelectedRowLink(const Ledger &ledger, CatalogueContext &context);
