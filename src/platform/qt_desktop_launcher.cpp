/*
 * Answers whether a web browser seems to be installed by searching the path for known programs,
 * and hands addresses to the desktop. The search starts nothing, and openUrl() does not depend on
 * its result.
 */
#include "qt_desktop_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

bool onPath(const QString &program)
{
    if (program.isEmpty())
        return false;
    // The environment may name a command with arguments: "firefox --new-window" is looked up as
    // "firefox". A value of blanks alone splits into an empty list, on which first() must not be
    // called.
    const QStringList command = QProcess::splitCommand(program);
    return !command.isEmpty() && !QStandardPaths::findExecutable(command.first()).isEmpty();
}

} // namespace

bool QtDesktopLauncher::hasWebBrowser() const
{
    // The desktop's own openers, then the browsers the environment names, then common ones.
    static const char16_t *const openers[] = {u"xdg-open", u"gio", u"kde-open", u"kde-open5"};
    for (const char16_t *name : openers) {
        if (onPath(QString::fromUtf16(name)))
            return true;
    }
    if (onPath(qEnvironmentVariable("DEFAULT_BROWSER")))
        return true;
    // BROWSER holds a list separated by colons; empty entries are skipped.
    const QStringList browsers = qEnvironmentVariable("BROWSER").split(u':', Qt::SkipEmptyParts);
    for (const QString &browser : browsers) {
        if (onPath(browser))
            return true;
    }
    static const char16_t *const known[] = {
        u"x-www-browser", u"sensible-browser", u"default-browser",  u"firefox",  u"firefox-esr",
        u"chromium",      u"google-chrome",    u"epiphany-browser", u"epiphany", u"konqueror"};
    for (const char16_t *name : known) {
        if (onPath(QString::fromUtf16(name)))
            return true;
    }
    return false;
}

bool QtDesktopLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
