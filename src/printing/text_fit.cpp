/*
 * Fits text to a width by measuring it on the target surface, with the font set there at that
 * moment. Both functions find the cut by a binary search over the character count, which relies on
 * a longer start not being narrower. fitText shortens to a single line; paragraphLines keeps all
 * the words and spreads them over lines.
 */
#include "printing/text_fit.h"

#include "printing/output_surface.h"

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;
const QString Ellipsis = QString(QChar(0x2026));

} // namespace

QString fitText(OutputSurface &target, const QString &text, qreal maxWidth)
{
    if (target.textWidth(text) <= maxWidth)
        return text;
    // The longest start that fits with the ellipsis after it.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        // Rounding up makes the search end: with low 4 and high 5 the middle is 5, so either low
        // rises or high falls.
        const qsizetype middle = (low + high + 1) / 2;
        if (target.textWidth(text.left(middle) + Ellipsis) <= maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    // A cut between the two halves of a surrogate pair would leave a broken character, so the
    // first half goes too.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    // The search never measures the ellipsis alone, so a low of 0 does not yet prove that it fits.
    if (low == 0 && target.textWidth(Ellipsis) > maxWidth)
        return QString();
    return text.left(low) + Ellipsis;
}

QStringList paragraphLines(OutputSurface &target, const QString &text, qreal maxWidth)
{
    QStringList lines;
    QString source = text;
    // Pairs are replaced first; otherwise each CR LF would count as two breaks.
    source.replace(CrLf, u"\n"_s);
    source.replace(u'\r', u'\n');
    for (const QString &part : source.split(u'\n')) {
        qsizetype start = 0;
        const qsizetype length = part.size();
        // An empty part keeps its blank line, since the loop below would add nothing for it.
        if (length == 0)
            lines << QString();
        while (start < length) {
            const QStringView rest = QStringView(part).mid(start);
            if (target.textWidth(rest.toString()) <= maxWidth) {
                lines << rest.toString();
                break;
            }
            // The longest start of the rest that fits; the character after it fills the line.
            qsizetype low = 0;
            // The whole rest is already known not to fit, so the search stops one character short
            // of it.
            qsizetype high = rest.size() - 1;
            while (low < high) {
                const qsizetype middle = (low + high + 1) / 2;
                if (target.textWidth(rest.left(middle).toString()) <= maxWidth)
                    low = middle;
                else
                    high = middle - 1;
            }
            // At least one character is taken even when none fits, so start advances on each turn
            // and the loop ends.
            qsizetype take = low + 1;
            // The line ends after its last space; a line without one is cut where it is full.
            if (rest.at(take - 1) != u' ') {
                // If five characters of "aaa bbb" fit, take is 6 and falls on a "b"; going back
                // finds the space at index 3, so the line is "aaa " and the next begins with
                // "bbb".
                for (qsizetype p = take - 2; p >= 0; --p) {
                    if (rest.at(p) == u' ') {
                        take = p + 1;
                        break;
                    }
                }
            }
            // Here the pair is completed rather than dropped, because dropping could leave nothing
            // to take.
            if (take < rest.size() && rest.at(take - 1).isHighSurrogate())
                ++take;
            lines << rest.left(take).toString();
            start += take;
        }
    }
    return lines;
}
