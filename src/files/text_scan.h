#pragma once

#include <QList>
#include <QString>

class Dialogs;

// Counts the occurrences of find in text (mode -1), or gives the position of the n-th one (n of
// 1 or more) or of the last one (n of 0 or less). Matches may overlap: "aa" occurs three times
// in "aaaa". The position form never gives 0: no occurrence gives 1. A result beyond 16 bits is
// reported through the dialogs and gives 0.
qint16 Find_Char(const QString &text, const QString &find, int n, int mode, Dialogs &dialogs);

// The 1-based positions of the delimiter in text that lie outside double-quoted stretches, in
// order, as a rule closed by a 0 for the field that runs to the end of the line. The 0 is
// missing when the last look for an opening quote found none in a line that holds a quote.
// A double quote at position 32,767 or later is error 6 (overflow), thrown to the caller.
QList<int> Find_Delimiters(const QString &text, const QString &delimiter);

