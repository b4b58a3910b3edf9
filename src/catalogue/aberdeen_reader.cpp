#include "store_readers.h"

void Get_Products_AberdeenInc(ReaderContext &context)
{
    Q_UNUSED(context);
}
