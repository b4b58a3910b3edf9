/*
 * Searches text by 1-based positions, with 0 for not found. Both functions step through it with
 * inStr, going on one character after each match. findOccurrences turns an AppError into a warning
 * and 0, while findDelimiters lets it through to the caller.
 */
#include "text_scan.h"

#include "document/app_error.h"
#include "document/outcome.h"

using namespace Qt::StringLiterals;

namespace {

// The 1-based position of the first occurrence of find at or after start, 0 if none.
qint64 inStr(qint64 start, const QString &text, const QString &find)
{
    if (start < 1)
        raiseError(ErrorNumber::InvalidArgument);
    // After a match on the last character the next start lies past the end; this plain miss ends
    // the callers' loops.
    if (start > text.size())
        return 0;
    const qsizetype index = text.indexOf(find, static_cast<qsizetype>(start - 1));
    return index < 0 ? 0 : index + 1;
}

} // namespace

qint16 findOccurrences(const QString &text, const QString &find, int n, Occurrences result,
                       Outcome &outcome)
{
    try {
        qint64 start = 1;
        qint64 pos = 1;
        qint64 count = 0;
        while (pos != 0) {
            pos = inStr(start, text, find);
            if (pos > 0)
                count = toInt16(count + 1);
            if (n >= 1) {
                start = pos + 1;
                if (count == n)
                    break;
            } else if (pos != 0) {
                start = pos + 1;
            }
        }
        // A miss with n of 1 or more has set start to 1, which becomes 2 so that the position is
        // 1. For "," in "a,b,c", n of 0 ends with start 5 and gives 4; n of 3 gives 1.
        if (start == 0 || start == 1)
            start = 2;
        return toInt16(result == Occurrences::Count ? count : start - 1);
    } catch (const AppError &e) {
        outcome.warn(e.report(u"Unexpected error in Find_Char. Error: "_s));
        return 0;
    }
}

QList<int> findDelimiters(const QString &text, const QString &delimiter)
{
    QList<int> positions;
    qint64 start = 1;
    qint64 pos = 1;
    // The current quoted stretch and the point where the next one is looked for are 16-bit.
    qint16 qs = 0;
    qint16 qe = 0;
    qint16 nx = 1;
    while (pos != 0) {
        // Looks for the next quoted stretch when the last delimiter stood right after the closing
        // quote, and on the first pass. In a,"b,c" this gives qs 3, qe 7 and nx 8: the comma at 2
        // is kept, the one at 5 dropped, and the closing 0 kept for being below qs.
        if (pos == nx) {
            qs = toInt16(inStr(toInt16(qint64(qe) + 1), text, u"\""_s));
            qe = toInt16(inStr(toInt16(qint64(qs) + 1), text, u"\""_s));
            nx = toInt16(qint64(qe) + 1);
        }
        pos = inStr(start, text, delimiter);
        if (qe == 0 || pos > qe || pos < qs)
            positions.append(static_cast<int>(pos));
        start = pos + 1;
    }
    return positions;
}
