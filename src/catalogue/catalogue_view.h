#pragma once

#include "store.h"

#include <QString>

// What the store commands and the store readers tell the one who shows them (the main window,
// a test's recorder, nobody at all in tavisk-cli), and the two things a reader asks. Every
// method does nothing by default: a view overrides what it shows.
class CatalogueView
{
public:
    virtual ~CatalogueView() = default;

    // Writes panel 2 of the status bar.
    virtual void setStatusText(const QString & /*text*/) {}
    // The busy pointer (true) or the default one (false) on the main window and the ledger list.
    virtual void setBusy(bool /*busy*/) {}
    // The main window's default pointer, put back by a reader after its error message.
    virtual void restorePointer() {}
    // Replaces the whole item-debug text. The NewEgg and Aberdeen Inc readers give it each line
    // they read; the AllStarShop and pricewatch readers build a longer text and give it whole
    // when it is final, and before any message they show.
    virtual void setItemDebug(const QString & /*text*/) {}
    // Lets pending window events run (the Veltrane reader, between its retries).
    virtual void processEvents() {}
    // Brings a page of the outer tabs to the front: 1 "Web Browser", 2 "Items".
    virtual void selectTab(int /*page*/) {}
    // Shows the pricewatch query builder and returns at once (Read with pricewatch chosen).
    virtual void showQueryBuilder() {}

    // A reader's wish to open a store's page in the browser; with example set, NewEgg's example
    // listing. The store commands answer it themselves (openStorePage).
    virtual void openStore(Store /*store*/, bool /*example*/) {}
    // The address of the page the browser shows (the Aberdeen Inc reader's links); the store
    // commands answer it from their browser.
    virtual QString currentLocation() const { return {}; }
};
