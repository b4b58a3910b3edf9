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

} // namespace
