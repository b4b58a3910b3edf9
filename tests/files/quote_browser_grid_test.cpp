#include "document/app_error.h"
#include "files/quote_browser_grid.h"
#include "support/model_contract.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(QuoteBrowserGrid, KeepsTheModelContractThroughResizesCellsAndLoads)
{
    QuoteBrowserGrid grid;
    const ModelContractWatch watch(&grid);
    EXPECT_EQ(grid.rowCount(), 1);

    // Cells set one by one: the header row is not a model row.
    grid.setGridColumns(5);
    grid.setGridRows(4);
    grid.setCell(0, 0, u"header"_s);
    grid.setCell(1, 0, u"Case"_s);
    grid.setCell(3, 4, u"~CHECKED~"_s);
    EXPECT_EQ(grid.data(grid.index(2, 4)).toString(), u"~CHECKED~"_s);
    EXPECT_THROW(grid.setCell(4, 0, u"below"_s), AppError);
    EXPECT_THROW(grid.setGridRows(-1), AppError);

    // Narrower, wider, no rows at all, no columns at all.
    grid.setGridColumns(2);
    grid.setGridColumns(5);
    EXPECT_EQ(grid.data(grid.index(2, 4)).toString(), QString());
    grid.setGridRows(0);
    EXPECT_EQ(grid.rowCount(), 0);
    grid.setGridRows(3);
    grid.setGridColumns(0);
    grid.setGridColumns(5);
    grid.clearCells();
    EXPECT_EQ(grid.rowCount(), 1);

    // A whole file read as one change, with nested loads; the biggest grid a file gives.
    grid.beginLoad();
    grid.beginLoad();
    grid.clearCells();
    grid.setGridRows(32768);
    for (int row = 1; row < grid.gridRows(); ++row) {
        grid.setCell(row, 0, u"Item %1"_s.arg(row));
        grid.setCell(row, 1, u"1.00"_s);
    }
    grid.endLoad();
    grid.setGridColumns(4);
    grid.endLoad();
    EXPECT_EQ(grid.rowCount(), 32767);
    EXPECT_EQ(grid.data(grid.index(32766, 0)).toString(), u"Item 32767"_s);
    grid.setCell(32767, 3, u"http://shop.test/"_s);
    grid.clearCells();

    EXPECT_TRUE(watch.breaches().isEmpty()) << watch.report();
}

} // namespace
