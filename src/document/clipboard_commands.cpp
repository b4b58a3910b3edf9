#include "clipboard_commands.h"

#include "app_error.h"
#include "clipboard.h"
#include "dialogs.h"
#include "document/text_scan.h"
#include "ledger.h"
#include "ledger_commands.h"
#include "numbers.h"
#include "quote_totals.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Mark = u"VLT"_s;

// A paste of more lines of plain text than this asks first: text that is neither the program's
// own rows nor a spreadsheet's cells is likely copied by mistake, a page of prose or a log.
constexpr qsizetype PlainLinesWithoutAsking = 100;

// Runs one step of a clipboard command. The clipboard commands skip a step that fails and go
// on with the next one, so a failure leaves the step undone and is never reported.
template <typename Step> void attempt(Step &&step)
{
    try {
        step();
    } catch (...) {
    }
}

// length characters of text from the 1-based position start; a start below 1 or a negative
// length is error 5, a start past the end gives the empty text.
QString cut(const QString &text, qint64 start, qint64 length)
{
    if (start < 1 || length < 0)
        raiseError(ErrorNumber::InvalidArgument);
    if (start > text.size())
        return QString();
    return text.mid(static_cast<qsizetype>(start - 1), static_cast<qsizetype>(length));
}

// The lines of a text: each ends at CR LF, at a bare LF, or at the end of the text; an empty
// rest after the last line break is no line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype feed = text.indexOf(u'\n', from);
        if (feed < 0) {
            lines.append(text.mid(from));
            break;
        }
        const qsizetype end = feed > from && text.at(feed - 1) == u'\r' ? feed - 1 : feed;
        lines.append(text.mid(from, end - from));
        from = feed + 1;
    }
    return lines;
}

// One pasted row on its way into the ledger: unchecked, Item and Cost set, the rest empty.
LedgerRow pastedRow(const QString &item, const QString &cost)
{
    LedgerRow row;
    row.setColumn(LedgerColumn::Item, item);
    row.setColumn(LedgerColumn::Cost, cost);
    return row;
}

// A line of a tab-separated block: the text before the first tab is the item, the next field
// the cost. A line without a tab is an item with an empty cost.
LedgerRow tabSeparatedRow(const QString &line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return pastedRow(line, QString());
    const qsizetype next = line.indexOf(u'\t', tab + 1);
    return pastedRow(line.left(tab), line.mid(tab + 1, next < 0 ? -1 : next - tab - 1));
}

// A line written by Copy: a quote, the item, the three characters quote comma quote, the cost,
// a quote and "VLT". Nothing in it is escaped, and an item taken from a store page often holds
// quotes and commas of its own (a 5.25" bay, black), so the fields are parted at the last
// quote-comma-quote: the cost, a money text, holds none. Nothing when the line is not in that
// layout.
std::optional<LedgerRow> copiedRow(const QString &line)
{
    static const QString End = u"\""_s + Mark;
    if (!line.startsWith(u'"') || !line.endsWith(End))
        return std::nullopt;
    const qsizetype costEnd = line.size() - End.size(); // the cost's closing quote
    if (costEnd < 4)
        return std::nullopt;
    // The cost's opening quote stands before its closing one; the item's closing quote after
    // the line's first.
    const qsizetype comma = line.lastIndexOf(u"\",\""_s, costEnd - 3) + 1;
    if (comma < 2)
        return std::nullopt;
    return pastedRow(line.mid(1, comma - 2), line.mid(comma + 2, costEnd - (comma + 2)));
}

// Says that a paste added nothing because the rows would not fit in a quote.
void refuseTooManyRows(Dialogs &dialogs)
{
    dialogs.warn(u"Nothing was pasted: with these rows the quote would hold more than 32,767 "
                 u"rows."_s);
}

// Appends the rows of a pasted block as placePastedRow would one by one, with the totals computed
// once at the end, and only when a row was placed. A block that does not fit in the ledger whole
// adds no row at all, and says so.
void appendBlock(Ledger &ledger, Dialogs &dialogs, std::vector<LedgerRow> rows)
{
    if (rows.empty())
        return;
    if (!ledger.hasRoomFor(static_cast<qint64>(rows.size()))) {
        refuseTooManyRows(dialogs);
        return;
    }
    const NumberFormat numbers;
    for (LedgerRow &row : rows)
        row.facts.kind = kindOfNewRow(row.column(LedgerColumn::Cost), numbers);
    ledger.appendRows(std::move(rows));
    updateRunningTotals(ledger, dialogs);
}

