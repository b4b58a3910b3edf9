/*
 * Keeps the list of recent quote files in numbered settings values. No copy is held in memory: a
 * change reads the stored list, edits it and writes all the slots back.
 */
#include "recent_quotes.h"

#include "document/settings_store.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString valueName(int index)
{
    // Indexes count from 0 and the stored names from 1: index 0 is RecentQuote1.
    return u"RecentQuote%1"_s.arg(index + 1);
}

} // namespace

RecentQuotes::RecentQuotes(SettingsStore &store)
    : m_store(store)
{}

QStringList RecentQuotes::paths() const
{
    QStringList paths;
    for (int i = 0; i < Limit; ++i) {
        const QString path = m_store.ReadSetting(programKeyPath(), valueName(i)).toString();
        // A value edited by hand may repeat one: it counts once.
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

void RecentQuotes::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Made absolute before the comparison, so a relative path matches its stored entry and moves
    // to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = this->paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths);
}

QStringList RecentQuotes::existing()
{
    const QStringList kept = paths();
    QStringList found;
    for (const QString &path : kept) {
        if (QFileInfo(path).isFile())
            found.append(path);
    }
    if (found != kept)
        store(found);
    return found;
}

void RecentQuotes::store(const QStringList &paths)
{
    m_store.CreateSettingKey(programKeyPath());
    // Spare slots are overwritten with empty text, or dropped paths would come back at the next
    // read. Entries past the limit are not written.
    for (int i = 0; i < Limit; ++i) {
        m_store.WriteSetting(programKeyPath(), valueName(i),
                             i < paths.size() ? paths.at(i) : QString(), SettingsStore::Kind::Text);
    }
}
