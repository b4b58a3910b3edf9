/*
 * Checks the row list behind a quote through its public calls: adding, removing, moving, sorting
 * and selecting rows, and announcing their changes. Positions count from 1, and a selected
 * position of 0 means that nothing is selected. A position outside the rows raises an error, which
 * errorNumberOf turns into a number to compare. Each test builds its own Ledger, so the tests can
 * run in any order. The comparison test also changes the default locale of the whole process, and
 * has to put it back before it ends.
 */
#include "catalogue/product_list.h"
#include "document/app_error.h"
#include "document/ledger.h"
#include "document/line_breaks.h"
#include "document/quote_document.h"
#include "support/test_environment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Ledger, NewRowsAreEmptyAndUncheckedAndCountFromOne)
{
    Ledger ledger;
    EXPECT_EQ(ledger.appendRow(u"Case"_s), 1);
    EXPECT_EQ(ledger.appendRow(u"Board"_s), 2);
    EXPECT_EQ(ledger.rowCount(), 2);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Item), u"Board"_s);
    // Starts at 1 because column 0 holds the item text that appendRow was given.
    for (int column = 1; column < LedgerColumn::Count; ++column)
        EXPECT_TRUE(ledger.text(2, column).isEmpty());
    EXPECT_FALSE(ledger.isChecked(2));
    // Adding rows selects none of them.
    EXPECT_EQ(ledger.selectedPosition(), 0);
}

TEST(Ledger, OneLineValuesTakeEachLineBreakAsOneSpace)
{
    // A carriage return followed by a line feed is one break and gives one space, while two line
    // feeds are two breaks and give two. A tab is no line break and stays.
    const struct
    {
        QString text;
        QString line;
    } cases[] = {
        {u"a\r\nb"_s, u"a b"_s}, {u"a\rb\nc"_s, u"a b c"_s},
        {u"\n\n"_s, u"  "_s},    {u"a\r\n\r\nb"_s, u"a  b"_s},
        {u"\r"_s, u" "_s},       {u"plain\ttab"_s, u"plain\ttab"_s},
    };
    Ledger ledger;
    QuoteDocument doc;
    ProductList products;
    for (const auto &c : cases) {
        EXPECT_EQ(withoutLineBreaks(c.text), c.line);
        const int position = ledger.appendRow(c.text);
        for (int column = 0; column < LedgerColumn::Count; ++column) {
            ledger.setText(position, column, c.text);
            EXPECT_EQ(ledger.text(position, column), c.line) << column;
        }
        doc.setText(QuoteField::CustInfo3, c.text);
        doc.setText(QuoteField::WarCost, c.text);
        EXPECT_EQ(doc.text(QuoteField::CustInfo3), c.line);
        EXPECT_EQ(doc.text(QuoteField::WarCost), c.line);
        // The multi-line boxes keep their line breaks.
        doc.setText(QuoteField::Footer, c.text);
        EXPECT_EQ(doc.text(QuoteField::Footer), c.text);
        // Each pass inserts at position 1, so row(1) below is the product just made.
        products.insertProduct(1, c.text, c.text, c.text);
        EXPECT_EQ(products.row(1).item, c.line);
        EXPECT_EQ(products.row(1).cost, c.line);
        EXPECT_EQ(products.row(1).link, c.line);
    }
}

TEST(Ledger, PositionsThatDoNotExistAreError35600)
{
    Ledger ledger;
    ledger.appendRow(u"Case"_s);
    // With one row, 0 and 2 are the nearest positions on either side that do not exist.
    EXPECT_EQ(errorNumberOf([&] { ledger.row(0); }), 35600);
    EXPECT_EQ(errorNumberOf([&] { ledger.row(2); }), 35600);
    EXPECT_EQ(errorNumberOf([&] { ledger.setText(2, 0, u"x"_s); }), 35600);
    EXPECT_EQ(errorNumberOf([&] { ledger.select(2); }), 35600);
    EXPECT_EQ(errorNumberOf([&] { ledger.removeRow(-1); }), 35600);
    // The failed select(2) above selected nothing, so asking for a selection that must exist
    // raises the same error.
    EXPECT_EQ(errorNumberOf([&] { ledger.selectedPositionOrThrow(); }), 35600);
    EXPECT_EQ(ledger.rowCount(), 1);
}

