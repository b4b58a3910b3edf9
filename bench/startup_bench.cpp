// Start-up of the program until its main window is shown, browser not created, against a bare
// Qt Widgets window: wall time since the process started and peak memory, a fresh process each
// time. Needs a display: run under "xvfb-run -a".
//
// BM_StartUpAgainstBareWindow runs the two in pairs, alternating which goes first, and reports
// the medians and their ratios. The goal: the program takes at most 1.2 times the bare window's
// time and 1.3 times its peak memory.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

QString g_programProbe;
QString g_bareProbe;

struct StartUp
{
    double seconds = 0; // since the process started
    double inMain = 0;  // since main() began
    double peakKb = 0;
};

// Runs a probe with settings and data folders of its own, so that it never touches the user's
// files and starts as a first start does.
std::optional<StartUp> runProbe(const QString &probe)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(probe, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    return StartUp{figures.value(0).toDouble(), figures.value(1).toDouble(),
                   figures.value(2).toDouble()};
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void measureStartUp(benchmark::State &state, const QString &probe)
{
    double peakKb = 0;
    double inMain = 0;
    for (auto _ : state) {
        const std::optional<StartUp> run = runProbe(probe);
        if (!run) {
            state.SkipWithError("the probe did not show the window (is there a display?)");
            return;
        }
        state.SetIterationTime(run->seconds);
        inMain = std::max(inMain, run->inMain);
        peakKb = std::max(peakKb, run->peakKb);
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.counters["main_to_shown_ms"] = inMain * 1000.0;
}

void BM_StartUpUntilWindowShown(benchmark::State &state)
{
    measureStartUp(state, g_programProbe);
}
BENCHMARK(BM_StartUpUntilWindowShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_BareWindowUntilShown(benchmark::State &state)
{
    measureStartUp(state, g_bareProbe);
}
BENCHMARK(BM_BareWindowUntilShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration is a pair: the bare window and the program, the first of the two alternating.
// A pair run first, unmeasured, warms the file cache for both.
void BM_StartUpAgainstBareWindow(benchmark::State &state)
{
    if (!runProbe(g_bareProbe) || !runProbe(g_programProbe)) {
        state.SkipWithError("the probes did not show their windows (is there a display?)");
        return;
    }
    std::vector<double> oursSeconds, bareSeconds, oursKb, bareKb;
    bool bareFirst = true;
    for (auto _ : state) {
        std::optional<StartUp> bare, ours;
        if (bareFirst) {
            bare = runProbe(g_bareProbe);
            ours = runProbe(g_programProbe);
        } else {
            ours = runProbe(g_programProbe);
            bare = runProbe(g_bareProbe);
        }
        bareFirst = !bareFirst;
        if (!bare || !ours) {
            state.SkipWithError("a probe did not show its window");
            return;
        }
        state.SetIterationTime(ours->seconds);
        oursSeconds.push_back(ours->seconds);
        bareSeconds.push_back(bare->seconds);
        oursKb.push_back(ours->peakKb);
        bareKb.push_back(bare->peakKb);
    }
    const double oursTime = median(oursSeconds), bareTime = median(bareSeconds);
    const double oursPeak = median(oursKb), barePeak = median(bareKb);
    state.counters["ours_ms"] = oursTime * 1000.0;
    state.counters["bare_ms"] = bareTime * 1000.0;
    state.counters["ours_MB"] = oursPeak / 1024.0;
    state.counters["bare_MB"] = barePeak / 1024.0;
    state.counters["time_ratio"] = bareTime > 0 ? oursTime / bareTime : 0;
    state.counters["memory_ratio"] = barePeak > 0 ? oursPeak / barePeak : 0;
}
BENCHMARK(BM_StartUpAgainstBareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    g_programProbe = dir + QStringLiteral("/tavisk_startup_probe");
    g_bareProbe = dir + QStringLiteral("/tavisk_bare_window_probe");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
