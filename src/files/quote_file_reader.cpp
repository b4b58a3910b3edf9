#include "quote_file_reader.h"

#include "document/app_error.h"
#include "document/currency.h"
#include "document/file_access.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/text_codec.h"
#include "document/text_scan.h"
#include "quote_browser_grid.h"
#include "quote_file_format.h"
#include "quote_logo.h"
#include "quote_open.h"

#include <QByteArrayView>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Hands out the file's lines one at a time; reading past the last one is error 62.
class LineReader
{
public:
    explicit LineReader(QStringList lines)
        : m_lines(std::move(lines))
    {}
    bool atEnd() const { return m_next >= m_lines.size(); }
    const QString &next()
    {
        if (atEnd())
            raiseError(ErrorNumber::ReadPastEnd);
        return m_lines.at(m_next++);
    }
    // The lines up to the marker, joined with CR LF; the marker is read too.
    QString joinedUntil(QStringView marker)
    {
        QString text;
        bool first = true;
        for (;;) {
            const QString &line = next();
            if (line == marker)
                return text;
            if (first) {
                text = line; // shared, not copied: a value of one huge line is held once
            } else {
                text += u"\r\n"_s;
                text += line;
            }
            first = false;
        }
    }

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

// Header lines counted from 1 until the marker; more than six is error 35600.
void readSixLines(LineReader &reader, QuoteDocument &doc, QStringView marker,
                  QuoteField (*field)(int))
{
    int k = 0;
    for (;;) {
        const QString &line = reader.next();
        if (line == marker)
            return;
        doc.setText(field(++k), line);
    }
}

// The field without its first and last characters. A character outside the Basic Multilingual
// Plane is a pair of UTF-16 units and goes as a whole: half of it could not be written again.
QString stripEnds(const QString &field)
{
    const qsizetype size = field.size();
    const qsizetype first =
        size >= 2 && field.at(0).isHighSurrogate() && field.at(1).isLowSurrogate() ? 2 : 1;
    const qsizetype last =
        size >= 2 && field.at(size - 1).isLowSurrogate() && field.at(size - 2).isHighSurrogate()
            ? 2
            : 1;
    if (size < 2 || first + last > size)
        raiseError(ErrorNumber::InvalidArgument);
    return field.mid(first, size - first - last);
}

// Holds the grid's notifications for the whole read and gives the column-count flag back.
class GridLoad
{
public:
    explicit GridLoad(QuoteBrowserGrid &grid)
        : m_grid(grid)
    {
        m_grid.beginLoad();
    }
    ~GridLoad()
    {
        if (m_tookColumnCount)
            m_grid.setTakeColumnCount(true);
        m_grid.endLoad();
    }
    GridLoad(const GridLoad &) = delete;
    GridLoad &operator=(const GridLoad &) = delete;
    bool m_tookColumnCount = false;

private:
    QuoteBrowserGrid &m_grid;
};

} // namespace

QStringList readTextFileLines(const QString &path)
{
    const QByteArray bytes = FileAccess::readAll(path);
    // The line ends are the same bytes in every encoding read, so each line is cut from the
    // bytes and decoded alone: the whole text is never held beside its lines.
    QByteArrayView rest(bytes);
    bool utf8 = false;
    if (rest.startsWith("\xEF\xBB\xBF")) {
        rest = rest.sliced(3);
        utf8 = true;
    } else {
        utf8 = rest.isValidUtf8();
    }
    const auto decoded = [utf8](QByteArrayView line) {
        return utf8 ? QString::fromUtf8(line) : TextCodec::fromWindows1252(line);
    };

    QStringList lines;
    const char *data = rest.data();
    const qsizetype size = rest.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decoded(rest.sliced(start, i - start)));
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(decoded(rest.sliced(start)));
    return lines;
}

