#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The key under which the program keeps its own settings ("SOFTWARE\Brenwick\Tavisk").
QString programKeyPath();

// The per-user key and value store: a tree of keys addressed by backslash-separated paths
// ("SOFTWARE\Brenwick\Tavisk"), each holding named values. A key exists only once created; a
// write never creates one. Values are texts or 32-bit integers; other kinds read as nothing.
// Kept in one INI file under the user's configuration folder ($XDG_CONFIG_HOME honoured).
// No operation reports a failure to the user: reads give nothing, writes are dropped.
class SettingsStore
{
public:
    enum class Kind { Text, Integer32, Binary };

    // Result codes of WriteValue and ReadValue.
    static constexpr long Success = 0;
    static constexpr long NotFound = 2;     // no such key or value
    static constexpr long AccessDenied = 5; // the file could not be read or written
    static constexpr long InvalidName = 87; // a name the store cannot hold
    static constexpr long OtherKind = -1;   // the value is of a kind the store does not read

    // An open key: valid while the store lives; closed when it goes out of scope.
    class Key
    {
    public:
        ~Key();
        Key(Key &&) noexcept;
        Key &operator=(Key &&) noexcept;
        bool exists() const { return m_exists; }

    private:
        friend class SettingsStore;
        Key(std::unique_ptr<QSettings> settings, QString group, bool exists);
        std::unique_ptr<QSettings> m_settings;
        QString m_group;
        bool m_exists = false;
    };

    // The store over the user's own file.
    SettingsStore();
    // The store over the given INI file.
    explicit SettingsStore(QString filePath);

    QString filePath() const { return m_filePath; }
    static QString defaultFilePath();

    // Opens the key, reads one value, closes the key. Nothing (an invalid QVariant) when the
    // key or the value is missing, unreadable or of another kind.
    QVariant ReadSetting(const QString &keyPath, const QString &valueName) const;
    // Opens the key, writes one value, closes the key. A missing key: nothing is written.
    void WriteSetting(const QString &keyPath, const QString &valueName, const QVariant &value,
                      Kind kind);
    // Creates the key and its missing parents; an existing key is left as it is.
    void CreateSettingKey(const QString &keyPath);

    Key OpenKey(const QString &keyPath) const;
    // Text: the value as text; Integer32: the value as a 32-bit integer; other kinds: nothing
    // is written and Success is returned.
    long WriteValue(Key &key, const QString &valueName, Kind kind, const QVariant &value);
    // Fills value with a text or a 32-bit integer; leaves it untouched on failure.
    long ReadValue(Key &key, const QString &valueName, QVariant &value) const;

private:
    std::unique_ptr<QSettings> open() const;

    QString m_filePath;
};
