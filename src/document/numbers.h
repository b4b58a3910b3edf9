#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The program's one place for money texts and for reading numbers typed by the user, under one
// locale. Build one for a run over many rows; the free functions below build one per call.
class NumberFormat
{
public:
    explicit NumberFormat(const QLocale &locale = QLocale());

    // "##,##0.00": at least one digit before the decimal separator, grouping every three
    // digits, exactly two decimals (halves to the even neighbour), a leading minus sign.
    QString money(double value) const;

    // "$##,##0.00": the money format with a dollar sign before the digits ("-$3.00").
    QString dollars(double value) const;

    // A number as plain decimal text: no grouping, up to 15 significant digits, the locale's
    // decimal separator (2 x 1,234.56 gives "2469.12").
    QString plain(double value) const;

    // Reads a decimal number: blanks around it, a sign, group separators, a decimal separator
    // and the locale's currency symbol are allowed. The empty text and every other text give
    // nothing.
    std::optional<double> read(QStringView text) const;

    // Like read, but a text that is not a number is error 13 (type mismatch).
    double toNumber(QStringView text) const;

private:
    QString moneyDigits(double value, bool &negative) const;

    QLocale m_locale;
    QString m_decimal;
    QString m_group;
    QString m_minus;
    QString m_plus;
    QString m_currency;
};

namespace Numbers {

QString formatMoney(double value, const QLocale &locale = QLocale());
QString formatDollars(double value, const QLocale &locale = QLocale());
std::optional<double> readNumber(const QString &text, const QLocale &locale = QLocale());
double toNumber(const QString &text, const QLocale &locale = QLocale());

// Rounds to the given number of decimals; an exact half goes to the even neighbour.
double roundHalfEven(double value, int decimals = 0);

} // namespace Numbers
