// Runs with the window tests: the printout is laid out with real fonts. Each generated quote is
// printed into a PDF, in either layout of the table, and read back with poppler's pdftotext, as
// a customer's reader sees it: no word covers another or leaves the paper, every page after the
// first carries the table heading, a quote of several pages numbers them, the printed amounts
// add up, and a quote with a markup shows none of its costs. The same quote laid
// out on a recording surface shows that no rule runs through a text and no text covers the logo.
#include "document/decimal.h"
#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "printing/layout_engine.h"
#include "printing/painter_surface.h"
#include "printing/priced_quote.h"
#include "printing/print_settings.h"
#include "printing/quote_pdf.h"
#include "printing/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One word as pdftotext reports it, its box measured from the top left corner of the page.
struct Word
{
    QString text;
    QRectF box; // points
};

struct Page
{
    QSizeF size;
    QList<Word> words;
};

// The words of a page line by line (by their top), each line from left to right.
QStringList linesOf(const Page &page)
{
    // The key is the top in quarter points, so small differences within a line vanish: 100.0 and
    // 100.1 both give 400, while 100.2 gives 401. The map iterates by ascending key, which yields
    // the lines from top to bottom.
    QMap<int, QList<Word>> lines;
    for (const Word &word : page.words)
        lines[qRound(word.box.top() * 4)].append(word);
    QStringList found;
    for (QList<Word> &line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        QStringList shown;
        for (const Word &word : line)
            shown << word.text;
        // Words are joined by exactly one space, whatever the gap on paper. The checks rely on
        // this when they look for headings such as "Qty. Unit Price Amount".
        found << shown.join(u' ');
    }
    return found;
}

