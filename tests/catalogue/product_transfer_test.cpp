#include "catalogue/product_list.h"
#include "catalogue/product_transfer.h"
#include "document/currency_rates.h"
#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString copyReport =
    u"There has been an unexpected error in frmMain lvProducts_ItemClick. Error: "_s;

class ProductTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addProduct(u"Board A"_s, u"$10.00"_s, u"https://shop.example/a"_s);
        addProduct(u"Drive B"_s, u"$1,234.5"_s, u"https://shop.example/b"_s);
        addProduct(u"Case C"_s, u"call"_s, u"https://shop.example/c"_s);
    }
    void addProduct(const QString &item, const QString &cost, const QString &link)
    {
        const int position = products.count() + 1;
        products.insertRow(position, item);
        products.setCost(position, cost);
        products.setLink(position, link);
    }
    void addLedgerRows(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const int position = ledger.appendRow(u"row %1"_s.arg(i));
            ledger.setText(position, LedgerColumn::Cost, u"1"_s);
            ledger.setText(position, LedgerColumn::RunningTotal, u"stale"_s);
            ledger.setChecked(position, i % 2 == 1);
        }
    }
    // The user sets a product's box and the copy runs; how it ended is shown as the window
    // shows it.
    void userSets(int position, bool checked, bool replaceEdit = false)
    {
        products.setChecked(position, checked);
        transferCheckedProduct(products, position, ledger, replaceEdit, dialogs,
                               [this](const QString &text) { status.append(text); })
            .report(dialogs);
    }
    QStringList checkedProducts() const
    {
        QStringList items;
        for (int position = 1; position <= products.count(); ++position) {
            if (products.row(position).checked)
                items.append(products.row(position).item);
        }
        return items;
    }
    static LedgerRow ledgerRow(bool checked, std::initializer_list<std::pair<int, QString>> texts)
    {
        LedgerRow row;
        row.checked = checked;
        for (const auto &[column, text] : texts)
            row.setColumn(column, text);
        return row;
    }

    ProductList products;
    Ledger ledger;
    ScriptedDialogs dialogs;
    QStringList status;
};

