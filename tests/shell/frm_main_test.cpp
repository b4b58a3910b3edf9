/*
 * Checks the main window from the outside: its start-up state, captions, menus, keys, layout, and
 * the traffic between its controls, the quote document, the ledger and files. A fixture starts
 * each test from a fresh settings file with a known tax rate and a window whose dialogs are
 * scripted. Tests find controls by object name, act through clicks, keys or menu actions, and read
 * the result from the document, the ledger, the disk or the recorded dialogs. Answers must be
 * queued before the action that asks for them. Tests about what outlives a window build a second
 * one while the first still exists.
 */
#include "document/charges.h"
#include "document/ledger.h"
#include "document/ledger_model.h"
#include "document/settings_store.h"
#include "files/quote_file_writer.h"
#include "files/quote_save.h"
#include "shell/frm_main.h"
#include "shell/frm_qprev.h"
#include "shell/quote_files_ui.h"
#include "shell/twips.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Holds the window under test and the scripted dialogs it talks to. Both are made anew for each
// test.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings outlive a window, so a rate or window geometry stored by an earlier test would
        // change the start state. The file is removed and the rate written before the window is
        // built, because the window fills its tax box as it starts.
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore().CreateSettingKey(taxKeyPath());
        SettingsStore().WriteSetting(taxKeyPath(), u"Tax"_s, u"7.25"_s, SettingsStore::Kind::Text);
        window = scriptedWindow(dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // control is reported by name and null is returned, so a call whose result is dropped still
    // serves as a check that the control exists with that type.
    template <typename T> T *find(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QTabWidget *outerTabs() const { return find<QTabWidget>(u"SSTab2"_s); }
    QTabWidget *innerTabs() const { return find<QTabWidget>(u"SSTab1"_s); }
    Ledger &ledger() const { return window->document().ledger(); }
    // Lets pending layout, selection and focus events run before a test reads their results.
    void settle() const { QCoreApplication::processEvents(); }

    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<frmMain> window;
};

// The values expected here are the defaults other tests build on: 340 and 240 in the two assembly
// boxes, no ledger rows, and Veltrane as the ticked store.
TEST_F(MainWindow, StartsOnTheGeneralPageWithTheStoredRateAndToday)
{
    EXPECT_EQ(window->objectName(), u"frmMain"_s);
    EXPECT_EQ(shownTitle(*window), u"Tavisk"_s);
    EXPECT_EQ(outerTabs()->currentIndex(), 3);
    EXPECT_EQ(outerTabs()->tabText(3), u"General"_s);
    EXPECT_EQ(innerTabs()->currentIndex(), 0);
    EXPECT_EQ(find<QLineEdit>(u"txtTax"_s)->text(), u"7.25"_s);
    // Formatted with the same default locale as the window is expected to use, so the check does
    // not depend on the machine's language.
    EXPECT_EQ(find<QLineEdit>(u"txtToDay"_s)->text(),
              QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(find<QLineEdit>(u"txtToDay"_s)->isReadOnly());
    EXPECT_TRUE(find<QLineEdit>(u"txtDate"_s)->isReadOnly());
    EXPECT_TRUE(find<QLineEdit>(u"txtDate"_s)->text().isEmpty());
    EXPECT_EQ(find<QLineEdit>(u"txtProductID"_s)->text(), u"Product"_s);
    EXPECT_EQ(find<QLineEdit>(u"txt1PC"_s)->text(), u"340"_s);
    EXPECT_EQ(find<QLineEdit>(u"txt2orMore"_s)->text(), u"240"_s);
    EXPECT_EQ(find<QLineEdit>(u"txtWarCost"_s)->text(), u"0"_s);
    EXPECT_TRUE(find<QRadioButton>(u"optLeft"_s)->isChecked());
    EXPECT_EQ(find<QTableView>(u"MSHFlexGrid1"_s)->model()->rowCount(), 0);
    EXPECT_TRUE(find<QAction>(u"mnuVeltrane"_s)->isChecked());
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(MainWindow, PagesAndControlsCarryTheirCaptions)
{
    const QStringList outer{u"Ledger"_s, u"Web Browser"_s, u"Items"_s, u"General"_s};
    const QStringList inner{u"Customer's Info."_s, u"Integrator's Info."_s,
                            u"Company Title"_s,    u"Integrator's Comments"_s,
                            u"Quote Footer"_s,     u"Warranty Statement"_s};
    // The counts are asserted first, because the loops below index the expected captions by page
    // number.
    ASSERT_EQ(outerTabs()->count(), 4);
    ASSERT_EQ(innerTabs()->count(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(outerTabs()->tabText(i), outer[i]);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(innerTabs()->tabText(i), inner[i]);

    // Every box a user types in or reads is named by its caption.
    const std::pair<QString, QString> captioned[] = {
        {u"txtCustInfo1"_s, u"Contact's Name"_s},
        {u"txtCustInfo2"_s, u"Company's Name"_s},
        {u"txtCustInfo3"_s, u"Company's Address"_s},
        {u"txtCustInfo4"_s, u"Company's Address Line 2"_s},
        {u"txtCustInfo5"_s, u"Contact's Phone Number"_s},
        {u"txtCustInfo6"_s, u"Contact's Fax Number"_s},
        {u"txtIntInfo1"_s, u"Quote Writer"_s},
        {u"txtIntInfo2"_s, u"Itegrator Company Name"_s},
        {u"txtIntInfo3"_s, u"Itegrator's Address"_s},
        {u"txtIntInfo4"_s, u"Itegrator's Address Line 2"_s},
        {u"txtIntInfo5"_s, u"Itegrator's Phone Number"_s},
        {u"txtIntInfo6"_s, u"Itegrator's Fax Number"_s},
        {u"txtPhrase"_s, u"Your Company 's Name and/or Phrase"_s},
        {u"txtPCDesc"_s, u"Comments print prior to Items."_s},
        {u"txtProductID"_s, u"Product Name:"_s},
        {u"txtFooter"_s, u"Quote Footer"_s},
        {u"txtWarStatement"_s, u"Your Warranty Statement"_s},
        {u"txtWarItem"_s, u"Warranty Description"_s},
        {u"txtWarCost"_s, u"Cost"_s},
        {u"txtToDay"_s, u"Mod/Created Date"_s},
        {u"txtDate"_s, u"Quote Date"_s},
        {u"txtTax"_s, u"Tax"_s},
        {u"picLogo"_s, u"Logo"_s},
    };
    for (const auto &[name, caption] : captioned) {
        QWidget *control = find<QWidget>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), caption) << name.toStdString();
        // It is not enough that a label with the right text exists: its buddy must be this very
        // control, which ties the visible caption to the box. One matching label among all in the
        // window suffices.
        bool labelled = false;
        const QList<QLabel *> labels = window->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            labelled = labelled || (label->buddy() == control && label->text() == caption);
        EXPECT_TRUE(labelled) << name.toStdString();
    }
    // Both assembly boxes answer to the same caption, so they are checked by accessible name
    // alone, outside the loop that also asks for a label of their own.
    EXPECT_EQ(find<QLineEdit>(u"txt1PC"_s)->accessibleName(), u"PC Assembly"_s);
    EXPECT_EQ(find<QLineEdit>(u"txt2orMore"_s)->accessibleName(), u"PC Assembly"_s);

    const std::pair<QString, QString> buttons[] = {
        {u"cmdAdd1"_s, u"ADD"_s},    {u"cmdAdd2"_s, u"ADD"_s}, {u"cmdAddWar"_s, u"ADD"_s},
        {u"cmdCancel"_s, u"Stop"_s}, {u"cmdGo"_s, u"Go!"_s},   {u"cmdRead"_s, u"Read"_s}};
    for (const auto &[name, caption] : buttons)
        EXPECT_EQ(find<QPushButton>(name)->text(), caption);
    EXPECT_EQ(find<QCheckBox>(u"chkNonTax"_s)->text(), u"Non-Taxable"_s);
    EXPECT_EQ(find<QRadioButton>(u"optLeft"_s)->text(), u"Left"_s);
    EXPECT_EQ(find<QRadioButton>(u"optCent"_s)->text(), u"Center"_s);
    EXPECT_EQ(find<QRadioButton>(u"optRight"_s)->text(), u"Right"_s);
    EXPECT_EQ(find<QGroupBox>(u"fraCharges"_s)->title(), u"Charges"_s);
    // The results are dropped on purpose: find reports any of these names that is missing or is
    // not of the type asked for.
    for (const QString &frame : {u"fraCustINfo"_s, u"fraIntInfo"_s, u"fraCaption"_s,
                                 u"fraPCDescription"_s, u"fraQuoteFooter"_s, u"fraWarranty"_s})
        find<QGroupBox>(frame);
    find<QTreeView>(u"lvProducts"_s);
    find<QWidget>(u"WebBrowser1"_s);
    find<QStatusBar>(u"StatusBar1"_s);
    EXPECT_EQ(find<QPlainTextEdit>(u"txtPhrase"_s)->font().pointSize(), 12);
    EXPECT_EQ(find<QPlainTextEdit>(u"txtFooter"_s)->verticalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);
}

// Compares each menu, item by item and in order, with a table of object names and captions.
// Captions are compared letter for letter, so a rewording in the window has to be made here too.
TEST_F(MainWindow, MenusAsTheUserSeesThem)
{
    const struct
    {
        QString menu;
        QStringList items; // "-" for a separator, else objectName=caption
    } menus[] = {
        {u"File"_s,
         {u"mnuOpen=Open Quote"_s, u"mnuNew=New Quote"_s, u"mnuNote=Open in Notepad"_s,
          u"mnuRecent=Recent Quotes"_s, u"-"_s, u"mnuSave=Save"_s, u"mnuSaveAs=Save As"_s,
          u"mnuSaveTemplate=Save as Template"_s, u"-"_s, u"mnuCSVOut=Export CSV"_s,
          u"mnuTableOut=Export Table\u2026"_s, u"mnuHTML=Exprort HTML"_s, u"-"_s,
          u"mnuSetup=Page Setup..."_s, u"mnuPreview=Print Preview"_s,
          u"mnuExportPdf=Export PDF\u2026"_s, u"mnuSend=Print..."_s, u"-"_s, u"mnuExit=Exit"_s}},
        {u"Edit"_s,
         {u"mnuUndo=Undo"_s,
          u"mnuRedo=Redo"_s,
          u"-"_s,
          u"mnuReplace=Replace Edit"_s,
          u"-"_s,
          u"mnuCopy=Copy"_s,
          u"mnuPaste=Paste"_s,
          u"-"_s,
          u"mnuChkAll=Check All"_s,
          u"mnuUnChkAll=UnCheck All"_s,
          u"-"_s,
          u"mnuQtyItem=Qty Item"_s,
          u"mnuQtyTot=Qty Total"_s,
          u"-"_s,
          u"mnuPrice=Edit Price"_s,
          u"mnuCost=Edit Cost"_s,
          u"-"_s,
          u"mnuNav=Navigate to"_s,
          u"mnuLink=Replace H-Link"_s,
          u"mnuAddLoc=Add Current Location"_s,
          u"-"_s,
          u"mnuAddRow=Add Row"_s,
          u"mnuRefreshPrices=Refresh Prices"_s,
          u"-"_s,
          u"mnuRowKind=Row Kind"_s,
          u"mnuCustomerPrice=Customer Price"_s,
          u"-"_s,
          u"mnuMoveUp=Move Up"_s,
          u"mnuMoveDown=Move Down"_s}},
        {u"Options"_s,
         {u"mnuAb=Aberdeen Inc"_s, u"mnuAllStar=AllStarShop"_s, u"mnuVeltrane=Veltrane"_s,
          u"mnuNewEgg=NewEgg"_s, u"mnuPricewatch=pricewatch"_s,
          u"mnuAnyShop=Any Shop (product data)"_s}},
        {u"Help"_s, {u"mnuHelp=Help"_s, u"mnuAbout=About"_s}},
        {u"Debug"_s,
         {u"mnuTEMP=Look at TEMP file only"_s, u"mnuItemDebug=Show Item Debug"_s,
          u"mnuHide=Hide"_s}},
    };
    const QList<QAction *> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    for (int m = 0; m < 5; ++m) {
        // Action texts carry an ampersand before their access letter. It is taken out of the
        // returned copy, so the table can hold plain captions and the action keeps its letter.
        EXPECT_EQ(bar[m]->text().remove(u'&'), menus[m].menu);
        const QList<QAction *> items = bar[m]->menu()->actions();
        // A fatal check, since the loop below uses the same index for the actions and the expected
        // items.
        ASSERT_EQ(items.size(), menus[m].items.size()) << menus[m].menu.toStdString();
        for (int i = 0; i < items.size(); ++i) {
            QAction *item = items[i];
            const QString expected = menus[m].items[i];
            // Builds the table's notation from the live action: a separator gives "-", and the
            // Save action gives "mnuSave=Save".
            const QString actual = item->isSeparator()
                                       ? u"-"_s
                                       : item->objectName() + u'=' + item->text().remove(u'&');
            EXPECT_EQ(actual, expected);
        }
    }
    // Hidden actions still belong to their menu's list, which is why the table above names them
    // although the user does not see them.
    EXPECT_FALSE(find<QAction>(u"mnuTEMP"_s)->isVisible());
    EXPECT_FALSE(find<QAction>(u"mnuHide"_s)->isVisible());
    EXPECT_TRUE(find<QAction>(u"mnuItemDebug"_s)->isVisible());
    EXPECT_TRUE(find<QAction>(u"mnuReplace"_s)->isCheckable());
    EXPECT_FALSE(find<QAction>(u"mnuReplace"_s)->isChecked());

    // Exactly one store carries the check mark.
    find<QAction>(u"mnuNewEgg"_s)->trigger();
    // NewEgg was not the store ticked at the start, so a count of one also proves that choosing it
    // removed the tick from Veltrane.
    int checked = 0;
    for (QAction *store : bar[2]->menu()->actions())
        checked += store->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(find<QAction>(u"mnuNewEgg"_s)->isChecked());

    // The hidden "Hide" item hides the charges frame.
    find<QAction>(u"mnuHide"_s)->trigger();
    // The action is invisible but can still be triggered from code, which is how this test reaches
    // it.
    EXPECT_FALSE(find<QGroupBox>(u"fraCharges"_s)->isVisible());
}

TEST_F(MainWindow, TheMenuItemsKeys)
{
    const struct
    {
        QString item;
        QKeySequence key;
    } keys[] = {
        {u"mnuNew"_s, QKeySequence(u"Ctrl+N"_s)},
        {u"mnuOpen"_s, QKeySequence(u"Ctrl+O"_s)},
        {u"mnuSave"_s, QKeySequence(u"Ctrl+S"_s)},
        {u"mnuSend"_s, QKeySequence(u"Ctrl+P"_s)},
        {u"mnuExit"_s, QKeySequence(u"Ctrl+Q"_s)},
        {u"mnuCopy"_s, QKeySequence(u"Ctrl+C"_s)},
        {u"mnuPaste"_s, QKeySequence(u"Ctrl+V"_s)},
        {u"mnuQtyItem"_s, QKeySequence(u"F2"_s)},
        {u"mnuQtyTot"_s, QKeySequence(u"F3"_s)},
        {u"mnuCost"_s, QKeySequence(u"Ctrl+Alt+E"_s)},
        {u"mnuMoveUp"_s, QKeySequence(u"Alt+Up"_s)},
        {u"mnuMoveDown"_s, QKeySequence(u"Alt+Down"_s)},
    };
    for (const auto &key : keys) {
        // Compares the whole list of shortcuts, not just the first, so an extra key bound to an
        // item fails too.
        EXPECT_EQ(find<QAction>(key.item)->shortcuts(), QList<QKeySequence>{key.key})
            << key.item.toStdString();
    }
    // Undo and Redo take every key the desktop binds to them; a row is added with Alt+Insert.
    EXPECT_EQ(find<QAction>(u"mnuUndo"_s)->shortcuts(),
              QKeySequence::keyBindings(QKeySequence::Undo));
    // The expected keys are asked from Qt at run time because they differ between desktops.
    EXPECT_EQ(find<QAction>(u"mnuRedo"_s)->shortcuts(),
              QKeySequence::keyBindings(QKeySequence::Redo));
    EXPECT_EQ(find<QAction>(u"mnuAddRow"_s)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Insert));
    // Copy, Paste, Edit Cost and the moves are the ledger list's keys; F2 and F3 the whole
    // window's.
    for (const QString &name :
         {u"mnuCopy"_s, u"mnuPaste"_s, u"mnuCost"_s, u"mnuMoveUp"_s, u"mnuMoveDown"_s})
        EXPECT_EQ(find<QAction>(name)->shortcutContext(), Qt::WidgetShortcut);
    for (const QString &name : {u"mnuQtyItem"_s, u"mnuQtyTot"_s})
        EXPECT_EQ(find<QAction>(name)->shortcutContext(), Qt::WindowShortcut);

    // Every menu and item reads, to a screen reader too, as its caption without the mark of its
    // letter; within a menu no two items share a letter.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window->menuBar());
    ASSERT_NE(bar, nullptr);
    for (QAction *menuItem : window->menuBar()->actions()) {
        QMenu *menu = menuItem->menu();
        const QString caption = menuItem->text().remove(u'&');
        // Stricter than the check for items: the access letter of a top-level menu must be the
        // caption's first letter.
        EXPECT_EQ(menuItem->text(), u'&' + caption);
        EXPECT_EQ(menu->accessibleName(), caption);
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(shown, nullptr);
        // Started anew for each menu, since letters need to differ only within one menu.
        QStringList letters;
        for (int i = 0; i < shown->childCount(); ++i) {
            // The accessible children are matched to the actions by index, so separators and
            // hidden items have to be counted before they are skipped.
            QAccessibleInterface *child = shown->child(i);
            const QList<QAction *> items = menu->actions();
            QAction *item = items.at(i);
            if (item->isSeparator() || !item->isVisible())
                continue;
            EXPECT_EQ(child->text(QAccessible::Name), item->text().remove(u'&'))
                << item->objectName().toStdString();
            const qsizetype mark = item->text().indexOf(u'&');
            // An item without an access letter gives -1 and ends the test here, before the letter
            // after the mark is read.
            ASSERT_GE(mark, 0) << item->objectName().toStdString();
            // Put in lower case, because access letters are matched without regard to case: one
            // item's S and another's s would clash.
            const QString letter = item->text().mid(mark + 1, 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << item->objectName().toStdString();
            letters << letter;
        }
    }
    // The item the key runs, chosen from the menu, asks as the key does.
    ledger().appendRow(u"Board"_s);
    ledger().select(1);
    // Queued before the trigger, since the action asks for its input while it runs.
    dialogs->queueInput(u"99"_s);
    find<QAction>(u"mnuCost"_s)->trigger();
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, u"Enter the new cost value."_s);
    EXPECT_EQ(ledger().text(1, LedgerColumn::Cost), u"99"_s);
}

TEST_F(MainWindow, TaxAndMoneyBoxesWarnAtOnceWhenTheirTextIsNoNumber)
{
    // An ordinary text box gives the normal colours, so no colour values of the desktop's style
    // are written here.
    const QLineEdit *plain = find<QLineEdit>(u"txtCustInfo1"_s);
    const struct
    {
        QString box;
        QString warning;
    } boxes[] = {
        {u"txtTax"_s, u"The tax rate must be a number, such as 7.25."_s},
        {u"txt1PC"_s, u"The charge must be an amount, such as 45.00."_s},
        {u"txt2orMore"_s, u"The charge must be an amount, such as 45.00."_s},
        {u"txtWarCost"_s, u"The charge must be an amount, such as 45.00."_s},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.box.toStdString());
        QLineEdit *box = find<QLineEdit>(b.box);
        EXPECT_TRUE(box->toolTip().isEmpty());
        EXPECT_EQ(box->palette().color(QPalette::Base), plain->palette().color(QPalette::Base));

        // As the user types.
        box->selectAll();
        // The percent sign makes the text no number. The Backspace below leaves 12, and the
        // warning must go with that one key.
        QTest::keyClicks(box, u"12%"_s);
        EXPECT_EQ(box->toolTip(), b.warning);
        EXPECT_NE(box->palette().color(QPalette::Base), plain->palette().color(QPalette::Base));
        EXPECT_NE(box->palette().color(QPalette::Text), plain->palette().color(QPalette::Text));
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_TRUE(box->toolTip().isEmpty());
        EXPECT_EQ(box->palette().color(QPalette::Base), plain->palette().color(QPalette::Base));
        EXPECT_EQ(box->palette().color(QPalette::Text), plain->palette().color(QPalette::Text));
        // An empty box counts as no fault of the user's and shows no warning.
        box->clear();
        EXPECT_TRUE(box->toolTip().isEmpty());
    }
    // And as a quote fills the box.
    window->document().setText(QuoteField::OnePC, u"call"_s);
    // The text came through the document, not the keyboard, so the check of the box has to react
    // to any change of its text.
    EXPECT_EQ(find<QLineEdit>(u"txt1PC"_s)->toolTip(),
              u"The charge must be an amount, such as 45.00."_s);
    // The warning is a colour and a tool tip. A dialog would interrupt the user at each key typed.
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(MainWindow, TabPassesOverTheDatesAndTheFrames)
{
    for (const QString &name : {u"txtToDay"_s, u"txtDate"_s}) {
        QLineEdit *box = find<QLineEdit>(name);
        // The policy is a set of flags, so the two ways to get focus are tested apart. Tab skips
        // the dates, but a click still reaches them, so their text can be selected.
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << name.toStdString();
        EXPECT_TRUE(box->focusPolicy() & Qt::ClickFocus) << name.toStdString();
    }
    const QList<QGroupBox *> frames = window->findChildren<QGroupBox *>();
    // Without this the loop would pass with no frame to look at.
    ASSERT_FALSE(frames.isEmpty());
    for (const QGroupBox *frame : frames)
        EXPECT_FALSE(frame->focusPolicy() & Qt::TabFocus) << frame->objectName().toStdString();

    // From the two-or-more box, Tab goes on to the tax box.
    window->activateWindow();
    // The application reports a focus widget only while one of its windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *twoOrMore = find<QLineEdit>(u"txt2orMore"_s);
    twoOrMore->setFocus(Qt::TabFocusReason);
    QTest::keyClick(twoOrMore, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(u"txtTax"_s));
}

// Measures the named controls at two window sizes and compares the differences with a table saying
// which ones grow in which direction.
TEST_F(MainWindow, WideningAndHeighteningFollowTheLayoutRules)
{
    struct Size
    {
        QString name;
        bool widens;
        bool heightens;
    };
    // The flags say whether a control takes up the window's extra width and height. cmdRead keeps
    // its size but moves down, which the check of the top edge below treats as its own case.
    const Size sizes[] = {
        {u"SSTab2"_s, true, true},          {u"MSHFlexGrid1"_s, true, true},
        {u"lvProducts"_s, true, true},      {u"WebBrowser1"_s, true, true},
        {u"fraCharges"_s, true, false},     {u"SSTab1"_s, true, false},
        {u"fraCustINfo"_s, true, false},    {u"fraIntInfo"_s, true, false},
        {u"fraCaption"_s, true, false},     {u"fraPCDescription"_s, true, false},
        {u"fraQuoteFooter"_s, true, false}, {u"fraWarranty"_s, true, false},
        {u"txtPhrase"_s, true, false},      {u"txtPCDesc"_s, true, false},
        {u"txtFooter"_s, true, false},      {u"txtWarStatement"_s, true, false},
        {u"txtProductID"_s, true, false},   {u"cmdRead"_s, false, false},
        {u"txtTax"_s, false, false},        {u"picLogo"_s, false, false},
        {u"txtCustInfo6"_s, false, false},  {u"txtIntInfo6"_s, false, false},
        {u"chkNonTax"_s, false, false},
    };
    // Shows every page once so that each is laid out at the current size.
    auto measure = [&] {
        std::map<QString, QRect> geometry;
        // Goes through all 24 pairs of outer and inner pages. A page that is not shown may not
        // have been laid out for the new size, so a control is measured while its page is in
        // front.
        for (int outer = 0; outer < 4; ++outer) {
            outerTabs()->setCurrentIndex(outer);
            for (int inner = 0; inner < 6; ++inner) {
                innerTabs()->setCurrentIndex(inner);
                settle();
                for (const Size &size : sizes) {
                    QWidget *widget = find<QWidget>(size.name);
                    // Positions are taken relative to the window, so controls nested at different
                    // depths compare alike. A control visible on several passes keeps the last
                    // measurement.
                    if (widget->isVisible())
                        geometry[size.name] =
                            QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
                }
            }
        }
        return geometry;
    };
    window->resize(900, 600);
    settle();
    const auto before = measure();
    // At 15 twips a pixel, 1000 twips are 66.7 pixels, rounded to 67.
    const int grow = 67; // 1000 twips
    window->resize(900 + grow, 600 + grow);
    settle();
    const auto after = measure();
    for (const Size &size : sizes) {
        // A control that was not visible on any pass has no entry, and reading it below would
        // throw.
        ASSERT_TRUE(before.count(size.name) && after.count(size.name)) << size.name.toStdString();
        const QRect a = before.at(size.name);
        const QRect b = after.at(size.name);
        // The growth has to be exact: a control that widens takes all 67 pixels, the others none.
        // A layout that shared the extra space among its controls would fail here.
        EXPECT_EQ(b.width() - a.width(), size.widens ? grow : 0) << size.name.toStdString();
        EXPECT_EQ(b.height() - a.height(), size.heightens ? grow : 0) << size.name.toStdString();
        EXPECT_EQ(b.left(), a.left()) << size.name.toStdString();
        // Only the three buttons move, and only down.
        EXPECT_EQ(b.top() - a.top(), size.name == u"cmdRead"_s ? grow : 0)
            << size.name.toStdString();
    }
}

TEST_F(MainWindow, OpensAtItsDesignedSizeThenAsItWasClosed)
{
    // The client area below the menu bar is 8145 x 5385 twips.
    EXPECT_EQ(window->width(), px(8145));
    // The designed height leaves out the menu bar, so the bar's height is taken off before
    // comparing.
    EXPECT_EQ(window->height() - window->menuBar()->height(), px(5385));
    // Smaller than its contents, the window still takes the size asked for.
    EXPECT_LE(window->minimumSizeHint().width(), px(8145));
    EXPECT_LE(window->minimumSizeHint().height(), px(5385));

    const struct
    {
        QString name;
        QSize size; // twips; a height of 0 is the style's own
    } controls[] = {
        {u"cmdCancel"_s, {555, 0}}, {u"cmdGo"_s, {555, 0}},     {u"cmdRead"_s, {555, 0}},
        {u"cmdAdd1"_s, {615, 315}}, {u"cmdAdd2"_s, {615, 315}}, {u"fraAssembly"_s, {1575, 1155}},
    };
    for (const auto &control : controls) {
        const QWidget *widget = find<QWidget>(control.name);
        EXPECT_EQ(widget->width(), px(control.size.width())) << control.name.toStdString();
        // A height of 0 in the table means that only the width is fixed, so there is nothing to
        // compare.
        if (control.size.height() > 0) {
            EXPECT_EQ(widget->height(), px(control.size.height())) << control.name.toStdString();
        }
    }

    window->move(40, 30);
    window->resize(700, 480);
    settle();
    // Read back after the events have run, because the window system may grant another place or
    // size than the one asked for.
    const QRect closedAt = window->geometry();
    window->close();
    ScriptedDialogs *nextDialogs = nullptr;
    // The second window stands for the next start of the program. It is not shown, so its geometry
    // is what its own construction restored.
    const auto next = scriptedWindow(nextDialogs);
    EXPECT_EQ(next->geometry(), closedAt);
}

TEST_F(MainWindow, ATinyWindowStaysUsableAndSaysNothing)
{
    // Asks for less than the window can take. The checks below want it to shrink to less than half
    // its designed width but not below its minimum size hint.
    window->resize(20, 20);
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_LT(window->width(), px(8145) / 2);
    EXPECT_LT(window->height(), px(5385));
    EXPECT_GE(window->width(), window->minimumSizeHint().width());
    EXPECT_TRUE(find<QPushButton>(u"cmdAdd1"_s)->isVisible());
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(MainWindow, F2AndF3WorkFromAnyControl)
{
    // The row needs a cost and has to be selected, because F2 works on the selected row and the
    // check below reads the extended cost.
    const int position = ledger().appendRow(u"Board"_s);
    ledger().setText(position, LedgerColumn::Cost, u"12.50"_s);
    ledger().select(1);

    QLineEdit *header = find<QLineEdit>(u"txtCustInfo1"_s);
    header->setFocus();
    settle();
    dialogs->queueInput(u"3"_s);
    // The key goes to a text box, not to the ledger, so it works only if the shortcut covers the
    // whole window.
    QTest::keyClick(header, Qt::Key_F2);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, u"Enter a quantity."_s);
    // 3 times 12.50, written with two decimals.
    EXPECT_EQ(ledger().text(1, LedgerColumn::ExtCost), u"37.50"_s);

    ledger().appendRow(u"Case"_s);
    ledger().setText(2, LedgerColumn::Cost, u"10"_s);
    QPlainTextEdit *footer = find<QPlainTextEdit>(u"txtFooter"_s);
    innerTabs()->setCurrentIndex(4);
    footer->setFocus();
    settle();
    // One answer serves the whole ledger: row 1 goes from 3 to 2, and row 2 gets 2 as well.
    dialogs->queueInput(u"2"_s);
    QTest::keyClick(footer, Qt::Key_F3);
    // The list still holds the dialog from F2, so one more makes two.
    EXPECT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(ledger().text(1, LedgerColumn::Qty), u"2"_s);
    EXPECT_EQ(ledger().text(2, LedgerColumn::Qty), u"2"_s);
    EXPECT_EQ(ledger().selectedPosition(), 2);
    // The key is the window's: the footer is left as it was.
    EXPECT_TRUE(footer->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

TEST_F(MainWindow, TheLedgerViewFollowsTheLedgerAndTheUsersChecks)
{
    auto *view = find<QTableView>(u"MSHFlexGrid1"_s);
    // Brings the ledger's page to the front, since the test goes on to select rows in its view.
    outerTabs()->setCurrentIndex(0);
    QTest::mouseClick(find<QPushButton>(u"cmdAdd1"_s), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(u"cmdAdd2"_s), Qt::LeftButton);
    ASSERT_EQ(view->model()->rowCount(), 2);
    // Model rows count from 0 and ledger positions from 1, so index 1 is the second row, the one
    // cmdAdd2 made from the 240 in its box.
    EXPECT_EQ(view->model()->index(1, LedgerColumn::Cost).data().toString(), u"240"_s);

    // Checking a row in the view recomputes the totals.
    view->model()->setData(view->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // The first row, with its cost of 340, is not checked and so does not count: the running total
    // at row 2 is 240.00, not 580.00.
    EXPECT_EQ(ledger().text(2, LedgerColumn::RunningTotal), u"240.00"_s);

    // The selection is one row, shared by the view and the ledger.
    view->selectRow(0);
    EXPECT_EQ(ledger().selectedPosition(), 1);
    // The other direction: the ledger's selection moves, and the view has to follow it.
    ledger().select(2);
    settle();
    EXPECT_EQ(view->currentIndex().row(), 1);
    // Removes the selected row, which is also the last one. The selection falls back to the row
    // that is left.
    ledger().removeRow(2);
    settle();
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(ledger().selectedPosition(), 1);

    // Rows removed above the selection leave the ledger's selected position as it is.
    for (const QString &item : {u"second"_s, u"third"_s, u"fourth"_s})
        ledger().appendRow(item);
    // The rows are now the assembly charge, second, third and fourth. Position 3 is "third". After
    // row 1 is removed, position 3 is "fourth": the selection keeps its number, not its row.
    ledger().select(3);
    settle();
    ledger().removeRow(1);
    settle();
    EXPECT_EQ(ledger().selectedPosition(), 3);
    EXPECT_EQ(view->currentIndex().row(), 2);
}

// Tests each kind of control in both directions where the quote can also be changed from
// elsewhere, as when a file is read.
TEST_F(MainWindow, HeaderBoxesEditTheQuote)
{
    QuoteDocument &doc = window->document();
    QTest::keyClicks(find<QLineEdit>(u"txtCustInfo2"_s), u"Acme"_s);
    EXPECT_EQ(doc.text(QuoteField::CustInfo2), u"Acme"_s);

    QPlainTextEdit *phrase = find<QPlainTextEdit>(u"txtPhrase"_s);
    // The box separates lines with LF, the document with CR LF. The conversion has to work both
    // ways, which the footer shows in the other direction.
    phrase->setPlainText(u"one\ntwo"_s);
    EXPECT_EQ(doc.text(QuoteField::Phrase), u"one\r\ntwo"_s);
    doc.setText(QuoteField::Footer, u"a\r\nb"_s);
    EXPECT_EQ(find<QPlainTextEdit>(u"txtFooter"_s)->toPlainText(), u"a\nb"_s);
    doc.setText(QuoteField::IntInfo5, u"555-0100"_s);
    EXPECT_EQ(find<QLineEdit>(u"txtIntInfo5"_s)->text(), u"555-0100"_s);

    find<QRadioButton>(u"optRight"_s)->click();
    EXPECT_EQ(doc.logoAlignment(), LogoAlignment::Right);
    doc.setLogoAlignment(LogoAlignment::Center);
    EXPECT_TRUE(find<QRadioButton>(u"optCent"_s)->isChecked());

    find<QCheckBox>(u"chkNonTax"_s)->click();
    EXPECT_TRUE(doc.nonTaxable());
}

TEST_F(MainWindow, PastedTextKeepsWhatTheQuoteFileCanHold)
{
    // A one-line box takes each pasted line break as a space; a multi-line box keeps its lines
    // and a no-break space.
    QuoteDocument &doc = window->document();
    QLineEdit *name = find<QLineEdit>(u"txtCustInfo1"_s);
    // Has all three kinds of line break. CR LF must become one space, not two, and the LF at the
    // end stays as a trailing space.
    QGuiApplication::clipboard()->setText(u"JOSÉ’S\r\nPC\rSHOP\n"_s);
    name->setFocus();
    name->paste();
    EXPECT_EQ(doc.text(QuoteField::CustInfo1), u"JOSÉ’S PC SHOP "_s);
    EXPECT_EQ(name->text(), u"JOSÉ’S PC SHOP "_s);

    QPlainTextEdit *phrase = find<QPlainTextEdit>(u"txtPhrase"_s);
    // Typed or pasted, the no-break space has to reach the document as itself, while the pair CR
    // LF must not be doubled on its way through the box.
    QGuiApplication::clipboard()->setText(u"PC\u00A0SHOP\r\nsince 1999"_s);
    phrase->setFocus();
    phrase->paste();
    EXPECT_EQ(doc.text(QuoteField::Phrase), u"PC\u00A0SHOP\r\nsince 1999"_s);
    // Read back with toRawText below, because toPlainText turns a no-break space into an ordinary
    // one and would hide a loss.
    doc.setText(QuoteField::Footer, u"no\u00A0break"_s);
    EXPECT_EQ(find<QPlainTextEdit>(u"txtFooter"_s)->document()->toRawText(), u"no\u00A0break"_s);
}

TEST_F(MainWindow, EveryTaxEditThatIsARateIsStored)
{
    QLineEdit *tax = find<QLineEdit>(u"txtTax"_s);
    tax->clear();
    // The rate is stored as the text changes, with no need to leave the box or save the quote.
    QTest::keyClicks(tax, u"8.5"_s);
    EXPECT_EQ(SettingsStore().ReadSetting(taxKeyPath(), u"Tax"_s).toString(), u"8.5"_s);
    // On the way to another rate the box holds texts that are no rate: the last rate stays,
    // kept in the store's one form ("8." is the rate 8).
    QTest::keyClicks(tax, u"%"_s);
    // The text goes from 8.5% to 8.5 and then, with the next Backspace, to 8. with its point. The
    // last one still reads as a rate, so it replaces the stored 8.5 with 8.
    QTest::keyClick(tax, Qt::Key_Backspace);
    QTest::keyClick(tax, Qt::Key_Backspace);
    EXPECT_EQ(tax->text(), u"8."_s);
    EXPECT_EQ(SettingsStore().ReadSetting(taxKeyPath(), u"Tax"_s).toString(), u"8"_s);
    tax->clear();
    // An empty box is no rate, so the 8 stored last remains.
    EXPECT_EQ(SettingsStore().ReadSetting(taxKeyPath(), u"Tax"_s).toString(), u"8"_s);
}

TEST_F(MainWindow, AFullLedgerRefusesAnotherChargeWithAReport)
{
    // Fills the ledger to its limit in one call, so that the next single row is the one too many.
    ledger().appendRows(std::vector<LedgerRow>(Ledger::MaxRows));
    QTest::mouseClick(find<QPushButton>(u"cmdAdd1"_s), Qt::LeftButton);
    EXPECT_EQ(ledger().rowCount(), Ledger::MaxRows);
    // The exact text is expected, with the name of the handler that caught the error and the
    // error's number, and just one report.
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in frmMain cmdAdd1_Click. Error: "
                          u"6    Overflow: a quote cannot hold more than 32,767 rows"_s});
}

TEST_F(MainWindow, SavingFromTheFileMenuWritesTheQuoteAndSetsTheCaption)
{
    // The path has no ending, and the checks below show that each command adds its own: .vlt for
    // the quote, .csv for the export.
    const QString path = TestEnvironment::freshFolder() + u"/quote"_s;
    window->document().setText(QuoteField::CustInfo1, u"Ann"_s);
    dialogs->queueFile(path);
    find<QAction>(u"mnuSaveAs"_s)->trigger();
    // The title names the file as the desktop names a document's window.
    EXPECT_EQ(shownTitle(*window), u"quote.vlt \u2014 Tavisk"_s);
    EXPECT_TRUE(QFile::exists(path + u".vlt"_s));
    EXPECT_EQ(dialogs->messages(), QStringList{u"Quote Saved."_s});

    // Forgets the first report, so the next check proves that the second save made one of its own.
    dialogs->clear();
    // No file name is queued this time: the quote already has one, and Save has to use it without
    // asking.
    find<QAction>(u"mnuSave"_s)->trigger();
    EXPECT_EQ(dialogs->messages(), QStringList{u"Quote Saved."_s});

    dialogs->queueFile(path);
    find<QAction>(u"mnuCSVOut"_s)->trigger();
    EXPECT_TRUE(QFile::exists(path + u".csv"_s));
    // The export leaves the quote's own file in the title; Save still writes the .vlt.
    EXPECT_EQ(shownTitle(*window), u"quote.vlt \u2014 Tavisk"_s);
    // Taken before the later save and compared after it, to show that Save does not write to the
    // exported file.
    const QDateTime csvWritten = QFileInfo(path + u".csv"_s).lastModified();
    window->document().setText(QuoteField::CustInfo1, u"Bea"_s);
    // Unsaved changes mark the file's name.
    EXPECT_EQ(shownTitle(*window), u"quote.vlt* \u2014 Tavisk"_s);
    find<QAction>(u"mnuSave"_s)->trigger();
    EXPECT_EQ(shownTitle(*window), u"quote.vlt \u2014 Tavisk"_s);
    // Reads the file itself, since the title alone would not prove that the change reached the
    // disk.
    EXPECT_TRUE(TestEnvironment::readBytes(path + u".vlt"_s).contains("Bea"));
    EXPECT_EQ(QFileInfo(path + u".csv"_s).lastModified(), csvWritten);
}

// What "tavisk QUOTE.vlt" and a recent quote do: the quote is read and its rows loaded, with
// nothing left unsaved; a quote that cannot be read is reported and leaves an empty quote.
TEST_F(MainWindow, AQuoteOpenedByItsPathIsLoadedAndSaved)
{
    const QString path = QStringLiteral(TAVISK_FIXTURES) + u"/quotes/original.vlt"_s;
    EXPECT_TRUE(window->quoteFiles().openQuoteAt(path));
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(shownTitle(*window), u"original.vlt \u2014 Tavisk"_s);
    EXPECT_EQ(ledger().rowCount(), 3);
    EXPECT_EQ(window->document().text(QuoteField::CustInfo1), u"Ann Smith"_s);
    // Loading by path must not leave the preview window on the screen.
    EXPECT_FALSE(window->quoteBrowser()->isVisible());
    // Loading is one step of the history, which Undo takes back.
    EXPECT_EQ(find<QAction>(u"mnuUndo"_s)->text().remove(u'&'), u"Undo Load to ledger"_s);

    const QString folder = TestEnvironment::freshFolder();
    // Two ways to fail: a file that does not exist, and a path that exists but is a folder.
    for (const QString &bad : QStringList{folder + u"/missing.vlt"_s, folder}) {
        SCOPED_TRACE(bad.toStdString());
        dialogs->clear();
        EXPECT_FALSE(window->quoteFiles().openQuoteAt(bad));
        ASSERT_EQ(dialogs->messages().size(), 1);
        // Only the start of the report is compared, which leaves open the error number and text
        // that follow it.
        EXPECT_TRUE(dialogs->messages().front().startsWith(
            u"There has beed an unexpected error in modProcedures Print_Quote. Error: "_s));
        // The fixture quote was open before the first failure, so an empty title, ledger and
        // customer show that the failed opening did not leave the former quote behind.
        EXPECT_EQ(shownTitle(*window), u"Tavisk"_s);
        EXPECT_EQ(ledger().rowCount(), 0);
        EXPECT_EQ(window->document().text(QuoteField::CustInfo1), QString());
        EXPECT_TRUE(window->document().text(QuoteField::FileName).isEmpty());
        EXPECT_TRUE(window->isVisible());
    }
}

// A quote of more rows than the ledger holds is not opened: none of its rows is loaded, and no
// other rows can be saved under its name.
TEST_F(MainWindow, AQuoteOfMoreRowsThanALedgerHoldsIsNotOpened)
{
    // The header lines come from an empty quote, written by the program's own writer, so the file
    // is sound in all but its number of rows.
    QStringList lines = quoteFileLines(QuoteDocument(), false);
    // One row more than the ledger takes: 32,768 against the limit of 32,767 that the report
    // names.
    for (int row = 1; row <= Ledger::MaxRows + 1; ++row)
        lines.append(quoteItemLine(u"Item %1"_s.arg(row), u"1.00"_s, u"1"_s, QString(), true));
    const QString path = TestEnvironment::freshFolder() + u"/long.vlt"_s;
    TestEnvironment::writeBytes(path, (lines.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
    ledger().appendRow(u"an earlier quote's row"_s);

    EXPECT_FALSE(window->quoteFiles().openQuoteAt(path));
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in frmQPrev mnuLoad. Error: 6    "
                          u"Overflow: a quote cannot hold more than 32,767 rows"_s});
    // Zero rules out both a part of the file's rows and the row that was in the ledger before.
    EXPECT_EQ(ledger().rowCount(), 0);
    EXPECT_TRUE(window->document().text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(shownTitle(*window), u"Tavisk"_s);
}

TEST_F(MainWindow, RecentQuotesAreTheLastOpenedOrSavedNewestFirst)
{
    QMenu *file = window->menuBar()->actions().at(0)->menu();
    QMenu *recent = find<QMenu>(u"mnuRecent"_s);
    const auto shown = [&] {
        // Opening the File menu reads the list afresh.
        QMetaObject::invokeMethod(file, "aboutToShow", Qt::DirectConnection);
        // The captions are read from the submenu's actions as they stand, with ampersands still
        // doubled.
        QStringList captions;
        for (QAction *item : recent->actions())
            captions.append(item->text());
        return captions;
    };
    EXPECT_EQ(shown(), QStringList());
    // With nothing to choose from, the submenu is greyed out.
    EXPECT_FALSE(recent->menuAction()->isEnabled());

    const QString folder = TestEnvironment::freshFolder();
    dialogs->queueFile(folder + u"/first.vlt"_s);
    find<QAction>(u"mnuSaveAs"_s)->trigger();
    // Neither the CSV copy nor the template is a quote of the list.
    dialogs->queueFile(folder + u"/copy.csv"_s);
    find<QAction>(u"mnuCSVOut"_s)->trigger();
    find<QAction>(u"mnuSaveTemplate"_s)->trigger();
    const QString opened = folder + u"/R&D quote.vlt"_s;
    // Works on a copy with an ampersand in its name, so the path tests how menu captions treat
    // that sign and the fixture itself is not touched.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVISK_FIXTURES) + u"/quotes/original.vlt"_s, opened));
    ASSERT_TRUE(window->quoteFiles().openQuoteAt(opened));
    // An ampersand in a path shows as itself, for a screen reader too.
    EXPECT_EQ(shown(), (QStringList{folder + u"/R&&D quote.vlt"_s, folder + u"/first.vlt"_s}));
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(recent);
    ASSERT_NE(menu, nullptr);
    // In a menu caption a single ampersand marks a letter, so the caption doubles it. The
    // accessible name has to give the real path back.
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name), opened);

    // A file since gone drops out.
    ASSERT_TRUE(QFile::remove(folder + u"/first.vlt"_s));
    EXPECT_EQ(shown(), QStringList{folder + u"/R&&D quote.vlt"_s});

    // Choosing one asks about unsaved changes first; Cancel keeps the quote as it is.
    window->document().setText(QuoteField::CustInfo1, u"Changed"_s);
    // Empties the ledger, so the three rows found at the end can only come from the quote being
    // read again.
    ledger().clear();
    dialogs->clear();
    dialogs->queueAnswer(Dialogs::Answer::Cancel);
    // Runs the entry left by the last refresh. The list now holds just the opened quote, so index
    // 0 is that one.
    recent->actions().at(0)->trigger();
    EXPECT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(window->document().text(QuoteField::CustInfo1), u"Changed"_s);
    dialogs->queueAnswer(Dialogs::Answer::Discard);
    recent->actions().at(0)->trigger();
    // The value from the file has replaced "Changed", which shows that Discard really went on to
    // open the quote.
    EXPECT_EQ(window->document().text(QuoteField::CustInfo1), u"Ann Smith"_s);
    EXPECT_EQ(ledger().rowCount(), 3);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

TEST_F(MainWindow, TheSavedTemplateFillsTheNextStart)
{
    const QString path = quoteTemplatePath();
    // Stops the test before anything is written if the template's path lies outside the home
    // folder the test runs with.
    ASSERT_TRUE(path.startsWith(QDir::homePath())) << "the test's own data folder";
    window->document().setText(QuoteField::IntInfo1, u"Joe Writer"_s);
    window->document().setText(QuoteField::Footer, u"Prices valid for 30 days."_s);
    find<QAction>(u"mnuSaveTemplate"_s)->trigger();
    EXPECT_EQ(dialogs->messages(), QStringList{u"Quote Saved."_s});
    // The template is no file of the quote's: the quote itself is still unsaved.
    EXPECT_EQ(shownTitle(*window), u"Tavisk*"_s);
    // Without a file name, a later Save has to ask for one and cannot write over the template.
    EXPECT_TRUE(window->document().text(QuoteField::FileName).isEmpty());

    ScriptedDialogs *nextDialogs = nullptr;
    // Built while the first window still exists. It takes the template in during construction, so
    // the file can be removed right after, before it reaches any later test.
    const auto next = scriptedWindow(nextDialogs);
    QFile::remove(path);
    EXPECT_EQ(next->findChild<QLineEdit *>(u"txtIntInfo1"_s)->text(), u"Joe Writer"_s);
    EXPECT_EQ(next->document().text(QuoteField::Footer), u"Prices valid for 30 days."_s);
    // Text that came from the template does not count as an unsaved change, so the title has no
    // asterisk.
    EXPECT_EQ(shownTitle(*next), u"Tavisk"_s);
    EXPECT_TRUE(next->document().text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(next->findChild<QLineEdit *>(u"txtTax"_s)->text(), u"7.25"_s);
    EXPECT_TRUE(nextDialogs->shown().empty());
}

TEST_F(MainWindow, PageSetupOpensOnceAndStaysLoaded)
{
    find<QAction>(u"mnuSetup"_s)->trigger();
    QWidget *setup = window->findChild<QWidget *>(u"frmOptions"_s);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    // Not modal, so the main window can be used while the page setup is open.
    EXPECT_FALSE(setup->isModal());
    setup->hide();
    find<QAction>(u"mnuSetup"_s)->trigger();
    // The second request must show the same hidden window again. A newly made one would raise the
    // count to two.
    EXPECT_EQ(window->findChildren<QWidget *>(u"frmOptions"_s).size(), 1);
    EXPECT_TRUE(setup->isVisible());
    setup->hide();
}

TEST_F(MainWindow, ClosingWithNothingUnsavedAsksNothing)
{
    EXPECT_FALSE(window->isWindowModified());
    // No answer is queued, and the empty list of dialogs below shows that none was asked for.
    find<QAction>(u"mnuExit"_s)->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(MainWindow, ClosingWithUnsavedChangesAsksToSaveThem)
{
    const QString path = TestEnvironment::freshFolder() + u"/closing.vlt"_s;
    // One row for each answer, with what it should do to the window and to the file.
    const struct
    {
        Dialogs::Answer answer;
        bool closes;
        bool saved;
    } cases[] = {
        {Dialogs::Answer::Cancel, false, false},
        {Dialogs::Answer::Discard, true, false},
        {Dialogs::Answer::Save, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // A different name for each case, so that setting it is a real change and marks the quote
        // as unsaved again, even after the case before.
        const QString customer = u"customer %1"_s.arg(static_cast<int>(c.answer));
        // Removes what an earlier case may have written, so the file's presence tells about this
        // answer alone.
        QFile::remove(path);
        // With a file name already set, the Save answer needs no question about where to save.
        window->document().setText(QuoteField::FileName, path);
        window->document().setText(QuoteField::CustInfo1, customer);
        ASSERT_TRUE(window->isWindowModified());
        dialogs->clear();
        dialogs->queueAnswer(c.answer);
        find<QAction>(u"mnuExit"_s)->trigger();
        ASSERT_FALSE(dialogs->shown().empty());
        // The question has to be the first dialog. Others may follow it, such as the report of a
        // save, and are not compared.
        EXPECT_EQ(dialogs->shown().front().text, u"Save changes to the quote?"_s);
        EXPECT_EQ(dialogs->shown().front().buttons, Dialogs::Buttons::SaveDiscardCancel);
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(QFile::exists(path), c.saved);
        // Cancel keeps the quote as it was.
        EXPECT_EQ(window->document().text(QuoteField::CustInfo1), customer);
        // Closing hides the window but the fixture keeps the object and its document, so it is
        // shown again for the next case.
        if (c.closes) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
    }
}

} // namespace
