/*
 * Works the options dialog as a user would and reads the outcome from the print settings, two
 * surfaces that record their font, the messages shown and, for the later pages, a settings file in
 * a fresh folder. The fixture creates the dialog the first time a test asks for it or for one of
 * its widgets, so print settings and page width have to be set before that. Choices mostly stay in
 * the widgets until Apply or OK; the print grid is the exception and acts at once. Lengths are
 * typed in inches and stored in twips, 1440 to the inch.
 */
#include "document/charges.h"
#include "document/currency_rates.h"
#include "document/quote_identity.h"
#include "document/settings_store.h"
#include "printing/output_surface.h"
#include "printing/page_setup.h"
#include "printing/print_settings.h"
#include "shell/frm_options.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Keeps the font Apply sets.
class FontSurface : public OutputSurface
{
public:
    // The size lists offer whole points from 6 to 12, so 8.25 is a size no choice in the dialog
    // can produce: finding it later means the size was left alone.
    QString name = u"Arial"_s;
    qreal size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Letter paper in twips: 8.5 x 1440 = 12240 wide and 11 x 1440 = 15840 high.
    int pageWidth() const override { return 12240; }
    int pageHeight() const override { return 15840; }
    int drawableWidth() const override { return 12240; }
    // From here on the position, colour and drawing members do nothing or give zero, since the
    // tests look at the font alone.
    QPointF position() const override { return {}; }
    void setPosition(QPointF) override {}
    QString fontName() const override { return name; }
    void setFontName(const QString &value) override { name = value; }
    qreal fontSize() const override { return size; }
    void setFontSize(qreal points) override { size = points; }
    void setFontStyle(bool b, bool i, bool u) override
    {
        bold = b;
        italic = i;
        underline = u;
    }
    void setTextColor(int) override {}
    bool isColor() const override { return false; }
    void printText(const QString &) override {}
    qreal textWidth(const QString &) override { return 0; }
    qreal textHeight() override { return 0; }
    void drawLine(QPointF, QPointF) override {}
    void drawPicture(QPointF, const QImage &, QSizeF) override {}
    void newPage() override {}
};

// Each failure text is this lead, the error number, four spaces and the description, as in "6
// Overflow".
const QString Lead = u"There has been an unexpected error in frmOptions Apply_Changes. Error: "_s;

class FrmOptionsTest : public ::testing::Test
{
protected:
    // Creates the dialog on the first call and returns the same one afterwards. find, box, click
    // and type all come through here, so the first of them in a test fixes the moment at which the
    // settings are loaded.
    frmOptions &dialog()
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<frmOptions>(settings, dialogs, nullptr, pageWidth);
            // Apply falls back on the printer surface's font when nothing is chosen, so the
            // surfaces are handed over before any test can click.
            m_dialog->setSurfaces(&printer, &preview);
        }
        return *m_dialog;
    }
    template <typename T> T *find(const QString &name)
    {
        T *widget = dialog().findChild<T *>(name);
        // Names the missing widget in the report but does not stop the test; the null pointer is
        // still returned to the caller.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit *box(const QString &name) { return find<QLineEdit>(name); }
    void click(const QString &button) { find<QPushButton>(button)->click(); }
    void type(const QString &name, const QString &text)
    {
        // Key presses add to the text already there, so the box is emptied first. Going through
        // real key events also runs whatever reacts to typing, such as the tool tips of the Quotes
        // page.
        box(name)->clear();
        QTest::keyClicks(box(name), text);
    }
    void chooseFontAndSize(const QString &family, const QString &size)
    {
        auto *fonts = find<QTreeWidget>(u"ListView1"_s);
        const auto items = fonts->findItems(family, Qt::MatchExactly);
        // A fatal failure leaves only this helper, not the test that called it; ASSERT also
        // requires the function to return void.
        ASSERT_FALSE(items.isEmpty()) << family.toStdString();
        fonts->setCurrentItem(items.first());
        auto *sizes = find<QListWidget>(u"List1"_s);
        // The size has to be one the list offers, "6" to "12", because first() is taken without a
        // look at whether anything was found.
        sizes->setCurrentItem(sizes->findItems(size, Qt::MatchExactly).first());
    }
    // A family in the list, for tests that choose one.
    QString someFamily()
    {
        // Installed fonts differ between machines, so tests take the first family listed instead
        // of a fixed name. With no family listed the result is an empty string.
        auto *fonts = find<QTreeWidget>(u"ListView1"_s);
        return fonts->topLevelItemCount() > 0 ? fonts->topLevelItem(0)->text(0) : QString();
    }

    PrintSettings settings;
    ScriptedDialogs dialogs;
    FontSurface printer;
    FontSurface preview;
    // Letter width. The default directory column is 5/8 of it, so a test that changes it must do
    // so before the dialog exists.
    int pageWidth = 12240;

private:
    // Declared last and so destroyed first, while the settings, message recorder and surfaces it
    // was given still exist.
    std::unique_ptr<frmOptions> m_dialog;
};

} // namespace

