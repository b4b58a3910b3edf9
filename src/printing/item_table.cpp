#include "printing/item_table.h"

#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_sums.h"
#include "document/quote_totals.h"
#include "document/stop_flag.h"
#include "printing/layout_run.h"
#include "printing/output_surface.h"
#include "printing/page_buffer.h"
#include "printing/print_settings.h"
#include "printing/text_fit.h"

#include <algorithm>
#include <array>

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

bool amountLayout(const LayoutRun &run)
{
    return run.settings.table == TableLayout::Amount;
}

// The running-total table's price column: "Item Cost" as it always was, while every price is its
// cost; "Unit Price" once a markup or a row's own price makes them differ.
QString priceHeading(const LayoutRun &run)
{
    return pricesDifferFromCosts(run.document, run.numbers) ? u"Unit Price"_s : u"Item Cost"_s;
}

// Where the Item column ends: at Qty. in the Amount layout, at the price in the other.
int itemEnd(const LayoutRun &run)
{
    return amountLayout(run) ? run.columns.quantity : run.columns.cost;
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
    const std::array<int, 5> cells =
        amountLayout(run) ? std::array<int, 5>{c.item, c.quantity, c.cost, c.running, c.right}
                          : std::array<int, 5>{c.item, c.cost, c.quantity, c.running, c.right};
    for (const int x : cells)
        line(run.target, x, y, x, y + run.rowHeight);
}

