/*
 * Keeps named values under keys in an INI file, where a marker entry decides whether a key exists.
 * OpenKey gives each Key its own QSettings, with the group and whether the marker was there at
 * that moment; ReadValue and WriteValue then work through that Key. ReadSetting and WriteSetting
 * join these steps and drop the result code. CreateSettingKey has to run before the first write to
 * a new key, and a Key opened before it goes on counting as missing.
 */
#include "settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <limits>

using namespace Qt::StringLiterals;

// How a key and its values sit in the INI file: the key path becomes a settings group
// ("SOFTWARE/Brenwick/Tavisk"); the entry "." marks that the key exists; each value is stored
// with its kind in front, as "sz:TEXT" or "dword:0000001a". Anything else is another kind.
namespace {

const QString KeyMarker = u"."_s;
const QString TextPrefix = u"sz:"_s;
const QString IntegerPrefix = u"dword:"_s;

// "SOFTWARE\Brenwick\Tavisk" -> "SOFTWARE/Brenwick/Tavisk"; empty parts are dropped.
QString groupOf(const QString &keyPath)
{
    return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'/');
}

// QSettings takes a slash as a step into another group and treats a backslash the same way, so
// such a name would land outside its key; "." would overwrite the marker.
bool isValidValueName(const QString &name)
{
    return !name.isEmpty() && name != KeyMarker && !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace

QString programKeyPath()
{
    return u"SOFTWARE\\Brenwick\\Tavisk"_s;
}

SettingsStore::Key::Key(std::unique_ptr<QSettings> settings, QString group, bool exists)
    : m_settings(std::move(settings))
    , m_group(std::move(group))
    , m_exists(exists)
{}

// Defined here, like the moves below, because the header only declares QSettings and unique_ptr
// needs the full type to delete it.
SettingsStore::Key::~Key() = default;
SettingsStore::Key::Key(Key &&) noexcept = default;
SettingsStore::Key &SettingsStore::Key::operator=(Key &&) noexcept = default;

SettingsStore::SettingsStore()
    : SettingsStore(defaultFilePath())
{}

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{}

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/tavisk/settings.ini"_s;
}

std::unique_ptr<QSettings> SettingsStore::open() const
{
    return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

SettingsStore::Key SettingsStore::OpenKey(const QString &keyPath) const
{
    auto settings = open();
    const QString group = groupOf(keyPath);
    // A path without any parts, such as "\", gives an empty group and never exists. A file that
    // QSettings could not read or parse makes its keys count as missing too.
    const bool exists = !group.isEmpty() && settings->status() == QSettings::NoError &&
                        settings->contains(group + u'/' + KeyMarker);
    return Key(std::move(settings), group, exists);
}

QVariant SettingsStore::ReadSetting(const QString &keyPath, const QString &valueName) const
{
    Key key = OpenKey(keyPath);
    QVariant value;
    ReadValue(key, valueName, value);
    return value;
}

void SettingsStore::WriteSetting(const QString &keyPath, const QString &valueName,
                                 const QVariant &value, Kind kind)
{
    Key key = OpenKey(keyPath);
    WriteValue(key, valueName, kind, value);
}

void SettingsStore::CreateSettingKey(const QString &keyPath)
{
    // Split the same way as in groupOf, so that the markers written here are the ones OpenKey
    // looks for.
    const QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    const QString folder = QFileInfo(m_filePath).absolutePath();
    QDir().mkpath(folder);
    auto settings = open();
    if (settings->status() != QSettings::NoError)
        return;
    QString group;
    for (const QString &part : parts) {
        // Grows the path one part at a time and marks each level: "SOFTWARE\Brenwick" sets
        // "SOFTWARE/." and then "SOFTWARE/Brenwick/.".
        group += group.isEmpty() ? part : u'/' + part;
        const QString marker = group + u'/' + KeyMarker;
        if (!settings->contains(marker))
            settings->setValue(marker, 1);
    }
    settings->sync();
}

long SettingsStore::WriteValue(Key &key, const QString &valueName, Kind kind, const QVariant &value)
{
    if (!key.m_exists)
        return NotFound;
    if (!isValidValueName(valueName))
        return InvalidName;
    QString stored;
    switch (kind) {
    case Kind::Text:
        stored = TextPrefix + value.toString();
        break;
    case Kind::Integer32: {
        // Going through quint32 stores a negative number as its two's complement in eight digits:
        // -1 becomes "dword:ffffffff", 26 "dword:0000001a". A value beyond 32 bits keeps its low
        // 32 bits.
        const auto number = static_cast<quint32>(static_cast<qint32>(value.toLongLong()));
        stored = IntegerPrefix + u"%1"_s.arg(number, 8, 16, QChar(u'0'));
        break;
    }
    case Kind::Binary:
        return Success;
    }
    key.m_settings->setValue(key.m_group + u'/' + valueName, stored);
    // setValue may only hold the change in memory; sync writes it out, so the status has to be
    // asked after it.
    key.m_settings->sync();
    return key.m_settings->status() == QSettings::NoError ? Success : AccessDenied;
}

long SettingsStore::ReadValue(Key &key, const QString &valueName, QVariant &value) const
{
    if (!key.m_exists || !isValidValueName(valueName))
        return NotFound;
    const QVariant raw = key.m_settings->value(key.m_group + u'/' + valueName);
    if (!raw.isValid())
        return NotFound;
    // QSettings reads an entry with unquoted commas as a list of strings, which is no value of
    // this store.
    if (raw.typeId() != QMetaType::QString)
        return OtherKind;
    const QString stored = raw.toString();
    if (stored.startsWith(TextPrefix)) {
        value = stored.mid(TextPrefix.size());
        return Success;
    }
    if (stored.startsWith(IntegerPrefix)) {
        bool ok = false;
        const quint32 number = stored.mid(IntegerPrefix.size()).toUInt(&ok, 16);
        // Exactly eight digits are required, as WriteValue pads them: "dword:1a" is refused though
        // it is valid hexadecimal.
        if (!ok || stored.size() != IntegerPrefix.size() + 8)
            return OtherKind;
        value = static_cast<qint32>(number);
        return Success;
    }
    return OtherKind;
}
