/*
 * Turns a quote into CSV text and writes it to a chosen file. The sums are read first and supply
 * the markup and the totals. The ledger is then walked once, sorting counted rows into normal and
 * optional ones, and the lines are joined at the end. The export asks for the path before it
 * builds the table, and turns an AppError from either step into a failed outcome.
 */
#include "quote_table.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/file_access.h"
#include "document/ledger.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_sums.h"

using namespace Qt::StringLiterals;

namespace {

QString plain(const Decimal &value)
{
    return QString::fromStdString(value.toPlain());
}

// Pads the plain text with zeros up to two decimals: for "2.5" the point is at 1 and one digit
// follows it, so one zero is added and "2.50" results; "7" has no point and becomes "7.00".
QString cents(const Decimal &value)
{
    // Amounts keep two decimals, as money is written.
    QString text = plain(value.rounded(2));
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text + u".00"_s;
    return text + QString(2 - (text.size() - point - 1), u'0');
}

// A field as a spreadsheet reads it back: quoted when it holds a comma, a quote or a line
// break; a text that starts like a formula gets an apostrophe first.
QString textField(const QString &text)
{
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =1,2
    // becomes "'=1,2".
    QString field = text;
    if (!field.isEmpty() &&
        (field.front() == u'=' || field.front() == u'+' || field.front() == u'-' ||
         field.front() == u'@' || field.front() == u'\t' || field.front() == u'\r'))
        field.prepend(u'\'');
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
        field.contains(u'\r')) {
        // Inner quotes are doubled before the outer pair is put on; the other way round the outer
        // pair would be doubled too.
        field.replace(u"\""_s, u"\"\""_s);
        field = u'"' + field + u'"';
    }
    return field;
}

} // namespace

QByteArray quoteTableCsv(const QuoteDocument &doc, const QString &taxText)
{
    const NumberFormat numbers;
    // A failure in the sums ends the work before a line is built, so no partial table is returned.
    const QuoteSums sums = readQuoteSums(doc, taxText, numbers);
    if (sums.failure)
        throw *sums.failure;
    const Ledger &ledger = doc.ledger();

    QStringList lines{u"Item,Qty.,Unit Price,Amount,Cost,Margin,Link,Kind,Taxable"_s};
    const auto line = [&](const SumsRow &row) {
        const LedgerRow &ledgerRow = ledger.row(row.position);
        // Each ledger row as it is, the rows included in another too: the table adds up.
        const Decimal costAmount = (row.cost * row.quantity).rounded(2);
        // Price and cost are multiplied out and rounded separately, and the margin is the
        // difference of the two rounded amounts. With quantity 3, price 1.25 and cost 1.00 the row
        // shows 3.75, 3.00 and 0.75.
        const Decimal amount = (row.price * row.quantity).rounded(2);
        lines.append(QStringList{textField(row.item), plain(row.quantity), cents(row.price),
                                 cents(amount), cents(costAmount), cents(amount - costAmount),
                                 textField(ledgerRow.column(LedgerColumn::Link)),
                                 rowKindCaption(row.kind), row.taxed ? u"yes"_s : u"no"_s}
                         .join(u','));
    };
    // The rows as the ledger lists them, each on its own; optional ones after the totals.
    std::vector<SumsRow> every;
    std::vector<SumsRow> options;
    // A row included in another counts and is optional as that one is.
    const std::vector<CustomerPlace> places = customerPlaces(ledger);
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        // Ledger positions count from 1 and the places from 0, so position 1 reads places[0]; this
        // needs one place for each ledger row, in ledger order.
        const CustomerPlace &place = places[static_cast<size_t>(position - 1)];
        if (!place.counted)
            continue;
        const LedgerRow &row = ledger.row(position);
        SumsRow item;
        item.position = position;
        item.item = row.column(LedgerColumn::Item);
        item.kind = row.facts.kind;
        item.taxed = isTaxed(row);
        item.cost = numbers.readQuietly(row.column(LedgerColumn::Cost)).value_or(Decimal());
        const QString &qty = row.column(LedgerColumn::Qty);
        // A blank quantity means one piece, while a text that cannot be read falls back to the
        // default Decimal, as an unreadable cost does above.
        item.quantity = qty.trimmed().isEmpty() ? *Decimal::fromPlain("1")
                                                : numbers.readQuietly(qty).value_or(Decimal());
        // The price is worked out from the row's facts and cost with the markup the sums were read
        // with, so rows and totals share one markup.
        item.price = rowPrice(row.facts, item.cost, sums.markup);
        (place.optional ? options : every).push_back(item);
    }
    for (const SumsRow &row : every)
        line(row);
    // Puts the amount in the fourth column, under Amount, with cost and margin in the two after
    // it. The caption is not passed through textField, so it must hold no comma or quote.
    const auto total = [&](const QString &caption, const Decimal &amount,
                           const QString &costs = QString(), const QString &margin = QString()) {
        lines.append(
            QStringList{caption, QString(), QString(), cents(amount), costs, margin}.join(u','));
    };
    total(u"Subtotal"_s, sums.subtotal);
    if (sums.systems > 1)
        total(u"%1 systems"_s.arg(sums.systems), sums.systemsTotal);
    // The last percent sign is plain text, not a place marker: a rate of 8.25 gives "Tax (8.25%)".
    total(u"Tax (%1%)"_s.arg(plain(sums.taxRate)), sums.tax);
    total(u"Total"_s, sums.total, cents(sums.costTotal), cents(sums.margin));
    if (!options.empty()) {
        lines.append(QString());
        lines.append(u"Options"_s);
        for (const SumsRow &row : options)
            line(row);
    }
    QString text;
    for (const QString &row : lines)
        text += row + u"\r\n"_s;
    // The three bytes are the UTF-8 byte-order mark, by which a spreadsheet recognises the
    // encoding.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Outcome exportQuoteTable(const QuoteDocument &doc, Dialogs &dialogs, const QString &taxText)
{
    try {
        QString path = dialogs.saveFileName(u"Comma Delimited (*.csv)|*.csv"_s);
        if (path.isEmpty())
            return Outcome::cancelled();
        // The test includes the dot, in any letter case: "A.CSV" stays as it is, while "tablecsv"
        // becomes "tablecsv.csv".
        if (!path.toLower().endsWith(u".csv"_s))
            path += u".csv"_s;
        // The table is built in full before replaceWhole is entered, so a quote that cannot be
        // read leaves an existing file untouched.
        FileAccess::replaceWhole(path, quoteTableCsv(doc, taxText));
        Outcome done;
        done.note(Notice(u"Table Exported."_s, Dialogs::Icon::Information));
        return done;
    } catch (const AppError &e) {
        return Outcome::failure(e.report(
            u"There has been an unexpected error in modProcedures mnuTableOut_Click. Error: "_s));
    }
}
