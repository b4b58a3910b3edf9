#pragma once

#include <QString>

class SettingsStore;

// The supplier stores, in the order of the Options menu.
enum class Store { AberdeenInc, AllStarShop, Veltrane, NewEgg, Pricewatch };

// The stores' addresses (scheme and host, no trailing "/"), each a setting of the program with a
// default, so that a user or a test can point a store at another address.
struct StoreAddresses
{
    QString veltrane;
    QString aberdeenInc;
    QString allStarShop;
    QString newEgg;
    QString pricewatch;
    // A fragment of the Veltrane host name: "Navigate to" does not open links that hold it.
    QString veltraneHostKey;

    // The home page of a store.
    QString address(Store store) const;
    // The NewEgg listing offered as an example when a NewEgg read finds no price.
    QString newEggExample() const;

    // The addresses as set in the program's settings, the defaults where none is set.
    static StoreAddresses load(const SettingsStore &store);
    static StoreAddresses defaults();
    // The settings value that holds each address ("VeltraneAddress", ...).
    static QString settingName(Store store);
    static QString hostKeySettingName();
};

// The text shown in the status bar for a download state 1 to 12; empty for any other.
QString downloadStateText(int state);

// Set by Stop; read by the Veltrane reader and by printing, which clears it when a run starts.
extern bool StopRequested;
