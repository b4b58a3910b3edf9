#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/quote_document.h"
#include "shell/frm_main.h"
#include "shell/frm_message.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/test_window.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A raw queue on the local CUPS scheduler whose backend copies each job into a folder, so
// the test reads back exactly what the program sent to the printer.
const QString QueueName = u"TaviskTest"_s;
const QString BackendName = u"taviskcapture"_s;
const QString BackendFolder = u"/usr/lib/cups/backend"_s;
const QString Cupsd = u"/usr/sbin/cupsd"_s;

// Called with no arguments, CUPS asks which devices the backend finds: none. Otherwise the
// job (the 6th argument, else standard input) goes to the folder named by the device URI,
// under a temporary name first so that the test never reads half a job.
const char BackendScript[] = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
folder="${DEVICE_URI#taviskcapture:}"
part="$folder/job-$1.part"
if [ $# -ge 6 ]; then cat "$6" > "$part" || exit 1; else cat > "$part" || exit 1; fi
mv "$part" "$folder/job-$1.out"
)";

struct RunResult
{
    int exitCode = -1;
    QString output;
};

// Runs a command to its end, or gives up after the timeout; standard error is merged in.
std::optional<RunResult> run(const QString &program, const QStringList &arguments,
                             int timeoutMs = 10000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return std::nullopt;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return RunResult{process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

bool schedulerRunning()
{
    const auto answer = run(u"lpstat"_s, {u"-r"_s}, 5000);
    return answer && answer->exitCode == 0 && answer->output.contains(u"scheduler is running"_s);
}

struct Word
{
    QString text;
    double xMin = 0;
    double yMin = 0;
};

// The words of `pdftotext -bbox` output, in reading order, with their top left corners in
// points.
QList<Word> wordsOf(const QString &html)
{
    static const QRegularExpression pattern(
        uR"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re"_s);
    QList<Word> words;
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        words.append(
            {match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return words;
}

class PrintingThroughCups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"lpstat"_s).isEmpty() ||
            QStandardPaths::findExecutable(u"lpadmin"_s).isEmpty() ||
            !QFileInfo(Cupsd).isExecutable())
            GTEST_SKIP() << "CUPS is not installed (the packages cups and poppler-utils)";
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed (the package poppler-utils)";
        if (!QFileInfo(BackendFolder).isDir() || !QFileInfo(BackendFolder).isWritable())
            GTEST_SKIP() << "cannot install a CUPS backend in " << BackendFolder.toStdString()
                         << " (needs root)";

        if (!schedulerRunning()) {
            startScheduler();
            if (!schedulerRunning())
                GTEST_SKIP() << "could not start the CUPS scheduler " << Cupsd.toStdString();
        }

        jobFolder = TestEnvironment::freshFolder();
        if (!installBackend())
            GTEST_SKIP() << "could not install the backend " << backendPath().toStdString();
        run(u"lpadmin"_s, {u"-x"_s, QueueName}); // left over from an earlier run, if any
        const auto added = run(u"lpadmin"_s, {u"-p"_s, QueueName, u"-E"_s, u"-v"_s,
                                              BackendName + u':' + jobFolder, u"-m"_s, u"raw"_s});
        if (!added || added->exitCode != 0)
            GTEST_SKIP() << "could not add the queue " << QueueName.toStdString() << ": "
                         << (added ? added->output.toStdString() : std::string("timed out"));
        queueAdded = true;

        window = scriptedWindow(dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        if (window) {
            window->hide();
            window.reset();
        }
        if (queueAdded)
            run(u"lpadmin"_s, {u"-x"_s, QueueName});
        if (backendInstalled)
            QFile::remove(backendPath());
        stopScheduler();
    }

    static QString backendPath() { return BackendFolder + u'/' + BackendName; }

    // Starts cupsd in the foreground as a child of the test, so that the test stops exactly
    // the scheduler it started; then waits until it answers.
    void startScheduler()
    {
        scheduler = std::make_unique<QProcess>();
        scheduler->setStandardOutputFile(QProcess::nullDevice());
        scheduler->setStandardErrorFile(QProcess::nullDevice());
        scheduler->start(Cupsd, {u"-f"_s});
        if (!scheduler->waitForStarted(5000))
            return;
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && scheduler->state() == QProcess::Running) {
            if (schedulerRunning())
                return;
            QTest::qWait(100);
        }
    }

    void stopScheduler()
    {
        if (!scheduler)
            return;
        if (scheduler->state() != QProcess::NotRunning) {
            scheduler->terminate();
            if (!scheduler->waitForFinished(10000)) {
                scheduler->kill();
                scheduler->waitForFinished(2000);
            }
        }
        scheduler.reset();
    }

    bool installBackend()
    {
        QFile file(backendPath());
        if (file.exists())
            file.remove();
        if (!file.open(QIODevice::WriteOnly))
            return false;
        backendInstalled = true;
        const bool written = file.write(BackendScript) == qint64(sizeof BackendScript - 1);
        file.close();
        // CUPS runs a backend as root only when root owns it and nobody else may touch it.
        return written &&
               file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The first job the backend wrote, waiting at most the given time for it.
    QString waitForJob(int timeoutMs) const
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            const QStringList jobs = QDir(jobFolder).entryList({u"job-*.out"_s}, QDir::Files);
            if (!jobs.isEmpty())
                return jobFolder + u'/' + jobs.first();
            QTest::qWait(100);
        }
        return {};
    }

    void addRow(const QString &item, const QString &cost)
    {
        Ledger &ledger = window->document().ledger();
        const int position = ledger.appendRow(item);
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, u"1"_s);
        ledger.setText(position, LedgerColumn::ExtCost, cost);
        ledger.setChecked(position, true);
    }

    QString jobFolder;
    bool backendInstalled = false;
    bool queueAdded = false;
    std::unique_ptr<QProcess> scheduler;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(PrintingThroughCups, PrintSendsTheQuoteToTheQueueAsLaidOut)
{
    window->printer().setPrinterName(QueueName);
    window->printer().setOutputFormat(QPrinter::NativeFormat);
    ASSERT_EQ(window->printer().printerName(), QueueName);

    window->document().setText(QuoteField::CustInfo1, u"Ann Smith"_s);
    addRow(u"Mainboard"_s, u"100"_s);
    addRow(u"Processor"_s, u"250"_s);
    updateRunningTotals(window->document().ledger(), *dialogs);

    window->findChild<QAction *>(u"mnuSend"_s)->trigger();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();

    const QString job = waitForJob(30000);
    ASSERT_FALSE(job.isEmpty()) << "no job reached the queue " << QueueName.toStdString()
                                << " within 30 s";
    QFile jobFile(job);
    ASSERT_TRUE(jobFile.open(QIODevice::ReadOnly));
    const QByteArray start = jobFile.read(8);
    jobFile.close();
    if (start.startsWith("%!PS"))
        GTEST_SKIP() << "the job arrived as PostScript, which pdftotext cannot read";
    ASSERT_TRUE(start.startsWith("%PDF"))
        << "the job is neither PDF nor PostScript: " << start.toStdString();

    const auto text = run(u"pdftotext"_s, {u"-bbox"_s, job, u"-"_s}, 15000);
    ASSERT_TRUE(text && text->exitCode == 0) << (text ? text->output.toStdString() : "timed out");
    const QList<Word> words = wordsOf(text->output);
    auto find = [&](const QString &wanted) -> const Word * {
        for (const Word &word : words) {
            if (word.text == wanted)
                return &word;
        }
        return nullptr;
    };

    const Word *header = find(u"Ann"_s);
    const Word *first = find(u"Mainboard"_s);
    const Word *second = find(u"Processor"_s);
    const Word *total = find(u"Total:"_s);
    ASSERT_TRUE(header && first && second && total) << text->output.toStdString();
    EXPECT_NE(find(u"Smith"_s), nullptr);
    // The second row's amount and the subtotal.
    EXPECT_NE(find(u"250.00"_s), nullptr) << text->output.toStdString();
    EXPECT_NE(find(u"$350.00"_s), nullptr) << text->output.toStdString();
    // The total line carries a dollar amount to the right of its label.
    bool totalAmount = false;
    for (const Word &word : words) {
        if (qAbs(word.yMin - total->yMin) < 1 && word.xMin > total->xMin &&
            word.text.startsWith(u'$'))
            totalAmount = true;
    }
    EXPECT_TRUE(totalAmount) << text->output.toStdString();

    // The default left margin is 1 inch on the full page: the header line starts on it and
    // the items 50 twips inside it, (1440 + 50) / 20 = 74.5 points, give or take the glyph's
    // bearing. The rows follow each other down the page.
    EXPECT_NEAR(header->xMin, 72.0, 2.0);
    EXPECT_NEAR(first->xMin, 74.5, 2.0);
    EXPECT_NEAR(second->xMin, first->xMin, 0.5);
    EXPECT_LT(header->yMin, first->yMin);
    EXPECT_LT(first->yMin, second->yMin);
    EXPECT_LT(second->yMin, total->yMin);
}

