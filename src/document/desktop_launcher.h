#pragma once

#include <QUrl>

// Hands addresses and files over to the user's desktop: web pages to the user's web browser,
// local files to the program the desktop opens them with. The program uses the desktop's own
// services; tests script the outcome.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Whether a program that shows web pages can be found on this desktop.
    virtual bool hasWebBrowser() const = 0;

    // Opens the address in the program the desktop chooses for it; false when the desktop could
    // not hand it on.
    virtual bool openUrl(const QUrl &url) = 0;
};
