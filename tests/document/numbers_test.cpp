/*
 * Checks exact decimal amounts and how they are read from text and written for a locale. Text goes
 * through a NumberFormat into a Decimal, arithmetic stays exact on the Decimal, and rounding to
 * cents happens only when money is written. Text that is no number gives an empty result from
 * read, while toNumber raises error 13 for it. A value with more digits than a Decimal can hold
 * raises error 6 instead of losing digits. Halves are rounded to the even neighbour throughout.
 */
#include "document/app_error.h"
#include "document/numbers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The locales are named outright, so the expected texts do not depend on the settings of the
// machine.
const QLocale US(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// Takes a point as the decimal separator and no grouping, whatever the locale, so the expected
// values do not rest on the locale reader under test.
Decimal dec(const char *plain)
{
    return Decimal::fromPlain(plain).value();
}

TEST(MoneyFormat, FollowsThePatternInTheUnitedStates)
{
    // A half goes to the even cent: 0.125 gives 0.12, 0.375 gives 0.38, and 2.675 gives 2.68. A
    // negative amount that rounds to zero loses its sign, so -0.004 shows as 0.00. A carry can add
    // a digit and a group, as 999.999 does; the last case carries through 35 nines.
    const struct
    {
        const char *value;
        QString text;
    } cases[] = {
        {"12.5", u"12.50"_s},
        {"1000", u"1,000.00"_s},
        {"0", u"0.00"_s},
        {"-3", u"-3.00"_s},
        {"1234567.891", u"1,234,567.89"_s},
        {"0.004", u"0.00"_s},
        {"-0.004", u"0.00"_s},
        {"999.999", u"1,000.00"_s},
        {"0.125", u"0.12"_s},
        {"0.375", u"0.38"_s},
        {"-1234.5", u"-1,234.50"_s},
        {"100", u"100.00"_s},
        {"1.035", u"1.04"_s},
        {"1.045", u"1.04"_s},
        {"2.675", u"2.68"_s},
        {"99999999999999999999999999999999999.995",
         u"100,000,000,000,000,000,000,000,000,000,000,000.00"_s},
    };
    const NumberFormat numbers(US);
    for (const auto &c : cases)
        EXPECT_EQ(numbers.money(dec(c.value)), c.text) << c.value;
}

TEST(MoneyFormat, UsesTheLocaleSeparatorsAndAlwaysGroups)
{
    EXPECT_EQ(Numbers::formatMoney(dec("1234.5"), German), u"1.234,50"_s);
    // Qt's C locale leaves out group separators by default, but money is grouped all the same.
    EXPECT_EQ(Numbers::formatMoney(dec("1234.5"), QLocale::c()), u"1,234.50"_s);
    EXPECT_EQ(Numbers::formatMoney(dec("100000000000000000"), US), u"100,000,000,000,000,000.00"_s);
}

TEST(MoneyFormat, DollarsPutTheSignBeforeTheDollar)
{
    EXPECT_EQ(Numbers::formatDollars(dec("1000"), US), u"$1,000.00"_s);
    EXPECT_EQ(Numbers::formatDollars(dec("-3"), US), u"-$3.00"_s);
    EXPECT_EQ(Numbers::formatDollars(dec("0"), US), u"$0.00"_s);
}

TEST(NumberReading, AcceptsWhatAUserTypesForAnAmount)
{
    // The minus may stand before or after the currency sign, and a digit may be missing on one
    // side of the decimal separator but not on both. Zeros that add no value do not count towards
    // the digit limit, so the last text, far longer than 38 digits, is simply 1.5.
    const struct
    {
        QString text;
        const char *value;
    } cases[] = {
        {u"12.50"_s, "12.5"},
        {u"$12.50"_s, "12.5"},
        {u"1,234.56"_s, "1234.56"},
        {u"  7 "_s, "7"},
        {u"-3"_s, "-3"},
        {u"+3"_s, "3"},
        {u"-$3.25"_s, "-3.25"},
        {u"$-3.25"_s, "-3.25"},
        {u"$ 15"_s, "15"},
        {u".5"_s, "0.5"},
        {u"5."_s, "5"},
        {u"1,000,000"_s, "1000000"},
        {u"0"_s, "0"},
        {u"\t42\t"_s, "42"},
        {u"-0.00"_s, "0"},
        {u"0.1"_s, "0.1"},
        {u"12345678901234567890.123456789012345678"_s, "12345678901234567890.123456789012345678"},
        {u"000000000000000000000000000000000000000001.5000000000000000000000000000000000000000"_s,
         "1.5"},
    };
    const NumberFormat numbers(US);
    for (const auto &c : cases) {
        const auto value = numbers.read(c.text);
        // ASSERT stops the test before the next line reads a value that is not there.
        ASSERT_TRUE(value.has_value()) << c.text.toStdString();
        // toPlain drops trailing zeros, so 12.50 and 12.5 give the same text.
        EXPECT_EQ(value->toPlain(), dec(c.value).toPlain()) << c.text.toStdString();
    }
}

TEST(NumberReading, RejectsEverythingElse)
{
    // These give an empty result and raise nothing. Exponents and hexadecimal are refused although
    // other number parsers take them, and so are a second sign, a second currency sign and a minus
    // after the digits.
    const QString texts[] = {
        u""_s,      u" "_s,   u"call"_s, u"$"_s,  u"."_s,     u"-"_s,     u"1.2.3"_s,
        u"12abc"_s, u"1e3"_s, u",5"_s,   u"5,"_s, u"1,,2"_s,  u"1.5,0"_s, u"$$15"_s,
        u"--5"_s,   u"5-"_s,  u"0x10"_s, u"€5"_s, u"1,2,3"_s,
    };
    const NumberFormat numbers(US);
    for (const QString &text : texts)
        EXPECT_FALSE(numbers.read(text).has_value()) << text.toStdString();
}

TEST(NumberReading, FollowsTheLocale)
{
    const NumberFormat numbers(German);
    EXPECT_EQ(numbers.read(u"1.234,56"_s), dec("1234.56"));
    // The locale's currency sign may stand before or after the amount, but another currency's sign
    // makes the text no number.
    EXPECT_EQ(numbers.read(u"12,50 €"_s), dec("12.5"));
    EXPECT_EQ(numbers.read(u"€12,50"_s), dec("12.5"));
    EXPECT_FALSE(numbers.read(u"$12,50"_s).has_value());
    // The C locale has no currency of its own: the dollar sign the program writes still reads.
    EXPECT_EQ(NumberFormat(QLocale::c()).read(u"$15"_s), dec("15"));
}

// Group separators group the whole part in threes: a decimal separator typed as the other
// form writes it ("12,50" in the United States) is no number rather than a hundred times more.
TEST(NumberReading, TakesGroupSeparatorsOnlyBetweenGroupsOfThree)
{
    const QLocale french(QLocale::French, QLocale::France);
    // U+202F is the narrow no-break space. The French cases use it and the plain space for the
    // same group separator.
    const QString narrow(QChar(0x202F));
    // The first group has one to three digits and each later group exactly three, so "1234,567"
    // and "1,234,56" both fail. A number without any separators is fine. Three digits after the
    // separator are not enough if the group before it is a lone zero: "0,125" is refused in the
    // United States, not read as 125.
    const struct
    {
        QLocale locale;
        QString text;
        const char *value; // nullptr: no number
    } cases[] = {
        {US, u"1,234.56"_s, "1234.56"},
        {US, u"1234.56"_s, "1234.56"},
        {US, u"12.5"_s, "12.5"},
        {US, u"-1,234"_s, "-1234"},
        {US, u"$12,345,678.9"_s, "12345678.9"},
        {US, u"1,234."_s, "1234"},
        {US, u"12,50"_s, nullptr},
        {US, u"1,2345"_s, nullptr},
        {US, u"1,23.4"_s, nullptr},
        {US, u"12,,345"_s, nullptr},
        {US, u"1234,567"_s, nullptr},
        {US, u"1,234,56"_s, nullptr},
        {US, u"1,234.567,8"_s, nullptr},
        {US, u"1,234,.5"_s, nullptr},
        {German, u"1.234,56"_s, "1234.56"},
        {German, u"-1.234"_s, "-1234"},
        {German, u"12,5"_s, "12.5"},
        {German, u"12.50"_s, nullptr},
        {German, u"1.2345"_s, nullptr},
        {German, u"1.23,4"_s, nullptr},
        {German, u"12..345"_s, nullptr},
        {German, u"0.125"_s, nullptr},
        {US, u"0,125"_s, nullptr},
        {US, u"0.125"_s, "0.125"},
        {french, u"1 234,5"_s, "1234.5"}, // a space-like separator may be typed as any space
        {french, u"1"_s + narrow + u"234"_s + narrow + u"567"_s, "1234567"},
        {french, u"12 50"_s, nullptr},
        {french, u"1"_s + narrow + u"23,4"_s, nullptr},
        {french, u"1 2345"_s, nullptr},
    };
    for (const auto &c : cases) {
        const auto value = NumberFormat(c.locale).read(c.text);
        // Names the locale as well, because the same text appears under more than one: "0.125" is
        // a number in the United States and none in Germany.
        const std::string where = c.locale.name().toStdString() + " " + c.text.toStdString();
        if (c.value)
            EXPECT_EQ(value, dec(c.value)) << where;
        else
            EXPECT_FALSE(value.has_value()) << where;
    }
}

// The other common form: the decimal comma where the locale has a point, and the reverse.
TEST(NumberReading, ReadsTheOtherCommonFormOnlyWhereTheLocaleReadsNothing)
{
    const QLocale french(QLocale::French, QLocale::France);
    // The locale's own reading wins. "1,234" could mean 1.234 in the other form, but the United
    // States reads it as 1234, so nothing is offered. In French the point is the other form's
    // decimal separator, so "1,234.56" reads, while "1.234,56" fits neither form. Persian uses
    // neither point nor comma as its decimal separator, and "12,50" gives nothing there.
    const struct
    {
        QLocale locale;
        QString text;
        const char *value; // nullptr: nothing
    } cases[] = {
        {US, u"12,50"_s, "12.5"},
        {US, u"1.234,56"_s, "1234.56"},
        {US, u"-$1.234,5"_s, "-1234.5"},
        {US, u"12.50"_s, nullptr},    // the locale's own form
        {US, u"1,234"_s, nullptr},    // reads in the locale: 1234
        {US, u"1.2345,6"_s, nullptr}, // neither form
        {US, u"call"_s, nullptr},
        {US, QString(), nullptr},
        {German, u"12.50"_s, "12.5"},
        {German, u"1,234.56 €"_s, "1234.56"},
        {German, u"12,50"_s, nullptr},
        {German, u"1.234"_s, nullptr},
        {french, u"1,234.56"_s, "1234.56"},
        {french, u"12.5"_s, "12.5"},
        {french, u"1 234,56"_s, nullptr},
        {french, u"1.234,56"_s, nullptr},
        {QLocale(QLocale::Persian, QLocale::Iran), u"12,50"_s, nullptr},
    };
    for (const auto &c : cases) {
        const auto value = NumberFormat(c.locale).readOtherForm(c.text);
        const std::string where = c.locale.name().toStdString() + " " + c.text.toStdString();
        if (c.value)
            EXPECT_EQ(value, dec(c.value)) << where;
        else
            EXPECT_FALSE(value.has_value()) << where;
    }
    // Text that does have the other form but too many digits raises the overflow error; it is not
    // passed over as unreadable.
    const QString tooLong = QString(39, u'9') + u",5"_s;
    EXPECT_EQ(errorNumberOf([&] { NumberFormat(US).readOtherForm(tooLong); }), 6);
}

TEST(NumberReading, ToNumberRaisesTypeMismatch)
{
    // The error is caught by hand to look at its number. FAIL ends the test if the call returns
    // normally.
    try {
        Numbers::toNumber(u"call"_s, US);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(Numbers::toNumber(u"$1,000"_s, US), dec("1000"));
}

TEST(ExactAmounts, ProductsAndSumsAreExactAndRoundedOnceWhenShown)
{
    const NumberFormat numbers(US);
    // The product is exactly 1.035, a true half cent, and is rounded once to the even 1.04. With
    // binary floating point, 0.1 + 0.2 would not be exactly 0.3.
    EXPECT_EQ((dec("0.69") * dec("1.5")).toPlain(), "1.035");
    EXPECT_EQ(numbers.money(dec("0.69") * dec("1.5")), u"1.04"_s);
    EXPECT_EQ((dec("0.1") + dec("0.2")).toPlain(), "0.3");
    EXPECT_EQ((dec("1.10") - dec("1.1")).toPlain(), "0");
    EXPECT_EQ((dec("-2.5") * dec("-2")).toPlain(), "5");
    EXPECT_EQ((dec("3") - dec("7.25")).toPlain(), "-4.25");
    // A positive count moves the decimal point to the left, so 200 shifted by 2 is 2, as a
    // percentage needs; a negative count moves it to the right.
    EXPECT_EQ(dec("200").shifted(2).toPlain(), "2");
    EXPECT_EQ(dec("6.5").shifted(2).toPlain(), "0.065");
    EXPECT_EQ(dec("1.25").shifted(-3).toPlain(), "1250");
}

TEST(ExactAmounts, EveryHalfCentRoundsToTheEvenCent)
{
    const NumberFormat numbers(US);
    // Writes each amount from 0.005 to 99.995 that ends in half a cent. For cents = 12 the text is
    // "0.125" and 12 is even, so 0.12 is expected; for cents = 7 it is "0.075" and 0.08 is
    // expected. No result passes 100.00, so the expected text needs no group separator.
    for (int cents = 0; cents < 10000; ++cents) {
        const QString text = QString::number(cents / 100) + u'.' +
                             QString::number(cents % 100).rightJustified(2, u'0') + u'5';
        const int expected = cents % 2 == 0 ? cents : cents + 1;
        const QString shown = QString::number(expected / 100) + u'.' +
                              QString::number(expected % 100).rightJustified(2, u'0');
        // ASSERT stops at the first wrong amount, where EXPECT could report thousands.
        ASSERT_EQ(numbers.money(numbers.toNumber(text)), shown) << text.toStdString();
    }
}

TEST(ExactAmounts, WhatDoesNotFitIsOverflow)
{
    const NumberFormat numbers(US);
    // The largest whole number that fits, since a Decimal holds up to 38 digits.
    const Decimal big = dec("99999999999999999999999999999999999999"); // 38 nines
    EXPECT_EQ(errorNumberOf([&] { numbers.read(u"999999999999999999999999999999999999999"_s); }),
              6);
    // Too many decimals are an overflow too; the value is not quietly rounded to 0.
    EXPECT_EQ(errorNumberOf([&] { numbers.read(u"0.000000000000000000000000000000000000001"_s); }),
              6);
    EXPECT_EQ(errorNumberOf([&] { (void)(big + dec("1")); }), 6);
    EXPECT_EQ(errorNumberOf([&] { (void)(big * dec("1.5")); }), 6);
    // Each operand fits, but the exact sum has a 1 at both ends, 38 places apart. That takes 39
    // digits, and the sum raises rather than drop the last one.
    EXPECT_EQ(errorNumberOf([&] { (void)(dec("1") + dec("1").shifted(38)); }), 6);
    // Operands at the limit are no error as long as the result fits.
    EXPECT_EQ((big - big).toPlain(), "0");
    EXPECT_EQ((-big + dec("1")).toPlain(), "-99999999999999999999999999999999999998");
}

TEST(ExactAmounts, DivisionRoundsToTheDecimalsAsked)
{
    // The quotient is rounded once, at the number of decimals asked for, and zeros at its end are
    // not written. 129.9 / 1.3 is 99.92307..., which gives 99.9231 at four decimals. 0.000001 /
    // 1000 is a billionth, which at eight decimals is 0.
    const struct
    {
        const char *a;
        const char *b;
        int decimals;
        const char *expected;
    } cases[] = {
        {"1", "3", 10, "0.3333333333"},
        {"2", "3", 10, "0.6666666667"},
        {"1.08", "0.86", 10, "1.2558139535"},
        {"-10", "4", 0, "-2"}, // -2.5: the half goes to the even neighbour
        {"7", "2", 0, "4"},    // 3.5 to 4
        {"1", "0.0000625", 2, "16000"},
        {"129.9", "1.3", 4, "99.9231"},
        {"0.000001", "1000", 8, "0"},
        {"99999999999999999999", "0.00000001", 0, "9999999999999999999900000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dec(c.a).dividedBy(dec(c.b), c.decimals).toPlain(), c.expected)
            << c.a << " / " << c.b;
    // Division by zero has its own number, 11. Dividing 38 nines by 0.1 is an overflow instead,
    // because the quotient needs a 39th digit.
    EXPECT_EQ(errorNumberOf([] { (void)dec("1").dividedBy(dec("0"), 2); }), 11);
    EXPECT_EQ(errorNumberOf([] {
                  (void)dec("99999999999999999999999999999999999999").dividedBy(dec("0.1"), 2);
              }),
              6);
}

TEST(ExactAmounts, PlainTextReadsBackInEveryLocale)
{
    // Persian and Egyptian Arabic are here because they can write numbers with digits of their
    // own.
    const QLocale locales[] = {US, German, QLocale(QLocale::Persian, QLocale::Iran),
                               QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()};
    for (const QLocale &locale : locales) {
        const NumberFormat numbers(locale);
        for (const char *value : {"2469.12", "-0.035", "10000000000000000000", "0"}) {
            const QString text = numbers.plain(dec(value));
            // isDigit is true for the decimal digits of every script, so this finds a digit from
            // outside 0 to 9 while letting separators and the minus pass.
            for (QChar c : text)
                EXPECT_FALSE(c.isDigit() && (c < u'0' || c > u'9')) << locale.name().toStdString();
            EXPECT_FALSE(text.contains(u'e', Qt::CaseInsensitive));
            // Whatever plain writes for a locale, read must take back in the same locale with the
            // same value.
            EXPECT_EQ(numbers.read(text), dec(value)) << locale.name().toStdString();
        }
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(Numbers::roundHalfEven(0.5), 0);
    EXPECT_EQ(Numbers::roundHalfEven(1.5), 2);
    EXPECT_EQ(Numbers::roundHalfEven(2.5), 2);
    EXPECT_EQ(Numbers::roundHalfEven(-2.5), -2);
    EXPECT_EQ(Numbers::roundHalfEven(2.51), 3);
    // A product of doubles that is already whole must come back unchanged.
    EXPECT_EQ(Numbers::roundHalfEven(1.5 * 1440), 2160);
    // 0.125 is exact in binary, so this is a real half and goes to the even 0.12. 0.135 has no
    // exact double, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(Numbers::roundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Numbers::roundHalfEven(0.135, 2), 0.14);
    // NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(Numbers::roundHalfEven(std::nan(""))));
}

} // namespace
