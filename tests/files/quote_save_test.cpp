#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/text_codec.h"
#include "files/quote_file_writer.h"
#include "files/quote_save.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestEnvironment::readBytes;
using TestEnvironment::writeBytes;

const QString saveLead = u"There has been an unexpected error in modProcedures mnuSave_Click. "
                         u"Error: 75    Path/File access error: "_s;

// While it lives, writes past a size fail, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        const rlimit small{bytes, m_saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// A file system of 64 KB of its own, mounted on a fresh folder while it lives (only root may
// mount one).
class SmallDisk
{
public:
    SmallDisk()
        : m_path(TestEnvironment::freshFolder())
    {
        m_mounted = ::mount("tavisk-test", QFile::encodeName(m_path).constData(), "tmpfs",
                            MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
        if (!m_mounted)
            m_why = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Why it could not be mounted.
    const std::string &why() const { return m_why; }
    const QString &path() const { return m_path; }
    // Fills what room is left with a file of its own.
    void fill() const
    {
        QFile filler(m_path + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QString m_path;
    bool m_mounted = false;
    std::string m_why;
};

// The files of a folder, hidden ones too.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Where a copy of a quote written in place is kept for the length of the save.
QString keptCopiesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/tavisk"_s;
}

class QuoteSave : public ::testing::Test
{
protected:
    void addRow(const QString &item, const QString &cost, const QString &qty, const QString &link,
                bool checked)
    {
        Ledger &ledger = doc.ledger();
        const int position = ledger.appendRow(item);
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, qty);
        ledger.setText(position, LedgerColumn::Link, link);
        ledger.setChecked(position, checked);
    }
    // Saves the quote and shows how it ended as the window shows it, after the command's own
    // prompts.
    Outcome save(SaveKind kind)
    {
        Outcome saved = saveQuote(doc, dialogs, kind);
        saved.report(dialogs);
        return saved;
    }
    QString saveTo(const QString &name, SaveKind kind = SaveKind::Save)
    {
        const QString path = folder + u'/' + name;
        dialogs.queueFile(path);
        save(kind);
        return path;
    }

    QString folder = TestEnvironment::freshFolder();
    QuoteDocument doc;
    ScriptedDialogs dialogs;
};

TEST_F(QuoteSave, WritesEveryHeaderLineMarkerAndItemRowInOrder)
{
    doc.setLogoAlignment(LogoAlignment::Center);
    doc.setText(QuoteField::LogoPath, u"/home/me/logo.png"_s);
    doc.setText(QuoteField::Date, u"12/1/2026"_s);
    doc.setText(QuoteField::CustInfo1, u"Ann"_s);
    doc.setText(QuoteField::CustInfo6, u"555-0199"_s);
    doc.setText(QuoteField::Phrase, u"Best PCs\r\nin town"_s);
    doc.setText(QuoteField::IntInfo2, u"Builder Co"_s);
    doc.setText(QuoteField::WarItem, u"3-year warranty"_s);
    doc.setText(QuoteField::WarCost, u"99"_s);
    addRow(u"Board"_s, u"1,234.56"_s, u"2"_s, u"http://b"_s, true);
    addRow(u""_s, u"5"_s, u""_s, u""_s, true); // no item: not written, its check mark neither
    addRow(u"Case"_s, u"$40"_s, u""_s, u""_s, false);

    const QString path = saveTo(u"quote"_s);
    const QByteArray expected =
        "optCent\r\n/home/me/logo.png\r\n12/1/2026\r\nAnn\r\n\r\n\r\n\r\n\r\n555-0199\r\n"
        "~~Start Company Phrase~~\r\nBest PCs\r\nin town\r\n"
        "~~Start Integrator Info~~\r\n\r\nBuilder Co\r\n\r\n\r\n\r\n\r\n"
        "~~Start PC Description~~\r\n\r\n~~Product ID~~\r\nProduct\r\n"
        "~~Start Footer~~\r\n\r\n~~Warranty Statement~~\r\n\r\n"
        "~~Standard Warranty Item~~\r\n3-year warranty\r\n99\r\n~~Start Data~~\r\n"
        "\"Board\",\"1,234.56\",\"2\",\"http://b\",\"~CHECKED~\"\r\n"
        "\"Case\",\"$40\",\"\",\"\"\r\n";
    EXPECT_EQ(path + u".vlt"_s, doc.text(QuoteField::FileName));
    EXPECT_EQ(readBytes(path + u".vlt"_s), expected);
    EXPECT_EQ(doc.windowCaption(), u"quote.vlt \u2014 Tavisk"_s);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].filter, u"Veltrane Quote (*.vlt)|*.vlt"_s);
    EXPECT_EQ(dialogs.shown()[1].text, u"Quote Saved."_s);
    EXPECT_EQ(dialogs.shown()[1].icon, Dialogs::Icon::Information);

