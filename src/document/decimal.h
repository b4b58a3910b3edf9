#pragma once

#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

// An exact decimal number: a sign and a whole number of units of ten to the power of minus
// scale. The units hold up to 38 digits, which covers any amount a quote can need several
// times over; sums, differences and products are exact, and a result that does not fit is
// error 6 (overflow) rather than a rounded value. Money is rounded once, from the exact value,
// when it is shown.
class Decimal
{
public:
    // The most digits the units hold, and the most digits after the decimal point.
    static constexpr int MaxDigits = 38;

    constexpr Decimal() = default;

    // Reads the C form the program builds from what it reads: an optional '-', ASCII digits
    // with at most one '.', at least one digit. Nothing for any other text; error 6 for a
    // number with more digits than fit (leading zeros and zeros ending the fraction do not
    // count).
    static std::optional<Decimal> fromPlain(std::string_view text);

    Decimal operator-() const;
    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }

    // This number divided by ten to the power of places, exactly (a percentage: shifted(2)).
    Decimal shifted(int places) const;
    // Rounded to the given number of decimals; an exact half goes to the even neighbour.
    Decimal rounded(int decimals) const;
    // This number divided by another, rounded to the given number of decimals as rounded()
    // rounds (a quotient is seldom exact). Dividing by zero is error 11; a quotient that does
    // not fit is error 6.
    Decimal dividedBy(const Decimal &divisor, int decimals) const;

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_negative; }
    bool isPositive() const { return !m_negative && m_units != 0; }

    // The digits of the absolute value, with a '.' before the last scale() of them when
    // scale() is above 0 ("1234.5678", "0.05", "12"): ASCII digits, no exponent, no zeros
    // ending the fraction.
    std::string absoluteDigits() const;
    // The C form: absoluteDigits() with a leading '-' when negative ("0" for zero).
    std::string toPlain() const;

    friend bool operator==(const Decimal &a, const Decimal &b)
    {
        return a.m_negative == b.m_negative && a.m_units == b.m_units && a.m_scale == b.m_scale;
    }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return !(a == b); }

private:
    using Units = unsigned __int128;

    Decimal(bool negative, Units units, int scale);
    // Takes off zeros ending the fraction, so that equal numbers have equal parts.
    void normalize();

    bool m_negative = false;
    Units m_units = 0;
    int m_scale = 0;
};