TEST_F(FrmOptionsTest, LoadingShowsDefaultsForUnsetValues)
{
    dialog().showDialog();
    EXPECT_EQ(dialog().windowTitle(), u"Options"_s);
    EXPECT_EQ(dialog().size(), QSize(416, 357));
    EXPECT_FALSE(dialog().isModal());
    // An unset margin is 0 in the settings; the box shows the default of 1.5 inches, but the
    // setting stays 0 until Apply.
    EXPECT_EQ(box(u"txtTop"_s)->text(), u"1.5"_s);
    EXPECT_EQ(box(u"txtBottom"_s)->text(), QString());
    EXPECT_EQ(box(u"txtLeft"_s)->text(), u"1"_s);
    EXPECT_EQ(box(u"txtRight"_s)->text(), QString());
    // 12240 x 5/8 = 7650 twips, and 7650 / 1440 = 5.3125 inches.
    EXPECT_EQ(box(u"txtDirColWidth"_s)->text(), u"5.3125"_s);
    EXPECT_TRUE(find<QCheckBox>(u"chkGrid"_s)->isChecked());
    EXPECT_EQ(find<QTabWidget>(u"TabStrip1"_s)->currentIndex(), 0);
    EXPECT_EQ(find<QGroupBox>(u"Frame1"_s)->title(), u"Setp in Inches."_s);
}

TEST_F(FrmOptionsTest, LoadingShowsStoredValuesInInches)
{
    // Set before the first box() call, which creates the dialog and loads them. In inches: 2880 /
    // 1440 = 2, 1080 / 1440 = 0.75 and 5040 / 1440 = 3.5.
    settings.topMargin = 2880;
    settings.leftMargin = 1080;
    settings.dirColWidth = 5040;
    settings.bottomMargin = 720; // the bottom and right boxes start empty all the same
    settings.printGrid = false;
    EXPECT_EQ(box(u"txtTop"_s)->text(), u"2"_s);
    EXPECT_EQ(box(u"txtLeft"_s)->text(), u"0.75"_s);
    EXPECT_EQ(box(u"txtDirColWidth"_s)->text(), u"3.5"_s);
    EXPECT_EQ(box(u"txtBottom"_s)->text(), QString());
    // The grid is not loaded like the margins: creating the dialog turns it on, and the false set
    // above is gone.
    EXPECT_TRUE(settings.printGrid);
}

TEST_F(FrmOptionsTest, ColumnWidthDefaultFollowsThePageWidth)
{
    pageWidth = 11906; // A4
    // 11906 x 5/8 = 7441.25 twips, and 7441.25 / 1440 = 5.1675347, shown with six decimals.
    // Dropping the quarter twip would give 5.167361, so the fraction has to survive until the text
    // is made.
    EXPECT_EQ(box(u"txtDirColWidth"_s)->text(), u"5.167535"_s);
}

TEST_F(FrmOptionsTest, ControlsCarryTheirCaptionsAsAccessibleNames)
{
    // Boxes, check boxes, a list and buttons share one table, because a search for QWidget finds a
    // child of any of these types by its name.
    const std::pair<QString, QString> named[] = {
        {u"txtTop"_s, u"Top Margin"_s},
        {u"txtBottom"_s, u"Bottom Margin"_s},
        {u"txtLeft"_s, u"Left Margin"_s},
        {u"txtRight"_s, u"Right Margin"_s},
        {u"txtDirColWidth"_s, u"Directory Column Width"_s},
        {u"chkGrid"_s, u"Print Grid"_s},
        {u"chkBold"_s, u"Bold"_s},
        {u"chkUnderline"_s, u"Underline"_s},
        {u"chkItalics"_s, u"Italics"_s},
        {u"List1"_s, u"Size"_s},
        {u"cmdOK"_s, u"OK"_s},
        {u"cmdApply"_s, u"Apply"_s},
        {u"cmdCancel"_s, u"Cancel"_s},
        {u"cmdPrinter"_s, u"Printer"_s},
    };
    for (const auto &[name, caption] : named)
        EXPECT_EQ(find<QWidget>(name)->accessibleName(), caption) << name.toStdString();

    // Every box has a label that names it.
    for (QLabel *label : dialog().findChildren<QLabel *>()) {
        // Runs from label to box: a label with no buddy, or with a buddy that is no line edit,
        // gives null here and is passed over.
        if (auto *edit = qobject_cast<QLineEdit *>(label->buddy())) {
            EXPECT_EQ(label->text(), edit->accessibleName());
        }
    }
}

TEST_F(FrmOptionsTest, FontsPageListsFamiliesAndSizes)
{
    auto *fonts = find<QTreeWidget>(u"ListView1"_s);
    ASSERT_EQ(fonts->columnCount(), 2);
    EXPECT_EQ(fonts->headerItem()->text(0), u"Fonts"_s);
    EXPECT_EQ(fonts->headerItem()->text(1), u"Type"_s);

    QStringList listed;
    for (int i = 0; i < fonts->topLevelItemCount(); ++i) {
        listed << fonts->topLevelItem(i)->text(0);
        EXPECT_TRUE(fonts->topLevelItem(i)->text(1).isEmpty());
    }
    QStringList expected;
    // The family the dialog itself is drawn in is left out of the list, whatever its case. The
    // others must keep the order of the font database, as the two lists are compared whole.
    const QString own = dialog().font().family();
    for (const QString &family : QFontDatabase::families()) {
        if (family.compare(own, Qt::CaseInsensitive) != 0)
            expected << family;
    }
    EXPECT_EQ(listed, expected);

    auto *sizes = find<QListWidget>(u"List1"_s);
    QStringList sizeTexts;
    for (int i = 0; i < sizes->count(); ++i)
        sizeTexts << sizes->item(i)->text();
    EXPECT_EQ(sizeTexts, QStringList({u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s}));
}

