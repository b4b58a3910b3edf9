// The yardstick for the program's start-up: a bare Qt Widgets window (an empty QMainWindow),
// measured as startup_probe measures the program: shown, on screen, figures printed, ended.
#include "startup_measure.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

int main(int argc, char **argv)
{
    QElapsedTimer inMain;
    inMain.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        return 1;
    printStartUpFigures(inMain);
    return 0;
}
