#include "store_readers.h"

void Get_Products_Veltrane(ReaderContext &context)
{
    Q_UNUSED(context);
}
