/*
 * Checks how typed margin, column width and font texts turn into stored twips and into font calls
 * on a printer and a preview surface. The first tests call the number parser and the inch and twip
 * conversions directly. The fixture's tests then send a whole set of box texts through
 * applyChanges and read back three things: the settings, the calls a recording surface kept, and
 * the messages the scripted dialogs collected. They show that a failing step reports itself and
 * leaves its old value, while the independent steps still run.
 */
#include "document/app_error.h"
#include "printing/output_surface.h"
#include "printing/page_setup.h"
#include "printing/print_settings.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Keeps only the font calls Apply makes, in order.
class FontSurface : public OutputSurface
{
public:
    // Nothing clears this list, so a test that compares it whole must apply only once per surface.
    // The starting name and size below do not appear in it, because only the setters add entries.
    QStringList calls;

    // US Letter in twips: 8.5 x 1440 wide and 11 x 1440 high.
    int pageWidth() const override { return 12240; }
    int pageHeight() const override { return 15840; }
    int drawableWidth() const override { return 12240; }
    QPointF position() const override { return {}; }
    void setPosition(QPointF) override {}
    QString fontName() const override { return m_name; }
    // An empty name would still be logged, as "name " with nothing after it. An expected list
    // without a name entry therefore proves that the setter was not called at all.
    void setFontName(const QString &name) override
    {
        m_name = name;
        calls << u"name "_s + name;
    }
    qreal fontSize() const override { return m_size; }
    void setFontSize(qreal points) override
    {
        m_size = points;
        calls << u"size "_s + QString::number(points);
    }
    void setFontStyle(bool bold, bool italic, bool underline) override
    {
        // Three digits of 0 or 1 for bold, italic and underline, so bold with underline reads
        // "style 101".
        calls << u"style %1%2%3"_s.arg(int(bold)).arg(int(italic)).arg(int(underline));
    }
    void setTextColor(int) override {}
    bool isColor() const override { return false; }
    void printText(const QString &) override {}
    qreal textWidth(const QString &) override { return 0; }
    qreal textHeight() override { return 0; }
    void drawLine(QPointF, QPointF) override {}
    void drawPicture(QPointF, const QImage &, QSizeF) override {}
    void newPage() override {}

private:
    QString m_name = u"Arial"_s;
    qreal m_size = 8.25;
};

// The tests append the error number, four spaces and the error's text to this.
const QString Lead = u"There has been an unexpected error in frmOptions Apply_Changes. Error: "_s;

} // namespace

