#include "printing/item_table.h"

#include "catalogue/store.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "printing/layout_engine.h"
#include "printing/output_surface.h"
#include "printing/print_settings.h"

namespace {

// The charge row's caption as the table looks for it, and as the ADD buttons write it.
const QString ChargeCaption = QStringLiteral("Assembly, Delivery, and Setup Charges");
const QString ChargeCaptionAsAdded = QStringLiteral("Assembly, Devilery, and Setup Charges");
const QString WarrantyCaption = QStringLiteral("3 Year On-Site Next Day on Parts and Labor 24 x 7");

bool isChargeRow(const QString &item)
{
    return item.contains(ChargeCaption) || item.contains(ChargeCaptionAsAdded);
}

bool isWarrantyRow(const QString &item)
{
    return item.contains(WarrantyCaption);
}

qint32 rounded(double value)
{
    return static_cast<qint32>(Numbers::roundHalfEven(value));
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

// The grid of one row: its top line, and the cell boundaries when the row has an Item text.
void drawRowGrid(LayoutRun &run, const QString &item, double y)
{
    if (!run.settings.printGrid)
        return;
    const int L = run.L;
    const int D = run.D;
    line(run.target, L, y, D + 2900, y);
    if (item.isEmpty())
        return;
    for (const int x : {L, D + 450, D + 1400, D + 1850, D + 2900})
        line(run.target, x, y, x, y + run.H);
}

QString printedItem(LayoutRun &run, const QString &item, bool &whole)
{
    return truncateItem(item, run.target.textWidth(item), run.D, run.L, whole);
}

} // namespace

int alignMoney(const QString &amount, int rightEdge, int &previousWidth)
{
    const int n = static_cast<int>(amount.size());
    int adjustment = 0;
    switch (n) {
    case 4: adjustment = 60; break;
    case 5: adjustment = 30; break;
    case 8: adjustment = -100; break;
    case 9: adjustment = -130; break;
    case 10: adjustment = -160; break;
    default: break;
    }
    previousWidth = 120 * n + adjustment;
    return rightEdge - previousWidth;
}

int alignDollars(const QString &amount, int rightEdge, int &previousWidth)
{
    const int n = static_cast<int>(amount.size());
    int adjustment = 0;
    switch (n) {
    case 4:
    case 8:
        // Not worked out again: the amount takes the width of the one aligned before it.
        return rightEdge - previousWidth;
    case 5: adjustment = 140; break;
    case 6: adjustment = 100; break;
    case 7: adjustment = 70; break;
    case 9: adjustment = -30; break;
    case 10: adjustment = -60; break;
    default: break;
    }
    previousWidth = 120 * n + adjustment;
    return rightEdge - previousWidth;
}

QString truncateItem(const QString &item, qreal textWidth, int D, int L, bool &whole)
{
    const double maxChars = Numbers::roundHalfEven((D - L) / 120.0);
    const double textChars = Numbers::roundHalfEven(textWidth / 120.0);
    whole = !(maxChars < textChars);
    if (whole)
        return item;
    const qsizetype length = item.size();
    const auto drop = static_cast<qsizetype>(
        Numbers::roundHalfEven((120.0 * static_cast<double>(length) - (D + L)) / 120.0));
    const qsizetype keep = std::clamp<qsizetype>(length - drop, 0, length);
    return item.left(keep);
}

bool Print_Items(LayoutRun &run)
{
    OutputSurface &target = run.target;
    const Ledger &ledger = run.document.ledger();
    const NumberFormat &numbers = run.numbers;
    const int L = run.L;
    const int D = run.D;
    const int H = run.H;

    const double headingY = run.T + (run.blockLines + 14) * run.P;
    printAt(target, L, headingY, run.document.text(QuoteField::ProductID));
    printAt(target, D + 500, headingY, QStringLiteral("Item Cost"));
    printAt(target, D + 1400, headingY, QStringLiteral("Qty."));
    printAt(target, D + 1900, headingY, QStringLiteral("Running Total"));

    run.rowY = rounded(run.T + (run.blockLines + 16) * run.P);

    int chargePosition = 0;
    int warrantyPosition = 0;
    // The ledger's running totals include the charge and warranty rows, which are added again
    // after the total: their Ext. Cost is taken off the subtotal.
    Decimal specialsSoFar;
    Decimal subtotal;
    int lastWidth = 0;

    for (int position = 1; position <= ledger.rowCount(); ++position) {
        if (!ledger.isChecked(position))
            continue;
        ++run.checkedCount;
        const LedgerRow &row = ledger.row(position);
        const QString &item = row.column(LedgerColumn::Item);

        if (isChargeRow(item) || isWarrantyRow(item)) {
            (isChargeRow(item) ? chargePosition : warrantyPosition) = position;
            specialsSoFar += numbers.read(row.column(LedgerColumn::ExtCost)).value_or(Decimal());
            continue;
        }

        bool whole = true;
        const QString shown = printedItem(run, item, whole);
        target.setPosition(QPointF(L + 50, run.rowY));
        if (whole && row.column(LedgerColumn::Cost) == QLatin1String("0") && run.colorPrinter) {
            target.setTextColor(255);
            target.printText(shown);
            target.setTextColor(0);
        } else {
            target.printText(shown);
        }

        const Decimal cost = numbers.toNumber(row.column(LedgerColumn::Cost));
        if (cost.isPositive()) {
            const QString text = numbers.money(cost);
            printAt(target, alignMoney(text, D + 1550, lastWidth), run.rowY, text);
        }
        const Decimal quantity = numbers.toNumber(row.column(LedgerColumn::Qty));
        if (cost.isPositive()) {
            const QString sign = quantity.isNegative() ? QString() : QStringLiteral(" ");
            printAt(target, D + 1550, run.rowY, sign + numbers.plain(quantity) + QLatin1Char(' '));
        }
        const Decimal running = numbers.toNumber(row.column(LedgerColumn::ExtRunningTotal));
        if (cost.isPositive()) {
            const QString text = numbers.money(running);
            printAt(target, alignMoney(text, D + 3050, lastWidth), run.rowY, text);
        }
        subtotal = running - specialsSoFar;

        drawRowGrid(run, item, run.rowY);
        run.rowY = rounded(run.rowY + run.P);

        if (StopRequested) {
            if (run.toPrinter && run.host)
                run.host->endDocument();
            StopRequested = false;
            return false;
        }
    }

    const double y = run.rowY;
    line(target, L, y, D + 2900, y);
    line(target, D + 1850, y + 50, D + 2900, y + 50);
    line(target, D + 1850, y, D + 1850, y + H);
    line(target, D + 2900, y, D + 2900, y + H + 50);
    line(target, D + 1850, y + H + 50, D + 2900, y + H + 50);

    printAt(target, D + 200, y + 50,
            QStringLiteral("State Sales Tax: ") + run.taxText + QLatin1Char('%'));
    // Exact to the last digit; each amount is rounded once, when it is printed.
    const Decimal tax = (subtotal * numbers.toNumber(run.taxText)).shifted(2);
    const Decimal total = subtotal + tax;
    const QString taxText = numbers.dollars(tax);
    printAt(target, alignDollars(taxText, D + 3150, lastWidth), y + 50, taxText);

    line(target, D + 1850, y + H, D + 1850, y + 2 * H + 50);
    line(target, D + 2900, y + H, D + 2900, y + 2 * H + 50);
    line(target, D + 1850, y + 2 * H + 50, D + 2900, y + 2 * H + 50);

    printAt(target, D + 1350, y + H + 50, QStringLiteral("Total:   "));
    const QString totalText = numbers.dollars(total);
    printAt(target, alignDollars(totalText, D + 3150, lastWidth), y + H + 50, totalText);

    const double base = y + H + 50;
    double d = 0;
    Decimal amount = total;
    for (int pass = 1; pass <= 2; ++pass) {
        int position = 0;
        if (chargePosition != 0) {
            position = chargePosition;
            chargePosition = 0;
        } else if (warrantyPosition != 0) {
            position = warrantyPosition;
            warrantyPosition = 0;
        } else {
            continue;
        }
        d = d == 0 ? H + 50 : d + H;
        ++run.checkedCount;
        const double rowY = base + d;
        const LedgerRow &row = ledger.row(position);
        const QString &item = row.column(LedgerColumn::Item);

        bool whole = true;
        printAt(target, L + 50, rowY, printedItem(run, item, whole));
        printAt(target, D + 900, rowY, row.column(LedgerColumn::Cost));
        printAt(target, D + 1500, rowY, row.column(LedgerColumn::Qty));
        amount += numbers.toNumber(row.column(LedgerColumn::Qty))
                  * numbers.toNumber(row.column(LedgerColumn::Cost));
        printAt(target, D + 2000, rowY, numbers.dollars(amount));

        drawRowGrid(run, item, rowY);
        run.rowY = rounded(rowY + run.P);
        if (pass == 2)
            line(target, L, run.rowY, D + 2900, run.rowY);
    }
    return true;
}