TEST_F(FrmOptionsTest, ApplyStoresTheBoxesAndSetsBothSurfaces)
{
    const QString family = someFamily();
    ASSERT_FALSE(family.isEmpty());
    dialog().showDialog();
    type(u"txtTop"_s, u"2"_s);
    // Only the leading number counts: "0.75 inch" is read as 0.75 and stored as 0.75 x 1440 = 1080
    // twips.
    type(u"txtLeft"_s, u"0.75 inch"_s);
    type(u"txtDirColWidth"_s, u"4"_s);
    chooseFontAndSize(family, u"10"_s);
    // Two styles are switched on and underline is left off, so a flag handed over in the wrong
    // place would show on the surfaces.
    find<QCheckBox>(u"chkBold"_s)->setChecked(true);
    find<QCheckBox>(u"chkItalics"_s)->setChecked(true);

    click(u"cmdApply"_s);

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(settings.topMargin, 2880);
    EXPECT_EQ(settings.leftMargin, 1080);
    EXPECT_EQ(settings.dirColWidth, 5760);
    // An empty box is stored as 0, without a message.
    EXPECT_EQ(settings.bottomMargin, 0);
    for (const FontSurface *surface : {&printer, &preview}) {
        EXPECT_EQ(surface->name, family);
        EXPECT_EQ(surface->size, 10.0);
        EXPECT_TRUE(surface->bold);
        EXPECT_TRUE(surface->italic);
        EXPECT_FALSE(surface->underline);
    }
    EXPECT_TRUE(dialog().isVisible()); // Apply leaves the dialog up
}

TEST_F(FrmOptionsTest, ApplyWithNothingChosenKeepsThePrintersFontAndStoresTheMargins)
{
    // Only the printer gets Courier while the preview still has Arial, so finding Courier on both
    // shows that Apply copies the printer's font to the preview.
    printer.name = u"Courier"_s;
    printer.size = 8.25;
    // 25 inches would be 36000 twips, more than a margin takes; 2 inches are 2880 and fit.
    type(u"txtTop"_s, u"25"_s);
    type(u"txtLeft"_s, u"2"_s);
    click(u"cmdApply"_s);

    // Only the margin that does not fit is reported; the font in use stays, on both surfaces.
    EXPECT_EQ(dialogs.messages(), QStringList{Lead + u"6    Overflow"_s});
    // The margin that failed keeps its old value, 0, and does not stop the other one from being
    // stored.
    EXPECT_EQ(settings.topMargin, 0);
    EXPECT_EQ(settings.leftMargin, 2880);
    for (const FontSurface *surface : {&printer, &preview}) {
        EXPECT_EQ(surface->name, u"Courier"_s);
        EXPECT_EQ(surface->size, 8.25);
    }
}

TEST_F(FrmOptionsTest, ApplyWithoutAPrinterOrAChoiceReportsEachFontStep)
{
    // No surface to take the font in use from: nothing chosen is still a failure of each step.
    frmOptions alone(settings, dialogs, nullptr, pageWidth);
    // This dialog is not the fixture's, so box() and click() cannot be used: they would create and
    // search the other one.
    alone.findChild<QLineEdit *>(u"txtLeft"_s)->setText(u"2"_s);
    alone.findChild<QPushButton *>(u"cmdApply"_s)->click();
    const QString invalid = Lead + u"380    Invalid property value"_s;
    // The same text comes three times, one for each font step. A failed step does not end Apply,
    // which is why the left margin still arrives.
    EXPECT_EQ(dialogs.messages(), QStringList({invalid, invalid, invalid}));
    EXPECT_EQ(settings.leftMargin, 2880);
}

