// The real window with its real dialogs on an X display run by a window manager (the tests run
// under tests/support/with_window_manager): focus, activation and key delivery as a user's
// desktop has them. Keys are typed through the X server, as a keyboard types them.
#include "document/charges.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "shell/frm_main.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// X key symbols of the keys the tests type.
constexpr xcb_keysym_t KeyF2 = 0xffbf;
constexpr xcb_keysym_t KeyF3 = 0xffc0;
constexpr xcb_keysym_t KeyReturn = 0xff0d;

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

bool waitUntil(const std::function<bool()> &done, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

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
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerOpenPrompt(); });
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

} // namespace
