#pragma once

#include <QString>

class Dialogs;
class QUrl;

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
};

// What the browser makes of an address: a full address as it stands, one without a scheme as a
// browser's address bar reads it ("shop.example/a" is http://shop.example/a).
QUrl browserUrl(const QString &address);

// Whether an address is a web page's: http or https, with a host. Only such addresses go to a
// browser, ours or the desktop's: any other kind (a local file, script, a program's own
// scheme) could make it run something the user never asked for.
bool isWebUrl(const QUrl &url);

// Whether the browser would load the address as a web page (isWebUrl of its browserUrl).
bool isWebAddress(const QString &address);

// The warning for an address that the browser does not open: it names the address.
QString notWebAddressMessage(const QString &address);

// Opens a web address (http or https) in the browser and returns true. Any other address (a
// ledger row's, a product's or a setting's javascript:, file: or data: address) loads nothing
// and is refused with a warning naming it; an empty address loads nothing and says nothing.
bool openWebAddress(Browser &browser, Dialogs &dialogs, const QString &address);
