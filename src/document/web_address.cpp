#include "web_address.h"

#include <QUrl>

using namespace Qt::StringLiterals;

QUrl browserUrl(const QString &address)
{
    // Links typed into the ledger may lack their scheme; they are read as a user's address bar
    // would read them.
    return QUrl::fromUserInput(address);
}

bool isWebUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http"_s || url.scheme() == u"https"_s) &&
           !url.host().isEmpty();
}

bool isWebAddress(const QString &address)
{
    return isWebUrl(browserUrl(address));
}

bool isSameWebPage(const QString &one, const QString &other)
{
    QUrl first = browserUrl(one);
    QUrl second = browserUrl(other);
    for (QUrl *url : {&first, &second}) {
        if (url->path().isEmpty())
            url->setPath(u"/"_s);
    }
    return first.isValid() && first == second;
}

QString notWebAddressMessage(const QString &address)
{
    return u"Tavisk opens only web addresses (http or https) in its browser: "_s + address;
}
