#include "product_data.h"

std::vector<ProductData> readProductData(const QByteArray &page, const QString &pageAddress)
{
    Q_UNUSED(page);
    Q_UNUSED(pageAddress);
    return {};
}
