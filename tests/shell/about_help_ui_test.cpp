/*
 * Drives the real main window through its menu actions and checks what the About, Help, HTML
 * export, item debug and exit commands do. A scripted desktop and scripted dialogs stand behind
 * the window, so tests read which URLs were asked for and which messages appeared. Each test
 * starts from a fresh settings file and a new window, and writes any setting it needs before
 * triggering the command that uses it. The debug window tests feed text in through the catalogue's
 * change signal or a scripted store read, then compare what the window holds with what its text
 * box shows.
 */
#include "document/about_help.h"
#include "document/settings_store.h"
#include "shell/about_help_ui.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_item_debug.h"
#include "shell/frm_main.h"
#include "shell/frm_splash.h"
#include "support/scripted_desktop.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Converts twips to pixels at 15 twips a pixel, which is 96 dpi. Adding 7 before the integer
// division rounds to the nearest pixel for positive sizes: px(7395) is 7402 / 15 = 493.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

class AboutHelpWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings left by an earlier run would change the addresses and help file the tests
        // expect, so the file goes before the window is built.
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore().CreateSettingKey(programKeyPath());
        window = scriptedWindow(dialogs);
        auto scriptedDesktop = std::make_unique<ScriptedDesktop>();
        // The plain pointer must be taken before the move below, which leaves scriptedDesktop
        // empty.
        desktop = scriptedDesktop.get();
        window->aboutHelp().setDesktop(std::move(scriptedDesktop));
        window->aboutHelp().setProgramDir(QStringLiteral(TAVISK_PROGRAM_DIR));
        window->show();
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, so nothing it might write while closing can outlast the file
        // removal that follows.
        window.reset();
        QFile::remove(SettingsStore::defaultFilePath());
    }

    // Records a failure with the missing name and still returns the null pointer, because the
    // ASSERT macros cannot be used in a function that returns a value.
    template <typename T> T *find(const QString &name) const
    {
        T *object = window->findChild<T *>(name);
        EXPECT_NE(object, nullptr) << name.toStdString();
        return object;
    }
    void trigger(const QString &item) const { find<QAction>(item)->trigger(); }
    // Writes to the settings file after the window already exists, so tests that call it also show
    // that the commands read their settings when triggered, not when the window is built.
    void setSetting(const QString &name, const QString &value) const
    {
        SettingsStore().WriteSetting(programKeyPath(), name, value, SettingsStore::Kind::Text);
    }
    frmSplash *aboutBox() const { return window->aboutHelp().aboutBox(); }

    // Both raw pointers observe objects the fixture does not own and are for use only while the
    // window lives.
    ScriptedDialogs *dialogs = nullptr;
    ScriptedDesktop *desktop = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(AboutHelpWindow, AboutShowsTheBoxModelessAndEnterOrExitPutsItAway)
{
    // The box does not exist until the command is first used.
    EXPECT_EQ(aboutBox(), nullptr);
    trigger(u"mnuAbout"_s);
    frmSplash *box = aboutBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->size(), QSize(px(7395), px(4245)));
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMinMaxButtonsHint);

    // Looks the label up anew at each call, so the version check after reopening reads the text as
    // it then stands.
    const auto label = [box](const char16_t *name) {
        return box->findChild<QLabel *>(QString::fromUtf16(name));
    };
    EXPECT_EQ(label(u"lblProductName")->text(), u"Tavisk"_s);
    EXPECT_EQ(label(u"lblVersion")->text(), u"Version "_s + QString::fromLatin1(AppVersion::Text));
    EXPECT_EQ(label(u"lblPlatform")->text(), u"Developed on Linux"_s);
    EXPECT_TRUE(label(u"lblProductName")->font().bold());
    EXPECT_EQ(label(u"lblProductName")->font().pointSizeF(), 24.0);
    EXPECT_EQ(label(u"lblVersion")->font().pointSizeF(), 12.0);
    EXPECT_EQ(label(u"lblPlatform")->font().pointSizeF(), 15.75);
    QLabel *link = label(u"Label7");
    EXPECT_EQ(link->text(), u"  Visit us on the web at https://tavisk.example"_s);
    EXPECT_EQ(link->accessibleName(), link->text());
    EXPECT_EQ(link->frameShape(), QFrame::Box);
    EXPECT_EQ(link->cursor().shape(), Qt::UpArrowCursor);
    auto *exit = box->findChild<QPushButton *>(u"cmdExit"_s);
    EXPECT_EQ(exit->text(), u"Exit"_s);
    EXPECT_TRUE(exit->isDefault());

    // The key goes to the box, not to the button, so this relies on Exit being the default button.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    trigger(u"mnuAbout"_s);
    // The same pointer shows that putting the box away only hides it; the count of one frmSplash
    // child below confirms that no second box was made.
    EXPECT_EQ(aboutBox(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(label(u"lblVersion")->text(), u"Version "_s + QString::fromLatin1(AppVersion::Text));
    QTest::mouseClick(exit, Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(window->findChildren<frmSplash *>().size(), 1);
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(AboutHelpWindow, TheLinkOpensTheMakersAddressFromTheSettingsAndReportsFailures)
{
    // Must come before the command, since the link's text is checked as soon as the box opens.
    setSetting(AboutSettings::makerAddressName(), u"https://brenwick.example/tavisk"_s);
    trigger(u"mnuAbout"_s);
    auto *link = aboutBox()->findChild<QLabel *>(u"Label7"_s);
    EXPECT_EQ(link->text(), u"  Visit us on the web at https://brenwick.example/tavisk"_s);

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(desktop->asked, QList<QUrl>{QUrl(u"https://brenwick.example/tavisk"_s)});
    EXPECT_TRUE(dialogs->shown().empty());

    // A press that ends outside the link is no click.
    QTest::mousePress(link, Qt::LeftButton);
    // The point is relative to the label, so (-5, -5) lies above and to the left of it. The count
    // stays at 1 from the earlier full click.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(desktop->asked.size(), 1);

    // Two failures in turn: first a browser is found but the page does not open, then no browser
    // is found. opens is still false the second time, so the missing browser decides which message
    // appears.
    desktop->opens = false;
    QTest::mouseClick(link, Qt::LeftButton);
    desktop->browserFound = false;
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(),
              (QStringList{u"Web Page not Opened"_s, u"Could not find associated Browser"_s}));
    EXPECT_EQ(dialogs->shown()[0].title, u"URL Failed"_s);
    EXPECT_EQ(dialogs->shown()[1].title, u"Browser Not Found"_s);
}

TEST_F(AboutHelpWindow, HelpOpensTheShippedGuideOrSaysThereIsNone)
{
    trigger(u"mnuHelp"_s);
    const QString guide = defaultHelpFile(QStringLiteral(TAVISK_PROGRAM_DIR));
    EXPECT_EQ(desktop->asked, QList<QUrl>{QUrl::fromLocalFile(guide)});
    EXPECT_TRUE(dialogs->shown().empty());

    // The setting is stored as empty text, not left out, and the document's file name is emptied
    // too, so neither names a help file.
    setSetting(AboutSettings::helpFileName(), QString());
    window->document().setText(QuoteField::FileName, QString());
    trigger(u"mnuHelp"_s);
    EXPECT_EQ(desktop->asked.size(), 1);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, u"Unable to display Help Contents. There is no Help "
                                        u"associated with this project."_s);
    EXPECT_EQ(dialogs->shown()[0].title, u"Tavisk"_s);
}

TEST_F(AboutHelpWindow, WithoutABrowserOnTheDesktopHelpOpensInTheWebBrowserPage)
{
    RecordingBrowser *browser = useRecordingBrowser(*window);
    // With no desktop browser, Help falls back to the window's own browser tab, index 1, without
    // asking the desktop and without the message the About link gives in that case.
    desktop->browserFound = false;
    trigger(u"mnuHelp"_s);
    const QString guide = defaultHelpFile(QStringLiteral(TAVISK_PROGRAM_DIR));
    EXPECT_EQ(browser->visited, QStringList{QUrl::fromLocalFile(guide).toString()});
    EXPECT_EQ(window->findChild<QTabWidget *>(u"SSTab2"_s)->currentIndex(), 1);
    EXPECT_TRUE(desktop->asked.empty());
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(AboutHelpWindow, ExportHtmlOnlyAnnouncesTheFeature)
{
    // The address is expected inside the message, directly before its closing full stop.
    setSetting(AboutSettings::contactAddressName(), u"ideas@brenwick.example"_s);
    trigger(u"mnuHTML"_s);
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"Maybe comming in a future release. If you would like to see this or "
                          u"any other feature, please write to ideas@brenwick.example."_s});
    EXPECT_TRUE(desktop->asked.empty());
}