// A single row in the copy layout, read by its positions: the item runs from the second
// character to the quote before the first comma outside quotes, the cost from the quote after
// that comma to the quote before "VLT". A step that fails leaves its value as it was.
void pasteMarkedRow(Ledger &ledger, Dialogs &dialogs, const QString &text)
{
    qint64 p = 0;
    QString item;
    QString cost;
    attempt([&] {
        const QList<int> delimiters = findDelimiters(text, u","_s);
        if (delimiters.isEmpty())
            raiseError(ErrorNumber::NoSuchListPosition);
        p = delimiters.first();
    });
    attempt([&] { item = cut(text, 2, p - 3); });
    attempt([&] { cost = cut(text, p + 2, text.size() - (p + 5)); });
    placePastedRow(ledger, dialogs, item, cost, 0);
}

} // namespace

void placePastedRow(Ledger &ledger, Dialogs &dialogs, const QString &item, const QString &cost,
                    int row)
{
    {
        Ledger::Batch batch(ledger);
        int target = 0;
        if (row == 0 && !ledger.isEmpty()) {
            target = ledger.selectedPosition();
            if (target == 0)
                return;
            ledger.setText(target, LedgerColumn::Item, item);
        } else {
            if (!ledger.hasRoomFor(1)) {
                refuseTooManyRows(dialogs);
                return;
            }
            target = ledger.appendRow(item);
        }
        // A pasted row is a part (a discount at a negative cost), whatever the row was.
        ledger.setFacts(target, RowFacts());
        ledger.setText(target, LedgerColumn::Cost, cost);
    }
    updateRunningTotals(ledger, dialogs);
}

QString ledgerHtmlTable(const Ledger &ledger)
{
    if (ledger.isEmpty())
        return QString();
    static const int Columns[] = {LedgerColumn::Item, LedgerColumn::Cost, LedgerColumn::Qty,
                                  LedgerColumn::ExtCost};
    // The charset lets the program that reads the table take non-ASCII items as they are.
    QString html = u"<html><head><meta charset=\"utf-8\"></head><body><table>\n"
                   u"<tr><th>Item</th><th>Cost</th><th>Qty.</th><th>Ext. Cost</th></tr>\n"_s;
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        html += u"<tr>"_s;
        for (const int column : Columns)
            html += u"<td>"_s + row.column(column).toHtmlEscaped() + u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    html += u"</table></body></html>\n"_s;
    return html;
}

void copyLedger(const Ledger &ledger, Clipboard &clipboard)
{
    attempt([&] { clipboard.clear(); });
    QString text;
    attempt([&] {
        for (int position = 1; position <= ledger.rowCount(); ++position) {
            const LedgerRow &row = ledger.row(position);
            text += u'"' + row.column(LedgerColumn::Item) + u"\",\""_s +
                    row.column(LedgerColumn::Cost) + u'"' + Mark + u"\r\n"_s;
        }
    });
    QString html;
    attempt([&] { html = ledgerHtmlTable(ledger); });
    attempt([&] {
        if (html.isEmpty())
            clipboard.setText(text);
        else
            clipboard.setTextAndHtml(text, html);
    });
}

void pasteIntoLedger(Ledger &ledger, Clipboard &clipboard, Dialogs &dialogs)
{
    bool hasText = true;
    attempt([&] { hasText = clipboard.hasText(); });
    if (!hasText) {
        attempt([&] {
            dialogs.messageBox(u"There is no text on the Clipboard."_s, Dialogs::Icon::None);
        });
        return;
    }
    QString text;
    attempt([&] { text = clipboard.text(); });

    attempt([&] {
        if (!text.contains(u'\n') && text.endsWith(Mark)) {
            pasteMarkedRow(ledger, dialogs, text);
            return;
        }
        const QStringList lines = splitLines(text);
        std::vector<LedgerRow> rows;
        rows.reserve(static_cast<size_t>(lines.size()));
        const bool copied = !lines.isEmpty() &&
                            std::all_of(lines.begin(), lines.end(),
                                        [](const QString &line) { return line.endsWith(Mark); });
        // Cells copied from a spreadsheet come as lines of tab-separated fields.
        const bool cells = std::any_of(lines.begin(), lines.end(),
                                       [](const QString &line) { return line.contains(u'\t'); });
        if (!copied && !cells && lines.size() > PlainLinesWithoutAsking &&
            ledger.hasRoomFor(lines.size()) &&
            !dialogs.ask(u"Add %1 lines of text as rows?"_s.arg(lines.size())))
            return;
        for (const QString &line : lines) {
            if (!copied) {
                rows.push_back(tabSeparatedRow(line));
            } else if (auto row = copiedRow(line)) {
                rows.push_back(std::move(*row));
            }
        }
        appendBlock(ledger, dialogs, std::move(rows));
    });
}