TEST(PageSetupParse, LeadingNumberOfATypedText)
{
    // Spaces are skipped even between digits, so "  1 2 . 5" gives 12.5, and reading stops at the
    // first character that cannot continue the number: the comma in "1,5", the second point in
    // "1.5.3". An exponent counts only with digits after it, so "2e" is 2 but "2e1" is 20. Text
    // with no number gives 0 instead of an error, and "1e999" gives infinity.
    struct Case
    {
        QString text;
        double value;
    } const cases[] = {
        {u"1.5"_s, 1.5}, {u"0.75"_s, 0.75},      {u"2 in"_s, 2.0},   {u""_s, 0.0},
        {u"abc"_s, 0.0}, {u"  1 2 . 5"_s, 12.5}, {u"1.5.3"_s, 1.5},  {u"-0.5"_s, -0.5},
        {u"+3"_s, 3.0},  {u".25"_s, 0.25},       {u"1,5"_s, 1.0},    {u"."_s, 0.0},
        {u"-"_s, 0.0},   {u"2e1"_s, 20.0},       {u"2e"_s, 2.0},     {u"2E-1x"_s, 0.2},
        {u"3\""_s, 3.0}, {u"1e999"_s, HUGE_VAL}, {u"1e-999"_s, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PageSetup::leadingNumber(c.text), c.value) << c.text.toStdString();
}

TEST(PageSetupConvert, InchesToTwipsRoundsHalvesToEven)
{
    EXPECT_EQ(PageSetup::inchTextToTwips(u"1.5"), 2160);
    EXPECT_EQ(PageSetup::inchTextToTwips(u"0.75"), 1080);
    EXPECT_EQ(PageSetup::inchTextToTwips(u"2 in"), 2880);
    EXPECT_EQ(PageSetup::inchTextToTwips(u"x"), 0);
    // Exact halves of a twip go to the even neighbour.
    EXPECT_EQ(PageSetup::inchesToTwips(0.5 / 1440.0), 0);
    // This pair tells the rounding rules apart: 1.5 and 2.5 twips both give 2, where rounding
    // halves upwards would give 3 for the second.
    EXPECT_EQ(PageSetup::inchesToTwips(1.5 / 1440.0), 2);
    EXPECT_EQ(PageSetup::inchesToTwips(2.5 / 1440.0), 2);
    EXPECT_EQ(PageSetup::inchesToTwips(-2.5 / 1440.0), -2);
}

TEST(PageSetupConvert, SixteenBitRangeIsTheLimit)
{
    // The outermost values still accepted. 22.76 inches below is already 32774.4 twips, just past
    // 32767, and infinity from "1e999" has to end as the same overflow.
    EXPECT_EQ(PageSetup::inchesToTwips(32767.0 / 1440.0), 32767);
    EXPECT_EQ(PageSetup::inchesToTwips(-32768.0 / 1440.0), -32768);
    for (const QString &text : {u"22.76"_s, u"25"_s, u"-22.76"_s, u"1e999"_s}) {
        try {
            PageSetup::inchTextToTwips(text);
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining texts
            // are still tried.
            ADD_FAILURE() << "no overflow for " << text.toStdString();
        } catch (const AppError &error) {
            EXPECT_EQ(error.number(), ErrorNumber::Overflow);
        }
    }
}

TEST(PageSetupConvert, BoxTextsAndDefaults)
{
    EXPECT_EQ(PageSetup::twipsToInchText(7650), u"5.3125"_s);
    EXPECT_EQ(PageSetup::twipsToInchText(2160), u"1.5"_s);
    EXPECT_EQ(PageSetup::twipsToInchText(1440), u"1"_s);
    EXPECT_EQ(PageSetup::twipsToInchText(1000), u"0.6944444"_s); // single precision, 7 digits
    EXPECT_EQ(PageSetup::twipsToInchText(-720), u"-0.5"_s);

    // A stored 0 means the default, so the box shows 1.5 inches for the top and 1 inch for the
    // left, not "0".
    EXPECT_EQ(PageSetup::topMarginText(0), u"1.5"_s);
    EXPECT_EQ(PageSetup::topMarginText(2880), u"2"_s);
    EXPECT_EQ(PageSetup::leftMarginText(0), u"1"_s);
    EXPECT_EQ(PageSetup::leftMarginText(1080), u"0.75"_s);
    // The default column is five eighths of the page width: 12240 gives 7650 twips. For A4 it is
    // 7441.25 twips, and 5.167535 shows that the fraction is kept, since 7441 would give 5.167361.
    EXPECT_EQ(PageSetup::dirColWidthText(0, PageSetup::DefaultPageWidth), u"5.3125"_s);
    EXPECT_EQ(PageSetup::dirColWidthText(0, 11906), u"5.167535"_s); // A4
    EXPECT_EQ(PageSetup::dirColWidthText(5040, 12240), u"3.5"_s);
}

class PageSetupApply : public ::testing::Test
{
protected:
    // Box texts that pass every step; a test changes only the fields it is about. The right margin
    // is deliberately not a number, and refuseSmallTop keeps its default, under which a small top
    // margin is accepted.
    PageSetup::ApplyInput filled()
    {
        PageSetup::ApplyInput input;
        input.top = u"2"_s;
        input.bottom = u"0.5"_s;
        input.left = u"0.75"_s;
        input.right = u"abc"_s;
        input.dirColWidth = u"4"_s;
        input.fontName = u"Courier"_s;
        input.fontSize = u"10"_s;
        input.bold = true;
        input.underline = true;
        return input;
    }

    PrintSettings settings;
    FontSurface printer;
    FontSurface preview;
    ScriptedDialogs dialogs;
};

TEST_F(PageSetupApply, StoresEveryValueAndSetsBothSurfaces)
{
    PageSetup::applyChanges(filled(), settings, &printer, &preview, dialogs);

    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.topMargin, 2880);
    EXPECT_EQ(settings.bottomMargin, 720);
    EXPECT_EQ(settings.leftMargin, 1080);
    // "abc" reads as 0 and is stored without a message; only a value out of range is an error.
    EXPECT_EQ(settings.rightMargin, 0);
    EXPECT_EQ(settings.dirColWidth, 5760);
    const QStringList expected{u"name Courier"_s, u"size 10"_s, u"style 101"_s};
    EXPECT_EQ(printer.calls, expected);
    EXPECT_EQ(preview.calls, expected);
}

TEST_F(PageSetupApply, AnEmptyTopBoxStoresZero)
{
    // Starts from another value, so that the 0 below proves the empty box was stored and not
    // skipped.
    settings.topMargin = 2880;
    auto input = filled();
    input.top.clear();
    PageSetup::applyChanges(input, settings, &printer, &preview, dialogs);
    EXPECT_EQ(settings.topMargin, 0);
}

