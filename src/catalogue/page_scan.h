#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "catalogue/store_readers.h"

class AppError;
class Dialogs;

// What the store readers scan the page file with. A page line is single-byte text: positions
// count bytes from 1, and 0 means none. A find or a cut with impossible arguments is error 5
// (invalid argument); the readers give these back as values rather than exceptions, because a
// page can make thousands of slots fail and each reader takes its own action on them.
namespace PageScan {

// What find gives for a start below 1 (error 5).
constexpr qint64 InvalidStart = -1;

// The position of the first occurrence of pattern in text at or after start; 0 when there is
// none or start lies past the end of text; InvalidStart for a start below 1.
qint64 find(qint64 start, QByteArrayView text, QByteArrayView pattern);

// The bytes of text from start on, at most length of them; empty when start lies past the end.
// Nothing for a start below 1 or a negative length (error 5).
std::optional<QByteArrayView> cut(QByteArrayView text, qint64 start, qint64 length);

// How many times pattern occurs in text, each search starting one byte after the previous hit
// (overlapping matches count), as findOccurrences counts. More than 32,767 is reported through
// the dialogs in the words of findOccurrences's overflow, and gives 0.
qint16 count(QByteArrayView text, QByteArrayView pattern, Dialogs &dialogs);

// text with its letters A to Z made lower case, written into a buffer kept between lines. The
// readers only look for ASCII markers in the lower-case copy and cut from the original line,
// so other bytes are copied unchanged.
void lower(QByteArrayView text, std::string &into);

// Bytes cut from a page shown as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString text(QByteArrayView bytes);
// prefix + text(bytes), made in one go (a reader builds a link of every product so).
QString prefixed(const QString &prefix, QByteArrayView bytes);

// Finds one pattern in one line again and again. The last answer is remembered: a failing slot
// asks the same question as the one before it, and searching a long line anew for each of
// thousands of slots would make such a page take hours.
class Finder
{
public:
    explicit Finder(QByteArrayView pattern)
        : m_pattern(pattern)
    {}

    // Starts on another line.
    void setLine(QByteArrayView line)
    {
        m_line = line;
        m_lastStart = 0;
    }
    // find(start, line, pattern).
    qint64 find(qint64 start);

private:
    QByteArrayView m_pattern;
    QByteArrayView m_line;
    qint64 m_lastStart = 0; // 0: nothing remembered
    qint64 m_lastResult = 0;
};

// The page file's lines: a line ends at CR or at CR LF and the line end is not part of the line;
// a lone LF stays in the line. An empty file has no lines. The file is read once, in pieces
// through one buffer, so that a page of any size takes little memory; a line given out stays
// valid until the next line is asked for.
class PageLines
{
public:
    // How much is read at a time (a longer line makes the buffer grow).
    static constexpr qsizetype PieceSize = 1 << 20;

    // Opens the file. A missing file is error 53; one that cannot or may not be read (no regular
    // file, over 64 MB; for the program's page file also a link or an untrusted folder) is 75.
    explicit PageLines(const QString &path, PageSource source = PageSource::GivenFile);

    // The next line; false at the end of the page.
    bool next(QByteArrayView &line);
    // The next line where the page must go on: reading past its end is error 62.
    QByteArrayView nextOrFail();
    // Skips the lines without pattern (which never holds CR, nor starts with LF) and gives the
    // next line that holds it; false at the end of the page, every line used up.
    bool nextHolding(QByteArrayView pattern, QByteArrayView &line);

private:
    // Moves the unread bytes to the front and reads more after them; false at the end of file.
    bool fill();
    // Skips the LF of a CR LF whose CR ended the last piece read.
    void settle();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_begin = 0;   // the first unread byte
    qsizetype m_end = 0;     // the end of the bytes read
    qsizetype m_scanned = 0; // up to here the unread bytes hold no CR
    bool m_atEnd = false;
    bool m_afterCr = false;
};

// Runs a reader's work. An error the work throws ends it: quiet(number) is asked first and may
// take the error itself (true); any other error is shown as "There has been an unexpected error
// in modProcedures " + reader + ". Error: " + number + four spaces + description, and then the
// main window's normal pointer is put back.
void runReader(ReaderContext &context, const QString &reader, const std::function<void()> &work,
               const std::function<bool(int number)> &quiet);

} // namespace PageScan
