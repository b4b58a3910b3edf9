// Speed of the product-data reader over a shop's product page of 5 and 50 MB: padding markup as
// shop pages have it (navigation, product cards, scripts, styles), the product in JSON-LD, a
// listing of related products in microdata and Open Graph tags. The goal: 50 ms for 5 MB, and
// time growing linearly with the page. Each case also reports the reader's peak heap (what it
// holds at most beyond what was held before it began) and that peak over the page's size: the
// goal is at most 8 times the page.
#include "bench_support.h"
#include "catalogue/product_data.h"
#include "heap_counter.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

constexpr int RelatedProducts = 40;

// Reads the page, keeping the reader's peak heap beyond what was in use before it in peak.
size_t readMeasured(const QByteArray &page, const QString &address, size_t &peak)
{
    const size_t before = HeapCounter::inUse();
    HeapCounter::resetPeak();
    const size_t rows = readProductData(page, address).size();
    peak = std::max(peak, HeapCounter::peak() - before);
    return rows;
}

void reportPeak(benchmark::State &state, size_t peak, qsizetype pageBytes)
{
    state.counters["peak"] = benchmark::Counter(double(peak), benchmark::Counter::kDefaults,
                                                benchmark::Counter::kIs1024);
    state.counters["peak/page"] = double(peak) / double(pageBytes);
}

QByteArray productPage(qsizetype bytes)
{
    QByteArray page = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Widget Pro 3000 | Example Shop</title>
<meta property="og:type" content="product"><meta property="og:title" content="Widget Pro 3000">
<meta property="product:price:amount" content="1234.50">
<meta property="product:price:currency" content="EUR">
<style>.card{display:flex}.price{font-weight:bold}.nav a{color:#333}</style>
<script type="application/ld+json">
{"@context": "https://schema.org/", "@type": "Product", "name": "Widget Pro 3000",
 "image": ["https://shop.example.test/img/widget-1x1.jpg"], "sku": "0446310786",
 "brand": {"@type": "Brand", "name": "ACME"}, "url": "/p/widget.html",
 "offers": {"@type": "Offer", "priceCurrency": "EUR", "price": 1234.5,
            "availability": "https://schema.org/InStock"}}
</script></head>
<body><header><nav class="nav"><a href="/">Home</a> <a href="/c/widgets">Widgets</a></nav>
</header><main><h1>Widget Pro 3000</h1>
)";
    const QByteArray padding =
        R"(<div class="card" data-id="1234"><a href="/p/other-1234.html" class="link">)"
        R"(<img src="/img/other-1234.jpg" alt="Other product" loading="lazy"></a>)"
        R"(<h3><a href="/p/other-1234.html">Other product with a long name, 16 GB</a></h3>)"
        R"(<p class="teaser">Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do )"
        R"(eiusmod tempor incididunt ut labore et dolore magna aliqua &amp; more.</p>)"
        R"(<span class="price">&euro; 12,50</span><button onclick="addToCart(1234);">Add</button>)"
        R"(</div>
<script>window.dataLayer = window.dataLayer || []; dataLayer.push({"id": 1234, "x": "<b>"});)"
        R"(</script>
)";
    const QByteArray related =
        R"(<div class="card" itemscope itemtype="https://schema.org/Product">)"
        R"(<a itemprop="url" href="/p/related-%1.html"><span itemprop="name">Related %1</span></a>)"
        R"(<div itemprop="offers" itemscope itemtype="https://schema.org/Offer">)"
        R"(<meta itemprop="priceCurrency" content="EUR"><span itemprop="price" )"
        R"(content="%1.99">%1,99 &euro;</span><link itemprop="availability" )"
        R"(href="https://schema.org/InStock"></div></div>
)";
    const QByteArray end = "</main><footer>&copy; Example Shop</footer></body></html>\n";
    // The related products are spread over the page, between the padding.
    const qsizetype every = (bytes - page.size()) / RelatedProducts;
    int placed = 0;
    while (page.size() + end.size() < bytes) {
        if (placed < RelatedProducts && page.size() >= placed * every) {
            page += QByteArray(related).replace("%1", QByteArray::number(++placed));
        } else {
            page += padding;
        }
    }
    return page + end;
}

const QByteArray &pageOf(int megabytes)
{
    static std::map<int, QByteArray> pages;
    auto found = pages.find(megabytes);
    if (found == pages.end())
        found = pages.emplace(megabytes, productPage(qsizetype(megabytes) * 1024 * 1024)).first;
    return found->second;
}

void BM_ProductData(benchmark::State &state)
{
    const QByteArray &page = pageOf(int(state.range(0)));
    const QString address = QStringLiteral("https://shop.example.test/p/widget.html");
    size_t rows = 0;
    size_t peak = 0;
    for (auto _ : state) {
        rows = readMeasured(page, address, peak);
        benchmark::DoNotOptimize(rows);
    }
    if (rows != 1 + RelatedProducts)
        state.SkipWithError("the reader did not find every product");
    reportPeak(state, peak, page.size());
    state.SetBytesProcessed(state.iterations() * page.size());
    state.SetComplexityN(page.size());
}

BENCHMARK(BM_ProductData)
    ->Arg(5)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A listing page of a shop's whole range in one JSON-LD ItemList (some 40,000 and 400,000
// products, about 5 MB and 50 MB, each a name of its own): every product is looked up among
// those listed before it, so this time too grows linearly.
QByteArray listingPage(int products)
{
    QByteArray page = R"(<!DOCTYPE html><html><head><script type="application/ld+json">)"
                      R"({"@context": "https://schema.org", "@type": "ItemList", )"
                      R"("itemListElement": [)";
    for (int i = 1; i <= products; ++i) {
        const QByteArray n = QByteArray::number(i);
        page += R"({"@type": "ListItem", "position": )" + n +
                R"(, "item": {"@type": "Product", "name": "Memory module )" + n +
                R"(", "url": "/p/)" + n + R"(", "offers": {"price": ")" + n + R"(.99"}}})";
        page += i < products ? ", " : "]}</script></head><body></body></html>\n";
    }
    return page;
}

void BM_ProductListing(benchmark::State &state)
{
    const int products = int(state.range(0));
    const QByteArray page = listingPage(products);
    const QString address = QStringLiteral("https://shop.example.test/c/memory");
    size_t rows = 0;
    size_t peak = 0;
    for (auto _ : state) {
        rows = readMeasured(page, address, peak);
        benchmark::DoNotOptimize(rows);
    }
    if (rows != size_t(products))
        state.SkipWithError("the reader did not find every product");
    reportPeak(state, peak, page.size());
    state.SetBytesProcessed(state.iterations() * page.size());
    state.SetComplexityN(products);
}

BENCHMARK(BM_ProductListing)
    ->Arg(40'000)
    ->Arg(400'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
