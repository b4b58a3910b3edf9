/*
 * Drives the main window and the quote browser it opens through their real menu actions and
 * widgets, with file dialogs and message boxes answered from a script. A test queues its answers
 * first and then triggers an action; the dialogs run inside that call, so the results can be
 * checked as soon as it returns. Opening a quote fills the document's header fields and the
 * browser's grid, while the ledger changes only through the browser's own load action. The fixture
 * gives each test a new window and no settings file, and fails a test that leaves a queued answer
 * unused.
 */
#include "document/charges.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "files/quote_browser_grid.h"
#include "shell/frm_main.h"
#include "shell/frm_qprev.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Scripted dialogs that can also look at the windows while a message box is up.
class WatchingDialogs : public ScriptedDialogs
{
public:
    // Runs inside the message box call, so it can record state that is gone again once the
    // triggering action returns. A callback that captures locals by reference must be reset before
    // those locals go out of scope.
    std::function<void()> onMessage;

    Answer messageBox(const QString &text, Icon icon, const QString &title,
                      Buttons buttons) override
    {
        // The callback comes before the scripted answer, so it sees the windows exactly as the
        // code under test left them when it asked.
        if (onMessage)
            onMessage();
        return ScriptedDialogs::messageBox(text, icon, title, buttons);
    }
};

int g_warnings = 0;
// countWarnings calls this without a null check, so it must hold the handler that
// qInstallMessageHandler returned for as long as countWarnings is installed.
QtMessageHandler g_previous = nullptr;

// Counts the model tester's complaints; the offscreen platform's own notes do not count.
void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category can be null, and qstrcmp would then compare against nothing useful, so it is
    // tested first. Messages of other types or categories are still passed on below, just not
    // counted.
    if ((type == QtWarningMsg || type == QtCriticalMsg) && context.category &&
        qstrcmp(context.category, "qt.modeltest") == 0)
        ++g_warnings;
    g_previous(type, context, message);
}

const QString missingLogoMessage =
    u"The picture listed in the quote can not be found. Please select a picture or click "
    u"cancel in the net dialog to continue without the image."_s;