TEST_F(ProductTransfer, EachChangeOfABoxAppendsACheckedRow)
{
    userSets(1, true);
    userSets(2, true);
    EXPECT_EQ(checkedProducts(), QStringList{u"Drive B"_s});
    // Unchecking copies as checking does.
    userSets(2, false);
    EXPECT_TRUE(checkedProducts().isEmpty());

    using namespace LedgerColumn;
    const LedgerRow a = ledgerRow(true, {{Item, u"Board A"_s},
                                         {Cost, u"$10.00"_s},
                                         {RunningTotal, u"10.00"_s},
                                         {Qty, u"1"_s},
                                         {ExtCost, u"10.00"_s},
                                         {ExtRunningTotal, u"10.00"_s},
                                         {Link, u"https://shop.example/a"_s}});
    const LedgerRow b = ledgerRow(true, {{Item, u"Drive B"_s},
                                         {Cost, u"$1,234.5"_s},
                                         {RunningTotal, u"1,244.50"_s},
                                         {Qty, u"1"_s},
                                         {ExtCost, u"1,234.50"_s},
                                         {ExtRunningTotal, u"1,244.50"_s},
                                         {Link, u"https://shop.example/b"_s}});
    LedgerRow b2 = b;
    b2.setColumn(RunningTotal, u"2,479.00"_s);
    b2.setColumn(ExtRunningTotal, u"2,479.00"_s);
    ASSERT_EQ(ledger.rowCount(), 3);
    EXPECT_EQ(ledger.row(1), a);
    EXPECT_EQ(ledger.row(2), b);
    EXPECT_EQ(ledger.row(3), b2);
    EXPECT_EQ(status, (QStringList{u"https://shop.example/a"_s, u"https://shop.example/b"_s,
                                   u"https://shop.example/b"_s}));
    EXPECT_EQ(ledger.selectedPosition(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ProductTransfer, ReplaceEditRewritesTheSelectedRow)
{
    const struct
    {
        int selected;
        int selectedAfter; // the last row loses its selection, any other row keeps it
    } cases[] = {{2, 2}, {5, 0}};
    for (const auto &c : cases) {
        ledger.clear();
        addLedgerRows(5);
        ledger.setText(c.selected, LedgerColumn::NonTaxable, u"1"_s);
        // A charge row replaced by a product is a part.
        setRowKind(ledger, c.selected, RowKind::Charge);
        const bool checkedBefore = ledger.isChecked(c.selected);
        ledger.select(c.selected);
        status.clear();

        userSets(2, true, true);
        const LedgerRow &row = ledger.row(c.selected);
        EXPECT_EQ(row.column(LedgerColumn::Item), u"Drive B"_s);
        EXPECT_EQ(row.column(LedgerColumn::Cost), u"$1,234.5"_s);
        EXPECT_EQ(row.column(LedgerColumn::Qty), u"1"_s);
        EXPECT_EQ(row.column(LedgerColumn::ExtCost), u"1,234.50"_s);
        EXPECT_EQ(row.column(LedgerColumn::Link), u"https://shop.example/b"_s);
        EXPECT_EQ(row.column(LedgerColumn::NonTaxable), u"1"_s);
        EXPECT_EQ(row.facts.kind, RowKind::Part);
        EXPECT_EQ(row.checked, checkedBefore);
        EXPECT_EQ(ledger.rowCount(), 5);
        EXPECT_EQ(ledger.selectedPosition(), c.selectedAfter) << c.selected;
        EXPECT_EQ(status, QStringList{u"https://shop.example/b"_s});
        EXPECT_NE(ledger.text(1, LedgerColumn::RunningTotal), u"stale"_s);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ProductTransfer, ReplaceEditWithNothingSelectedAppendsABareRow)
{
    addLedgerRows(2);
    userSets(1, true, true);
    ASSERT_EQ(ledger.rowCount(), 3);
    EXPECT_EQ(ledger.row(3), ledgerRow(false, {{LedgerColumn::Item, u"Board A"_s},
                                               {LedgerColumn::Cost, u"$10.00"_s}}));
    // No status text and no recomputation.
    EXPECT_TRUE(status.isEmpty());
    EXPECT_EQ(ledger.text(1, LedgerColumn::RunningTotal), u"stale"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ProductTransfer, ACostThatIsNotANumberStopsTheCopyAfterTheQuantity)
{
    // Appended: Item, Cost and Qty. are written, nothing after; the row stays unchecked.
    addLedgerRows(1);
    userSets(1, true);
    userSets(3, true);
    EXPECT_EQ(checkedProducts(), QStringList{u"Case C"_s});
    ASSERT_EQ(ledger.rowCount(), 3);
    EXPECT_EQ(ledger.row(3), ledgerRow(false, {{LedgerColumn::Item, u"Case C"_s},
                                               {LedgerColumn::Cost, u"call"_s},
                                               {LedgerColumn::Qty, u"1"_s}}));
    EXPECT_EQ(dialogs.messages(), QStringList{copyReport + u"13    Type mismatch"_s});
    EXPECT_EQ(status, QStringList{u"https://shop.example/a"_s});

    // Replaced: the old Link stays, the totals are not recomputed; Ext. Cost follows the cost,
    // which is no number.
    dialogs.clear();
    ledger.setText(2, LedgerColumn::RunningTotal, u"stale"_s);
    ledger.select(2);
    userSets(3, false, true);
    const LedgerRow &row = ledger.row(2);
    EXPECT_EQ(row.column(LedgerColumn::Item), u"Case C"_s);
    EXPECT_EQ(row.column(LedgerColumn::Cost), u"call"_s);
    EXPECT_EQ(row.column(LedgerColumn::ExtCost), QString());
    EXPECT_EQ(row.column(LedgerColumn::Link), u"https://shop.example/a"_s);
    EXPECT_EQ(row.column(LedgerColumn::RunningTotal), u"stale"_s);
    EXPECT_EQ(ledger.selectedPosition(), 2);
    EXPECT_EQ(dialogs.messages(), QStringList{copyReport + u"13    Type mismatch"_s});
}

// Copying every product at once (tavisk-cli import) ends as ticking each in turn would: the same
// rows, totals, product check marks and report, also when a cost that is not a number stops it.
TEST_F(ProductTransfer, EveryProductAtOnceEndsAsOneByOne)
{
    const struct
    {
        std::vector<int> order; // positions of the fixture's products, into a fresh list
        QString report;
    } cases[] = {
        {{1, 2}, QString()},
        {{2, 1, 3, 1}, copyReport + u"13    Type mismatch"_s},
        {{3, 1}, copyReport + u"13    Type mismatch"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order.size());
        const auto start = [&](ProductList &list, Ledger &target) {
            for (int position : c.order) {
                const ProductRow &product = products.row(position);
                list.insertProduct(list.count() + 1, product.item, product.cost, product.link);
            }
            // A product the user had ticked before, and ledger rows with stale totals.
            list.setChecked(1, true);
            for (int i = 1; i <= 2; ++i) {
                const int row = target.appendRow(u"row %1"_s.arg(i));
                target.setText(row, LedgerColumn::Cost, u"1"_s);
                target.setText(row, LedgerColumn::RunningTotal, u"stale"_s);
                target.setChecked(row, true);
            }
        };
        ProductList oneByOne;
        Ledger turnByTurn;
        start(oneByOne, turnByTurn);
        ScriptedDialogs turnDialogs;
        for (int position = 1; position <= oneByOne.count() && turnDialogs.shown().empty();
             ++position)
            transferCheckedProduct(oneByOne, position, turnByTurn, false, turnDialogs, {})
                .report(turnDialogs);

        ProductList atOnce;
        start(atOnce, ledger);
        dialogs.clear();
        // Shown after the running totals' own reports, as tavisk-cli shows it.
        transferEveryProduct(atOnce, ledger, dialogs).report(dialogs);

        EXPECT_EQ(ledger.rows(), turnByTurn.rows());
        EXPECT_EQ(dialogs.messages(), turnDialogs.messages());
        EXPECT_EQ(dialogs.messages(), c.report.isEmpty() ? QStringList() : QStringList{c.report});
        for (int position = 1; position <= atOnce.count(); ++position)
            EXPECT_EQ(atOnce.row(position).checked, oneByOne.row(position).checked) << position;
        ledger.clear();
    }
}

// Products are never dropped at the row limit: a copy that would take the ledger past it adds
// nothing, and the report names the limit; products that fill it to the last row go in.
TEST_F(ProductTransfer, TheRowLimitRefusesTheWholeCopy)
{
    const QString full = copyReport + u"6    Overflow: a quote cannot hold more than 32,767 rows"_s;
    products.setChecked(3, true);
    ledger.appendRows(std::vector<LedgerRow>(static_cast<size_t>(Ledger::MaxRows - 2)));
    const Outcome refused = transferEveryProduct(products, ledger, dialogs);
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(refused.texts(), QStringList{full});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(ledger.rowCount(), Ledger::MaxRows - 2);
    EXPECT_EQ(checkedProducts(), QStringList{u"Case C"_s});

    dialogs.clear();
    ledger.appendRow(QString());
    userSets(1, true);
    userSets(2, true);
    EXPECT_EQ(ledger.rowCount(), Ledger::MaxRows);
    EXPECT_EQ(ledger.text(Ledger::MaxRows, LedgerColumn::Item), u"Board A"_s);
    EXPECT_EQ(dialogs.messages(), QStringList{full});
}

TEST_F(ProductTransfer, CheckAllProductsChecksTheRestAndCopiesNothing)
{
    int userChanges = 0;
    QObject::connect(&products, &ProductList::checkChangedByUser, &products,
                     [&] { ++userChanges; });
    // The views hear of the change once, from the first row changed to the last.
    std::vector<std::pair<int, int>> changed;
    QObject::connect(&products, &QAbstractItemModel::dataChanged, &products,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         changed.emplace_back(from.row(), to.row());
                     });
    products.setChecked(1, true);
    changed.clear();
    checkEveryProduct(products);
    EXPECT_EQ(checkedProducts(), (QStringList{u"Board A"_s, u"Drive B"_s, u"Case C"_s}));
    EXPECT_EQ(userChanges, 0);
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 2}}));
    checkEveryProduct(products);
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(ledger.rowCount(), 0);

    ProductList empty;
    checkEveryProduct(empty);
    EXPECT_EQ(empty.count(), 0);
}

} // namespace

