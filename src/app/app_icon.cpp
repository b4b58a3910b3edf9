#include "app/app_icon.h"

#include <QString>

using namespace Qt::StringLiterals;

QIcon applicationIcon()
{
    // The build draws these sizes from the scalable icon and links them in (data/).
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/%1x%1/"_s.arg(size) + QStringLiteral(TAVISK_APP_ID) + u".png"_s,
                     QSize(size, size));
    return icon;
}
