#include "document/settings_store.h"
#include "files/recent_quotes.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RecentQuotesTest : public ::testing::Test
{
protected:
    // A quote file that exists, named n.vlt.
    QString quote(int n)
    {
        const QString path = folder + u"/%1.vlt"_s.arg(n);
        if (!QFile::exists(path))
            TestEnvironment::writeBytes(path, "optLeft\r\n");
        return path;
    }

    QString folder = TestEnvironment::freshFolder();
    SettingsStore store{TestEnvironment::freshFolder() + u"/settings.ini"_s};
    RecentQuotes recent{store};
};

TEST_F(RecentQuotesTest, NewestFirstEachOnceAndNoMoreThanEight)
{
    EXPECT_TRUE(recent.paths().isEmpty());
    for (int n = 1; n <= 10; ++n)
        recent.add(quote(n));
    const QStringList eight{quote(10), quote(9), quote(8), quote(7),
                            quote(6),  quote(5), quote(4), quote(3)};
    EXPECT_EQ(recent.paths(), eight);

    // One kept already moves to the front instead of coming twice, also when named another way.
    recent.add(folder + u"/sub/../5.vlt"_s);
    EXPECT_EQ(recent.paths(), (QStringList{quote(5), quote(10), quote(9), quote(8), quote(7),
                                           quote(6), quote(4), quote(3)}));
    // A relative path is kept as the absolute one.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    recent.add(u"2.vlt"_s);
    QDir::setCurrent(before);
    EXPECT_EQ(recent.paths().first(), quote(2));
    EXPECT_EQ(recent.paths().size(), RecentQuotes::Limit);
    // Nothing to remember: nothing changes.
    recent.add(QString());
    EXPECT_EQ(recent.paths().first(), quote(2));

    // The list outlives the store object: another one over the same file reads it.
    SettingsStore other(store.filePath());
    EXPECT_EQ(RecentQuotes(other).paths(), recent.paths());
    EXPECT_EQ(store.ReadSetting(programKeyPath(), u"RecentQuote1"_s).toString(), quote(2));
}

TEST_F(RecentQuotesTest, FilesThatAreGoneAreDropped)
{
    recent.add(quote(1));
    recent.add(folder + u"/never.vlt"_s);
    recent.add(folder); // a folder is no quote file
    recent.add(quote(2));
    recent.add(quote(3));
    ASSERT_TRUE(QFile::remove(quote(2)));
    EXPECT_EQ(recent.existing(), (QStringList{quote(3), quote(1)}));
    // Dropped from the store too, and the emptied places hold nothing.
    EXPECT_EQ(recent.paths(), (QStringList{quote(3), quote(1)}));
    EXPECT_EQ(store.ReadSetting(programKeyPath(), u"RecentQuote3"_s).toString(), QString());

    // A list edited by hand with a path twice reads it once.
    store.WriteSetting(programKeyPath(), u"RecentQuote3"_s, quote(3), SettingsStore::Kind::Text);
    EXPECT_EQ(recent.paths(), (QStringList{quote(3), quote(1)}));
}

} // namespace
