/*
 * Drives the main window with real key strokes, menu actions and queued dialog answers, then
 * checks the boxes, the document, the stored settings and the files written. The fixture puts one
 * known tax rate into an otherwise new settings file and opens a window on it. Window and tests
 * share that settings file: a test stores values in it, triggers New or Save, and looks at what
 * the quote took and what was stored back. An answer for a dialog has to be queued before the
 * action that opens it, because the action runs to its end inside trigger.
 */
#include "document/charges.h"
#include "document/quote_identity.h"
#include "document/settings_store.h"
#include "files/quote_file_writer.h"
#include "files/quote_save.h"
#include "shell/frm_main.h"
#include "shell/quote_files_ui.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The quote's number, validity, markup and systems on the General page, and what the settings
// give a new quote, with the window driven as the user drives it.
class QuoteIdentityWindow : public ::testing::Test
{
protected:
    // The settings file is removed first so that a counter, markup or rate stored by an earlier
    // test cannot reach this one. The rate of 7.25 is in place before the window is built, and the
    // tests below tell it apart from the 9 of a quote file and the 8 typed by the user.
    void SetUp() override
    {
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore().CreateSettingKey(taxKeyPath());
        SettingsStore().WriteSetting(taxKeyPath(), u"Tax"_s, u"7.25"_s, SettingsStore::Kind::Text);
        window = scriptedWindow(dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A missing box is recorded as a failure by name. EXPECT is used because the ASSERT macros
    // work only in functions that return void.
    QLineEdit *box(const QString &name) const
    {
        auto *found = window->findChild<QLineEdit *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Sends keys instead of calling setText, since QLineEdit reports only a user's change as an
    // edit. The box passes through empty and every shorter text on the way: "-100" is "-", "-1"
    // and "-10" first, so the checks afterwards see the state after the last key.
    void type(const QString &name, const QString &text) const
    {
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Delete);
        QTest::keyClicks(box(name), text);
    }
    // Compares with a customer box as the plain reference, so the check does not depend on the
    // colours of the machine's theme.
    bool tinted(const QString &name) const
    {
        return box(name)->palette().color(QPalette::Base) !=
               box(u"txtCustInfo1"_s)->palette().color(QPalette::Base);
    }
    void trigger(const QString &action) const { window->findChild<QAction *>(action)->trigger(); }
    // Reads the settings and not the window's boxes. The rate SetUp writes under taxKeyPath() is
    // expected back through this path too.
    QString stored(const QString &name) const
    {
        return SettingsStore().ReadSetting(programKeyPath(), name).toString();
    }
    // Follows the default locale, so the expected text changes with the machine's date format as
    // the boxes do.
    static QString shortDate(const QDate &day)
    {
        return QLocale().toString(day, QLocale::ShortFormat);
    }

    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(QuoteIdentityWindow, TheBoxesCarryTheirCaptionsAndSayAtOnceWhatWillNotDo)
{
    const std::pair<QString, QString> captioned[] = {
        {u"txtQuoteNumber"_s, u"Quote Number"_s},
        {u"txtValidUntil"_s, u"Valid Until"_s},
        {u"txtMarkup"_s, u"Markup %"_s},
        {u"txtSystems"_s, u"Systems"_s},
    };
    for (const auto &[name, caption] : captioned) {
        QLineEdit *control = box(name);
        EXPECT_EQ(control->accessibleName(), caption);
        EXPECT_FALSE(control->isReadOnly()) << name.toStdString();
        bool labelled = false;
        // The right text beside the box is not enough: the label must also have the box as its
        // buddy.
        for (const QLabel *label : window->findChildren<QLabel *>())
            labelled = labelled || (label->buddy() == control && label->text() == caption);
        EXPECT_TRUE(labelled) << name.toStdString();
    }
    EXPECT_EQ(box(u"txtMarkup"_s)->text(), u"0"_s);
    EXPECT_EQ(box(u"txtSystems"_s)->text(), u"1"_s);

    // At the window's designed size they share the customer's page with nothing overlapping,
    // and none is cut off by the page or the window.
    QCoreApplication::processEvents();
    const QWidget *page = window->findChild<QWidget *>(u"pageCustomer"_s);
    ASSERT_TRUE(page->isVisible());
    const QRect pageArea(page->mapTo(window.get(), QPoint()), page->size());
    std::vector<const QWidget *> shown;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget->isVisible() &&
            (qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget)))
            shown.push_back(widget);
    }
    // Positions are relative to each widget's parent, so they are mapped to the window before they
    // are compared.
    const auto area = [this](const QWidget *widget) {
        return QRect(widget->mapTo(window.get(), QPoint()), widget->size());
    };
    EXPECT_EQ(shown.size(), 20u); // six boxes of the customer's and the four, with their labels
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(pageArea.contains(area(shown[i])) && window->rect().contains(area(shown[i])))
            << shown[i]->objectName().toStdString();
        // Starting at i + 1 takes each pair once and never compares a widget with itself; 20
        // widgets make 190 pairs.
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(area(shown[i]).intersects(area(shown[j])))
                << shown[i]->objectName().toStdString() << " and "
                << shown[j]->objectName().toStdString();
    }

    const QString systems = u"The number of systems must be a whole number from 1 to 32,767."_s;
    // An empty warning means no tool tip and no tint. The last case for each box is a valid one,
    // 18.5 and 3, and the document is checked for these two after the loop, so the order matters.
    const struct
    {
        QString box;
        QString text;
        QString warning;
    } cases[] = {
        {u"txtMarkup"_s, u"-100"_s, u"The markup must be above -100 %."_s},
        {u"txtMarkup"_s, u"18%"_s, u"The markup must be a percentage, such as 18."_s},
        {u"txtMarkup"_s, u"18.5"_s, QString()},
        {u"txtSystems"_s, u"0"_s, systems},
        {u"txtSystems"_s, u"2.5"_s, systems},
        {u"txtSystems"_s, u"3"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.box + u' ' + c.text).toStdString());
        type(c.box, c.text);
        EXPECT_EQ(box(c.box)->toolTip(), c.warning);
        EXPECT_EQ(tinted(c.box), !c.warning.isEmpty());
    }
    // What is typed is the quote's.
    EXPECT_EQ(window->document().text(QuoteField::Markup), u"18.5"_s);
    EXPECT_EQ(window->document().text(QuoteField::Systems), u"3"_s);
    EXPECT_TRUE(window->isWindowModified());
    // The warnings stay in tool tips; typing a bad value must not open a dialog.
    EXPECT_TRUE(dialogs->shown().empty());

    // After the customer's boxes, Tab goes on to the new ones in turn.
    window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below sends its keys to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    box(u"txtCustInfo6"_s)->setFocus(Qt::TabFocusReason);
    for (const QString &next :
         {u"txtQuoteNumber"_s, u"txtValidUntil"_s, u"txtMarkup"_s, u"txtSystems"_s}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box(next)) << next.toStdString();
    }
}

TEST_F(QuoteIdentityWindow, TheFirstSaveNumbersAndDatesTheQuoteAndAUsedNumberIsShown)
{
    SettingsStore settings;
    // The values are the markup, the number's prefix, the next number and the days a quote stays
    // valid. The window is already open, so the save has to pick up what is stored here.
    ASSERT_TRUE(storeQuoteIdentitySettings(settings, {u"0"_s, u"Q-"_s, u"42"_s, u"10"_s}));
    const QDate today = QDate::currentDate();
    const QString year = QString::number(today.year());
    const QString folder = TestEnvironment::freshFolder();

    dialogs->queueFile(folder + u"/first"_s);
    trigger(u"mnuSave"_s);
    EXPECT_EQ(dialogs->messages(), QStringList{u"Quote Saved."_s});
    // Prefix, year and the counter filled up to four digits: 42 becomes 0042, and the stored
    // counter moves on to 43.
    const QString first = u"Q-"_s + year + u"-0042"_s;
    EXPECT_EQ(box(u"txtQuoteNumber"_s)->text(), first);
    EXPECT_EQ(box(u"txtDate"_s)->text(), shortDate(today));
    EXPECT_EQ(box(u"txtValidUntil"_s)->text(), shortDate(today.addDays(10)));
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"43"_s);
    EXPECT_FALSE(window->isWindowModified());
    // The number has to be given before the file is written, or the file would lack it.
    EXPECT_TRUE(TestEnvironment::readBytes(folder + u"/first.vlt"_s).contains(first.toLatin1()));
    // The quote's own file now holds this number, and that must not count as use by another quote.
    EXPECT_TRUE(box(u"txtQuoteNumber"_s)->toolTip().isEmpty());

    // A new quote has none of it until it is saved; the number of another file is shown as
    // such, and saving it anyway is the user's choice.
    trigger(u"mnuNew"_s);
    for (const QString &name : {u"txtQuoteNumber"_s, u"txtDate"_s, u"txtValidUntil"_s})
        EXPECT_TRUE(box(name)->text().isEmpty()) << name.toStdString();
    type(u"txtQuoteNumber"_s, first);
    EXPECT_EQ(box(u"txtQuoteNumber"_s)->toolTip(),
              u"Quote number "_s + first + u" is already used by "_s + folder + u"/first.vlt."_s);
    EXPECT_TRUE(tinted(u"txtQuoteNumber"_s));
    // Forgets the earlier "Quote Saved.", so that the exact comparison below sees this save's
    // message alone.
    dialogs->clear();
    dialogs->queueFile(folder + u"/copy"_s);
    trigger(u"mnuSaveAs"_s);
    EXPECT_EQ(dialogs->messages(), QStringList{u"Quote Saved."_s});
    EXPECT_EQ(box(u"txtQuoteNumber"_s)->text(), first);
    // A quote that already has a number takes none from the counter, which stays at 43.
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"43"_s);

    // A number given to a save that fails is not given again.
    trigger(u"mnuNew"_s);
    dialogs->clear();
    dialogs->queueFile(folder + u"/no such folder/quote"_s);
    trigger(u"mnuSave"_s);
    // Stops here if the list is empty, since front() needs an element.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_NE(dialogs->messages().front(), u"Quote Saved."_s);
    EXPECT_EQ(box(u"txtQuoteNumber"_s)->text(), u"Q-"_s + year + u"-0043"_s);
    // The failed save left an unsaved quote holding 0043, so Discard stands ready for New. The
    // counter has moved past 43 all the same, and the next save gives 0044.
    dialogs->queueAnswer(Dialogs::Answer::Discard);
    trigger(u"mnuNew"_s);
    dialogs->clear();
    dialogs->queueFile(folder + u"/third"_s);
    trigger(u"mnuSave"_s);
    EXPECT_EQ(box(u"txtQuoteNumber"_s)->text(), u"Q-"_s + year + u"-0044"_s);
}

