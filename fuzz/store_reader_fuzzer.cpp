// Runs one store's reader (chosen by TAVISK_FUZZ_STORE_<store> at build time) over arbitrary
// bytes as the downloaded page. Nothing may crash, hang or read out of bounds, whatever the
// page holds.

#include "fuzz_support.h"

#include "catalogue/product_list.h"
#include "catalogue/store.h"
#include "catalogue/store_readers.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

#if defined(TAVISK_FUZZ_STORE_veltrane)
constexpr auto Reader = readVeltranePage;
#elif defined(TAVISK_FUZZ_STORE_newegg)
constexpr auto Reader = readNewEggPage;
#elif defined(TAVISK_FUZZ_STORE_aberdeen)
constexpr auto Reader = readAberdeenIncPage;
#elif defined(TAVISK_FUZZ_STORE_allstarshop)
constexpr auto Reader = readAllStarShopPage;
#elif defined(TAVISK_FUZZ_STORE_pricewatch)
constexpr auto Reader = readPricewatchPage;
#else
#error "Define TAVISK_FUZZ_STORE_<store> to choose the reader"
#endif

// No window: the item-debug text goes nowhere; the browser shows a store's list.
class FuzzView : public CatalogueView
{
public:
    QString currentLocation() const override { return u"https://www.example.test/list.html"_s; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page =
        Fuzz::writeFile(u"temp.htm"_s, QByteArray(reinterpret_cast<const char *>(data),
                                                  static_cast<qsizetype>(size)));

    ProductList products;
    CancellingDialogs dialogs;
    StoreAddresses addresses = StoreAddresses::defaults();
    FuzzView view;
    ReaderContext context{page, products, dialogs, addresses, view, u"80 gb"_s};
    Reader(context);
    return 0;
}