TEST_F(FrmOptionsTest, TheFontsPageStartsWithTheFontInUse)
{
    const QString family = someFamily();
    ASSERT_FALSE(family.isEmpty());
    auto *fonts = find<QTreeWidget>(u"ListView1"_s);
    auto *sizes = find<QListWidget>(u"List1"_s);
    // Asks for the selection and not for the current item, since a Qt list can have a current item
    // that is not selected.
    const auto chosenFamily = [&] {
        const auto chosen = fonts->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text(0);
    };
    const auto chosenSize = [&] {
        const auto chosen = sizes->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text();
    };

    // One dialog goes through the cases in turn, so each must also clear what the one before it
    // chose: the third drops the size 6, the fourth the family. The second gives the family in
    // capitals and expects the list's own spelling, so the match ignores case.
    const struct
    {
        QString family;
        qreal size;
        bool bold, italic, underline;
        QString shownFamily;
        QString shownSize;
    } cases[] = {
        {family, 10, true, false, true, family, u"10"_s},
        {family.toUpper(), 6, false, true, false, family, u"6"_s},
        // Sizes and families the lists do not offer leave them without a choice.
        {family, 8.25, false, false, false, family, QString()},
        {u"No Such Family 12"_s, 14, false, false, false, QString(), QString()},
    };
    for (const auto &c : cases) {
        // QFont keeps the family name it was asked for even if no such font is installed, which is
        // what lets the last case work.
        QFont font(c.family);
        font.setPointSizeF(c.size);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        font.setUnderline(c.underline);
        dialog().showFontInUse(font);
        const std::string label = c.family.toStdString() + " " + std::to_string(c.size);
        EXPECT_EQ(chosenFamily(), c.shownFamily) << label;
        EXPECT_EQ(chosenSize(), c.shownSize) << label;
        EXPECT_EQ(find<QCheckBox>(u"chkBold"_s)->isChecked(), c.bold) << label;
        EXPECT_EQ(find<QCheckBox>(u"chkItalics"_s)->isChecked(), c.italic) << label;
        EXPECT_EQ(find<QCheckBox>(u"chkUnderline"_s)->isChecked(), c.underline) << label;
    }

    // Untouched, OK applies the font in use and says nothing; a size chosen afterwards applies.
    printer.name = family;
    // 8.25 is not in the size list, so OK is clicked with a family selected but no size. The
    // printer's own size is kept and that counts as no error.
    QFont inUse(family);
    inUse.setPointSizeF(8.25);
    dialog().showFontInUse(inUse);
    dialog().showDialog();
    click(u"cmdOK"_s);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printer.name, family);
    EXPECT_EQ(printer.size, 8.25);
    EXPECT_EQ(preview.name, family);
    // A size picked after that takes the place of the 8.25 on both surfaces, while the family
    // stays.
    sizes->setCurrentItem(sizes->findItems(u"12"_s, Qt::MatchExactly).first());
    click(u"cmdApply"_s);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printer.size, 12.0);
    EXPECT_EQ(preview.size, 12.0);
}

