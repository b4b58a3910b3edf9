#include "printing/item_table.h"

#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "document/stop_flag.h"
#include "printing/layout_run.h"
#include "printing/output_surface.h"
#include "printing/page_buffer.h"
#include "printing/print_settings.h"
#include "printing/text_fit.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Room kept between a cell's boundary and the text in it.
constexpr int LeftPad = 60;
constexpr int RightPad = 80;

int rounded(double value)
{
    return static_cast<int>(Numbers::roundHalfEven(value));
}

double widest(OutputSurface &target, double width, const QString &text)
{
    return std::max(width, target.textWidth(text));
}

void printAt(OutputSurface &target, double x, double y, const QString &text)
{
    target.setPosition(QPointF(x, y));
    target.printText(text);
}

void line(OutputSurface &target, double x1, double y1, double x2, double y2)
{
    target.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Where a text's line starts in a row at y: centred in the row's height.
double textTop(const LayoutRun &run, double y)
{
    return y + rounded(std::max(0.0, (run.pitch - run.target.textHeight()) / 2.0));
}

void printRight(LayoutRun &run, double right, double y, const QString &text)
{
    printAt(run.target, right - run.target.textWidth(text), textTop(run, y), text);
}

// The grid of one row: its top line, and the cell boundaries when the row has an Item text.
void drawRowGrid(LayoutRun &run, const QString &item, double y)
{
    if (!run.settings.printGrid)
        return;
    const TableColumns &c = run.columns;
    line(run.target, c.item, y, c.right, y);
    if (item.isEmpty())
        return;
    for (const int x : {c.item, c.cost, c.quantity, c.running, c.right})
        line(run.target, x, y, x, y + run.rowHeight);
}

// One row: item, and cost, quantity and amount unless the cost is zero.
void printRow(LayoutRun &run, const TotalsRow &row, double y, bool red)
{
    OutputSurface &target = run.target;
    const TableColumns &c = run.columns;
    const QString item = fitText(target, row.item, c.cost - LeftPad - (c.item + 50));
    if (red) {
        target.setTextColor(255);
        printAt(target, c.item + 50, textTop(run, y), item);
        target.setTextColor(0);
    } else {
        printAt(target, c.item + 50, textTop(run, y), item);
    }
    if (!row.zeroCost) {
        printRight(run, c.quantity - RightPad, y, row.cost);
        printAt(target, c.quantity + 150, textTop(run, y), row.quantity);
        printRight(run, c.right - RightPad, y, row.amount);
    }
    drawRowGrid(run, row.item, y);
}

// The table's text size: the page setup's size, smaller when its lines would not fit the rows.
qreal tableTextSize(LayoutRun &run)
{
    const double room = run.pitch * 0.96;
    qreal size = run.target.fontSize();
    run.setSize(size);
    if (run.target.textHeight() > room)
        size = std::floor(size * room / run.target.textHeight() * 4.0) / 4.0;
    run.setSize(size);
    while (run.target.textHeight() > room && size > 1) {
        size -= 0.25;
        run.setSize(size);
    }
    return size;
}

// The columns: where the rules put them, wider (taking room from the Item column) where their
// widest text needs it. The table ends where the rules end it, inside the paper.
void placeColumns(LayoutRun &run)
{
    OutputSurface &target = run.target;
    const QuoteTotals &table = *run.table;
    double cost = target.textWidth(u"Item Cost"_s) + 50 - RightPad;
    double quantity = target.textWidth(u"Qty."_s) - 150 + LeftPad;
    double amount = target.textWidth(u"Running Total"_s) + 50 - RightPad + LeftPad;
    for (const std::vector<TotalsRow> *rows : {&table.rows, &table.afterTotal}) {
        for (const TotalsRow &row : *rows) {
            if (row.zeroCost)
                continue;
            cost = widest(target, cost, row.cost);
            quantity = widest(target, quantity, row.quantity);
            amount = widest(target, amount, row.amount);
        }
    }
    amount = widest(target, amount, table.tax);
    amount = widest(target, amount, table.total);

    TableColumns &c = run.columns;
    c.item = run.left;
    c.right = std::min(run.columnStart + 2900, run.target.pageWidth() - 360);
    c.running = c.right - std::max(run.columnStart + 2900 - (run.columnStart + 1850),
                                   static_cast<int>(std::ceil(amount)) + LeftPad + RightPad);
    c.quantity = c.running - std::max(450, static_cast<int>(std::ceil(quantity)) + 150 + LeftPad);
    c.cost = c.quantity - std::max(950, static_cast<int>(std::ceil(cost)) + LeftPad + RightPad);
}

// Moves the table to a new page at y: closes the boxes of the rows above first.
double breakTable(LayoutRun &run, double y)
{
    if (run.settings.printGrid)
        line(run.target, run.columns.item, y, run.columns.right, y);
    run.startPage();
    run.shift += run.continuationTop - rounded(y);
    return run.continuationTop;
}

bool fits(const LayoutRun &run, double y, double height)
{
    return run.pages == nullptr || y + height <= run.contentBottom || run.onNewPage(y);
}

} // namespace

void prepareTable(LayoutRun &run)
{
    run.table =
        std::make_shared<QuoteTotals>(readQuoteTotals(run.document, run.taxText, run.numbers));
    const qreal size = run.target.fontSize();
    run.tableSize = tableTextSize(run);
    placeColumns(run);
    run.setSize(size);
}

