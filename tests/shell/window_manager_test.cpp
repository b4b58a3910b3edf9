// The real window with its real dialogs on an X display run by a window manager (the tests run
// under tests/support/with_window_manager): focus, activation and key delivery as a user's
// desktop has them. Keys are typed through the X server, as a keyboard types them.
#include "document/charges.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/settings_store.h"
#include "shell/catalogue_ui.h"
#include "shell/frm_main.h"
#include "shell/price_refresh_ui.h"
#include "support/ledger_rows.h"
#include "support/local_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// X key symbols of the keys the tests type.
constexpr xcb_keysym_t KeyF2 = 0xffbf;
constexpr xcb_keysym_t KeyF3 = 0xffc0;
constexpr xcb_keysym_t KeyReturn = 0xff0d;
constexpr xcb_keysym_t KeyEscape = 0xff1b;
constexpr xcb_keysym_t KeyDelete = 0xffff;
constexpr xcb_keysym_t KeyControl = 0xffe3;

// A keyboard on the X server of the test's display: its keys reach the window with the input
// focus the way a real keyboard's do.
class XKeyboard
{
public:
    XKeyboard()
        : m_connection(xcb_connect(nullptr, nullptr))
    {}
    ~XKeyboard() { xcb_disconnect(m_connection); }
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    // Presses the keys in order, then lets them go in the reverse order.
    void type(const std::vector<xcb_keysym_t> &keys)
    {
        for (xcb_keysym_t key : keys)
            fake(XCB_KEY_PRESS, key);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            fake(XCB_KEY_RELEASE, *key);
        // A round trip: the server has taken the keys when it answers.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    void fake(uint8_t type, xcb_keysym_t key)
    {
        xcb_test_fake_input(m_connection, type, keycode(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_keycode_t keycode(xcb_keysym_t key)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            m_connection,
            xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (map) {
            const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
            const int perCode = map->keysyms_per_keycode;
            for (int i = 0; i < count * perCode && !found; ++i) {
                if (symbols[i] == key)
                    found = xcb_keycode_t(setup->min_keycode + i / perCode);
            }
            free(map);
        }
        EXPECT_NE(found, 0) << "no key on the keyboard gives " << std::hex << key;
        return found;
    }

    xcb_connection_t *m_connection;
};

// Answers every prompt that opens while it lives, as a user would: once the prompt has the
// focus, types the answer (digits) on the keyboard and presses Enter. Keeps the prompts' texts;
// any prompt beyond the answers given is cancelled, so that a test never hangs on one.
class PromptAnswerer
{
public:
    PromptAnswerer(XKeyboard &keyboard, QStringList answers)
        : m_keyboard(keyboard)
        , m_answers(std::move(answers))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerOpenPrompt(); });
        m_timer.start();
    }
    ~PromptAnswerer()
    {
        m_timer.stop();
        while (auto *prompt = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            prompt->reject();
    }

    const QStringList &prompts() const { return m_prompts; }

private:
    void answerOpenPrompt()
    {
        auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!prompt || !prompt->isActiveWindow() || prompt->property("answered").toBool())
            return;
        auto *box = prompt->findChild<QLineEdit *>();
        if (!box || !box->hasFocus())
            return;
        prompt->setProperty("answered", true);
        m_prompts.append(prompt->labelText());
        if (m_answers.isEmpty()) {
            prompt->reject();
            return;
        }
        // The proposed answer is selected: the first digit typed replaces it.
        box->selectAll();
        for (const QChar digit : m_answers.takeFirst())
            m_keyboard.type({xcb_keysym_t(digit.unicode())});
        m_keyboard.type({KeyReturn});
    }

    XKeyboard &m_keyboard;
    QStringList m_answers;
    QStringList m_prompts;
    QTimer m_timer;
};

class UnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s)
            << "run this test under tests/support/with_window_manager";
        ASSERT_TRUE(keyboard.connected());
        QFile::remove(SettingsStore::defaultFilePath());
        SettingsStore().CreateSettingKey(taxKeyPath());
        SettingsStore().WriteSetting(taxKeyPath(), u"Tax"_s, u"7.25"_s, SettingsStore::Kind::Text);
        // The window's own dialogs: real prompts and message boxes.
        window = std::make_unique<frmMain>();
        useRecordingBrowser(*window);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        if (window)
            window->hide();
    }

    template <typename T> T *find(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    Ledger &ledger() const { return window->document().ledger(); }
    QTableView *ledgerList() const
    {
        find<QTabWidget>(u"SSTab2"_s)->setCurrentIndex(0);
        return find<QTableView>(u"MSHFlexGrid1"_s);
    }
    // Waits until the totals line under the ledger reads the text, and returns what it reads.
    QString totalsLine(const QString &expected) const
    {
        auto *totals = find<QLabel>(u"lblTotals"_s);
        waitUntil([&] { return totals->text() == expected; }, 2000);
        return totals->text();
    }

    // Gives the widget the keyboard focus and waits until the window has it back.
    void focus(QWidget *widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return widget->hasFocus() && window->isActiveWindow(); }));
    }

    // Types the keys and waits until the prompts they open are answered and the window is
    // active again; then gives a second prompt, if one comes, the time to show.
    void typeAndSettle(const std::vector<xcb_keysym_t> &keys, const PromptAnswerer &answerer)
    {
        keyboard.type(keys);
        EXPECT_TRUE(waitUntil([&] {
            return !answerer.prompts().isEmpty() && !QApplication::activeModalWidget() &&
                   window->isActiveWindow();
        })) << "no prompt came, or it stayed open";
        QTest::qWait(300);
    }

    XKeyboard keyboard;
    std::unique_ptr<frmMain> window;
};

TEST_F(UnderWindowManager, F2AndF3AskOnceFromAHeaderBoxAndFromTheLedger)
{
    ledger().appendRow(u"Board"_s);
    ledger().setText(1, LedgerColumn::Cost, u"12.50"_s);
    ledger().appendRow(u"Case"_s);
    ledger().setText(2, LedgerColumn::Cost, u"10"_s);
    ledger().select(1);

    // F2 in a header box sets the quantity of the selected ledger row.
    focus(find<QLineEdit>(u"txtCustInfo1"_s));
    {
        PromptAnswerer answerer(keyboard, {u"3"_s, u"4"_s});
        typeAndSettle({KeyF2}, answerer);
        EXPECT_EQ(answerer.prompts(), QStringList{u"Enter a quantity."_s});
    }
    EXPECT_EQ(ledger().text(1, LedgerColumn::Qty), u"3"_s);
    EXPECT_EQ(ledger().text(1, LedgerColumn::ExtCost), u"37.50"_s);
    EXPECT_TRUE(ledger().text(2, LedgerColumn::Qty).isEmpty());
    EXPECT_TRUE(find<QLineEdit>(u"txtCustInfo1"_s)->text().isEmpty());

    // F3 in the ledger list sets every row's quantity with one answer.
    find<QTabWidget>(u"SSTab2"_s)->setCurrentIndex(0);
    focus(find<QTableView>(u"MSHFlexGrid1"_s));
    {
        PromptAnswerer answerer(keyboard, {u"2"_s, u"5"_s});
        typeAndSettle({KeyF3}, answerer);
        EXPECT_EQ(answerer.prompts(), QStringList{u"Enter a quantity."_s});
    }
    EXPECT_EQ(ledger().text(1, LedgerColumn::Qty), u"2"_s);
    EXPECT_EQ(ledger().text(2, LedgerColumn::Qty), u"2"_s);
    EXPECT_EQ(ledger().text(2, LedgerColumn::ExtCost), u"20.00"_s);
}

