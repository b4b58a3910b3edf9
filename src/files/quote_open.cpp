#include "quote_open.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "quote_browser_grid.h"
#include "quote_facts.h"
#include "quote_file_format.h"
#include "quote_file_reader.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Open Quote with no delimiter in the browser's box: nothing is opened.
Outcome noDelimiter()
{
    Outcome outcome;
    outcome.fail(Notice(u"Enter the delimiter character in the text box."_s, Dialogs::Icon::None));
    return outcome;
}

// The quote's fields as a new quote has them, the tax rate and today's date aside.
void clearQuoteFields(QuoteDocument &doc)
{
    for (int field = 0; field < QuoteFieldCount; ++field) {
        const auto which = static_cast<QuoteField>(field);
        if (which != QuoteField::Tax && which != QuoteField::ToDay)
            doc.setText(which, QuoteDocument::defaultText(which));
    }
    doc.setLogoAlignment(LogoAlignment::Left);
    doc.setLogoPicture(QImage());
}

} // namespace

QuoteOpened openQuoteFile(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                          const std::function<void(bool)> &busy)
{
    if (grid.delimiter().isEmpty())
        return {QuoteOpening::Cancelled, noDelimiter()};
    const QString path = dialogs.openFileName(u"Veltrane Quote (*.vlt)|*.vlt"_s);
    if (path.isEmpty())
        return {QuoteOpening::Cancelled, Outcome()};
    Outcome outcome = openQuoteFileAt(doc, grid, dialogs, path, busy);
    const QuoteOpening opening = outcome.failed() ? QuoteOpening::Failed : QuoteOpening::Read;
    return {opening, std::move(outcome)};
}

Outcome openQuoteFileAt(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                        const QString &path, const std::function<void(bool)> &busy)
{
    if (grid.delimiter().isEmpty())
        return noDelimiter();
    doc.setText(QuoteField::FileName, path);
    Outcome read;
    {
        // The busy state ends however the reading ends.
        struct BusyScope
        {
            const std::function<void(bool)> &busy;
            explicit BusyScope(const std::function<void(bool)> &b)
                : busy(b)
            {
                if (busy)
                    busy(true);
            }
            ~BusyScope()
            {
                if (busy)
                    busy(false);
            }
        } scope(busy);
        read = readQuoteFile(doc, grid, dialogs, path);
    }
    if (path.toLower().contains(u"template.vlt"_s))
        doc.setText(QuoteField::FileName, QString());
    return read;
}

void emptyQuote(QuoteDocument &doc)
{
    clearQuoteFields(doc);
    newQuote(doc);
}

Outcome loadRowsIntoLedger(const QuoteBrowserGrid &grid, Ledger &ledger, Dialogs &dialogs)
{
    // The rows are gathered first and added in one go; after a failure the rows gathered so
    // far, the failing one included, are still added.
    std::vector<LedgerRow> rows;
    Outcome loaded;
    try {
        // Rows a quote could not keep are not loaded in part: the ledger stays as it was.
        qint64 items = 0;
        for (int r = 1; r < grid.gridRows(); ++r)
            items += grid.cell(r, 0).isEmpty() ? 0 : 1;
        if (items > Ledger::MaxRows)
            throw Ledger::tooManyRows();
        ledger.clear();
        // The file's numbers become the user's; kinds its rows do not give come from their
        // texts, read once here.
        const QuoteFacts::FileNumbers fileNumbers(grid.fileFacts().numbersLocale);
        const NumberFormat &numbers = fileNumbers.user();
        const QString warrantyItem = grid.warrantyItem();
        for (int r = 1; r < grid.gridRows(); ++r) {
            const QString item = grid.cell(r, 0);
            if (item.isEmpty())
                continue;
            LedgerRow &row = rows.emplace_back();
            row.setColumn(LedgerColumn::Item, item);
            const QuoteFacts::FileNumbers::Number cost = fileNumbers.cost(grid.cell(r, 1));
            row.setColumn(LedgerColumn::Cost, cost.text);
            const QuoteFacts::FileNumbers::Number quantity = fileNumbers.quantity(grid.cell(r, 2));
            row.setColumn(LedgerColumn::Qty, quantity.text);
            if (cost.value && quantity.value)
                row.setColumn(LedgerColumn::ExtCost, numbers.plain(*quantity.value * *cost.value));
            row.setColumn(LedgerColumn::Link, grid.cell(r, 3));
            row.checked = grid.gridColumns() > 4 && grid.cell(r, 4) == QuoteFileFormat::Checked;

            // Fields after the sixth, written by something else, are read as more facts.
            QuoteFacts::RowFactsRead facts;
            if (grid.gridColumns() > 5) {
                QStringList written;
                for (int k = 5; k < grid.gridColumns(); ++k)
                    written.append(grid.cell(r, k));
                facts = QuoteFacts::readRowFacts(written.join(u';'));
            }
            row.facts.kind = facts.kind ? *facts.kind : kindByText(item, cost.value, warrantyItem);
            row.facts.source = facts.source;
            row.facts.ownPrice = facts.ownPrice;
            row.facts.ownMarkup = facts.ownMarkup;
            row.facts.included = facts.included;
            row.facts.optional = facts.optional;
            row.facts.kept = facts.kept;
            if (facts.taxed)
                row.setColumn(LedgerColumn::NonTaxable,
                              nonTaxableMark(row.facts.kind, *facts.taxed));
        }
    } catch (const AppError &e) {
        loaded.fail(
            Notice(e.report(u"There has been an unexpected error in frmQPrev mnuLoad. Error: "_s)));
    }
    ledger.appendRows(std::move(rows));
    if (loaded)
        updateRunningTotals(ledger, dialogs);
    return loaded;
}

void newQuote(QuoteDocument &doc)
{
    doc.ledger().clear();
    doc.setKeptFileFacts({});
    doc.setText(QuoteField::FileName, QString());
    // A new quote gets its own number, date and validity when it is first saved.
    for (const QuoteField field : {QuoteField::QuoteNumber, QuoteField::Date,
                                   QuoteField::ValidUntil, QuoteField::Markup, QuoteField::Systems})
        doc.setText(field, QuoteDocument::defaultText(field));
    doc.setWindowCaption(quoteWindowCaption(QString()));
}

QString quoteWindowCaption(const QString &path)
{
    const QString program = u"Tavisk"_s;
    if (path.isEmpty())
        return program;
    return QFileInfo(path).fileName() + u" \u2014 "_s + program;
}

Outcome startFromQuoteTemplate(QuoteDocument &doc, Dialogs &dialogs, const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const QString caption = doc.windowCaption();
    const QString currency = doc.currency();
    const QString markup = doc.text(QuoteField::Markup);
    QuoteBrowserGrid rows;
    Outcome read = readQuoteFile(doc, rows, dialogs, path);
    doc.setWindowCaption(caption);
    // A template that names no currency or markup leaves the new quote's; what it kept of its
    // own file is no fact of the new quote.
    if (rows.fileFacts().currency.isEmpty())
        doc.setCurrency(currency);
    doc.setKeptFileFacts({});
    doc.setText(QuoteField::FileName, QString());
    // A template is no quote of its own: it has no number, date or validity yet.
    doc.setText(QuoteField::QuoteNumber, QString());
    doc.setText(QuoteField::Date, QString());
    doc.setText(QuoteField::ValidUntil, QString());
    // What was read before a failure goes: the quote starts empty.
    if (read.failed())
        clearQuoteFields(doc);
    if (read.failed() || !rows.fileFacts().markup)
        doc.setText(QuoteField::Markup, markup);
    return read;
}
