#pragma once

#include "document/web_address.h"

#include <QString>

#include <functional>

class Dialogs;

// The embedded web browser as the commands see it. The program's browser is a web view made on
// first use; tests use a recording one. Commands open addresses through openWebAddress, never
// through navigate directly.
class Browser
{
public:
    virtual ~Browser() = default;
    // Starts loading an address and returns at once.
    virtual void navigate(const QString &address) = 0;
    // The address of the page on show (empty before the first page).
    virtual QString currentLocation() const = 0;

    // The pages shown before and after the one on show, as a browser's Back and Forward go
    // through them, and the page on show loaded again. Each does nothing where there is nowhere
    // to go (before the first page, at either end of the history).
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;

    // Told the address of the page on show whenever the page on show or the history changes,
    // whoever changed it: a page opened by a command, a link followed, Back or Forward, a
    // redirect, a page finished loading. The same address may come more than once. One
    // listener at a time; setting another replaces it, an empty one stops the telling.
    using LocationListener = std::function<void(const QString &address)>;
    virtual void setLocationListener(LocationListener listener) = 0;

    // How the load of a page ended.
    enum class LoadEnd {
        // The page came (also a page of an error its server answered with).
        Loaded,
        // No connection to its server could be made: refused, timed out, or its secure
        // connection failed (the handshake, the certificate).
        Unreachable,
        // Stopped, given up for another page, or failed in any other way.
        Failed,
    };
    // Told the address of a page whose load has ended, and how it ended. One listener at a
    // time, as above; a listener may replace itself while it is told.
    using LoadListener = std::function<void(const QString &address, LoadEnd end)>;
    virtual void setLoadListener(LoadListener listener) = 0;
};

// What the address box makes of a typed address: an address with its own scheme stays as typed
// (and is opened only if it is http or https); one without ("shop.example/a", "localhost:8080")
// is taken as https, as today's browsers do. Blanks around it go; empty stays empty.
QString typedWebAddress(const QString &typed);

// Opens an address typed into the browser's address box (see typedWebAddress), refusing as
// openWebAddress does what is not a web address, naming it as typed. An address typed without
// its scheme whose https page cannot be reached (see Browser::LoadEnd) is opened once more as
// http, as browsers do; the page on show then tells which of the two opened. Never for an
// address typed with its scheme, nor once the https page has loaded or another has been opened.
bool openTypedAddress(Browser &browser, Dialogs &dialogs, const QString &typed);

// Opens a web address (http or https) in the browser and returns true. Any other address (a
// ledger row's, a product's or a setting's javascript:, file: or data: address) loads nothing
// and is refused with a warning naming it; an empty address loads nothing and says nothing.
bool openWebAddress(Browser &browser, Dialogs &dialogs, const QString &address);
