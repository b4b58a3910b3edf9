#include "store_readers.h"

#include "catalogue/page_file.h"
#include "catalogue/page_scan.h"
#include "catalogue/product_data.h"
#include "catalogue/product_list.h"
#include "document/file_access.h"

using namespace Qt::StringLiterals;

namespace {

// The page whole: the product data is read by an HTML parser, not line by line. The program's
// own page file is read as the other readers read it (its folder the user's own, never through
// a link).
QByteArray pageBytes(const ReaderContext &context)
{
    if (context.source == PageSource::PageFile) {
        securePageFolder(context.pageFile);
        return FileAccess::readAll(context.pageFile, FileAccess::Links::Refuse);
    }
    return FileAccess::readAll(context.pageFile);
}

// Lists the products of the page's product data in page order.
void listProducts(ReaderContext &context)
{
    const QByteArray page = pageBytes(context);
    // Relative product links are made absolute against the page's own address.
    const std::vector<ProductData> found = readProductData(page, context.view.currentLocation());
    int position = 0;
    for (const ProductData &product : found) {
        ++position;
        // Dollar costs carry the sign the other stores' costs and Edit Price give, so that a
        // copied product reads in the ledger as theirs do; a cost in another currency is the
        // bare price, its currency kept beside it. The currency also stands in the fourth
        // column.
        const bool dollars = product.currency.isEmpty() || product.currency == u"USD"_s;
        context.products.insertProduct(position, product.name,
                                       dollars ? u'$' + product.cost : product.cost, product.link);
        context.products.setInStoreSpecial(position, product.offerDetails);
        context.products.setCurrency(position, product.currency);
    }
}

} // namespace

void readAnyShopPage(ReaderContext &context)
{
    context.products.clear();
    PageScan::runReader(context, u"Get_Products_AnyShop"_s, [&context] { listProducts(context); },
                        {});
}