TEST_F(UnderWindowManager, DeleteThenUndoPutsTheRowAndTheTotalsBack)
{
    fillLedger(ledger(), {{u"Board"_s, u"100.00"_s, true, u"1"_s},
                          {u"Case"_s, u"40.00"_s, true, u"1"_s},
                          {u"Fan"_s, u"9.50"_s, true, u"1"_s}});
    ScriptedDialogs dialogs;
    updateRunningTotals(ledger(), dialogs);
    const QString allThree =
        u"Cost: $149.50    Price: $149.50    Margin: $0.00 (0%)    Tax (7.25%): "
        u"$10.84    Total: $160.34"_s;
    EXPECT_EQ(totalsLine(allThree), allThree);

    // The user clicks the second row, then presses Delete in the list.
    QTableView *list = ledgerList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, LedgerColumn::Cost)).center());
    ASSERT_EQ(ledger().selectedPosition(), 2);
    focus(list);
    keyboard.type({KeyDelete});
    ASSERT_TRUE(waitUntil([&] { return ledger().rowCount() == 2; }));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Item), QStringList({u"Board"_s, u"Fan"_s}));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::RunningTotal),
              QStringList({u"100.00"_s, u"109.50"_s}));
    const QString twoLeft =
        u"Cost: $109.50    Price: $109.50    Margin: $0.00 (0%)    Tax (7.25%): "
        u"$7.94    Total: $117.44"_s;
    EXPECT_EQ(totalsLine(twoLeft), twoLeft);

    // Ctrl+Z undoes the deletion: the row is back at its place, texts and sums as they were.
    keyboard.type({KeyControl, 'z'});
    ASSERT_TRUE(waitUntil([&] { return ledger().rowCount() == 3; }));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Item),
              QStringList({u"Board"_s, u"Case"_s, u"Fan"_s}));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Cost),
              QStringList({u"100.00"_s, u"40.00"_s, u"9.50"_s}));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Qty), QStringList({u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_TRUE(ledger().isChecked(2));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::RunningTotal),
              QStringList({u"100.00"_s, u"140.00"_s, u"149.50"_s}));
    EXPECT_EQ(totalsLine(allThree), allThree);

    // Nothing is left to undo; the deletion can be redone.
    auto *undo = find<QAction>(u"mnuUndo"_s);
    auto *redo = find<QAction>(u"mnuRedo"_s);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text().remove(u'&'), u"Undo"_s);
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text().remove(u'&'), u"Redo Delete Row"_s);
}

TEST_F(UnderWindowManager, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    auto *customer = find<QLineEdit>(u"txtCustInfo1"_s);
    focus(customer);
    keyboard.type({'a'});
    keyboard.type({'b'});
    ASSERT_TRUE(waitUntil([&] { return customer->text() == u"ab"_s; }));
    EXPECT_TRUE(window->isWindowModified());

    // The question is a real message box; once it has the focus the user presses Escape. A box
    // that never gets the focus is closed as cancelled, so that the test cannot hang on it.
    QStringList asked;
    const QDeadlineTimer giveUp(10000);
    QTimer answerer;
    answerer.setInterval(20);
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question || question->property("answered").toBool())
            return;
        if (giveUp.hasExpired()) {
            question->reject();
            return;
        }
        if (!question->isActiveWindow())
            return;
        question->setProperty("answered", true);
        asked.append(question->text());
        keyboard.type({KeyEscape});
    });
    answerer.start();
    // Cancel refuses the close, so the program does not end and later tests keep their loop.
    EXPECT_FALSE(window->close());
    answerer.stop();

    EXPECT_EQ(asked, QStringList{u"Save changes to the quote?"_s});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(customer->text(), u"ab"_s);
    EXPECT_EQ(window->document().text(QuoteField::CustInfo1), u"ab"_s);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(UnderWindowManager, SortingByCostOrdersByValueAndTheTotalsFollow)
{
    // As texts the costs would sort "10.00", "100.00", "9.00", "n/a".
    fillLedger(ledger(), {{u"Cable"_s, u"n/a"_s, true, u"1"_s},
                          {u"Board"_s, u"100.00"_s, true, u"1"_s},
                          {u"Fan"_s, u"9.00"_s, true, u"1"_s},
                          {u"Case"_s, u"10.00"_s, true, u"1"_s}});
    ScriptedDialogs dialogs;
    updateRunningTotals(ledger(), dialogs);

    QTableView *list = ledgerList();
    QHeaderView *header = list->horizontalHeader();
    const int middle = header->sectionViewportPosition(LedgerColumn::Cost) +
                       header->sectionSize(LedgerColumn::Cost) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(middle, header->height() / 2));

    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::Item),
              QStringList({u"Fan"_s, u"Case"_s, u"Board"_s, u"Cable"_s}));
    EXPECT_EQ(ledgerColumn(ledger(), LedgerColumn::RunningTotal),
              QStringList({u"9.00"_s, u"19.00"_s, u"119.00"_s, u"119.00"_s}));
    // The totals line reads the rows in their new order: the checked row that holds no number
    // is now the fourth.
    const QString notANumber =
        u"Totals: Type mismatch: the Cost of row 4 (Cable) holds \"n/a\", which is not a number."_s;
    EXPECT_EQ(totalsLine(notANumber), notANumber);
    // Without that row, the subtotal is the last running total.
    ledger().setChecked(4, false);
    const QString sums = u"Cost: $119.00    Price: $119.00    Margin: $0.00 (0%)    Tax (7.25%): "
                         u"$8.63    Total: $127.63"_s;
    EXPECT_EQ(totalsLine(sums), sums);
}

