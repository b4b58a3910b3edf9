/*
 * Runs the GUI tests: the environment is prepared before QApplication exists, because Qt chooses
 * its platform plugin while that object is being constructed, and gtest's result becomes the exit
 * code.
 */
#include "test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

int main(int argc, char **argv)
{
    TestEnvironment::setUp();
#ifdef TAVISK_TESTS_WITHOUT_PRINTERS
    TestEnvironment::withoutPrinters();
#endif
    // A platform named by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A native (GTK) file dialog would hang an offscreen test.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