TEST_F(QuoteIdentityWindow, EachQuoteKeepsItsOwnTaxRateAndOnlyTheUsersEditIsStored)
{
    // A quote written on a machine whose rate was 9.
    QuoteDocument other;
    // This document belongs to no window, so setting its rate to 9 leaves the user's 7.25 alone.
    other.setText(QuoteField::Tax, u"9"_s);
    other.setText(QuoteField::QuoteNumber, u"Q-2025-0007"_s);
    const QString nine = TestEnvironment::freshFolder() + u"/nine.vlt"_s;
    writeQuoteFile(nine, quoteFileLines(other, false));

    ASSERT_TRUE(window->quoteFiles().openQuoteAt(nine));
    EXPECT_EQ(box(u"txtTax"_s)->text(), u"9"_s);
    EXPECT_EQ(box(u"txtQuoteNumber"_s)->text(), u"Q-2025-0007"_s);
    EXPECT_EQ(stored(u"Tax"_s), u"7.25"_s); // opening is no choice of the user's
    EXPECT_FALSE(window->isWindowModified());

    // A new quote, the empty quote a file that cannot be read leaves, and a quote whose file
    // gives no rate, take the user's.
    trigger(u"mnuNew"_s);
    EXPECT_EQ(box(u"txtTax"_s)->text(), u"7.25"_s);
    // Puts 9 back into the box, so that the 7.25 after the failed opening must come from the
    // settings and is not left over from the step before. The same is done again before the file
    // without a rate.
    ASSERT_TRUE(window->quoteFiles().openQuoteAt(nine));
    EXPECT_FALSE(window->quoteFiles().openQuoteAt(nine + u".missing"_s));
    EXPECT_EQ(box(u"txtTax"_s)->text(), u"7.25"_s);
    ASSERT_TRUE(window->quoteFiles().openQuoteAt(nine));
    ASSERT_TRUE(window->quoteFiles().openQuoteAt(QStringLiteral(TAVISK_FIXTURES) +
                                                 u"/quotes/original.vlt"_s));
    EXPECT_EQ(box(u"txtTax"_s)->text(), u"7.25"_s);
    EXPECT_FALSE(window->isWindowModified());

    // The user's own rate is the quote's and the one new quotes take.
    type(u"txtTax"_s, u"8"_s);
    EXPECT_EQ(stored(u"Tax"_s), u"8"_s);
    EXPECT_TRUE(window->isWindowModified());
    // A rate set by the program goes into the quote only: the stored one stays at the 8 the user
    // typed.
    window->document().setText(QuoteField::Tax, u"5"_s);
    EXPECT_EQ(stored(u"Tax"_s), u"8"_s);
}

