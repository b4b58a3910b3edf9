#pragma once

#include <QList>
#include <QString>

class Outcome;

// What findOccurrences gives: how many there are, or where one is.
enum class Occurrences { Count, Position };

// Counts the occurrences of find in text (up to the n-th when n is 1 or more), or gives the
// position of the n-th one (n of 1 or more) or of the last one (n of 0 or less). Matches may
// overlap: "aa" occurs three times in "aaaa". The position never is 0: no occurrence gives 1.
// A result beyond 16 bits gives 0 and leaves a warning in outcome ("Unexpected error in
// Find_Char. Error: 6    Overflow"); the search never shows a message itself.
qint16 findOccurrences(const QString &text, const QString &find, int n, Occurrences result,
                       Outcome &outcome);

// The 1-based positions of the delimiter in text that lie outside double-quoted stretches, in
// order, as a rule closed by a 0 for the field that runs to the end of the line. The 0 is
// missing when the last look for an opening quote found none in a line that holds a quote.
// A double quote at position 32,767 or later is error 6 (overflow), thrown to the caller.
QList<int> findDelimiters(const QString &text, const QString &delimiter);