TEST_F(FrmOptionsTest, OkAppliesAndHidesCancelOnlyHides)
{
    dialog().showDialog();
    // Chosen before the cancel so that the OK further down has a family and a size to apply.
    chooseFontAndSize(someFamily(), u"8"_s);
    type(u"txtTop"_s, u"2"_s);
    click(u"cmdCancel"_s);
    EXPECT_FALSE(dialog().isVisible());
    // The 2 typed above went no further than its box.
    EXPECT_EQ(settings.topMargin, 0);

    // Shown again, the boxes still hold what was typed.
    dialog().showDialog();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(box(u"txtTop"_s)->text(), u"2"_s);

    // Nothing was entered since the cancel, so OK stores what the widgets still held: 2 x 1440 =
    // 2880 and the size 8.
    click(u"cmdOK"_s);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(settings.topMargin, 2880);
    EXPECT_EQ(printer.size, 8.0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(FrmOptionsTest, PrintGridTakesEffectAtOnceAndHidesTheRuleLines)
{
    dialog().showDialog();
    auto *grid = find<QCheckBox>(u"chkGrid"_s);
    // The pattern takes names made of linRule and digits alone. isVisible() is true only if every
    // parent is shown too, hence the showDialog() before this.
    const auto lines = dialog().findChildren<QFrame *>(QRegularExpression(u"^linRule\\d+$"_s));
    ASSERT_EQ(lines.size(), 20);
    for (QFrame *line : lines)
        EXPECT_TRUE(line->isVisible());

    // A check box takes clicks only on its mark and caption, so the click goes 5 pixels in from
    // the left edge; the middle of the widget could be empty space.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, grid->height() / 2));
    EXPECT_FALSE(grid->isChecked());
    EXPECT_FALSE(settings.printGrid);
    for (QFrame *line : lines)
        EXPECT_FALSE(line->isVisible());

    // Checked from code, without a mouse event, the box has the same effect: setting and lines
    // follow its state, not the click.
    grid->setChecked(true);
    EXPECT_TRUE(settings.printGrid);
    for (QFrame *line : lines)
        EXPECT_TRUE(line->isVisible());
}

TEST_F(FrmOptionsTest, BottomAndRightBoxesWarnOncePerClickAndStillTakeTyping)
{
    dialog().showDialog();
    const QString notYet = u"This option is not available yet."_s;
    for (const QString &name : {u"txtBottom"_s, u"txtRight"_s}) {
        dialogs.clear();
        // Two answers are queued because the box is clicked twice and each click brings up one
        // message.
        dialogs.queueAnswer(Dialogs::Answer::Ok);
        dialogs.queueAnswer(Dialogs::Answer::Ok);
        QTest::mouseClick(box(name), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages(), QStringList{notYet});
        EXPECT_EQ(dialogs.shown().back().icon, Dialogs::Icon::Information);
        QTest::keyClicks(box(name), u"0.5"_s); // typing shows nothing more
        QTest::mouseClick(box(name), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({notYet, notYet}));
        EXPECT_EQ(box(name)->text(), u"0.5"_s);
    }
    dialogs.clear();
    // The top margin box is the counterexample: a click on it shows no message.
    QTest::mouseClick(box(u"txtTop"_s), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    chooseFontAndSize(someFamily(), u"9"_s);
    click(u"cmdApply"_s);
    // 0.5 x 1440 = 720. What was typed is stored by Apply in spite of the message that a click on
    // the box shows.
    EXPECT_EQ(settings.bottomMargin, 720);
    EXPECT_EQ(settings.rightMargin, 720);
}

TEST_F(FrmOptionsTest, FontsTabResetsTheExampleAndCtrlTabCycles)
{
    dialog().showDialog();
    // Keyboard focus is only given inside the active window, and the key presses below depend on
    // it.
    QApplication::setActiveWindow(&dialog());
    auto *tabs = find<QTabWidget>(u"TabStrip1"_s);
    auto *example = find<QLabel>(u"lblExample"_s);
    const QString exampleText = u"\nThis is the font example."_s;
    EXPECT_EQ(example->text(), exampleText);
    EXPECT_EQ(example->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(example->wordWrap());

    // The first Ctrl+Tab starts from inside a line edit, so it has to get from there to the tabs;
    // the later ones go to the dialog itself.
    box(u"txtTop"_s)->setFocus();
    QTest::keyClick(box(u"txtTop"_s), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The remainder stands for the wrap: with five pages the expected indexes are 2, 3, 4 and then
    // 5 % 5 = 0.
    for (int next = 2; next <= tabs->count(); ++next) {
        QTest::keyClick(&dialog(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), next % tabs->count());
    }

    example->setText(u"changed"_s);
    // The loop ended on page 0, so this is a real change of page. QTabWidget sends no signal when
    // the index stays the same, and the example would then keep "changed".
    tabs->setCurrentIndex(1);
    EXPECT_EQ(example->text(), exampleText);
}

TEST_F(FrmOptionsTest, ExampleFollowsTheChoicesAtOnce)
{
    const QString family = someFamily();
    // The dialog is not shown in this test; the example follows the choices while hidden as well.
    auto *example = find<QLabel>(u"lblExample"_s);
    chooseFontAndSize(family, u"12"_s);
    // value(0) gives an empty string for an empty list, so a font without families fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(example->font().families().value(0), family);
    EXPECT_EQ(example->font().pointSizeF(), 12.0);

    find<QCheckBox>(u"chkUnderline"_s)->setChecked(true);
    EXPECT_TRUE(example->font().underline());
    find<QCheckBox>(u"chkBold"_s)->setChecked(true);
    EXPECT_TRUE(example->font().bold());
    find<QCheckBox>(u"chkItalics"_s)->setChecked(true);
    EXPECT_TRUE(example->font().italic());
    find<QCheckBox>(u"chkBold"_s)->setChecked(false);
    EXPECT_FALSE(example->font().bold());

    // The settings change only with Apply.
    EXPECT_EQ(printer.name, u"Arial"_s);
    EXPECT_FALSE(printer.underline);
}

TEST_F(FrmOptionsTest, CancellingThePrinterDialogChangesNothing)
{
    dialog().showDialog();
    // Compared with what was there before and not with fixed values, since the default printer
    // depends on the machine.
    const QString printerBefore = dialog().printer()->printerName();
    const int copiesBefore = dialog().printer()->copyCount();
    bool sawPrintDialog = false;
    // Cancels whatever modal dialog comes up, on every path, until the click returns.
    QTimer closer;
    // The click further down does not return until the print dialog closes, so the cancelling has
    // to come from a timer that fires in the dialog's own event loop. It repeats, which also
    // closes a dialog that comes up later.
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Once true it stays true, so other dialogs closed afterwards do not wipe out the
            // sighting of the print dialog.
            sawPrintDialog = sawPrintDialog || qobject_cast<QPrintDialog *>(modal) != nullptr;
            modal->reject();
        }
    });
    closer.start();
    click(u"cmdPrinter"_s);
    closer.stop();

    EXPECT_TRUE(sawPrintDialog);
    EXPECT_EQ(dialog().printer()->printerName(), printerBefore);
    EXPECT_EQ(dialog().printer()->copyCount(), copiesBefore);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(settings.topMargin, 0);
}

// The "Currencies" page: the rates kept, typed and shown in the user's locale, each with the
// day it was set; kept when Options is confirmed, and not at all while one will not do.
TEST_F(FrmOptionsTest, CurrenciesPageKeepsTheRatesTheUserTypes)
{
    SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    // Stored rates carry this fixed day and edited ones get today's, so the "Set on" column tells
    // which rows were touched.
    const QDate set(2026, 12, 1);
    const QDate today = QDate::currentDate();
    CurrencyRates kept(u"USD"_s);
    // A rate is the worth of one unit in the currency of new quotes: here 1 EUR is 1.08 USD. The
    // result of fromPlain is dereferenced unchecked, so the text must be a valid number.
    kept.setRate(u"EUR"_s, *Decimal::fromPlain("1.08"), set);
    kept.setRate(u"CHF"_s, *Decimal::fromPlain("1.12"), set);
    kept.store(store);
    // Reads the kept text from the store at every call, so it tells what was written and not what
    // the table shows.
    const auto stored = [&store] {
        return store.ReadSetting(programKeyPath(), currencyRatesValueName()).toString();
    };
    const QString keptText = stored();

    dialog().setSettingsStore(&store);
    dialog().showDialog();
    auto *table = find<QTableWidget>(u"grdCurrencies"_s);
    auto *newQuotes = find<QComboBox>(u"cboNewQuoteCurrency"_s);
    auto *add = find<QPushButton>(u"cmdAddCurrency"_s);
    auto *remove = find<QPushButton>(u"cmdRemoveCurrency"_s);
    ASSERT_TRUE(table && newQuotes && add && remove);
    EXPECT_EQ(find<QTabWidget>(u"TabStrip1"_s)->tabText(2), u"Currencies"_s);
    EXPECT_EQ(table->accessibleName(), u"Currencies"_s);
    EXPECT_EQ(newQuotes->accessibleName(), u"Currency of new quotes"_s);
    EXPECT_EQ(add->accessibleName(), add->text());
    EXPECT_EQ(remove->accessibleName(), remove->text());
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers.append(table->horizontalHeaderItem(column)->text());
    EXPECT_EQ(headers, (QStringList{u"Code"_s, u"Rate"_s, u"Set on"_s}));
    const auto rowTexts = [table](int row) {
        return QStringList{table->item(row, 0)->text(), table->item(row, 1)->text(),
                           table->item(row, 2)->text()};
    };
    ASSERT_EQ(table->rowCount(), 2);
    // Rows stand in the order the rates were set, not by letter: EUR is row 0 and CHF row 1. The
    // later edits and the removal go by these indexes.
    EXPECT_EQ(rowTexts(0),
              (QStringList{u"EUR"_s, u"1.08"_s, QLocale().toString(set, QLocale::ShortFormat)}));
    EXPECT_EQ(newQuotes->currentText(), u"USD"_s);

    // A new row, a changed rate: each set today. The unchanged one keeps its day.
    add->click();
    ASSERT_EQ(table->rowCount(), 3);
    // Typed in small letters; the warning below and the stored text both have GBP.
    table->item(2, 0)->setText(u"gbp"_s);
    table->item(2, 1)->setText(u"1.27"_s);
    table->item(0, 1)->setText(u"1.1"_s);
    // The day changes with the edit itself, before any Apply.
    EXPECT_EQ(table->item(0, 2)->text(), QLocale().toString(today, QLocale::ShortFormat));
    EXPECT_EQ(table->item(1, 2)->text(), QLocale().toString(set, QLocale::ShortFormat));

    // One that will not do: a warning, nothing kept, and OK leaves the dialog open.
    table->item(2, 1)->setText(u"0"_s);
    click(u"cmdOK"_s);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"The rate of GBP must be a number above 0, such as 1.08."_s});
    EXPECT_TRUE(dialog().isVisible());
    // The new euro rate of 1.1 is good by itself but is not stored either: one bad row holds back
    // the whole page.
    EXPECT_EQ(stored(), keptText);
    // New quotes in a currency without a rate: the rates could not be given in it.
    dialogs.clear();
    newQuotes->setCurrentText(u"SEK"_s);
    // Puts the pound right again, so that the currency of new quotes is the one thing left to
    // report.
    table->item(2, 1)->setText(u"1.27"_s);
    click(u"cmdApply"_s);
    EXPECT_EQ(dialogs.messages(), QStringList{u"The rates are given in USD: to have new quotes in "
                                              u"SEK, give SEK a rate in USD first."_s});
    dialogs.clear();
    newQuotes->setCurrentText(u"dollars"_s);
    click(u"cmdApply"_s);
    EXPECT_EQ(dialogs.messages(), QStringList{u"Currency of new quotes: \"dollars\" is no "
                                              u"currency code: a code is three letters, such as "
                                              u"EUR."_s});
    // Three refused attempts have passed by now, and the stored text is still the one from before
    // the first edit.
    EXPECT_EQ(stored(), keptText);

    // The franc's row removed, OK keeps the page and hides the dialog.
    dialogs.clear();
    newQuotes->setCurrentText(u"usd"_s);
    // The remove button works on the table's current row, so the franc's cell has to be made
    // current first.
    table->setCurrentCell(1, 0);
    remove->click();
    click(u"cmdOK"_s);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(dialog().isVisible());
    const QString day = today.toString(Qt::ISODate);
    // Rows are joined by semicolons, each with code, rate and ISO day. USD has no entry, since it
    // is the currency the rates are given in. The "usd" chosen above is kept in capitals.
    EXPECT_EQ(stored(), u"EUR 1.1 %1;GBP 1.27 %1"_s.arg(day));
    EXPECT_EQ(CurrencyRates::load(store).newQuoteCurrency(), u"USD"_s);
    EXPECT_EQ(rowTexts(1),
              (QStringList{u"GBP"_s, u"1.27"_s, QLocale().toString(today, QLocale::ShortFormat)}));

    // New quotes in euros: every rate is worked out again in euros, the dollar's included.
    newQuotes->setCurrentText(u"EUR"_s);
    ASSERT_TRUE(dialog().Apply_Changes());
    // Each old rate is divided by the euro's: 1 / 1.1 = 0.9090909091 and 1.27 / 1.1 =
    // 1.1545454545, with ten decimals. The euro drops out of the list, being the base now, and the
    // dollar takes its place.
    EXPECT_EQ(stored(), u"USD 0.9090909091 %1;GBP 1.1545454545 %1"_s.arg(day));
    EXPECT_EQ(CurrencyRates::load(store).newQuoteCurrency(), u"EUR"_s);

    // A rate kept elsewhere since (a copy asked for it) shows the next time.
    CurrencyRates later = CurrencyRates::load(store);
    later.setRate(u"SEK"_s, *Decimal::fromPlain("0.095"), today);
    later.store(store);
    // The dialog has been hidden since the OK, and showing it reads the store again: USD, GBP and
    // the SEK written behind its back make three rows.
    dialog().showDialog();
    EXPECT_EQ(table->rowCount(), 3);
}