// Refresh Prices over 32 rows, one of whose pages trickles: the pages come while the window goes
// on, so a key typed meanwhile is answered at once, not once the slow page has ended.
TEST_F(UnderWindowManager, TheWindowAnswersKeysWhileARefreshWaitsForATricklingPage)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    const QByteArray product = R"(<html><head><script type="application/ld+json">
{"@type": "Product", "name": "Part", "offers": {"price": "2.00", "priceCurrency": "USD"}}
</script></head></html>)";
    server.setPage(u"/trickle"_s, product);
    server.setMisbehaviour(u"/trickle"_s, LocalHttpServer::Misbehaviour::Trickle);
    fillLedger(ledger(), {{u"Part 0"_s, u"$1.00"_s, true, {}, {}, server.url(u"/trickle"_s)}});
    for (int i = 1; i < 32; ++i) {
        const QString path = u"/p%1"_s.arg(i);
        server.setPage(path, product);
        fillLedger(ledger(), {{u"Part %1"_s.arg(i), u"$1.00"_s, true, {}, {}, server.url(path)}});
    }
    SettingsStore().CreateSettingKey(programKeyPath());
    SettingsStore().WriteSetting(programKeyPath(), u"DownloadDeadlineSeconds"_s, u"20"_s,
                                 SettingsStore::Kind::Text);
    auto *name = find<QLineEdit>(u"txtCustInfo1"_s);
    find<QTabWidget>(u"SSTab2"_s)->setCurrentIndex(3);
    focus(name);
    name->clear();

    window->findChild<QAction *>(u"mnuRefreshPrices"_s)->trigger();
    ASSERT_TRUE(waitUntil(
        [&] { return window->statusPanelText(2) == u"Refreshing prices: 31 of 32"_s; }, 15000))
        << window->statusPanelText(2).toStdString();

    QElapsedTimer answered;
    answered.start();
    keyboard.type({xcb_keysym_t('a')});
    ASSERT_TRUE(waitUntil([&] { return name->text() == u"a"_s; }, 5000));
    const qint64 milliseconds = answered.elapsed();
    // The key came while the slow page was still on its way.
    EXPECT_TRUE(window->priceRefresh().isRunning());
    RecordProperty("key_answered_ms", static_cast<int>(milliseconds));
    std::printf("The key was answered in %lld ms during the refresh.\n",
                static_cast<long long>(milliseconds));

    // Stop ends it; the report is closed as a user closes it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [] {
        if (auto *report = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            report->accept();
    });
    closer.start(50);
    window->catalogue().stopButton()->click();
    closer.stop();
    EXPECT_FALSE(window->priceRefresh().isRunning());
    EXPECT_EQ(ledger().text(2, LedgerColumn::Cost), u"$2.00"_s);
    EXPECT_EQ(ledger().text(1, LedgerColumn::Cost), u"$1.00"_s);
    QFile::remove(SettingsStore::defaultFilePath());
}

} // namespace
