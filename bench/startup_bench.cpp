// Start-up of the program until its main window is shown, browser not created: wall time and
// peak memory of a fresh process each iteration. Needs a display: run under "xvfb-run -a".
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString g_probe;

void BM_StartUpUntilWindowShown(benchmark::State &state)
{
    // A settings folder of its own, so that the probe never touches the user's files.
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    double peakKb = 0;
    double inMain = 0;
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(g_probe, {});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
            state.SkipWithError("the probe did not show the window (is there a display?)");
            return;
        }
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        state.SetIterationTime(figures.value(0).toDouble());
        inMain = std::max(inMain, figures.value(1).toDouble());
        peakKb = std::max(peakKb, figures.value(2).toDouble());
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.counters["main_to_shown_ms"] = inMain * 1000.0;
}
BENCHMARK(BM_StartUpUntilWindowShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_probe = QCoreApplication::applicationDirPath() + QStringLiteral("/tavisk_startup_probe");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
