#pragma once

// The main window as the window tests drive it: dialogs that answer from a script, and, where
// a test wants them, a browser and a downloader that stay on this machine.
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "support/catalogue_fakes.h"
#include "support/scripted_dialogs.h"

#include <QString>
#include <QWidget>

#include <memory>

// A window's caption as the desktop shows it: Qt's mark for unsaved changes, "[*]", shows as "*"
// while the window is modified and not at all otherwise.
inline QString shownTitle(const QWidget &window)
{
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window.isWindowModified() ? QStringLiteral("*") : QString());
}

// A main window whose dialogs are a fresh Scripted (kept by the window; `dialogs` points to it).
template <class Scripted = ScriptedDialogs>
std::unique_ptr<frmMain> scriptedWindow(Scripted *&dialogs)
{
    auto scripted = std::make_unique<Scripted>();
    dialogs = scripted.get();
    return std::make_unique<frmMain>(std::move(scripted));
}

// Gives the window's catalogue a recording browser.
inline RecordingBrowser *useRecordingBrowser(frmMain &window)
{
    auto recording = std::make_unique<RecordingBrowser>();
    RecordingBrowser *browser = recording.get();
    window.catalogue().setBrowser(std::move(recording));
    return browser;
}

// Gives the window's catalogue a scripted downloader.
inline ScriptedDownloader *useScriptedDownloader(frmMain &window)
{
    auto scripted = std::make_unique<ScriptedDownloader>();
    ScriptedDownloader *downloader = scripted.get();
    window.catalogue().setDownloader(std::move(scripted));
    return downloader;
}