    // A later Save writes to the same file without asking.
    dialogs.clear();
    doc.setText(QuoteField::CustInfo1, u"Bob"_s);
    save(SaveKind::Save);
    EXPECT_EQ(dialogs.messages(), QStringList{u"Quote Saved."_s});
    EXPECT_TRUE(readBytes(path + u".vlt"_s).contains("\r\nBob\r\n"));
}

TEST_F(QuoteSave, AnEmptyLedgerEndsWithTheDataMarker)
{
    const QString path = saveTo(u"empty.vlt"_s);
    EXPECT_TRUE(
        readBytes(path).endsWith("~~Standard Warranty Item~~\r\n\r\n0\r\n~~Start Data~~\r\n"));
}

TEST_F(QuoteSave, ExportCsvLeavesOutTheAlignmentAndTheMarkers)
{
    addRow(u"Board"_s, u"10"_s, u"1"_s, u""_s, false);
    const QString own = saveTo(u"own.vlt"_s);
    const QString path = saveTo(u"out"_s, SaveKind::ExportCsv);
    const QByteArray bytes = readBytes(path + u".csv"_s);
    EXPECT_TRUE(bytes.startsWith("\r\n\r\n\r\n")); // logo path, quote date, first customer line
    EXPECT_FALSE(bytes.contains("~~"));
    EXPECT_FALSE(bytes.contains("optLeft"));
    EXPECT_TRUE(bytes.endsWith("Product\r\n\r\n\r\n\r\n0\r\n\"Board\",\"10\",\"1\",\"\"\r\n"));
    EXPECT_EQ(dialogs.shown()[2].filter, u"Comma Delimited (*.csv)|*.csv"_s);
    EXPECT_EQ(dialogs.messages(), (QStringList{u"Quote Saved."_s, u"Quote Saved."_s}));

    // The export leaves the quote's own file and title alone: the next Save writes the quote
    // into its .vlt, not into the CSV.
    EXPECT_EQ(doc.text(QuoteField::FileName), own);
    EXPECT_EQ(doc.windowCaption(), u"own.vlt \u2014 Tavisk"_s);
    addRow(u"Case"_s, u"20"_s, u"1"_s, u""_s, false);
    save(SaveKind::Save);
    EXPECT_TRUE(readBytes(own).contains("\"Case\",\"20\""));
    EXPECT_FALSE(readBytes(path + u".csv"_s).contains("Case"));
}

TEST_F(QuoteSave, ExtensionRule)
{
    const struct
    {
        QString typed;
        QString written;
    } cases[] = {{u"a"_s, u"a.vlt"_s},
                 {u"b.VLT"_s, u"b.VLT"_s},
                 {u"myquotevlt"_s, u"myquotevlt"_s},
                 {u"c.txt"_s, u"c.txt.vlt"_s},
                 {u"template"_s, u"template.vlt"_s}};
    for (const auto &c : cases) {
        saveTo(c.typed, SaveKind::SaveAs);
        EXPECT_TRUE(QFile::exists(folder + u'/' + c.written)) << c.written.toStdString();
    }
}

