// Speed of the five store readers over store pages of 10, 25 and 50 MB with ordinary line
// lengths, against grep counting the reader's product marker in the same 50 MB page.
#include "bench_support.h"
#include "catalogue/product_list.h"
#include "catalogue/store_readers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString NewEggAddress = u"https://www.newegg.test"_s;

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// One product's part of a listing page, about 3 KB in lines of 80 to 200 bytes: the product
// line or lines among lines of markup, script and text, some of them holding dollars.
QByteArray filler(qint64 i)
{
    const QByteArray n = number(i);
    QByteArray block;
    block += "<tr class=\"listing-row row-" + n +
             "\"><td class=\"thumb\"><img src=\"/images/thumbs/" + n +
             ".jpg\" width=\"64\" height=\"64\" alt=\"\" loading=\"lazy\"></td>\r\n";
    for (int line = 0; line < 18; ++line) {
        block += "<div class=\"detail detail-" + number(line) +
                 "\"><span class=\"label\">Feature " + number(line) +
                 "</span> Lorem ipsum dolor sit amet, consectetur adipiscing elit " +
                 number(i * 31 + line) + ".</div>\r\n";
    }
    block += "<script>window.listing.push({id: " + n +
             ", currency: \"USD\", shipping: 4.99, note: \"Free over $50.00\"});</script>\r\n";
    block += "<td class=\"was\"><span class=\"price-was\">$" + number(i % 900 + 100) +
             ".99</span></td>\r\n";
    return block;
}

QByteArray veltraneBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) + "<td class=\"name\"><b><a href=\"products/item-" + n +
           ".html\">Product number " + n + " with a longer description</a></b><br>In stock at $" +
           number(i % 900 + 10) + ".99 each</td></tr>\r\n";
}

QByteArray newEggBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) + "<li class=\"item-title\"><a href=\"" + NewEggAddress.toUtf8() +
           "/Product/Product.asp?Item=N82E168" + n + "\">Product number " + n +
           " with a longer description</a></li>\r\n<li class=\"shipping\">Free shipping on this "
           "item when ordered today</li>\r\n<li class=\"priceFinal\">Now: <strong>$" +
           number(i % 900 + 10) + ".99</strong></li>\r\n";
}

QByteArray aberdeenBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) +
           "<tr><td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Product "
           "number " +
           n +
           " with a longer description            </font></td>\r\n"
           "<td valign=\"top\" width=\"20%\"><font color=\"#000000\" size=\"1\">$" +
           number(i % 900 + 10) + ".99</font></td></tr>\r\n";
}

QByteArray allStarShopBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) + "<tr><td><a href=\"product.asp?dept=3&amp;sku=" + n + "\">Product number " +
           n + " with a longer description</a><br></td><td><font color=\"#CC0000\">$" +
           number(i % 900 + 10) + ".99</font></td></tr>\r\n";
}

QByteArray pricewatchBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) + "<tr><td>Brand</td><td>Product number " + n +
           " with a longer description</td><td class=\"TotalCost\"><b>$" + number(i % 900 + 10) +
           ".99</b><br></td><td><a href=\"/BuyNow.aspx?id=" + n + "\">Buy</a></td></tr>\r\n";
}

struct StorePage
{
    const char *name;
    void (*reader)(ReaderContext &);
    QByteArray (*block)(qint64);
    // The marker grep counts: what tells the reader a product is on the line.
    QByteArray marker;
};

const StorePage Veltrane{"veltrane", readVeltranePage, veltraneBlock, "<b><a href="};
const StorePage NewEgg{"newegg", readNewEggPage, newEggBlock,
                       "<a href=\"" + NewEggAddress.toUtf8() + "/Product/Product.asp?Item="};
const StorePage Aberdeen{"aberdeen", readAberdeenIncPage, aberdeenBlock,
                         " valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">"};
const StorePage AllStarShop{"allstarshop", readAllStarShopPage, allStarShopBlock,
                            "product.asp?dept"};
const StorePage Pricewatch{"pricewatch", readPricewatchPage, pricewatchBlock, "TotalCost"};

// The window's side as a reader run sees it: the item-debug text kept (as the window does), an
// Aberdeen Inc list as the browser's page.
class BenchView : public CatalogueView
{
public:
    void setItemDebug(const QString &text) override { m_itemDebug = text; }
    QString currentLocation() const override
    {
        return u"https://www.aberdeeninc.test/list.asp?cat=7"_s;
    }

private:
    QString m_itemDebug;
};

struct Page
{
    QString path;
    qint64 bytes = 0;
    int products = 0;
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The store's page of about megabytes MB, written once.
const Page &page(const StorePage &store, qint64 megabytes)
{
    static std::map<std::pair<QByteArray, qint64>, Page> pages;
    Page &page = pages[{QByteArray(store.name), megabytes}];
    if (!page.path.isEmpty())
        return page;
    QByteArray bytes;
    const qint64 size = megabytes * 1000 * 1000;
    bytes.reserve(size + 8192);
    while (bytes.size() < size)
        bytes += store.block(page.products++);
    page.path = folder().filePath(QString::fromLatin1(store.name) + u"-%1.htm"_s.arg(megabytes));
    page.bytes = bytes.size();
    QFile file(page.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        page.path.clear();
    return page;
}

// The best of five runs of grep -c counting the marker's lines in the page, in seconds.
double grepSeconds(const StorePage &store, const Page &page)
{
    static std::map<QByteArray, double> seconds;
    auto found = seconds.find(store.name);
    if (found != seconds.end())
        return found->second;
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        QProcess grep;
        QElapsedTimer timer;
        timer.start();
        grep.start(u"grep"_s,
                   {u"-c"_s, u"-F"_s, u"-e"_s, QString::fromLatin1(store.marker), page.path});
        if (!grep.waitForFinished(60000) || grep.exitCode() != 0)
            return 0;
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        best = run == 0 ? elapsed : std::min(best, elapsed);
    }
    seconds[store.name] = best;
    return best;
}

void BM_Reader(benchmark::State &state, const StorePage &store)
{
    const Page &p = page(store, state.range(0));
    if (p.path.isEmpty()) {
        state.SkipWithError("the page could not be written");
        return;
    }
    ProductList products;
    QuietDialogs dialogs;
    StoreAddresses addresses = StoreAddresses::defaults();
    addresses.newEgg = NewEggAddress;
    BenchView view;
    ReaderContext context{p.path, products, dialogs, addresses, view, u"80 gb hard disk"_s};
    double readerSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        products.clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        store.reader(context);
        readerSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(products.count());
    }
    if (products.count() != p.products || dialogs.messages != 0)
        state.SkipWithError("the reader did not find every product");
    state.SetBytesProcessed(state.iterations() * p.bytes);
    state.SetComplexityN(p.bytes);
    // The reader's time over grep's on the same 50 MB page.
    if (state.range(0) == 50) {
        const double grep = grepSeconds(store, p);
        if (grep > 0)
            state.counters["reader_per_grep"] = readerSeconds / double(state.iterations()) / grep;
    }
}

BENCHMARK_CAPTURE(BM_Reader, Veltrane, Veltrane)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, NewEgg, NewEgg)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, AberdeenInc, Aberdeen)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, AllStarShop, AllStarShop)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Reader, Pricewatch, Pricewatch)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
