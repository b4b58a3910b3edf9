#include "catalogue/product_list.h"
#include "document/app_error.h"
#include "support/model_contract.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ProductList, KeepsTheModelContractThroughEveryChange)
{
    ProductList products;
    const ModelContractWatch watch(&products);
    QSignalSpy userChecks(&products, &ProductList::checkChangedByUser);

    // A reader inserts near the top and at the end, then fills cost and link in.
    products.insertRow(1, u"first"_s);
    products.insertProduct(2, u"last"_s, u"$2.00"_s, u"http://shop.test/2"_s);
    products.insertRow(1, u"new top"_s);
    products.insertProduct(2, u"middle\r\nof two lines"_s, u"$1.00"_s, u"http://shop.test/1"_s);
    products.setCost(1, u"$3.00"_s);
    products.setLink(1, u"http://shop.test/3"_s);
    EXPECT_EQ(products.data(products.index(1, 0)).toString(), u"middle of two lines"_s);

    // The program's marks and the user's check boxes.
    products.setChecked(2, true);
    products.setChecked(2, true);
    products.setSelected(3, true);
    EXPECT_TRUE(products.setData(products.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(products.setData(products.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(products.setData(products.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(products.setData(products.index(0, 1), u"$9"_s, Qt::EditRole));
    EXPECT_EQ(userChecks.count(), 2);

    // A position that does not exist changes nothing.
    for (int position : {0, 6}) {
        try {
            products.insertRow(position, u"nowhere"_s);
            ADD_FAILURE() << position;
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::NoSuchListPosition);
        }
    }
    EXPECT_THROW(products.setCost(5, u"$1"_s), AppError);
    EXPECT_EQ(products.rowCount(), 4);

    products.clear();
    products.clear();
    EXPECT_EQ(products.rowCount(), 0);

    // A long page: a thousand products, each inserted at the top as some readers do.
    for (int i = 0; i < 1000; ++i)
        products.insertProduct(1, u"part %1"_s.arg(i), u"$1.00"_s, u"http://shop.test/"_s);
    for (int position = 1; position <= products.count(); position += 100)
        products.setChecked(position, true);
    EXPECT_EQ(products.rowCount(), 1000);
    EXPECT_EQ(products.row(1).item, u"part 999"_s);
    products.clear();

    EXPECT_TRUE(watch.breaches().isEmpty()) << watch.report();
}

// A product in another currency than the quote's shows its code and price; one in the quote's
// currency, or without a currency (the five stores'), shows its cost as cut from the page.
TEST(ProductList, CostShowsTheCurrencyWhenItIsNotTheQuotes)
{
    ProductList products;
    products.insertProduct(1, u"Board"_s, u"129.90"_s, {});
    products.setCurrency(1, u"eur"_s);
    products.insertProduct(2, u"Fan"_s, u"$9.50"_s, {});
    products.setCurrency(2, u"USD"_s);
    products.insertProduct(3, u"Case"_s, u"$60.00"_s, {});
    products.insertProduct(4, u"Drive"_s, u"call"_s, {});
    products.setCurrency(4, u"GBP"_s);
    products.insertProduct(5, u"Cable"_s, u"5.00"_s, {});
    products.setCurrency(5, u"euro"_s); // no code: in US dollars, as prices naming none
    const auto costs = [&products] {
        QStringList texts;
        for (int row = 0; row < products.count(); ++row)
            texts.append(products.data(products.index(row, 1)).toString());
        return texts;
    };

    EXPECT_EQ(products.quoteCurrency(), u"USD"_s);
    EXPECT_EQ(costs(),
              (QStringList{u"EUR 129.90"_s, u"$9.50"_s, u"$60.00"_s, u"GBP call"_s, u"5.00"_s}));
    // The row keeps the cost as cut; only the column shows the currency.
    EXPECT_EQ(products.row(1).cost, u"129.90"_s);

    QSignalSpy changed(&products, &QAbstractItemModel::dataChanged);
    products.setQuoteCurrency(u"EUR"_s);
    EXPECT_EQ(changed.count(), 1);
    // The stores' products and those naming no currency are in US dollars.
    EXPECT_EQ(costs(), (QStringList{u"129.90"_s, u"USD 9.50"_s, u"USD 60.00"_s, u"GBP call"_s,
                                    u"USD 5.00"_s}));
    products.setQuoteCurrency(u"no code"_s);
    EXPECT_EQ(products.quoteCurrency(), u"EUR"_s);

    // In the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    products.setCost(2, u"1.234,50"_s);
    EXPECT_EQ(products.data(products.index(1, 1)).toString(), u"USD 1.234,50"_s);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace
