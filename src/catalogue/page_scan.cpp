/*
 * Searches and cuts page text held as raw bytes, with positions that count from 1 and 0 for not
 * found, and reads a page file line by line. PageLines keeps a window of the file in m_buffer:
 * next() and nextHolding() look through it, fill() moves the unread bytes to the front and reads
 * on, and settle() deals with a CR LF split between two reads. Lines are handed out as views into
 * that buffer, so they hold only until the next call. runReader() runs a reader's work and turns
 * its errors into a dialog.
 */
#include "page_scan.h"

#include "catalogue/page_file.h"
#include "catalogue/store_readers.h"
#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/file_access.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>

using namespace Qt::StringLiterals;

namespace PageScan {

namespace {

// Where pattern first occurs in [from, from + length), or nullptr.
const char *search(const char *from, size_t length, QByteArrayView pattern)
{
    // An empty pattern is found at once, where the search begins.
    if (pattern.isEmpty())
        return from;
    if (pattern.size() == 1)
        return static_cast<const char *>(std::memchr(from, pattern.front(), length));
    return static_cast<const char *>(
        ::memmem(from, length, pattern.data(), static_cast<size_t>(pattern.size())));
}

// The largest value that fits count()'s qint16.
constexpr qint64 CountLimit = 32767;

} // namespace

// In "abcabc", "bc" is found at 2 from start 1 and at 5 from start 3. A miss (0) passed on as the
// next start comes out as InvalidStart, so a chain of searches can test for it at the end.
qint64 find(qint64 start, QByteArrayView text, QByteArrayView pattern)
{
    if (start < 1)
        return InvalidStart;
    if (start > text.size())
        return 0;
    const char *from = text.data() + (start - 1);
    const char *hit = search(from, static_cast<size_t>(text.size() - (start - 1)), pattern);
    return hit ? (hit - text.data()) + 1 : 0;
}

// Returns a view into text, not a copy. Of "abcdef", start 5 and length 10 give "ef", as only 6 -
// 4 = 2 bytes are left; start 7 gives an empty view; start 0 or a negative length gives nothing,
// which callers must test for.
std::optional<QByteArrayView> cut(QByteArrayView text, qint64 start, qint64 length)
{
    if (start < 1 || length < 0)
        return std::nullopt;
    if (start > text.size())
        return QByteArrayView();
    const qint64 available = text.size() - (start - 1);
    return text.sliced(start - 1, std::min(length, available));
}

// Overlapping matches count, since each search starts one past the last hit: "aa" is found twice
// in "aaa". Past CountLimit the user is warned and the result is 0, as if nothing had been found.
qint16 count(QByteArrayView text, QByteArrayView pattern, Dialogs &dialogs)
{
    qint64 found = 0;
    for (qint64 pos = find(1, text, pattern); pos > 0; pos = find(pos + 1, text, pattern)) {
        if (++found > CountLimit) {
            dialogs.warn(AppError(ErrorNumber::Overflow)
                             .report(u"Unexpected error in Find_Char. Error: "_s));
            return 0;
        }
    }
    return static_cast<qint16>(found);
}

// Changes ASCII letters alone and keeps the length, so a position found in the lowered text holds
// in the original too. Writing into the caller's string lets its memory be used again from line to
// line.
void lower(QByteArrayView text, std::string &into)
{
    into.resize(static_cast<size_t>(text.size()));
    const char *from = text.data();
    char *to = into.data();
    for (qsizetype i = 0, size = text.size(); i < size; ++i) {
        const char c = from[i];
        to[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
}

namespace {

// The cast matters where char is signed: a byte such as 0xE9 would be negative and pass for ASCII.
bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString text(QByteArrayView bytes)
{
    // Plain ASCII is the same in both readings, and by far the most common.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // Decided for each cut on its own, so one page may give text read in both ways.
    return pageText(bytes.toByteArray());
}

// Gives the same as prefix + text(bytes), but for ASCII it builds the result in one allocation.
QString prefixed(const QString &prefix, QByteArrayView bytes)
{
    if (!isAscii(bytes))
        return prefix + text(bytes);
    QString joined;
    joined.reserve(prefix.size() + bytes.size());
    joined.append(prefix);
    joined.append(QLatin1StringView(bytes.data(), bytes.size()));
    return joined;
}

qint64 Finder::find(qint64 start)
{
    if (start < 1)
        return InvalidStart;
    // The first occurrence at or after the last start is also the first at or after any start
    // up to it; no occurrence after the last start means none after a later start either.
    if (m_lastStart > 0 && start >= m_lastStart && (m_lastResult == 0 || start <= m_lastResult))
        return m_lastResult;
    // For "c" in "abcabc", a search from 1 gives 3; starts 2 and 3 are then answered from memory,
    // and 4 searches anew. m_lastStart must go back to 0 when the line changes, or the old line's
    // answer would be given.
    m_lastStart = start;
    m_lastResult = PageScan::find(start, m_line, m_pattern);
    return m_lastResult;
}

PageLines::PageLines(const QString &path, PageSource source)
    : m_file(path)
{
    // The folder is checked before the file in it is opened; a file from another source is opened
    // without that check.
    if (source == PageSource::PageFile) {
        securePageFolder(path);
        FileAccess::openForReading(m_file, path, FileAccess::Links::Refuse);
    } else {
        FileAccess::openForReading(m_file, path);
    }
    m_buffer.resize(PieceSize);
}

// Reads more of the file behind the unread bytes and returns false once it has ended. It keeps
// m_begin <= m_scanned <= m_end, but shifts all three, so other offsets and views into the buffer
// are no longer valid after it.
bool PageLines::fill()
{
    if (m_atEnd)
        return false;
    char *data = m_buffer.data();
    if (m_begin > 0) {
        std::memmove(data, data + m_begin, static_cast<size_t>(m_end - m_begin));
        m_end -= m_begin;
        m_scanned -= m_begin;
        m_begin = 0;
    }
    // A line longer than the buffer makes it grow.
    if (m_end > m_buffer.size() - PieceSize / 2) {
        // Doubling when less than half a piece is free leaves room for every read; a read into no
        // room would return 0 and look like the end of the file.
        m_buffer.resize(m_buffer.size() * 2);
        data = m_buffer.data();
    }
    const qint64 read = m_file.read(data + m_end, m_buffer.size() - m_end);
    if (read < 0)
        throw AppError(ErrorNumber::PathFileAccess,
                       AppError::standardDescription(ErrorNumber::PathFileAccess) + u": "_s +
                           m_file.fileName());
    if (read == 0) {
        // Remembered so that later calls return at once instead of reading the closed file.
        m_atEnd = true;
        m_file.close();
        return false;
    }
    m_end += read;
    return true;
}

// Skips the LF of a CR LF when the CR was the last byte in the buffer. It is put off until the
// next call because the fill() it may need would move the line just handed out.
void PageLines::settle()
{
    if (!m_afterCr)
        return;
    if (m_begin == m_end && !fill()) {
        m_afterCr = false;
        return;
    }
    m_afterCr = false;
    if (m_buffer.at(m_begin) == '\n')
        ++m_begin;
    m_scanned = std::max(m_scanned, m_begin);
}

// Lines end at CR or CR LF; an LF alone stays inside its line. A last line without an end is
// handed out too, but a file ending in a line end gives no extra empty line.
bool PageLines::next(QByteArrayView &line)
{
    settle();
    for (;;) {
        const char *data = m_buffer.constData();
        const void *cr =
            std::memchr(data + m_scanned, '\r', static_cast<size_t>(m_end - m_scanned));
        if (cr) {
            const qsizetype end = static_cast<const char *>(cr) - data;
            line = QByteArrayView(data + m_begin, end - m_begin);
            m_begin = end + 1;
            if (m_begin < m_end) {
                if (data[m_begin] == '\n')
                    ++m_begin;
            } else {
                m_afterCr = true; // the LF, if any, is still in the file
            }
            m_scanned = m_begin;
            return true;
        }
        // No CR up to here, so after fill() only the new bytes are searched.
        m_scanned = m_end;
        if (!fill()) {
            if (m_begin == m_end)
                return false;
            // fill() may have shifted the bytes before it met the end, so the pointer and
            // positions are read afresh.
            line = QByteArrayView(m_buffer.constData() + m_begin, m_end - m_begin);
            m_begin = m_scanned = m_end;
            return true;
        }
    }
}

// For places where the page must go on; its error number lets a reader's quiet handler, as in
// readNewEggPage(), tell a page that ended too soon from other errors.
QByteArrayView PageLines::nextOrFail()
{
    QByteArrayView line;
    if (!next(line))
        raiseError(ErrorNumber::ReadPastEnd);
    return line;
}

// Searches the whole buffer at once and works out the line only around a hit. The pattern must
// hold no CR, as lines are split there. A line with several matches is returned once, since next()
// uses it up.
bool PageLines::nextHolding(QByteArrayView pattern, QByteArrayView &line)
{
    settle();
    qsizetype from = m_begin; // the pattern does not begin before here
    for (;;) {
        const char *data = m_buffer.constData();
        const char *hit = search(data + from, static_cast<size_t>(m_end - from), pattern);
        if (hit) {
            // The line holding the hit begins after the last line end before it.
            const qsizetype hitAt = hit - data;
            if (const void *cr =
                    ::memrchr(data + m_begin, '\r', static_cast<size_t>(hitAt - m_begin))) {
                m_begin = static_cast<const char *>(cr) - data + 1;
                if (data[m_begin] == '\n')
                    ++m_begin;
            }
            m_scanned = m_begin;
            return next(line);
        }
        // The lines that end in what was read hold no match: drop them, keep the last one.
        if (const void *cr =
                ::memrchr(data + m_begin, '\r', static_cast<size_t>(m_end - m_begin))) {
            m_begin = static_cast<const char *>(cr) - data + 1;
            m_scanned = m_begin;
            if (m_begin == m_end) {
                // Whether an LF follows is known only after the next fill(); settle() below then
                // skips it.
                m_afterCr = true;
            } else if (data[m_begin] == '\n') {
                m_scanned = ++m_begin;
            }
        }
        // A match may begin in the last bytes read and end in the next piece.
        from = std::max(m_begin, m_end - (pattern.size() - 1));
        // Kept as a distance because fill() moves the bytes. With a 9-byte pattern and 100 unread
        // bytes it is 92: the last 8 are searched again.
        const qsizetype kept = from - m_begin;
        if (!fill()) {
            // The remaining line holds no match and is dropped, so next() finds nothing more
            // either.
            m_begin = m_scanned = m_end;
            m_afterCr = false;
            return false;
        }
        from = m_begin + kept;
        if (m_afterCr) {
            settle();
            from = std::max(from, m_begin);
        }
    }
}

// An AppError is first offered to quiet, when there is one; true means it was dealt with, and then
// neither the warning nor restorePointer() follows. Running out of memory is reported without
// asking quiet. Other exceptions pass through, and nothing work() did before an error is undone.
void runReader(ReaderContext &context, const QString &reader, const std::function<void()> &work,
               const std::function<bool(int number)> &quiet)
{
    const auto report = [&](const AppError &error) {
        context.dialogs.warn(error.report(
            u"There has been an unexpected error in modProcedures "_s + reader + u". Error: "_s));
        context.view.restorePointer();
    };
    try {
        work();
    } catch (const AppError &error) {
        if (!quiet || !quiet(error.number()))
            report(error);
    } catch (const std::bad_alloc &) {
        report(AppError(7, u"Out of memory"_s));
    }
}

} // namespace PageScan
