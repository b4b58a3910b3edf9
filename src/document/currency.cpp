/*
 * Checks and normalises three-letter currency codes, and maps codes to signs and back through one
 * constant table searched in both directions. The locale's currency passes through the same
 * normalisation, so whatever comes back from it is a well-formed code or Default.
 */
#include "currency.h"

using namespace Qt::StringLiterals;

namespace Currency {

bool isCode(QStringView text)
{
    if (text.size() != 3)
        return false;
    for (const QChar c : text) {
        if (c < u'A' || c > u'Z')
            return false;
    }
    return true;
}

QString code(QStringView text)
{
    // Trimming and capitals come before the check, so " eur " gives "EUR" while "eu" gives the
    // empty text.
    const QString upper = text.trimmed().toString().toUpper();
    return isCode(upper) ? upper : QString();
}

namespace {

struct Known
{
    QStringView code;
    QStringView sign;
};
// One sign for one currency: the dollars and crowns of other countries keep their codes.
constexpr Known KnownSigns[] = {
    {u"USD", u"$"},      {u"EUR", u"\u20AC"},   {u"GBP", u"\u00A3"}, {u"JPY", u"\u00A5"},
    {u"INR", u"\u20B9"}, {u"KRW", u"\u20A9"},   {u"ILS", u"\u20AA"}, {u"NGN", u"\u20A6"},
    {u"PHP", u"\u20B1"}, {u"UAH", u"\u20B4"},   {u"VND", u"\u20AB"}, {u"TRY", u"\u20BA"},
    {u"RUB", u"\u20BD"}, {u"PLN", u"z\u0142 "}, {u"CAD", u"CA$"},    {u"AUD", u"A$"},
    {u"NZD", u"NZ$"},    {u"MXN", u"MX$"},      {u"BRL", u"R$"},     {u"HKD", u"HK$"},
    {u"TWD", u"NT$"},    {u"CNY", u"CN\u00A5"},
};

} // namespace

QString sign(QStringView code)
{
    // The match is exact: "usd" in small letters misses the table and comes back as "usd ".
    for (const Known &entry : KnownSigns) {
        if (entry.code == code)
            return entry.sign.toString();
    }
    return code.toString() + u' ';
}

QString ofSign(QStringView sign)
{
    // Both sides are trimmed because the PLN sign ends in a space in the table.
    const QStringView trimmed = sign.trimmed();
    for (const Known &entry : KnownSigns) {
        if (!trimmed.isEmpty() && entry.sign.trimmed() == trimmed)
            return entry.code.toString();
    }
    return QString();
}

QString ofLocale(const QLocale &locale)
{
    const QString iso = Currency::code(locale.currencySymbol(QLocale::CurrencyIsoCode));
    return iso.isEmpty() ? Default.toString() : iso;
}

} // namespace Currency
