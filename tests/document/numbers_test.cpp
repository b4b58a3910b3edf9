#include "document/app_error.h"
#include "document/numbers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QLocale US(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

TEST(MoneyFormat, FollowsThePatternInTheUnitedStates)
{
    const struct
    {
        double value;
        QString text;
    } cases[] = {
        {12.5, u"12.50"_s},     {1000, u"1,000.00"_s},       {0, u"0.00"_s},
        {-3, u"-3.00"_s},       {1234567.891, u"1,234,567.89"_s}, {0.004, u"0.00"_s},
        {-0.004, u"0.00"_s},    {999.999, u"1,000.00"_s},    {0.125, u"0.12"_s},
        {0.375, u"0.38"_s},     {-1234.5, u"-1,234.50"_s},   {100, u"100.00"_s},
    };
    const NumberFormat numbers(US);
    for (const auto &c : cases)
        EXPECT_EQ(numbers.money(c.value), c.text) << c.value;
}

TEST(MoneyFormat, UsesTheLocaleSeparatorsAndAlwaysGroups)
{
    EXPECT_EQ(Numbers::formatMoney(1234.5, German), u"1.234,50"_s);
    EXPECT_EQ(Numbers::formatMoney(1234.5, QLocale::c()), u"1,234.50"_s);
    EXPECT_EQ(Numbers::formatMoney(1e17, US), u"100,000,000,000,000,000.00"_s);
}

TEST(MoneyFormat, DollarsPutTheSignBeforeTheDollar)
{
    EXPECT_EQ(Numbers::formatDollars(1000, US), u"$1,000.00"_s);
    EXPECT_EQ(Numbers::formatDollars(-3, US), u"-$3.00"_s);
    EXPECT_EQ(Numbers::formatDollars(0, US), u"$0.00"_s);
}

TEST(NumberReading, AcceptsWhatAUserTypesForAnAmount)
{
    const struct
    {
        QString text;
        double value;
    } cases[] = {
        {u"12.50"_s, 12.5},    {u"$12.50"_s, 12.5},   {u"1,234.56"_s, 1234.56},
        {u"  7 "_s, 7},        {u"-3"_s, -3},         {u"+3"_s, 3},
        {u"-$3.25"_s, -3.25},  {u"$-3.25"_s, -3.25},  {u"$ 15"_s, 15},
        {u".5"_s, 0.5},        {u"5."_s, 5},          {u"1,000,000"_s, 1e6},
        {u"0"_s, 0},           {u"\t42\t"_s, 42},     {u"1,2,3"_s, 123},
    };
    const NumberFormat numbers(US);
    for (const auto &c : cases) {
        const auto value = numbers.read(c.text);
        ASSERT_TRUE(value.has_value()) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text.toStdString();
    }
}

TEST(NumberReading, RejectsEverythingElse)
{
    const QString texts[] = {
        u""_s,     u" "_s,      u"call"_s,  u"$"_s,     u"."_s,      u"-"_s,
        u"1.2.3"_s, u"12abc"_s, u"1e3"_s,   u",5"_s,    u"5,"_s,     u"1,,2"_s,
        u"1.5,0"_s, u"$$15"_s,  u"--5"_s,   u"5-"_s,    u"0x10"_s,   u"€5"_s,
    };
    const NumberFormat numbers(US);
    for (const QString &text : texts)
        EXPECT_FALSE(numbers.read(text).has_value()) << text.toStdString();
}

TEST(NumberReading, FollowsTheLocale)
{
    const NumberFormat numbers(German);
    EXPECT_DOUBLE_EQ(numbers.read(u"1.234,56"_s).value(), 1234.56);
    EXPECT_DOUBLE_EQ(numbers.read(u"12,50 €"_s).value(), 12.5);
    EXPECT_DOUBLE_EQ(numbers.read(u"€12,50"_s).value(), 12.5);
    EXPECT_FALSE(numbers.read(u"$12,50"_s).has_value());
    // The C locale has no currency of its own: the dollar sign the program writes still reads.
    EXPECT_DOUBLE_EQ(NumberFormat(QLocale::c()).read(u"$15"_s).value(), 15);
}

TEST(NumberReading, SpaceGroupSeparatorsMayBeTypedAsSpaces)
{
    const NumberFormat numbers{QLocale(QLocale::French, QLocale::France)};
    EXPECT_DOUBLE_EQ(numbers.read(u"1 234,5"_s).value(), 1234.5);
    EXPECT_DOUBLE_EQ(numbers.read(QString(u"1"_s + QChar(0x202F) + u"234,5"_s)).value(), 1234.5);
}

TEST(NumberReading, ToNumberRaisesTypeMismatch)
{
    try {
        Numbers::toNumber(u"call"_s, US);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_DOUBLE_EQ(Numbers::toNumber(u"$1,000"_s, US), 1000);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(Numbers::roundHalfEven(0.5), 0);
    EXPECT_EQ(Numbers::roundHalfEven(1.5), 2);
    EXPECT_EQ(Numbers::roundHalfEven(2.5), 2);
    EXPECT_EQ(Numbers::roundHalfEven(-2.5), -2);
    EXPECT_EQ(Numbers::roundHalfEven(2.51), 3);
    EXPECT_EQ(Numbers::roundHalfEven(1.5 * 1440), 2160);
    EXPECT_DOUBLE_EQ(Numbers::roundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Numbers::roundHalfEven(0.135, 2), 0.14);
    EXPECT_TRUE(std::isnan(Numbers::roundHalfEven(std::nan(""))));
}

} // namespace