TEST(Ledger, HoldsAtMost32767Rows)
{
    Ledger ledger;
    // One bulk append of 32,766 rows and one single append reach the limit exactly. Both ways of
    // adding are then tried on the full ledger, and neither may change the row count.
    std::vector<LedgerRow> rows(Ledger::MaxRows - 1);
    ledger.appendRows(std::move(rows));
    EXPECT_EQ(ledger.appendRow(u"last"_s), 32767);
    EXPECT_EQ(errorNumberOf([&] { ledger.appendRow(u"one too many"_s); }), ErrorNumber::Overflow);
    EXPECT_EQ(errorNumberOf([&] { ledger.appendRows(std::vector<LedgerRow>(1)); }), 6);
    EXPECT_EQ(ledger.rowCount(), 32767);
    EXPECT_EQ(Ledger::tooManyRows().description(),
              u"Overflow: a quote cannot hold more than 32,767 rows"_s);
}

TEST(Ledger, RemovingKeepsTheSelectionInPlace)
{
    Ledger ledger;
    for (const QString &item : {u"a"_s, u"b"_s, u"c"_s})
        ledger.appendRow(item);
    // The selection keeps its position while a row still stands there. Removing row 3 of 3 leaves
    // no third row, so it falls back to 2. Removing row 1 of 2 leaves it at 1, which is now "b".
    // Removing the final row leaves 0.
    ledger.select(3);
    ledger.removeRow(3);
    EXPECT_EQ(ledger.selectedPosition(), 2);
    ledger.select(1);
    ledger.removeRow(1);
    EXPECT_EQ(ledger.selectedPosition(), 1);
    EXPECT_EQ(ledger.text(1, 0), u"b"_s);
    ledger.removeRow(1);
    EXPECT_EQ(ledger.selectedPosition(), 0);
    EXPECT_TRUE(ledger.isEmpty());
}

TEST(Ledger, ClearEmptiesAndDeselects)
{
    Ledger ledger;
    ledger.appendRow(u"a"_s);
    ledger.select(1);
    ledger.clear();
    EXPECT_EQ(ledger.rowCount(), 0);
    EXPECT_EQ(ledger.selectedPosition(), 0);
}

