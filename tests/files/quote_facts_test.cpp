#include "document/charges.h"
#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "files/quote_browser_grid.h"
#include "files/quote_facts.h"
#include "files/quote_file_format.h"
#include "files/quote_file_reader.h"
#include "files/quote_file_writer.h"
#include "files/quote_open.h"
#include "support/opened_quote.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The user's locale for one test.
class UserLocale
{
public:
    explicit UserLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~UserLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    UserLocale(const UserLocale &) = delete;
    UserLocale &operator=(const UserLocale &) = delete;
};

const QLocale German(QLocale::German, QLocale::Germany);
const QLocale American(QLocale::English, QLocale::UnitedStates);

Decimal number(const char *plain)
{
    return *Decimal::fromPlain(plain);
}

int addRow(Ledger &ledger, const QString &item, const QString &cost, RowKind kind)
{
    const int position = ledger.appendRow(item);
    ledger.setText(position, LedgerColumn::Cost, cost);
    ledger.setText(position, LedgerColumn::Qty, u"1"_s);
    ledger.setChecked(position, true);
    setRowKind(ledger, position, kind);
    return position;
}

// Saves the quote as Save writes it and opens it again as Open Quote and Load to ledger do.
QString save(const QuoteDocument &doc)
{
    const QString path = TestEnvironment::freshFolder() + u"/quote.vlt"_s;
    writeQuoteFile(path, quoteFileLines(doc, false));
    return path;
}

using Reopened = OpenedQuote;

// The item rows of a file as a reader that knows only the five fields loads them: the column
// count is one more than the delimiters of the first item line (those inside quotes too), a
// later line with more fields than that fails the read, each field loses its first and last
// characters, and rows with an empty item are skipped.
struct PlainRow
{
    QString item, cost, qty, link;
    bool checked = false;
};
std::vector<PlainRow> loadAsFiveFields(const QStringList &fileLines)
{
    const qsizetype start = fileLines.indexOf(QuoteFileFormat::StartData.toString()) + 1;
    std::vector<PlainRow> rows;
    qsizetype columns = -1;
    for (qsizetype i = start; i < fileLines.size(); ++i) {
        const QString &line = fileLines.at(i);
        if (columns < 0)
            columns = line.count(u',') + 1;
        QStringList fields;
        bool inQuotes = false;
        qsizetype from = 0;
        for (qsizetype k = 0; k <= line.size(); ++k) {
            if (k < line.size() && line.at(k) == u'"')
                inQuotes = !inQuotes;
            if (k == line.size() || (line.at(k) == u',' && !inQuotes)) {
                fields.append(line.mid(from + 1, k - from - 2));
                from = k + 1;
            }
        }
        if (fields.size() > columns) {
            ADD_FAILURE() << "line " << i << " has more fields than the first";
            return rows;
        }
        if (fields.at(0).isEmpty())
            continue;
        while (fields.size() < 5)
            fields.append(QString());
        rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4] == u"~CHECKED~"});
    }
    return rows;
}

} // namespace

// A quote that says nothing new is written as quotes always were: five fields at most, no
// quote row.
TEST(QuoteFacts, AQuoteOfDefaultsIsWrittenAsBefore)
{
    UserLocale locale(American);
    QuoteDocument doc;
    ScriptedDialogs dialogs;
    doc.setText(QuoteField::WarItem, u"Extended warranty"_s);
    addRow(doc.ledger(), u"Board"_s, u"1,234.50"_s, RowKind::Part);
    addRow(doc.ledger(), u"Old discount"_s, u"-5"_s, RowKind::Discount);
    addOnePcCharge(doc, dialogs);
    doc.setNonTaxable(true);
    addWarrantyRow(doc, dialogs);
    const QStringList lines = quoteFileLines(doc, false);
    const qsizetype start = lines.indexOf(QuoteFileFormat::StartData.toString()) + 1;
    EXPECT_EQ(lines.mid(start),
              (QStringList{u"\"Board\",\"1,234.50\",\"1\",\"\",\"~CHECKED~\""_s,
                           u"\"Old discount\",\"-5\",\"1\",\"\",\"~CHECKED~\""_s,
                           u"\"Assembly, Devilery, and Setup Charges\",\"340\",\"1\",\"\""_s,
                           u"\"Extended warranty\",\"0\",\"1\",\"\""_s}));
}

