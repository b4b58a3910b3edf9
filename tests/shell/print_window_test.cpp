#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "platform/print_output.h"
#include "shell/frm_main.h"
#include "shell/frm_message.h"
#include "shell/frm_options.h"
#include "shell/frm_print_prev.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

class Printing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = scriptedWindow(dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Never a real printer from a test: a PDF file, or no file at all. The window tests
        // see no print server, so without a file there is no printer, on any machine.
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
        updateRunningTotals(ledger, *dialogs);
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
        // Every page, one under the other, as the window draws them.
        auto *page = window->printPreview()->findChild<QWidget *>(u"picPage"_s);
        return page->grab().toImage();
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
    EXPECT_EQ(preview->findChild<QWidget *>(u"picPage"_s)->y(), -qRound(preview->width() / 2.0));
}

TEST_F(Printing, ALongQuoteGoesOnToPagesUnderTheFirstReachedByScrolling)
{
    for (int i = 1; i <= 150; ++i)
        addRow(u"Part %1"_s.arg(i), u"10"_s, u"1"_s, true);
    trigger(u"mnuPreview"_s);
    frmPrintPrev *preview = window->printPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    ASSERT_GE(preview->pageCount(), 2);

    // The pages stand one under the other; the last one's bottom comes into view at the
    // scroll bar's end, and not before.
    const auto *page = preview->findChild<QWidget *>(u"picPage"_s);
    const int paperHeight = qRound(window->printerSurface().pageHeight() / 15.0);
    EXPECT_GT(page->height(), preview->pageCount() * paperHeight);
    auto *scroll = preview->findChild<QScrollBar *>(u"VScroll1"_s);
    EXPECT_GT(scroll->maximum(), 100);
    scroll->setValue(scroll->maximum());
    EXPECT_GE(-page->y() + preview->height(), page->height());
    scroll->setValue(scroll->maximum() - 1);
    EXPECT_LT(-page->y() + preview->height(), page->height());
    // Every page carries something: the last one begins where the page before it ends.
    const int pitch = (page->height() + 8) / preview->pageCount();
    for (int p = 0; p < preview->pageCount(); ++p)
        EXPECT_FALSE(blank(shownPage().copy(0, p * pitch, page->width(), paperHeight))) << p;

    // A short quote afterwards is one page again, with the scroll range of one page.
    window->document().ledger().clear();
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    trigger(u"mnuPreview"_s);
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_EQ(page->height(), paperHeight);
    EXPECT_EQ(scroll->maximum(), 100);
}

// A turn of the wheel over a widget of the preview, by notches (positive: away from the user).
void turnWheel(QWidget *over, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
}

