#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "shell/frm_main.h"
#include "shell/frm_message.h"
#include "shell/frm_print_prev.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Printing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<frmMain>(std::move(scripted));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Never a real printer from a test: a PDF file, or no file at all (no printer).
        window->printer().setOutputFormat(QPrinter::PdfFormat);
        window->printer().setOutputFileName(QString());
    }
    void TearDown() override
    {
        window->hide();
        window.reset();
    }
    void addRow(const QString &item, const QString &cost, const QString &qty, bool checked)
    {
        Ledger &ledger = window->document().ledger();
        const int p = ledger.appendRow(item);
        ledger.setText(p, LedgerColumn::Cost, cost);
        ledger.setText(p, LedgerColumn::Qty, qty);
        ledger.setText(p, LedgerColumn::ExtCost, qty.isEmpty() ? QString() : cost);
        ledger.setChecked(p, checked);
        Total_Grid(ledger, *dialogs);
    }
    void trigger(const QString &name) { window->findChild<QAction *>(name)->trigger(); }
    static bool blank(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
            }
        }
        return true;
    }
    QImage shownPage() const
    {
        const QLabel *page = window->printPreview()->findChild<QLabel *>(u"picPage"_s);
        return page->pixmap().toImage();
    }

    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(Printing, PreviewDrawsTheQuoteAndNamesBothFonts)
{
    window->document().setText(QuoteField::CustInfo1, u"Ann Smith"_s);
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    trigger(u"mnuPreview"_s);
    frmPrintPrev *preview = window->printPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->windowTitle().startsWith(u"Print Preview - Font is "_s))
        << preview->windowTitle().toStdString();
    EXPECT_TRUE(preview->windowTitle().contains(u" Printer - Font is "_s));
    EXPECT_FALSE(blank(shownPage()));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    // A preview run never shows the progress window.
    EXPECT_TRUE(!window->printProgress() || !window->printProgress()->isVisible());

    // Scrolling moves the page up by the given share of the window's width.
    preview->Do_Scroll_Open(50);
    EXPECT_EQ(preview->findChild<QLabel *>(u"picPage"_s)->y(), -qRound(preview->width() / 2.0));
}

TEST_F(Printing, AnEmptyLedgerHasNothingToPrint)
{
    trigger(u"mnuPreview"_s);
    ASSERT_NE(window->printPreview(), nullptr);
    EXPECT_TRUE(blank(shownPage()));
    EXPECT_EQ(dialogs->messages(), QStringList{u"There is no data to print."_s});
}

TEST_F(Printing, PrintingToAFileShowsTheProgressAndEndsTheJob)
{
    const QString pdf = TestEnvironment::freshFolder() + u"/quote.pdf"_s;
    window->printer().setOutputFileName(pdf);
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    trigger(u"mnuSend"_s);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    frmMessage *progress = window->printProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), u"Print Info"_s);
    EXPECT_EQ(progress->findChild<QLabel *>(u"Label3"_s)->text(), u"Print job is finished."_s);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    QTest::mouseClick(progress->findChild<QPushButton *>(u"cmdCancel"_s), Qt::LeftButton);
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(Printing, NoPrinterGivesThePrinterMessage)
{
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    trigger(u"mnuSend"_s);
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unrecognized error while trying to print to the "
                          u"selected objDisplay. Check to be sure that the objDisplay is on or "
                          u"that your network connection is up."_s});
}

} // namespace