// The quote of the money checks: two charges (one renamed), a renamed warranty, a non-taxable
// part, a taxable charge and products converted from euros and pounds, saved in German and
// opened in American English, has the same kinds, taxes and amounts; a reader of five fields
// still loads every row.
TEST(QuoteFacts, FactsSurviveASaveInOneLocaleAndAnOpenInAnother)
{
    QString path;
    QString totalsLine;
    QStringList lines;
    {
        UserLocale locale(German);
        QuoteDocument doc;
        doc.setCurrency(u"usd"_s);
        doc.setText(QuoteField::WarItem, u"Extended warranty"_s);
        Ledger &ledger = doc.ledger();
        addRow(ledger, u"Board"_s, u"1.234,50"_s, RowKind::Part);
        const int euro = addRow(ledger, u"Merino case"_s, u"140,62"_s, RowKind::Part);
        const auto converted = [](const SourcePrice &source) {
            RowFacts facts;
            facts.source = source;
            return facts;
        };
        ledger.setFacts(euro, converted({u"EUR"_s, number("129.9"), number("1.0825")}));
        const int pound = addRow(ledger, u"Keyboard"_s, u"126,44"_s, RowKind::Part);
        ledger.setFacts(pound, converted({u"GBP"_s, number("99.95"), number("1.265")}));
        const int untaxed = addRow(ledger, u"Software licence"_s, u"100"_s, RowKind::Part);
        setRowTaxed(ledger, untaxed, false);
        addRow(ledger, u"Assembly, Devilery, and Setup Charges"_s, u"340"_s, RowKind::Charge);
        const int renamed = addRow(ledger, u"Assembly and delivery"_s, u"99"_s, RowKind::Charge);
        setRowTaxed(ledger, renamed, true);
        addRow(ledger, u"Extended care, 3 years"_s, u"131"_s, RowKind::Warranty);
        totalsLine = quoteTotalsLine(doc, u"6,5"_s, NumberFormat());
        lines = quoteFileLines(doc, false);
        path = save(doc);
    }
    // 1234.50 + 140.62 + 126.44 + 100 = 1601.56; taxed: 1501.56 + 99 = 1600.56, 6.5 % = 104.04
    EXPECT_EQ(totalsLine, u"Subtotal: $1.601,56    Tax (6,5%): $104,04    Total: $1.705,60    "
                          u"Amount Due: $2.275,60"_s);

    const std::vector<PlainRow> plain = loadAsFiveFields(lines);
    ASSERT_EQ(plain.size(), 7u);
    EXPECT_EQ(plain[0].item, u"Board"_s);
    EXPECT_EQ(plain[0].cost, u"1.234,50"_s);
    EXPECT_TRUE(plain[0].checked);
    EXPECT_EQ(plain[6].item, u"Extended care, 3 years"_s);

    UserLocale locale(American);
    Reopened opened(path);
    EXPECT_EQ(opened.dialogs.messages(), QStringList());
    const Ledger &ledger = opened.doc.ledger();
    ASSERT_EQ(ledger.rowCount(), 7);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"1,234.50"_s);
    EXPECT_EQ(ledger.row(2).facts.source,
              (SourcePrice{u"EUR"_s, number("129.9"), number("1.0825")}));
    EXPECT_EQ(ledger.row(3).facts.source->currency, u"GBP"_s);
    EXPECT_FALSE(isTaxed(ledger.row(4)));
    EXPECT_EQ(ledger.row(6).facts.kind, RowKind::Charge);
    EXPECT_TRUE(isTaxed(ledger.row(6)));
    EXPECT_EQ(ledger.row(7).facts.kind, RowKind::Warranty);
    EXPECT_EQ(quoteTotalsLine(opened.doc, u"6.5"_s, NumberFormat()),
              u"Subtotal: $1,601.56    Tax (6.5%): $104.04    Total: $1,705.60    "
              u"Amount Due: $2,275.60"_s);
}

// Renaming a row keeps its kind and its tax.
TEST(QuoteFacts, RenamingARowKeepsItsKindAndTax)
{
    QuoteDocument doc;
    ScriptedDialogs dialogs;
    doc.setText(QuoteField::WarItem, u"3-year warranty"_s);
    doc.setText(QuoteField::WarCost, u"100"_s);
    addWarrantyRow(doc, dialogs);
    addOnePcCharge(doc, dialogs);
    Ledger &ledger = doc.ledger();
    ledger.setChecked(1, true);
    ledger.setChecked(2, true);
    // The warranty tab's Non-Taxable box was off: the warranty row is taxed.
    const QString line =
        u"Subtotal: $0.00    Tax (10%): $10.00    Total: $10.00    Amount Due: $450.00"_s;
    EXPECT_EQ(quoteTotalsLine(doc, u"10"_s, NumberFormat(American)), line);
    doc.setText(QuoteField::WarItem, u"5-year warranty"_s);
    setLedgerCell(ledger, 1, LedgerColumn::Item, u"Three years on site"_s);
    setLedgerCell(ledger, 2, LedgerColumn::Item, u"Assembly and delivery"_s);
    EXPECT_EQ(ledger.row(1).facts.kind, RowKind::Warranty);
    EXPECT_EQ(ledger.row(2).facts.kind, RowKind::Charge);
    EXPECT_EQ(quoteTotalsLine(doc, u"10"_s, NumberFormat(American)), line);
}

