/*
 * Drives the price refresh through the main window's menu and buttons, with downloads and dialogs
 * replaced by scripted ones. A test gives the fetcher a page per link, triggers the refresh and,
 * with the fetcher on hold, lets pages arrive one by one through answerNext. That makes the
 * half-finished state visible: what is held, the progress text, and what Stop or closing the
 * window does. The outcome is then read from the report dialog, the ledger columns and the undo
 * history. A refresh that runs to its end reports after the event loop has turned, while Stop
 * reports before its click returns.
 */
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "shell/price_refresh_ui.h"
#include "support/ledger_rows.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_page_fetcher.h"
#include "support/test_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Starts a test with a two-row quote, both rows checked and linked, with an empty history and no
// page known to the fetcher yet.
class PriceRefreshWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = scriptedWindow(dialogs);
        auto scripted = std::make_unique<ScriptedPageFetcher>();
        // The window takes ownership on the next line, so this plain pointer is taken first; it
        // stays good as long as the window keeps this fetcher.
        fetcher = scripted.get();
        window->priceRefresh().setPageFetcher(std::move(scripted));
        // Every page holds one product, priced as its address's last part says.
        window->priceRefresh().setProductReader([](const QByteArray &page, const QString &address) {
            // The page's whole body becomes the price, so a page added as "189.00" offers 189.00
            // whatever its address is.
            return std::vector<ProductData>{{u"Part"_s, QString::fromUtf8(page), address, {}, {}}};
        });
        fillLedger(
            ledger(),
            {{u"Board"_s, u"$199.00"_s, true, u"1"_s, u"199.00"_s, u"https://shop.example/board"_s},
             {u"Case"_s, u"$60.00"_s, true, u"1"_s, u"60.00"_s, u"https://shop.example/case"_s}});
        // Gives the running total the tests start from: 199.00 + 60.00 = 259.00.
        updateRunningTotals(ledger(), *dialogs);
        // Must come after the rows are filled in: the quote then counts as unmodified with nothing
        // to undo, so a later undo step can come from the refresh alone.
        window->history().startOver();
    }

    Ledger &ledger() { return window->document().ledger(); }
    QAction *item(const QString &name) { return window->findChild<QAction *>(name); }
    void refresh() { item(u"mnuRefreshPrices"_s)->trigger(); }

    ScriptedDialogs *dialogs = nullptr;
    ScriptedPageFetcher *fetcher = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(PriceRefreshWindow, TheRefreshIsOneStepOfTheHistoryAndEndsWithTheReport)
{
    fetcher->addPage(u"https://shop.example/board"_s, "189.00");
    fetcher->addPage(u"https://shop.example/case"_s, "60.00");
    // Set before the refresh starts, so that the pages wait for answerNext and the state in
    // between can be checked.
    fetcher->hold = true;

    refresh();

    // The pages are on their way and the window goes on: the ledger and the other downloads
    // wait, the rest of the window answers.
    EXPECT_EQ(window->statusPanelText(2), u"Refreshing prices: 0 of 2"_s);
    EXPECT_TRUE(window->history().isLedgerHeld());
    for (const QString &name :
         {u"mnuRefreshPrices"_s, u"mnuAddRow"_s, u"mnuPaste"_s, u"mnuNew"_s, u"mnuOpen"_s})
        EXPECT_FALSE(item(name) && item(name)->isEnabled()) << name.toStdString();
    for (const QString &name : {u"cmdRead"_s, u"cmdGo"_s, u"cmdAdd1"_s, u"cmdAddWar"_s})
        EXPECT_FALSE(window->findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(item(u"mnuSave"_s)->isEnabled());
    EXPECT_TRUE(window->catalogue().stopButton()->isEnabled());
    fetcher->answerNext();
    EXPECT_EQ(window->statusPanelText(2), u"Refreshing prices: 1 of 2"_s);
    fetcher->answerNext();
    // The last page has been answered, but the end of the refresh is queued; the report appears
    // once the events are processed.
    EXPECT_TRUE(dialogs->shown().empty());
    QCoreApplication::processEvents();

    EXPECT_EQ(window->statusPanelText(2), QString());
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().title, u"Refresh Prices"_s);
    EXPECT_EQ(dialogs->shown().front().text,
              u"1 updated, 1 unchanged, 0 no price found, 0 failed.\n\n"
              u"Row 1  Board: updated $199.00 \u2192 $189.00\n"
              u"Row 2  Case: unchanged at $60.00"_s);
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Cost), (QStringList{u"$189.00"_s, u"$60.00"_s}));
    // 189.00 + 60.00, so the totals are worked out again along with the costs.
    EXPECT_EQ(ledger().text(2, LedgerColumn::RunningTotal), u"249.00"_s);
    EXPECT_EQ(item(u"mnuUndo"_s)->text().remove(u'&'), u"Undo Refresh Prices"_s);
    EXPECT_TRUE(window->history().isModified());
    // Everything held is back as it was.
    EXPECT_FALSE(window->history().isLedgerHeld());
    for (const QString &name :
         {u"mnuRefreshPrices"_s, u"mnuAddRow"_s, u"mnuNew"_s, u"mnuOpen"_s, u"mnuUndo"_s})
        EXPECT_TRUE(item(name)->isEnabled()) << name.toStdString();
    for (const QString &name : {u"cmdRead"_s, u"cmdGo"_s, u"cmdAdd1"_s, u"cmdAddWar"_s})
        EXPECT_TRUE(window->findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();

    item(u"mnuUndo"_s)->trigger();
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Cost), (QStringList{u"$199.00"_s, u"$60.00"_s}));
    EXPECT_EQ(ledger().text(2, LedgerColumn::RunningTotal), u"259.00"_s);
    EXPECT_FALSE(window->history().isModified());

    // A refresh that changes nothing is no step.
    item(u"mnuRedo"_s)->trigger();
    // Redo brought back $189.00 and $60.00, the prices the pages still give, so the next refresh
    // finds both unchanged. It also put the history at its newest step; from there one more step
    // would raise the count.
    const int steps = window->history().undoStack().count();
    fetcher->hold = false;
    refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->history().undoStack().count(), steps);
}

