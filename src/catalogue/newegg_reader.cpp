#include "store_readers.h"

void Get_Products_NewEgg(ReaderContext &context)
{
    Q_UNUSED(context);
}
