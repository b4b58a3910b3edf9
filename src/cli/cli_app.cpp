#include "cli_app.h"

#include <QTextStream>

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(arguments);
    Q_UNUSED(out);
    err << "tavisk-cli: not built yet\n";
    return 2;
}
