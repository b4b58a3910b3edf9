/*
 * Checks what is read from a shop page as products: name, cost, link, offer details and currency.
 * Fixture pages are compared with the rows stored beside them, and small pages built in the tests
 * go through the same readProductData call. Other tests address the steps behind it one by one,
 * namely price formatting, dropping duplicates, availability wording and decoding of names. The
 * later tests turn to extremes: very deep nesting, large pages and random bytes. The last one
 * compares two ways of taking an element's text from the tree. Expected costs are in the US
 * English number format, which one test changes for a moment and then sets again.
 */
#include "catalogue/html_document.h"
#include "catalogue/product_data.h"
#include "catalogue/product_fields.h"
#include "document/app_error.h"
#include "document/numbers.h"
#include "document/web_address.h"
#include "support/fixture_text.h"
#include "support/golden_cases.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The address every fixture page was downloaded from, unless its CASE.setup names another.
const QString PageAddress = u"https://shop.example.test/p/widget.html"_s;

// The rows as CASE.rows writes them: Item, Cost, Link and the offer's details, tab-separated.
QString rowsText(const std::vector<ProductData> &rows)
{
    // Each row ends with a line break, the last one too, so a page without products gives an empty
    // text.
    QString text;
    for (const ProductData &row : rows)
        text += escapedFixtureValue(row.name) + u'\t' + escapedFixtureValue(row.cost) + u'\t' +
                escapedFixtureValue(row.link) + u'\t' + escapedFixtureValue(row.offerDetails) +
                u'\n';
    return text;
}

QString product(const QString &name, const QString &offer)
{
    // The offer goes in as raw JSON, and the name is not escaped, so callers pass a complete JSON
    // value and a name without quotes or backslashes.
    return uR"({"@type": "Product", "name": ")"_s + name + uR"(", "offers": )"_s + offer + u'}';
}

QByteArray jsonLdPage(const QString &json)
{
    // The JSON is placed in the script element as it stands and encoded as UTF-8 with the page, so
    // a sign such as the euro reaches the reader as its UTF-8 bytes.
    return (u"<!DOCTYPE html><html><head><script type=\"application/ld+json\">"_s + json +
            u"</script></head><body></body></html>"_s)
        .toUtf8();
}

std::vector<GoldenCase> productDataCases()
{
    // A case exists for each .rows file; its base is the path without the suffix, to which the
    // test adds .htm and .setup.
    return goldenCases(QStringLiteral(TAVISK_FIXTURES) + u"/pages/product_data"_s, u"*.rows"_s);
}

TEST(ProductData, TheFixtureFolderHoldsItsPages)
{
    // With no fixtures found, the parameterized suite below would have nothing to run and would
    // not fail. This lower limit turns a wrong path or an emptied folder into a failure.
    EXPECT_GE(productDataCases().size(), 10u);
}

// Carries the case as its parameter and has no state of its own, so the fixture pages do not
// affect one another.
class FixturePage : public testing::TestWithParam<GoldenCase>
{
};

// tests/fixtures/pages/product_data: CASE.htm, the page; CASE.rows, the products read from it
// (see the README there); CASE.setup, "address=URL" when the page came from another address.
TEST_P(FixturePage, GivesItsRows)
{
    const QString &base = GetParam().base;
    SCOPED_TRACE(base.toStdString());
    QString address = PageAddress;
    const QString setup = QString::fromUtf8(TestEnvironment::readBytes(base + u".setup"_s));
    // Empty parts are skipped, so the line break at the end of the file is no setting. Most
    // settings would be silently lost if misspelt, hence the failure for a line that is not known.
    for (const QString &line : setup.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"address="_s))
            address = line.mid(8);
        else
            ADD_FAILURE() << "unknown setup " << line.toStdString();
    }
    const QByteArray page = TestEnvironment::readBytes(base + u".htm"_s);
    // An empty page would give no rows and could pass against an empty .rows file, so a page that
    // was not read stops the test here.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(rowsText(readProductData(page, address)),
              QString::fromUtf8(TestEnvironment::readBytes(base + u".rows"_s)));
}

