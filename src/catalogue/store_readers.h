#pragma once

#include "store.h"

#include <QString>

#include <functional>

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
    // Replaces the whole item-debug text. The NewEgg and Aberdeen Inc readers give it each line
    // they read; the AllStarShop and pricewatch readers build a longer text and give it whole
    // when it is final, and before any message they show.
    std::function<void(const QString &text)> setItemDebug;
    // Lets pending window events run (the Veltrane reader, between its retries).
    std::function<void()> processEvents;
    // Puts the main window's normal pointer back (after a reader's error message).
    std::function<void()> restorePointer;
    // Opens a store's page in the browser; with example set, NewEgg's example listing.
    std::function<void(Store store, bool example)> openStore;
    // The address of the page the browser shows (the Aberdeen Inc reader's links).
    std::function<QString()> currentLocation;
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