// Destruction of the window comes after TearDown, because it is a member; the dialogs can
// therefore still be asked about unused answers there.
class QuoteBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings written by an earlier test, such as the editor name, would otherwise carry over
        // into the next one.
        QFile::remove(SettingsStore::defaultFilePath());
        // Also fills in the dialogs pointer, which is null until this call.
        window = scriptedWindow(dialogs);
        // Default starter for tests that should not launch an editor: being called at all is a
        // failure. The editor test installs its own in place of it.
        window->setProgramStarter([](const QString &program, const QStringList &) {
            ADD_FAILURE() << "an editor was started: " << program.toStdString();
            return false;
        });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Catches a dialog that was expected but never appeared: its answer would still be in the
    // queue.
    void TearDown() override { EXPECT_TRUE(dialogs->allAnswersUsed()); }

    // A missing widget is recorded as a failure but null is still returned, since a fatal gtest
    // assertion cannot be used in a function that returns a value. Callers that dereference the
    // result directly rely on the name being right.
    template <typename T> T *find(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    template <typename T> T *findInBrowser(const QString &name) const
    {
        // The browser does not exist before the first Open Quote and again after it is closed; the
        // lookup then yields null and a recorded failure instead of a crash here.
        T *widget = browser() ? browser()->findChild<T *>(name) : nullptr;
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    frmQPrev *browser() const { return window->quoteBrowser(); }
    QuoteDocument &doc() const { return window->document(); }
    Ledger &ledger() const { return doc().ledger(); }
    // Uses the grid's own row numbers, where the first data row is 1. The same row is index 0 in
    // the model that the view shows.
    QString cell(int row, int column) const { return browser()->grid().cell(row, column); }

    // The hand-made quote copied into a fresh folder under the given name, its logo line
    // replaced when a logo is given.
    static QString quoteFile(const QString &name = u"quote.vlt"_s,
                             const QString &logoLine = QString())
    {
        QFile source(QStringLiteral(TAVISK_FIXTURES "/shell/three_rows.vlt"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        // The fixture has an empty line after optCent where the logo path belongs. With
        // "/x/moved.png" given, "optCent", an empty line becomes "optCent", "/x/moved.png", with
        // the CRLF endings kept so that the following lines stay in their places.
        if (!logoLine.isEmpty())
            bytes.replace("optCent\r\n\r\n",
                          QByteArray("optCent\r\n" + logoLine.toUtf8() + "\r\n"));
        const QString path = TestEnvironment::freshFolder() + u'/' + name;
        QFile target(path);
        EXPECT_TRUE(target.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when target goes out of scope on return, before a
        // caller can open the path.
        target.write(bytes);
        return path;
    }

    static QString pictureFile(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = TestEnvironment::freshFolder() + u"/logo.png"_s;
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    void trigger(const QString &action) const { find<QAction>(action)->trigger(); }

    // File, "Open Quote", answering the open dialog with the path ("" cancels).
    void openQuote(const QString &path) const
    {
        // The answer has to be queued before the trigger, because the open dialog is asked for
        // while trigger() is still running.
        dialogs->queueFile(path);
        trigger(u"mnuOpen"_s);
    }

    WatchingDialogs *dialogs = nullptr;
    std::unique_ptr<frmMain> window;
};

// Follows one quote through both stages. The row put in the ledger beforehand shows that opening
// leaves the ledger alone and that loading replaces its rows instead of adding to them.
TEST_F(QuoteBrowser, OpensIntoTheHeaderAndTheBrowserAndLoadsIntoTheLedgerOnRequest)
{
    ledger().appendRow(u"Old row"_s);
    const QString path = quoteFile();
    openQuote(path);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // Message boxes and file dialogs are both recorded here, so a size of one means the open
    // dialog was the sole interruption.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].filter, u"Veltrane Quote (*.vlt)|*.vlt"_s);

    const std::pair<QString, QString> lines[] = {
        {u"txtDate"_s, u"03/14/2024"_s},         {u"txtCustInfo1"_s, u"Dana Whitfield"_s},
        {u"txtCustInfo6"_s, u"555-0142"_s},      {u"txtIntInfo1"_s, u"Sam Ortega"_s},
        {u"txtIntInfo6"_s, u"555-0101"_s},       {u"txtProductID"_s, u"Office Tower"_s},
        {u"txtWarItem"_s, u"1 Year Warranty"_s}, {u"txtWarCost"_s, u"49.00"_s},
    };
    for (const auto &[name, text] : lines)
        EXPECT_EQ(find<QLineEdit>(name)->text(), text) << name.toStdString();
    EXPECT_EQ(find<QPlainTextEdit>(u"txtPhrase"_s)->toPlainText(),
              u"Northgate Systems\nCustom PCs since 1998"_s);
    EXPECT_EQ(find<QPlainTextEdit>(u"txtFooter"_s)->toPlainText(), u"Prices good for 30 days."_s);
    EXPECT_TRUE(find<QRadioButton>(u"optCent"_s)->isChecked());
    EXPECT_EQ(doc().text(QuoteField::FileName), path);
    // The main window's title carries just the file name, whereas the browser's caption below
    // carries the full path.
    EXPECT_EQ(shownTitle(*window), QFileInfo(path).fileName() + u" \u2014 Tavisk"_s);

    // The browser shows the three rows and one empty row; its caption counts the rows.
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->isVisible());
    EXPECT_EQ(browser()->windowTitle(), path + u" - Total records = 3"_s);
    QTableView *view = findInBrowser<QTableView>(u"MSHFlexGrid1"_s);
    // Three records plus the trailing empty row give 4; the caption still counts 3.
    ASSERT_EQ(view->model()->rowCount(), 4);
    ASSERT_EQ(view->model()->columnCount(), 6);
    const QStringList shown[] = {
        {u"Mainboard"_s, u"1,234.56"_s, u"2"_s, u"http://example.com/board"_s, u"~CHECKED~"_s},
        {u"Tower case"_s, u"80.00"_s, u"1"_s, u"http://example.com/case"_s, u""_s},
        {u"Power supply"_s, u"45.50"_s, u"1"_s, u"http://example.com/psu"_s, u"~CHECKED~"_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(view->model()->index(row, column).data().toString(), shown[row][column])
                << row << ',' << column;
    }
    // After the read: the grid is back, column 0 is 5000 twips wide, the pointer is normal.
    EXPECT_TRUE(view->isVisible());
    // At 96 dots per inch a pixel is 15 twips, so 5000 / 15 = 333.3, which is cut to 333.
    EXPECT_EQ(view->columnWidth(0), 333);
    EXPECT_EQ(browser()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // Only "Load to ledger" brings the rows into the ledger.
    ASSERT_EQ(ledger().rowCount(), 1);
    EXPECT_EQ(ledger().text(1, LedgerColumn::Item), u"Old row"_s);
    // Kept so that the end of the test can tell the same window, hidden, from a new one.
    frmQPrev *loaded = browser();
    findInBrowser<QAction>(u"mnuLoad"_s)->trigger();
    EXPECT_TRUE(dialogs->messages().isEmpty());
    struct Row
    {
        bool checked;
        QStringList columns; // 0 to 6
    };
    // Columns 2 and 5 are running totals over checked rows. Row 1 gives 1,234.56 and 2 x 1,234.56
    // = 2,469.12. Row 2 is unchecked, so both totals stay, although its own line total of 80 is
    // still worked out. Row 3 adds 45.50 to each: 1,280.06 and 2,514.62. Column 4 is the line
    // total without separators or padding, hence "45.5".
    const Row expected[] = {
        {true,
         {u"Mainboard"_s, u"1,234.56"_s, u"1,234.56"_s, u"2"_s, u"2469.12"_s, u"2,469.12"_s,
          u"http://example.com/board"_s}},
        {false,
         {u"Tower case"_s, u"80.00"_s, u"1,234.56"_s, u"1"_s, u"80"_s, u"2,469.12"_s,
          u"http://example.com/case"_s}},
        {true,
         {u"Power supply"_s, u"45.50"_s, u"1,280.06"_s, u"1"_s, u"45.5"_s, u"2,514.62"_s,
          u"http://example.com/psu"_s}},
    };
    ASSERT_EQ(ledger().rowCount(), 3);
    // Ledger rows count from 1, the array from 0.
    for (int position = 1; position <= 3; ++position) {
        const Row &row = expected[position - 1];
        EXPECT_EQ(ledger().isChecked(position), row.checked) << position;
        for (int column = 0; column < row.columns.size(); ++column)
            EXPECT_EQ(ledger().text(position, column), row.columns[column])
                << position << ',' << column;
    }
    // Loading hides the browser; it is kept for the next open.
    EXPECT_FALSE(loaded->isVisible());
    EXPECT_EQ(browser(), loaded);
}

// The template is read like another quote, header and rows alike, but its path is not kept as the
// current file.
TEST_F(QuoteBrowser, OpeningTheTemplateLeavesNoCurrentFileName)
{
    const QString path = quoteFile(u"Shop Template.VLT"_s);
    openQuote(path);
    EXPECT_EQ(find<QLineEdit>(u"txtCustInfo1"_s)->text(), u"Dana Whitfield"_s);
    EXPECT_EQ(browser()->windowTitle(), path + u" - Total records = 3"_s);
    EXPECT_TRUE(doc().text(QuoteField::FileName).isEmpty());
    // So Save asks for a name instead of writing over the template.
    dialogs->queueFile(QString());
    trigger(u"mnuSave"_s);
    EXPECT_EQ(dialogs->shown().back().kind, ScriptedDialogs::Kind::SaveFile);
}

// The open dialog is cancelled twice, since the browser is created by the first attempt and reused
// by the second.
TEST_F(QuoteBrowser, CancellingTheOpenDialogChangesNothing)
{
    // Before any read, and after one: the quote stays as it is.
    openQuote(QString());
    // The browser is created and shown even though the dialog was cancelled; its caption stays at
    // the initial text until a file is read.
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->isVisible());
    EXPECT_EQ(browser()->windowTitle(), u"CSV Import"_s);
    EXPECT_EQ(shownTitle(*window), u"Tavisk"_s);
    EXPECT_TRUE(doc().text(QuoteField::FileName).isEmpty());

    const QString path = quoteFile();
    openQuote(path);
    frmQPrev *first = browser();
    const QString header = doc().text(QuoteField::CustInfo1);
    openQuote(QString());
    EXPECT_EQ(browser(), first);
    EXPECT_EQ(doc().text(QuoteField::FileName), path);
    EXPECT_EQ(doc().text(QuoteField::CustInfo1), header);
    EXPECT_EQ(shownTitle(*window), QFileInfo(path).fileName() + u" \u2014 Tavisk"_s);
    // The three rows were read into the browser but never loaded, so the ledger is still empty.
    EXPECT_EQ(ledger().rowCount(), 0);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // The grid was emptied before the dialog was shown, as every Open Quote does.
    EXPECT_EQ(browser()->grid().gridRows(), 2);
    EXPECT_TRUE(cell(1, 0).isEmpty());
}

// The message box comes up in the middle of the read, which is the one moment when the busy state
// can be observed. One case hides the grid during loading and cancels the picture dialog; the
// other leaves it visible and picks a picture.
TEST_F(QuoteBrowser, AMissingLogoAsksAndTheReadingGoesOnWhileTheBrowserIsBusy)
{
    const QString picture = pictureFile(30, 30);
    const struct
    {
        bool hideWhileLoading;
        QString answer; // to the picture dialog; empty cancels
    } cases[] = {{true, QString()}, {false, picture}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.hideWhileLoading);
        // Both cases share one window, so recorded dialogs and the logo from the previous pass are
        // wiped first; otherwise the exact comparisons below would see leftovers.
        dialogs->clear();
        doc().setLogoPicture(QImage());
        doc().setText(QuoteField::LogoPath, QString());
        // There is no browser yet on the first pass, so that case runs on the default, which is to
        // hide. It has to stay first in the table, or its setting must match the default.
        if (browser())
            findInBrowser<QCheckBox>(u"Check2"_s)->setChecked(test.hideWhileLoading);
        // Nothing creates moved.png, so the path in the quote points to a missing file.
        const QString path =
            quoteFile(u"quote.vlt"_s, TestEnvironment::freshFolder() + u"/moved.png"_s);

        // Starting values are chosen so that a callback that never runs fails the test: both busy
        // flags would stay false.
        bool gridShown = true;
        bool windowBusy = false;
        bool gridBusy = false;
        dialogs->onMessage = [&] {
            QTableView *view = browser()->gridView();
            gridShown = view->isVisible();
            windowBusy = browser()->cursor().shape() == Qt::WaitCursor;
            gridBusy = view->cursor().shape() == Qt::WaitCursor;
        };
        // Answers are used in order: the quote for the open dialog first, then the reply to the
        // picture dialog that follows the message.
        dialogs->queueFile(path);
        dialogs->queueFile(test.answer);
        trigger(u"mnuOpen"_s);
        // The callback refers to locals of this loop pass and must not outlive them.
        dialogs->onMessage = nullptr;

        EXPECT_EQ(dialogs->messages(), QStringList{missingLogoMessage});
        EXPECT_EQ(dialogs->shown().back().kind, ScriptedDialogs::Kind::OpenFile);
        EXPECT_EQ(gridShown, !test.hideWhileLoading);
        EXPECT_TRUE(windowBusy);
        EXPECT_TRUE(gridBusy);
        EXPECT_TRUE(browser()->gridView()->isVisible());
        EXPECT_EQ(browser()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(browser()->gridView()->cursor().shape(), Qt::ArrowCursor);

        // On cancel the path ends up empty; the missing file's path from the quote is not kept.
        EXPECT_EQ(doc().text(QuoteField::LogoPath), test.answer);
        EXPECT_EQ(doc().logoPicture().isNull(), test.answer.isEmpty());
        EXPECT_EQ(find<QLabel>(u"picLogo"_s)->pixmap().isNull(), test.answer.isEmpty());
        // The rest of the file was read.
        EXPECT_EQ(doc().text(QuoteField::WarCost), u"49.00"_s);
        EXPECT_EQ(browser()->windowTitle(), path + u" - Total records = 3"_s);
    }
}

// The hidden controls and the grid hold the same settings, and this test checks the transfer in
// both directions, along with the window's layout and menu.
TEST_F(QuoteBrowser, TheWindowAndItsHiddenSettings)
{
    openQuote(QString());
    frmQPrev *shown = browser();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), u"frmQPrev"_s);
    EXPECT_TRUE(shown->isWindow());
    EXPECT_FALSE(shown->isModal());
    const QList<QAction *> menus = shown->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), u"Operations"_s);
    EXPECT_EQ(menus[0]->menu()->objectName(), u"mnuOperations"_s);
    ASSERT_EQ(menus[0]->menu()->actions().size(), 1);
    EXPECT_EQ(menus[0]->menu()->actions()[0]->objectName(), u"mnuLoad"_s);
    EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), u"Load to ledger"_s);

    // A read-only grid of even rows that fills the window at any size.
    QTableView *view = findInBrowser<QTableView>(u"MSHFlexGrid1"_s);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    for (const QSize size : {QSize(640, 400), QSize(300, 150), QSize(1000, 700)}) {
        shown->resize(size);
        // Lets the layout settle, so the geometry read below belongs to the new size.
        QCoreApplication::processEvents();
        const QRect inner(0, shown->menuBar()->height(), shown->width(),
                          shown->height() - shown->menuBar()->height());
        EXPECT_EQ(view->geometry(), inner) << size.width() << 'x' << size.height();
    }

    auto *delimiter = findInBrowser<QLineEdit>(u"Text1"_s);
    auto *takeColumnCount = findInBrowser<QCheckBox>(u"Check1"_s);
    auto *hideWhileLoading = findInBrowser<QCheckBox>(u"Check2"_s);
    for (QWidget *hidden :
         {static_cast<QWidget *>(delimiter), static_cast<QWidget *>(takeColumnCount),
          static_cast<QWidget *>(hideWhileLoading)})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(delimiter->text(), u","_s);
    EXPECT_TRUE(takeColumnCount->isChecked());
    EXPECT_TRUE(hideWhileLoading->isChecked());

    // The controls set the grid's settings, and show what the grid holds.
    takeColumnCount->setChecked(false);
    hideWhileLoading->setChecked(false);
    EXPECT_FALSE(shown->grid().takeColumnCount());
    EXPECT_FALSE(shown->grid().hideWhileLoading());
    // These two go straight to the grid, bypassing the controls. After the next Open Quote the
    // controls must show the grid's values, not the ones set through them earlier.
    shown->grid().setDelimiter(u";"_s);
    shown->grid().setTakeColumnCount(true);
    openQuote(QString());
    EXPECT_EQ(delimiter->text(), u";"_s);
    EXPECT_TRUE(takeColumnCount->isChecked());

    // An empty delimiter stops Open Quote before its dialog.
    delimiter->clear();
    EXPECT_TRUE(shown->grid().delimiter().isEmpty());
    // Forgets the earlier open dialogs, so that the single entry expected below can only be the
    // message. No file answer is queued, because the open dialog must not be reached.
    dialogs->clear();
    trigger(u"mnuOpen"_s);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, u"Enter the delimiter character in the text box."_s);
    EXPECT_EQ(dialogs->shown()[0].icon, Dialogs::Icon::None);
}