INSTANTIATE_TEST_SUITE_P(ProductData, FixturePage, testing::ValuesIn(productDataCases()),
                         GoldenCaseName());

TEST(ProductData, PricesFollowSchemaOrgAndTheMoneyFormat)
{
    struct Case
    {
        QString price;
        std::optional<QString> cost;
    };
    // The rounding works on the decimal digits as written: 2.675 is a true half and goes to 2.68,
    // whereas the nearest binary fraction lies just below it and would give 2.67. Zero is refused
    // by value and not by its rounded form, so 0.001 is accepted and shown as 0.00. A comma is
    // refused even as a thousands separator, since "12,50" and "1,234.50" use it in different
    // senses.
    const Case cases[] = {
        {u"12"_s, u"12.00"_s},
        {u"1234.5"_s, u"1,234.50"_s},
        {u" 0.99 "_s, u"0.99"_s},
        {u".5"_s, u"0.50"_s},
        {u"2.675"_s, u"2.68"_s},
        {u"2.665"_s, u"2.66"_s}, // halves to the even cent, from the exact digits
        {u"0.001"_s, u"0.00"_s},
        {u"12,50"_s, std::nullopt},
        {u"1,234.50"_s, std::nullopt},
        {u"10-20"_s, std::nullopt},
        {u"$12.00"_s, std::nullopt},
        {u"12.00 EUR"_s, std::nullopt},
        {u"-3.00"_s, std::nullopt},
        {u"+3.00"_s, std::nullopt},
        {u"0"_s, std::nullopt},
        {u"0.00"_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"."_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"1.2.3"_s, std::nullopt},
        {u"\u0661\u0662"_s, std::nullopt}, // digits of another script
        {QString(40, u'9'), std::nullopt}, // more digits than an amount holds
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.price.toStdString());
        EXPECT_EQ(ProductFields::costOfPrice(c.price), c.cost);
    }

    struct NumberCase
    {
        double price;
        std::optional<QString> cost;
    };
    // JSON may give the price as a number instead of a string. The rules are the same: zero,
    // negative and oversized values give no cost, and 0.1 + 0.2, which is slightly more than 0.3
    // in binary, still becomes 0.30.
    const NumberCase numbers[] = {
        {19.99, u"19.99"_s},    {1234567.891, u"1,234,567.89"_s},
        {0.1 + 0.2, u"0.30"_s}, {5e-7, u"0.00"_s},
        {0, std::nullopt},      {-1, std::nullopt},
        {1e300, std::nullopt},
    };
    for (const NumberCase &c : numbers) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(ProductFields::costOfPrice(c.price), c.cost);
    }
}

