// Starts the program as main() does, waits until the main window is on screen, then prints the
// time since the process started and the peak memory, and ends. Run by startup_bench.
#include "shell/frm_main.h"
#include "startup_measure.h"

#include <QApplication>
#include <QTest>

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
    printStartUpFigures(inMain);
    return 0;
}