namespace {

Decimal dec(const char *plain)
{
    return Decimal::fromPlain(plain).value();
}

// A shop's products in euros and pounds beside a dollar one, for a quote in dollars whose
// user keeps a rate for the euro.
class ProductInAnotherCurrency : public ProductTransfer
{
protected:
    void SetUp() override
    {
        addProduct(u"Board USD"_s, u"$10.00"_s, u"https://shop.example/a"_s);
        addProduct(u"Board EUR"_s, u"129.90"_s, u"https://shop.example/e"_s);
        products.setCurrency(2, u"EUR"_s);
        addProduct(u"Board GBP"_s, u"99.95"_s, u"https://shop.example/g"_s);
        products.setCurrency(3, u"GBP"_s);
        rates.setRate(u"EUR"_s, dec("1.08"), QDate(2026, 12, 1));
    }
    Outcome copy(int position, bool ask = true)
    {
        products.setChecked(position, true);
        const ProductRates given{rates, ask, Today};
        return transferCheckedProduct(products, position, ledger, false, dialogs, {}, &given);
    }

    const QDate Today{2026, 12, 18};
    CurrencyRates rates{u"USD"_s};
};

} // namespace

// The euro product goes in as dollars at the user's rate, and the row keeps what it was.
TEST_F(ProductInAnotherCurrency, IsConvertedAtTheUsersRate)
{
    ASSERT_TRUE(copy(2).done());
    ASSERT_EQ(ledger.rowCount(), 1);
    const LedgerRow &row = ledger.row(1);
    EXPECT_EQ(row.column(LedgerColumn::Cost), u"140.29"_s); // 129.90 x 1.08 = 140.292
    EXPECT_EQ(row.column(LedgerColumn::ExtCost), u"140.29"_s);
    EXPECT_EQ(row.column(LedgerColumn::RunningTotal), u"140.29"_s);
    EXPECT_TRUE(row.checked);
    EXPECT_EQ(row.facts.source, (SourcePrice{u"EUR"_s, dec("129.9"), dec("1.08")}));
    EXPECT_EQ(row.facts.kind, RowKind::Part);

    // A product in the quote's currency goes in as ever, without a source price; so does one in
    // the quote's own currency when that is the euro.
    ASSERT_TRUE(copy(1).done());
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), u"$10.00"_s);
    EXPECT_EQ(ledger.row(2).facts.source, std::nullopt);
    products.setQuoteCurrency(u"EUR"_s);
    ASSERT_TRUE(copy(2).done());
    EXPECT_EQ(ledger.text(3, LedgerColumn::Cost), u"129.90"_s);
    EXPECT_EQ(ledger.row(3).facts.source, std::nullopt);
    EXPECT_TRUE(dialogs.shown().empty());

    // Replacing a converted row with a product in the quote's currency takes its source away;
    // the row is that product now, a part.
    RowFacts facts = ledger.row(1).facts;
    facts.kind = RowKind::Discount;
    ledger.setFacts(1, facts);
    ledger.select(1);
    products.setQuoteCurrency(u"USD"_s);
    products.setChecked(3, true);
    const ProductRates given{rates, false, Today};
    EXPECT_TRUE(transferCheckedProduct(products, 1, ledger, true, dialogs, {}, &given).done());
    EXPECT_EQ(ledger.row(1).facts.source, std::nullopt);
    EXPECT_EQ(ledger.row(1).facts.kind, RowKind::Part);
}

