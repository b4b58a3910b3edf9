// Speed of moving products into the ledger: tavisk-cli import copying a whole page of products at
// once, and ticking every product of the list (any key in it), up to the ledger's row limit.
#include "bench_support.h"
#include "catalogue/product_list.h"
#include "catalogue/product_transfer.h"
#include "document/ledger.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A store page's products as a reader lists them: dollar costs, some with a thousands
// separator, and a link each.
void fill(ProductList &products, int count)
{
    for (int i = 1; i <= count; ++i) {
        products.insertProduct(i, u"Product number %1 with a longer description"_s.arg(i),
                               i % 5 == 0 ? u"$1,%1.99"_s.arg(i % 900 + 100)
                                          : u"$%1.99"_s.arg(i % 900 + 10),
                               u"https://shop.example/product/%1"_s.arg(i));
    }
}

// Every product of a page into a quote of typical rows, as tavisk-cli import copies them.
void BM_ImportProducts(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    ProductList products;
    fill(products, count);
    QuietDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto ledger = std::make_unique<Ledger>();
        ledger->appendRows(typicalRows(20));
        state.ResumeTiming();
        const Outcome copied = transferEveryProduct(products, *ledger, dialogs);
        state.PauseTiming();
        if (!copied || ledger->rowCount() != 20 + count || dialogs.messages != 0)
            state.SkipWithError("the products were not copied whole");
        ledger.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ImportProducts)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(Ledger::MaxRows - 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Any key in the product list: every product ticked, none copied.
void BM_CheckEveryProduct(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    ProductList products;
    fill(products, count);
    for (auto _ : state) {
        state.PauseTiming();
        for (int position = 1; position <= count; ++position)
            products.setChecked(position, false);
        state.ResumeTiming();
        checkEveryProduct(products);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CheckEveryProduct)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(Ledger::MaxRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
