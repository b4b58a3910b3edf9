/*
 * Opens real modal Qt dialogs through QtDialogs and checks what they show and what they return. A
 * dialog call blocks until the dialog closes, so a test first arms whenOpen, whose timer then
 * fires inside the dialog's own event loop, copies what is shown into the test's locals and closes
 * it. The expectations run after the call has returned. Filter conversion and the choice of a
 * start folder are checked directly, without a dialog, and the folder last used is followed from
 * one QtDialogs object to the next through a shared SettingsStore.
 */
#include "document/settings_store.h"
#include "platform/qt_dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs an action on the modal dialog once it is open; the dialog is always closed, so a
// failing check never leaves the test waiting.
template <typename DialogType> void whenOpen(const std::function<void(DialogType *)> &action)
{
    // On the heap because whenOpen returns before the dialog exists; the timer deletes itself once
    // it has found its dialog.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // The cast gives null while no modal dialog is open or the active one is of another type,
        // and the timer then tries again 10 ms later.
        auto *dialog = qobject_cast<DialogType *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the action runs, so that no further tick can start it again. The deletion
        // is deferred because this code is still running from the timer's own signal.
        timer->stop();
        timer->deleteLater();
        action(dialog);
        // An action that closed the dialog itself keeps its result; one that left it open gets a
        // rejection, which lets the blocked call return.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

TEST(QtDialogs, MessageBoxesCarryTheApplicationTitleTheIconAndTheButtons)
{
    QtDialogs dialogs;
    QString title;
    QString text;
    // Starts at a value the box must not have, so the check for Information also proves that the
    // action ran.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    // No title is given here, and the application's own is expected in its place; the Warning box
    // below passes one and must keep it.
    EXPECT_EQ(
        dialogs.messageBox(u"Quote Saved."_s, Dialogs::Icon::Information, {}, Dialogs::Buttons::Ok),
        Dialogs::Answer::Ok);
    EXPECT_EQ(title, u"Tavisk"_s);
    EXPECT_EQ(text, u"Quote Saved."_s);
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    whenOpen<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(dialogs.ask(u"Replace it?"_s, Dialogs::Icon::Warning, u"Own Title"_s));
    EXPECT_EQ(title, u"Own Title"_s);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);

    // Without an icon or title argument, and answered Yes, so that both results of ask() are
    // covered.
    whenOpen<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(dialogs.ask(u"Replace it?"_s));
}