// Runs pdftotext with its output on stdout and picks the pages and words out of the markup by
// pattern. A tool that does not start, fails or takes longer than 60 seconds gives an empty list,
// which the caller must treat as a failure.
QList<Page> pdfPages(const QString &pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The lazy match ends each page at its own closing tag; a greedy one would swallow all pages
    // as one. The dot has to match line breaks too, because a page's words stand on separate
    // lines.
    static const QRegularExpression pagePattern(
        uR"re(<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>)re"_s,
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordPattern(
        uR"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"_s);
    QList<Page> pages;
    for (auto p = pagePattern.globalMatch(html); p.hasNext();) {
        const auto page = p.next();
        Page read{QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}};
        for (auto w = wordPattern.globalMatch(page.captured(3)); w.hasNext();) {
            const auto word = w.next();
            const QPointF from(word.captured(1).toDouble(), word.captured(2).toDouble());
            const QPointF to(word.captured(3).toDouble(), word.captured(4).toDouble());
            QString text = word.captured(5);
            // The output is escaped markup, so the ampersand of "Smith & Sons" arrives as an
            // entity and is turned back here.
            text.replace(u"&amp;"_s, u"&"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
            read.words.append({text, QRectF(from, to)});
        }
        pages.append(read);
    }
    return pages;
}

// True when the boxes reach into each other by more than the tolerance on both axes. With a
// tolerance of 1, a box ending at 100 and one starting at 99 do not overlap, but one starting at
// 98.5 does. The unit is that of the boxes: points for the PDF, twips for the recording.
bool overlap(const QRectF &a, const QRectF &b, double tolerance)
{
    return a.left() < b.right() - tolerance && b.left() < a.right() - tolerance &&
           a.top() < b.bottom() - tolerance && b.top() < a.bottom() - tolerance;
}

// A generated quote: the numbers of checked rows, and what else it carries.
struct QuoteCase
{
    // Not owned: the characters must live as long as the test run. The name also becomes part of
    // the test's name, so it has to be unique and made of letters and digits.
    const char *name;
    int rows = 10;
    std::function<QString(int)> item = [](int i) {
        return u"Part number %1"_s.arg(i + 1);
    };
    // Runs from 1.99 to 90.99 and starts over at row 90.
    std::function<QString(int)> cost = [](int i) {
        return u"%1.99"_s.arg(i % 90 + 1);
    };
    QString description = u"A quiet office PC."_s;
    qreal points = 8.25;
    double topInches = 0;
    // Otherwise a value that fill casts to LogoAlignment.
    int logoAlignment = -1; // none
    // Adds a charge, a warranty, a discount and a free row after the generated ones.
    bool specials = false;
    // The integrator's quote of 40 rows (fillPricedQuote) instead of the generated rows.
    bool priced = false;
    TableLayout table = TableLayout::Amount;
    // The least number of pages it takes.
    int leastPages = 1;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
// without it the parameter would show as raw bytes.
void PrintTo(const QuoteCase &c, std::ostream *out)
{
    *out << c.name;
}

// Fills the quote; gives the costs that must not be printed.
std::vector<Decimal> fill(QuoteDocument &doc, const QuoteCase &c)
{
    // Of the case's content only the description is used here: rows, item, cost, specials and the
    // logo have no effect on a priced quote.
    if (c.priced)
        return fillPricedQuote(doc, c.description);
    doc.setText(QuoteField::Phrase, u"Builders of fine PCs"_s);
    doc.setText(QuoteField::Date, u"12/01/2026"_s);
    const QStringList customer = {u"Ann Smith"_s,   u"Smith & Sons"_s, u"1 Main St"_s,
                                  u"Springfield"_s, u"555-0100"_s,     u"555-0101"_s};
    for (int i = 1; i <= 6; ++i) {
        doc.setText(QuoteDocument::custInfo(i), customer[i - 1]);
        doc.setText(QuoteDocument::intInfo(i), customer[i - 1].toUpper());
    }
    doc.setText(QuoteField::PCDesc, c.description);
    doc.setText(QuoteField::ProductID, u"Office 3000"_s);
    doc.setText(QuoteField::Footer, u"Thank you\r\nPrices valid for 30 days."_s);
    doc.setText(QuoteField::WarStatement, u"One year parts and labor."_s);
    // Has to be set before the first row, since add passes this text to kindByText.
    doc.setText(QuoteField::WarItem, u"Extended warranty"_s);
    Ledger &ledger = doc.ledger();
    const auto add = [&ledger, &doc](const QString &item, const QString &cost, const QString &qty) {
        const int position = ledger.appendRow(item);
        setRowKind(ledger, position,
                   kindByText(item, cost, doc.text(QuoteField::WarItem), NumberFormat()));
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, qty);
        ledger.setChecked(position, true);
    };
    // Every seventh row, beginning with index 3, has a quantity of 2, so that price and amount
    // differ there.
    for (int i = 0; i < c.rows; ++i)
        add(c.item(i), c.cost(i), i % 7 == 3 ? u"2"_s : u"1"_s);
    if (c.specials) {
        add(u"Assembly, Devilery, and Setup Charges"_s, u"340"_s, u"1"_s);
        add(u"Extended warranty"_s, u"99"_s, QString());
        add(u"Loyalty discount"_s, u"-25"_s, u"1"_s);
        add(u"Free mouse pad"_s, u"0"_s, u"1"_s);
    }
    if (c.logoAlignment >= 0) {
        // Far wider than the 8.5 inch paper at that resolution.
        QImage logo(1500, 700, QImage::Format_RGB32); // 15.6 x 7.3 inches at 96 dpi
        logo.fill(Qt::darkRed);
        doc.setLogoPicture(logo);
        doc.setLogoAlignment(static_cast<LogoAlignment>(c.logoAlignment));
    }
    // No markup and no own price was set above, so there is no cost to hide.
    return {};
}

PrintSettings settingsOf(const QuoteCase &c)
{
    PrintSettings settings;
    // Inches become twips, 1440 to the inch: 0.25 gives 360 and 3.0 gives 4320. The field holds 16
    // bits, so a margin must stay below about 22.7 inches.
    settings.topMargin = static_cast<qint16>(qRound(c.topInches * 1440));
    settings.table = c.table;
    return settings;
}

// The texts and rules of the layout in twips, page by page, from a recording with real fonts.
void checkRulesAndLogo(const QuoteDocument &doc, const QuoteCase &c)
{
    // Prints the quote a second time, onto a recording of a Letter page (8.5 x 11 inches in
    // twips), because the words read from the PDF tell nothing about rules or pictures. The same
    // metrics serve the layout and the measuring of the texts below.
    const RecordingSurface::Metrics metrics = RecordingSurface::fontMetrics();
    RecordingSurface surface(QSize(12240, 15840), metrics);
    surface.setFontSize(c.points);
    PrintSettings settings = settingsOf(c);
    ScriptedDialogs dialogs;
    printQuote(doc, settings, surface, dialogs, doc.text(QuoteField::Tax), true);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();

    const QString family = PainterSurface::defaultFamily();
    // Follows the size operations during the replay, since a text operation does not carry its own
    // font size. It starts at the size set on the surface above.
    qreal size = c.points;
    QList<QRectF> texts;
    QList<QLineF> rules;
    QList<QRectF> pictures;
    int page = 1;
    // Compares what was gathered for one page and empties the lists for the next. It has to wait
    // for the end of the page, as a rule or the logo may be drawn after the text it touches.
    const auto check = [&] {
        for (const QRectF &text : texts) {
            for (const QLineF &rule : rules) {
                // The text shrinks by a twip on each side, so a rule along its edge is allowed.
                // The rule grows by 0.1 because a straight line makes a rectangle without height
                // or width, and QRectF::intersects is false for those. For a text from 1000 to
                // 1200, a rule at 1200 passes and one at 1198.5 fails.
                const QRectF inner = text.adjusted(1, 1, -1, -1);
                const QRectF span =
                    QRectF(rule.p1(), rule.p2()).normalized().adjusted(-0.1, -0.1, 0.1, 0.1);
                EXPECT_FALSE(inner.intersects(span))
                    << "page " << page << ": a rule from (" << rule.x1() << ", " << rule.y1()
                    << ") to (" << rule.x2() << ", " << rule.y2() << ") runs through a text at ("
                    << text.x() << ", " << text.y() << ")";
            }
            for (const QRectF &picture : pictures)
                EXPECT_FALSE(overlap(text, picture, 1))
                    << "page " << page << ": a text covers the logo";
        }
        texts.clear();
        rules.clear();
        pictures.clear();
        ++page;
    };
    for (const QString &op : surface.operations()) {
        // An operation is its name and its arguments separated by tabs: position and string for a
        // text, both end points for a line, position and size for a picture.
        const QStringList f = op.split(u'\t');
        if (f[0] == u"page"_s) {
            check();
        } else if (f[0] == u"size"_s) {
            size = f[1].toDouble();
        } else if (f[0] == u"text"_s && !f[3].trimmed().isEmpty()) {
            // Only lines of one text each: the layout breaks its own lines.
            texts.append(QRectF(f[1].toDouble(), f[2].toDouble(), metrics.width(f[3], family, size),
                                metrics.lineHeight(family, size)));
        } else if (f[0] == u"line"_s) {
            rules.append(
                QLineF(f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()));
        } else if (f[0] == u"picture"_s && f[3].toDouble() > 0) {
            pictures.append(
                QRectF(f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()));
        }
    }
    // No page operation follows the last page, so its contents are still waiting to be compared.
    check();
}

// Compares by value through the difference, so 1234567.5 and 1234567.50 count as equal.
bool same(const Decimal &a, const Decimal &b)
{
    return (a - b).isZero();
}

// Each line of the pages: its words, those that are amounts of money, and its last whole number
// (a row's quantity).
struct ReadLine
{
    QString joined;
    QStringList words;
    QList<Decimal> amounts;
    // A later whole number replaces an earlier one: in "Part number 4" with two pieces, first 4
    // and then 2 is stored. This works because the quantity stands to the right of the item in
    // both layouts.
    QString count;
};

QList<ReadLine> readLines(const QList<Page> &pages)
{
    const NumberFormat numbers{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Exactly two decimals are required, with an optional dollar sign and a minus on either side
    // of it. So "1,234,567.50" is money, while "6.5%" and a bare "2" are not.
    static const QRegularExpression money(u"^-?\\$?-?[0-9,]+\\.[0-9]{2}$"_s);
    static const QRegularExpression quantity(u"^-?[0-9]+$"_s);
    QList<ReadLine> read;
    for (const Page &page : pages) {
        for (const QString &joined : linesOf(page)) {
            ReadLine line{joined, joined.split(u' '), {}, {}};
            for (const QString &text : line.words) {
                if (money.match(text).hasMatch())
                    line.amounts << numbers.toNumber(QString(text).remove(u'$'));
                else if (quantity.match(text).hasMatch())
                    line.count = text;
            }
            read << line;
        }
    }
    return read;
}

// For plain digits only, without grouping or a currency sign: the result of fromPlain is
// dereferenced unchecked.
Decimal number(const QString &text)
{
    return *Decimal::fromPlain(text.toStdString());
}

// The running-total table, read off the page as a customer reads it: each row's running total is
// the one above it plus its price times its quantity; the systems' total, the tax and the total;
// the rows after the total and the amount due; the options each price times quantity.
void checkRunningSums(const QList<Page> &pages)
{
    // Follows the lines in reading order and carries the sum a customer would have in mind at each
    // point. Because the sum goes on across pages, a row missing or printed twice at a page break
    // shows up in the next comparison.
    Decimal running;
    bool totalSeen = false;
    bool options = false;
    int rowsChecked = 0;
    for (const ReadLine &line : readLines(pages)) {
        const QString &joined = line.joined;
        const QList<Decimal> &amounts = line.amounts;
        if (joined.contains(u"Page "_s) || joined.contains(u"Running Total"_s))
            continue;
        if (joined.startsWith(u"Options "_s) && joined.contains(u"Qty."_s)) {
            // Stays set to the end: from here on each amount stands alone and no longer enters the
            // running sum.
            options = true;
            continue;
        }
        if (line.words.size() > 2 && line.words[1] == u"systems"_s) {
            ASSERT_EQ(amounts.size(), 2) << joined.toStdString();
            // The line shows the sum for one system and then for all of them, so the first amount
            // must match before the sum is multiplied by the leading number.
            EXPECT_TRUE(same(amounts[0], running)) << joined.toStdString();
            running = running * number(line.words[0]);
            EXPECT_TRUE(same(amounts[1], running)) << joined.toStdString();
            continue;
        }
        if (joined.startsWith(u"State Sales Tax:"_s)) {
            ASSERT_EQ(amounts.size(), 1) << joined.toStdString();
            running = running + amounts[0];
            continue;
        }
        if (joined.startsWith(u"Total:"_s)) {
            ASSERT_EQ(amounts.size(), 1) << joined.toStdString();
            EXPECT_TRUE(same(amounts[0], running)) << "the total " << joined.toStdString();
            totalSeen = true;
            continue;
        }
        // The sum was not reset at the total, so rows printed between the total and this line are
        // already in it.
        if (joined.startsWith(u"Amount Due:"_s)) {
            EXPECT_TRUE(same(amounts[0], running)) << "the amount due";
            continue;
        }
        // A row: price, quantity, running amount (an option's own amount).
        if (amounts.size() == 2) {
            // An empty quantity must stop here, as number cannot convert it.
            ASSERT_FALSE(line.count.isEmpty()) << joined.toStdString();
            // A price of 4.99 with a quantity of 2 has to raise the running total by 9.98.
            const Decimal amount = amounts[0] * number(line.count);
            if (options) {
                EXPECT_TRUE(same(amounts[1], amount)) << joined.toStdString();
                continue;
            }
            running = running + amount;
            EXPECT_TRUE(same(amounts[1], running)) << joined.toStdString();
            ++rowsChecked;
        }
    }
    // Without these two, a page whose lines were not recognised at all would pass with nothing
    // compared.
    EXPECT_TRUE(totalSeen);
    EXPECT_GT(rowsChecked, 0);
}

// The Amount layout, read off the page: each row's amount is its price times its quantity (a
// bundle of one: its price); the subtotal their sum; the systems' total the subtotal times the
// systems; the tax its rate of what it says it was worked out on (of the systems' total when it
// does not say); the total the systems' total and the tax. Options add to nothing.
void checkAmountSums(const QList<Page> &pages)
{
    // Adds up the printed row amounts and holds the subtotal, the systems' line, the tax and the
    // total against that sum. Each stage uses what an earlier line left behind, so the lines must
    // come in that order.
    Decimal rows;
    Decimal systemsTotal;
    Decimal tax;
    bool subtotalSeen = false;
    bool totalSeen = false;
    bool options = false;
    int rowsChecked = 0;
    for (const ReadLine &line : readLines(pages)) {
        const QString &joined = line.joined;
        const QList<Decimal> &amounts = line.amounts;
        SCOPED_TRACE(joined.toStdString());
        if (joined.contains(u"Page "_s))
            continue;
        if (joined.contains(u"Qty. Unit Price Amount"_s)) {
            // Set anew at every heading, so an ordinary heading also ends a run of options.
            options = joined.startsWith(u"Options "_s);
            continue;
        }
        if (joined.startsWith(u"Subtotal:"_s)) {
            ASSERT_EQ(amounts.size(), 1);
            EXPECT_TRUE(same(amounts[0], rows));
            // Holds for a quote without a systems line; such a line comes after the subtotal and
            // replaces the value with the multiplied one.
            systemsTotal = amounts[0];
            subtotalSeen = true;
            continue;
        }
        if (line.words.size() > 2 && line.words[1] == u"systems"_s) {
            ASSERT_EQ(amounts.size(), 2);
            EXPECT_TRUE(same(amounts[0], rows));
            EXPECT_TRUE(same(amounts[1], rows * number(line.words[0])));
            systemsTotal = amounts[1];
            continue;
        }
        if (joined.startsWith(u"State Sales Tax:"_s)) {
            // The words are "State", "Sales", "Tax:" and then the rate. value gives an empty
            // string when there is no fourth word, which fails the next assertion instead of
            // reading past the end.
            QString rate = line.words.value(3);
            ASSERT_TRUE(rate.endsWith(u'%'));
            rate.chop(1);
            // Two amounts are the taxed base and the tax; a single one is the tax alone. The base
            // may be smaller than the systems' total, as with an untaxed item, but not larger.
            const Decimal base = amounts.size() == 2 ? amounts[0] : systemsTotal;
            EXPECT_FALSE((systemsTotal - base).isNegative());
            tax = amounts.last();
            // The rate is a percentage, hence the shift by two places: 200.10 at 6.5 gives
            // 1300.65, then 13.0065, rounded to 13.01.
            EXPECT_TRUE(same(tax, (base * number(rate)).shifted(2).rounded(2)));
            continue;
        }
        if (joined.startsWith(u"Total:"_s)) {
            ASSERT_EQ(amounts.size(), 1);
            EXPECT_TRUE(same(amounts[0], systemsTotal + tax)) << "the total";
            totalSeen = true;
            continue;
        }
        // A row: quantity, price, amount.
        if (amounts.size() == 2) {
            ASSERT_FALSE(line.count.isEmpty());
            EXPECT_TRUE(same(amounts[1], amounts[0] * number(line.count)));
            if (!options) {
                // Such a row would be missing from the subtotal that was already compared.
                EXPECT_FALSE(subtotalSeen) << "a row after the subtotal";
                rows = rows + amounts[1];
                ++rowsChecked;
            }
        }
        // A bundle whose unit price is no whole number of cents: its quantity and amount only.
        if (amounts.size() == 1 && !line.count.isEmpty() && !subtotalSeen && !options) {
            // With no price to multiply, the amount is taken as printed; a wrong one shows at the
            // subtotal.
            rows = rows + amounts[0];
            ++rowsChecked;
        }
    }
    EXPECT_TRUE(subtotalSeen);
    EXPECT_TRUE(totalSeen);
    EXPECT_GT(rowsChecked, 0);
}

class Printout : public ::testing::TestWithParam<QuoteCase>
{
};

// Writes the case's quote to a PDF, reads its words back, checks them page by page and then adds
// up the amounts over all pages. The recorded layout is checked last, from the same document.
TEST_P(Printout, NothingOverlapsEveryPageIsHeadedAndNumberedAndTheSumsAddUp)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (the package poppler-utils)";
    // Set before the quote is filled and printed, so that whatever uses the default locale writes
    // amounts in the form that readLines parses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QuoteCase &c = GetParam();
    QuoteDocument doc;
    // Generated quotes get their tax rate only here; the priced quote sets the same rate itself.
    doc.setText(QuoteField::Tax, u"6.5"_s);
    const std::vector<Decimal> costs = fill(doc, c);

    const QString pdf = TestEnvironment::freshFolder() + u"/quote.pdf"_s;
    PrintSettings settings = settingsOf(c);
    ScriptedDialogs dialogs;
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    ASSERT_TRUE(writeQuotePdf(pdf, letter, doc, settings, dialogs, doc.text(QuoteField::Tax),
                              [&c](OutputSurface &surface) {
                                  // The same size as in checkRulesAndLogo, so that the PDF and the
                                  // recording lay out alike.
                                  surface.setFontSize(c.points);
                                  return true;
                              }))
        << dialogs.messages().join(u'\n').toStdString();
    const QList<Page> pages = pdfPages(pdf);
    // An empty list means pdftotext failed; the loops below would then have nothing to check.
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_GE(pages.size(), c.leastPages);

    for (qsizetype n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        const Page &page = pages[n];
        const QRectF paper(QPointF(0, 0), page.size);
        QStringList shown;
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            const Word &word = page.words[i];
            shown << word.text;
            EXPECT_TRUE(paper.contains(word.box)) << word.text.toStdString() << " leaves the paper";
            // Starting at i + 1 compares each pair once and no word with itself. The tolerance of
            // 0.01 points lets neighbouring boxes touch.
            for (qsizetype j = i + 1; j < page.words.size(); ++j)
                EXPECT_FALSE(overlap(word.box, page.words[j].box, 0.01))
                    << word.text.toStdString() << " and " << page.words[j].text.toStdString()
                    << " overlap";
        }
        const QString text = linesOf(page).join(u'\n');
        if (pages.size() > 1) {
            EXPECT_TRUE(text.contains(u"Page %1 of %2"_s.arg(n + 1).arg(pages.size())));
            if (n > 0) {
                // The running-total table says "Unit Price" once prices differ from costs.
                EXPECT_TRUE(text.contains(c.table == TableLayout::Amount
                                              ? u"Qty. Unit Price Amount"_s
                                          : c.priced ? u"Unit Price Qty."_s
                                                     : u"Item Cost Qty."_s));
            }
        } else {
            EXPECT_FALSE(text.contains(u"Page 1 of"_s));
        }
        // No cost where it is not the price.
        for (const Decimal &cost : costs) {
            // Whole words are compared, without the dollar sign, so a cost that merely forms part
            // of a longer amount is no match.
            const NumberFormat numbers{QLocale(QLocale::English, QLocale::UnitedStates)};
            for (const Word &word : page.words)
                EXPECT_NE(QString(word.text).remove(u'$'), numbers.money(cost));
        }
    }
    // The layouts differ in their columns and closing lines, so each has a reader of its own.
    if (c.table == TableLayout::Amount)
        checkAmountSums(pages);
    else
        checkRunningSums(pages);
    checkRulesAndLogo(doc, c);
}

