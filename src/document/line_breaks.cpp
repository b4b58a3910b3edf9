/*
 * Flattens a text to one line, building a new string only once a first break is found.
 */
#include "line_breaks.h"

QString withoutLineBreaks(const QString &text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && text.at(i) != u'\r' && text.at(i) != u'\n')
        ++i;
    if (i == size)
        return text;

    QString line;
    line.reserve(size);
    line.append(QStringView(text).left(i));
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // Skipping the LF here turns "a\r\nb" into "a b" with one space.
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            line.append(u' ');
        } else {
            line.append(c);
        }
    }
    return line;
}
