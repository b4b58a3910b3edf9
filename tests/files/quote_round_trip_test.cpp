/*
 * Opens each quote, writes it out again, opens the copy and compares the two documents. A case
 * list joins two handwritten quotes with the fuzzed ones, and that list supplies the parameters of
 * the round-trip test. A separate test checks that the fuzz folder added something to it.
 */
#include "document/ledger.h"
#include "document/quote_document.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_file_writer.h"
#include "files/quote_open.h"
#include "support/golden_cases.h"
#include "support/opened_quote.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QuoteField SavedFields[] = {
    QuoteField::LogoPath,  QuoteField::Date,      QuoteField::CustInfo1,    QuoteField::CustInfo2,
    QuoteField::CustInfo3, QuoteField::CustInfo4, QuoteField::CustInfo5,    QuoteField::CustInfo6,
    QuoteField::Phrase,    QuoteField::IntInfo1,  QuoteField::IntInfo2,     QuoteField::IntInfo3,
    QuoteField::IntInfo4,  QuoteField::IntInfo5,  QuoteField::IntInfo6,     QuoteField::PCDesc,
    QuoteField::ProductID, QuoteField::Footer,    QuoteField::WarStatement, QuoteField::WarItem,
    QuoteField::WarCost,
};

// The quotes written by hand, named after their folder and file, and every quote the fuzzer
// found.
std::vector<GoldenCase> roundTripCases()
{
    const QString fixtures = QStringLiteral(TAVISK_FIXTURES);
    std::vector<GoldenCase> cases;
    // Dropping the four characters of ".vlt" turns "quotes/original.vlt" into "quotes/original",
    // which gives both the case name and the third path.
    for (const QString &file : {u"quotes/original.vlt"_s, u"cli/quote.vlt"_s})
        cases.push_back({goldenCaseName(file.chopped(4)), fixtures + u'/' + file,
                         fixtures + u'/' + file.chopped(4)});
    for (const GoldenCase &found :
         goldenCases(fixtures + u"/fuzz/quotes"_s, u"*.vlt"_s, u"fuzz_quotes"_s))
        cases.push_back(found);
    return cases;
}

class SavedQuote : public testing::TestWithParam<GoldenCase>
{
};

} // namespace

TEST(QuoteRoundTrip, TheFuzzFolderHoldsQuotes)
{
    // The two handwritten cases are added unconditionally, so only a third proves that the fuzz
    // search found a file.
    EXPECT_GT(roundTripCases().size(), 2u);
}

// A quote read without an error, saved as Save writes it and read and loaded again, has the same
// header fields and ledger rows. The fixtures under fuzz/quotes are inputs the fuzzer found
// breaking that.
TEST_P(SavedQuote, ReadsBackTheSame)
{
    const QString &path = GetParam().file;
    SCOPED_TRACE(path.toStdString());
    OpenedQuote first(path);
    // Any message while opening the original ends the test here, since the comparison only covers
    // quotes that read without an error.
    ASSERT_EQ(first.dialogs.messages(), QStringList());
    // With no rows, the row loop below would pass without comparing anything.
    ASSERT_GT(first.doc.ledger().rowCount(), 0);

    const QString saved = TestEnvironment::freshFolder() + u"/saved.vlt"_s;
    writeQuoteFile(saved, quoteFileLines(first.doc, false));
    OpenedQuote second(saved);
    EXPECT_EQ(second.dialogs.messages(), QStringList());

    EXPECT_EQ(first.doc.logoAlignment(), second.doc.logoAlignment());
    // The field number is printed on a mismatch to show which entry differed.
    for (QuoteField field : SavedFields)
        EXPECT_EQ(first.doc.text(field), second.doc.text(field)) << int(field);
    const Ledger &a = first.doc.ledger();
    const Ledger &b = second.doc.ledger();
    // This must stop the test on a mismatch, because the loop takes its bound from the first
    // ledger but indexes both.
    ASSERT_EQ(a.rowCount(), b.rowCount());
    // Row positions start at 1, so the last one equals rowCount().
    for (int position = 1; position <= a.rowCount(); ++position)
        EXPECT_TRUE(a.row(position) == b.row(position)) << "row " << position;
}

INSTANTIATE_TEST_SUITE_P(QuoteRoundTrip, SavedQuote, testing::ValuesIn(roundTripCases()),
                         GoldenCaseName());
