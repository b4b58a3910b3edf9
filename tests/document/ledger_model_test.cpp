/*
 * Checks LedgerModel, the Qt item model through which a view shows and edits a Ledger. Changes are
 * made from both sides, on the ledger directly and through setData, and the tests read back data,
 * flags and signals. The model refers to the ledger, so the ledger is declared first and outlives
 * it. Model rows and columns count from 0 while ledger positions count from 1, so index row 0 is
 * position 1. Two tests keep a ModelContractWatch on the model, which collects breaches of the
 * item model rules during the changes.
 */
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_model.h"
#include "support/model_contract.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QColor>
#include <QFont>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(LedgerModel, KeepsTheModelContractThroughEveryLedgerChange)
{
    Ledger ledger;
    LedgerModel model(ledger);
    // The watch is set up before the first change, so that it sees the ledger grow from empty.
    const ModelContractWatch watch(&model);
    {
        ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i) {
            const int position = ledger.appendRow(u"item %1"_s.arg(i));
            // The costs run downwards, 10, 9, 8, 7, so the rows do not already stand in ascending
            // order when they are sorted by cost.
            ledger.setText(position, LedgerColumn::Cost, QString::number(10 - i));
        }
        // Three blank rows arrive in one call, which tests the announcement of a range and not
        // only of single rows.
        ledger.appendRows(std::vector<LedgerRow>(3));
        checkAllRows(ledger, dialogs);
        ledger.select(2);
        ledger.removeRow(2);
        ledger.sortByColumn(LedgerColumn::Cost);
        model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        ledger.clear();
        ledger.appendRow(u"again"_s);
        ledger.clear();
        // This clear meets a ledger that is already empty, where there is no range of rows to
        // announce as removed.
        ledger.clear();
    }
    // The breaches are read once at the end; the report in the failure text tells which rule was
    // broken.
    EXPECT_TRUE(watch.breaches().isEmpty()) << watch.report();
}

TEST(LedgerModel, KeepsTheModelContractThroughEditsBatchesAndBigLists)
{
    Ledger ledger;
    LedgerModel model(ledger);
    const ModelContractWatch watch(&model);

    // A quote read from a file: thousands of rows in one append, then a sort and a trim.
    std::vector<LedgerRow> rows(5000);
    // Numbers the parts backwards, from "part 5000" down to "part 1", so that the sort by Item has
    // rows to move.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].setColumn(LedgerColumn::Item, u"part %1"_s.arg(rows.size() - i));
    ledger.appendRows(std::move(rows));
    EXPECT_EQ(model.rowCount(), 5000);
    ledger.sortByColumn(LedgerColumn::Item);
    // The last row is selected and then removed, so the selection's own row goes away at the very
    // end of the list.
    ledger.select(5000);
    ledger.removeRow(5000);
    ledger.removeRow(1);

    // The user's edits through the view, and the totals written in one batch.
    EXPECT_TRUE(model.setData(model.index(0, LedgerColumn::Item), u"renamed"_s, Qt::EditRole));
    EXPECT_TRUE(model.setData(model.index(1, LedgerColumn::Item), Qt::Checked, Qt::CheckStateRole));
    // Setting the same check mark a second time still returns true, although nothing is left to
    // change.
    EXPECT_TRUE(model.setData(model.index(1, LedgerColumn::Item), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(0, LedgerColumn::Cost), u"5"_s, Qt::EditRole));
    // The running total is worked out and not typed, so an edit is refused and setData returns
    // false.
    EXPECT_FALSE(model.setData(model.index(0, LedgerColumn::RunningTotal), u"5"_s, Qt::EditRole));
    {
        // The ledger holds 4998 rows here, so the writes go to positions 1, 8, 15 and so on up to
        // 4992. The ten removals then leave 4988 rows, and a reported range that still ended at
        // 4992 would name a row that is gone. The batch ends with this block, before the model is
        // read again.
        Ledger::Batch batch(ledger);
        for (int position = 1; position <= ledger.rowCount(); position += 7)
            ledger.setText(position, LedgerColumn::RunningTotal, QString::number(position));
        // Rows that go inside a batch shorten the range it reports.
        for (int i = 0; i < 10; ++i)
            ledger.removeRow(ledger.rowCount());
    }
    EXPECT_EQ(model.data(model.index(0, LedgerColumn::Item)).toString(), u"renamed"_s);
    // 5000 rows, less the two removed after the sort, less ten within the batch.
    EXPECT_EQ(model.rowCount(), 4988);
    ledger.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(watch.breaches().isEmpty()) << watch.report();
}