// The "Charges" page: the caption the charge ADD buttons write, kept in the settings; an empty
// one gives the standard caption back.
TEST_F(FrmOptionsTest, ChargesPageKeepsTheChargeCaption)
{
    SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    dialog().setSettingsStore(&store);
    auto *caption = find<QLineEdit>(u"txtChargeCaption"_s);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->accessibleName(), u"Charge caption"_s);
    EXPECT_EQ(caption->text(), u"Assembly, Devilery, and Setup Charges"_s);
    QStringList kept;
    QObject::connect(&dialog(), &frmOptions::chargeCaptionKept, &dialog(),
                     [&kept](const QString &text) { kept.append(text); });
    // The blanks at both ends are there to be trimmed; neither the store nor the signal has them.
    caption->setText(u"  Assembly and delivery "_s);
    ASSERT_TRUE(dialog().Apply_Changes());
    EXPECT_EQ(storedChargeCaption(store), u"Assembly and delivery"_s);
    caption->clear();
    ASSERT_TRUE(dialog().Apply_Changes());
    // The box is filled again with the standard caption at once, without the page being loaded
    // anew.
    EXPECT_EQ(caption->text(), u"Assembly, Devilery, and Setup Charges"_s);
    // One signal for each Apply, carrying the caption now in force. For the emptied box that is
    // the standard text and not an empty string.
    EXPECT_EQ(kept, (QStringList{u"Assembly and delivery"_s,
                                 u"Assembly, Devilery, and Setup Charges"_s}));
}

