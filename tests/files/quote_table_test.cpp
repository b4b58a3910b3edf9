#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/quote_document.h"
#include "document/row_pricing.h"
#include "files/quote_table.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int add(QuoteDocument &doc, const QString &item, const QString &cost, const QString &qty,
        RowKind kind = RowKind::Part)
{
    return addCheckedRow(doc.ledger(), item, cost, qty, kind);
}

// A table a spreadsheet opens as it is: a header, one row per item with C-form numbers, the
// totals adding up, the options apart; text that would read as a formula stays text.
TEST(QuoteTable, ReadsAsASpreadsheetTable)
{
    QuoteDocument doc;
    doc.setText(QuoteField::Markup, u"10"_s);
    doc.setText(QuoteField::Systems, u"2"_s);
    add(doc, u"Board, \"ATX\""_s, u"1,000.00"_s, u"2"_s);
    doc.ledger().setText(1, LedgerColumn::Link, u"https://shop.example/b?a=1,2"_s);
    add(doc, u"=HYPERLINK(\"x\")"_s, u"5"_s, u"1"_s);
    setRowTaxed(doc.ledger(), 2, false);
    add(doc, u"Setup"_s, u"50"_s, u""_s, RowKind::Charge);
    const int mouse = add(doc, u"Mouse"_s, u"10"_s, u"1"_s);
    setRowOptional(doc.ledger(), mouse, true);

    const QByteArray csv = quoteTableCsv(doc, u"5"_s);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(u"\r\n"_s);
    EXPECT_EQ(lines, (QStringList{
                         u"Item,Qty.,Unit Price,Amount,Cost,Margin,Link,Kind,Taxable"_s,
                         u"\"Board, \"\"ATX\"\"\",2,1100.00,2200.00,2000.00,200.00,"
                         u"\"https://shop.example/b?a=1,2\",Part,yes"_s,
                         u"\"'=HYPERLINK(\"\"x\"\")\",1,5.50,5.50,5.00,0.50,,Part,no"_s,
                         u"Setup,1,50.00,50.00,50.00,0.00,,Charge,no"_s,
                         u"Subtotal,,,2255.50,,"_s,
                         u"2 systems,,,4511.00,,"_s,
                         u"Tax (5%),,,220.00,,"_s,
                         u"Total,,,4731.00,4110.00,401.00"_s,
                         QString(),
                         u"Options"_s,
                         u"Mouse,1,11.00,11.00,10.00,1.00,,Part,yes"_s,
                         QString(),
                     }));
}

// A row included in an optional row is optional too, and one under an unchecked row is left
// out: the items above the subtotal add up to it.
TEST(QuoteTable, IncludedRowsFollowTheRowAbove)
{
    QuoteDocument doc;
    add(doc, u"A"_s, u"100"_s, u"1"_s);
    setRowOptional(doc.ledger(), add(doc, u"B"_s, u"50"_s, u"1"_s), true);
    setRowIncluded(doc.ledger(), add(doc, u"C"_s, u"10"_s, u"1"_s), true);
    const int d = add(doc, u"D"_s, u"7"_s, u"1"_s);
    doc.ledger().setChecked(d, false);
    setRowIncluded(doc.ledger(), add(doc, u"E"_s, u"3"_s, u"1"_s), true);
    const QStringList lines = QString::fromUtf8(quoteTableCsv(doc, u"0"_s).mid(3)).split(u"\r\n"_s);
    EXPECT_EQ(lines.mid(1, 2), (QStringList{u"A,1,100.00,100.00,100.00,0.00,,Part,yes"_s,
                                            u"Subtotal,,,100.00,,"_s}));
    EXPECT_EQ(lines.mid(lines.indexOf(u"Options"_s) + 1),
              (QStringList{u"B,1,50.00,50.00,50.00,0.00,,Part,yes"_s,
                           u"C,1,10.00,10.00,10.00,0.00,,Part,yes"_s, QString()}));
}

TEST(QuoteTable, ExportWritesTheFileOrSaysWhyNot)
{
    QuoteDocument doc;
    add(doc, u"Case"_s, u"40"_s, u"1"_s);
    ScriptedDialogs dialogs;
    const QString path = TestEnvironment::freshFolder() + u"/table"_s;
    dialogs.queueFile(path);
    const Outcome written = exportQuoteTable(doc, dialogs, u"6.5"_s);
    EXPECT_TRUE(written);
    EXPECT_TRUE(TestEnvironment::readBytes(path + u".csv"_s).contains("Case,1,40.00,40.00"));

    // A cost that is no number writes nothing and says where it is.
    doc.ledger().setText(1, LedgerColumn::Cost, u"forty"_s);
    const QString refused = TestEnvironment::freshFolder() + u"/refused.csv"_s;
    dialogs.queueFile(refused);
    const Outcome failed = exportQuoteTable(doc, dialogs, u"6.5"_s);
    EXPECT_TRUE(failed.failed());
    EXPECT_FALSE(QFile::exists(refused));

    // Cancelled: nothing asked further.
    dialogs.queueFile(QString());
    EXPECT_FALSE(exportQuoteTable(doc, dialogs, u"6.5"_s).failed());
}

} // namespace
