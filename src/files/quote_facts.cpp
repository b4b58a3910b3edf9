/*
 * Turns the extra facts of a quote and of its rows into ";"-joined "key=value" text and back, and
 * converts a file's numbers to the user's form. Both readers split a field the same way, take the
 * first readable fact under a key and put what they do not take into a kept list, as it was read.
 * The writers put the program's own facts before the kept ones, because the next reading again
 * takes the first it can read. FileNumbers works apart from this: its constructor settles which
 * second number form applies, and costs and quantities are then read through the same steps.
 */
#include "quote_facts.h"

#include "document/app_error.h"
#include "document/currency.h"

using namespace Qt::StringLiterals;

namespace QuoteFacts {

namespace {

// Keys are compared exactly, case included, and are part of the file format: after a rename, facts
// in existing files would no longer be recognised under the old key.
constexpr QStringView VersionKey = u"v";
constexpr QStringView CurrencyKey = u"currency";
constexpr QStringView NumbersKey = u"numbers";
constexpr QStringView KindKey = u"kind";
constexpr QStringView TaxKey = u"tax";
// This key and the next two make up one converted price and count only as a set.
constexpr QStringView SourceCurrencyKey = u"cur";
constexpr QStringView SourcePriceKey = u"src";
constexpr QStringView RateKey = u"rate";
constexpr QStringView NumberKey = u"number";
constexpr QStringView ValidKey = u"valid";
// Used in two places: for the whole quote in the quote's row, and for a single row's own markup in
// its sixth field.
constexpr QStringView MarkupKey = u"markup";
constexpr QStringView SystemsKey = u"systems";
constexpr QStringView TaxRateKey = u"taxrate";
constexpr QStringView PriceKey = u"price";
constexpr QStringView IncludedKey = u"included";
constexpr QStringView OptionalKey = u"optional";

// One piece of a field. The views point into the text that was split, which must outlive them; the
// readers copy what they hand back with toString. The whole piece is there so that an untaken fact
// can be kept as it was read.
struct Fact
{
    QStringView key;
    QStringView value;
    QStringView whole;
};

// The facts of a field: "key=value" pieces between ";". A piece without "=" has no key.
std::vector<Fact> factsOf(QStringView field)
{
    std::vector<Fact> facts;
    // Empty pieces are skipped, and only the first "=" divides: "a=b=c" has the key "a" and the
    // value "b=c".
    for (const QStringView piece : field.tokenize(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            facts.push_back({QStringView(), QStringView(), piece});
        else
            facts.push_back({piece.left(equals), piece.mid(equals + 1), piece});
    }
    return facts;
}

// Text that is no plain number and text with too many digits give the same result, nothing, so a
// bad fact in a file is kept instead of ending the read.
std::optional<Decimal> readPlain(QStringView text)
{
    try {
        return Decimal::fromPlain(text.toString().toStdString());
    } catch (const AppError &) {
        return std::nullopt; // more digits than a number holds
    }
}

QString plainText(const Decimal &value)
{
    return QString::fromStdString(value.toPlain());
}

std::optional<int> readCount(QStringView text)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    // Out of range is no count at all, never a clamped one: "0" and "32768" both give nothing.
    return ok && count >= 1 && count <= 32767 ? std::optional<int>(count) : std::nullopt;
}

// A percentage as a quote's boxes show it: a number of at most 20 digits.
bool isPercent(QStringView value)
{
    const std::optional<Decimal> percent = readPlain(value);
    return percent && percent->absoluteDigits().size() <= 21;
}

// A markup leaves a price above zero: above -100 %.
bool isMarkup(QStringView value)
{
    // isPercent comes first, so the value is there to dereference. -99.5 + 100 is 0.5 and passes;
    // -100 + 100 is zero, not positive, and is refused.
    return isPercent(value) && (*readPlain(value) + *Decimal::fromPlain("100")).isPositive();
}

bool isCount(QStringView value)
{
    return readCount(value).has_value();
}

bool isYes(QStringView value)
{
    return value == u"yes";
}

QString fact(QStringView key, const QString &value)
{
    return key.toString() + u'=' + value;
}

// Whether the kept facts hold one under the key that a reader would take: then the program's own
// fact must be written before it, or the next reading would take the kept one instead.
bool keepsReadable(const QStringList &kept, QStringView key, bool (*readable)(QStringView value))
{
    for (const QString &fact : kept) {
        // The value starts one past the key, after its "=". The test must be the one the reader
        // applies: a kept fact the reader would refuse cannot take the place of an omitted one.
        if (isFactOf(fact, key) && readable(QStringView(fact).mid(key.size() + 1)))
            return true;
    }
    return false;
}

bool isKindName(QStringView value)
{
    return rowKindNamed(value).has_value();
}

bool isTaxName(QStringView value)
{
    return value == u"yes" || value == u"no";
}

bool isCurrencyCode(QStringView value)
{
    return Currency::isCode(value);
}

// Whether a locale writes numbers as "1,234.56" does.
bool writesPointForm(const QLocale &locale)
{
    return locale.decimalPoint() == u"."_s && locale.groupSeparator() == u","_s;
}

bool sameForm(const QLocale &a, const QLocale &b)
{
    // Only the signs that numbers are written with are compared, so two locales of different names
    // can share a form and need no conversion.
    return a.decimalPoint() == b.decimalPoint() && a.groupSeparator() == b.groupSeparator() &&
           a.negativeSign() == b.negativeSign();
}

// A locale named in a file, when this system knows it.
std::optional<QLocale> localeNamed(const QString &name);

bool isLocaleName(QStringView value)
{
    return localeNamed(value.toString()).has_value();
}

std::optional<QLocale> localeNamed(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    const QLocale locale(name);
    // QLocale falls back to the C locale for a name it has no data for, so C counts as known only
    // when the name asks for it.
    if (locale.language() == QLocale::C && name != u"C"_s)
        return std::nullopt;
    return locale;
}

} // namespace

bool isQuoteRow(const QStringList &fields)
{
    // The size test must come first, as at(5) needs a sixth field. What follows "v=" is not looked
    // at, so a row of any version is recognised.
    return fields.size() > 5 && fields.at(0).isEmpty() &&
           fields.at(5).startsWith(VersionKey.toString() + u'=');
}

QuoteRow readQuoteRow(QStringView field)
{
    QuoteRow row;
    for (const Fact &f : factsOf(field)) {
        if (f.key == VersionKey)
            continue; // every version's additions are read by their keys
        // Each branch asks that the fact is readable and that none was taken before it; a repeated
        // or bad one falls through to the kept list. "systems=2;systems=3" gives 2 and keeps
        // "systems=3".
        if (f.key == CurrencyKey && Currency::isCode(f.value) && row.currency.isEmpty())
            row.currency = f.value.toString();
        else if (f.key == NumbersKey && localeNamed(f.value.toString()) &&
                 row.numbersLocale.isEmpty())
            row.numbersLocale = f.value.toString();
        else if (f.key == NumberKey && row.number.isEmpty() && !f.value.isEmpty())
            row.number = textOfFact(f.value);
        else if (f.key == ValidKey && row.validUntil.isEmpty() && !f.value.isEmpty())
            row.validUntil = textOfFact(f.value);
        else if (f.key == MarkupKey && !row.markup && isMarkup(f.value))
            row.markup = readPlain(f.value);
        else if (f.key == SystemsKey && !row.systems && readCount(f.value))
            row.systems = readCount(f.value);
        else if (f.key == TaxRateKey && !row.taxRate && isPercent(f.value))
            row.taxRate = readPlain(f.value);
        else
            row.kept.append(f.whole.toString());
    }
    return row;
}

QString quoteRowField(const QuoteRow &facts)
{
    // The version has to stand first: isQuoteRow recognises the row by it.
    QStringList written{fact(VersionKey, QString::number(Version))};
    // A default value normally goes unwritten. But if the kept facts hold "currency=EUR", leaving
    // out the default would make the next reading take euros, so the default is written ahead of
    // it. Markup and systems below follow the same rule.
    if (!facts.currency.isEmpty() && (facts.currency != Currency::Default ||
                                      keepsReadable(facts.kept, CurrencyKey, isCurrencyCode)))
        written.append(fact(CurrencyKey, facts.currency));
    if (!facts.numbersLocale.isEmpty())
        written.append(fact(NumbersKey, facts.numbersLocale));
    if (!facts.number.isEmpty())
        written.append(fact(NumberKey, factText(facts.number)));
    if (!facts.validUntil.isEmpty())
        written.append(fact(ValidKey, factText(facts.validUntil)));
    if (facts.markup && (!facts.markup->isZero() || keepsReadable(facts.kept, MarkupKey, isMarkup)))
        written.append(fact(MarkupKey, plainText(*facts.markup)));
    if (facts.systems && (*facts.systems != 1 || keepsReadable(facts.kept, SystemsKey, isCount)))
        written.append(fact(SystemsKey, QString::number(*facts.systems)));
    // Written even when it is zero: without the fact, a reader leaves the tax rate it already has.
    if (facts.taxRate)
        written.append(fact(TaxRateKey, plainText(*facts.taxRate)));
    written.append(facts.kept);
    return written.join(u';');
}

bool hasOwnFacts(const QuoteRow &facts)
{
    // A tax rate alone does not count, nor do kept facts, a zero markup or a single system.
    return (!facts.currency.isEmpty() && facts.currency != Currency::Default) ||
           !facts.numbersLocale.isEmpty() || !facts.number.isEmpty() ||
           !facts.validUntil.isEmpty() || (facts.markup && !facts.markup->isZero()) ||
           (facts.systems && *facts.systems != 1);
}

QString factText(const QString &text)
{
    QString written;
    written.reserve(text.size());
    for (const QChar c : text) {
        // A bare ";" would end the fact and a line break the file's line. "%" is escaped as well,
        // so that a typed "%3B" becomes "%253B" and is not mistaken for an escape. The codes are
        // padded to the two digits textOfFact expects: a line feed is "%0A".
        if (c == u'%' || c == u';' || c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            written += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            written += c;
    }
    return written;
}

QString textOfFact(QStringView value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // "%XX" is the character of that code; a "%" without two hex digits after it is itself.
        if (value[i] == u'%' && i + 2 < value.size()) {
            // The digits are checked by hand because toInt also accepts a sign: "%+5" would
            // otherwise pass for a code.
            const auto hex = [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') ||
                       (c >= u'a' && c <= u'f');
            };
            if (hex(value[i + 1]) && hex(value[i + 2])) {
                const int code = value.mid(i + 1, 2).toInt(nullptr, 16);
                text += QChar(code);
                // Together with the loop's own step this passes the whole escape, so a decoded "%"
                // is not read again: "%253B" gives "%3B", not ";".
                i += 2;
                continue;
            }
        }
        text += value[i];
    }
    return text;
}

QString numbersLocaleToRecord(const QStringList &kept, const QLocale &locale, bool otherFormReads)
{
    const bool needed =
        otherFormReads || !writesPointForm(locale) || keepsReadable(kept, NumbersKey, isLocaleName);
    return needed ? locale.name() : QString();
}

bool readsOnlyInTheOtherForm(const QString &text, const NumberFormat &numbers)
{
    try {
        return numbers.readOtherForm(text).has_value();
    } catch (const AppError &) {
        return false; // a number here, of more digits than a number holds
    }
}

RowFactsRead readRowFacts(QStringView field)
{
    RowFactsRead read;
    const std::vector<Fact> facts = factsOf(field);
    // Which facts were taken; the pieces of a converted price only when all three are there.
    std::vector<bool> taken(facts.size(), false);
    std::vector<size_t> sourcePieces;
    QStringView currency;
    std::optional<Decimal> price;
    std::optional<Decimal> rate;
    for (size_t i = 0; i < facts.size(); ++i) {
        const Fact &f = facts[i];
        if (f.key == KindKey && !read.kind) {
            // An unknown kind leaves this empty, so a later readable one can still be taken while
            // the unknown one is kept. Tax and price work the same way.
            read.kind = rowKindNamed(f.value);
            taken[i] = read.kind.has_value();
        } else if (f.key == TaxKey && !read.taxed) {
            if (f.value == u"yes")
                read.taxed = true;
            else if (f.value == u"no")
                read.taxed = false;
            taken[i] = read.taxed.has_value();
        } else if (f.key == SourceCurrencyKey && currency.isEmpty() && Currency::isCode(f.value)) {
            currency = f.value;
            sourcePieces.push_back(i);
        } else if (f.key == SourcePriceKey && !price) {
            if ((price = readPlain(f.value)))
                sourcePieces.push_back(i);
        } else if (f.key == PriceKey && !read.ownPrice) {
            read.ownPrice = readPlain(f.value);
            taken[i] = read.ownPrice.has_value();
        } else if (f.key == MarkupKey && !read.ownMarkup && isMarkup(f.value)) {
            read.ownMarkup = readPlain(f.value);
            taken[i] = true;
        } else if (f.key == IncludedKey && !read.included && isYes(f.value)) {
            read.included = taken[i] = true;
        } else if (f.key == OptionalKey && !read.optional && isYes(f.value)) {
            read.optional = taken[i] = true;
        } else if (f.key == RateKey && !rate) {
            rate = readPlain(f.value);
            // A rate of zero or below is put back to nothing, which leaves room for a later usable
            // one.
            if (rate && rate->isPositive())
                sourcePieces.push_back(i);
            else
                rate.reset();
        }
    }
    // Part of a converted price is no converted price: what there is stays as it was read.
    if (!currency.isEmpty() && price && rate) {
        // From "cur=EUR;src=10;rate=1.1" all three pieces are marked as taken. Without the rate,
        // "cur=EUR" and "src=10" both go to the kept list and are written back with the row.
        read.source = SourcePrice{currency.toString(), *price, *rate};
        for (const size_t i : sourcePieces)
            taken[i] = true;
    }
    // This needs a pass of its own, since whether the pieces of a converted price are taken is
    // known only after the last fact. Going by index keeps the file's order.
    for (size_t i = 0; i < facts.size(); ++i) {
        if (!taken[i])
            read.kept.append(facts[i].whole.toString());
    }
    return read;
}

QString rowFactsField(const LedgerRow &row, RowKind kindByText)
{
    const RowFacts &facts = row.facts;
    // Most rows have nothing to say.
    if (facts.kind == kindByText && !facts.source && facts.kept.isEmpty() && !facts.ownPrice &&
        !facts.ownMarkup && !facts.included && !facts.optional &&
        isTaxed(row) == taxedByDefault(facts.kind))
        return QString();
    QStringList written;
    if (facts.kind != kindByText || keepsReadable(facts.kept, KindKey, isKindName))
        written.append(fact(KindKey, rowKindName(facts.kind)));
    const bool taxed = isTaxed(row);
    // Measured against the default of the row's actual kind, not of kindByText: a kind written
    // above also changes which tax goes without saying.
    if (taxed != taxedByDefault(facts.kind) || keepsReadable(facts.kept, TaxKey, isTaxName))
        written.append(fact(TaxKey, taxed ? u"yes"_s : u"no"_s));
    // Written as a set, because readRowFacts takes a converted price only when all three pieces
    // are there.
    if (facts.source) {
        written.append(fact(SourceCurrencyKey, facts.source->currency));
        written.append(fact(SourcePriceKey, QString::fromStdString(facts.source->price.toPlain())));
        written.append(fact(RateKey, QString::fromStdString(facts.source->rate.toPlain())));
    }
    // A price of zero is written too: having a price of its own is different from having none.
    if (facts.ownPrice)
        written.append(fact(PriceKey, plainText(*facts.ownPrice)));
    if (facts.ownMarkup)
        written.append(fact(MarkupKey, plainText(*facts.ownMarkup)));
    if (facts.included)
        written.append(fact(IncludedKey, u"yes"_s));
    if (facts.optional)
        written.append(fact(OptionalKey, u"yes"_s));
    written.append(facts.kept);
    return written.join(u';');
}

// Leaves one of three states. A recorded locale of another form sets m_recorded; one of the user's
// form sets neither format; no locale, or a name this system does not know, sets m_other.
FileNumbers::FileNumbers(const QString &recordedLocale, const QLocale &user)
    : m_user(user)
{
    if (const std::optional<QLocale> recorded = localeNamed(recordedLocale)) {
        // When the recorded form is the user's own there is nothing to guess, so no text is tried
        // in another form.
        if (!sameForm(*recorded, user)) {
            m_recorded.emplace(*recorded);
        }
        return;
    }
    // The two forms quotes are written in: each is the other's other.
    if (user.decimalPoint() == u","_s)
        m_other.emplace(QLocale(QLocale::English, QLocale::UnitedStates));
    else
        m_other.emplace(QLocale(QLocale::German, QLocale::Germany));
}

std::optional<Decimal> FileNumbers::read(const QString &text, bool &foreign) const
{
    foreign = false;
    // A number of more digits than a number holds, in the user's form, fails as it always did.
    if (!m_recorded) {
        // The user's form wins when no locale is recorded: a text that reads in both forms is
        // taken as the user would read it, and stays as written.
        if (std::optional<Decimal> value = m_user.read(text))
            return value; // already the user's
    }
    try {
        std::optional<Decimal> value;
        // A recorded locale is asked before the user's. With German recorded, "1,5" is one and a
        // half, whatever the user's own form would make of it.
        if (m_recorded)
            value = m_recorded->read(text);
        else if (m_other)
            value = m_other->read(text);
        if (value) {
            // Set only together with a value, which is why cost and quantity may dereference
            // theirs once it is true.
            foreign = true;
            return value;
        }
    } catch (const AppError &) {
        // In another form, more digits than a number holds: left as it stands.
    }
    // A text that was no number where it was written stays as it stands, and counts as what
    // it is here, as the ledger will read it.
    return m_recorded ? m_user.read(text) : std::nullopt;
}

// Only a number read in another form is rewritten. 12.5 equals itself rounded to two places and is
// shown as money; 0.125 does not, and is written plain so that its last digit survives.
FileNumbers::Number FileNumbers::cost(const QString &text) const
{
    bool foreign = false;
    const std::optional<Decimal> value = read(text, foreign);
    if (!foreign)
        return {text, value};
    // Cents as money; a finer cost keeps every digit.
    return {value->rounded(2) == *value ? m_user.money(*value) : m_user.plain(*value), value};
}

FileNumbers::Number FileNumbers::quantity(const QString &text) const
{
    bool foreign = false;
    const std::optional<Decimal> value = read(text, foreign);
    // The value is dereferenced only after a conversion; a quantity that could not be read has
    // none, and its text passes through.
    return {foreign ? m_user.plain(*value) : text, value};
}

} // namespace QuoteFacts
