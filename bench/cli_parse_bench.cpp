// tavisk-cli parse against grep -c over the same 50 MB store page, whole process against whole
// process: the two run in turns (a pair each round, so that both see the same machine), and the
// medians of their times are compared. The counter cli_per_grep is the ratio of the medians.
// TAVISK_CLI=PATH measures another build of tavisk-cli.
#include "bench_support.h"
#include "store_pages.h"

#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace StorePages;

constexpr int Pairs = 9;
constexpr qint64 Megabytes = 50;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The tavisk-cli measured: the one built beside the benchmark, or another build named by the
// environment variable TAVISK_CLI (to compare two builds).
QString cliProgram()
{
    const QString named = qEnvironmentVariable("TAVISK_CLI");
    return named.isEmpty() ? QStringLiteral(TAVISK_CLI) : named;
}

// One run of the program to its end, its output thrown away, in seconds; below 0 when it failed.
double runSeconds(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The command line that reads the page as the readers' benchmark reads it.
QStringList parseCommand(const StorePage &store, const Page &page)
{
    const QString name = QString::fromLatin1(store.name);
    QStringList command{u"parse"_s, name, u"--store-address"_s,
                        name == u"newegg"_s ? NewEggAddress : u"https://www.%1.test"_s.arg(name)};
    if (name == u"pricewatch"_s)
        command << u"--query"_s << u"80 gb hard disk"_s;
    if (name == u"aberdeen"_s)
        command << u"--address"_s << u"https://www.aberdeeninc.test/list.asp?cat=7"_s;
    command << page.path;
    return command;
}

void BM_ParseAgainstGrep(benchmark::State &state, const StorePage &store)
{
    const Page &p = page(store, Megabytes);
    if (p.path.isEmpty()) {
        state.SkipWithError("the page could not be written");
        return;
    }
    const QStringList cli = parseCommand(store, p);
    const QStringList grep{u"-c"_s, u"-F"_s, u"-e"_s, QString::fromLatin1(store.marker), p.path};
    std::vector<double> cliTimes;
    std::vector<double> grepTimes;
    for (auto _ : state) {
        // One run of each first, so that the page is in the file cache for both.
        runSeconds(u"grep"_s, grep);
        runSeconds(cliProgram(), cli);
        for (int pair = 0; pair < Pairs; ++pair) {
            const double g = runSeconds(u"grep"_s, grep);
            const double c = runSeconds(cliProgram(), cli);
            if (g < 0 || c < 0) {
                state.SkipWithError("tavisk-cli parse or grep failed");
                return;
            }
            grepTimes.push_back(g);
            cliTimes.push_back(c);
        }
        state.SetIterationTime(median(cliTimes));
    }
    const double cliMedian = median(cliTimes);
    const double grepMedian = median(grepTimes);
    state.counters["cli_ms"] = cliMedian * 1000;
    state.counters["grep_ms"] = grepMedian * 1000;
    state.counters["cli_per_grep"] = cliMedian / grepMedian;
    state.SetBytesProcessed(state.iterations() * p.bytes);
}

BENCHMARK_CAPTURE(BM_ParseAgainstGrep, Veltrane, Veltrane)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAgainstGrep, NewEgg, NewEgg)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAgainstGrep, AberdeenInc, Aberdeen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAgainstGrep, AllStarShop, AllStarShop)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseAgainstGrep, Pricewatch, Pricewatch)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
