#include "browser.h"

#include "document/dialogs.h"
#include "document/web_address.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Opens the address, which is a web address, after any fallback of an address typed before.
void navigate(Browser &browser, const QString &address)
{
    browser.setLoadListener({});
    browser.navigate(address);
}

// Opens the https address typed without its scheme; should its server be unreachable, the same
// address as http, once. Only the end of that very load counts: once it has ended in any way,
// led to another page that ended, or another page has been opened, nothing more is tried. (The
// page before it may still tell of its own load stopping: that is passed over.)
void navigateFallingBack(Browser &browser, const QString &secure)
{
    navigate(browser, secure);
    browser.setLoadListener([&browser, secure](const QString &address, Browser::LoadEnd end) {
        const bool typedPage = isSameWebPage(address, secure);
        if (!typedPage && end == Browser::LoadEnd::Failed)
            return;
        // This listener goes now: nothing it holds is used after.
        Browser &target = browser;
        const QString plain = u"http:"_s + secure.mid(QStringView(u"https:").size());
        target.setLoadListener({});
        if (typedPage && end == Browser::LoadEnd::Unreachable)
            target.navigate(plain);
    });
}

} // namespace

bool openWebAddress(Browser &browser, Dialogs &dialogs, const QString &address)
{
    if (address.trimmed().isEmpty())
        return false;
    if (!isWebAddress(address)) {
        dialogs.warn(notWebAddressMessage(address));
        return false;
    }
    navigate(browser, address);
    return true;
}

QString typedWebAddress(const QString &typed)
{
    const QString text = typed.trimmed();
    // A scheme is a letter, then letters, digits, "+", "-" and ".", then ":". What looks like one
    // but has only digits after its colon ("localhost:8080/a") is a host and its port.
    const auto inScheme = [](QChar c, bool first) {
        if (c.unicode() >= 128)
            return false;
        return c.isLetter() || (!first && (c.isDigit() || c == u'+' || c == u'-' || c == u'.'));
    };
    qsizetype colon = 0;
    while (colon < text.size() && inScheme(text.at(colon), colon == 0))
        ++colon;
    bool hasScheme = colon > 0 && colon < text.size() && text.at(colon) == u':';
    if (hasScheme) {
        qsizetype end = colon + 1;
        while (end < text.size() && text.at(end) >= u'0' && text.at(end) <= u'9')
            ++end;
        const bool port = end > colon + 1 && (end == text.size() || text.at(end) == u'/' ||
                                              text.at(end) == u'?' || text.at(end) == u'#');
        hasScheme = !port;
    }
    if (text.isEmpty() || hasScheme)
        return text;
    return (text.startsWith(u"//"_s) ? u"https:"_s : u"https://"_s) + text;
}

bool openTypedAddress(Browser &browser, Dialogs &dialogs, const QString &typed)
{
    const QString address = typedWebAddress(typed);
    // Read strictly as the whole address it now is: the guesses made for links without their
    // scheme would make a host of "https" in "https://two words".
    if (!address.isEmpty() && !isWebUrl(QUrl(address))) {
        dialogs.warn(notWebAddressMessage(typed.trimmed()));
        return false;
    }
    // typedWebAddress adds the scheme where none was typed, and changes nothing else.
    if (address.isEmpty() || address == typed.trimmed())
        return openWebAddress(browser, dialogs, address);
    navigateFallingBack(browser, address);
    return true;
}
