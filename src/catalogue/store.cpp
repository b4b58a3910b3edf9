/*
 * Turns a store into the addresses, setting names and keys the rest of the program works with, and
 * builds the pricewatch search address and the download status texts. Addresses start from
 * built-in defaults and are overlaid with what the settings hold. The store chosen by the user
 * goes to the settings as a key and is matched back from it, so the same functions supply the
 * names for writing and for reading. Nothing here keeps state between calls.
 */
#include "store.h"

#include "document/app_error.h"
#include "document/outcome.h"
#include "document/settings_store.h"
#include "document/text_scan.h"
#include "document/web_address.h"

#include <QUrl>

using namespace Qt::StringLiterals;

QString StoreAddresses::address(Store store) const
{
    switch (store) {
    case Store::AberdeenInc:
        return aberdeenInc;
    case Store::AllStarShop:
        return allStarShop;
    case Store::Veltrane:
        return veltrane;
    case Store::NewEgg:
        return newEgg;
    case Store::Pricewatch:
        return pricewatch;
    case Store::AnyShop:
        return anyShopLastPage;
    }
    // Reached only for a value outside the enumeration; the caller then gets an empty address.
    return {};
}

// Built on the current newEgg address, so a NewEgg address changed in the settings moves the
// example along with it.
QString StoreAddresses::newEggExample() const
{
    return newEgg +
           u"/Product/ProductList.asp?Manufactory=1157&PropertyCodeValue=0&PropertyCodeValue="
           u"517%3A7443&PropertyCodeValue=0&PropertyCodeValue=0&PropertyCodeValue=0&"
           u"PropertyCodeValue=513%3A7422&PropertyCodeValue=0&PropertyCodeValue=0&"
           u"PropertyCodeValue=0&PropertyCodeValue=0&PropertyCodeValue=0&description=&MinPrice=&"
           u"MaxPrice=&SubCategory=343&Submit=Property"_s;
}

// anyShopLastPage stays empty here, which openStorePage takes as nothing to open yet.
StoreAddresses StoreAddresses::defaults()
{
    StoreAddresses addresses;
    addresses.veltrane = u"https://veltrane.example"_s;
    addresses.aberdeenInc = u"https://www.aberdeeninc.com"_s;
    addresses.allStarShop = u"https://www.allstarshop.com"_s;
    addresses.newEgg = u"https://www.newegg.com"_s;
    addresses.pricewatch = u"https://www.pricewatch.com"_s;
    addresses.pricewatchSearch = u"https://search.pricewatch.com/s/search.asp?s="_s;
    addresses.veltraneHostKey = u"veltrane"_s;
    return addresses;
}

// load reads and rememberAnyShopPage writes under these names: changing one leaves the value a
// user already has stored unread.
QString StoreAddresses::settingName(Store store)
{
    switch (store) {
    case Store::AberdeenInc:
        return u"AberdeenIncAddress"_s;
    case Store::AllStarShop:
        return u"AllStarShopAddress"_s;
    case Store::Veltrane:
        return u"VeltraneAddress"_s;
    case Store::NewEgg:
        return u"NewEggAddress"_s;
    case Store::Pricewatch:
        return u"PricewatchAddress"_s;
    case Store::AnyShop:
        return u"AnyShopLastPage"_s;
    }
    return {};
}

QString StoreAddresses::hostKeySettingName()
{
    return u"VeltraneHostKey"_s;
}

QString StoreAddresses::pricewatchSearchSettingName()
{
    return u"PricewatchSearchAddress"_s;
}

StoreAddresses StoreAddresses::load(const SettingsStore &settings)
{
    StoreAddresses addresses = defaults();
    // An empty stored value counts as not set and keeps the default. For the host key this
    // matters: every link contains the empty string, so with an empty key openSelectedRowLink
    // would open none.
    auto read = [&](const QString &name, QString &value) {
        const QString stored = settings.ReadSetting(programKeyPath(), name).toString();
        if (!stored.isEmpty())
            value = stored;
    };
    read(settingName(Store::Veltrane), addresses.veltrane);
    read(settingName(Store::AberdeenInc), addresses.aberdeenInc);
    read(settingName(Store::AllStarShop), addresses.allStarShop);
    read(settingName(Store::NewEgg), addresses.newEgg);
    read(settingName(Store::Pricewatch), addresses.pricewatch);
    // The page any shop last read is kept only as a web page's address.
    read(settingName(Store::AnyShop), addresses.anyShopLastPage);
    if (!isWebAddress(addresses.anyShopLastPage))
        addresses.anyShopLastPage.clear();
    read(hostKeySettingName(), addresses.veltraneHostKey);
    read(pricewatchSearchSettingName(), addresses.pricewatchSearch);
    return addresses;
}

