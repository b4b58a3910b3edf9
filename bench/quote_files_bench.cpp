// Speed of saving a quote, reading it back into the quote browser and loading the browser's
// rows into the ledger, for quotes up to the ledger's 32,767-row limit.
#include "bench_support.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_file_writer.h"
#include "files/quote_open.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A quote with every header field filled and typical item rows: grouped and dollar costs, a
// few unchecked rows, charge rows without a quantity and an item with a double quote.
void fill(QuoteDocument &doc, int rows)
{
    doc.setLogoAlignment(LogoAlignment::Center);
    doc.setText(QuoteField::Date, u"12/1/2026"_s);
    for (int line = 1; line <= 6; ++line) {
        doc.setText(QuoteDocument::custInfo(line), u"Customer line %1"_s.arg(line));
        doc.setText(QuoteDocument::intInfo(line), u"Integrator line %1"_s.arg(line));
    }
    doc.setText(QuoteField::Phrase, u"Best PCs\r\nin town"_s);
    doc.setText(QuoteField::PCDesc, u"A quiet office PC.\r\nFanless."_s);
    doc.setText(QuoteField::ProductID, u"Office 5"_s);
    doc.setText(QuoteField::Footer, u"Thank you!"_s);
    doc.setText(QuoteField::WarStatement, u"Parts and labour, 3 years."_s);
    doc.setText(QuoteField::WarItem, u"3-year warranty"_s);
    doc.setText(QuoteField::WarCost, u"99.00"_s);

    std::vector<LedgerRow> all(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        LedgerRow &row = all[static_cast<size_t>(i)];
        row.checked = i % 7 != 3;
        row.setColumn(LedgerColumn::Item, i % 13 == 0 ? u"27\" Monitor number %1"_s.arg(i)
                                                      : u"Item number %1 of the quote"_s.arg(i));
        row.setColumn(LedgerColumn::Cost, i % 5 == 0 ? u"$1,234.56"_s : u"%1.99"_s.arg(i % 900));
        if (i % 11 != 0)
            row.setColumn(LedgerColumn::Qty, u"2"_s);
        row.setColumn(LedgerColumn::Link, u"https://example.com/item/%1"_s.arg(i));
    }
    doc.ledger().appendRows(std::move(all));
}

// A quote of the given size saved in a temporary folder.
struct SavedQuote
{
    explicit SavedQuote(int rows)
    {
        QuoteDocument doc;
        fill(doc, rows);
        path = folder.filePath(u"quote.vlt"_s);
        writeQuoteFile(path, quoteFileLines(doc, false));
    }
    QTemporaryDir folder;
    QString path;
};

void BM_Save(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    QuoteDocument doc;
    fill(doc, rows);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"quote.vlt"_s);
    for (auto _ : state)
        writeQuoteFile(path, quoteFileLines(doc, false));
    state.SetComplexityN(rows);
}
BENCHMARK(BM_Save)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PrintQuote(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const SavedQuote saved(rows);
    QuietDialogs dialogs;
    bool reported = false;
    for (auto _ : state) {
        // Each read goes into a fresh document and browser, as a newly opened quote does; making
        // and discarding them is not timed.
        state.PauseTiming();
        auto doc = std::make_unique<QuoteDocument>();
        auto grid = std::make_unique<QuoteBrowserGrid>();
        state.ResumeTiming();
        const Outcome read = readQuoteFile(*doc, *grid, dialogs, saved.path);
        state.PauseTiming();
        reported = reported || read.warned();
        if (grid->gridRows() != rows + 2)
            state.SkipWithError("not every item row was read");
        doc.reset();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
    if (reported || dialogs.messages != 0)
        state.SkipWithError("Print_Quote reported an error");
}
BENCHMARK(BM_PrintQuote)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LoadToLedger(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const SavedQuote saved(rows);
    QuietDialogs dialogs;
    QuoteDocument doc;
    QuoteBrowserGrid grid;
    if (readQuoteFile(doc, grid, dialogs, saved.path).warned())
        state.SkipWithError("Print_Quote reported an error");
    // Loading again replaces the rows of the previous load, as choosing the command twice does.
    for (auto _ : state) {
        if (!loadRowsIntoLedger(grid, doc.ledger(), dialogs))
            state.SkipWithError("Load to ledger stopped");
    }
    state.SetComplexityN(rows);
    if (doc.ledger().rowCount() != rows || dialogs.messages != 0)
        state.SkipWithError("not every row was loaded");
}
BENCHMARK(BM_LoadToLedger)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