// Facts this version cannot read are kept as read and written back; the row is treated by the
// text rule meanwhile. So are fields past the sixth and the quote row's unknown keys.
TEST(QuoteFacts, FactsItCannotReadAreWrittenBackUnchanged)
{
    UserLocale locale(American);
    const QString folder = TestEnvironment::freshFolder();
    const QString path = folder + u"/other.vlt"_s;
    const QString header =
        u"optLeft\r\n\r\n\r\n~~Start Company Phrase~~\r\n\r\n~~Start Integrator Info~~\r\n"
        u"~~Start PC Description~~\r\n\r\n~~Product ID~~\r\nProduct\r\n~~Start Footer~~\r\n\r\n"
        u"~~Warranty Statement~~\r\n\r\n~~Standard Warranty Item~~\r\nExtended warranty\r\n0\r\n"
        u"~~Start Data~~\r\n"_s;
    const QString rows =
        u"\"\",\"\",\"\",\"\",\"\",\"v=7;currency=EUR;gauge=12;numbers=xx_YY\",\"\"\r\n"
        u"\"Board\",\"100\",\"1\",\"\",\"~CHECKED~\",\"kind=gadget;tax=maybe\",\"\"\r\n"
        u"\"Fan\",\"-5\",\"1\",\"\",\"\",\"cur=EU;src=9.5;rate=0\",\"\"\r\n"
        u"\"Assembly, Delivery, and Setup Charges\",\"50\",\"1\",\"\",\"~CHECKED~\",\"\","
        u"\"seventh\"\r\n"_s;
    TestEnvironment::writeBytes(path, (header + rows).toUtf8());

    Reopened opened(path);
    EXPECT_EQ(opened.dialogs.messages(), QStringList());
    EXPECT_EQ(opened.doc.currency(), u"EUR"_s);
    const Ledger &ledger = opened.doc.ledger();
    ASSERT_EQ(ledger.rowCount(), 3);
    EXPECT_EQ(ledger.row(1).facts.kind, RowKind::Part);
    EXPECT_EQ(ledger.row(1).facts.kept, (QStringList{u"kind=gadget"_s, u"tax=maybe"_s}));
    EXPECT_TRUE(isTaxed(ledger.row(1)));
    EXPECT_EQ(ledger.row(2).facts.kind, RowKind::Discount);
    EXPECT_FALSE(ledger.row(2).facts.source);
    EXPECT_EQ(ledger.row(3).facts.kind, RowKind::Charge);
    EXPECT_EQ(ledger.row(3).facts.kept, QStringList{u"seventh"_s});
    EXPECT_EQ(quoteTotalsLine(opened.doc, u"0"_s, NumberFormat()),
              u"Subtotal: \u20AC100.00    Tax (0%): \u20AC0.00    Total: \u20AC100.00    "
              u"Amount Due: \u20AC150.00"_s);

    const QStringList lines = quoteFileLines(opened.doc, false);
    const qsizetype start = lines.indexOf(QuoteFileFormat::StartData.toString()) + 1;
    EXPECT_EQ(
        lines.mid(start),
        (QStringList{u"\"\",\"\",\"\",\"\",\"\",\"v=1;currency=EUR;taxrate=6.5;gauge=12;"
                     u"numbers=xx_YY\""_s,
                     u"\"Board\",\"100\",\"1\",\"\",\"~CHECKED~\",\"kind=gadget;tax=maybe\""_s,
                     u"\"Fan\",\"-5\",\"1\",\"\",\"\",\"cur=EU;src=9.5;rate=0\""_s,
                     u"\"Assembly, Delivery, and Setup Charges\",\"50\",\"1\",\"\","
                     u"\"~CHECKED~\",\"seventh\""_s}));
}