// A product is listed once: the same name (any letter case) with the same link, or with no link
// of its own on one side, is the product already listed; the same name with another link of
// its own is another product.
TEST(ProductData, EachProductIsListedOnce)
{
    using ProductFields::FoundProduct;
    const QString page = PageAddress;
    // The last argument tells whether the link is the product's own or just the address of the
    // page it was found on; that decides whether a different link makes a different product.
    const auto found = [](const QString &name, const QString &link, bool ownLink) {
        return FoundProduct{{name, u"1.00"_s, link, {}, {}}, ownLink};
    };
    struct Case
    {
        const char *what;
        std::vector<FoundProduct> added;
        QStringList links;
    };
    const QString a = u"https://shop.example.test/a"_s;
    const QString b = u"https://shop.example.test/b"_s;
    // The first entry wins and keeps its link as first written. In "the first without its own
    // link", the entry with the page's address absorbs both later ones, a and b, and is not given
    // either link. Tracking parameters such as utm_source, gclid and fbclid are ignored in the
    // comparison, but size=2tb and size=4tb remain two products.
    const Case cases[] = {
        {"same name and link", {found(u"Disk"_s, a, true), found(u"DISK"_s, a, true)}, {a}},
        {"other links", {found(u"Disk"_s, a, true), found(u"Disk"_s, b, true)}, {a, b}},
        {"the second without its own link",
         {found(u"Disk"_s, a, true), found(u"disk"_s, page, false)},
         {a}},
        {"the first without its own link",
         {found(u"Disk"_s, page, false), found(u"Disk"_s, a, true), found(u"Disk"_s, b, true)},
         {page}},
        {"other names",
         {found(u"Disk"_s, page, false), found(u"Disk 2"_s, page, false)},
         {page, page}},
        {"a third with a link seen before",
         {found(u"Disk"_s, a, true), found(u"Disk"_s, b, true), found(u"Disk"_s, a, true)},
         {a, b}},
        // The same page written two ways: a trailing "/", a fragment, tracking parameters.
        {"one link written two ways",
         {found(u"Disk"_s, a + u"/?utm_source=feed&gclid=x#reviews"_s, true),
          found(u"Disk"_s, a + u"?fbclid=y"_s, true), found(u"Disk"_s, a, true)},
         {a + u"/?utm_source=feed&gclid=x#reviews"_s}},
        {"a parameter that names another product",
         {found(u"Disk"_s, a + u"?size=2tb&utm_medium=x"_s, true),
          found(u"Disk"_s, a + u"?size=4tb"_s, true)},
         {a + u"?size=2tb&utm_medium=x"_s, a + u"?size=4tb"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, because what is listed already decides what is added next.
        ProductFields::FoundProducts products;
        for (const FoundProduct &product : c.added)
            products.addUnlessListed(product);
        QStringList links;
        // The links are compared as a list, so the order in which products were found counts as
        // well.
        for (const ProductData &row : products.takeRows())
            links.append(row.link);
        EXPECT_EQ(links, c.links);
    }
}

TEST(ProductData, TheCostFollowsTheUsersLocale)
{
    // The default locale applies to the whole process. The cost is worked out under the German one
    // and stored, and the US English one is set again before the check, because other tests expect
    // costs such as 1,234.50.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto cost = ProductFields::costOfPrice(u"1234.5"_s);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(cost, u"1.234,50"_s);
}

TEST(ProductData, AvailabilityAndDetailsReadAsWords)
{
    // A schema.org value is accepted as a full address, with a trailing slash, with the "schema:"
    // prefix or as a bare word. One that is not in the vocabulary is split at its capitals, so
    // SoldOutSoon reads "sold out soon". Free text loses its outer punctuation, and a text of 60
    // letters is dropped.
    const std::pair<QString, QString> cases[] = {
        {u"https://schema.org/InStock"_s, u"in stock"_s},
        {u"http://schema.org/OutOfStock"_s, u"out of stock"_s},
        {u"https://schema.org/PreOrder/"_s, u"pre-order"_s},
        {u"schema:BackOrder"_s, u"back order"_s},
        {u"InStoreOnly"_s, u"in store only"_s},
        {u"instock"_s, u"in stock"_s},
        {u"oos"_s, u"out of stock"_s},
        {u"https://schema.org/SoldOutSoon"_s, u"sold out soon"_s},
        {u" Only a few left! "_s, u"only a few left"_s},
        {u"<script>alert(1)</script>"_s, u"script"_s},
        {QString(60, u'x'), QString()},
        {QString(), QString()},
    };
    for (const auto &[availability, words] : cases)
        EXPECT_EQ(ProductFields::availabilityWords(availability), words)
            << availability.toStdString();

    // The comma appears when both parts are there, so a missing part leaves no stray separator.
    EXPECT_EQ(ProductFields::offerDetails(u"EUR"_s, u"in stock"_s), u"EUR, in stock"_s);
    EXPECT_EQ(ProductFields::offerDetails(u"EUR"_s, QString()), u"EUR"_s);
    EXPECT_EQ(ProductFields::offerDetails(QString(), u"in stock"_s), u"in stock"_s);
    EXPECT_EQ(ProductFields::offerDetails(QString(), QString()), QString());
    // A short code or sign is kept after trimming; a phrase, or a code with punctuation behind it,
    // gives an empty string.
    EXPECT_EQ(ProductFields::currency(u" EUR "_s), u"EUR"_s);
    EXPECT_EQ(ProductFields::currency(u"€"_s), u"€"_s);
    EXPECT_EQ(ProductFields::currency(u"US dollars and more"_s), QString());
    EXPECT_EQ(ProductFields::currency(u"EUR;"_s), QString());
}

// The offer's currency as a code, for the product list to convert by: in every form of product
// data; a sign that stands for one currency only is that currency, "$" (many dollars) is none.
TEST(ProductData, EachProductKeepsItsOffersCurrencyCode)
{
    // The code is put in standard form: " eur " becomes EUR, and the signs for euro, pound, dollar
    // and yen give EUR, GBP, USD and JPY. The yen sign is written as a JSON escape, since a raw
    // string literal leaves the backslash sequence alone and the JSON parser decodes it. An offer
    // that names no currency gives an empty code.
    const struct
    {
        const char *what;
        QByteArray page;
        QString code;
    } cases[] = {
        {"JSON-LD",
         jsonLdPage(product(u"A"_s, uR"({"price": "1.00", "priceCurrency": " eur "})"_s)),
         u"EUR"_s},
        {"euro sign", jsonLdPage(product(u"A"_s, uR"({"price": "1", "priceCurrency": "€"})"_s)),
         u"EUR"_s},
        {"pound sign", jsonLdPage(product(u"A"_s, uR"({"price": "1", "priceCurrency": "£"})"_s)),
         u"GBP"_s},
        {"dollar sign", jsonLdPage(product(u"A"_s, uR"({"price": "1", "priceCurrency": "$"})"_s)),
         u"USD"_s},
        {"yen sign",
         jsonLdPage(product(u"A"_s, uR"({"price": "12000", "priceCurrency": "\u00A5"})"_s)),
         u"JPY"_s},
        {"none", jsonLdPage(product(u"A"_s, uR"({"price": "1"})"_s)), QString()},
        {"microdata",
         R"(<div itemscope itemtype="https://schema.org/Product"><span itemprop="name">A</span>
            <div itemprop="offers" itemscope itemtype="https://schema.org/Offer">
            <meta itemprop="price" content="1.00"><meta itemprop="priceCurrency" content="GBP">
            </div></div>)",
         u"GBP"_s},
        {"Open Graph",
         R"(<meta property="og:title" content="A"><meta property="product:price:amount"
            content="1.00"><meta property="product:price:currency" content="CHF">)",
         u"CHF"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ProductData> rows = readProductData(c.page, PageAddress);
        // The row count is asserted first, because front() on an empty list would be undefined.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().currency, c.code);
    }
}

// A name written with character references, as shops write &reg; and &trade;.
TEST(ProductData, JsonLdNamesLoseTheirCharacterReferencesOnce)
{
    // Decoding makes a single pass: "&amp;amp;" gives "&amp;" and is not decoded again. References
    // to zero, to a surrogate or beyond the Unicode range stay as written, and so do unknown
    // names. The final semicolon is required, so "&reg " is left alone, and "&notit;" is not read
    // as "&not" followed by letters. One name may stand for two characters, as NotEqualTilde does.
    const std::pair<QString, QString> cases[] = {
        {u"Fish &amp; Chips"_s, u"Fish & Chips"_s},
        {u"A &#8211; B &#x2013; C"_s, u"A – B – C"_s},
        {u"&amp;amp;"_s, u"&amp;"_s},
        {u"AT&T"_s, u"AT&T"_s},
        {u"&#0; &#xD800; &#99999999;"_s, u"&#0; &#xD800; &#99999999;"_s},
        {u"&unknown;"_s, u"&unknown;"_s},
        // Every name of the HTML table, each once.
        {u"Intel&reg; Core&trade; i9"_s, u"Intel\u00ae Core\u2122 i9"_s},
        {u"Caf&eacute; &ndash; &Eacute;t&eacute;"_s, u"Caf\u00e9 \u2013 \u00c9t\u00e9"_s},
        {u"&NotEqualTilde;"_s, u"\u2242\u0338"_s},
        {u"&amp;reg;"_s, u"&reg;"_s},
        {u"&notit; &reg &#reg;"_s, u"&notit; &reg &#reg;"_s},
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(ProductFields::decodedJsonName(text), name) << text.toStdString();
}

TEST(ProductData, LinksAreWebAddressesMadeAbsolute)
{
    struct Case
    {
        QString page;
        QString link;
        QString expected;
    };
    const QString offer = uR"({"price": "1.00", "url": "/offer.html"})"_s;
    const Case cases[] = {
        {PageAddress, u"../q/x.html"_s, u"https://shop.example.test/q/x.html"_s},
        {PageAddress, u"//cdn.example.test/x"_s, u"https://cdn.example.test/x"_s},
        {PageAddress, u"?id=5#top"_s, u"https://shop.example.test/p/widget.html?id=5#top"_s},
        {PageAddress, u"/a b.html"_s, u"https://shop.example.test/a%20b.html"_s},
        {PageAddress, u"JavaScript:alert(1)"_s, u"https://shop.example.test/offer.html"_s},
        {PageAddress, u"http://"_s, u"https://shop.example.test/offer.html"_s},
        // A page address that is none: a relative link cannot be made absolute.
        {u"not an address"_s, u"x.html"_s, u"not an address"_s},
        {u"not an address"_s, u"https://shop.example.test/x"_s, u"https://shop.example.test/x"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const QString json = uR"({"@type": "Product", "name": "P", "url": ")"_s + c.link +
                             uR"(", "offers": )"_s + offer + u'}';
        // The page address comes from the case, as relative links are resolved against it. When it
        // is no address, neither x.html nor /offer.html can be resolved, and the row falls back to
        // the page address as given.
        const auto rows = readProductData(jsonLdPage(json), c.page);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].link, c.expected);
    }
}

