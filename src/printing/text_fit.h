#pragma once

#include <QString>
#include <QStringList>

class OutputSurface;

// Both measure the text on the surface, which may start its print job.

// A text cut by its width to fit maxWidth, ending in "…" when it was cut.
QString fitText(OutputSurface &target, const QString &text, qreal maxWidth);

// The printed lines of a description, footer or warranty text: broken at its line breaks and
// where a line would pass maxWidth (at its last space, else where it is full).
QStringList paragraphLines(OutputSurface &target, const QString &text, qreal maxWidth);