TEST_F(Printing, ThePreviewScrollsWithTheWheelAndTheKeysAndNamesThePageInView)
{
    for (int i = 1; i <= 150; ++i)
        addRow(u"Part %1"_s.arg(i), u"10"_s, u"1"_s, true);
    trigger(u"mnuPreview"_s);
    frmPrintPrev *preview = window->printPreview();
    ASSERT_NE(preview, nullptr);
    const int pages = preview->pageCount();
    ASSERT_GE(pages, 2);
    auto *page = preview->findChild<QWidget *>(u"picPage"_s);
    auto *scroll = preview->findChild<QScrollBar *>(u"VScroll1"_s);
    auto *print = preview->findChild<QPushButton *>(u"cmdPrint"_s);
    auto *label = preview->findChild<QLabel *>(u"lblPage"_s);
    ASSERT_NE(label, nullptr);
    const auto pageText = [pages](int n) {
        return u"Page %1 of %2"_s.arg(n).arg(pages);
    };
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(label->text(), pageText(1));
    EXPECT_EQ(label->accessibleName(), label->text());

    // The wheel over the page, or over the button on it, moves the scroll bar as it would.
    const int notch = QApplication::wheelScrollLines() * scroll->singleStep();
    turnWheel(page, -2);
    EXPECT_EQ(scroll->value(), 2 * notch);
    EXPECT_EQ(page->y(), -qRound(2 * notch / 100.0 * preview->width()));
    turnWheel(print, 1);
    EXPECT_EQ(scroll->value(), notch);
    turnWheel(page, 5);
    EXPECT_EQ(scroll->value(), 0);

    // Page Down moves by the view's height; End shows the last page, Home the first.
    QTest::keyClick(print, Qt::Key_PageDown);
    EXPECT_NEAR(-page->y(), preview->height(), preview->width() / 100.0);
    QTest::keyClick(print, Qt::Key_PageUp);
    EXPECT_EQ(scroll->value(), 0);
    QTest::keyClick(print, Qt::Key_End);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    EXPECT_EQ(label->text(), pageText(pages));
    QTest::keyClick(print, Qt::Key_Home);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(label->text(), pageText(1));
    // The second page is named once it takes most of the view.
    const int pitch = qRound(window->printerSurface().pageHeight() / 15.0) + 8;
    scroll->setValue(qRound(100.0 * (pitch - preview->height() / 2 + 10) / preview->width()));
    EXPECT_EQ(label->text(), pageText(2));
    scroll->setValue(qRound(100.0 * (pitch - preview->height() / 2 - 10) / preview->width()));
    EXPECT_EQ(label->text(), pageText(1));

    // A new preview starts at the top.
    scroll->setValue(scroll->maximum());
    trigger(u"mnuPreview"_s);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(page->y(), 0);
    EXPECT_EQ(label->text(), pageText(1));

    // Escape closes the window, which goes with its pages.
    QTest::keyClick(print, Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->printPreview(), nullptr);
}

TEST_F(Printing, ThePreviewFitsThePagesToTheWindowAndComesBackToFullSize)
{
    for (int i = 1; i <= 150; ++i)
        addRow(u"Part %1"_s.arg(i), u"10"_s, u"1"_s, true);
    trigger(u"mnuPreview"_s);
    frmPrintPrev *preview = window->printPreview();
    ASSERT_NE(preview, nullptr);
    auto *page = preview->findChild<QWidget *>(u"picPage"_s);
    auto *scroll = preview->findChild<QScrollBar *>(u"VScroll1"_s);
    auto *print = preview->findChild<QPushButton *>(u"cmdPrint"_s);
    auto button = [&](const QString &name) {
        auto *found = preview->findChild<QPushButton *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    };
    const std::pair<QString, QString> views[] = {{u"cmdFullSize"_s, u"Full Size"_s},
                                                 {u"cmdFitWidth"_s, u"Fit Width"_s},
                                                 {u"cmdWholePage"_s, u"Whole Page"_s}};
    for (const auto &[name, caption] : views) {
        EXPECT_EQ(button(name)->text(), caption);
        EXPECT_EQ(button(name)->accessibleName(), caption);
    }
    const QSize paper(qRound(window->printerSurface().pageWidth() / 15.0),
                      qRound(window->printerSurface().pageHeight() / 15.0));
    const QSize fullWindow = preview->size();
    EXPECT_TRUE(button(u"cmdFullSize"_s)->isChecked());
    EXPECT_EQ(preview->zoom(), frmPrintPrev::Zoom::FullSize);

    // Whole page: the first page stands whole in the view, left of the scroll bar.
    QTest::mouseClick(button(u"cmdWholePage"_s), Qt::LeftButton);
    EXPECT_EQ(preview->zoom(), frmPrintPrev::Zoom::WholePage);
    EXPECT_TRUE(button(u"cmdWholePage"_s)->isChecked());
    EXPECT_FALSE(button(u"cmdFullSize"_s)->isChecked());
    const int count = preview->pageCount();
    const int shownHeight = (page->height() - 8 * (count - 1)) / count;
    EXPECT_LE(shownHeight, preview->height());
    EXPECT_GE(page->y(), -1);
    EXPECT_LE(page->x() + page->width(), scroll->x());
    EXPECT_FALSE(blank(page->grab(QRect(0, 0, page->width(), shownHeight)).toImage()));
    // The last page is still reached, and no further.
    scroll->setValue(scroll->maximum());
    EXPECT_GE(-page->y() + preview->height(), page->height());
    EXPECT_LT(-page->y(), page->height());

    // Fit width: the page fills the room left of the scroll bar; the user may size the window.
    QTest::mouseClick(button(u"cmdFitWidth"_s), Qt::LeftButton);
    EXPECT_GT(page->width(), scroll->x() - 24);
    EXPECT_LE(page->x() + page->width(), scroll->x());
    preview->resize(400, 300);
    EXPECT_EQ(preview->size(), QSize(400, 300));
    EXPECT_LE(page->x() + page->width(), scroll->x());
    EXPECT_GT(page->width(), scroll->x() - 24);
    EXPECT_EQ(scroll->height(), 300);

    // Ctrl and the wheel: a notch closer goes back to full size, where the resize rule holds.
    turnWheel(print, 1, Qt::ControlModifier);
    EXPECT_EQ(preview->zoom(), frmPrintPrev::Zoom::FullSize);
    EXPECT_TRUE(button(u"cmdFullSize"_s)->isChecked());
    EXPECT_EQ(preview->size(), fullWindow);
    EXPECT_EQ(page->width(), paper.width());
    EXPECT_EQ(page->x(), 0);
    scroll->setValue(50);
    EXPECT_EQ(page->y(), -qRound(preview->width() / 2.0));
    // Further away, a notch at a time, and over the scroll bar too.
    turnWheel(page, -1, Qt::ControlModifier);
    EXPECT_EQ(preview->zoom(), frmPrintPrev::Zoom::FitWidth);
    turnWheel(scroll, -3, Qt::ControlModifier);
    EXPECT_EQ(preview->zoom(), frmPrintPrev::Zoom::WholePage);
    turnWheel(scroll, 2, Qt::ControlModifier);
    EXPECT_EQ(preview->zoom(), frmPrintPrev::Zoom::FullSize);
}