TEST_F(PriceRefreshWindow, StopEndsTheDownloadsAndTheRowsNotReachedFail)
{
    // These rows go below the fixture's two, making five rows to refresh.
    fillLedger(
        ledger(),
        {{u"Fan"_s, u"$5.00"_s, true, u"1"_s, u"5.00"_s, u"https://shop.example/fan"_s},
         {u"Disk"_s, u"$80.00"_s, true, u"1"_s, u"80.00"_s, u"https://shop.example/disk"_s},
         {u"Cable"_s, u"$3.00"_s, true, u"1"_s, u"3.00"_s, u"https://shop.example/cable"_s}});
    // All five pages exist, so a row that fails below does so because of Stop and not for want of
    // a page.
    for (const char *part : {"board", "case", "fan", "disk", "cable"})
        fetcher->addPage(u"https://shop.example/"_s + QLatin1StringView(part), "1.00");
    fetcher->hold = true;

    refresh();
    fetcher->answerNext();
    window->catalogue().stopButton()->click();

    // No events are processed after the click: Stop finishes the refresh and shows the report
    // itself.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().text,
              u"1 updated, 0 unchanged, 0 no price found, 4 failed.\n\n"
              u"Row 1  Board: updated $199.00 \u2192 $1.00\n"
              u"Row 2  Case: failed (stopped)\n"
              u"Row 3  Fan: failed (stopped)\n"
              u"Row 4  Disk: failed (stopped)\n"
              u"Row 5  Cable: failed (stopped)"_s);
    // One cancel ends the whole batch, although four rows were still without an answer.
    EXPECT_EQ(fetcher->cancels, 1);
    EXPECT_EQ(fetcher->inFlight(), 0);
    // A stopped refresh keeps the price it already had, and that too can be undone as one step.
    EXPECT_EQ(item(u"mnuUndo"_s)->text().remove(u'&'), u"Undo Refresh Prices"_s);
    EXPECT_TRUE(item(u"mnuRefreshPrices"_s)->isEnabled());
    // The end the refresh had queued comes to nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->shown().size(), 1u);
}

// Closing the window while the pages come is Stop first; the window then asks about the
// unsaved prices as any close does, with the rows as the refresh left them.
TEST_F(PriceRefreshWindow, ClosingTheWindowStopsTheRefreshThenAsksAboutTheChanges)
{
    window->show();
    fetcher->addPage(u"https://shop.example/board"_s, "189.00");
    fetcher->addPage(u"https://shop.example/case"_s, "59.00");
    fetcher->hold = true;
    // Queued beforehand because close() asks its question before it returns.
    dialogs->queueAnswer(Dialogs::Answer::Cancel);

    refresh();
    fetcher->answerNext();
    const bool closed = window->close();

    EXPECT_FALSE(closed);
    EXPECT_EQ(fetcher->cancels, 1);
    // The order matters: the report of the stopped refresh comes first, then the question about
    // saving.
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown().front().text,
              u"1 updated, 0 unchanged, 0 no price found, 1 failed.\n\n"
              u"Row 1  Board: updated $199.00 \u2192 $189.00\n"
              u"Row 2  Case: failed (stopped)"_s);
    EXPECT_EQ(dialogs->shown().back().text, u"Save changes to the quote?"_s);
    // Cancel keeps the window and the refreshed prices.
    EXPECT_TRUE(window->isVisible());
    // Case keeps $60.00 although its page offers 59.00, since that page was never answered.
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Cost), (QStringList{u"$189.00"_s, u"$60.00"_s}));
}

TEST_F(PriceRefreshWindow, WithoutARowToRefreshItSaysSo)
{
    // Each row misses one condition: Board has a web link but is unchecked, Case is checked but
    // its link is no web address.
    ledger().setChecked(1, false);
    ledger().setText(2, LedgerColumn::Link, u"ask Bob"_s);

    refresh();

    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There is no checked row with a web link whose price could be "
                          u"refreshed."_s});
    EXPECT_TRUE(fetcher->started.isEmpty());
    // The two edits above went straight to the ledger, past the history, and the refresh added no
    // step either.
    EXPECT_FALSE(item(u"mnuUndo"_s)->isEnabled());
}

} // namespace