// A quote that records no locale is read in the user's; a number that reads only in the other
// common form is taken in that form.
TEST(QuoteFacts, NumbersOfAFileWithoutALocaleReadInEitherCommonForm)
{
    struct Case
    {
        QLocale user;
        QString written;
        QString shown;
    };
    const Case cases[] = {
        {American, u"100,00"_s, u"100.00"_s},   {American, u"1.234,56"_s, u"1,234.56"_s},
        {American, u"1,234"_s, u"1,234"_s},     {American, u"12.5"_s, u"12.5"_s},
        {German, u"1,234.56"_s, u"1.234,56"_s}, {German, u"100,00"_s, u"100,00"_s},
        {German, u"call us"_s, u"call us"_s},   {German, u"0.125"_s, u"0,125"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written.toStdString() + " in " + c.user.name().toStdString());
        UserLocale locale(c.user);
        QuoteBrowserGrid grid;
        grid.setGridRows(3);
        grid.setGridColumns(5);
        grid.setCell(1, 0, u"Board"_s);
        grid.setCell(1, 1, c.written);
        grid.setCell(1, 2, u"1"_s);
        QuoteDocument doc;
        ScriptedDialogs dialogs;
        loadRowsIntoLedger(grid, doc.ledger(), dialogs);
        ASSERT_EQ(doc.ledger().rowCount(), 1);
        EXPECT_EQ(doc.ledger().text(1, LedgerColumn::Cost), c.shown);
    }
}

// However a cost is written, a part with a negative one is a discount and back: a quote whose
// rows say nothing new stays written as before. Insert Row moves every row's facts with it.
TEST(QuoteFacts, RowsKeepTheirFactsThroughCostChangesAndInserts)
{
    UserLocale locale(American);
    QuoteDocument doc;
    Ledger &ledger = doc.ledger();
    addRow(ledger, u"Board"_s, u"100"_s, RowKind::Part);
    const int rebate = ledger.appendRow(u"Rebate"_s);
    ledger.setText(rebate, LedgerColumn::Cost, u"-5"_s);
    EXPECT_EQ(ledger.row(rebate).facts.kind, RowKind::Discount);
    ledger.setText(rebate, LedgerColumn::Cost, u"5"_s);
    EXPECT_EQ(ledger.row(rebate).facts.kind, RowKind::Part);
    ledger.setText(rebate, LedgerColumn::Cost, u"-7.50"_s);
    EXPECT_EQ(ledger.row(rebate).facts.kind, RowKind::Discount);
    const int charge = addRow(ledger, u"Delivery"_s, u"10"_s, RowKind::Charge);
    ledger.setText(charge, LedgerColumn::Cost, u"-1"_s);
    EXPECT_EQ(ledger.row(charge).facts.kind, RowKind::Charge);
    EXPECT_EQ(quoteFileLines(doc, false).filter(u"v=1"_s).size(), 1);

    ScriptedDialogs dialogs;
    ledger.select(2);
    insertLedgerRow(ledger, dialogs);
    ASSERT_EQ(ledger.rowCount(), 4);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Item), u"New Item"_s);
    EXPECT_EQ(ledger.row(2).facts.kind, RowKind::Part);
    EXPECT_EQ(ledger.row(3).facts.kind, RowKind::Discount);
    EXPECT_EQ(ledger.text(4, LedgerColumn::Item), u"Delivery"_s);
    EXPECT_EQ(ledger.row(4).facts.kind, RowKind::Charge);
}

// A cost the user left as no number ("12,50" in American English) is still no number when the
// quote is opened again: the file says how its numbers are written.
TEST(QuoteFacts, ACostThatIsNoNumberStaysNoNumberWhenReopened)
{
    UserLocale locale(American);
    QuoteDocument doc;
    addRow(doc.ledger(), u"Fan"_s, u"12,50"_s, RowKind::Part);
    const QStringList lines = quoteFileLines(doc, false);
    EXPECT_TRUE(lines.contains(u"\"\",\"\",\"\",\"\",\"\",\"v=1;numbers=en_US;taxrate=6.5\""_s));
    Reopened opened(save(doc));
    EXPECT_EQ(opened.doc.ledger().text(1, LedgerColumn::Cost), u"12,50"_s);
}

// Changing a row's kind leaves its tax to the new kind unless the user's mark said otherwise.
TEST(QuoteFacts, ANewKindTakesItsOwnTaxUnlessTheRowSaysOtherwise)
{
    QuoteDocument doc;
    ScriptedDialogs dialogs;
    doc.setNonTaxable(true);
    addWarrantyRow(doc, dialogs); // marked "1", as a warranty is anyway
    Ledger &ledger = doc.ledger();
    setRowKind(ledger, 1, RowKind::Part);
    EXPECT_TRUE(isTaxed(ledger.row(1)));
    setRowTaxed(ledger, 1, false);
    setRowKind(ledger, 1, RowKind::Discount);
    EXPECT_FALSE(isTaxed(ledger.row(1)));
}

