/*
 * Does exact decimal arithmetic on a sign, a 128-bit whole number of units and a scale. Operators
 * bring the units to a common scale where they must, work on them as whole numbers and hand the
 * result to the private constructor, which strips zeros ending the fraction and then refuses a
 * scale above MaxDigits. Steps that can grow the units go through times, scaledUp or checked, so
 * that they raise overflow instead of wrapping.
 */
#include "decimal.h"

#include "app_error.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

using Units = unsigned __int128;

constexpr std::array<Units, Decimal::MaxDigits + 1> makePowers()
{
    // The last pass stores 10^38. The multiplication after it wraps, 10^39 being past 128 bits,
    // but that product is never stored.
    std::array<Units, Decimal::MaxDigits + 1> powers{};
    Units power = 1;
    for (auto &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}

constexpr std::array<Units, Decimal::MaxDigits + 1> Powers = makePowers();
// Units stay below ten to the power of MaxDigits.
constexpr Units Limit = Powers[Decimal::MaxDigits - 1] * 10;

Units checked(Units units)
{
    if (units >= Limit)
        raiseOverflow();
    return units;
}

Units times(Units a, Units b)
{
    // Divides before multiplying, since a * b could already have wrapped by the time it was
    // compared.
    if (a != 0 && b > (Limit - 1) / a)
        raiseOverflow();
    return a * b;
}

// The units of a number at a larger scale.
Units scaledUp(Units units, int by)
{
    if (units == 0)
        return 0;
    if (by > Decimal::MaxDigits)
        raiseOverflow();
    return times(units, Powers[static_cast<size_t>(by)]);
}

} // namespace

Decimal::Decimal(bool negative, Units units, int scale)
    : m_negative(negative && units != 0)
    , m_units(units)
    , m_scale(scale)
{
    // The scale is judged only after normalizing, so that a product at scale 39 still passes when
    // its units end in a zero that comes off.
    normalize();
    if (m_scale > MaxDigits)
        raiseOverflow();
}

void Decimal::normalize()
{
    // Amounts nearly always fit in 64 bits, where division is many times cheaper.
    if (m_units <= std::numeric_limits<quint64>::max()) {
        auto units = static_cast<quint64>(m_units);
        while (m_scale > 0 && units % 10 == 0) {
            units /= 10;
            --m_scale;
        }
        m_units = units;
    }
    while (m_scale > 0 && m_units % 10 == 0) {
        m_units /= 10;
        --m_scale;
    }
    if (m_units == 0) {
        m_negative = false;
        m_scale = 0;
    }
}

std::optional<Decimal> Decimal::fromPlain(std::string_view text)
{
    size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        ++i;
    Units units = 0;
    int scale = 0;
    int pendingZeros = 0; // zeros after the point not yet taken into the units
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            // Zeros in the fraction wait until a later digit needs them: 1.05 takes its 5 as 1 *
            // 100 + 5 = 105 at scale 2, while the last zero of 1.50 never reaches the units.
            if (point && c == '0') {
                ++pendingZeros;
                continue;
            }
            if (point) {
                units = scaledUp(units, pendingZeros + 1);
                scale += pendingZeros + 1;
                pendingZeros = 0;
            } else {
                units = times(units, 10);
            }
            units = checked(units + static_cast<Units>(c - '0'));
            if (scale > MaxDigits)
                raiseOverflow();
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    return Decimal(negative, units, scale);
}

