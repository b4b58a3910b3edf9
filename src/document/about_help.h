#pragma once

#include "document/version.h"

#include <QString>
#include <QUrl>

#include <functional>

class DesktopLauncher;
class Dialogs;
class SettingsStore;

// The program's identity, fixed when it is built.
namespace AppIdentity {
constexpr int Major = AppVersion::Major;
constexpr int Minor = AppVersion::Minor;
constexpr int Revision = AppVersion::Revision;

// "Tavisk".
QString title();
// "Version " + major + "." + minor + "." + revision.
QString versionText();
} // namespace AppIdentity

// The names of the settings below, in the program's key of the settings store.
namespace AboutSettings {
QString makerAddressName();   // "MakerWebAddress"
QString contactAddressName(); // "ContactAddress"
QString helpFileName();       // "HelpFile"
} // namespace AboutSettings

// The maker's web address the about box links to: the setting when it is set and not empty,
// else the program's own default.
QString makerWebAddress(const SettingsStore &store);
// The address "Exprort HTML" asks the user to write to: the setting, else the default.
QString contactAddress(const SettingsStore &store);

// The user guide shipped with the program, looked for beside the program in programDir: the
// installed copy (<prefix>/share/tavisk/help beside <prefix>/bin), else the copy the build
// puts next to the built program. When neither exists, the installed path (so that Help
// reports the missing file).
QString defaultHelpFile(const QString &programDir);
// The help file: the setting when it is present (its empty text meaning "no help"), else the
// shipped user guide.
QString helpFilePath(const SettingsStore &store, const QString &programDir);

// The about box's link caption: two spaces, "Visit us on the web at", a space, the address.
QString linkCaption(const QString &address);

// The about box's link clicked: opens the maker's web address in the user's browser. Only
// http and https addresses are handed on. Reports when no browser can be found or the page
// could not be opened; any other failure is reported with the procedure's own lead.
void openMakerWebPage(const QString &address, Dialogs &dialogs, DesktopLauncher &desktop);

// Help, "Help": opens the help file at its contents page in the user's browser. The empty path
// means the program has no help; a missing file or a browser that cannot be started is
// reported with the failure's description. caption is the main window's caption. When the
// desktop has no web browser, ownView (the program's own web view) shows the page; it says
// whether it could, and when it could not the desktop's lack is reported.
void openHelpFile(const QString &helpFile, const QString &caption, Dialogs &dialogs,
                  DesktopLauncher &desktop,
                  const std::function<bool(const QUrl &page)> &ownView = {});

// File, "Exprort HTML": the feature does not exist yet; says so and where to ask for it.
void showHtmlExportNotice(const QString &contact, Dialogs &dialogs);
