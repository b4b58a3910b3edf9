// Starts the program as main() does, waits until the main window is on screen, then prints the
// time since the process started and the peak memory, and ends. Run by startup_bench.
#include "shell/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Seconds since this process was started, from the kernel's own record.
double secondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Field 22 of the file, the 20th after the command name: start time in clock ticks.
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer inMain;
    inMain.start();
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    frmMain window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.4f %ld\n", secondsSinceProcessStart(), inMain.nsecsElapsed() / 1e9,
                usage.ru_maxrss);
    return 0;
}
