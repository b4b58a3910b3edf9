#pragma once

#include "document/app_error.h"
#include "document/desktop_launcher.h"

#include <QList>
#include <QUrl>

#include <optional>

// The desktop for tests: says whether a browser is found and whether opening works as told,
// and keeps every address it was asked to open.
class ScriptedDesktop : public DesktopLauncher
{
public:
    bool hasWebBrowser() const override { return browserFound; }
    bool openUrl(const QUrl &url) override
    {
        asked.append(url);
        if (failure)
            throw *failure;
        return opens;
    }

    bool browserFound = true;
    bool opens = true;
    std::optional<AppError> failure;
    QList<QUrl> asked;
};