// A queue that refuses jobs, and a queue deleted after it was chosen: Print says the printer
// failed, and never that the job is finished.
TEST_F(PrintingThroughCups, APrintThatTheQueueDoesNotTakeSaysSo)
{
    window->printer().setPrinterName(QueueName);
    window->printer().setOutputFormat(QPrinter::NativeFormat);
    addRow(u"Mainboard"_s, u"100"_s);
    updateRunningTotals(window->document().ledger(), *dialogs);
    const QString printerWarning =
        u"There has been an unrecognized error while trying to print to the selected "
        u"objDisplay. Check to be sure that the objDisplay is on or that your network "
        u"connection is up."_s;

    for (const QStringList &command :
         {QStringList{u"cupsreject"_s, QueueName}, QStringList{u"lpadmin"_s, u"-x"_s, QueueName}}) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const auto done = run(command.first(), command.mid(1));
        ASSERT_TRUE(done && done->exitCode == 0) << (done ? done->output.toStdString() : "");
        dialogs->clear();
        window->findChild<QAction *>(u"mnuSend"_s)->trigger();
        EXPECT_EQ(dialogs->messages(), QStringList{printerWarning});
        const QLabel *status = window->printProgress()
                                   ? window->printProgress()->findChild<QLabel *>(u"Label3"_s)
                                   : nullptr;
        EXPECT_TRUE(status == nullptr || status->text().isEmpty());
    }
    EXPECT_TRUE(waitForJob(2000).isEmpty());
}

