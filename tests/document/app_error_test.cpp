#include "document/app_error.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ErrorReport, IsLeadNumberFourSpacesDescription)
{
    const AppError error(13);
    EXPECT_EQ(error.report(u"There has been an unexpected error in modProcedures Total_Grid. Error: "_s),
              u"There has been an unexpected error in modProcedures Total_Grid. Error: 13    Type mismatch"_s);
    EXPECT_EQ(AppError(53, u"No such file"_s).report(u"Lead: "_s), u"Lead: 53    No such file"_s);
}

TEST(ErrorReport, EveryNumberOfTheProgramHasADescription)
{
    for (int number : {5, 6, 13, 53, 62, 380, 482, 35600}) {
        EXPECT_FALSE(AppError::standardDescription(number).isEmpty()) << number;
        EXPECT_NE(AppError::standardDescription(number), AppError::standardDescription(1))
            << number;
    }
}

TEST(SixteenBit, OutOfRangeIsOverflow)
{
    EXPECT_EQ(toInt16(qint64(32767)), 32767);
    EXPECT_EQ(toInt16(qint64(-32768)), -32768);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(32767.4), 32767);
    for (double value : {32767.5, 32768.0, -32768.6, 1e9}) {
        try {
            toInt16(value);
            ADD_FAILURE() << value;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
    }
    EXPECT_THROW(toInt16(qint64(32768)), AppError);
    EXPECT_THROW(toInt16(qint64(-32769)), AppError);
}

} // namespace
