/*
 * Checks where the browsed page's temporary file goes and when it is refused. Each test builds its
 * own folders, then calls pageFilePath, writePageFile and the line reader on them and compares
 * paths, modes, file contents and error texts. The checks differ by source: a file read as the
 * program's own page file may not be a symbolic link, while one given by name may be. Tests that
 * change TEMP rely on the fixture to put it back.
 */
#include "catalogue/page_file.h"
#include "catalogue/page_scan.h"
#include "document/app_error.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using TestEnvironment::readBytes;
using TestEnvironment::writeBytes;

// The description of the AppError the work throws; empty when it throws none.
QString failure(const std::function<void()> &work)
{
    try {
        work();
    } catch (const AppError &e) {
        // The number leads the text, as in "75    Path/File access error: ...", so a comparison
        // pins both the error number and the wording. An exception of another type passes through
        // and fails the test.
        return errorReport(QString(), e.number(), e.description());
    }
    return QString();
}

QString firstLine(const QString &path, PageSource source)
{
    // Opening and reading both happen here, so a refusal at either step reaches failure(). A file
    // without lines gives an empty string.
    PageScan::PageLines lines(path, source);
    QByteArrayView line;
    return lines.next(line) ? QString::fromLatin1(line) : QString();
}

class PageFile : public ::testing::Test
{
protected:
    // TEMP belongs to the whole process, so a value left behind would reach the tests that run
    // later.
    void SetUp() override { savedTemp = qgetenv("TEMP"); }
    void TearDown() override { qputenv("TEMP", savedTemp); }
    // TEMP names a folder that everyone may write in, as /tmp.
    QString sharedTemp()
    {
        const QString shared = TestEnvironment::freshFolder();
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        qputenv("TEMP", QFile::encodeName(shared));
        return shared;
    }
    static int mode(const QString &path)
    {
        // lstat describes a link itself and not its target. The zeroed struct makes a missing path
        // read as mode 0, which matches no expected mode.
        struct stat info = {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 07777;
    }

    QByteArray savedTemp;
    QString folder = TestEnvironment::freshFolder();
};

TEST_F(PageFile, ASharedTempFolderGetsAFolderOfTheUsersOwn)
{
    // A TEMP that only its owner writes holds the page file itself.
    qputenv("TEMP", QFile::encodeName(folder));
    EXPECT_EQ(pageFilePath(), folder + u"/temp.htm"_s);

    const QString shared = sharedTemp();
    // The effective user id is part of the name, so two users sharing one TEMP get different
    // folders.
    const QString own = shared + u"/tavisk-%1"_s.arg(::geteuid());
    const QString path = pageFilePath();
    EXPECT_EQ(path, own + u"/temp.htm"_s);
    writePageFile(path, "<html>page</html>");
    EXPECT_EQ(mode(own), 0700);
    EXPECT_EQ(firstLine(path, PageSource::PageFile), u"<html>page</html>"_s);
}

// In a shared folder someone else may have made the user's folder first, or made it a link,
// or left it open to all: nothing in it is written or read.
TEST_F(PageFile, AnUntrustedFolderIsNeitherWrittenNorRead)
{
    const QString shared = sharedTemp();
    const QString own = shared + u"/tavisk-%1"_s.arg(::geteuid());
    const QString path = pageFilePath();
    // The refusals below share this start and differ in the reason after it.
    const QString lead = u"75    Path/File access error: "_s + own;

    QDir().mkpath(own);
    ::chmod(QFile::encodeName(own).constData(), 0777);
    writeBytes(path, "<html>planted</html>");
    EXPECT_EQ(failure([&] { writePageFile(path, "<html>new</html>"); }),
              lead + u" can be written by other users"_s);
    EXPECT_EQ(failure([&] { firstLine(path, PageSource::PageFile); }),
              lead + u" can be written by other users"_s);

    // Giving a folder to another user takes root. The mode goes back to 0700 first, so that the
    // owner is the one reason left to refuse it.
    if (::geteuid() == 0) {
        ::chmod(QFile::encodeName(own).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
        EXPECT_EQ(failure([&] { writePageFile(path, "<html>new</html>"); }),
                  lead + u" belongs to another user"_s);
        EXPECT_EQ(failure([&] { firstLine(path, PageSource::PageFile); }),
                  lead + u" belongs to another user"_s);
    }
    EXPECT_EQ(readBytes(path), "<html>planted</html>");

    // The folder has to go before a link can take its name. The link leads to the test's private
    // folder, where a followed write would leave a temp.htm.
    QDir(own).removeRecursively();
    ASSERT_TRUE(QFile::link(folder, own));
    EXPECT_EQ(failure([&] { writePageFile(path, "<html>new</html>"); }),
              lead + u" is a symbolic link"_s);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/temp.htm"_s));
}

TEST_F(PageFile, ALinkAtThePageFileIsReplacedAndNeverFollowed)
{
    const QString path = folder + u"/temp.htm"_s;
    const QString target = folder + u"/not-ours.txt"_s;
    writeBytes(target, "keep me");
    ASSERT_TRUE(QFile::link(target, path));

    // Read only when given by name (a page saved by the user), never as the program's own.
    EXPECT_EQ(failure([&] { firstLine(path, PageSource::PageFile); }),
              u"75    Path/File access error: "_s + path + u" is a symbolic link"_s);
    EXPECT_EQ(firstLine(path, PageSource::GivenFile), u"keep me"_s);

    writePageFile(path, "<html>new page</html>");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readBytes(path), "<html>new page</html>");
    EXPECT_EQ(readBytes(target), "keep me");
    // The two files are the page and the old link target; counting hidden files too shows that the
    // write left no temporary file behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(PageFile, OnlyRegularFilesOfSaneSizeAreRead)
{
    auto cases = TestEnvironment::refusedFiles(folder, u".htm"_s);
    // A folder is refused like the special files, with its own reason.
    cases.push_back({folder, folder + u" is a folder"_s});
    for (const auto &c : cases) {
        EXPECT_EQ(failure([&] { firstLine(c.path, PageSource::GivenFile); }),
                  u"75    Path/File access error: "_s + c.why);
    }
    // A missing file is error 53, apart from the 75 of a file that exists but is refused.
    EXPECT_EQ(failure([&] { firstLine(folder + u"/missing.htm"_s, PageSource::GivenFile); }),
              u"53    File not found"_s);
}

} // namespace
