#pragma once

#include "store.h"

#include <QString>

#include <functional>

class Dialogs;
class ProductList;

// What a store reader works with besides the page file's lines.
struct ReaderContext
{
    QString pageFile;
    ProductList &products;
    Dialogs &dialogs;
    StoreAddresses addresses;
    // Replaces the whole item-debug text with the line being read.
    std::function<void(const QString &line)> setItemDebug;
    // Lets pending window events run (the Veltrane reader, between its retries).
    std::function<void()> processEvents;
    // Puts the main window's normal pointer back (after a reader's error message).
    std::function<void()> restorePointer;
    // Opens a store's page in the browser; with example set, NewEgg's example listing.
    std::function<void(Store store, bool example)> openStore;
    // The address of the page the browser shows (the Aberdeen Inc reader's links).
    std::function<QString()> currentLocation;
};

// The readers of three stores: each clears the product list and fills it from the page file.
void Get_Products_Veltrane(ReaderContext &context);
void Get_Products_NewEgg(ReaderContext &context);
void Get_Products_AberdeenInc(ReaderContext &context);