// A zero-cost row on paper is red, the rest black.
TEST(PrintoutColour, AZeroCostRowIsRedInThePdf)
{
    if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (the package poppler-utils)";
    QuoteDocument doc;
    QuoteCase c;
    c.name = "Free";
    // With no generated rows, only the charge, warranty, discount and free row remain, and the
    // last is the one with a cost of 0.
    c.rows = 0;
    c.specials = true;
    fill(doc, c);
    const QString folder = TestEnvironment::freshFolder();
    PrintSettings settings;
    ScriptedDialogs dialogs;
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    ASSERT_TRUE(writeQuotePdf(folder + u"/quote.pdf"_s, letter, doc, settings, dialogs, u"6.5"_s,
                              [](OutputSurface &) { return true; }));
    QProcess render;
    // At 150 dpi a Letter page becomes 1275 x 1650 pixels. With -singlefile the first page is
    // written as page.png, without a page number in the name.
    render.start(u"pdftoppm"_s, {u"-r"_s, u"150"_s, u"-png"_s, u"-singlefile"_s,
                                 folder + u"/quote.pdf"_s, folder + u"/page"_s});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(folder + u"/page.png"_s);
    ASSERT_FALSE(page.isNull());
    int red = 0;
    int blue = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            // Each comparison adds 0 or 1. The limits count strongly coloured pixels only and
            // leave out the pale edges of smoothed letters.
            red += colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
            blue += colour.blue() > 180 && colour.red() < 90 && colour.green() < 90;
        }
    }
    EXPECT_GT(red, 20);
    // Blue pixels would mean that the red and blue parts of the colour were swapped on the way to
    // the PDF.
    EXPECT_EQ(blue, 0);
}

