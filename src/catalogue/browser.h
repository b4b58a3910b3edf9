#pragma once

#include <QString>

// The embedded web browser as the commands see it. The program's browser is a web view made on
// first use; tests use a recording one.
class Browser
{
public:
    virtual ~Browser() = default;
    // Starts loading an address and returns at once.
    virtual void navigate(const QString &address) = 0;
    // The address of the page on show (empty before the first page).
    virtual QString currentLocation() const = 0;
};