// No rate for the pound: the window asks for one and keeps it; cancelled, invalid, or not to be
// asked, the copy is refused, naming the currency, and nothing goes in as dollars.
TEST_F(ProductInAnotherCurrency, WithoutARateAsksForOneOrIsRefused)
{
    const QString prompt = u"Enter the rate of GBP in USD (1 GBP = ? USD):"_s;
    const QString noRate = u"There is no rate for GBP: enter one in Options, Currencies."_s;
    const struct
    {
        const char *what;
        bool ask;
        QString answer;
        QString refusal;
    } refused[] = {
        {"cancelled", true, QString(), noRate},
        {"not above 0", true, u"0"_s, u"The rate of GBP must be a number above 0, such as 1.08."_s},
        {"no number", true, u"about 1.3"_s,
         u"The rate of GBP must be a number above 0, such as 1.08."_s},
        {"not asked", false, QString(), noRate},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        if (c.ask)
            dialogs.queueInput(c.answer);
        const Outcome outcome = copy(3, c.ask);
        EXPECT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.texts(), QStringList{c.refusal});
        EXPECT_EQ(dialogs.shown().size(), c.ask ? 1u : 0u);
        EXPECT_EQ(ledger.rowCount(), 0);
        // The box the user ticked is put back.
        EXPECT_FALSE(products.row(3).checked);
        EXPECT_EQ(rates.rateOf(u"GBP"), std::nullopt);
    }
    // Without any rates to go by, the same.
    products.setChecked(2, true);
    EXPECT_EQ(transferCheckedProduct(products, 2, ledger, false, dialogs, {}).texts(),
              QStringList{u"There is no rate for EUR: enter one in Options, Currencies."_s});
    EXPECT_EQ(ledger.rowCount(), 0);

    dialogs.clear();
    dialogs.queueInput(u"1.27"_s);
    ASSERT_TRUE(copy(3).done());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text, prompt);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"126.94"_s); // 99.95 x 1.27 = 126.9365
    EXPECT_EQ(ledger.row(1).facts.source, (SourcePrice{u"GBP"_s, dec("99.95"), dec("1.27")}));
    EXPECT_EQ(rates.entries().back(), (CurrencyRate{u"GBP"_s, dec("1.27"), Today}));
    // Kept: the next copy does not ask.
    dialogs.clear();
    ASSERT_TRUE(copy(3).done());
    EXPECT_TRUE(dialogs.shown().empty());
}

