/*
 * Checks a settings store that keeps registry-like keys and values in an INI file. A key has to be
 * created before a value can be written under it; after that, texts and 32-bit integers come back
 * with the type they were written with. Whatever is missing, of another kind or unreadable comes
 * back as an invalid value, and a write that cannot be done is dropped without an error. The tests
 * on the fixture each work on a file in a fresh folder, so they share no values.
 */
#include "document/settings_store.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Path = u"SOFTWARE\\Brenwick\\Tavisk"_s;

class SettingsStoreTest : public ::testing::Test
{
protected:
    // Must stay declared above the store: members are initialised in the order of declaration, and
    // the store is built from this path.
    QString file = TestEnvironment::freshFolder() + u"/tavisk/settings.ini"_s;
    SettingsStore store{file};
};

TEST(SettingsStoreLocation, LivesInTheUsersConfigurationFolder)
{
    EXPECT_EQ(SettingsStore::defaultFilePath(),
              TestEnvironment::configHome() + u"/tavisk/settings.ini"_s);
}

TEST_F(SettingsStoreTest, AWriteNeverCreatesTheKey)
{
    // Without the key the write is dropped, and it does not leave an empty file behind either.
    store.WriteSetting(Path, u"Tax"_s, u"7"_s, SettingsStore::Kind::Text);
    EXPECT_FALSE(store.ReadSetting(Path, u"Tax"_s).isValid());
    EXPECT_FALSE(QFile::exists(file));

    store.CreateSettingKey(Path);
    store.WriteSetting(Path, u"Tax"_s, u"7"_s, SettingsStore::Kind::Text);
    EXPECT_EQ(store.ReadSetting(Path, u"Tax"_s), QVariant(u"7"_s));
    // Parent keys exist too, and hold no values.
    SettingsStore::Key parent = store.OpenKey(u"SOFTWARE\\Brenwick"_s);
    // Creating the full path created this level too, but the value belongs to the last key alone.
    EXPECT_TRUE(parent.exists());
    EXPECT_FALSE(store.ReadSetting(u"SOFTWARE\\Brenwick"_s, u"Tax"_s).isValid());
}

TEST_F(SettingsStoreTest, TextsAndIntegersComeBackAsWritten)
{
    store.CreateSettingKey(Path);
    // Separators, quotes, backslashes and a leading type word could all be taken for INI syntax,
    // so they must survive as plain text. The empty text must come back as a text, not as a
    // missing value.
    const QString texts[] = {u"6.5"_s, u""_s, u"1,234 ; @odd \"quoted\" \\ text"_s,
                             u"dword:00000001"_s, u"ünïcödé"_s};
    for (const QString &text : texts) {
        store.WriteSetting(Path, u"Tax"_s, text, SettingsStore::Kind::Text);
        const QVariant value = store.ReadSetting(Path, u"Tax"_s);
        // The type is checked separately because toString() would also turn an integer into
        // matching text.
        EXPECT_EQ(value.typeId(), QMetaType::QString);
        EXPECT_EQ(value.toString(), text);
    }
    // Covers both ends of the 32-bit range. The lowest is written as a subtraction because
    // 2147483648 does not fit in an int, so negating it would not give one.
    for (qint32 number : {0, 7, -1, 2147483647, -2147483647 - 1}) {
        store.WriteSetting(Path, u"Count"_s, number, SettingsStore::Kind::Integer32);
        const QVariant value = store.ReadSetting(Path, u"Count"_s);
        EXPECT_EQ(value.typeId(), QMetaType::Int);
        EXPECT_EQ(value.toInt(), number);
    }
    // A later store over the same file sees the same values.
    EXPECT_EQ(SettingsStore(file).ReadSetting(Path, u"Tax"_s).toString(), u"ünïcödé"_s);
}

TEST_F(SettingsStoreTest, OtherKindsAreNeitherWrittenNorRead)
{
    store.CreateSettingKey(Path);
    SettingsStore::Key key = store.OpenKey(Path);
    // An unsupported kind reports success although nothing is stored; only the read that follows
    // shows it.
    EXPECT_EQ(store.WriteValue(key, u"Tax"_s, SettingsStore::Kind::Binary, QByteArray("\1\2")),
              SettingsStore::Success);
    // A marker value: a read that finds nothing must leave the caller's variable as it was.
    QVariant value = u"untouched"_s;
    EXPECT_EQ(store.ReadValue(key, u"Tax"_s, value), SettingsStore::NotFound);
    EXPECT_EQ(value, QVariant(u"untouched"_s));

    // Raw bytes, or a list, stored under "Tax" by another hand read as nothing.
    {
        // The block matters: QSettings writes its pending changes when it is destroyed, so the
        // file is complete before the store reads it again.
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue(u"SOFTWARE/Brenwick/Tavisk/Tax"_s, QByteArray("\1\2"));
        raw.setValue(u"SOFTWARE/Brenwick/Tavisk/List"_s, QStringList{u"a"_s, u"b"_s});
        raw.setValue(u"SOFTWARE/Brenwick/Tavisk/Plain"_s, u"6.5"_s);
    }
    SettingsStore::Key reopened = store.OpenKey(Path);
    EXPECT_EQ(store.ReadValue(reopened, u"Tax"_s, value), SettingsStore::OtherKind);
    EXPECT_EQ(value, QVariant(u"untouched"_s));
    EXPECT_FALSE(store.ReadSetting(Path, u"Tax"_s).isValid());
    EXPECT_FALSE(store.ReadSetting(Path, u"List"_s).isValid());
    // Even an ordinary string set directly through QSettings is not taken as a value, so being a
    // string in the right place is not enough.
    EXPECT_FALSE(store.ReadSetting(Path, u"Plain"_s).isValid());
}

TEST_F(SettingsStoreTest, MissingOrBrokenFilesReadAsNothing)
{
    EXPECT_FALSE(store.ReadSetting(Path, u"Tax"_s).isValid());
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile junk(file);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The length is passed because the data begins with a zero byte, where a plain C string would
    // end.
    junk.write("\x00\xff[[[=\n\x01garbage", 16);
    junk.close();
    EXPECT_FALSE(store.ReadSetting(Path, u"Tax"_s).isValid());
}

TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenDropsTheWriteSilently)
{
    // A folder where the file should be: nothing can be stored, nothing is thrown.
    QDir().mkpath(file);
    // Neither this call nor the write can succeed here; both must return normally.
    store.CreateSettingKey(Path);
    store.WriteSetting(Path, u"Tax"_s, u"7"_s, SettingsStore::Kind::Text);
    EXPECT_FALSE(store.ReadSetting(Path, u"Tax"_s).isValid());
}

} // namespace