TEST_F(Printing, APreviewOnAScreenLowerThanThePaperIsCutToTheScreen)
{
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    trigger(u"mnuPreview"_s);
    frmPrintPrev *preview = window->printPreview();
    ASSERT_NE(preview, nullptr);
    const QSize paper(qRound(window->printerSurface().pageWidth() / 15.0),
                      qRound(window->printerSurface().pageHeight() / 15.0));
    const int screenHeight = preview->screen()->availableGeometry().height();
    ASSERT_LT(screenHeight, paper.height())
        << "the test screen is expected to be lower than letter paper";
    EXPECT_EQ(preview->pos(), QPoint(0, 0));
    EXPECT_EQ(preview->width(), paper.width());
    EXPECT_EQ(preview->height(), screenHeight);
    const auto *page = preview->findChild<QWidget *>(u"picPage"_s);
    EXPECT_EQ(page->size(), paper);
    const auto *scroll = preview->findChild<QScrollBar *>(u"VScroll1"_s);
    EXPECT_EQ(scroll->height(), preview->height());
    EXPECT_EQ(scroll->geometry().right(), preview->width() - 8);

    // Another resize settles at the same window.
    preview->resize(300, 200);
    EXPECT_EQ(preview->size(), QSize(paper.width(), screenHeight));
}

// The rows of an image that hold a long dark line (the item table's rules), and the box of
// all its ink, in pixels.
struct Ink
{
    QList<int> ruleRows;
    QRect box;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                ++dark;
                ink.box |= QRect(x, y, 1, 1);
            }
        }
        if (dark > image.width() / 3 && (ink.ruleRows.isEmpty() || ink.ruleRows.last() != y - 1))
            ink.ruleRows.append(y);
    }
    return ink;
}

