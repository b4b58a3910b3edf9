#pragma once

#include "document/desktop_launcher.h"

// The desktop's own services: a web browser is looked for the way the desktop opens addresses
// (xdg-open and friends, $BROWSER, the common browsers), and addresses are handed over through
// QDesktopServices. Nothing is started through a shell and no file is written.
class QtDesktopLauncher : public DesktopLauncher
{
public:
    bool hasWebBrowser() const override;
    bool openUrl(const QUrl &url) override;
};
