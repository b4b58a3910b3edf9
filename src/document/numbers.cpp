#include "numbers.h"

#include "app_error.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Amounts up to this many cents are formatted by hand; larger ones go through QLocale.
constexpr double MaxExactCents = 9.0e15;

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

NumberFormat::NumberFormat(const QLocale &locale)
    : m_locale(locale)
    , m_decimal(locale.decimalPoint())
    , m_group(locale.groupSeparator())
    , m_minus(locale.negativeSign())
    , m_plus(locale.positiveSign())
    , m_currency(locale.currencySymbol(QLocale::CurrencySymbol))
{
    // The pattern always groups, even where the locale's own default would not (the C locale).
    m_locale.setNumberOptions(m_locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // The C locale names no currency; the program's own amounts carry a dollar sign.
    if (m_currency.isEmpty())
        m_currency = u"$"_s;
}

QString NumberFormat::moneyDigits(double value, bool &negative) const
{
    const double cents = Numbers::roundHalfEven(value * 100.0);
    negative = cents < 0.0;
    if (!std::isfinite(cents) || std::fabs(cents) >= MaxExactCents)
        return m_locale.toString(std::fabs(Numbers::roundHalfEven(value, 2)), 'f', 2);

    auto whole = static_cast<long long>(std::fabs(cents));
    const int fraction = static_cast<int>(whole % 100);
    whole /= 100;
    if (whole == 0 && fraction == 0)
        negative = false; // no "-0.00"

    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, whole);
    const int count = static_cast<int>(result.ptr - digits);

    // Totals are formatted for every ledger row: build the text in one go.
    char16_t text[96];
    int length = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) {
            for (QChar c : m_group)
                text[length++] = c.unicode();
        }
        text[length++] = static_cast<char16_t>(digits[i]);
    }
    for (QChar c : m_decimal)
        text[length++] = c.unicode();
    text[length++] = static_cast<char16_t>(u'0' + fraction / 10);
    text[length++] = static_cast<char16_t>(u'0' + fraction % 10);
    return QString(reinterpret_cast<const QChar *>(text), length);
}

QString NumberFormat::money(double value) const
{
    bool negative = false;
    const QString digits = moneyDigits(value, negative);
    return negative ? m_minus + digits : digits;
}

QString NumberFormat::dollars(double value) const
{
    bool negative = false;
    const QString digits = moneyDigits(value, negative);
    if (negative)
        return m_minus + u'$' + digits;
    return u'$' + digits;
}

QString NumberFormat::plain(double value) const
{
    QLocale locale(m_locale);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value == 0.0 ? 0.0 : value, 'g', 15);
}

std::optional<double> NumberFormat::read(QStringView text) const
{
    qsizetype i = 0;
    qsizetype end = text.size();
    auto rest = [&] { return text.mid(i, end - i); };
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

    // The digits are gathered in the C form ("1234.56") for an exact conversion.
    char buffer[128];
    int length = 0;
    bool anyDigit = false;
    bool inFraction = false;
    bool lastWasDigit = false;
    const bool groupIsSpace = m_group.size() == 1 && m_group.front().isSpace();
    while (i < end) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            if (length >= static_cast<int>(sizeof buffer) - 1)
                return std::nullopt;
            buffer[length++] = static_cast<char>(c.unicode());
            anyDigit = lastWasDigit = true;
            ++i;
        } else if (!inFraction && rest().startsWith(m_decimal)) {
            buffer[length++] = '.';
            inFraction = true;
            lastWasDigit = false;
            i += m_decimal.size();
        } else if (!inFraction && lastWasDigit && i + 1 < end && text[i + 1].isDigit() &&
                   (rest().startsWith(m_group) || (groupIsSpace && c.isSpace()))) {
            // A group separator stands between digits of the whole part; a space-like
            // separator may be typed as any space.
            i += groupIsSpace ? 1 : m_group.size();
            lastWasDigit = false;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + length, value);
    if (result.ec != std::errc() || result.ptr != buffer + length)
        return std::nullopt;
    return negative ? -value : value;
}

double NumberFormat::toNumber(QStringView text) const
{
    if (const auto value = read(text))
        return *value;
    raiseError(ErrorNumber::TypeMismatch);
}

namespace Numbers {

QString formatMoney(double value, const QLocale &locale)
{
    return NumberFormat(locale).money(value);
}

QString formatDollars(double value, const QLocale &locale)
{
    return NumberFormat(locale).dollars(value);
}

std::optional<double> readNumber(const QString &text, const QLocale &locale)
{
    return NumberFormat(locale).read(text);
}

double toNumber(const QString &text, const QLocale &locale)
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