TEST_F(Printing, ThePreviewAndThePrintedPdfShowTheSameLayout)
{
    if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (the package poppler-utils)";
    window->document().setText(QuoteField::CustInfo1, u"Ann Smith"_s);
    window->document().setText(QuoteField::CustInfo2, u"12 Main Street"_s);
    for (int i = 1; i <= 12; ++i)
        addRow(u"Part %1"_s.arg(i), u"%1.50"_s.arg(i * 10), u"1"_s, true);
    const QString folder = TestEnvironment::freshFolder();
    window->printer().setOutputFileName(folder + u"/quote.pdf"_s);
    trigger(u"mnuSend"_s);
    trigger(u"mnuPreview"_s);
    ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();

    // The PDF's first page drawn at the preview's 96 dots to the inch.
    QProcess render;
    render.start(u"pdftoppm"_s, {u"-r"_s, u"96"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                                 u"-singlefile"_s, folder + u"/quote.pdf"_s, folder + u"/page"_s});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage paper(folder + u"/page.png"_s);
    ASSERT_FALSE(paper.isNull());
    const QImage preview = shownPage();
    EXPECT_LE(std::abs(paper.width() - preview.width()), 1);
    EXPECT_LE(std::abs(paper.height() - preview.height()), 1);

    const Ink printed = inkOf(paper);
    const Ink shown = inkOf(preview);
    ASSERT_GE(shown.ruleRows.size(), 2);
    ASSERT_EQ(printed.ruleRows.size(), shown.ruleRows.size());
    for (qsizetype i = 0; i < shown.ruleRows.size(); ++i)
        EXPECT_LE(std::abs(printed.ruleRows[i] - shown.ruleRows[i]), 1) << "rule " << i;
    EXPECT_LE(std::abs(printed.box.left() - shown.box.left()), 2);
    EXPECT_LE(std::abs(printed.box.top() - shown.box.top()), 2);
    EXPECT_LE(std::abs(printed.box.right() - shown.box.right()), 2);
    EXPECT_LE(std::abs(printed.box.bottom() - shown.box.bottom()), 2);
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

// Printing to a file: the page range and the copies of the printer dialog, the progress window
// naming the page printed.
TEST_F(Printing, PrintingToAFileHonoursThePagesAndCopiesChosen)
{
    for (int i = 1; i <= 90; ++i)
        addRow(u"Part %1"_s.arg(i), u"10"_s, u"1"_s, true);
    const QString pdf = TestEnvironment::freshFolder() + u"/quote.pdf"_s;
    window->printer().setOutputFileName(pdf);
    const auto pages = [&pdf] {
        QFile file(pdf);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
        return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
    };
    trigger(u"mnuSend"_s);
    ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(window->printProgress()->findChild<QLabel *>(u"Label2"_s)->text(), u"2 of 2"_s);

    window->printer().setCopyCount(3);
    trigger(u"mnuSend"_s);
    EXPECT_EQ(pages(), 6);
    window->printer().setPrintRange(QPrinter::PageRange);
    window->printer().setFromTo(2, 2);
    trigger(u"mnuSend"_s);
    EXPECT_EQ(pages(), 3);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
}

// Printing to a file reports a file that could not be written whole, and a failed run leaves
// the file that was there before as it was.
TEST_F(Printing, PrintingToAFileSucceedsOnlyWhenTheWholeFileIsWritten)
{
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    const QString lead =
        u"There has been an unexpected error in frmMain mnuPrint. Error: 75    Path/File access "
        u"error: "_s;
    const QString folder = TestEnvironment::freshFolder();

    const QString nowhere = folder + u"/missing/quote.pdf"_s;
    window->printer().setOutputFileName(nowhere);
    trigger(u"mnuSend"_s);
    EXPECT_EQ(dialogs->messages(), QStringList{lead + nowhere + u": No such file or directory"_s});
    EXPECT_FALSE(window->printProgress()->isVisible());

    // Cut short, as by a full disk.
    const QString pdf = folder + u"/quote.pdf"_s;
    TestEnvironment::writeBytes(pdf, "the old PDF");
    window->printer().setOutputFileName(pdf);
    dialogs->clear();
    {
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit small{2048, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        trigger(u"mnuSend"_s);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(dialogs->messages(), QStringList{lead + pdf + u": File too large"_s});
    EXPECT_EQ(TestEnvironment::readBytes(pdf), "the old PDF");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"quote.pdf"_s});
}

TEST_F(Printing, PageSetupOnUntouchedDefaultsKeepsTheFontInUseAndSaysNothing)
{
    const QFont before = window->printerSurface().font();
    trigger(u"mnuSetup"_s);
    frmOptions *setup = window->pageSetup();
    ASSERT_NE(setup, nullptr);
    setup->findChild<QPushButton *>(u"cmdApply"_s)->click();
    setup->findChild<QPushButton *>(u"cmdOK"_s)->click();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    EXPECT_EQ(window->printerSurface().fontName(), before.family());
    EXPECT_EQ(window->printerSurface().fontSize(), 8.25);
}

// File, "Export PDF…" lays the quote out into the file the save dialog names, on the printer's
// paper, without a printer or the progress window; a file that cannot be written is reported.
TEST_F(Printing, ExportPdfWritesTheQuoteIntoTheChosenFile)
{
    addRow(u"Mainboard"_s, u"100"_s, u"1"_s, true);
    const QString folder = TestEnvironment::freshFolder();

    // Cancelled: nothing written, nothing said.
    dialogs->queueFile(QString());
    trigger(u"mnuExportPdf"_s);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(window->statusPanelText(2), QString());

    // A name without the suffix gets it.
    dialogs->queueFile(folder + u"/quote"_s);
    trigger(u"mnuExportPdf"_s);
    ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown().back().kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs->shown().back().filter, u"PDF Files (*.pdf)|*.pdf"_s);
    const QByteArray pdf = TestEnvironment::readBytes(folder + u"/quote.pdf"_s);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"quote.pdf"_s});
    EXPECT_EQ(window->statusPanelText(2), u"PDF Exported."_s);
    EXPECT_TRUE(!window->printProgress() || !window->printProgress()->isVisible());
    EXPECT_EQ(window->printPreview(), nullptr);
    // On the printer's paper.
    window->printer().setPageSize(QPageSize(QPageSize::A4));
    dialogs->queueFile(folder + u"/a4.pdf"_s);
    trigger(u"mnuExportPdf"_s);
    EXPECT_TRUE(TestEnvironment::readBytes(folder + u"/a4.pdf"_s).contains("/MediaBox [0 0 595"));
    QFile::remove(folder + u"/a4.pdf"_s);

    // A folder that is not there.
    window->setStatusPanelText(2, QString());
    const QString nowhere = folder + u"/missing/quote.pdf"_s;
    dialogs->queueFile(nowhere);
    trigger(u"mnuExportPdf"_s);
    EXPECT_EQ(dialogs->messages(),
              QStringList{u"There has been an unexpected error in frmMain mnuExportPdf_Click. "
                          u"Error: 75    Path/File access error: "_s +
                          nowhere + u": No such file or directory"_s});
    EXPECT_EQ(window->statusPanelText(2), QString());

    // A run that reports writes nothing: the file that was there stays.
    window->document().ledger().clear();
    dialogs->clear();
    TestEnvironment::writeBytes(folder + u"/quote.pdf"_s, "the old PDF");
    dialogs->queueFile(folder + u"/quote.PDF"_s);
    trigger(u"mnuExportPdf"_s);
    EXPECT_EQ(dialogs->messages(), QStringList{u"There is no data to print."_s});
    EXPECT_EQ(TestEnvironment::readBytes(folder + u"/quote.pdf"_s), "the old PDF");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"quote.pdf"_s});
    EXPECT_TRUE(dialogs->allAnswersUsed());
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
