#include "document/ledger.h"
#include "document/quote_document.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_file_writer.h"
#include "files/quote_open.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A quote file read as File, "Open Quote" reads it and loaded into the ledger.
struct OpenedQuote
{
    explicit OpenedQuote(const QString &path)
    {
        readQuoteFile(doc, grid, dialogs, path);
        loadRowsIntoLedger(grid, doc.ledger(), dialogs);
    }
    QuoteDocument doc;
    QuoteBrowserGrid grid;
    ScriptedDialogs dialogs;
};

const QuoteField SavedFields[] = {
    QuoteField::LogoPath,  QuoteField::Date,      QuoteField::CustInfo1,    QuoteField::CustInfo2,
    QuoteField::CustInfo3, QuoteField::CustInfo4, QuoteField::CustInfo5,    QuoteField::CustInfo6,
    QuoteField::Phrase,    QuoteField::IntInfo1,  QuoteField::IntInfo2,     QuoteField::IntInfo3,
    QuoteField::IntInfo4,  QuoteField::IntInfo5,  QuoteField::IntInfo6,     QuoteField::PCDesc,
    QuoteField::ProductID, QuoteField::Footer,    QuoteField::WarStatement, QuoteField::WarItem,
    QuoteField::WarCost,
};

} // namespace

// A quote read without an error, saved as Save writes it and read and loaded again, has the same
// header fields and ledger rows. The fixtures under fuzz/quotes are inputs the fuzzer found
// breaking that.
TEST(QuoteRoundTrip, ASavedQuoteReadsBackTheSame)
{
    const QString fixtures = QStringLiteral(TAVISK_FIXTURES);
    QStringList files = {fixtures + u"/quotes/original.vlt"_s, fixtures + u"/cli/quote.vlt"_s};
    const QDir found(fixtures + u"/fuzz/quotes"_s);
    for (const QString &name : found.entryList({u"*.vlt"_s}, QDir::Files, QDir::Name))
        files.append(found.filePath(name));
    EXPECT_GT(files.size(), 2);

    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        OpenedQuote first(path);
        ASSERT_EQ(first.dialogs.messages(), QStringList());
        ASSERT_GT(first.doc.ledger().rowCount(), 0);

        const QString saved = TestEnvironment::freshFolder() + u"/saved.vlt"_s;
        writeQuoteFile(saved, quoteFileLines(first.doc, false));
        OpenedQuote second(saved);
        EXPECT_EQ(second.dialogs.messages(), QStringList());

        EXPECT_EQ(first.doc.logoAlignment(), second.doc.logoAlignment());
        for (QuoteField field : SavedFields)
            EXPECT_EQ(first.doc.text(field), second.doc.text(field)) << int(field);
        const Ledger &a = first.doc.ledger();
        const Ledger &b = second.doc.ledger();
        ASSERT_EQ(a.rowCount(), b.rowCount());
        for (int position = 1; position <= a.rowCount(); ++position)
            EXPECT_TRUE(a.row(position) == b.row(position)) << "row " << position;
    }
}