TEST(ProductData, DeeplyNestedJsonAndHtmlGiveNoCrashAndNoWrongRow)
{
    const QString good = product(u"Good"_s, uR"({"price": "2.00"})"_s);
    struct Case
    {
        const char *what;
        QByteArray page;
        QStringList names;
    };
    // Puts the good product inside the given number of arrays. It is found at 20 levels and passed
    // over at 100 and at 5000, without an error in either case.
    auto nestedArrays = [&](int depth) -> QString {
        return QString(depth, u'[') + good + QString(depth, u']');
    };
    // Builds from the inside out: each turn wraps the text so far in another WebPage, so the depth
    // equals the number of turns.
    auto nestedObjects = [&](int depth) -> QString {
        QString json = good;
        for (int i = 0; i < depth; ++i)
            json = uR"({"@type": "WebPage", "mainEntity": )"_s + json + u'}';
        return json;
    };
    // The tags are left open, so every <div> nests in the one before and the product sits 300,000
    // levels down. Its name, "Deep", must not turn up in the results.
    const QByteArray deepDivs = "<html><body>" + QByteArray("<div>").repeated(300'000) +
                                "<div itemscope itemtype=\"https://schema.org/Product\">"
                                "<span itemprop=\"name\">Deep</span><div itemprop=\"offers\" "
                                "itemscope itemtype=\"https://schema.org/Offer\"><span "
                                "itemprop=\"price\">1.00</span></div></div>";
    // A depth of 3000 is still parsed, so the same product must be found here.
    const QByteArray deepSpans = "<html><body>" + QByteArray("<span>").repeated(3000) +
                                 "<div itemscope itemtype=\"https://schema.org/Product\">"
                                 "<span itemprop=\"name\">Deep</span><div itemprop=\"offers\" "
                                 "itemscope itemtype=\"https://schema.org/Offer\"><span "
                                 "itemprop=\"price\">1.00</span></div></div>";
    const Case cases[] = {
        {"within the depth looked into", jsonLdPage(nestedArrays(20)), {u"Good"_s}},
        {"deeper than looked into", jsonLdPage(nestedArrays(100)), {}},
        {"deeper than JSON allows", jsonLdPage(nestedArrays(5000)), {}},
        {"objects within the depth", jsonLdPage(nestedObjects(10)), {u"Good"_s}},
        {"objects too deep", jsonLdPage(nestedObjects(2000)), {}},
        // Thousands deep: read as a browser reads it.
        {"HTML a few thousand deep", deepSpans, {u"Deep"_s}},
        // Deeper than a real page comes near: not parsed (it would take the parser minutes), but
        // its JSON-LD is still read.
        {"HTML far too deep, JSON-LD before",
         jsonLdPage(good).replace("<body>", QByteArray(QByteArray("<body>") + deepDivs)),
         {u"Good"_s}},
    };
    // The names are compared as a whole list, so a wrong extra row fails the case just as a
    // missing one does.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList names;
        for (const ProductData &row : readProductData(c.page, PageAddress))
            names.append(row.name);
        EXPECT_EQ(names, c.names);
    }

    // With nothing to read without the tree, the page says why it gives no products.
    try {
        readProductData(deepDivs, PageAddress);
        // Reached when no exception is thrown. An empty result would tell the user that the page
        // has no products, though it was not examined.
        ADD_FAILURE() << "a page far too deep read as one without products";
    } catch (const AppError &error) {
        EXPECT_EQ(error.description(), u"the page is too deeply nested to read"_s);
    }

    // A listing whose cards each leave a <div> open is thousands deep, and is read whole.
    QByteArray listing = "<html><body>";
    // Each card opens three <div> elements and closes two, so the nesting grows by one per card
    // and the product after the loop lies more than 2,585 levels deep. The cards carry no product
    // markup, which is why a single row is expected.
    for (int card = 0; card < 2585; ++card)
        listing += "<div class=\"card\"><div class=\"title\"><a href=\"/p/1\">Thing</a></div>"
                   "<div class=\"price\"><span>$1.00</span></div>";
    listing += "<div itemscope itemtype=\"https://schema.org/Product\"><span itemprop=\"name\">"
               "Last card</span><div itemprop=\"offers\" itemscope itemtype=\"https://"
               "schema.org/Offer\"><span itemprop=\"price\">2.00</span></div></div>";
    const std::vector<ProductData> rows = readProductData(listing, PageAddress);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().name, u"Last card"_s);
}