// The item table's layout: Amount at first; Apply takes the choice into the settings and keeps
// it, and a dialog made later shows it.
TEST_F(FrmOptionsTest, TheTableChoiceIsKeptInTheSettings)
{
    // The path is kept in a variable because a second store is opened on the same file further
    // down, to see that the choice has reached it.
    const QString file = TestEnvironment::freshFolder() + u"/settings.ini"_s;
    SettingsStore store(file);
    dialog().setSettingsStore(&store);
    auto *table = find<QComboBox>(u"cboTable"_s);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->accessibleName(), u"Table"_s);
    EXPECT_EQ(find<QLabel>(u"lblTable"_s)->buddy(), table);
    EXPECT_EQ(table->currentText(), u"Amount"_s);
    EXPECT_EQ(settings.table, TableLayout::Amount);

    table->setCurrentText(u"Running total"_s);
    EXPECT_EQ(settings.table, TableLayout::Amount); // not before Apply
    ASSERT_TRUE(dialog().Apply_Changes());
    EXPECT_EQ(settings.table, TableLayout::RunningTotal);
    EXPECT_EQ(PageSetup::storedTableLayout(SettingsStore(file)), TableLayout::RunningTotal);

    // Starts with settings of its own, so the layout it ends up with can only come from the store.
    PrintSettings later;
    frmOptions again(later, dialogs);
    again.setSettingsStore(&store);
    EXPECT_EQ(again.findChild<QComboBox *>(u"cboTable"_s)->currentText(), u"Running total"_s);
    // Handing over the store is enough to set the layout; no Apply was made on this dialog.
    EXPECT_EQ(later.table, TableLayout::RunningTotal);
}