TEST_F(AboutHelpWindow, ItemDebugShowsText1UntilAReaderWritesThenTheReadersText)
{
    trigger(u"mnuItemDebug"_s);
    frmItemDebug *debug = window->aboutHelp().itemDebugWindow();
    ASSERT_NE(debug, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(debug));
    EXPECT_EQ(debug->windowTitle(), u"Form1"_s);
    EXPECT_EQ(debug->size(), QSize(px(12300), px(7200)));
    auto *text = debug->findChild<QPlainTextEdit *>(u"txtItemDebug"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), u"Text1"_s);
    EXPECT_EQ(text->accessibleName(), u"Item Debug"_s);
    // In pixels this is a box at (8, 8) of 801 by 465 inside a window of 820 by 480.
    EXPECT_EQ(text->geometry(), QRect(px(120), px(120), px(12015), px(6975)));
    // Hidden so that the read below happens off screen; reopening must then bring back the same
    // window with the new text.
    debug->hide();

    // A real read by the Aberdeen Inc reader, which leaves its price line behind.
    useRecordingBrowser(*window)->location = u"http://aberdeen.test/list"_s;
    ScriptedDownloader *downloader = useScriptedDownloader(*window);
    const QByteArray priceLine = "<td><font size=\"1\">$1,299.00</font></td>";
    downloader->replies.push_back(
        {"<td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Server Board"
         "            </font></td>\r\n" +
             priceLine + "\r\n",
         std::nullopt});
    window->findChild<QAction *>(u"mnuAb"_s)->trigger();
    QTest::mouseClick(find<QPushButton>(u"cmdRead"_s), Qt::LeftButton);
    // Checks the catalogue's own text first, so a failed read is not mistaken for a display fault.
    ASSERT_EQ(window->catalogue().itemDebugText(), QString::fromLatin1(priceLine));

    trigger(u"mnuItemDebug"_s);
    EXPECT_EQ(window->aboutHelp().itemDebugWindow(), debug);
    EXPECT_TRUE(debug->isVisible());
    EXPECT_EQ(text->toPlainText(), QString::fromLatin1(priceLine));

    // While the window is on screen, a burst of writes ends with the last one shown.
    for (int i = 1; i <= 50; ++i)
        emit window->catalogue().itemDebugTextChanged(u"line %1"_s.arg(i));
    // Gives an update posted to the event loop its chance to run before the text is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(text->toPlainText(), u"line 50"_s);
}