TEST(QtDialogs, AReportShowsItsTextToReadAndCloses)
{
    QtDialogs dialogs;
    QString title;
    QString text;
    QString accessibleName;
    bool readOnly = false;
    whenOpen<QDialog>([&](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *report = dialog->findChild<QPlainTextEdit *>(u"txtReport"_s);
        // A failed ASSERT leaves just this lambda, not the test; whenOpen then still closes the
        // dialog.
        ASSERT_NE(report, nullptr);
        text = report->toPlainText();
        accessibleName = report->accessibleName();
        readOnly = report->isReadOnly();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    dialogs.showReport(u"1 updated.\n\nRow 1  Board: updated $2.00 \u2192 $1.00"_s,
                       u"Refresh Prices"_s);
    EXPECT_EQ(title, u"Refresh Prices"_s);
    EXPECT_EQ(text, u"1 updated.\n\nRow 1  Board: updated $2.00 \u2192 $1.00"_s);
    // The title also serves as the text box's accessible name.
    EXPECT_EQ(accessibleName, u"Refresh Prices"_s);
    EXPECT_TRUE(readOnly);
}

TEST(QtDialogs, InputBoxGivesTheTypedTextOrEmptyWhenCancelled)
{
    QtDialogs dialogs;
    QString label;
    QString title;
    QString proposed;
    whenOpen<QInputDialog>([&](QInputDialog *dialog) {
        label = dialog->labelText();
        title = dialog->windowTitle();
        // Read before setTextValue() replaces it, otherwise the proposed "1" would be lost.
        proposed = dialog->textValue();
        dialog->setTextValue(u"3"_s);
        dialog->accept();
    });
    EXPECT_EQ(dialogs.inputBox(u"Enter a quantity."_s, u"Qunatity"_s, u"1"_s), u"3"_s);
    EXPECT_EQ(label, u"Enter a quantity."_s);
    EXPECT_EQ(title, u"Qunatity"_s);
    EXPECT_EQ(proposed, u"1"_s);

    whenOpen<QInputDialog>([](QInputDialog *dialog) { dialog->reject(); });
    // Cancelling gives an empty text, not the proposed "15".
    EXPECT_EQ(dialogs.inputBox(u"Enter new price."_s, u"New Price"_s, u"15"_s), QString());
}

TEST(QtDialogs, FiltersBecomeQtFilters)
{
    // This label already names its pattern, so nothing is added. "Pictures" below does not, so
    // "*.bmp;*.jpg" is appended in brackets with a space for the semicolon, and ";;" separates the
    // two filters.
    EXPECT_EQ(QtDialogs::qtFilter(u"Comma Delimited (*.csv)|*.csv"_s),
              u"Comma Delimited (*.csv)"_s);
    EXPECT_EQ(QtDialogs::qtFilter(u"Pictures|*.bmp;*.jpg|All (*.*)|*.*"_s),
              u"Pictures (*.bmp *.jpg);;All (*.*)"_s);
    EXPECT_EQ(QtDialogs::qtFilter(QString()), QString());
}

} // namespace

namespace {

TEST(QtDialogs, FileDialogsStartInTheFolderLastUsed)
{
    const QString home = TestEnvironment::freshFolder();
    const QString documents = home + u"/Documents"_s;
    const QString quotes = home + u"/quotes"_s;
    QDir().mkpath(quotes);
    const struct
    {
        const char *name;
        QString remembered;
        bool withDocuments;
        QString expected;
    } cases[] = {
        {"at first: home without Documents", QString(), false, home},
        {"at first: Documents when it exists", QString(), true, documents},
        {"the folder last used", quotes, true, quotes},
        {"a remembered folder that is gone", home + u"/gone"_s, true, documents},
    };
    // The cases share one home, so each first creates or removes Documents to suit itself. A
    // remembered folder wins if it exists, then Documents, then home.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withDocuments)
            QDir().mkpath(documents);
        else
            QDir(documents).removeRecursively();
        EXPECT_EQ(QtDialogs::startFolder(c.remembered, home), c.expected);
    }

    // Chosen in one dialog, the folder is where the next one starts, also after a restart.
    SettingsStore store(TestEnvironment::freshFolder() + u"/settings.ini"_s);
    const QString chosen = quotes + u"/acme.vlt"_s;
    QStringList startedIn;
    // Only arms the timer; the dialog is opened by the call that follows. The file is captured by
    // value because this parameter may be gone by the time the timer fires.
    const auto choose = [&](const QString &file) {
        whenOpen<QFileDialog>([&startedIn, file](QFileDialog *dialog) {
            startedIn.append(dialog->directory().absolutePath());
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept"); // protected in QFileDialog
        });
    };
    QtDialogs dialogs(nullptr, &store);
    choose(chosen);
    EXPECT_EQ(dialogs.saveFileName(u"Veltrane Quote (*.vlt)|*.vlt"_s), chosen);
    // A new object that is given the same store stands for the restart, so the folder has to reach
    // it through the store.
    QtDialogs afterRestart(nullptr, &store);
    whenOpen<QFileDialog>([&startedIn](QFileDialog *dialog) {
        startedIn.append(dialog->directory().absolutePath());
        dialog->reject();
    });
    EXPECT_EQ(afterRestart.openFileName(QString()), QString());
    // Guards the at(1) below, which needs both dialogs to have opened. The first entry is not
    // checked, as nothing had been remembered by then.
    ASSERT_EQ(startedIn.size(), 2);
    EXPECT_EQ(startedIn.at(1), quotes);
}

} // namespace
