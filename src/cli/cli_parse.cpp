#include "cli_parse.h"

#include "catalogue/catalogue_view.h"
#include "catalogue/product_list.h"
#include "document/settings_store.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace Cli {

namespace {

// What a reader run from the command line tells no one; the browser's page is the address the
// command line gives (none: empty).
class GivenAddressView : public CatalogueView
{
public:
    explicit GivenAddressView(QString address)
        : m_address(std::move(address))
    {}
    QString currentLocation() const override { return m_address; }

private:
    QString m_address;
};

} // namespace

void readPage(const CommandLine &line, ProductList &products, CliDialogs &dialogs)
{
    const ParsedStore &store = *parsedStore(line.files.at(0));
    StoreAddresses addresses = StoreAddresses::load(SettingsStore());
    if (const std::optional<QString> &storeAddress = line.value(Option::StoreAddress)) {
        switch (store.store) {
        case Store::Veltrane:
            addresses.veltrane = *storeAddress;
            break;
        case Store::NewEgg:
            addresses.newEgg = *storeAddress;
            break;
        case Store::AberdeenInc:
            addresses.aberdeenInc = *storeAddress;
            break;
        case Store::AllStarShop:
            addresses.allStarShop = *storeAddress;
            break;
        case Store::Pricewatch:
            addresses.pricewatch = *storeAddress;
            break;
        case Store::AnyShop:
            // Refused with the command line: a shop page has no store address.
            break;
        }
    }
    // No window: no item-debug text, no events to let through, no pointer and no browser; the
    // browser's page is the address given.
    GivenAddressView view(line.value(Option::Address).value_or(QString()));
    ReaderContext context{line.files.at(1), products, dialogs, addresses, view};
    context.searchWords = line.value(Option::Query).value_or(QString());
    store.reader(context);
}

int runParse(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const LocaleScope locale(line.locale);
    CliDialogs dialogs(err, err);
    ProductList products;
    readPage(line, products, dialogs);
    for (int position = 1; position <= products.count(); ++position) {
        const ProductRow &row = products.row(position);
        // A price in another currency than the dollar carries its code ("EUR 129.90").
        const QString cost = products.costShown(row);
        printLine(out, {QStringView(row.item), QStringView(cost), QStringView(row.link)});
    }
    out.flush();
    err.flush();
    return dialogs.warned() ? 1 : 0;
}

} // namespace Cli