TEST(LedgerModel, ShowsTheColumnsAndTheCheckBox)
{
    Ledger ledger;
    LedgerModel model(ledger);
    // Captions in column order, the index being the column number. Price and Margin come last: the
    // model works them out for display.
    const QStringList captions{u"Item"_s,  u"Cost"_s,        u"Running Total"_s,
                               u"Qty."_s,  u"Ext. Cost"_s,   u"Ext Running Total"_s,
                               u"Link"_s,  u"Non-Taxable"_s, u"Price"_s,
                               u"Margin"_s};
    ASSERT_EQ(model.columnCount(), 10);
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), captions[column]);

    const int position = ledger.appendRow(u"Case"_s);
    ledger.setText(position, LedgerColumn::Link, u"http://x"_s);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), u"Case"_s);
    EXPECT_EQ(model.data(model.index(0, 6)).toString(), u"http://x"_s);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(),
              Qt::Unchecked);
    // Only the Item column carries the check box. An invalid value, unlike Unchecked, tells a Qt
    // view to draw no box at all.
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

// A Cost or Qty. text that is no number in the user's locale (United States in the tests) is
// tinted as the quote's number boxes are and says why; every other cell keeps its colours.
// Price and Margin follow the quote's markup and the row's own price; a typed price is the row's
// own, an empty one gives the row its markup back, and one that will not do is refused with why.
TEST(LedgerModel, PriceAndMarginFollowTheMarkupAndTheRowsOwnPrice)
{
    Ledger ledger;
    LedgerModel model(ledger);
    const int position = ledger.appendRow(u"Case"_s);
    ledger.setText(position, LedgerColumn::Cost, u"100.00"_s);
    ledger.setText(position, LedgerColumn::Qty, u"2"_s);
    // Makes a new index for each reading, so the text always reflects the ledger and the markup as
    // they are at that moment.
    const auto shown = [&](int column) {
        return model.data(model.index(0, column)).toString();
    };
    // Without a markup the price equals the cost, and the margin is nil.
    EXPECT_EQ(shown(LedgerView::Price), u"100.00"_s);
    EXPECT_EQ(shown(LedgerView::Margin), u"0.00 (0%)"_s);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // fromPlain gives an optional, which is dereferenced here because "25" is known to be a
    // number. The new markup must be announced in one dataChanged signal, since no ledger cell
    // changes that could prompt the view to repaint.
    model.setQuoteMarkup(*Decimal::fromPlain("25"));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(shown(LedgerView::Price), u"125.00"_s);
    // A cost of 100 with 25% on top gives 125.00. The margin counts the quantity, 2 × 25 = 50.00,
    // and its percentage is taken of the price, not the cost: 25 / 125 = 20%.
    EXPECT_EQ(shown(LedgerView::Margin), u"50.00 (20%)"_s);

    const QModelIndex price = model.index(0, LedgerView::Price);
    EXPECT_TRUE(model.flags(price) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(price, u"$150"_s));
    // The typed price is stored in the row's facts as a number, without its dollar sign. Both
    // sides of this comparison are optionals, so a missing price would fail it.
    EXPECT_EQ(ledger.row(position).facts.ownPrice, Decimal::fromPlain("150"));
    // 2 × (150 - 100) = 100.00, and 50 / 150 rounds to 33.3%.
    EXPECT_EQ(shown(LedgerView::Margin), u"100.00 (33.3%)"_s);
    // Bold marks a price that is the row's own and not worked out from the markup.
    EXPECT_TRUE(model.data(price, Qt::FontRole).value<QFont>().bold());

    // A refused entry returns false, emits a signal whose second argument is the reason, and
    // leaves the earlier price of 150 in force.
    QSignalSpy refused(&model, &LedgerModel::entryRefused);
    EXPECT_FALSE(model.setData(price, u"-1"_s));
    EXPECT_FALSE(model.setData(price, u"cheap"_s));
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused.at(0).at(1).toString(),
              u"A part's price cannot be below zero; a discount row can."_s);
    EXPECT_EQ(ledger.row(position).facts.ownPrice, Decimal::fromPlain("150"));

    EXPECT_TRUE(model.setData(price, QString()));
    // An empty entry removes the own price instead of storing zero, so the price goes back to the
    // 125.00 of the markup.
    EXPECT_FALSE(ledger.row(position).facts.ownPrice);
    EXPECT_EQ(shown(LedgerView::Price), u"125.00"_s);

    // A cost that is no number has no price of its markup and no margin.
    ledger.setText(position, LedgerColumn::Cost, u"ask"_s);
    EXPECT_EQ(shown(LedgerView::Price), QString());
    EXPECT_EQ(shown(LedgerView::Margin), QString());
}

TEST(LedgerModel, TintsACostOrQuantityThatIsNoNumber)
{
    // An empty or blank cell is not an error. "12,50" and "1,5" are refused because the comma
    // doesn't separate decimals in this locale, but the tip suggests the point. Forty nines are
    // digits only and still no amount, and they get no suggestion. The last three cases put such
    // texts in columns where the rule doesn't apply.
    const struct
    {
        int column;
        QString text;
        QString tip; // empty: an ordinary cell
    } cases[] = {
        {LedgerColumn::Cost, u"$1,234.50"_s, QString()},
        {LedgerColumn::Cost, QString(), QString()},
        {LedgerColumn::Cost, u" "_s, QString()},
        {LedgerColumn::Cost, u"call"_s, u"The cost must be an amount, such as 45.00."_s},
        {LedgerColumn::Cost, u"12,50"_s,
         u"The cost must be an amount, such as 45.00; did you mean 12.50?"_s},
        {LedgerColumn::Cost, QString(40, u'9'), u"The cost must be an amount, such as 45.00."_s},
        {LedgerColumn::Qty, u"2"_s, QString()},
        {LedgerColumn::Qty, u"two"_s, u"The quantity must be a number, such as 2."_s},
        {LedgerColumn::Qty, u"1,5"_s,
         u"The quantity must be a number, such as 2; did you mean 1.5?"_s},
        {LedgerColumn::Item, u"12,50"_s, QString()},
        {LedgerColumn::Link, u"call"_s, QString()},
        {LedgerColumn::RunningTotal, u"call"_s, QString()},
    };
    Ledger ledger;
    LedgerModel model(ledger);
    for (const auto &c : cases) {
        ledger.clear();
        ledger.appendRow(u"Case"_s);
        ledger.setText(1, c.column, c.text);
        const QModelIndex cell = model.index(0, c.column);
        const std::string where = c.text.toStdString();
        // A cell without a tip may return an invalid value, which converts to an empty string and
        // so matches the empty tip of the table.
        EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString(), c.tip) << where;
        if (c.tip.isEmpty()) {
            // An invalid colour leaves the view to paint the cell in its own colours.
            EXPECT_FALSE(model.data(cell, Qt::BackgroundRole).isValid()) << where;
            EXPECT_FALSE(model.data(cell, Qt::ForegroundRole).isValid()) << where;
        } else {
            EXPECT_EQ(model.data(cell, Qt::BackgroundRole).value<QColor>(),
                      QColor(0xff, 0xe0, 0xe0))
                << where;
            EXPECT_EQ(model.data(cell, Qt::ForegroundRole).value<QColor>(),
                      QColor(0x8b, 0x00, 0x00))
                << where;
        }
    }
}

TEST(LedgerModel, MarksIncludedAndOptionalRowsInTheItemColumn)
{
    // The two marks show in different ways: an included row is italic, an optional row is grey,
    // and each has its own tip. A row with neither looks ordinary.
    const struct
    {
        bool included;
        bool optional;
        bool italic;
        bool grey;
        QString tip;
    } cases[] = {
        {false, false, false, false, QString()},
        {true, false, true, false, u"Included in the row above"_s},
        {false, true, false, true, u"Optional: printed apart from the total"_s},
    };
    Ledger ledger;
    LedgerModel model(ledger);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        ledger.clear();
        ledger.appendRow(u"RAM"_s);
        // A cost that is no number keeps its red tint on a marked row.
        ledger.setText(1, LedgerColumn::Cost, u"call"_s);
        RowFacts facts;
        facts.included = c.included;
        facts.optional = c.optional;
        ledger.setFacts(1, facts);
        const QModelIndex item = model.index(0, LedgerColumn::Item);
        // The text is the row's own, unchanged.
        EXPECT_EQ(model.data(item).toString(), u"RAM"_s);
        // If no font is given, the value converts to a default QFont, which is upright, so the
        // check works for ordinary rows too.
        EXPECT_EQ(model.data(item, Qt::FontRole).value<QFont>().italic(), c.italic);
        EXPECT_EQ(model.data(item, Qt::ForegroundRole).isValid(), c.grey);
        if (c.grey) {
            EXPECT_EQ(model.data(item, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        }
        EXPECT_EQ(model.data(item, Qt::ToolTipRole).toString(), c.tip);
        const QModelIndex cost = model.index(0, LedgerColumn::Cost);
        // The marks touch the Item column alone: the cost keeps its dark red even on a grey row,
        // and it has no font of its own.
        EXPECT_EQ(model.data(cost, Qt::ForegroundRole).value<QColor>(), QColor(0x8b, 0x00, 0x00));
        EXPECT_FALSE(model.data(cost, Qt::FontRole).isValid());
    }
}

TEST(LedgerModel, AUserCheckIsWrittenAndAnnounced)
{
    Ledger ledger;
    LedgerModel model(ledger);
    ledger.appendRow(u"Case"_s);
    // The signal is meant for edits that come through setData. The spy is attached after the row
    // was added, so it counts from the first click on.
    QSignalSpy toggled(&model, &LedgerModel::checkToggledByUser);
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(ledger.isChecked(1));
    ASSERT_EQ(toggled.count(), 1);
    // The signal carries the ledger position, 1, and not the model row, 0, so a receiver can use
    // it on the ledger without converting.
    EXPECT_EQ(toggled.at(0).at(0).toInt(), 1);
    // The program's own check marks are not the user's.
    ledger.setChecked(1, false);
    EXPECT_EQ(toggled.count(), 1);
}

} // namespace
