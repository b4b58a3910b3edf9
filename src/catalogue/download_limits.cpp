/*
 * Builds the limits of a page download from the settings store, and words the failure for each
 * limit with the value in force, so a changed setting shows in the message.
 */
#include "download_limits.h"

#include "document/settings_store.h"

using namespace Qt::StringLiterals;

namespace {

qint64 positiveSetting(const SettingsStore &store, const QString &name, qint64 fallback)
{
    const QVariant value = store.ReadSetting(programKeyPath(), name);
    bool ok = false;
    // Empty text, a fraction such as "1.5" and a number beyond 64 bits all clear ok, and so end in
    // the fallback like 0 or a negative.
    const qint64 read = value.toString().trimmed().toLongLong(&ok);
    return ok && read > 0 ? read : fallback;
}

} // namespace

DownloadLimits DownloadLimits::fromSettings(const SettingsStore &store)
{
    DownloadLimits limits;
    limits.largestPage = positiveSetting(store, u"DownloadLargestPage"_s, limits.largestPage);
    limits.largestHeaders =
        positiveSetting(store, u"DownloadLargestHeaders"_s, limits.largestHeaders);
    // Capped at a day (86400 s) while still 64 bits wide: narrowed first, a huge setting could
    // become a negative int.
    limits.silenceSeconds = static_cast<int>(qMin<qint64>(
        positiveSetting(store, u"DownloadSilenceSeconds"_s, limits.silenceSeconds), 24 * 3600));
    limits.deadlineSeconds = static_cast<int>(qMin<qint64>(
        positiveSetting(store, u"DownloadDeadlineSeconds"_s, limits.deadlineSeconds), 24 * 3600));
    return limits;
}

QString DownloadLimits::tooLarge() const
{
    return u"the page is larger than "_s + byteSizeText(largestPage);
}

QString DownloadLimits::headersTooLarge() const
{
    return u"the page's headers are larger than "_s + byteSizeText(largestHeaders);
}

QString DownloadLimits::silent() const
{
    return u"no answer within %1 s"_s.arg(silenceSeconds);
}

QString DownloadLimits::tooSlow() const
{
    return u"the page took longer than %1 s"_s.arg(deadlineSeconds);
}

QString byteSizeText(qint64 bytes)
{
    constexpr qint64 kilo = 1024;
    // Only exact multiples take the larger unit, so nothing is rounded: 1048576 gives "1 MB", 1536
    // stays "1536 bytes".
    if (bytes >= kilo * kilo && bytes % (kilo * kilo) == 0)
        return QString::number(bytes / (kilo * kilo)) + u" MB"_s;
    if (bytes >= kilo && bytes % kilo == 0)
        return QString::number(bytes / kilo) + u" KB"_s;
    return QString::number(bytes) + (bytes == 1 ? u" byte"_s : u" bytes"_s);
}
