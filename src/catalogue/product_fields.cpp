/*
 * Turns the raw fields of product data into the values of a list row, and keeps a product from
 * being listed twice. The readers pass each field through a conversion here, then hand the
 * finished product to FoundProducts, which drops repeats until takeRows gives up the rows. A price
 * or link that cannot be used comes back as no value, an unusable currency or availability as an
 * empty string. LinkResolver needs its base set before links are resolved, since earlier results
 * are not revised.
 */
#include "product_fields.h"
#include "html_document.h"

#include "document/app_error.h"
#include "document/currency.h"
#include "document/decimal.h"
#include "document/numbers.h"
#include "document/web_address.h"

#include <QLocale>

#include <utility>

using namespace Qt::StringLiterals;

namespace ProductFields {

namespace {

std::optional<QString> costOfDecimalText(const QByteArray &plain)
{
    // A sign is no part of a schema.org price: a negative price is no price.
    if (plain.isEmpty() || plain.front() == '-')
        return std::nullopt;
    try {
        const std::optional<Decimal> value = Decimal::fromPlain(plain.toStdString());
        // Zero is refused along with text that is no number, so a product priced "0.00" has no
        // cost.
        if (!value || !value->isPositive())
            return std::nullopt;
        return NumberFormat().money(*value);
    } catch (const AppError &) {
        return std::nullopt; // more digits than an amount holds
    }
}

} // namespace

// Takes digits and "." only: "1,234.50" or "$5" is refused rather than interpreted. Empty text
// passes the loop and is refused by costOfDecimalText.
std::optional<QString> costOfPrice(const QString &price)
{
    const QString text = price.trimmed();
    for (const QChar c : text) {
        if (c != u'.' && !(c >= u'0' && c <= u'9'))
            return std::nullopt;
    }
    return costOfDecimalText(text.toLatin1());
}

std::optional<QString> costOfPrice(double price)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too. The upper
    // bound stops infinity and keeps the 'f' format from writing hundreds of digits.
    if (!(price > 0) || price > 1e30)
        return std::nullopt;
    // The shortest digits that read back as the same double: 12.5, not 12.4999999.
    return costOfDecimalText(QByteArray::number(price, 'f', QLocale::FloatingPointShortest));
}

QString availabilityWords(const QString &availability)
{
    QString value = availability.trimmed();
    while (value.endsWith(u'/'))
        value.chop(1);
    // With neither mark present both searches give -1, and mid(0) keeps the whole value.
    const qsizetype cut = std::max(value.lastIndexOf(u'/'), value.lastIndexOf(u':'));
    value = value.mid(cut + 1);

    struct Known
    {
        const char16_t *value;
        const char16_t *words;
    };
    static const Known known[] = {
        {u"InStock", u"in stock"},          {u"OutOfStock", u"out of stock"},
        {u"oos", u"out of stock"}, // an Open Graph value
        {u"PreOrder", u"pre-order"},        {u"PreSale", u"pre-sale"},
        {u"BackOrder", u"back order"},      {u"Discontinued", u"discontinued"},
        {u"InStoreOnly", u"in store only"}, {u"LimitedAvailability", u"limited availability"},
        {u"OnlineOnly", u"online only"},    {u"SoldOut", u"sold out"},
        {u"MadeToOrder", u"made to order"}, {u"Reserved", u"reserved"},
    };
    for (const Known &k : known) {
        if (value.compare(QStringView(k.value), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(k.words);
    }

    // Words from the value's capitals ("SoldOutSoon") or its blanks; nothing but letters and
    // digits survive, and a value too long to be a word or two is left out.
    QString words;
    // Starts as a null character, which is not lower case, so no blank precedes the first capital.
    // "SoldOutSoon" gets its blanks at "dO" and "tS" and becomes "sold out soon".
    QChar previous;
    for (const QChar c : value) {
        if (c.isLetterOrNumber()) {
            if (c.isUpper() && previous.isLower())
                words += u' ';
            words += c.toLower();
        } else if (c.isSpace() || c == u'_' || c == u'-') {
            words += u' ';
        }
        previous = c;
    }
    words = words.simplified();
    return words.size() <= 40 ? words : QString();
}

QString offerDetails(const QString &currency, const QString &availability)
{
    if (currency.isEmpty())
        return availability;
    if (availability.isEmpty())
        return currency;
    return currency + u", "_s + availability;
}

// Accepts a code or a sign of at most 8 characters, letters and currency symbols only: "EUR" and
// "US$" stay as they are, while "US $" gives nothing because of its blank.
QString currency(const QString &text)
{
    const QString code = text.simplified();
    if (code.size() > 8)
        return {};
    for (const QChar c : code) {
        if (!c.isLetter() && c.category() != QChar::Symbol_Currency)
            return {};
    }
    return code;
}

QString currencyCode(const QString &currency)
{
    const QString code = Currency::code(currency);
    return code.isEmpty() ? Currency::ofSign(currency) : code;
}

QString name(const QString &text)
{
    return text.simplified();
}

// An HTML parser leaves references inside a script undecoded, so JSON names may still hold them.
// The text is decoded in one pass and replacements are not read again: "&amp;lt;" becomes "&lt;",
// not "<".
QString decodedJsonName(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    static const std::pair<const char16_t *, char16_t> named[] = {
        {u"&amp;", u'&'},   {u"&lt;", u'<'},   {u"&gt;", u'>'},       {u"&quot;", u'"'},
        {u"&apos;", u'\''}, {u"&#39;", u'\''}, {u"&nbsp;", u'\u00a0'}};
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'&') {
            result += text[i++];
            continue;
        }
        const QStringView rest = QStringView(text).mid(i);
        bool done = false;
        for (const auto &[entity, c] : named) {
            if (rest.startsWith(QStringView(entity))) {
                result += QChar(c);
                i += QStringView(entity).size();
                done = true;
                break;
            }
        }
        if (done)
            continue;
        // &#8211; and &#x2013;
        const qsizetype end = rest.indexOf(u';');
        // &reg;, &trade;, &eacute;: any name of the HTML table.
        if (end > 1 && end <= 33 && rest[1] != u'#') {
            const QString character = HtmlDocument::namedCharacter(rest.mid(1, end - 1));
            if (!character.isEmpty()) {
                result += character;
                i += end + 1;
                continue;
            }
        }
        if (rest.startsWith(u"&#") && end > 2 && end <= 10) {
            const bool hex = rest.size() > 2 && (rest[2] == u'x' || rest[2] == u'X');
            bool ok = false;
            // For "&#8211;" end is 6 and the four digits from 2 are read as decimal; for
            // "&#x2013;" end is 7 and the four from 3 as hex. Both give U+2013.
            const uint code = rest.mid(hex ? 3 : 2, end - (hex ? 3 : 2)).toUInt(&ok, hex ? 16 : 10);
            // Zero, surrogates and numbers past the last code point are no characters; such a
            // reference stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = code;
                result += QString::fromUcs4(&c, 1);
                i += end + 1;
                continue;
            }
        }
        result += text[i++];
    }
    return result;
}

