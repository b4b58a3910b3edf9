#pragma once

#include "document/web_address.h"

#include <QString>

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
};

// Opens a web address (http or https) in the browser and returns true. Any other address (a
// ledger row's, a product's or a setting's javascript:, file: or data: address) loads nothing
// and is refused with a warning naming it; an empty address loads nothing and says nothing.
bool openWebAddress(Browser &browser, Dialogs &dialogs, const QString &address);