// Delimiter and hide setting are changed first, so that the defaults found after reopening prove a
// new window and not the old one shown again.
TEST_F(QuoteBrowser, ClosingTheBrowserDiscardsItAndTheNextOpenStartsAfresh)
{
    openQuote(quoteFile());
    // A QPointer turns null when the object is deleted, which makes the deletion itself testable.
    QPointer<frmQPrev> closed = browser();
    ASSERT_TRUE(closed);
    findInBrowser<QLineEdit>(u"Text1"_s)->setText(u";"_s);
    findInBrowser<QCheckBox>(u"Check2"_s)->setChecked(false);

    EXPECT_TRUE(closed->close());
    // The main window lets go of the browser at once, before the object itself is deleted.
    EXPECT_EQ(browser(), nullptr);
    // deleteLater() only posts an event, and processEvents() does not normally deliver it at the
    // level where it was posted, so it is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    openQuote(QString());
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->isVisible());
    EXPECT_EQ(browser()->windowTitle(), u"CSV Import"_s);
    EXPECT_EQ(browser()->grid().delimiter(), u","_s);
    EXPECT_TRUE(browser()->grid().takeColumnCount());
    EXPECT_TRUE(browser()->grid().hideWhileLoading());
    EXPECT_EQ(findInBrowser<QLineEdit>(u"Text1"_s)->text(), u","_s);
    EXPECT_TRUE(findInBrowser<QCheckBox>(u"Check2"_s)->isChecked());
    EXPECT_EQ(browser()->gridView()->model()->rowCount(), 1);
}