Decimal Decimal::operator-() const
{
    return Decimal(!m_negative, m_units, m_scale);
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    const Units a = scaledUp(m_units, scale - m_scale);
    const Units b = scaledUp(other.m_units, scale - other.m_scale);
    if (m_negative == other.m_negative)
        return Decimal(m_negative, checked(a + b), scale);
    // With unlike signs the smaller is taken from the larger, which gives the sign: 1.5 + -0.25 is
    // 150 - 25 = 125 at scale 2, or 1.25.
    if (a >= b)
        return Decimal(m_negative, a - b, scale);
    return Decimal(other.m_negative, b - a, scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + -other;
}

Decimal Decimal::operator*(const Decimal &other) const
{
    return Decimal(m_negative != other.m_negative, times(m_units, other.m_units),
                   m_scale + other.m_scale);
}

Decimal Decimal::shifted(int places) const
{
    if (places >= 0)
        return Decimal(m_negative, m_units, m_scale + places);
    const int by = -places;
    if (by <= m_scale)
        return Decimal(m_negative, m_units, m_scale - by);
    // What the scale cannot give up becomes zeros in the units: 0.5 shifted by -3 uses up its
    // scale of 1 and multiplies 5 by 10^2.
    return Decimal(m_negative, scaledUp(m_units, by - m_scale), 0);
}

Decimal Decimal::rounded(int decimals) const
{
    if (m_scale <= decimals)
        return *this;
    const int drop = m_scale - decimals;
    const Units divisor = Powers[static_cast<size_t>(drop)];
    Units whole = 0;
    Units rest = 0;
    if (m_units <= std::numeric_limits<quint64>::max() && drop < 20) {
        const auto units = static_cast<quint64>(m_units);
        const auto small = static_cast<quint64>(divisor);
        whole = units / small;
        rest = units % small;
    } else {
        whole = m_units / divisor;
        rest = m_units % divisor;
    }
    // At least one digit is dropped, so the divisor is even and half is exact. To two decimals,
    // 0.125 gives 12 rest 5 and stays 0.12, while 0.375 gives 37 rest 5 and becomes 0.38.
    const Units half = divisor / 2;
    if (rest > half || (rest == half && whole % 2 == 1))
        ++whole;
    return Decimal(m_negative, whole, decimals);
}

Decimal Decimal::dividedBy(const Decimal &divisor, int decimals) const
{
    if (divisor.m_units == 0)
        throw AppError(11, QStringLiteral("Division by zero"));
    if (decimals < 0 || decimals > MaxDigits)
        raiseOverflow();
    // (a / 10^sa) / (b / 10^sb) = a * 10^(sb - sa) / b: the quotient's units at `decimals` are
    // a * 10^(sb - sa + decimals) / b, worked out digit by digit so that nothing grows past
    // the divisor times ten.
    Units numerator = m_units;
    Units denominator = divisor.m_units;
    // Below zero, the divisor is scaled up rather than digits cut from the numerator, so the rest
    // stays exact: 0.125 / 1 to two decimals divides 125 by 10, and the half goes to the even 12.
    const int shift = divisor.m_scale - m_scale + decimals;
    if (shift < 0)
        denominator = scaledUp(denominator, -shift);
    // The remainder times ten must fit in the units' type.
    if (denominator > ~Units(0) / 20)
        raiseOverflow();
    Units quotient = numerator / denominator;
    Units rest = numerator % denominator;
    // Long division, one decimal a pass: 2 / 3 to two decimals goes 0 rest 2, 6 rest 2, 66 rest 2,
    // and the rounding below makes it 67.
    for (int i = 0; i < shift; ++i) {
        rest *= 10;
        quotient = checked(times(quotient, 10) + rest / denominator);
        rest %= denominator;
    }
    const Units twice = rest * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 == 1))
        quotient = checked(quotient + 1);
    return Decimal(m_negative != divisor.m_negative, quotient, decimals);
}

std::string Decimal::absoluteDigits() const
{
    // Digits are collected last first. The longest case is scale 38 with a zero before the point,
    // 39 characters; the point goes straight into the text.
    char buffer[MaxDigits + 2];
    int length = 0;
    Units units = m_units;
    while (units > std::numeric_limits<quint64>::max()) {
        buffer[length++] = static_cast<char>('0' + static_cast<int>(units % 10));
        units /= 10;
    }
    auto small = static_cast<quint64>(units);
    do {
        buffer[length++] = static_cast<char>('0' + static_cast<int>(small % 10));
        small /= 10;
    } while (small != 0);
    while (length <= m_scale)
        buffer[length++] = '0';

    std::string digits;
    digits.reserve(static_cast<size_t>(length) + 1);
    for (int i = length - 1; i >= 0; --i) {
        digits += buffer[i];
        if (i == m_scale && i > 0)
            digits += '.';
    }
    return digits;
}

std::string Decimal::toPlain() const
{
    return m_negative ? '-' + absoluteDigits() : absoluteDigits();
}
