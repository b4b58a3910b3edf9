#pragma once

#include "catalogue_view.h"
#include "store.h"

#include <QString>

class Dialogs;
class StopFlag;
class ProductList;

// Whose file the page is: one named by the user (tavisk-cli parse), or the program's own page
// file, whose folder must be the user's own and whose path is never read through a link.
enum class PageSource { GivenFile, PageFile };

// What a store reader works with besides the page file's lines.
struct ReaderContext
{
    QString pageFile;
    ProductList &products;
    Dialogs &dialogs;
    StoreAddresses addresses;
    // Where the reader's item-debug text, pointer and events go, and whom it asks for the
    // browser's address (the page's own address, which the Aberdeen Inc products link to and
    // any shop's relative links are made absolute against) and to open a store's page.
    CatalogueView &view;
    // The query builder's search words, as typed: every pricewatch product is named after them.
    QString searchWords = {};
    PageSource source = PageSource::GivenFile;
    // Set by Stop: the Veltrane reader stops between its tries. Nothing stops a read without one.
    StopFlag *stop = nullptr;
};

// The readers of the stores: each clears the product list and fills it from the page file.
void readVeltranePage(ReaderContext &context);
void readNewEggPage(ReaderContext &context);
void readAberdeenIncPage(ReaderContext &context);
void readAllStarShopPage(ReaderContext &context);
void readPricewatchPage(ReaderContext &context);
// Any shop page: every product its product data describes, in page order, with the offer's
// currency and availability in the fourth column. A page file that cannot be read is reported
// ("... modProcedures Get_Products_AnyShop. Error: ").
void readAnyShopPage(ReaderContext &context);
