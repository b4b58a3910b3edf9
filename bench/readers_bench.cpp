// Speed of the five store readers over store pages of 10, 25 and 50 MB with ordinary line
// lengths, against grep counting the reader's product marker in the same 50 MB page.
#include "bench_support.h"
#include "catalogue/product_list.h"
#include "catalogue/store_readers.h"
#include "store_pages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using namespace StorePages;

// The window's side as a reader run sees it: the item-debug text kept (as the window does), an
// Aberdeen Inc list as the browser's page.
class BenchView : public CatalogueView
{
public:
    void setItemDebug(const QString &text) override { m_itemDebug = text; }
    QString currentLocation() const override
    {
        return u"https://www.aberdeeninc.test/list.asp?cat=7"_s;
    }

private:
    QString m_itemDebug;
};

// The best of five runs of grep -c counting the marker's lines in the page, in seconds.
double grepSeconds(const StorePage &store, const Page &page)
{
    static std::map<QByteArray, double> seconds;
    auto found = seconds.find(store.name);
    if (found != seconds.end())
        return found->second;
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        QProcess grep;
        QElapsedTimer timer;
        timer.start();
        grep.start(u"grep"_s,
                   {u"-c"_s, u"-F"_s, u"-e"_s, QString::fromLatin1(store.marker), page.path});
        if (!grep.waitForFinished(60000) || grep.exitCode() != 0)
            return 0;
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        best = run == 0 ? elapsed : std::min(best, elapsed);
    }
    seconds[store.name] = best;
    return best;
}

void BM_Reader(benchmark::State &state, const StorePage &store)
{
    const Page &p = page(store, state.range(0));
    if (p.path.isEmpty()) {
        state.SkipWithError("the page could not be written");
        return;
    }
    ProductList products;
    QuietDialogs dialogs;
    StoreAddresses addresses = StoreAddresses::defaults();
    addresses.newEgg = NewEggAddress;
    BenchView view;
    ReaderContext context{p.path, products, dialogs, addresses, view, u"80 gb hard disk"_s};
    double readerSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        products.clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        store.reader(context);
        readerSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(products.count());
    }
    if (products.count() != p.products || dialogs.messages != 0)
        state.SkipWithError("the reader did not find every product");
    state.SetBytesProcessed(state.iterations() * p.bytes);
    state.SetComplexityN(p.bytes);
    // The reader's time over grep's on the same 50 MB page.
    if (state.range(0) == 50) {
        const double grep = grepSeconds(store, p);
        if (grep > 0)
            state.counters["reader_per_grep"] = readerSeconds / double(state.iterations()) / grep;
    }
}

BENCHMARK_CAPTURE(BM_Reader, Veltrane, Veltrane)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, NewEgg, NewEgg)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, AberdeenInc, Aberdeen)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, AllStarShop, AllStarShop)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, Pricewatch, Pricewatch)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
