#pragma once

#include "product_data.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

// The fields of schema.org and Open Graph product data as the product list shows them, shared
// by the readers of JSON-LD, microdata and Open Graph tags.
namespace ProductFields {

// The cost in the money format (without "$") of a price written as schema.org says: digits
// with "." as the decimal point and no other sign ("1234.5" gives "1,234.50"). A comma
// ("12,50", "1,234.50"), a range ("10-20"), a currency sign, a price of 0 (how shops write
// "price on request"), a negative price or one too large to hold is no price.
std::optional<QString> costOfPrice(const QString &price);
// The same for a price given as a JSON number.
std::optional<QString> costOfPrice(double price);

// An availability as words: schema.org's values ("https://schema.org/InStock", "InStock",
// "schema:OutOfStock") by their usual names ("in stock", "out of stock", "pre-order"); any
// other value's last path segment split into lower-case words ("SoldOutSoon" gives "sold out
// soon"). Empty when nothing readable is left.
QString availabilityWords(const QString &availability);

// The fourth column: the currency and the availability joined by ", ", or the one given.
QString offerDetails(const QString &currency, const QString &availability);

// A currency code as given, trimmed; empty when it is no short code or sign.
QString currency(const QString &text);

// The ISO 4217 code of a currency as currency() gives it: a code in capitals, "EUR" for the
// euro sign and "GBP" for the pound sign; empty for anything else.
QString currencyCode(const QString &currency);

// A name as the list shows it: trimmed, each run of blanks one space.
QString name(const QString &text);

// A name from JSON-LD, where some shops write their HTML-escaped titles: the character
// references "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#39;", "&nbsp;" and numeric ones
// are decoded, once.
QString decodedJsonName(const QString &text);

// Makes the links of a page absolute: against the page's address (or its <base href>); a link
// that is not http or https afterwards (javascript:, data:, mailto:) gives the page's address.
class LinkResolver
{
public:
    explicit LinkResolver(const QString &pageAddress);
    void setBase(const QString &href);

    // The link made absolute, or nothing when it gives no web address.
    std::optional<QString> resolve(const QString &link) const;
    const QString &pageAddress() const { return m_pageAddress; }

private:
    QString m_pageAddress;
    QUrl m_base;
};

// A product found in one of the forms, with whether its link is its own or the page's.
// A product's link as two listings of one product are compared: without its fragment, without
// a "/" ending its path and without the tracking parameters of its query (utm_*, gclid, fbclid).
QString comparableLink(const QString &link);

struct FoundProduct
{
    ProductData data;
    bool ownLink = false;
};

// The products found on a page, in page order, each listed once. A listing page may give
// hundreds of thousands: whether one is listed already is looked up by its name, not by a walk
// over all of them.
class FoundProducts
{
public:
    // Adds the product unless it is listed already: the same name (ignoring case and blanks) and
    // the same link (as comparableLink has it), or the same name where one of the two has no link
    // of its own (a page that gives a product in two forms often gives its address in one of them
    // only).
    void addUnlessListed(FoundProduct product);

    bool empty() const { return m_products.empty(); }
    // The products' rows, in the order they were added; the list is left empty.
    std::vector<ProductData> takeRows();

private:
    std::vector<ProductData> m_products;
    // Each name listed (its case folded), and whether a product of that name came without a
    // link of its own.
    QHash<QString, bool> m_named;
    // The names listed with links of their own, with those links. One set for all names: a set
    // for each name would cost a kilobyte a product on a listing page.
    QSet<std::pair<QString, QString>> m_ownLinks;
};

} // namespace ProductFields