// Reopens without first delivering the deferred deletion. The late end of the old window must not
// clear the main window's reference to the new one.
TEST_F(QuoteBrowser, ClosingBeforeTheOldWindowIsGoneStillGivesAFreshOne)
{
    openQuote(QString());
    QPointer<frmQPrev> closed = browser();
    closed->close();
    openQuote(QString());
    EXPECT_NE(browser(), closed.data());
    // Delivers a deletion that is still pending; the checks after it then show that the new
    // browser survived.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->isVisible());
}

// New Quote clears the rows and the file name, while the header fields and the browser with its
// caption stay, so the next quote can start from the same customer and shop text.
TEST_F(QuoteBrowser, NewQuoteEmptiesTheLedgerAndTheFileNameButKeepsTheRest)
{
    const QString path = quoteFile();
    openQuote(path);
    findInBrowser<QAction>(u"mnuLoad"_s)->trigger();
    ASSERT_EQ(ledger().rowCount(), 3);

    trigger(u"mnuNew"_s);
    EXPECT_EQ(ledger().rowCount(), 0);
    EXPECT_TRUE(doc().text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(find<QLineEdit>(u"txtCustInfo1"_s)->text(), u"Dana Whitfield"_s);
    EXPECT_EQ(find<QPlainTextEdit>(u"txtPhrase"_s)->toPlainText(),
              u"Northgate Systems\nCustom PCs since 1998"_s);
    // New Quote leaves no file's name in the title.
    EXPECT_EQ(shownTitle(*window), u"Tavisk"_s);
    EXPECT_EQ(browser()->windowTitle(), path + u" - Total records = 3"_s);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(QuoteBrowser, OpenInNotepadStartsTheEditorWithTheQuoteAsOneArgument)
{
    // The key is created before the value is written into it.
    SettingsStore().CreateSettingKey(programKeyPath());
    SettingsStore().WriteSetting(programKeyPath(), u"Editor"_s, u"fake-editor"_s,
                                 SettingsStore::Kind::Text);
    // Spaces, both kinds of quotes and shell characters would split or change the name if it went
    // through a command line; it has to arrive as one unchanged list element.
    const QString tricky = u"/tmp/a b's \"quote\"; $(touch x) & more.vlt"_s;
    const struct
    {
        QString fileName;
        bool starts;
        QStringList arguments;
        QStringList messages;
    } cases[] = {
        {tricky, true, {tricky}, {}},
        {QString(), true, {}, {}},
        {tricky,
         false,
         {tricky},
         {u"The text editor \"fake-editor\" could not be started. Name the editor to use in the "
          u"value \"Editor\" of the settings file, or in the VISUAL environment variable."_s}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.fileName.toStdString());
        dialogs->clear();
        doc().setText(QuoteField::FileName, test.fileName);
        QStringList programs;
        QList<QStringList> arguments;
        // Takes the place of the failing starter from SetUp. It records each call and returns the
        // case's result, where false stands for an editor that could not start.
        window->setProgramStarter([&](const QString &program, const QStringList &args) {
            programs.append(program);
            arguments.append(args);
            return test.starts;
        });
        trigger(u"mnuNote"_s);
        EXPECT_EQ(programs, QStringList{u"fake-editor"_s});
        // Comparing the whole list also checks that there was exactly one call.
        EXPECT_EQ(arguments, QList<QStringList>{test.arguments});
        EXPECT_EQ(dialogs->messages(), test.messages);
    }
}

TEST_F(QuoteBrowser, ClickingTheLogoChoosesAPicture)
{
    // The logo sits on another tab; it must be shown and laid out before its size is read and it
    // is clicked.
    find<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *logo = find<QLabel>(u"picLogo"_s);
    const QSize room = logo->contentsRect().size();
    const QString picture = pictureFile(400, 100);

    dialogs->queueFile(picture);
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(doc().text(QuoteField::LogoPath), picture);
    // Scaled to fit the box, four times as wide as high.
    const QSize shown = logo->pixmap().deviceIndependentSize().toSize();
    EXPECT_EQ(shown.width(), room.width());
    EXPECT_LE(shown.height(), room.height());
    // Whole-pixel heights make the ratio inexact: a width of 150 needs 37.5, and 37 or 38 gives
    // 4.05 or 3.95, both within 0.1.
    EXPECT_NEAR(shown.width() / double(shown.height()), 4.0, 0.1);

    // A file that is no picture is reported and the logo stays.
    const QString notPicture = TestEnvironment::freshFolder() + u"/notes.png"_s;
    QFile text(notPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\r\n");
    // Closed here so that the bytes are on disk before the click reads them.
    text.close();
    dialogs->queueFile(notPicture);
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in modProcedures PicLogo_Click. "
                          u"Error: 481    Invalid picture"_s});
    EXPECT_EQ(doc().text(QuoteField::LogoPath), picture);
    EXPECT_FALSE(logo->pixmap().isNull());

    // Cancelling and the right button change nothing.
    dialogs->clear();
    dialogs->queueFile(QString());
    QTest::mouseClick(logo, Qt::LeftButton);
    QTest::mouseClick(logo, Qt::RightButton);
    // One dialog for two clicks: the left click's, which was cancelled. The right click opened
    // none.
    EXPECT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(doc().text(QuoteField::LogoPath), picture);

    // No picture, nothing shown.
    doc().setLogoPicture(QImage());
    EXPECT_TRUE(logo->pixmap().isNull());
}

// Qt's model tester listens to the grid during a read, a load to the ledger, a second read and a
// cancelled open, and reports wrongly announced changes as warnings.
TEST_F(QuoteBrowser, TheGridKeepsTheModelContractThroughReadsAndLoads)
{
    // The tester needs an existing grid, and this cancelled open creates the browser. Later opens
    // reuse it, so the tester stays attached to the right model.
    openQuote(QString());
    g_warnings = 0;
    g_previous = qInstallMessageHandler(countWarnings);
    {
        QAbstractItemModelTester tester(&browser()->grid(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        openQuote(quoteFile());
        findInBrowser<QAction>(u"mnuLoad"_s)->trigger();
        openQuote(quoteFile(u"second.vlt"_s));
        openQuote(QString());
    }
    qInstallMessageHandler(g_previous);
    EXPECT_EQ(g_warnings, 0);
    // The rows come from the one load; the second read and the cancelled open did not touch the
    // ledger.
    EXPECT_EQ(ledger().rowCount(), 3);
}

// Fills the grid directly, without a file, to check that a very large quote is shown with fixed
// row heights and no widget per cell.
TEST_F(QuoteBrowser, AFullGridIsAModelWithUniformRows)
{
    openQuote(QString());
    QuoteBrowserGrid &grid = browser()->grid();
    grid.beginLoad();
    grid.setGridColumns(5);
    // Row 0 counts here but not in the model, so 32768 grid rows give the 32767 model rows
    // expected below.
    grid.setGridRows(32768);
    for (int row = 1; row <= 32767; ++row) {
        grid.setCell(row, 0, u"Item %1"_s.arg(row));
        grid.setCell(row, 1, u"1.00"_s);
    }
    grid.endLoad();

    QTableView *view = browser()->gridView();
    // Switches the busy state on and off again after the rows are in, so the view is checked after
    // it has been through both states.
    browser()->setBusy(true);
    browser()->setBusy(false);
    QCoreApplication::processEvents();
    view->scrollToBottom();
    QCoreApplication::processEvents();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();

    ASSERT_EQ(view->model()->rowCount(), 32767);
    // Halfway down 32767 rows the top visible row is around 16,000; the low limit of 10000 leaves
    // room for the height of the view.
    EXPECT_GT(view->rowAt(0), 10000);
    EXPECT_EQ(view->indexWidget(view->model()->index(0, 0)), nullptr);
    // Rows sized one by one to their contents would take seconds at this size.
    EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

} // namespace
