#pragma once

#include <QString>

class QUrl;

// What a browser makes of an address: a full address as it stands, one without a scheme as a
// browser's address bar reads it ("shop.example/a" is http://shop.example/a).
QUrl browserUrl(const QString &address);

// Whether an address is a web page's: http or https, with a host. Only such addresses go to a
// browser, ours or the desktop's: any other kind (a local file, script, a program's own
// scheme) could make it run something the user never asked for.
bool isWebUrl(const QUrl &url);

// Whether the browser would load the address as a web page (isWebUrl of its browserUrl).
bool isWebAddress(const QString &address);

// Whether two addresses are the same page as the browser reports it: "https://shop.example"
// comes back as "https://shop.example/".
bool isSameWebPage(const QString &one, const QString &other);

// The warning for an address that the browser does not open: it names the address.
QString notWebAddressMessage(const QString &address);
