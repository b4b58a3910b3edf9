#pragma once

// The real window with the program's own browser, as the end-to-end tests drive it against a
// web server on this machine: the browser plugin is found as the program finds it, from the
// program's folder rather than the tests'.
#include "platform/plugin_browser.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/scripted_dialogs.h"

#include <QTest>
#include <QtGlobal>

#include <memory>

// No graphics card here, and the engine may run as root: call before the first page.
inline void letTheWebEngineRunHere()
{
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
}

// A main window whose dialogs answer from a script (kept by the window; `dialogs` points to
// them) and whose browser is the real one, shown and on screen; null when it never came up.
inline std::unique_ptr<frmMain> shownWindowWithRealBrowser(ScriptedDialogs *&dialogs)
{
    letTheWebEngineRunHere();
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    auto window = std::make_unique<frmMain>(std::move(scripted));
    window->catalogue().setBrowser(std::make_unique<PluginBrowser>(
        window->catalogue().browserArea(), browserPluginFiles(QStringLiteral(TAVISK_PROGRAM_DIR))));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}
