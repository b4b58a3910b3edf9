#pragma once

#include "decimal.h"

#include <QLocale>
#include <QString>

#include <optional>

// The program's one place for money texts and for reading numbers typed by the user, under one
// locale. Amounts are exact decimals: they are rounded once, when formatted. Build one for a run
// over many rows; the free functions below build one per call.
class NumberFormat
{
public:
    explicit NumberFormat(const QLocale &locale = QLocale());

    // "##,##0.00": at least one digit before the decimal separator, grouping every three
    // digits, exactly two decimals (halves to the even neighbour), a leading minus sign.
    QString money(const Decimal &value) const;

    // "$##,##0.00": the money format with a dollar sign before the digits ("-$3.00").
    QString dollars(const Decimal &value) const;
    // The money format with a currency's sign before the digits ("€3.00", "-CHF 3.00").
    QString amount(const Decimal &value, const QString &sign) const;

    // A number as plain decimal text, for the program to read again: every digit of the exact
    // value in ASCII, no grouping, no exponent, the locale's decimal separator and minus sign
    // (2 x 1,234.56 gives "2469.12", 1.5 x 0.69 gives "1.035").
    QString plain(const Decimal &value) const;

    // Reads a decimal number: blanks around it, a sign, a decimal separator and the locale's
    // currency symbol are allowed, and group separators where they group the whole part in
    // threes ("1,234.56", not "12,50" nor "1,23.4"); a space-like group separator may be typed
    // as any space. The empty text and every other text give nothing; a number with more
    // digits than a Decimal holds is error 6 (overflow).
    std::optional<Decimal> read(QStringView text) const;

    // The text read strictly in the other common form: "1.234,56" where the locale writes
    // "1,234.56" and the reverse. Nothing when it reads in the locale's own form (or the locale
    // writes neither); error 6 as read().
    std::optional<Decimal> readOtherForm(QStringView text) const;

    // Like read, but a number of more digits than a Decimal holds gives nothing too.
    std::optional<Decimal> readQuietly(QStringView text) const;

    // Like read, but a text that is not a number is error 13 (type mismatch).
    Decimal toNumber(QStringView text) const;

private:
    QString moneyDigits(const Decimal &value, bool &negative) const;
    std::optional<Decimal> readWith(QStringView text, const QString &decimal,
                                    const QString &group) const;

    QString m_decimal;
    QString m_group;
    QString m_minus;
    QString m_plus;
    QString m_currency;
};

namespace Numbers {

QString formatMoney(const Decimal &value, const QLocale &locale = QLocale());
QString formatDollars(const Decimal &value, const QLocale &locale = QLocale());
std::optional<Decimal> readNumber(const QString &text, const QLocale &locale = QLocale());
Decimal toNumber(const QString &text, const QLocale &locale = QLocale());

// Rounds to the given number of decimals; an exact half goes to the even neighbour.
double roundHalfEven(double value, int decimals = 0);

} // namespace Numbers