// The page range chosen in the printer dialog: only those pages reach the queue.
TEST_F(PrintingThroughCups, OnlyThePagesOfTheChosenRangeArePrinted)
{
    window->printer().setPrinterName(QueueName);
    window->printer().setOutputFormat(QPrinter::NativeFormat);
    for (int i = 1; i <= 90; ++i)
        addRow(u"Part %1"_s.arg(i), u"10"_s);
    updateRunningTotals(window->document().ledger(), *dialogs);
    window->printer().setPrintRange(QPrinter::PageRange);
    window->printer().setFromTo(2, 2);

    window->findChild<QAction *>(u"mnuSend"_s)->trigger();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    const QString job = waitForJob(30000);
    ASSERT_FALSE(job.isEmpty());
    QFile jobFile(job);
    ASSERT_TRUE(jobFile.open(QIODevice::ReadOnly));
    if (jobFile.read(4) != "%PDF")
        GTEST_SKIP() << "the job did not arrive as PDF";
    jobFile.close();
    const auto text = run(u"pdftotext"_s, {u"-bbox"_s, job, u"-"_s}, 15000);
    ASSERT_TRUE(text && text->exitCode == 0);
    EXPECT_EQ(text->output.count(u"<page "_s), 1);
    const QList<Word> words = wordsOf(text->output);
    QStringList all;
    for (const Word &word : words)
        all << word.text;
    EXPECT_TRUE(all.join(u' ').contains(u"Page 2 of 2"_s));
    // The last rows and the subtotal, not the first row.
    EXPECT_TRUE(all.contains(u"$900.00"_s));
    EXPECT_TRUE(all.join(u' ').contains(u"Part 90 "_s));
    EXPECT_FALSE(all.join(u' ').contains(u"Part 1 "_s));
}

} // namespace
