/*
 * Checks two text searches whose positions count from 1. One counts a text's occurrences or gives
 * the position of one of them, and reports a result too large for 16 bits as a warning in the
 * outcome passed in. The other lists the delimiters that stand outside double quotes, and throws
 * when a quote lies too far into the line.
 */
#include "document/app_error.h"
#include "document/outcome.h"
#include "document/text_scan.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FindChar, CountsAndPositions)
{
    // With n at 0 the whole text is searched; otherwise the search stops at the nth match. A
    // position of 1 is ambiguous: it means a match at the start or no suitable match, so a caller
    // that must tell them apart needs the count.
    const struct
    {
        QString text;
        QString find;
        int n;
        Occurrences mode;
        int result;
    } cases[] = {
        {u"aaaa"_s, u"aa"_s, 0, Occurrences::Count, 3},  // overlapping matches count
        {u"abc"_s, u"x"_s, 0, Occurrences::Count, 0},    // none: count 0
        {u"abc"_s, u"x"_s, 0, Occurrences::Position, 1}, // none: position form gives 1
        {u"abc"_s, u"a"_s, 1, Occurrences::Position, 1}, // at position 1
        {u"abc"_s, u"a"_s, 1, Occurrences::Count, 1},
        {u"$1 and $2 or $3"_s, u"$"_s, 0, Occurrences::Count, 3},
        {u"$1 and $2 or $3"_s, u"$"_s, 0, Occurrences::Position, 14}, // the last one
        {u"$1 and $2 or $3"_s, u"$"_s, 2, Occurrences::Position, 8},  // the second one
        {u"$1 and $2 or $3"_s, u"$"_s, 2, Occurrences::Count, 2},     // stops at the second
        {u"$1 and $2"_s, u"$"_s, 5, Occurrences::Count, 2},     // fewer than n: the number found
        {u"$1 and $2"_s, u"$"_s, 5, Occurrences::Position, 1},  // fewer than n: position 1
        {u"\"a,b\",\"c\""_s, u","_s, 0, Occurrences::Count, 2}, // knows nothing of quotes
        {u""_s, u","_s, 0, Occurrences::Count, 0},
    };
    // Shared by all the cases, so one check after the loop shows that none of them left a notice.
    Outcome outcome;
    for (const auto &c : cases)
        EXPECT_EQ(findOccurrences(c.text, c.find, c.n, c.mode, outcome), c.result)
            << c.text.toStdString() << " / " << c.find.toStdString() << " n=" << c.n
            << (c.mode == Occurrences::Count ? " count" : " position");
    EXPECT_TRUE(outcome.notices().empty());
}

TEST(FindChar, ResultsBeyondSixteenBitsAreReportedAndGiveZero)
{
    Outcome outcome;
    // Both the count and the last position are 40000, above the 16-bit limit of 32767.
    const QString many(40000, u'x');
    EXPECT_EQ(findOccurrences(many, u"x"_s, 0, Occurrences::Count, outcome), 0);
    EXPECT_EQ(findOccurrences(many, u"x"_s, 0, Occurrences::Position, outcome), 0);
    // Stopping at match 32767 gives the highest result that still fits, so the same long text
    // raises no warning here.
    EXPECT_EQ(findOccurrences(many, u"x"_s, 32767, Occurrences::Count, outcome), 32767);
    EXPECT_FALSE(outcome.failed()); // a warning; the search itself goes on
    // Two notices for three searches: one for each of the first two, none for the third.
    EXPECT_EQ(outcome.texts(),
              (QStringList{u"Unexpected error in Find_Char. Error: 6    Overflow"_s,
                           u"Unexpected error in Find_Char. Error: 6    Overflow"_s}));
}

TEST(FindDelimiters, SkipsDelimitersInsideQuotes)
{
    // In the first case the comma at 10 lies inside the quoted price and is skipped, which leaves
    // 7, 18 and 22; the 0 marks the end of the list. A delimiter of two characters is given by the
    // position of its first.
    const struct
    {
        QString text;
        QString delimiter;
        QList<int> positions;
    } cases[] = {
        {u"\"Item\",\"1,234.56\",\"1\",\"link\""_s, u","_s, {7, 18, 22, 0}},
        {u""_s, u","_s, {0}},
        {u"a,b,c"_s, u","_s, {2, 4, 0}},
        {u",a"_s, u","_s, {1, 0}},
        {u"one\r\ntwo\r\nthree"_s, u"\r\n"_s, {4, 9, 0}},
        {u"\"a\",b"_s, u","_s, {4}}, // the closing 0 is missing
        {u"\"a,b\",\"c,d\",\"e\",\"\""_s, u","_s, {6, 12, 16, 0}},
        {u"\"~CHECKED~\""_s, u","_s, {0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findDelimiters(c.text, c.delimiter), c.positions) << c.text.toStdString();
}

TEST(FindDelimiters, AQuoteFarIntoALineIsOverflow)
{
    // The second quote is one past 32767, which is enough to overflow.
    const QString near = QString(32765, u'x') + u"\"a\""_s; // quotes at 32766 and 32768
    // Longer than the other line, but its quotes are at 1 and 3: the length alone does not
    // overflow.
    const QString before = u"\"a\","_s + QString(40000, u'x');
    EXPECT_NO_THROW(findDelimiters(before, u","_s));
    try {
        findDelimiters(near, u","_s);
        // Reached only when nothing was thrown; without it the test would pass in that case.
        FAIL() << "no overflow";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

} // namespace