LinkResolver::LinkResolver(const QString &pageAddress)
    : m_pageAddress(pageAddress.trimmed())
    , m_base(m_pageAddress)
{}

// A relative href is resolved against the present base, and one that gives no web address is
// ignored. m_pageAddress is left alone.
void LinkResolver::setBase(const QString &href)
{
    const QUrl base = m_base.resolved(QUrl(href.trimmed()));
    if (isWebUrl(base))
        m_base = base;
}

std::optional<QString> LinkResolver::resolve(const QString &link) const
{
    // An empty reference would resolve to the base itself and pass for the product's own link.
    const QString text = link.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url = m_base.resolved(QUrl(text));
    if (!isWebUrl(url))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

// Gives a key for comparing links, not one to show: "/p/?utm_source=x&id=7#top" becomes "/p?id=7".
// The fragment goes first, as it would otherwise cling to the last query pair. The order of the
// remaining pairs still counts.
QString comparableLink(const QString &link)
{
    QString kept = link;
    if (const qsizetype hash = kept.indexOf(u'#'); hash >= 0)
        kept.truncate(hash);
    QString query;
    if (const qsizetype mark = kept.indexOf(u'?'); mark >= 0) {
        const QStringList pairs = kept.mid(mark + 1).split(u'&', Qt::SkipEmptyParts);
        kept.truncate(mark);
        QStringList left;
        for (const QString &pair : pairs) {
            const QString key = pair.section(u'=', 0, 0).toLower();
            if (!key.startsWith(u"utm_"_s) && key != u"gclid"_s && key != u"fbclid"_s)
                left.append(pair);
        }
        if (!left.isEmpty())
            query = u'?' + left.join(u'&');
    }
    while (kept.endsWith(u'/'))
        kept.chop(1);
    return kept + query;
}

// The first product of a name is always listed. A later one of that name, in any case, is added
// only if it and the first both have their own link and its link is new for the name: a shirt at
// "?id=1" and one at "?id=2" both stay. m_named holds true for a name first listed without its own
// link.
void FoundProducts::addUnlessListed(FoundProduct product)
{
    QString folded = product.data.name.toCaseFolded();
    const auto found = m_named.find(folded);
    if (found != m_named.end()) {
        if (!product.ownLink || *found)
            return;
        // An unchanged size after the insert means this name and link were already there.
        const qsizetype listed = m_ownLinks.size();
        m_ownLinks.insert({std::move(folded), comparableLink(product.data.link)});
        if (m_ownLinks.size() == listed)
            return;
    } else {
        m_named.insert(folded, !product.ownLink);
        if (product.ownLink)
            m_ownLinks.insert({std::move(folded), comparableLink(product.data.link)});
    }
    m_products.push_back(std::move(product.data));
}

std::vector<ProductData> FoundProducts::takeRows()
{
    m_named.clear();
    m_ownLinks.clear();
    return std::exchange(m_products, {});
}

} // namespace ProductFields
