#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/stop_flag.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_file_writer.h"
#include "files/quote_open.h"
#include "printing/layout_engine.h"
#include "printing/priced_quote.h"
#include "printing/print_settings.h"
#include "printing/recording_surface.h"
#include "support/golden_cases.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// 8-point lines of the fixed metrics: 8 x 20 x 1.15.
constexpr int Line8 = 184;

class Host : public PrintHost
{
public:
    void setPreviewCaption(const QString &text) override { events << u"caption "_s + text; }
    void startProgress() override { events << QStringLiteral("start"); }
    void finishProgress() override { events << QStringLiteral("finish"); }
    void hideProgress() override { events << QStringLiteral("hide"); }
    void endDocument() override { events << QStringLiteral("end"); }
    QStringList events;
};

// A quote with every printed text blank except what a test sets, and one ordinary row.
class LayoutEngineTest : public ::testing::Test
{
protected:
    LayoutEngineTest()
        : surface(QSize(12240, 15840), RecordingSurface::fixedMetrics(10))
    {
        for (int i = 0; i < QuoteFieldCount; ++i)
            document.setText(static_cast<QuoteField>(i), QString());
        surface.setFontSize(10);
        surface.clear();
    }

    void addRow(const QString &item, const QString &cost, const QString &qty, const QString &ert)
    {
        Ledger &ledger = document.ledger();
        const int position = ledger.appendRow(item);
        ledger.setText(position, 1, cost);
        ledger.setText(position, 3, qty);
        ledger.setText(position, 5, ert);
        ledger.setChecked(position, true);
    }

    void run(bool preview = true, PrintHost *host = nullptr)
    {
        printQuote(document, settings, surface, dialogs, QStringLiteral("0"), preview, host, &stop);
    }

    QStringList ops(const QString &kind) const { return surface.operations(kind); }

    QuoteDocument document;
    PrintSettings settings;
    RecordingSurface surface;
    ScriptedDialogs dialogs;
    StopFlag stop;
};

QString op(const QString &kind, const QStringList &fields)
{
    return kind + QLatin1Char('\t') + fields.join(QLatin1Char('\t'));
}

TEST_F(LayoutEngineTest, UnsetMarginsUseDefaultsAndStoreLeftAndColumn)
{
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    run();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.topMargin, 0);
    EXPECT_EQ(settings.leftMargin, 1440);
    EXPECT_EQ(settings.dirColWidth, 7650);
    // The logo at (L, T); the heading at T + 15 P with P = 200 (5 twips down in its row), the
    // cost column as wide as the rules make it or wider.
    EXPECT_EQ(surface.operations().first(), u"picture\t1440\t2160\t0\t0"_s);
    const QStringList heading = ops(u"text"_s).filter(u"\tUnit Price"_s);
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading.first().section(u'\t', 2, 2), u"5165"_s);
    EXPECT_LE(heading.first().section(u'\t', 1, 1).toInt(), 9050);
    EXPECT_EQ(surface.fontSize(), 8);
}

TEST_F(LayoutEngineTest, RunsThatEndBeforeDrawing)
{
    // A column of 6 inches on a Letter page is too wide; nothing is drawn or written back.
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    settings.dirColWidth = 8640;
    Host host;
    run(false, &host);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"Column Width is to large. 5.666667 is the maximum size."_s});
    EXPECT_TRUE(surface.operations().isEmpty());
    EXPECT_EQ(settings.leftMargin, 0);
    EXPECT_EQ(host.events.mid(1), QStringList{u"hide"_s});

    // An empty ledger: the defaults are already stored, nothing is drawn, no job.
    document.ledger().clear();
    settings.dirColWidth = 0;
    dialogs.clear();
    host.events.clear();
    run(false, &host);
    EXPECT_EQ(dialogs.messages(), QStringList{u"There is no data to print."_s});
    EXPECT_EQ(dialogs.shown().front().icon, Dialogs::Icon::Information);
    EXPECT_TRUE(surface.operations().isEmpty());
    EXPECT_EQ(settings.leftMargin, 1440);
    EXPECT_EQ(settings.dirColWidth, 7650);
    EXPECT_EQ(host.events.size(), 1); // the caption only
}

