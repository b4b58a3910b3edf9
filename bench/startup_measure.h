#pragma once

// What the start-up probes print when their window is on screen: the seconds since the process
// started (the kernel's record), the seconds since main() began, and the peak memory in KiB.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

// Seconds since this process was started, from the kernel's own record.
inline double secondsSinceProcessStart()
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

// Prints the three figures on one line: seconds since the process started, seconds since main
// began (inMain), peak memory in KiB.
inline void printStartUpFigures(const QElapsedTimer &inMain)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.4f %ld\n", secondsSinceProcessStart(), inMain.nsecsElapsed() / 1e9,
                usage.ru_maxrss);
}