namespace {

// The quote's own facts into its fields: what the file does not say is a new quote's. The tax
// rate stays as it is (the user's, for a new quote) unless the file gives the quote's own.
void applyQuoteFacts(QuoteDocument &doc, const QuoteFacts::QuoteRow &facts)
{
    const NumberFormat numbers;
    doc.setText(QuoteField::QuoteNumber, facts.number);
    doc.setText(QuoteField::ValidUntil, facts.validUntil);
    doc.setText(QuoteField::Markup, facts.markup ? numbers.plain(*facts.markup)
                                                 : QuoteDocument::defaultText(QuoteField::Markup));
    doc.setText(QuoteField::Systems, facts.systems
                                         ? QString::number(*facts.systems)
                                         : QuoteDocument::defaultText(QuoteField::Systems));
    if (facts.taxRate)
        doc.setText(QuoteField::Tax, numbers.plain(*facts.taxRate));
}

// The fields of a line exactly as the writer writes them: every field in double quotes, a
// quote inside written twice, the delimiter between fields. Nothing when the line is written
// any other way (by older versions, by hand).
std::optional<QStringList> writtenFields(const QString &line, const QString &delimiter)
{
    QStringList fields;
    const qsizetype size = line.size();
    qsizetype pos = 0;
    for (;;) {
        if (pos >= size || line.at(pos) != u'"')
            return std::nullopt;
        QString value;
        qsizetype i = pos + 1;
        for (;; ++i) {
            if (i >= size)
                return std::nullopt;
            if (line.at(i) != u'"') {
                value += line.at(i);
            } else if (i + 1 < size && line.at(i + 1) == u'"') {
                value += u'"';
                ++i;
            } else {
                break;
            }
        }
        fields.append(value);
        pos = i + 1;
        if (pos == size)
            return fields;
        if (!QStringView(line).mid(pos).startsWith(delimiter))
            return std::nullopt;
        pos += delimiter.size();
    }
}

} // namespace

QStringList splitItemRow(const QString &line, const QString &delimiter)
{
    // A line the writer wrote reads back exactly; only other lines need the older rules, whose
    // guesses (a quote of the item's own before a delimiter) could misread a written one.
    if (std::optional<QStringList> written = writtenFields(line, delimiter))
        return *std::move(written);

    QStringList fields;
    const qsizetype size = line.size();
    qsizetype pos = 0;
    for (;;) {
        if (pos < size && line.at(pos) == u'"') {
            QString value;
            qsizetype i = pos + 1;
            bool closed = false;
            while (i < size) {
                const QChar c = line.at(i);
                if (c != u'"') {
                    value += c;
                    ++i;
                    continue;
                }
                qsizetype run = 1;
                while (i + run < size && line.at(i + run) == u'"')
                    ++run;
                const qsizetype after = i + run;
                const QStringView rest = QStringView(line).mid(after);
                const bool atEnd = after == size || rest.startsWith(delimiter);
                if (atEnd && run % 2 == 1) {
                    // Doubled quotes and the field's closing quote.
                    value += QString(run / 2, u'"');
                    i = after - 1;
                    closed = true;
                    break;
                }
                if (atEnd && run % 2 == 0 &&
                    (after == size || rest.mid(delimiter.size()).startsWith(u'"'))) {
                    // Written before quotes were doubled: the field ends in a quote of its own
                    // (Dell 27") and the line ends or the next quoted field follows.
                    value += QString(run - 1, u'"');
                    i = after - 1;
                    closed = true;
                    break;
                }
                // Doubled quotes inside the field; a lone one is kept as it stands.
                value += QString(run / 2 + run % 2, u'"');
                i = after;
            }
            if (!closed) {
                // No closing quote: the older rule, which takes off the first and last characters.
                fields.append(stripEnds(line.mid(pos)));
                return fields;
            }
            fields.append(value);
            pos = i + 1;
        } else {
            const qsizetype end = line.indexOf(delimiter, pos);
            fields.append(stripEnds(line.mid(pos, end < 0 ? -1 : end - pos)));
            pos = end < 0 ? size : end;
        }
        if (pos >= size)
            return fields;
        pos += delimiter.size(); // past the delimiter, to the next field
        if (pos >= size) {
            fields.append(stripEnds(QString()));
            return fields;
        }
    }
}