// Typed and shown in the user's locale, kept in the C locale's form.
TEST_F(FrmOptionsTest, CurrencyRatesFollowTheUsersLocale)
{
    // Has to come before the store is handed over, as that fills the table and the rates are put
    // into text then.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    CurrencyRates kept(u"EUR"_s);
    kept.setRate(u"USD"_s, *Decimal::fromPlain("0.925"), QDate(2026, 12, 1));
    kept.store(store);
    dialog().setSettingsStore(&store);
    auto *table = find<QTableWidget>(u"grdCurrencies"_s);
    EXPECT_EQ(table->item(0, 1)->text(), u"0,925"_s);
    // Typed with a decimal comma, 0,93 must still reach the store with a point.
    table->item(0, 1)->setText(u"0,93"_s);
    click(u"cmdApply"_s);
    EXPECT_EQ(store.ReadSetting(programKeyPath(), currencyRatesValueName()).toString(),
              u"USD 0.93 "_s + QDate::currentDate().toString(Qt::ISODate));
    // The default locale belongs to the whole process. Later tests type "1,042" with the comma as
    // a thousands separator, which German would read as a decimal comma.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The "Quotes" page, after the others: what new quotes and their numbers start from. A box whose
// text will not do says why at once, and Apply keeps nothing then.
TEST_F(FrmOptionsTest, QuotesPageKeepsWhatNewQuotesStartFrom)
{
    SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    dialog().setSettingsStore(&store);
    auto *tabs = find<QTabWidget>(u"TabStrip1"_s);
    // Page 4 is read below, so at least five must exist; further pages may follow without breaking
    // the test.
    ASSERT_GE(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(3), u"Charges"_s);
    EXPECT_EQ(tabs->tabText(4), u"Quotes"_s);
    // The store is still empty, so the last column holds the defaults. An empty tool tip means the
    // box has nothing to complain about.
    const struct
    {
        QString box;
        QString caption;
        QString shown;
    } boxes[] = {
        {u"txtNewQuoteMarkup"_s, u"Markup % of new quotes"_s, u"0"_s},
        {u"txtQuotePrefix"_s, u"Prefix"_s, u"Q-"_s},
        {u"txtNextQuoteNumber"_s, u"Next number"_s, u"1"_s},
        {u"txtQuoteValidDays"_s, u"Valid for (days)"_s, u"30"_s},
    };
    for (const auto &b : boxes) {
        EXPECT_EQ(box(b.box)->accessibleName(), b.caption);
        EXPECT_EQ(box(b.box)->text(), b.shown);
        EXPECT_TRUE(box(b.box)->toolTip().isEmpty());
    }

    type(u"txtNewQuoteMarkup"_s, u"18"_s);
    type(u"txtQuotePrefix"_s, u"QT-"_s);
    // The thousands separator is accepted in the box and dropped on the way to the store, which
    // gets 1042.
    type(u"txtNextQuoteNumber"_s, u"1,042"_s);
    type(u"txtQuoteValidDays"_s, u"14"_s);
    ASSERT_TRUE(dialog().Apply_Changes());
    EXPECT_EQ(storedNewQuoteMarkup(store), u"18"_s);
    EXPECT_EQ(storedQuoteNumberPrefix(store), u"QT-"_s);
    EXPECT_EQ(store.ReadSetting(programKeyPath(), u"NextQuoteNumber"_s).toString(), u"1042"_s);
    EXPECT_EQ(storedQuoteValidDays(store), u"14"_s);

    // A counter that is no number, typed or found in the store, is shown and not kept.
    tabs->setCurrentIndex(0);
    // The reason is set as the text is typed, so the tool tip is there before any Apply.
    type(u"txtNextQuoteNumber"_s, u"42a"_s);
    const QString why = u"The next number must be a whole number from 1 to 999,999,999."_s;
    EXPECT_EQ(box(u"txtNextQuoteNumber"_s)->toolTip(), why);
    // A good prefix, entered to show that a bad counter in the next box keeps it from being stored
    // too.
    type(u"txtQuotePrefix"_s, u"X-"_s);
    EXPECT_FALSE(dialog().Apply_Changes());
    // Page 0 was showing before; the failed Apply moves to the page with the bad box.
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_EQ(store.ReadSetting(programKeyPath(), u"NextQuoteNumber"_s).toString(), u"1042"_s);
    EXPECT_EQ(storedQuoteNumberPrefix(store), u"QT-"_s);
    // On this page the tool tip and the change of tab are the whole report, where the Currencies
    // page shows a warning.
    EXPECT_TRUE(dialogs.shown().empty());

    // Written straight to the store, past the dialog's check; handing the store over again makes
    // the page load it.
    store.WriteSetting(programKeyPath(), u"NextQuoteNumber"_s, u"forty"_s,
                       SettingsStore::Kind::Text);
    dialog().setSettingsStore(&store);
    EXPECT_EQ(box(u"txtNextQuoteNumber"_s)->text(), u"forty"_s);
    EXPECT_EQ(box(u"txtNextQuoteNumber"_s)->toolTip(), why);
    type(u"txtQuoteValidDays"_s, u"-1"_s);
    EXPECT_EQ(box(u"txtQuoteValidDays"_s)->toolTip(),
              u"The days a quote is valid for must be a whole number from 0 to 3,650."_s);
    // The limit itself is refused: -100 % is not above -100 %. The text passes through -1 and -10
    // on the way, and the last state counts.
    type(u"txtNewQuoteMarkup"_s, u"-100"_s);
    EXPECT_EQ(box(u"txtNewQuoteMarkup"_s)->toolTip(), u"The markup must be above -100 %."_s);
    EXPECT_FALSE(dialog().Apply_Changes());
    // The 18 of the one Apply that succeeded is still in the store.
    EXPECT_EQ(storedNewQuoteMarkup(store), u"18"_s);
}