TEST_F(QuoteSave, TheTemplateIsNeverOverwritten)
{
    dialogs.queueFile(folder + u"/Template.VLT"_s);
    dialogs.queueFile(folder + u"/my template.vlt"_s);
    dialogs.queueFile(QString()); // then the user gives up
    save(SaveKind::SaveAs);
    const QString warning = u"Can not save over the quote template. If you want to save a new "
                            u"template then use a different name and then rename them from "
                            u"explorere."_s;
    EXPECT_EQ(dialogs.messages(), (QStringList{warning, warning}));
    EXPECT_EQ(dialogs.shown().back().kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_TRUE(doc.text(QuoteField::FileName).isEmpty());
    EXPECT_EQ(doc.windowCaption(), u"Tavisk"_s);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(QuoteSave, SaveAsTemplateWritesTheQuoteAndLeavesItsOwnFileAlone)
{
    doc.setText(QuoteField::IntInfo1, u"Bob's Builds"_s);
    doc.setText(QuoteField::FileName, u"/quotes/acme.vlt"_s);
    doc.setWindowCaption(u"acme.vlt \u2014 Tavisk"_s);
    addRow(u"Case"_s, u"45.00"_s, u"1"_s, QString(), true);

    // The folder is made when missing; a second save replaces the first without a question.
    const QString path = folder + u"/data/Tavisk/template.vlt"_s;
    saveQuoteTemplate(doc, path).report(dialogs);
    doc.setText(QuoteField::IntInfo1, u"Bob's PCs"_s);
    saveQuoteTemplate(doc, path).report(dialogs);
    EXPECT_EQ(dialogs.messages(), (QStringList{u"Quote Saved."_s, u"Quote Saved."_s}));
    EXPECT_EQ(readBytes(path), quoteFileLines(doc, false).join(u"\r\n"_s).toLatin1() + "\r\n");
    EXPECT_EQ(doc.text(QuoteField::FileName), u"/quotes/acme.vlt"_s);
    EXPECT_EQ(doc.windowCaption(), u"acme.vlt \u2014 Tavisk"_s);

    // A place where no file can be made is reported with its reason.
    dialogs.clear();
    writeBytes(folder + u"/file"_s, "x");
    const Outcome unsaved = saveQuoteTemplate(doc, folder + u"/file/template.vlt"_s);
    EXPECT_TRUE(unsaved.failed());
    ASSERT_EQ(unsaved.texts().size(), 1);
    EXPECT_TRUE(unsaved.texts().front().startsWith(
        u"There has been an unexpected error in modProcedures mnuSaveTemplate_Click. Error: 75    "_s))
        << unsaved.texts().front().toStdString();
    EXPECT_EQ(unsaved.notices().front().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(doc.text(QuoteField::FileName), u"/quotes/acme.vlt"_s);
}

TEST_F(QuoteSave, SaveAsOverAnExistingFileAsksFirst)
{
    const QString first = saveTo(u"first.vlt"_s);
    const QString other = folder + u"/other.vlt"_s;
    writeBytes(other, "keep me");
    dialogs.clear();
    dialogs.queueFile(other);
    dialogs.queueAnswer(Dialogs::Answer::No);
    save(SaveKind::SaveAs);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text,
              u"Quote name already exists. Do you whish to over write it?"_s);
    EXPECT_EQ(dialogs.shown()[1].icon, Dialogs::Icon::Information);
    EXPECT_EQ(dialogs.shown()[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(readBytes(other), "keep me");
    EXPECT_EQ(doc.text(QuoteField::FileName), first);
    EXPECT_EQ(doc.windowCaption(), u"first.vlt \u2014 Tavisk"_s);

    dialogs.queueFile(other);
    dialogs.queueAnswer(Dialogs::Answer::Yes);
    save(SaveKind::SaveAs);
    EXPECT_TRUE(readBytes(other).startsWith("optLeft\r\n"));
    EXPECT_EQ(doc.text(QuoteField::FileName), other);
}

TEST_F(QuoteSave, CancellingTheDialogWritesNothing)
{
    dialogs.queueFile(QString());
    save(SaveKind::Save);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(doc.text(QuoteField::FileName).isEmpty());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(QuoteSave, AFailedSaveIsReportedWithItsReason)
{
    // A folder in the way, and a folder that does not exist.
    QDir(folder).mkpath(u"busy.vlt"_s);
    saveTo(u"busy.vlt"_s);
    saveTo(u"missing/quote.vlt"_s, SaveKind::SaveAs);
    const QString lead =
        u"There has been an unexpected error in modProcedures mnuSave_Click. Error: 75    "
        u"Path/File access error: "_s;
    EXPECT_EQ(dialogs.messages(),
              (QStringList{lead + folder + u"/busy.vlt is a folder"_s,
                           lead + folder + u"/missing/quote.vlt: No such file or directory"_s}));
    EXPECT_EQ(doc.text(QuoteField::FileName), folder + u"/missing/quote.vlt"_s);
}

// A disk that fills up while the quote is written: the old file keeps its bytes and the
// report says why.
TEST_F(QuoteSave, AQuoteCutShortKeepsTheOldFile)
{
    const QString path = folder + u"/quote.vlt"_s;
    writeBytes(path, "old bytes");
    doc.setText(QuoteField::Footer, QString(4096, u'x'));
    doc.setText(QuoteField::FileName, path);
    {
        const FileSizeLimit limit(2048);
        save(SaveKind::Save);
    }
    EXPECT_EQ(readBytes(path), "old bytes");
    EXPECT_EQ(dialogs.messages(), QStringList{saveLead + path + u": File too large"_s});
    EXPECT_EQ(filesIn(folder), QStringList{u"quote.vlt"_s});
}

// In a folder the user may not write the quote is written in place. Writes that fail half-way
// (past 2 KB) put the old bytes back; on a disk too full for the new quote nothing is written
// over. Either way the old quote is there whole, and the copy kept meanwhile is gone.
TEST_F(QuoteSave, AFailedSaveInPlaceKeepsTheOldQuote)
{
    const QString old = u"optLeft\r\nold quote\r\n"_s.repeated(60);
    doc.setText(QuoteField::Footer, QString(16 * 1024, u'x'));

    // The old quote is written into the folder, the folder locked, and the quote saved.
    const auto saveInLockedFolder = [&](const QString &locked, rlim_t sizeLimit,
                                        const std::function<void()> &beforeSaving) {
        const QString path = locked + u"/quote.vlt"_s;
        writeBytes(path, old.toLatin1());
        beforeSaving();
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        doc.setText(QuoteField::FileName, path);
        dialogs.clear();
        {
            const TestEnvironment::PermissionsHold permissions;
            const FileSizeLimit limit(sizeLimit);
            save(SaveKind::Save);
        }
        QFile::setPermissions(locked, QFile::permissions(locked) | QFileDevice::WriteOwner);
        EXPECT_EQ(readBytes(path), old.toLatin1());
        EXPECT_TRUE(filesIn(keptCopiesFolder()).filter(u"quote.vlt"_s).isEmpty())
            << filesIn(keptCopiesFolder()).join(u' ').toStdString();
        return path;
    };

    const QString locked = folder + u"/locked"_s;
    QDir(folder).mkpath(u"locked"_s);
    const QString cut = saveInLockedFolder(locked, 2048, [] {});
    EXPECT_EQ(dialogs.messages(), QStringList{saveLead + cut + u": File too large"_s});
    EXPECT_EQ(filesIn(locked), QStringList{u"quote.vlt"_s});

    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here (only root may): " << disk.why();
    const QString full = saveInLockedFolder(disk.path(), RLIM_INFINITY, [&] { disk.fill(); });
    EXPECT_EQ(dialogs.messages(), QStringList{saveLead + full + u": No space left on device"_s});
    EXPECT_EQ(filesIn(disk.path()), (QStringList{u"filler"_s, u"quote.vlt"_s}));
}

// A FIFO, or a link to one or to a device, is never replaced nor opened: the save is refused
// as reading refuses it, and the node is as it was.
TEST_F(QuoteSave, WhatIsNotARegularFileIsNotReplaced)
{
    const QString fifo = folder + u"/fifo.vlt"_s;
    TestEnvironment::makeFifo(fifo);
    const QString toFifo = folder + u"/to-fifo.vlt"_s;
    const QString toDevice = folder + u"/to-null.vlt"_s;
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, toDevice));
    struct stat device = {};
    ASSERT_EQ(::stat("/dev/null", &device), 0);
    // A reader waits on the FIFO, so that a writer would not be turned away.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    addRow(u"Board"_s, u"10.00"_s, u"1"_s, u""_s, true);

    for (const QString &path : {fifo, toFifo, toDevice}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.clear();
        doc.setText(QuoteField::FileName, path);
        EXPECT_FALSE(save(SaveKind::Save));
        EXPECT_EQ(dialogs.messages(), QStringList{saveLead + path + u" is not a regular file"_s});
    }
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0); // no writer ever came
    ::close(reader);
    struct stat now = {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &now), 0);
    EXPECT_TRUE(S_ISFIFO(now.st_mode));
    EXPECT_EQ(QFileInfo(toFifo).symLinkTarget(), fifo);
    EXPECT_EQ(QFileInfo(toDevice).symLinkTarget(), u"/dev/null"_s);
    ASSERT_EQ(::lstat("/dev/null", &now), 0);
    EXPECT_TRUE(S_ISCHR(now.st_mode));
    EXPECT_EQ(now.st_rdev, device.st_rdev);
    EXPECT_EQ(now.st_ino, device.st_ino);
    EXPECT_EQ(filesIn(folder), (QStringList{u"fifo.vlt"_s, u"to-fifo.vlt"_s, u"to-null.vlt"_s}));
}

// A quote is written only when the reader can take it back. It is measured in bytes: one
// character outside Windows-1252 makes the file UTF-8, where a quote of 33 M characters, each
// one byte in Windows-1252, takes more than 64 MB.
TEST_F(QuoteSave, AQuoteLargerThanTheReaderTakesIsNotWritten)
{
    const QString path = folder + u"/large.vlt"_s;
    writeBytes(path, "old bytes");
    doc.setText(QuoteField::FileName, path);
    doc.setText(QuoteField::Footer, QString(33 * 1024 * 1024, u'é'));
    doc.setText(QuoteField::CustInfo1, u"東京"_s);
    EXPECT_FALSE(save(SaveKind::Save));
    EXPECT_EQ(dialogs.messages(),
              QStringList{saveLead + u"the quote would be larger than 64 MB"_s});
    EXPECT_EQ(readBytes(path), "old bytes");
    EXPECT_EQ(filesIn(folder), QStringList{u"large.vlt"_s});
}

// The folder's path is swapped for a link to another folder, and back, while quotes are saved
// into it: whatever each save ends in, no file of its own is left in either folder.
TEST_F(QuoteSave, NoFileIsLeftBehindWhenTheFolderIsSwappedMeanwhile)
{
    const QString place = folder + u"/place"_s;
    const QString away = folder + u"/away"_s;
    const QString other = folder + u"/other"_s;
    QDir(folder).mkpath(u"place"_s);
    QDir(folder).mkpath(u"other"_s);
    addRow(u"Board"_s, u"10.00"_s, u"1"_s, u""_s, true);
    doc.setText(QuoteField::FileName, place + u"/q.vlt"_s);

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        const QByteArray placeName = QFile::encodeName(place);
        const QByteArray awayName = QFile::encodeName(away);
        while (!done) {
            ::rename(placeName.constData(), awayName.constData());
            ::symlink("other", placeName.constData());
            std::this_thread::yield();
            ::unlink(placeName.constData());
            ::rename(awayName.constData(), placeName.constData());
            std::this_thread::yield();
        }
    });
    for (int turn = 0; turn < 150; ++turn)
        save(SaveKind::Save);
    done = true;
    swapper.join();

    for (const QString &where : {place, other}) {
        const QStringList left = filesIn(where).filter(u"q.vlt."_s);
        EXPECT_TRUE(left.isEmpty()) << where.toStdString() << ": " << left.size() << " files";
    }
}