QString chosenStoreSettingName()
{
    return u"Store"_s;
}

QString storeKey(Store store)
{
    switch (store) {
    case Store::AberdeenInc:
        return u"AberdeenInc"_s;
    case Store::AllStarShop:
        return u"AllStarShop"_s;
    case Store::Veltrane:
        return u"Veltrane"_s;
    case Store::NewEgg:
        return u"NewEgg"_s;
    case Store::Pricewatch:
        return u"Pricewatch"_s;
    case Store::AnyShop:
        return u"AnyShop"_s;
    }
    return {};
}

Store loadChosenStore(const SettingsStore &settings)
{
    const QString kept =
        settings.ReadSetting(programKeyPath(), chosenStoreSettingName()).toString().trimmed();
    // A store left out of this list can be saved but not loaded: its key would match nothing and
    // Veltrane would come back instead.
    for (const Store store : {Store::AberdeenInc, Store::AllStarShop, Store::Veltrane,
                              Store::NewEgg, Store::Pricewatch, Store::AnyShop}) {
        if (kept.compare(storeKey(store), Qt::CaseInsensitive) == 0)
            return store;
    }
    return Store::Veltrane;
}

void saveChosenStore(SettingsStore &settings, Store store)
{
    settings.CreateSettingKey(programKeyPath());
    settings.WriteSetting(programKeyPath(), chosenStoreSettingName(), storeKey(store),
                          SettingsStore::Kind::Text);
}

QString pricewatchSearchAddress(const QString &searchAddress, const QString &words,
                                Dialogs &dialogs)
{
    // A length of -1 takes everything from the start position on. Percent-encoded text is plain
    // ASCII, so reading it as Latin-1 loses nothing.
    const auto word = [&words](qsizetype from, qsizetype length) {
        return QString::fromLatin1(QUrl::toPercentEncoding(words.mid(from, length)));
    };
    Outcome counted;
    const qint16 spaces = findOccurrences(words, u" "_s, 0, Occurrences::Count, counted);
    counted.report(dialogs);
    QString joined;
    qint16 pos = 0;
    // One turn more than there are spaces, since n spaces part n + 1 words.
    for (int turn = 0; turn <= spaces; ++turn) {
        // sp is the space's position counted from 1, or 0 when no space is left. Counted from 0,
        // the same number is the index of the character after the space, so pos can serve directly
        // as the next start.
        const qint16 sp = toInt16(qint64(words.indexOf(u' ', pos)) + 1);
        if (joined.isEmpty()) {
            // While nothing is joined yet, the text is taken from its first character: after
            // leading spaces the first word keeps them.
            joined = sp == 0 ? word(0, -1) : word(0, sp - 1);
        } else {
            // With "a  b", the second turn has pos 2 and sp 3, so the word has length 0 and only
            // "+" is added; the third finds no space and takes the rest, giving "a++b".
            joined += u'+' + (sp >= 1 ? word(pos, sp - pos - 1) : word(pos, -1));
        }
        pos = sp;
    }
    return searchAddress + joined;
}

QString downloadStateText(int state)
{
    static const char16_t *const texts[12] = {
        u"Looking up the IP address of the specified host.",
        u"Successfully found the IP address of the specified host.",
        u"Connecting to the host.",
        u"Successfully connected to the host.",
        u"Sending a request to the host.",
        u"Successfully sent the request.",
        u"Receiving a response from the host.",
        u"Successfully received a response from the host.",
        u"Disconnecting from the host computer.",
        u"Successfully disconnected from the host.",
        u"An error occurred in communicating with the host.",
        u"Request has completed, all data has been received."};
    // States count from 1 and the table from 0, so this check keeps the index within 0 to 11. The
    // empty answer makes fetchPage leave the status bar as it was.
    if (state < 1 || state > 12)
        return {};
    return QString::fromUtf16(texts[state - 1]);
}