void printTableHeading(LayoutRun &run, double y)
{
    OutputSurface &target = run.target;
    const TableColumns &c = run.columns;
    run.setSize(run.tableSize);
    const double top = textTop(run, y);
    printAt(target, c.item, top,
            fitText(target, run.document.text(QuoteField::ProductID), c.cost - LeftPad - c.item));
    printAt(target, c.cost + 50, top, u"Item Cost"_s);
    printAt(target, c.quantity, top, u"Qty."_s);
    printAt(target, c.running + 50, top, u"Running Total"_s);
}

namespace {

// A label before the box of the amounts, at the rules' x unless it would reach the box.
void printLabel(LayoutRun &run, double ruleX, double rowTop, const QString &text)
{
    const TableColumns &c = run.columns;
    const double x =
        std::max<double>(c.item, std::min(ruleX, c.running - LeftPad - run.target.textWidth(text)));
    printAt(run.target, x, textTop(run, rowTop), text);
}

// The heading and the checked ordinary rows. False when a stop ended the run.
bool printRows(LayoutRun &run)
{
    const QuoteTotals &table = *run.table;
    const double P = run.pitch;
    const double headingY = run.place(run.top + (run.blockLines + 14) * P,
                                      run.target.position().y() + rounded(P / 2.0));
    // The heading goes with the first row.
    if (!fits(run, headingY, 3 * P)) {
        run.rowY = static_cast<qint32>(breakTable(run, headingY + 2 * P));
    } else {
        printTableHeading(run, headingY);
        run.rowY = rounded(headingY + 2 * P);
    }
    run.setSize(run.tableSize);

    for (const TotalsRow &row : table.rows) {
        if (!fits(run, run.rowY, P)) {
            run.rowY = static_cast<qint32>(breakTable(run, run.rowY));
            run.setSize(run.tableSize);
        }
        printRow(run, row, run.rowY, row.zeroCost && run.colorPrinter);
        run.rowY = rounded(run.rowY + P);
        if (run.stop != nullptr && run.stop->isRequested())
            return false;
    }
    if (table.rowFailure)
        throw *table.rowFailure;
    run.checkedCount += table.checked;
    return true;
}

// The table's closing lines, the sales tax and the total in their boxes, from y.
void printTotals(LayoutRun &run, double y)
{
    OutputSurface &target = run.target;
    const QuoteTotals &table = *run.table;
    const TableColumns &c = run.columns;
    const int H = run.rowHeight;
    line(target, c.item, y, c.right, y);
    line(target, c.running, y + 50, c.right, y + 50);
    line(target, c.running, y, c.running, y + H);
    line(target, c.right, y, c.right, y + H + 50);
    line(target, c.running, y + H + 50, c.right, y + H + 50);

    printLabel(run, c.running - 1650, y + 50, u"State Sales Tax: "_s + run.taxText + u'%');
    if (table.taxFailure)
        throw *table.taxFailure;
    printRight(run, c.right - RightPad, y + 50, table.tax);

    line(target, c.running, y + H, c.running, y + 2 * H + 50);
    line(target, c.right, y + H, c.right, y + 2 * H + 50);
    line(target, c.running, y + 2 * H + 50, c.right, y + 2 * H + 50);

    printLabel(run, c.running - 500, y + H + 50, u"Total:   "_s);
    printRight(run, c.right - RightPad, y + H + 50, table.total);
    run.rowY = rounded(y + 2 * H + 50);
}

// The charge and warranty rows after the total (y is the total's), then the amount due.
void printAfterTotal(LayoutRun &run, double y)
{
    OutputSurface &target = run.target;
    const QuoteTotals &table = *run.table;
    const TableColumns &c = run.columns;
    const int H = run.rowHeight;
    double d = 0;
    for (const TotalsRow &row : table.afterTotal) {
        d = d == 0 ? H + 50 : d + H;
        ++run.checkedCount;
        const double rowY = y + H + 50 + d;
        printRow(run, row, rowY, false);
        run.rowY = rounded(rowY + run.pitch);
    }
    if (table.afterTotalFailure)
        throw *table.afterTotalFailure;
    if (table.afterTotal.empty())
        return;
    // The last amount is what the customer pays.
    const double due = run.rowY;
    line(target, c.item, due, c.right, due);
    line(target, c.running, due, c.running, due + H + 100);
    line(target, c.right, due, c.right, due + H + 100);
    line(target, c.running, due + H + 100, c.right, due + H + 100);
    printLabel(run, c.running - 500, due + 50, u"Amount Due:"_s);
    printRight(run, c.right - RightPad, due + 50, table.afterTotal.back().amount);
    run.rowY = rounded(due + H + 100);
}

} // namespace

bool printItemTable(LayoutRun &run)
{
    if (!printRows(run))
        return false;
    // The closing lines, tax, total, the rows after the total and the amount due stay together.
    const int H = run.rowHeight;
    const auto after = static_cast<double>(run.table->afterTotal.size());
    const double height = after > 0 ? 2 * H + 100 + after * run.pitch + H + 100 : 2 * H + 50;
    double y = run.rowY;
    if (!fits(run, y, height)) {
        y = breakTable(run, y);
        run.setSize(run.tableSize);
    }
    printTotals(run, y);
    printAfterTotal(run, y);
    return true;
}