// The quote's number, validity, markup, systems and own tax rate, and a row's own price and
// markup, inclusion and option, ride in the facts; a text with the separators in it is written
// so that it stays one fact, and a reader of the five fields still loads every item row.
TEST(QuoteFacts, TheQuotesTermsAndTheRowsPricesSurviveASave)
{
    QuoteDocument doc;
    doc.setText(QuoteField::QuoteNumber, u"Q-2026-0042; \"A\", 100%"_s);
    doc.setText(QuoteField::ValidUntil, u"1/17/27"_s);
    doc.setText(QuoteField::Markup, u"17.5"_s);
    doc.setText(QuoteField::Systems, u"3"_s);
    doc.setText(QuoteField::Tax, u"7.25"_s);
    Ledger &ledger = doc.ledger();
    const int pc = addRow(ledger, u"Office PC"_s, u"0"_s, RowKind::Part);
    RowFacts facts = ledger.row(pc).facts;
    facts.ownPrice = number("1249.5");
    ledger.setFacts(pc, facts);
    const int ram = addRow(ledger, u"RAM"_s, u"50"_s, RowKind::Part);
    facts = ledger.row(ram).facts;
    facts.included = true;
    facts.ownMarkup = number("-12.5");
    ledger.setFacts(ram, facts);
    const int mouse = addRow(ledger, u"Mouse"_s, u"10"_s, RowKind::Part);
    facts = ledger.row(mouse).facts;
    facts.optional = true;
    ledger.setFacts(mouse, facts);

    const QStringList lines = quoteFileLines(doc, false);
    const qsizetype start = lines.indexOf(QuoteFileFormat::StartData.toString()) + 1;
    EXPECT_EQ(
        lines.mid(start),
        (QStringList{u"\"\",\"\",\"\",\"\",\"\",\"v=1;number=Q-2026-0042%3B %22A%22%2C 100%25;"
                     u"valid=1/17/27;markup=17.5;systems=3;taxrate=7.25\""_s,
                     u"\"Office PC\",\"0\",\"1\",\"\",\"~CHECKED~\",\"price=1249.5\""_s,
                     u"\"RAM\",\"50\",\"1\",\"\",\"~CHECKED~\",\"markup=-12.5;included=yes\""_s,
                     u"\"Mouse\",\"10\",\"1\",\"\",\"~CHECKED~\",\"optional=yes\""_s}));
    EXPECT_EQ(loadAsFiveFields(lines).size(), 3u);

    // Opened where the user keeps another tax rate, the quote keeps its own.
    doc.setText(QuoteField::Tax, u"7.25"_s);
    const QString path = save(doc);
    Reopened opened(path);
    for (const QuoteField field : {QuoteField::QuoteNumber, QuoteField::ValidUntil,
                                   QuoteField::Markup, QuoteField::Systems, QuoteField::Tax})
        EXPECT_EQ(opened.doc.text(field), doc.text(field)) << static_cast<int>(field);
    ASSERT_EQ(opened.doc.ledger().rowCount(), 3);
    for (int position = 1; position <= 3; ++position)
        EXPECT_EQ(opened.doc.ledger().row(position).facts, ledger.row(position).facts) << position;
}

// What a file says of the quote's terms that will not do is kept as read, not taken.
TEST(QuoteFacts, TermsThatWillNotDoAreKeptAsRead)
{
    const QuoteFacts::QuoteRow row = QuoteFacts::readQuoteRow(
        u"v=1;markup=-100;systems=0;taxrate=x;number=;markup=0;markup=7"_s);
    EXPECT_EQ(row.markup, number("0"));
    EXPECT_FALSE(row.systems);
    EXPECT_FALSE(row.taxRate);
    EXPECT_EQ(row.kept, (QStringList{u"markup=-100"_s, u"systems=0"_s, u"taxrate=x"_s, u"number="_s,
                                     u"markup=7"_s}));
    // The markup of 0 is written before the kept one, so that the next reader takes it again.
    EXPECT_TRUE(QuoteFacts::quoteRowField(row).startsWith(u"v=1;markup=0;"_s));

    const QuoteFacts::RowFactsRead facts =
        QuoteFacts::readRowFacts(u"markup=-150;price=cheap;included=no;optional=yes"_s);
    EXPECT_FALSE(facts.ownMarkup);
    EXPECT_FALSE(facts.ownPrice);
    EXPECT_FALSE(facts.included);
    EXPECT_TRUE(facts.optional);
    EXPECT_EQ(facts.kept, (QStringList{u"markup=-150"_s, u"price=cheap"_s, u"included=no"_s}));
}