TEST_F(PageSetupApply, TheDialogRefusesATopMarginTooSmallForTheHeading)
{
    // 8.25 points: phrase 720 + 276, the date 184, two gaps of 83 and three pitches of 165.
    EXPECT_EQ(PageSetup::leastTopMargin(8.25), 1841);
    EXPECT_LE(PageSetup::leastTopMargin(12), 2160); // the default fits every offered size
    // At 8.25 points 1.25 inches is 1800 twips, below the least 1841, while 1.3 inches is 1872 and
    // passes. The same 1.3 is refused at 12 points, as the least margin grows with the font. 0 is
    // taken at any size here because it selects the default.
    const struct
    {
        QString top;
        QString size;
        bool refused;
    } cases[] = {
        {u"0.25"_s, u"8.25"_s, true}, {u"1.25"_s, u"8.25"_s, true}, {u"1.3"_s, u"8.25"_s, false},
        {u"1.3"_s, u"12"_s, true},    {u"0"_s, u"12"_s, false},     {u"3"_s, u"6"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.top + u" in at "_s + c.size).toStdString());
        // No top text in the table converts to 100, so finding 100 afterwards means the old margin
        // was kept.
        settings.topMargin = 100;
        dialogs.clear();
        auto input = filled();
        input.top = c.top;
        input.fontSize = c.size;
        input.refuseSmallTop = true;
        PageSetup::applyChanges(input, settings, &printer, &preview, dialogs);
        if (c.refused) {
            EXPECT_EQ(dialogs.messages(),
                      QStringList{PageSetup::topMarginTooSmall(c.size.toDouble())});
            EXPECT_EQ(settings.topMargin, 100);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_NE(settings.topMargin, 100);
        }
        EXPECT_EQ(settings.leftMargin, 1080); // the other steps still run
    }
    // 1841 twips are about 1.278 inches. The 1.28 in the message converts to 1843, so typing the
    // advised value is accepted.
    EXPECT_EQ(PageSetup::topMarginTooSmall(8.25),
              u"The top margin is too small for the heading of the quote (the company phrase, the "
              u"date and the addresses). Use at least 1.28 inches, or 0 for the default of 1.5 "
              u"inches."_s);

    // Without the dialog's refusal (tavisk-cli) any top margin is taken.
    auto input = filled();
    input.top = u"0.25"_s;
    dialogs.clear();
    PageSetup::applyChanges(input, settings, &printer, &preview, dialogs);
    EXPECT_EQ(settings.topMargin, 360);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PageSetupApply, AnOverflowKeepsThatValueAndTheOtherStepsRun)
{
    settings.topMargin = 100;
    settings.dirColWidth = 200;
    auto input = filled();
    // 25 inches would be 36000 twips and -30 inches -43200, one beyond each end of the range. Each
    // failing step shows its own message, hence two equal ones.
    input.top = u"25"_s;
    input.dirColWidth = u"-30"_s;
    PageSetup::applyChanges(input, settings, &printer, &preview, dialogs);

    const QString overflow = Lead + u"6    Overflow"_s;
    EXPECT_EQ(dialogs.messages(), QStringList({overflow, overflow}));
    // Must stop the test on a mismatch, because the next line indexes the list.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(settings.topMargin, 100);
    EXPECT_EQ(settings.dirColWidth, 200);
    EXPECT_EQ(settings.leftMargin, 1080);
    EXPECT_EQ(printer.calls.size(), 3);
    EXPECT_EQ(preview.calls.size(), 3);
}

TEST_F(PageSetupApply, NoFontOrSizeChosenReportsEachFailingStep)
{
    const QString invalid = Lead + u"380    Invalid property value"_s;
    // The printer's name, size and style are separate steps, so one failing does not hold back the
    // others. The preview gets all three in a single step, which ends at its first failure. With
    // no font that costs one message for the printer's name and one for the preview, and the
    // preview receives nothing.
    struct Case
    {
        const char *name;
        QString font;
        QString size;
        int messages;
        QStringList printerCalls;
        QStringList previewCalls;
    } const cases[] = {
        // Steps 6, 7 and 9 fail; the style step still reaches the printer.
        {"neither", {}, {}, 3, {u"style 101"_s}, {}},
        {"no font", {}, u"9"_s, 2, {u"size 9"_s, u"style 101"_s}, {}},
        // The preview step sets the name and stops at the size.
        {"no size", u"Courier"_s, {}, 2, {u"name Courier"_s, u"style 101"_s}, {u"name Courier"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New objects for each case, since recorded calls and messages would otherwise add up from
        // one case to the next.
        PrintSettings fresh;
        FontSurface p;
        FontSurface v;
        ScriptedDialogs d;
        auto input = filled();
        input.fontName = c.font;
        input.fontSize = c.size;
        PageSetup::applyChanges(input, fresh, &p, &v, d);
        // Builds a list of that many copies of the same message.
        EXPECT_EQ(d.messages(), QStringList(qsizetype(c.messages), invalid));
        EXPECT_EQ(p.calls, c.printerCalls);
        EXPECT_EQ(v.calls, c.previewCalls);
        EXPECT_EQ(fresh.topMargin, 2880); // the margins are stored all the same
        EXPECT_EQ(fresh.dirColWidth, 5760);
    }
}

TEST_F(PageSetupApply, MissingSurfacesAreSkipped)
{
    // Null surfaces drop the font steps silently, without the invalid property message, and the
    // margins are still stored.
    PageSetup::applyChanges(filled(), settings, nullptr, nullptr, dialogs);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.topMargin, 2880);
}