TEST_F(AboutHelpWindow, TheItemDebugWindowIsMadeByTheFirstReadAndKeepsItsText)
{
    // Emits the signal directly in place of a read. The window must come into being and hold the
    // text without showing itself.
    emit window->catalogue().itemDebugTextChanged(u"first page line"_s);
    frmItemDebug *debug = window->aboutHelp().itemDebugWindow();
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->isVisible());
    EXPECT_EQ(debug->itemDebugText(), u"first page line"_s);
    trigger(u"mnuItemDebug"_s);
    EXPECT_EQ(debug->findChild<QPlainTextEdit *>(u"txtItemDebug"_s)->toPlainText(),
              u"first page line"_s);
}

TEST_F(AboutHelpWindow, ExitEndsTheProgramWithTheAboutBoxAndTheDebugWindow)
{
    trigger(u"mnuAbout"_s);
    trigger(u"mnuItemDebug"_s);
    // Both pointers are read again after the exit command, so the windows must be hidden by it and
    // not yet deleted.
    QWidget *box = aboutBox();
    QWidget *debug = window->aboutHelp().itemDebugWindow();
    trigger(u"mnuExit"_s);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(debug->isVisible());
    EXPECT_TRUE(dialogs->shown().empty());
}

// A store page kept on one line must not hold the window up: such a line is shown in rows,
// and nothing of it is lost.
TEST_F(AboutHelpWindow, AVeryLongLineIsShownInRowsWithNothingLost)
{
    trigger(u"mnuItemDebug"_s);
    frmItemDebug *debug = window->aboutHelp().itemDebugWindow();
    auto *text = debug->findChild<QPlainTextEdit *>(u"txtItemDebug"_s);
    QString page;
    // Makes 12293 characters, three full rows of 4096 and 5 over. As 4096 is not a multiple of 26,
    // the rows start with different letters (a, o, c, q), so swapped rows would show.
    for (int i = 0; i < 3 * 4096 + 5; ++i)
        page.append(QChar(u'a' + i % 26));
    const QString written = u"short line\r\n"_s + page;
    emit window->catalogue().itemDebugTextChanged(written);
    QCoreApplication::processEvents();
    // The window keeps the text exactly as written, CR LF included; only the display is split.
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole page.
    EXPECT_TRUE(debug->itemDebugText() == written);
    const QString shown = text->toPlainText();
    const QStringList rows = shown.split(u'\n');
    // One short line, three full rows and the remainder. The assertion also guards the indexing
    // below.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], u"short line"_s);
    EXPECT_EQ(rows[1].size(), 4096);
    EXPECT_EQ(rows[4].size(), 5);
    // Joining without a separator proves the breaks were only inserted and replaced no character.
    EXPECT_TRUE(rows.mid(1).join(QString()) == page);
}

} // namespace
