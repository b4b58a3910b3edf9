#include "browser.h"

#include "document/dialogs.h"
#include "document/web_address.h"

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
