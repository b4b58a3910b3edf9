/*
 * Looks up the about box's addresses and the help path, with built-in values to fall back on, and
 * hands pages to the desktop. The lookups read the settings store and, for the shipped guide, the
 * file system; the two open functions take text that was already looked up, so a caller fetches
 * the address or path first. A std::exception raised inside their try blocks ends as a message to
 * the user and does not reach the caller.
 */
#include "about_help.h"

#include "app_error.h"
#include "desktop_launcher.h"
#include "dialogs.h"
#include "document/web_address.h"
#include "settings_store.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A stored value of nothing but blanks counts as unset and gives the fallback; blanks around a
// real value are dropped.
QString textSetting(const SettingsStore &store, const QString &name, const QString &fallback)
{
    const QString stored = store.ReadSetting(programKeyPath(), name).toString().trimmed();
    return stored.isEmpty() ? fallback : stored;
}

QString failureText(const std::exception &e)
{
    return QString::fromLocal8Bit(e.what());
}

} // namespace

QString AppIdentity::title()
{
    return u"Tavisk"_s;
}

QString AppIdentity::versionText()
{
    return u"Version "_s + QString::number(Major) + u"."_s + QString::number(Minor) + u"."_s +
           QString::number(Revision);
}

QString AboutSettings::makerAddressName()
{
    return u"MakerWebAddress"_s;
}

QString AboutSettings::contactAddressName()
{
    return u"ContactAddress"_s;
}

QString AboutSettings::helpFileName()
{
    return u"HelpFile"_s;
}

QString makerWebAddress(const SettingsStore &store)
{
    return textSetting(store, AboutSettings::makerAddressName(), u"https://tavisk.example"_s);
}

QString contactAddress(const SettingsStore &store)
{
    return textSetting(store, AboutSettings::contactAddressName(), u"features@tavisk.example"_s);
}

// With programDir "/opt/t/bin" the candidates are "/opt/t/share/tavisk/help/index.html" and then
// "/opt/t/bin/help/index.html"; cleanPath folds the ".." away in the text alone.
QString defaultHelpFile(const QString &programDir)
{
    const QDir dir(programDir);
    const QString installed =
        QDir::cleanPath(dir.absoluteFilePath(u"../share/tavisk/help/index.html"_s));
    const QString besideProgram = QDir::cleanPath(dir.absoluteFilePath(u"help/index.html"_s));
    for (const QString &candidate : {installed, besideProgram}) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return installed;
}

QString helpFilePath(const SettingsStore &store, const QString &programDir)
{
    const QVariant stored = store.ReadSetting(programKeyPath(), AboutSettings::helpFileName());
    // Tests for presence, not for text as textSetting does: a setting stored empty must come back
    // empty, because openHelpFile takes the empty path to mean that there is no help.
    if (stored.isValid())
        return stored.toString().trimmed();
    return defaultHelpFile(programDir);
}

QString linkCaption(const QString &address)
{
    return u"  Visit us on the web at "_s + address;
}

void openMakerWebPage(const QString &address, Dialogs &dialogs, DesktopLauncher &desktop)
{
    const QString lead = u"There has been an unexpected error in Label7_Click. Error: "_s;
    try {
        if (!desktop.hasWebBrowser()) {
            dialogs.warn(u"Could not find associated Browser"_s, u"Browser Not Found"_s);
            return;
        }
        const QUrl url(address.trimmed(), QUrl::StrictMode);
        // The scheme is tested first, so an address that is not a web one never reaches openUrl;
        // both cases give the same warning.
        if (!isWebUrl(url) || !desktop.openUrl(url))
            dialogs.warn(u"Web Page not Opened"_s, u"URL Failed"_s);
    } catch (const AppError &e) {
        dialogs.warn(e.report(lead), u"Trevanor"_s);
    } catch (const std::exception &e) {
        // Exceptions other than AppError carry no number, so the report shows 0. This handler must
        // stay after the AppError one, which it would otherwise shadow.
        dialogs.warn(errorReport(lead, 0, failureText(e)), u"Trevanor"_s);
    }
}

void openHelpFile(const QString &helpFile, const QString &caption, Dialogs &dialogs,
                  DesktopLauncher &desktop, const std::function<bool(const QUrl &)> &ownView)
{
    if (helpFile.isEmpty()) {
        dialogs.inform(u"Unable to display Help Contents. There is no Help associated with this "
                       u"project."_s,
                       caption);
        return;
    }
    // Each failure below only fills this text, so at most one message box appears, after the try
    // block; empty means the page was shown.
    QString failure;
    try {
        // A folder opens at its contents page.
        QFileInfo file(helpFile);
        if (file.isDir())
            file = QFileInfo(QDir(helpFile).filePath(u"index.html"_s));
        if (!file.isFile()) {
            // Caught further down in this function, where only the description is shown, without
            // the number or a lead.
            throw AppError(ErrorNumber::FileNotFound,
                           AppError::standardDescription(ErrorNumber::FileNotFound) + u": "_s +
                               QDir::toNativeSeparators(file.absoluteFilePath()));
        }
        const QUrl page = QUrl::fromLocalFile(file.absoluteFilePath());
        if (!desktop.hasWebBrowser()) {
            // ownView may be an empty std::function, its default, and calling that would throw,
            // hence the test before the call.
            if (!ownView || !ownView(page))
                failure = u"Could not find associated Browser"_s;
        } else if (!desktop.openUrl(page))
            failure = u"The help file could not be opened: "_s +
                      QDir::toNativeSeparators(file.absoluteFilePath());
    } catch (const AppError &e) {
        failure = e.description();
    } catch (const std::exception &e) {
        failure = failureText(e);
    }
    if (!failure.isEmpty())
        dialogs.messageBox(failure, Dialogs::Icon::None, QString(), Dialogs::Buttons::Ok);
}

void showHtmlExportNotice(const QString &contact, Dialogs &dialogs)
{
    dialogs.inform(u"Maybe comming in a future release. If you would like to see this or any "
                   u"other feature, please write to "_s +
                   contact + u"."_s);
}
