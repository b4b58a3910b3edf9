#pragma once

#include <QString>

class SettingsStore;

// The supplier stores, in the order of the Options menu. AnyShop is any shop page whose product
// data (schema.org or Open Graph) tells its products.
enum class Store { AberdeenInc, AllStarShop, Veltrane, NewEgg, Pricewatch, AnyShop };

// The stores' addresses (scheme and host, no trailing "/"), each a setting of the program with a
// default, so that a user or a test can point a store at another address.
struct StoreAddresses
{
    QString veltrane;
    QString aberdeenInc;
    QString allStarShop;
    QString newEgg;
    QString pricewatch;
    // Any shop has no home page: it opens the address of the page it last read products from
    // (empty at first, and then it opens nothing).
    QString anyShopLastPage;
    // The pricewatch search server's address followed by "/s/search.asp?s=": the search words
    // go after it.
    QString pricewatchSearch;
    // A fragment of the Veltrane host name: "Navigate to" does not open links that hold it.
    QString veltraneHostKey;

    // The home page of a store; for AnyShop the page last read.
    QString address(Store store) const;
    // The NewEgg listing offered as an example when a NewEgg read finds no price.
    QString newEggExample() const;

    // The addresses as set in the program's settings, the defaults where none is set.
    static StoreAddresses load(const SettingsStore &store);
    static StoreAddresses defaults();
    // The settings value that holds each address ("VeltraneAddress", ..., "AnyShopLastPage").
    static QString settingName(Store store);
    static QString hostKeySettingName();
    static QString pricewatchSearchSettingName();
};

// The store chosen on the Options menu is kept between runs in the setting "Store", under a key
// of its own that stays when a menu caption changes: "AberdeenInc", "AllStarShop", "Veltrane",
// "NewEgg", "Pricewatch" or "AnyShop".
QString chosenStoreSettingName();
QString storeKey(Store store);
// The store kept as chosen; Veltrane when none is kept or what is kept is no store's key
// (letter case and blanks around it do not matter).
Store loadChosenStore(const SettingsStore &settings);
// Keeps the store as the one chosen.
void saveChosenStore(SettingsStore &settings, Store store);

class Dialogs;

// The query builder's search: the pricewatch search address followed by the search words
// joined by "+", one "+" for each space: two spaces in a row give an empty word and a trailing
// space a trailing "+". While nothing is joined yet the words are taken from the first
// character on, so leading spaces stay with the first word (" a b" gives "%20a+b"). Each word is
// percent-encoded, so that a word holding "&", "#" or "+" stays a word of the search. The spaces
// are counted as findOccurrences counts them (its overflow shown through the dialogs) and found
// with 16-bit positions: a space past 32,767 is error 6.
QString pricewatchSearchAddress(const QString &searchAddress, const QString &words,
                                Dialogs &dialogs);

// The text shown in the status bar for a download state 1 to 12; empty for any other.
QString downloadStateText(int state);