// Keeps the pointer to the name, not a copy, so pass a literal or characters from a static list.
QuoteCase rows(const char *name, int count)
{
    QuoteCase c;
    c.name = name;
    c.rows = count;
    return c;
}

std::vector<QuoteCase> cases()
{
    // The counts from 59 to 63 move the end of the table down one row at a time, so the lines
    // after it meet the page's end in different positions.
    std::vector<QuoteCase> all = {rows("OneRow", 1),    rows("Rows59", 59),    rows("Rows60", 60),
                                  rows("Rows61", 61),   rows("Rows62", 62),    rows("Rows63", 63),
                                  rows("Rows120", 120), rows("Rows1000", 1000)};
    QuoteCase c = rows("LongItems", 30);
    // From 40 to 156 letters without a space, so there is no word boundary to break at.
    c.item = [](int i) {
        return QString(40 + i * 4, u'W');
    };
    all.push_back(c);
    c = rows("LargeAmounts", 12);
    // Row 3 has a quantity of 2 and so an amount of 1999999999999.98. The even rows' single
    // decimal has to be printed as two for readLines to see money.
    c.cost = [](int i) {
        return i % 2 ? u"999999999999.99"_s : u"1234567.5"_s;
    };
    all.push_back(c);
    c = rows("LongDescription", 8);
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << u"Line %1 of the description, which takes its own line."_s.arg(i);
    c.description = lines.join(u"\r\n"_s);
    all.push_back(c);
    c = rows("DescriptionLongerThanAPage", 8);
    // One paragraph without line breaks that must be wrapped over pages, ending in a single word
    // of more than 300 characters.
    c.description = QStringList(3000, u"word"_s).join(u' ') + u" http://"_s + QString(300, u'x');
    all.push_back(c);
    c = rows("ChargeWarrantyDiscountAndFree", 62);
    c.specials = true;
    all.push_back(c);
    for (const qreal points : {6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0}) {
        // The list is static because the cases keep pointers into it. When it grows, the
        // QByteArray objects move but their characters stay where they are, so earlier names
        // remain valid.
        static QList<QByteArray> names;
        names.append("Size" + QByteArray::number(points));
        c = rows(names.last().constData(), 70);
        c.points = points;
        c.specials = true;
        all.push_back(c);
    }
    for (const double top : {0.25, 0.5, 1.0, 2.0, 3.0}) {
        static QList<QByteArray> names;
        // Scaled to hundredths to keep a decimal point out of the test's name: 0.25 becomes Top25.
        names.append("Top" + QByteArray::number(qRound(top * 100)));
        c = rows(names.last().constData(), 70);
        c.topInches = top;
        all.push_back(c);
    }
    // The integrator's quote, its description long enough to take the table onto a second page.
    QStringList descriptionLines;
    for (int i = 1; i <= 30; ++i)
        descriptionLines << u"Line %1 of the description."_s.arg(i);
    c = rows("Priced", 0);
    c.priced = true;
    c.description = descriptionLines.join(u"\r\n"_s);
    c.leastPages = 2;
    all.push_back(c);
    // c still has priced set, so only the name, the page count and the description change.
    c.name = "PricedOnePage";
    c.leastPages = 1;
    c.description = u"A quiet office PC."_s;
    all.push_back(c);
    for (const int alignment : {0, 1, 2}) {
        for (const double top : {0.25, 1.5, 3.0}) {
            static QList<QByteArray> names;
            names.append("Logo" + QByteArray::number(alignment) + "Top" +
                         QByteArray::number(qRound(top * 100)));
            c = rows(names.last().constData(), 20);
            c.logoAlignment = alignment;
            c.topInches = top;
            all.push_back(c);
        }
    }
    // The running-total table, for some of them.
    static const QList<QByteArray> runningNames = {
        "OneRow", "Rows61", "Rows120", "LargeAmounts", "ChargeWarrantyDiscountAndFree",
        "Size6",  "Size12", "Priced",  "PricedOnePage"};
    static QList<QByteArray> names;
    // Taken before the loop, which appends to the same vector; only the original cases are to be
    // visited.
    const size_t count = all.size();
    for (size_t i = 0; i < count; ++i) {
        if (!runningNames.contains(QByteArray(all[i].name)))
            continue;
        names.append("RunningTotal" + QByteArray(all[i].name));
        // A copy, not a reference, since push_back may move the vector's elements.
        QuoteCase running = all[i];
        running.name = names.last().constData();
        running.table = TableLayout::RunningTotal;
        all.push_back(running);
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(GeneratedQuotes, Printout, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<QuoteCase> &info) {
                             // GoogleTest appends this to the test's name and rejects duplicates
                             // and characters other than letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
