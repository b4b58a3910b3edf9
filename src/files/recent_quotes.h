#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// File, "Recent Quotes": the quote files last opened or saved, newest first, kept in the settings
// store as the values RecentQuote1 to RecentQuote8 of the program's key. A path is kept once, as
// an absolute path; the ninth is let go.
class RecentQuotes
{
public:
    static constexpr int Limit = 8;

    explicit RecentQuotes(SettingsStore &store);

    // The paths as stored, newest first.
    QStringList paths() const;
    // Puts the path at the front (moving it there when it is already kept) and stores the list.
    void add(const QString &path);
    // The paths whose files still exist; the others are dropped from the store.
    QStringList existing();

private:
    void store(const QStringList &paths);

    SettingsStore &m_store;
};