// A cost in another currency that is no number asks for no rate: it stops the copy as any such
// cost does, its currency before it.
TEST_F(ProductInAnotherCurrency, ACostThatIsNotANumberAsksForNoRate)
{
    addProduct(u"Drive GBP"_s, u"call"_s, u"https://shop.example/d"_s);
    products.setCurrency(4, u"GBP"_s);
    EXPECT_EQ(copy(4).texts(), QStringList{copyReport + u"13    Type mismatch"_s});
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_EQ(ledger.rowCount(), 1);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"GBP call"_s);
    EXPECT_EQ(ledger.text(1, LedgerColumn::ExtCost), QString());
    EXPECT_EQ(transferEveryProduct(products, ledger, dialogs, &rates).texts().value(0),
              u"There is no rate for GBP: enter one in Options, Currencies."_s);
}

// Into a quote in euros, the pound goes through both kept rates.
TEST_F(ProductInAnotherCurrency, IntoAQuoteInAnotherCurrencyGoesThroughBothRates)
{
    rates.setRate(u"GBP"_s, dec("1.27"), Today);
    products.setQuoteCurrency(u"EUR"_s);
    ASSERT_TRUE(copy(3).done());
    // 1 GBP = 1.27 / 1.08 EUR = 1.1759259259; 99.95 of them are 117.53 EUR.
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"117.53"_s);
    EXPECT_EQ(ledger.row(1).facts.source,
              (SourcePrice{u"GBP"_s, dec("99.95"), dec("1.1759259259")}));
    // A product the shop says is in dollars needs the dollar's rate in euros: 1 / 1.08.
    products.setCurrency(1, u"USD"_s);
    ASSERT_TRUE(copy(1).done());
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), u"9.26"_s);
}

// tavisk-cli import converts at the rates it is given and never asks: a currency without a
// rate refuses the whole copy.
TEST_F(ProductInAnotherCurrency, EveryProductAtOnceConvertsOrIsRefusedWhole)
{
    const Outcome refused = transferEveryProduct(products, ledger, dialogs, &rates);
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(refused.texts(),
              QStringList{u"There is no rate for GBP: enter one in Options, Currencies."_s});
    EXPECT_EQ(ledger.rowCount(), 0);
    EXPECT_TRUE(dialogs.shown().empty());

    rates.setRate(u"GBP"_s, dec("1.27"), Today);
    ASSERT_TRUE(transferEveryProduct(products, ledger, dialogs, &rates).done());
    ASSERT_EQ(ledger.rowCount(), 3);
    EXPECT_EQ(ledger.text(1, LedgerColumn::Cost), u"$10.00"_s);
    EXPECT_EQ(ledger.text(2, LedgerColumn::Cost), u"140.29"_s);
    EXPECT_EQ(ledger.text(3, LedgerColumn::Cost), u"126.94"_s);
    EXPECT_EQ(ledger.text(3, LedgerColumn::RunningTotal), u"277.23"_s);
    EXPECT_EQ(ledger.row(1).facts.source, std::nullopt);
    EXPECT_EQ(ledger.row(2).facts.source, (SourcePrice{u"EUR"_s, dec("129.9"), dec("1.08")}));
    EXPECT_EQ(ledger.row(3).facts.source, (SourcePrice{u"GBP"_s, dec("99.95"), dec("1.27")}));
    EXPECT_TRUE(dialogs.shown().empty());
}
