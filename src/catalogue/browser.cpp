#include "browser.h"

#include "document/dialogs.h"
#include "document/web_address.h"

#include <QUrl>

using namespace Qt::StringLiterals;

bool openWebAddress(Browser &browser, Dialogs &dialogs, const QString &address)
{
    if (address.trimmed().isEmpty())
        return false;
    if (!isWebAddress(address)) {
        dialogs.warn(notWebAddressMessage(address));
        return false;
    }
    browser.navigate(address);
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
    return openWebAddress(browser, dialogs, address);
}
