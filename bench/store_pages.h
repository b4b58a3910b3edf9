/*
 * Builds made-up store listings on disk, so that a reader can be timed on input whose size and
 * product count are known. A StorePage ties a reader to the block function that writes one product
 * in that store's markup, and to a marker each block holds once. page() joins blocks until the
 * asked size is reached, writes them into folder() and remembers the resulting Page, so that a
 * later call for the same store and size reuses the file.
 */
#pragma once

// Store pages for the benchmarks: a listing page of each store, of a given size, with ordinary
// line lengths, and the marker grep counts in it.
#include "catalogue/store_readers.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <utility>

namespace StorePages {

using namespace Qt::StringLiterals;

// The links in newEggBlock and the NewEgg marker are both built from this, so it must stay defined
// above NewEgg, whose initialiser reads it.
inline const QString NewEggAddress = u"https://www.newegg.test"_s;

inline QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// One product's part of a listing page, about 3 KB in lines of 80 to 200 bytes: the product
// line or lines among lines of markup, script and text, some of them holding dollars.
inline QByteArray filler(qint64 i)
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
    // A second price beside the product's own, 90 dollars higher: for i = 905 this gives $105.99,
    // while the store's block gives $15.99.
    block += "<td class=\"was\"><span class=\"price-was\">$" + number(i % 900 + 100) +
             ".99</span></td>\r\n";
    return block;
}

inline QByteArray veltraneBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) + "<td class=\"name\"><b><a href=\"products/item-" + n +
           ".html\">Product number " + n + " with a longer description</a></b><br>In stock at $" +
           number(i % 900 + 10) + ".99 each</td></tr>\r\n";
}

inline QByteArray newEggBlock(qint64 i)
{
    const QByteArray n = number(i);
    // The link, the shipping note and the price go on three lines, so name and price are never on
    // the same one.
    return filler(i) + "<li class=\"item-title\"><a href=\"" + NewEggAddress.toUtf8() +
           "/Product/Product.asp?Item=N82E168" + n + "\">Product number " + n +
           " with a longer description</a></li>\r\n<li class=\"shipping\">Free shipping on this "
           "item when ordered today</li>\r\n<li class=\"priceFinal\">Now: <strong>$" +
           number(i % 900 + 10) + ".99</strong></li>\r\n";
}

inline QByteArray aberdeenBlock(qint64 i)
{
    const QByteArray n = number(i);
    // Only the name's cell, 60% wide, matches the marker; the price cell on the next line is 20%
    // wide.
    return filler(i) +
           "<tr><td valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">Product "
           "number " +
           n +
           " with a longer description            </font></td>\r\n"
           "<td valign=\"top\" width=\"20%\"><font color=\"#000000\" size=\"1\">$" +
           number(i % 900 + 10) + ".99</font></td></tr>\r\n";
}

inline QByteArray allStarShopBlock(qint64 i)
{
    const QByteArray n = number(i);
    return filler(i) + "<tr><td><a href=\"product.asp?dept=3&amp;sku=" + n + "\">Product number " +
           n + " with a longer description</a><br></td><td><font color=\"#CC0000\">$" +
           number(i % 900 + 10) + ".99</font></td></tr>\r\n";
}

inline QByteArray pricewatchBlock(qint64 i)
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
    // Takes the product's index and must put the marker on exactly one line, since grep -c counts
    // lines, not matches.
    QByteArray (*block)(qint64);
    // The marker grep counts: what tells the reader a product is on the line.
    QByteArray marker;
};

inline const StorePage Veltrane{"veltrane", readVeltranePage, veltraneBlock, "<b><a href="};
inline const StorePage NewEgg{"newegg", readNewEggPage, newEggBlock,
                              "<a href=\"" + NewEggAddress.toUtf8() + "/Product/Product.asp?Item="};
inline const StorePage Aberdeen{
    "aberdeen", readAberdeenIncPage, aberdeenBlock,
    " valign=\"top\" width=\"60%\"><font color=\"#000000\" size=\"1\">"};
inline const StorePage AllStarShop{"allstarshop", readAllStarShopPage, allStarShopBlock,
                                   "product.asp?dept"};
inline const StorePage Pricewatch{"pricewatch", readPricewatchPage, pricewatchBlock, "TotalCost"};

struct Page
{
    QString path;
    // The size actually reached, which can pass the asked one by less than a block.
    qint64 bytes = 0;
    int products = 0;
};

// Made on first use and removed with its pages when the process exits normally.
inline QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The store's page of about megabytes MB, written once.
inline const Page &page(const StorePage &store, qint64 megabytes)
{
    static std::map<std::pair<QByteArray, qint64>, Page> pages;
    // A std::map keeps its elements in place, so references returned earlier stay valid as pages
    // are added.
    Page &page = pages[{QByteArray(store.name), megabytes}];
    if (!page.path.isEmpty())
        return page;
    QByteArray bytes;
    const qint64 size = megabytes * 1000 * 1000;
    // The slack leaves room for the last block, about 3 KB, to run past the size without a
    // reallocation.
    bytes.reserve(size + 8192);
    // Blocks are never cut, so products is the exact number in the page: 10 MB takes roughly
    // 3,300.
    while (bytes.size() < size)
        bytes += store.block(page.products++);
    page.path = folder().filePath(QString::fromLatin1(store.name) + u"-%1.htm"_s.arg(megabytes));
    page.bytes = bytes.size();
    QFile file(page.path);
    // An empty path tells the caller that the page could not be written in full.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        page.path.clear();
    return page;
}

} // namespace StorePages
