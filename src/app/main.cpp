#include "app/app_icon.h"
#include "shell/frm_main.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Without a display Qt would abort; say so plainly instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("tavisk: no display found (DISPLAY is not set); start it under a virtual "
                   "display with: xvfb-run -a tavisk\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // The web engine refuses to run as root with its sandbox on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // No Qt::AA_ShareOpenGLContexts here: it would make an OpenGL context at start-up, for the
    // web engine only. The browser plugin makes it when the first page is opened.

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavisk"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVISK_APP_ID));
    QApplication::setWindowIcon(applicationIcon());

    frmMain window;
    window.show();
    return app.exec();
}