Outcome readQuoteFile(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                      const QString &path)
{
    Outcome outcome;
    try {
        LineReader reader(readTextFileLines(path));
        int rowCounter = grid.gridRows();

        if (const auto alignment = QuoteFileFormat::alignmentNamed(reader.next()))
            doc.setLogoAlignment(*alignment);

        loadQuoteLogo(doc, dialogs, reader.next());
        doc.setText(QuoteField::Date, reader.next());
        readSixLines(reader, doc, QuoteFileFormat::StartCompanyPhrase, &QuoteDocument::custInfo);
        doc.setText(QuoteField::Phrase, reader.joinedUntil(QuoteFileFormat::StartIntegratorInfo));
        readSixLines(reader, doc, QuoteFileFormat::StartPCDescription, &QuoteDocument::intInfo);
        doc.setText(QuoteField::PCDesc, reader.joinedUntil(QuoteFileFormat::ProductID));
        doc.setText(QuoteField::ProductID, reader.next());
        reader.next(); // the footer's marker
        doc.setText(QuoteField::Footer, reader.joinedUntil(QuoteFileFormat::WarrantyStatement));
        doc.setText(QuoteField::WarStatement,
                    reader.joinedUntil(QuoteFileFormat::StandardWarrantyItem));
        doc.setText(QuoteField::WarItem, reader.next());
        doc.setText(QuoteField::WarCost, reader.next());
        reader.next(); // the item rows' marker

        const QString delimiter = grid.delimiter();
        int records = 0;
        QuoteFacts::QuoteRow quoteFacts;
        bool firstLine = true;
        GridLoad load(grid);
        while (!reader.atEnd()) {
            const QString &line = reader.next();
            // A blank line (an editor may leave one at the end) is no item row.
            if (line.isEmpty())
                continue;
            if (grid.takeColumnCount()) {
                grid.setGridColumns(
                    findOccurrences(line, delimiter, 0, Occurrences::Count, outcome) + 1);
                grid.setTakeColumnCount(false);
                load.m_tookColumnCount = true;
            }
            const QStringList fields = splitItemRow(line, delimiter);
            // The quote's own row comes before the item rows and is no item row.
            const bool quoteRow = firstLine && QuoteFacts::isQuoteRow(fields);
            firstLine = false;
            if (quoteRow) {
                quoteFacts = QuoteFacts::readQuoteRow(fields.mid(5).join(u';'));
                continue;
            }
            ++records;
            ++rowCounter;
            grid.setGridRows(rowCounter);
            const int row = rowCounter - 2;
            // The grid widens to the widest row, so that no row is cut short.
            if (fields.size() > grid.gridColumns())
                grid.setGridColumns(static_cast<int>(fields.size()));
            for (int k = 0; k < fields.size(); ++k)
                grid.setCell(row, k, fields.at(k));
        }
        // The quote is in the currency its file names (US dollars when it names none); its
        // warranty cost is read as its rows will be.
        doc.setCurrency(quoteFacts.currency.isEmpty() ? Currency::Default.toString()
                                                      : quoteFacts.currency);
        doc.setKeptFileFacts(quoteFacts.kept);
        applyQuoteFacts(doc, quoteFacts);
        doc.setText(QuoteField::WarCost, QuoteFacts::FileNumbers(quoteFacts.numbersLocale)
                                             .cost(doc.text(QuoteField::WarCost))
                                             .text);
        grid.setFileFacts(quoteFacts, doc.text(QuoteField::WarItem));
        grid.setCaption(path + u" - Total records = "_s + QString::number(records));
        doc.setWindowCaption(quoteWindowCaption(path));
    } catch (const AppError &e) {
        outcome.fail(Notice(e.report(u"There has beed an unexpected error in modProcedures "
                                     u"Print_Quote. Error: "_s)));
    }
    return outcome;
}
