#pragma once

#include <QString>

// A value as the fixture files of rows write it, one row a line: a backslash, tab, CR or LF
// inside it becomes "\\", "\t", "\r" or "\n".
inline QString escapedFixtureValue(const QString &text)
{
    QString result = text;
    result.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
    return result;
}
