// Reads arbitrary bytes as a shop page's product data. Nothing may crash, hang or read out of
// bounds; every row is one the product list can take: a name, a cost the program reads back as
// a number and a web address; and no product is listed twice (the same name and link).

#include "fuzz_support.h"

#include "catalogue/product_data.h"
#include "document/app_error.h"
#include "document/numbers.h"
#include "document/web_address.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const char *what, const QString &value)
{
    std::fprintf(stderr, "product data: %s: %s\n", what, qPrintable(value));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<ProductData> rows;
    try {
        rows = readProductData(page, u"https://shop.example.test/p/widget.html"_s);
    } catch (const AppError &error) {
        // The one failure a page may give: nested too deeply to read, with nothing read.
        if (error.description() != u"the page is too deeply nested to read"_s)
            fail("an unexpected failure", error.description());
        return 0;
    }
    const NumberFormat numbers;
    QSet<QString> listed;
    for (const ProductData &row : rows) {
        if (row.name.trimmed().isEmpty())
            fail("a row without a name", row.name);
        const std::optional<Decimal> cost = numbers.read(row.cost);
        if (!cost || cost->isNegative())
            fail("a cost that does not read back", row.cost);
        if (numbers.money(*cost) != row.cost)
            fail("a cost not in the money format", row.cost);
        if (!isWebAddress(row.link))
            fail("a link that is no web address", row.link);
        const QString key = row.name.toCaseFolded() + u'\n' + row.link;
        if (listed.contains(key))
            fail("a product listed twice", row.name);
        listed.insert(key);
    }
    return 0;
}