// One row: item, and price, quantity and amount unless the price is zero.
void printRow(LayoutRun &run, const TotalsRow &row, double y, bool red)
{
    OutputSurface &target = run.target;
    const TableColumns &c = run.columns;
    const QString item = fitText(target, row.item, itemEnd(run) - LeftPad - (c.item + 50));
    if (red) {
        target.setTextColor(255);
        printAt(target, c.item + 50, textTop(run, y), item);
        target.setTextColor(0);
    } else {
        printAt(target, c.item + 50, textTop(run, y), item);
    }
    if (!row.zeroPrice) {
        if (amountLayout(run)) {
            printRight(run, c.cost - RightPad, y, row.quantity);
            printRight(run, c.running - RightPad, y, row.price);
        } else {
            printRight(run, c.quantity - RightPad, y, row.price);
            printAt(target, c.quantity + 150, textTop(run, y), row.quantity);
        }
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

int width(double text)
{
    return static_cast<int>(std::ceil(text));
}

// The columns: where the rules put them, wider (taking room from the Item column) where their
// widest text needs it. The table ends where the rules end it, inside the paper.
void placeColumns(LayoutRun &run)
{
    OutputSurface &target = run.target;
    const QuoteTotals &table = *run.table;
    TableColumns &c = run.columns;
    c.item = run.left;
    c.right = std::min(run.columnStart + 2900, run.target.pageWidth() - 360);
    const int amountRoom = run.columnStart + 2900 - (run.columnStart + 1850);

    if (amountLayout(run)) {
        double quantity = target.textWidth(u"Qty."_s) + 50 - RightPad;
        double price = target.textWidth(u"Unit Price"_s) + 50 - RightPad;
        double amount = target.textWidth(u"Amount"_s) + 50 - RightPad;
        for (const std::vector<TotalsRow> *rows : {&table.rows, &table.options}) {
            for (const TotalsRow &row : *rows) {
                if (row.zeroPrice)
                    continue;
                quantity = widest(target, quantity, row.quantity);
                price = widest(target, price, row.price);
                amount = widest(target, amount, row.amount);
            }
        }
        for (const QString *text : {&table.subtotal, &table.systemsTotal, &table.tax, &table.total})
            amount = widest(target, amount, *text);
        c.running = c.right - std::max(amountRoom, width(amount) + LeftPad + RightPad);
        c.cost = c.running - std::max(950, width(price) + LeftPad + RightPad);
        c.quantity = c.cost - std::max(450, width(quantity) + LeftPad + RightPad);
        return;
    }

    double cost = target.textWidth(priceHeading(run)) + 50 - RightPad;
    double quantity = target.textWidth(u"Qty."_s) - 150 + LeftPad;
    double amount = target.textWidth(u"Running Total"_s) + 50 - RightPad + LeftPad;
    for (const std::vector<TotalsRow> *rows : {&table.rows, &table.afterTotal, &table.options}) {
        for (const TotalsRow &row : *rows) {
            if (row.zeroPrice)
                continue;
            cost = widest(target, cost, row.price);
            quantity = widest(target, quantity, row.quantity);
            amount = widest(target, amount, row.amount);
        }
    }
    for (const QString *text : {&table.systemsTotal, &table.tax, &table.total})
        amount = widest(target, amount, *text);
    c.running = c.right - std::max(amountRoom, width(amount) + LeftPad + RightPad);
    c.quantity = c.running - std::max(450, width(quantity) + 150 + LeftPad);
    c.cost = c.quantity - std::max(950, width(cost) + LeftPad + RightPad);
}

// Moves the table to a new page at y: closes the boxes of the rows above first.
// Goes on at the top of the next page; the table open on this one is closed by a rule at y,
// unless none is open.
double breakTable(LayoutRun &run, double y, bool tableOpen = true)
{
    if (tableOpen && run.settings.printGrid)
        line(run.target, run.columns.item, y, run.columns.right, y);
    run.startPage();
    run.shift += run.continuationTop - rounded(y);
    return run.continuationTop;
}

bool fits(const LayoutRun &run, double y, double height)
{
    return run.pages == nullptr || y + height <= run.contentBottom || run.onNewPage(y);
}

// The rows of the Amount layout as printed, from the quote's sums: each row's own amount, the
// subtotal of one system, the systems' total, the tax and the total.
QuoteTotals amountTable(const QuoteSums &sums, const NumberFormat &numbers, const QString &sign)
{
    const auto printed = [&numbers](const SumsRow &row) {
        TotalsRow shown;
        shown.item = row.item;
        shown.zeroPrice = row.price.isZero() && row.amount.isZero();
        if (!shown.zeroPrice) {
            // A bundle's unit price only when it times the quantity is the amount.
            if (row.priceExact)
                shown.price = numbers.money(row.price);
            shown.quantity = numbers.plain(row.quantity);
            shown.amount = numbers.money(row.amount);
        }
        return shown;
    };
    QuoteTotals table;
    for (const SumsRow &row : sums.rows)
        table.rows.push_back(printed(row));
    for (const SumsRow &row : sums.options)
        table.options.push_back(printed(row));
    table.checked = static_cast<int>(sums.rows.size() + sums.options.size());
    table.subtotal = numbers.amount(sums.subtotal, sign);
    table.systems = sums.systems;
    if (sums.systems > 1) {
        table.systemsLabel = u"%1 systems \u00d7 %2"_s.arg(sums.systems).arg(table.subtotal);
        table.systemsTotal = numbers.amount(sums.systemsTotal, sign);
    }
    table.tax = numbers.amount(sums.tax, sign);
    table.total = numbers.amount(sums.total, sign);
    return table;
}

} // namespace

void prepareTable(LayoutRun &run)
{
    // Nothing is printed of sums that could not be worked out whole.
    const QuoteSums sums = readQuoteSums(run.document, run.taxText, run.numbers);
    if (sums.failure)
        throw *sums.failure;
    run.taxLabel = u"State Sales Tax: "_s + run.taxText + u'%';
    if (amountLayout(run)) {
        run.table = std::make_shared<QuoteTotals>(
            amountTable(sums, run.numbers, run.document.currencySign()));
        // The tax says what it was worked out on when it was not all of the subtotal.
        if (sums.someUntaxed)
            run.taxLabel +=
                u" of "_s + run.numbers.amount(sums.taxBase, run.document.currencySign());
    } else {
        run.table =
            std::make_shared<QuoteTotals>(readQuoteTotals(run.document, run.taxText, run.numbers));
        for (const std::optional<AppError> *failure :
             {&run.table->rowFailure, &run.table->taxFailure}) {
            if (*failure)
                throw **failure;
        }
    }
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
    QString title = run.inOptions ? u"Options"_s : run.document.text(QuoteField::ProductID);
    if (amountLayout(run) && title.trimmed().isEmpty())
        title = u"Item"_s;
    printAt(target, c.item, top, fitText(target, title, itemEnd(run) - LeftPad - c.item));
    if (amountLayout(run)) {
        printAt(target, c.quantity + 50, top, u"Qty."_s);
        printAt(target, c.cost + 50, top, u"Unit Price"_s);
        printAt(target, c.running + 50, top, u"Amount"_s);
        return;
    }
    printAt(target, c.cost + 50, top, priceHeading(run));
    printAt(target, c.quantity, top, u"Qty."_s);
    // The options' amounts are their own, not a running total.
    printAt(target, c.running + 50, top, run.inOptions ? u"Amount"_s : u"Running Total"_s);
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

// Rows from y on, a new page (with the heading) wherever one does not fit. False when a stop
// ended the run.
bool printRowsFrom(LayoutRun &run, const std::vector<TotalsRow> &rows)
{
    const double P = run.pitch;
    for (const TotalsRow &row : rows) {
        if (!fits(run, run.rowY, P)) {
            run.rowY = static_cast<qint32>(breakTable(run, run.rowY));
            run.setSize(run.tableSize);
        }
        printRow(run, row, run.rowY, row.zeroPrice && run.colorPrinter);
        run.rowY = rounded(run.rowY + P);
        if (run.stop != nullptr && run.stop->isRequested())
            return false;
    }
    return true;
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
    if (!printRowsFrom(run, table.rows))
        return false;
    run.checkedCount += table.checked;
    return true;
}

// A box of the amounts at y: the label before it, the amount in it.
void printSumBox(LayoutRun &run, double y, const QString &label, const QString &amount)
{
    OutputSurface &target = run.target;
    const TableColumns &c = run.columns;
    const int H = run.rowHeight;
    line(target, c.running, y, c.running, y + H);
    line(target, c.right, y, c.right, y + H);
    line(target, c.running, y + H, c.right, y + H);
    printLabel(run, c.running - 1650, y, label);
    printRight(run, c.right - RightPad, y, amount);
}

// The Amount layout's sums under the table from y: the subtotal, the systems' total, the tax and
// the total, each in its box.
void printSums(LayoutRun &run, double y)
{
    const QuoteTotals &table = *run.table;
    const TableColumns &c = run.columns;
    line(run.target, c.item, y, c.right, y);
    double top = y + 50;
    line(run.target, c.running, top, c.right, top);
    const int H = run.rowHeight;
    printSumBox(run, top, u"Subtotal:"_s, table.subtotal);
    top += H;
    if (table.systems > 1) {
        printSumBox(run, top, table.systemsLabel, table.systemsTotal);
        top += H;
    }
    printSumBox(run, top, run.taxLabel, table.tax);
    top += H;
    printSumBox(run, top, u"Total:   "_s, table.total);
    run.rowY = rounded(top + H);
}

// The running-total layout's closing lines, the systems' total, the sales tax and the total in
// their boxes, from y. Returns where the tax's box starts, less 50.
double printTotals(LayoutRun &run, double y)
{
    OutputSurface &target = run.target;
    const QuoteTotals &table = *run.table;
    const TableColumns &c = run.columns;
    const int H = run.rowHeight;
    line(target, c.item, y, c.right, y);
    if (table.systems > 1) {
        line(target, c.running, y + 50, c.right, y + 50);
        line(target, c.running, y + 50, c.running, y + H + 50);
        line(target, c.right, y + 50, c.right, y + H + 50);
        printLabel(run, c.running - 1650, y + 50, table.systemsLabel);
        printRight(run, c.right - RightPad, y + 50, table.systemsTotal);
        y += H;
    }
    line(target, c.running, y + 50, c.right, y + 50);
    line(target, c.running, y, c.running, y + H);
    line(target, c.right, y, c.right, y + H + 50);
    line(target, c.running, y + H + 50, c.right, y + H + 50);

    printLabel(run, c.running - 1650, y + 50, run.taxLabel);
    printRight(run, c.right - RightPad, y + 50, table.tax);

    line(target, c.running, y + H, c.running, y + 2 * H + 50);
    line(target, c.right, y + H, c.right, y + 2 * H + 50);
    line(target, c.running, y + 2 * H + 50, c.right, y + 2 * H + 50);

    printLabel(run, c.running - 500, y + H + 50, u"Total:   "_s);
    printRight(run, c.right - RightPad, y + H + 50, table.total);
    run.rowY = rounded(y + 2 * H + 50);
    return y;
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

// The optional rows in a table of their own under the total, headed "Options". False when a
// stop ended the run.
bool printOptions(LayoutRun &run)
{
    const QuoteTotals &table = *run.table;
    if (table.options.empty())
        return true;
    const double P = run.pitch;
    double y = rounded(run.rowY + P);
    // The heading goes with the first row; on a new page the heading there is the options'.
    run.inOptions = true;
    if (!fits(run, y, 3 * P)) {
        // The table before the options was closed under the total: no rule here.
        run.rowY = static_cast<qint32>(breakTable(run, y + 2 * P, false));
    } else {
        printTableHeading(run, y);
        run.rowY = rounded(y + 2 * P);
    }
    run.setSize(run.tableSize);
    if (!printRowsFrom(run, table.options))
        return false;
    line(run.target, run.columns.item, run.rowY, run.columns.right, run.rowY);
    return true;
}

} // namespace

bool printItemTable(LayoutRun &run)
{
    if (!printRows(run))
        return false;
    // The sums under the table (the closing lines, tax, total, the rows after the total and the
    // amount due) stay together.
    const int H = run.rowHeight;
    const QuoteTotals &table = *run.table;
    const int systemsLine = table.systems > 1 ? H : 0;
    double height = 0;
    if (amountLayout(run)) {
        height = 50 + 3 * H + systemsLine;
    } else {
        const auto after = static_cast<double>(table.afterTotal.size());
        height = after > 0 ? 2 * H + 100 + after * run.pitch + H + 100 : 2 * H + 50;
        height += systemsLine;
    }
    double y = run.rowY;
    if (!fits(run, y, height)) {
        y = breakTable(run, y);
        run.setSize(run.tableSize);
    }
    if (amountLayout(run)) {
        printSums(run, y);
    } else {
        printAfterTotal(run, printTotals(run, y));
    }
    return printOptions(run);
}