TEST_F(QuoteIdentityWindow, NewQuotesTakeTheMarkupKeptUnlessTheirTemplateNamesOne)
{
    SettingsStore settings;
    ASSERT_TRUE(storeQuoteIdentitySettings(settings, {u"18"_s, u"Q-"_s, u"1"_s, u"30"_s}));
    // Both values differ from what New should give, 18 and 1, so the checks fail if New leaves
    // either box as it was.
    window->document().setText(QuoteField::Markup, u"5"_s);
    window->document().setText(QuoteField::Systems, u"3"_s);
    dialogs->queueAnswer(Dialogs::Answer::Discard);
    trigger(u"mnuNew"_s);
    EXPECT_EQ(box(u"txtMarkup"_s)->text(), u"18"_s);
    EXPECT_EQ(box(u"txtSystems"_s)->text(), u"1"_s);

    // At start, as with a template that names no markup; one that does keeps its own.
    const QString path = quoteTemplatePath();
    // The empty entry leaves the field unset in the template, so the stored 18 applies; with 12.5
    // the template wins.
    for (const QString &templateMarkup : {QString(), u"12.5"_s}) {
        SCOPED_TRACE(templateMarkup.toStdString());
        QuoteDocument quote;
        quote.setText(QuoteField::CustInfo1, u"Ann"_s);
        if (!templateMarkup.isEmpty())
            quote.setText(QuoteField::Markup, templateMarkup);
        ASSERT_TRUE(saveQuoteTemplate(quote, path));
        ScriptedDialogs *nextDialogs = nullptr;
        // The template is read while the window is being built, so it can be removed straight
        // afterwards, before a later window finds it.
        const auto next = scriptedWindow(nextDialogs);
        QFile::remove(path);
        EXPECT_EQ(next->document().text(QuoteField::CustInfo1), u"Ann"_s);
        EXPECT_EQ(next->document().text(QuoteField::Markup),
                  templateMarkup.isEmpty() ? u"18"_s : templateMarkup);
        // Values filled in from the template and the settings are not the user's changes.
        EXPECT_FALSE(next->isWindowModified());
    }
}

} // namespace
