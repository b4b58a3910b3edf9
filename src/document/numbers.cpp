#include "numbers.h"

#include "app_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

NumberFormat::NumberFormat(const QLocale &locale)
    : m_decimal(locale.decimalPoint())
    , m_group(locale.groupSeparator())
    , m_minus(locale.negativeSign())
    , m_plus(locale.positiveSign())
    , m_currency(locale.currencySymbol(QLocale::CurrencySymbol))
{
    // The C locale names no currency; the program's own amounts carry a dollar sign.
    if (m_currency.isEmpty())
        m_currency = u"$"_s;
}

QString NumberFormat::moneyDigits(const Decimal &value, bool &negative) const
{
    const Decimal cents = value.rounded(2);
    negative = cents.isNegative(); // a value that rounds to 0.00 has no sign
    const std::string digits = cents.absoluteDigits();
    const size_t point = digits.find('.');
    const size_t count = point == std::string::npos ? digits.size() : point;

    // Totals are formatted for every ledger row: build the text in one go.
    QString text;
    text.reserve(static_cast<qsizetype>(count + count / 3 * m_group.size() + 4));
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            text += m_group;
        text += QLatin1Char(digits[i]);
    }
    text += m_decimal;
    for (size_t i = count + 1; i < count + 3; ++i)
        text += QLatin1Char(i < digits.size() ? digits[i] : '0');
    return text;
}

QString NumberFormat::money(const Decimal &value) const
{
    bool negative = false;
    const QString digits = moneyDigits(value, negative);
    return negative ? m_minus + digits : digits;
}

QString NumberFormat::dollars(const Decimal &value) const
{
    return amount(value, u"$"_s);
}

QString NumberFormat::amount(const Decimal &value, const QString &sign) const
{
    bool negative = false;
    const QString digits = moneyDigits(value, negative);
    if (negative)
        return m_minus + sign + digits;
    return sign + digits;
}

QString NumberFormat::plain(const Decimal &value) const
{
    QString text = QString::fromLatin1(value.absoluteDigits());
    text.replace(u'.', m_decimal);
    return value.isNegative() ? m_minus + text : text;
}

std::optional<Decimal> NumberFormat::read(QStringView text) const
{
    return readWith(text, m_decimal, m_group);
}

std::optional<Decimal> NumberFormat::readOtherForm(QStringView text) const
{
    static const QString point = u"."_s;
    static const QString comma = u","_s;
    if (read(text))
        return std::nullopt;
    if (m_decimal == comma)
        return readWith(text, point, comma);
    if (m_decimal == point)
        return readWith(text, comma, point);
    return std::nullopt;
}

std::optional<Decimal> NumberFormat::readWith(QStringView text, const QString &decimal,
                                              const QString &group) const
{
    qsizetype i = 0;
    qsizetype end = text.size();
    auto rest = [&] {
        return text.mid(i, end - i);
    };
    auto take = [&](const QString &token) {
        if (!token.isEmpty() && rest().startsWith(token)) {
            i += token.size();
            return true;
        }
        return false;
    };
    auto skipBlanks = [&] {
        while (i < end && isBlank(text[i]))
            ++i;
    };

    while (end > 0 && isBlank(text[end - 1]))
        --end;
    // A currency symbol may also follow the digits ("12,50 €").
    bool currencySeen = false;
    if (text.left(end).endsWith(m_currency)) {
        end -= m_currency.size();
        currencySeen = true;
        while (end > 0 && isBlank(text[end - 1]))
            --end;
    }

    bool negative = false;
    bool signSeen = false;
    skipBlanks();
    // A sign and a currency symbol may come in either order before the digits.
    for (int round = 0; round < 2; ++round) {
        if (!signSeen && (take(m_minus) || take(u"-"_s))) {
            negative = signSeen = true;
        } else if (!signSeen && (take(m_plus) || take(u"+"_s))) {
            signSeen = true;
        } else if (!currencySeen && take(m_currency)) {
            currencySeen = true;
        } else {
            break;
        }
        skipBlanks();
    }

    // The digits are gathered in the C form ("-1234.56") for an exact conversion.
    std::string plain;
    plain.reserve(static_cast<size_t>(end - i) + 1);
    bool anyDigit = false;
    bool inFraction = false;
    bool lastWasDigit = false;
    // Group separators split the whole part into a first group of one to three digits, not
    // starting with a zero, and groups of exactly three after it: "12,50" in a locale that
    // writes "1,234.56" is no number, nor is "0.125" in one that writes "1.234,56".
    bool grouped = false;
    int groupDigits = 0;
    const auto groupsComplete = [&] {
        return !grouped || groupDigits == 3;
    };
    const bool groupIsSpace = group.size() == 1 && group.front().isSpace();
    while (i < end) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain += static_cast<char>(c.unicode());
            anyDigit = lastWasDigit = true;
            if (!inFraction)
                ++groupDigits;
            ++i;
        } else if (!inFraction && rest().startsWith(decimal)) {
            if (!groupsComplete())
                return std::nullopt;
            plain += '.';
            inFraction = true;
            lastWasDigit = false;
            i += decimal.size();
        } else if (!inFraction && lastWasDigit && i + 1 < end && text[i + 1].isDigit() &&
                   (rest().startsWith(group) || (groupIsSpace && c.isSpace()))) {
            // A space-like separator may be typed as any space.
            if (grouped ? groupDigits != 3 : (groupDigits > 3 || plain.front() == '0'))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            i += groupIsSpace ? 1 : group.size();
            lastWasDigit = false;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || !groupsComplete())
        return std::nullopt;

    const std::optional<Decimal> value = Decimal::fromPlain(plain);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<Decimal> NumberFormat::readQuietly(QStringView text) const
{
    try {
        return read(text);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

Decimal NumberFormat::toNumber(QStringView text) const
{
    if (const auto value = read(text))
        return *value;
    raiseError(ErrorNumber::TypeMismatch);
}

namespace Numbers {

QString formatMoney(const Decimal &value, const QLocale &locale)
{
    return NumberFormat(locale).money(value);
}

QString formatDollars(const Decimal &value, const QLocale &locale)
{
    return NumberFormat(locale).dollars(value);
}

std::optional<Decimal> readNumber(const QString &text, const QLocale &locale)
{
    return NumberFormat(locale).read(text);
}

Decimal toNumber(const QString &text, const QLocale &locale)
{
    return NumberFormat(locale).toNumber(text);
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals == 0)
        return std::nearbyint(value); // the default rounding mode sends halves to the even side
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

} // namespace Numbers