TEST_F(LayoutEngineTest, PhraseQuoteIdentityAndAddressBlocks)
{
    const QStringList cust = {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    for (int i = 1; i <= 6; ++i) {
        document.setText(QuoteDocument::custInfo(i), cust[i - 1]);
        document.setText(QuoteDocument::intInfo(i), cust[i - 1].toLower());
    }
    document.setText(QuoteField::Phrase, u"Best PCs"_s);
    document.setText(QuoteField::Date, u"12/01/2026"_s);
    document.setText(QuoteField::QuoteNumber, u"Q-2026-0042"_s);
    document.setText(QuoteField::ValidUntil, u"12/31/2026"_s);
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    run();

    const QStringList all = surface.operations();
    const qsizetype phrase = all.indexOf(u"text\t3060\t720\tBest PCs"_s);
    ASSERT_GT(phrase, 0);
    EXPECT_EQ(all[phrase - 1], u"size\t12"_s);
    EXPECT_EQ(all[phrase + 1], u"size\t8"_s);
    // The quote's number, date and validity under the phrase (12 points are 276 twips high), half
    // a pitch lower.
    EXPECT_EQ(all.mid(phrase + 2, 3),
              (QStringList{u"text\t3060\t1096\tQuote Q-2026-0042"_s,
                           u"text\t3060\t1280\tDate: 12/01/2026"_s,
                           u"text\t3060\t1464\tValid until: 12/31/2026"_s}));

    // P = 200 (10 points): both blocks start at T - 600, each with its heading a line above;
    // lines 1 and 4 leave an empty line.
    const int top = 2160 - 600;
    EXPECT_EQ(all[phrase + 5],
              op(u"text"_s, {u"1440"_s, QString::number(top - Line8), u"Quote for"_s}));
    EXPECT_EQ(all[phrase + 12],
              op(u"text"_s, {u"6120"_s, QString::number(top - Line8), u"From"_s}));
    const QList<int> lines = {0, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) {
        const QString end = (i == 0 || i == 3) ? u"\\r\\n"_s : QString();
        const QString y = QString::number(top + lines[i] * Line8);
        EXPECT_EQ(all[phrase + 6 + i], op(u"text"_s, {u"1440"_s, y, cust[i] + end}));
        EXPECT_EQ(all[phrase + 13 + i], op(u"text"_s, {u"6120"_s, y, cust[i].toLower() + end}));
    }
    // The description starts at T + 10 P.
    EXPECT_EQ(all[phrase + 19], u"text\t1440\t4160\t"_s);

    // Without a number or validity: the date alone; empty blocks have no heading.
    for (int i = 1; i <= 6; ++i)
        document.setText(QuoteDocument::custInfo(i), QString());
    document.setText(QuoteField::QuoteNumber, QString());
    document.setText(QuoteField::ValidUntil, u" "_s);
    surface.setFontSize(10);
    surface.clear();
    run();
    const QStringList texts = ops(u"text"_s);
    EXPECT_EQ(texts.filter(u"\t3060\t"_s), (QStringList{u"text\t3060\t720\tBest PCs"_s,
                                                        u"text\t3060\t1096\tDate: 12/01/2026"_s}));
    EXPECT_FALSE(texts.join(u'\n').contains(u"Quote for"_s));
    EXPECT_TRUE(
        texts.contains(op(u"text"_s, {u"6120"_s, QString::number(top - Line8), u"From"_s})));
}

TEST_F(LayoutEngineTest, LogoAlignments)
{
    QImage logo(96, 48, QImage::Format_RGB32); // 96 dpi: 1440 x 720 twips
    logo.setDotsPerMeterX(3780);
    logo.setDotsPerMeterY(3780);
    document.setLogoPicture(logo);
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    const struct
    {
        LogoAlignment alignment;
        QString picture;
    } cases[] = {
        {LogoAlignment::Left, u"picture\t1440\t2160\t1440\t720"_s},
        {LogoAlignment::Center, u"picture\t5400\t720\t1440\t720"_s},
        {LogoAlignment::Right, u"picture\t9360\t720\t1440\t720"_s},
    };
    for (const auto &c : cases) {
        document.setLogoAlignment(c.alignment);
        surface.clear();
        run();
        EXPECT_EQ(ops(u"picture"_s), QStringList{c.picture});
    }
}

TEST_F(LayoutEngineTest, FooterAndWarrantyFollowBlockLinesAndCheckedCount)
{
    document.setText(QuoteField::PCDesc, u"one\r\ntwo"_s);
    document.setText(QuoteField::Footer, u"Thanks"_s);
    document.setText(QuoteField::WarStatement, u"Warranty"_s);
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    addRow(QStringLiteral("Fan"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("15"));
    run();
    const QStringList texts = ops(u"text"_s);
    EXPECT_TRUE(texts.contains(u"text\t1440\t4160\tone"_s));
    EXPECT_TRUE(
        texts.contains(op(u"text"_s, {u"1440"_s, QString::number(4160 + Line8), u"two"_s})));
    // Block lines 2, checked count 2: footer row y = T + 26 P, its only line one pitch lower;
    // the warranty statement from T + 28 P (footer line counted), again one pitch lower.
    EXPECT_EQ(texts[texts.size() - 2], u"text\t1440\t7560\tThanks"_s);
    EXPECT_EQ(texts.last(), u"text\t1440\t7960\tWarranty"_s);
}

TEST_F(LayoutEngineTest, HostStepsAndStopClearedAtStart)
{
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    Host host;
    stop.request();
    run(false, &host);
    EXPECT_FALSE(stop.isRequested());
    EXPECT_EQ(host.events,
              (QStringList{u"caption Print Preview - Font is Arial, Size = 10 Printer - Font is "
                           u"Arial, Size = 10"_s,
                           u"start"_s, u"end"_s, u"finish"_s}));
    host.events.clear();
    run(true, &host);
    EXPECT_EQ(host.events.mid(1), QStringList{u"finish"_s});
}

TEST_F(LayoutEngineTest, ZeroCostIsRedWhenThePrinterPrintsInColourEvenInPreview)
{
    class ColourPrinterHost : public PrintHost
    {
    public:
        ColourPrinterHost() { printer.setColor(true); }
        const OutputSurface *printerPage() const override { return &printer; }
        RecordingSurface printer{QSize(12240, 15840), RecordingSurface::fixedMetrics()};
    } host;
    addRow(QStringLiteral("Free cable"), QStringLiteral("0"), QStringLiteral("1"),
           QStringLiteral("0"));
    ASSERT_FALSE(surface.isColor());
    run(true, &host);
    EXPECT_EQ(ops(u"color"_s), (QStringList{u"color\t255"_s, u"color\t0"_s}));
    EXPECT_TRUE(host.printer.operations().isEmpty());
}

// A value the sums cannot read refuses the run before anything is drawn or a job started: the
// report names it.
TEST_F(LayoutEngineTest, AValueThatIsNotANumberRefusesTheRun)
{
    addRow(QStringLiteral("Case"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
    addRow(QStringLiteral("Charge"), QStringLiteral("45"), QString(), QStringLiteral("55"));
    document.setText(QuoteField::Footer, u"Thanks"_s);
    const QString lead = u"There has been an unexpected error in frmMain mnuPrint. Error: 13    "_s;
    const struct
    {
        QuoteField field;
        QString text;
        QString message;
    } cases[] = {
        {QuoteField::Footer, u"Thanks"_s,
         u"Type mismatch: the Qty. of row 2 (Charge) holds \"\", which is not a number."_s},
        {QuoteField::Markup, u"-100"_s,
         u"The Markup % box holds \"-100\": The markup must be above -100 %."_s},
        {QuoteField::Systems, u"0"_s,
         u"The Systems box holds \"0\": The number of systems must be a whole "
         u"number from 1 to 32,767."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        document.ledger().setText(2, 3, c.field == QuoteField::Footer ? QString() : u"1"_s);
        document.setText(QuoteField::Markup, QString());
        document.setText(QuoteField::Systems, QString());
        document.setText(c.field, c.text);
        for (const bool preview : {false, true}) {
            Host host;
            dialogs.clear();
            surface.clear();
            run(preview, &host);
            EXPECT_EQ(dialogs.messages(), QStringList{lead + c.message});
            EXPECT_EQ(host.events.mid(1), QStringList{u"hide"_s});
            EXPECT_TRUE(surface.operations().isEmpty());
        }
    }
}

// A run shows nothing itself: how it ended, and the message for it, is its outcome.
TEST_F(LayoutEngineTest, EachRunEndsWithItsOutcome)
{
    struct StoppingHost : Host
    {
        explicit StoppingHost(StopFlag &stop)
            : stop(stop)
        {}
        void startProgress() override { stop.request(); }
        StopFlag &stop;
    };
    const auto lay = [this](PrintHost *host = nullptr) {
        return layOutQuote(document, settings, surface, u"0"_s, false, host, &stop);
    };

    const Outcome nothing = lay();
    EXPECT_TRUE(nothing.failed());
    EXPECT_EQ(nothing.texts(), QStringList{u"There is no data to print."_s});
    EXPECT_EQ(nothing.notices().front().icon, Dialogs::Icon::Information);

    addRow(u"Case"_s, u"10"_s, u"1"_s, u"10"_s);
    const Outcome printed = lay();
    EXPECT_TRUE(printed.done());
    EXPECT_TRUE(printed.notices().empty());

    StoppingHost stopping(stop);
    const Outcome stopped = lay(&stopping);
    EXPECT_TRUE(stopped.isCancelled());
    EXPECT_TRUE(stopped.notices().empty());
    EXPECT_FALSE(stop.isRequested());

    addRow(u"Charge"_s, u"45"_s, QString(), u"55"_s);
    const Outcome failed = lay();
    EXPECT_TRUE(failed.failed());
    ASSERT_EQ(failed.texts().size(), 1);
    EXPECT_TRUE(failed.texts().front().startsWith(
        u"There has been an unexpected error in frmMain mnuPrint. Error: 13    "_s));
    EXPECT_EQ(failed.notices().front().icon, Dialogs::Icon::Warning);

    settings.dirColWidth = 8640;
    EXPECT_EQ(lay().texts(),
              QStringList{u"Column Width is to large. 5.666667 is the maximum size."_s});
    EXPECT_TRUE(dialogs.shown().empty());
}

// The quote laid out as the window prints it: with its own tax rate, at 10 points.
QStringList laidOut(const QuoteDocument &document, TableLayout table)
{
    PrintSettings settings;
    settings.table = table;
    RecordingSurface surface(QSize(12240, 15840), RecordingSurface::fixedMetrics(10));
    surface.setFontSize(10);
    surface.clear();
    ScriptedDialogs dialogs;
    printQuote(document, settings, surface, dialogs, document.text(QuoteField::Tax), true);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    return surface.operations();
}

// A German printout's texts in the American form: in each printed word with a digit, the
// decimal comma and the grouping point change places.
QString inAmericanForm(const QString &operation)
{
    static const QRegularExpression digit(u"[0-9]"_s);
    QStringList fields = operation.split(u'\t');
    if (fields.size() != 4 || fields.first() != u"text"_s)
        return operation;
    QStringList words = fields.last().split(u' ');
    for (QString &word : words) {
        if (word.contains(digit))
            word.replace(u'.', u'\x01').replace(u',', u'.').replace(u'\x01', u',');
    }
    fields.last() = words.join(u' ');
    return fields.join(u'\t');
}

// The quote saved and opened on a machine with another locale and another tax rate set prints
// the same: its own tax rate, markup, systems, prices, bundle and options.
TEST(PricedQuoteLayout, PrintsTheSameWhenReopenedElsewhere)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QuoteDocument document;
    const std::vector<Decimal> costs = fillPricedQuote(document, u"A quiet office PC."_s);
    const NumberFormat numbers;
    for (const TableLayout table : {TableLayout::Amount, TableLayout::RunningTotal}) {
        SCOPED_TRACE(table == TableLayout::Amount ? "Amount" : "Running total");
        const QStringList here = laidOut(document, table);
        // No cost is printed where it is not the price.
        for (const Decimal &cost : costs) {
            for (const QString &shown : {numbers.money(cost), numbers.dollars(cost)})
                EXPECT_FALSE(std::any_of(here.begin(), here.end(), [&shown](const QString &op) {
                    return op.startsWith(u"text\t"_s) && op.endsWith(u"\t"_s + shown);
                })) << shown.toStdString();
        }
        const QString path = TestEnvironment::freshFolder() + u"/priced.vlt"_s;
        writeQuoteFile(path, quoteFileLines(document, false));

        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QuoteDocument elsewhere;
        elsewhere.setText(QuoteField::Tax, u"19"_s);
        QuoteBrowserGrid grid;
        ScriptedDialogs dialogs;
        ASSERT_TRUE(readQuoteFile(elsewhere, grid, dialogs, path).done());
        ASSERT_TRUE(loadRowsIntoLedger(grid, elsewhere.ledger(), dialogs).done());
        QStringList there = laidOut(elsewhere, table);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (QString &operation : there)
            operation = inAmericanForm(operation);
        EXPECT_EQ(there, here);
    }
}

// A quote with no markup, own prices, bundles, options or systems prints the amounts it always
// did: the same prices, the same tax, and as its total what the customer paid before (the
// amount due, the charge and warranty rows included).
TEST(PlainQuoteLayout, PrintsTheAmountsItAlwaysDidInEitherLayout)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QuoteDocument document;
    QuoteBrowserGrid grid;
    ScriptedDialogs dialogs;
    dialogs.queueFile(QStringLiteral(TAVISK_FIXTURES "/layout/office.vlt"));
    openQuoteFile(document, grid, dialogs);
    ASSERT_TRUE(loadRowsIntoLedger(grid, document.ledger(), dialogs));
    document.setText(QuoteField::Tax, u"6.5"_s);
    const auto texts = [&document](TableLayout table) {
        QStringList found;
        for (const QString &op : laidOut(document, table))
            if (op.startsWith(u"text\t"_s))
                found << op.section(u'\t', 3);
        return found;
    };
    const QStringList amount = texts(TableLayout::Amount);
    const QStringList running = texts(TableLayout::RunningTotal);
    const auto after = [](const QStringList &all, const QString &label) {
        return all.value(all.indexOf(label) + 1);
    };
    // Mainboard 2 x 1,234.56 and Case 75 are taxed; the charge 340 and the warranty 99 are not.
    EXPECT_EQ(after(running, u"State Sales Tax: 6.5%"_s), u"$165.37"_s);
    EXPECT_EQ(after(amount, u"State Sales Tax: 6.5% of $2,544.12"_s), u"$165.37"_s);
    EXPECT_EQ(after(running, u"Amount Due:"_s), u"$3,148.49"_s);
    EXPECT_EQ(after(amount, u"Total:   "_s), u"$3,148.49"_s);
    for (const QString &price : {u"1,234.56"_s, u"340.00"_s, u"99.00"_s, u"75.00"_s})
        EXPECT_TRUE(amount.contains(price) && running.contains(price)) << price.toStdString();
}

// printParagraph on its own: the line rules of the three kinds.
class ParagraphTest : public ::testing::Test
{
protected:
    // Ten characters of 96 twips fit between L + 1440 and the drawable width.
    ParagraphTest()
        : surface(QSize(12240, 15840), 2880 + 960, RecordingSurface::fixedMetrics())
        , layoutRun(surface, document, settings, QString())
    {
        surface.setFontSize(8);
        surface.clear();
        layoutRun.left = 1440;
        layoutRun.pitch = 160;
        layoutRun.rowY = 1000;
        surface.setPosition(QPointF(0, 500));
    }

    QStringList texts(const QString &text, ParagraphKind kind)
    {
        printParagraph(layoutRun, text, kind);
        return surface.operations(u"text"_s);
    }

    QuoteDocument document;
    PrintSettings settings;
    RecordingSurface surface;
    LayoutRun layoutRun;
};

TEST_F(ParagraphTest, LineBreakRulesOfTheThreeKinds)
{
    const struct
    {
        const char *name;
        ParagraphKind kind;
        QString text;
        QStringList printed;
    } cases[] = {
        {"description cut at CR LF",
         ParagraphKind::Description,
         u"one\r\ntwo"_s,
         {u"text\t1440\t500\tone"_s, u"text\t1440\t684\ttwo"_s}},
        {"description cut at the last space",
         ParagraphKind::Description,
         u"hello world again"_s,
         {u"text\t1440\t500\thello "_s, u"text\t1440\t684\tworld "_s, u"text\t1440\t868\tagain"_s}},
        {"a word wider than the line is cut where it is full",
         ParagraphKind::Description,
         u"abcdefghijklmno"_s,
         {u"text\t1440\t500\tabcdefghijk"_s, u"text\t1440\t684\tlmno"_s}},
        // Line breaks in a footer or a warranty start a line at the margin, a line lower.
        {"footer line break",
         ParagraphKind::Footer,
         u"Thank you\r\nBye"_s,
         {u"text\t1440\t500\tThank you"_s, u"text\t1440\t684\tBye"_s}},
        {"footer empty line kept",
         ParagraphKind::Footer,
         u"a\r\n\r\nb"_s,
         {u"text\t1440\t500\ta"_s, u"text\t1440\t684\t"_s, u"text\t1440\t868\tb"_s}},
        {"warranty line break",
         ParagraphKind::Warranty,
         u"a\r\nb"_s,
         {u"text\t1440\t500\ta"_s, u"text\t1440\t684\tb"_s}},
        {"warranty cut by width",
         ParagraphKind::Warranty,
         u"hello world"_s,
         {u"text\t1440\t500\thello "_s, u"text\t1440\t684\tworld"_s}},
        {"empty text prints one empty line",
         ParagraphKind::Description,
         QString(),
         {u"text\t1440\t500\t"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        surface.clear();
        surface.setPosition(QPointF(0, 500));
        layoutRun.rowY = 1000;
        layoutRun.blockLines = 0;
        EXPECT_EQ(texts(c.text, c.kind), c.printed);
        EXPECT_EQ(layoutRun.blockLines, c.printed.size());
    }
}

// Golden files: each tests/fixtures/layout/NAME.vlt is opened, loaded into the ledger and laid
// out on a Letter page at 10 points (characters 10 twips per point wide) with a 6.5 % tax; NAME.ops
// holds the expected operations, one a line. A missing or different NAME.ops gets NAME.ops.actual
// written beside it.
std::vector<GoldenCase> layoutCases()
{
    return goldenCases(QStringLiteral(TAVISK_FIXTURES "/layout"), u"*.vlt"_s);
}

TEST(LayoutGolden, TheFolderHoldsQuotes)
{
    ASSERT_FALSE(layoutCases().empty());
}

class GoldenQuote : public testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenQuote, LaysOutAsRecorded)
{
    const QString name = QFileInfo(GetParam().file).fileName();
    SCOPED_TRACE(name.toStdString());
    QuoteDocument document;
    QuoteBrowserGrid grid;
    ScriptedDialogs dialogs;
    dialogs.queueFile(GetParam().file);
    openQuoteFile(document, grid, dialogs);
    ASSERT_TRUE(loadRowsIntoLedger(grid, document.ledger(), dialogs));

    // The running-total table.
    PrintSettings settings;
    settings.table = TableLayout::RunningTotal;
    RecordingSurface surface(QSize(12240, 15840), RecordingSurface::fixedMetrics(10));
    surface.setFontSize(10);
    surface.clear();
    printQuote(document, settings, surface, dialogs, u"6.5"_s, true);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();

    const QString actual = surface.operations().join(u'\n') + u'\n';
    const QString expectedPath = GetParam().base + u".ops"_s;
    QFile expectedFile(expectedPath);
    const QString expected = expectedFile.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(expectedFile.readAll())
                                 : QString();
    if (actual != expected) {
        QFile out(expectedPath + u".actual"_s);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(actual.toUtf8());
    }
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(LayoutGolden, GoldenQuote, testing::ValuesIn(layoutCases()),
                         GoldenCaseName());

} // namespace