// A shop page of 10 MB with a product in each form, and one of random bytes: the products are
// read, and the noise gives no row that breaks the rules of a row.
TEST(ProductData, TenMegabytePagesAndNoiseGiveOnlySoundRows)
{
    QByteArray page = "<!DOCTYPE html><html><head><script type=\"application/ld+json\">" +
                      product(u"Big page"_s, uR"({"price": "9.99"})"_s).toUtf8() +
                      "</script></head><body>";
    const QByteArray card = "<div class=\"card\"><a href=\"/p/1\">Other thing</a><span>$1.00"
                            "</span><p>Lorem ipsum dolor sit amet.</p></div>\n";
    // The filler has names and prices but no product markup. A reader that took products from
    // plain text would give thousands of rows instead of two.
    while (page.size() < 10 * 1024 * 1024)
        page += card;
    page += "<div itemscope itemtype=\"https://schema.org/Product\"><span itemprop=\"name\">"
            "At the end</span><div itemprop=\"offers\" itemscope itemtype=\"https://schema.org/"
            "Offer\"><span itemprop=\"price\">3.00</span></div></div></body></html>";
    const auto rows = readProductData(page, PageAddress);
    // One product stands before the filler and one after it, so finding both shows that the page
    // was read to its end. The JSON-LD product comes first.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, u"Big page"_s);
    EXPECT_EQ(rows[1].name, u"At the end"_s);

    QByteArray noise(1024 * 1024, '\0');
    // A fixed starting state gives the same bytes in each run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition, and the top byte is used because the low
    // bits of such a generator repeat in short cycles.
    quint32 state = 7;
    for (char &byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    // Product data scattered over the noise.
    const QByteArray bits[] = {"<script type=\"application/ld+json\">",
                               product(u"N"_s, uR"({"price": "1.5"})"_s).toUtf8(),
                               "</script>",
                               "<div itemscope itemtype=\"https://schema.org/Product\">",
                               "<span itemprop=\"name\">",
                               "itemprop=\"price\" content=\"2\">",
                               "<meta property=\"og:title\" content=\"T\">",
                               "<meta property=\"product:price:amount\" content=\"4\">"};
    // A piece is laid over the noise every 1009 bytes, taking the eight in turn, so a script's
    // start, its JSON and its end lie apart with random bytes between them. A piece replaces as
    // many bytes as it has, which keeps the size constant, and the margin of 100 exceeds the
    // longest piece.
    for (qsizetype at = 0, i = 0; at + 100 < noise.size(); at += 1009, ++i) {
        const QByteArray &bit = bits[i % std::size(bits)];
        noise.replace(at, bit.size(), bit);
    }
    // How many rows come out is left open, and none would be fine too. What is checked is that a
    // row, if there is one, has a name, a readable cost and a web address.
    for (const ProductData &row : readProductData(noise, PageAddress)) {
        EXPECT_FALSE(row.name.trimmed().isEmpty());
        EXPECT_TRUE(Numbers::readNumber(row.cost).has_value()) << row.cost.toStdString();
        EXPECT_TRUE(isWebAddress(row.link)) << row.link.toStdString();
    }
}

} // namespace

