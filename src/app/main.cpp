#include "app/app_icon.h"
#include "document/version.h"
#include "shell/frm_main.h"
#include "shell/quote_files_ui.h"
#include "shell/window_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The command line: --help, --version and at most one quote file to open.
void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        u"Writes price quotes for the computer systems you build. A quote file given is opened "
        u"and its rows loaded into the ledger."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"QUOTE.vlt"_s, u"The quote to open."_s, u"[QUOTE.vlt]"_s);
}

// Reads the command line: --help and --version print and end the program, as does a wrong one.
// The quote file given, or nothing.
QString readCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QStringList quotes = parser.positionalArguments();
    if (quotes.size() > 1) {
        std::fputs("tavisk: one quote file at a time\n", stderr);
        std::fputs(qPrintable(parser.helpText()), stderr);
        std::exit(EXIT_FAILURE);
    }
    return quotes.value(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(u"Tavisk"_s);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppVersion::Text));

    // Without a display Qt would abort; say so plainly instead. --help and --version need none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        {
            const QCoreApplication core(argc, argv);
            readCommandLine(core);
        }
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
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVISK_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    const QString quote = readCommandLine(app);

    frmMain window;
    window.show();

    // A quote named on the command line opens once the window is up, as Open Quote and Load to
    // ledger would open it; one that cannot be read is reported and the window stays.
    if (!quote.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, quote] {
            runWindowCommand(window.dialogs(), u"Form_Load"_s,
                             [&] { window.quoteFiles().openQuoteAt(quote); });
        });
    }
    return app.exec();
}
