#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// A quote's amounts are in one currency, known by its ISO 4217 code ("USD", "EUR") and shown
// with its sign. A quote that names none is in US dollars, as every quote was before quotes
// had a currency.
namespace Currency {

inline constexpr QStringView Default = u"USD";

// Whether a text is a currency code: exactly three letters A to Z.
bool isCode(QStringView text);
// The code a text stands for: trimmed and in capitals; empty when it is no code.
QString code(QStringView text);
// The sign amounts carry: "$", "€", "£", "¥" and others for the usual currencies, else the
// code and a space ("CHF ").
QString sign(QStringView code);
// The code of the currency whose sign this is ("€" gives "EUR", "$" "USD"); empty for a text
// that is no sign of the usual currencies.
QString ofSign(QStringView sign);
// The currency of the locale's country; US dollars where the locale names none.
QString ofLocale(const QLocale &locale = QLocale());

} // namespace Currency
