#pragma once

#include <QString>
#include <QtGlobal>

class SettingsStore;

// What one page download may take before it is given up: its size, its header section, a
// silence, and its whole time from the request. The program keeps the defaults; the settings
// store may hold smaller or larger ones (tests make them small).
struct DownloadLimits
{
    // Far larger than any shop page, and what the page file and quote files may hold.
    static constexpr qint64 DefaultLargestPage = 64 * 1024 * 1024;
    static constexpr qint64 DefaultLargestHeaders = 1024 * 1024;
    static constexpr int DefaultSilenceSeconds = 30;
    static constexpr int DefaultDeadlineSeconds = 60;
    static constexpr int MostRedirects = 10;

    // The page's bytes as they arrive (after any decompression).
    qint64 largestPage = DefaultLargestPage;
    // The status line and headers of one answer.
    qint64 largestHeaders = DefaultLargestHeaders;
    // Given up when nothing arrives for this long...
    int silenceSeconds = DefaultSilenceSeconds;
    // ...or when the page is not whole this long after it was asked for.
    int deadlineSeconds = DefaultDeadlineSeconds;

    // The values DownloadLargestPage, DownloadLargestHeaders (bytes), DownloadSilenceSeconds and
    // DownloadDeadlineSeconds under the program's key; one missing, not a whole number or not
    // above 0 keeps its default.
    static DownloadLimits fromSettings(const SettingsStore &store);

    // Why a page failed for its size: "the page is larger than 64 MB".
    QString tooLarge() const;
    // "the page's headers are larger than 1 MB".
    QString headersTooLarge() const;
    // "no answer within 30 s": nothing arrived for the silence.
    QString silent() const;
    // "the page took longer than 60 s": the page was still coming at the deadline.
    QString tooSlow() const;
};

// A size as the failures word it: "64 MB", "4 KB", "100 bytes".
QString byteSizeText(qint64 bytes);
