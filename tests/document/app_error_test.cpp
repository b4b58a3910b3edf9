/*
 * Pins down the texts an error gives and the range check that raises one. A report is built as
 * lead, number, four spaces and description, and what() gives the same text without the lead. The
 * sixteen-bit conversions join the two halves: a value out of range throws an error carrying the
 * overflow number.
 */
#include "document/app_error.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ErrorReport, IsLeadNumberFourSpacesDescription)
{
    const AppError error(13);
    EXPECT_EQ(
        error.report(u"There has been an unexpected error in modProcedures Total_Grid. Error: "_s),
        u"There has been an unexpected error in modProcedures Total_Grid. Error: 13    Type mismatch"_s);
    // A description given to the constructor takes the place of the standard one, so the report
    // shows the text as passed.
    EXPECT_EQ(AppError(53, u"No such file"_s).report(u"Lead: "_s), u"Lead: 53    No such file"_s);
}

// Every number the program raises, with the description its reports show; any other number
// gets the general one.
TEST(ErrorReport, EveryNumberOfTheProgramHasItsDescription)
{
    const struct
    {
        int number;
        const char16_t *description;
    } cases[] = {
        {ErrorNumber::InvalidArgument, u"Invalid procedure call or argument"},
        {ErrorNumber::Overflow, u"Overflow"},
        {ErrorNumber::TypeMismatch, u"Type mismatch"},
        {ErrorNumber::FileNotFound, u"File not found"},
        {ErrorNumber::ReadPastEnd, u"Input past end of file"},
        {ErrorNumber::PathFileAccess, u"Path/File access error"},
        {ErrorNumber::InvalidPropertyValue, u"Invalid property value"},
        {ErrorNumber::InvalidPicture, u"Invalid picture"},
        {ErrorNumber::PrinterError, u"Printer error"},
        {ErrorNumber::NoSuchListPosition, u"Index out of bounds"},
        {1, u"Application-defined or object-defined error"},
        {0, u"Application-defined or object-defined error"},
        {32767, u"Application-defined or object-defined error"},
    };
    for (const auto &c : cases) {
        const QString description = QString::fromUtf16(c.description);
        EXPECT_EQ(AppError::standardDescription(c.number), description) << c.number;
        const AppError error(c.number);
        EXPECT_EQ(error.number(), c.number);
        EXPECT_EQ(error.report(u"Lead: "_s),
                  u"Lead: "_s + QString::number(c.number) + u"    "_s + description);
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QString::number(c.number) + u"    "_s + description);
    }
}

TEST(SixteenBit, OutOfRangeIsOverflow)
{
    EXPECT_EQ(toInt16(qint64(32767)), 32767);
    EXPECT_EQ(toInt16(qint64(-32768)), -32768);
    // A fraction is rounded before the range is checked: 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows. The tie 2.5 goes down to 2, so adding a half and
    // truncating, which gives 3, would fail here.
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(32767.4), 32767);
    for (double value : {32767.5, 32768.0, -32768.6, 1e9}) {
        try {
            toInt16(value);
            // Reached only when nothing was thrown; without it a conversion that lets the value
            // through would pass unnoticed.
            ADD_FAILURE() << value;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        }
    }
    EXPECT_THROW(toInt16(qint64(32768)), AppError);
    EXPECT_THROW(toInt16(qint64(-32769)), AppError);
}

} // namespace