// No file can be made beside the quote in a folder the user may not write: a quote the user may
// write is saved in place; one the user may not write is reported and keeps its bytes.
TEST_F(QuoteSave, InAFolderTheUserCannotWrite)
{
    const QString locked = folder + u"/locked"_s;
    QDir(folder).mkpath(u"locked"_s);
    const QString writable = locked + u"/quote.vlt"_s;
    const QString readOnly = locked + u"/kept.vlt"_s;
    writeBytes(writable, "old bytes");
    writeBytes(readOnly, "old bytes");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    addRow(u"Board"_s, u"10.00"_s, u"1"_s, u""_s, true);

    {
        const TestEnvironment::PermissionsHold permissions;
        dialogs.clear();
        doc.setText(QuoteField::FileName, writable);
        save(SaveKind::Save);
        EXPECT_EQ(dialogs.messages(), QStringList{u"Quote Saved."_s});

        dialogs.clear();
        doc.setText(QuoteField::FileName, readOnly);
        save(SaveKind::Save);
    }
    QFile::setPermissions(locked, QFile::permissions(locked) | QFileDevice::WriteOwner);
    EXPECT_TRUE(readBytes(writable).startsWith("optLeft\r\n"));
    EXPECT_TRUE(readBytes(writable).endsWith("\"Board\",\"10.00\",\"1\",\"\",\"~CHECKED~\"\r\n"));
    EXPECT_EQ(readBytes(readOnly), "old bytes");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        u"There has been an unexpected error in modProcedures mnuSave_Click. Error: 75    "
        u"Path/File access error: "_s +
        readOnly))
        << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(dialogs.messages()[0].contains(u"Unknown error"_s));
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(QuoteSave, QuotesInsideFieldsAreDoubled)
{
    addRow(u"27\" monitor"_s, u"199"_s, u"1"_s, u""_s, true);
    const QString path = saveTo(u"q.vlt"_s);
    EXPECT_TRUE(
        readBytes(path).endsWith("\"27\"\" monitor\",\"199\",\"1\",\"\",\"~CHECKED~\"\r\n"));
}

TEST_F(QuoteSave, TextsOutsideWindows1252AreWrittenAsUtf8)
{
    doc.setText(QuoteField::CustInfo1, u"Café – €5"_s);
    const QString plain = saveTo(u"plain.vlt"_s);
    EXPECT_TRUE(readBytes(plain).contains("Caf\xE9 \x96 \x80"
                                          "5\r\n"));

    doc.setText(QuoteField::CustInfo1, u"Łódź 東京"_s);
    const QString wide = saveTo(u"wide.vlt"_s, SaveKind::SaveAs);
    const QByteArray bytes = readBytes(wide);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "optLeft\r\n"));
    EXPECT_TRUE(bytes.contains(u"Łódź 東京"_s.toUtf8()));
    EXPECT_EQ(TextCodec::fromWindows1252("Caf\xE9 \x96 \x80"), u"Café – €"_s);
}

} // namespace