TEST(Ledger, ComparesTextsAsPeopleReadThem)
{
    // A run of digits compares by its value, so "Item 2" comes before "Item 10" although the
    // character 1 sorts before 2. The value may be of any length: twenty nines are already more
    // than a 64-bit integer holds. Case and accents make no difference.
    const struct
    {
        QString a;
        QString b;
        int expected; // the sign of the comparison
    } cases[] = {
        {u"Item 2"_s, u"Item 10"_s, -1},
        {u"item 10"_s, u"Item 9"_s, 1},
        {u"apple"_s, u"Banana"_s, -1},
        {u"CASE"_s, u"case"_s, 0},
        // Leading zeros write no value; a longer number is a larger one.
        {u"Fan 007"_s, u"fan 7"_s, 0},
        {u"99999999999999999999"_s, u"100000000000000000000"_s, -1},
        {u"Disk 2 TB"_s, u"Disk 2"_s, 1},
        {u"10"_s, u"9"_s, 1},
        {QString(), u"a"_s, -1},
        // A letter with an accent sorts with the letter, not after z.
        {u"\u00c9clair"_s, u"eclair"_s, 0},
        {u"\u00c9clair"_s, u"Fig"_s, -1},
        {u"Zebra"_s, u"\u00e9clair"_s, 1},
    };
    // The same on every machine: a locale whose letters fold otherwise changes nothing.
    const QLocale before;
    for (const QLocale &locale : {QLocale(QLocale::English), QLocale(QLocale::Turkish)}) {
        QLocale::setDefault(locale);
        for (const auto &c : cases) {
            const int compared = compareAsPeopleDo(c.a, c.b);
            // Only the sign of the result has a meaning, so it is reduced to -1, 0 or 1 before it
            // is compared.
            EXPECT_EQ((compared > 0) - (compared < 0), c.expected)
                << c.a.toStdString() << " / " << c.b.toStdString();
            // Swapping the texts must swap the sign; a sort needs that to give a consistent order.
            const int reversed = compareAsPeopleDo(c.b, c.a);
            EXPECT_EQ((reversed > 0) - (reversed < 0), -c.expected);
        }
    }
    // The checks in the loop are EXPECT, not ASSERT, so a failed comparison still reaches this
    // line and later tests get the old locale back.
    QLocale::setDefault(before);

    // Sorting by a column is stable: rows that compare the same keep their order.
    Ledger ledger;
    // The cost gets the same text as the item, so the item column shows the order that sorting by
    // cost gave. "item 2" and "Item 2" compare the same and must stay in the order they were
    // added.
    for (const QString &item : {u"Item 10"_s, u"item 2"_s, u"b"_s, u"Item 2"_s, u"Item 1"_s}) {
        const int position = ledger.appendRow(item);
        ledger.setText(position, LedgerColumn::Cost, item);
    }
    ledger.sortByColumn(LedgerColumn::Cost);
    QStringList sorted;
    for (int position = 1; position <= ledger.rowCount(); ++position)
        sorted.append(ledger.text(position, LedgerColumn::Item));
    EXPECT_EQ(sorted, (QStringList{u"b"_s, u"Item 1"_s, u"item 2"_s, u"Item 2"_s, u"Item 10"_s}));
}

TEST(Ledger, MovingARowShiftsThoseBetweenAndTheSelectionGoesWithItsRow)
{
    Ledger ledger;
    for (const QString &item : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
        ledger.appendRow(item);
    const auto items = [&ledger] {
        QStringList texts;
        for (int position = 1; position <= ledger.rowCount(); ++position)
            texts.append(ledger.text(position, LedgerColumn::Item));
        return texts;
    };
    // The second argument of moveRow is the position the row has afterwards: "a" goes from 1 to 3,
    // and "b" and "c" each move up one. Then "c" is selected at 2, and moving "d" from 4 to 1
    // pushes it down to 3.
    ledger.select(1);
    ledger.moveRow(1, 3);
    EXPECT_EQ(items(), (QStringList{u"b"_s, u"c"_s, u"a"_s, u"d"_s}));
    EXPECT_EQ(ledger.selectedPosition(), 3);
    ledger.select(2);
    ledger.moveRow(4, 1);
    EXPECT_EQ(items(), (QStringList{u"d"_s, u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(ledger.selectedPosition(), 3);
    EXPECT_EQ(errorNumberOf([&] { ledger.moveRow(4, 5); }), 35600);
    EXPECT_EQ(errorNumberOf([&] { ledger.moveRow(0, 1); }), 35600);
}

TEST(Ledger, BatchAnnouncesOneRangeOfChanges)
{
    Ledger ledger;
    for (int i = 0; i < 5; ++i)
        ledger.appendRow(u"x"_s);
    QSignalSpy changed(&ledger, &Ledger::rowsChanged);
    {
        // While the batch lives, changes are only collected; its end sends one signal from the
        // lowest changed position to the highest. Changes to rows 4 and 2 therefore give the range
        // 2 to 4, which takes in row 3 although nothing changed there.
        Ledger::Batch batch(ledger);
        ledger.setText(4, 1, u"1"_s);
        ledger.setChecked(2, true);
        ledger.setText(3, 1, u""_s); // no change
        EXPECT_EQ(changed.count(), 0);
    }
    // Must be ASSERT, since the lines below read the first signal and there might be none.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 4);
}

} // namespace