// A JSON-LD block is taken from the page's tree as UTF-8 without passing through UTF-16: the
// same text as the element's text content, cut at the same character.
TEST(ProductData, TheTreesTextAsUtf8IsTheTextContent)
{
    // The first script mixes characters of two, three and four UTF-8 bytes; the last of these
    // takes two UTF-16 units. The script inside the svg has a child element, so its text is spread
    // over several nodes.
    const HtmlDocument page(QByteArrayLiteral(
        "<html><head><script type=\"application/ld+json\">{\"name\": \"Caf\xC3\xA9 \xE2\x82\xAC "
        "\xF0\x9F\x98\x80 x\"}</script></head><body><svg><script>a<g>\xC3\xA9</g>c</script>"
        "</svg></body></html>"));
    std::vector<HtmlDocument::Node> scripts;
    page.forEachElement([&](HtmlDocument::Node element) {
        if (HtmlDocument::tagName(element) == u"script"_s)
            scripts.push_back(element);
        return true;
    });
    ASSERT_EQ(scripts.size(), 2U);
    for (const HtmlDocument::Node script : scripts) {
        // The limit of 1000 exceeds both texts, so this is the full length, counted in UTF-16
        // units.
        const qsizetype length = HtmlDocument::textContent(script, 1000).size();
        // Covers the empty result, a cut at every position and a limit one past the end, where the
        // text must simply come out whole.
        for (qsizetype limit = 0; limit <= length + 1; ++limit) {
            SCOPED_TRACE(limit);
            const QString text = HtmlDocument::textContent(script, limit);
            // A cut between the two halves of a character beyond the first plane leaves the
            // whole character out.
            const QString whole = text.endsWith(QChar(0xD83D)) ? text.chopped(1) : text;
            // Both functions take the limit in UTF-16 units, although this one returns UTF-8.
            // Where the limit splits the four-byte character, its UTF-8 must end before that
            // character, as half of it cannot be encoded.
            EXPECT_EQ(HtmlDocument::textContentUtf8(script, limit), whole.toUtf8());
        }
    }
}
