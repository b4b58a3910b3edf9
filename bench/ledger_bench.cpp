// Speed of the ledger computations over ledgers up to the 32,767-row limit.
#include "bench_support.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_editing.h"
#include "document/quote_document.h"
#include "document/quote_history.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void fill(Ledger &ledger, int rows)
{
    ledger.appendRows(typicalRows(rows));
}

void BM_TotalGrid(benchmark::State &state)
{
    Ledger ledger;
    fill(ledger, static_cast<int>(state.range(0)));
    QuietDialogs dialogs(u"1"_s);
    bool flip = false;
    for (auto _ : state) {
        // Alternate one check box at the top so every run rewrites every row's totals.
        state.PauseTiming();
        ledger.setChecked(1, flip = !flip);
        state.ResumeTiming();
        updateRunningTotals(ledger, dialogs);
    }
    state.SetComplexityN(state.range(0));
    if (dialogs.messages != 0)
        state.SkipWithError("Total_Grid reported an error");
}
BENCHMARK(BM_TotalGrid)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ItemQuantityAllRows(benchmark::State &state)
{
    Ledger ledger;
    fill(ledger, static_cast<int>(state.range(0)));
    int answer = 2;
    for (auto _ : state) {
        state.PauseTiming();
        QuietDialogs dialogs(QString::number(answer++ % 7 + 1));
        state.ResumeTiming();
        setQuantity(ledger, dialogs, RowScope::EveryRow);
        if (dialogs.prompts != 1 || dialogs.messages != 0)
            state.SkipWithError("expected one prompt and no message");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemQuantityAllRows)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One row deleted from the middle as an undo step (the rows and totals before and after it kept),
// then undone: what Delete and Ctrl+Z cost on a ledger of every size.
void BM_DeleteRowAndUndo(benchmark::State &state)
{
    QuoteDocument doc;
    QuoteHistory history(doc);
    Ledger &ledger = doc.ledger();
    fill(ledger, static_cast<int>(state.range(0)));
    QuietDialogs dialogs(u"1"_s);
    updateRunningTotals(ledger, dialogs);
    for (auto _ : state) {
        ledger.select(ledger.rowCount() / 2);
        history.recordLedgerChange(u"Delete Row"_s, [&] { deleteLedgerRow(ledger, dialogs); });
        history.undoStack().undo();
    }
    state.SetComplexityN(state.range(0));
    if (ledger.rowCount() != state.range(0) || dialogs.messages != 0)
        state.SkipWithError("the undo did not bring the row back");
}
BENCHMARK(BM_DeleteRowAndUndo)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A click on a heading: every row sorted by its Item as people read it (the numbers within the
// texts by value) or by its Cost's value, alternately descending and ascending so that every run
// moves the rows, with the running totals worked out for the new order.
void BM_SortByHeading(benchmark::State &state)
{
    Ledger ledger;
    fill(ledger, static_cast<int>(state.range(0)));
    QuietDialogs dialogs(u"1"_s);
    const int column = static_cast<int>(state.range(1));
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        sortLedgerByColumn(ledger, dialogs, column,
                           descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    state.SetComplexityN(state.range(0));
    if (dialogs.messages != 0)
        state.SkipWithError("the sort reported an error");
}
BENCHMARK(BM_SortByHeading)
    ->ArgsProduct({{1000, 8000, Ledger::MaxRows}, {LedgerColumn::Item, LedgerColumn::Cost}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
