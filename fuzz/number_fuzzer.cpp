// Reads two texts as numbers, as the ledger reads costs and quantities, and checks the exact
// decimal arithmetic and the money format against a reference of our own that works on digit
// strings, the way one does sums on paper:
// - a number's plain text and its money text read back as the number (the money text as the
//   number rounded to the cent);
// - the money text is the number rounded to the cent, an exact half to the even cent;
// - a sum, a difference and a product are exactly the reference's, or overflow (error 6) only
//   where the operands or the result need more digits than an amount holds.
//
// The first byte chooses the locale; the rest, read as UTF-8, holds the two texts separated by
// the first line feed.

#include "fuzz_support.h"

#include "document/app_error.h"
#include "document/decimal.h"
#include "document/numbers.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "numbers: %s: %s\n", what, detail.c_str());
    std::abort();
}

// A number as digits and a count of decimals: value = digits * 10^-scale. Digits have no
// leading zeros (zero is "0"), and no trailing zeros while scale > 0.
struct Paper
{
    bool negative = false;
    std::string digits = "0";
    int scale = 0;

    void normalize()
    {
        while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
            --scale;
        }
        if (scale > 0 && digits == "0")
            scale = 0;
        const size_t first = digits.find_first_not_of('0');
        digits = first == std::string::npos ? "0" : digits.substr(first);
        if (digits == "0") {
            negative = false;
            scale = 0;
        }
    }
    // The plain text Decimal::toPlain gives.
    std::string plain() const
    {
        std::string text = digits;
        if (scale > 0) {
            if (static_cast<int>(text.size()) <= scale)
                text.insert(0, static_cast<size_t>(scale) + 1 - text.size(), '0');
            text.insert(text.size() - static_cast<size_t>(scale), 1, '.');
        }
        return negative ? '-' + text : text;
    }
    int integerDigits() const { return std::max(1, static_cast<int>(digits.size()) - scale); }
};

Paper fromPlain(const std::string &plain)
{
    Paper paper;
    std::string text = plain;
    if (!text.empty() && text.front() == '-') {
        paper.negative = true;
        text.erase(0, 1);
    }
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        paper.scale = static_cast<int>(text.size() - point - 1);
        text.erase(point, 1);
    }
    paper.digits = text.empty() ? "0" : text;
    paper.normalize();
    return paper;
}

// The digits at a larger scale (zero stays "0", so that lengths compare magnitudes).
std::string withZeros(const Paper &p, int scale)
{
    if (p.digits == "0")
        return p.digits;
    return p.digits + std::string(static_cast<size_t>(scale - p.scale), '0');
}

int compareMagnitude(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addMagnitudes(const std::string &a, const std::string &b)
{
    std::string sum;
    int carry = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int digit = x + y + carry;
        sum.insert(sum.begin(), static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    return sum;
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string &a, const std::string &b)
{
    std::string difference;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int digit =
            a[a.size() - 1 - i] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        digit += borrow * 10;
        difference.insert(difference.begin(), static_cast<char>('0' + digit));
    }
    return difference;
}

Paper add(const Paper &a, const Paper &b)
{
    Paper sum;
    sum.scale = std::max(a.scale, b.scale);
    const std::string x = withZeros(a, sum.scale);
    const std::string y = withZeros(b, sum.scale);
    if (a.negative == b.negative) {
        sum.negative = a.negative;
        sum.digits = addMagnitudes(x, y);
    } else if (compareMagnitude(x, y) >= 0) {
        sum.negative = a.negative;
        sum.digits = subtractMagnitudes(x, y);
    } else {
        sum.negative = b.negative;
        sum.digits = subtractMagnitudes(y, x);
    }
    sum.normalize();
    return sum;
}

Paper multiply(const Paper &a, const Paper &b)
{
    std::string product(a.digits.size() + b.digits.size(), '0');
    for (size_t i = a.digits.size(); i-- > 0;) {
        int carry = 0;
        for (size_t j = b.digits.size(); j-- > 0;) {
            const size_t at = i + j + 1;
            const int digit =
                (product[at] - '0') + (a.digits[i] - '0') * (b.digits[j] - '0') + carry;
            product[at] = static_cast<char>('0' + digit % 10);
            carry = digit / 10;
        }
        product[i] = static_cast<char>(product[i] + carry);
    }
    Paper result;
    result.negative = a.negative != b.negative;
    result.digits = product;
    result.scale = a.scale + b.scale;
    result.normalize();
    return result;
}

// The number rounded to two decimals, an exact half to the even neighbour.
Paper roundedToCents(const Paper &p)
{
    if (p.scale <= 2)
        return p;
    const size_t keep = p.digits.size() > static_cast<size_t>(p.scale - 2)
                            ? p.digits.size() - static_cast<size_t>(p.scale - 2)
                            : 0;
    std::string whole = keep > 0 ? p.digits.substr(0, keep) : "0";
    std::string dropped = p.digits.substr(keep);
    dropped.insert(0, static_cast<size_t>(p.scale - 2) - dropped.size(), '0');
    const std::string half = "5" + std::string(dropped.size() - 1, '0');
    const int against = compareMagnitude(dropped, half);
    const bool odd = (whole.back() - '0') % 2 == 1;
    if (against > 0 || (against == 0 && odd))
        whole = addMagnitudes(whole, "1");
    Paper rounded;
    rounded.negative = p.negative;
    rounded.digits = whole;
    rounded.scale = 2;
    rounded.normalize();
    return rounded;
}

struct Locales
{
    const QLocale locale;
    const NumberFormat numbers;
};

const Locales &localeFor(uint8_t choice)
{
    static const Locales locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         NumberFormat(QLocale(QLocale::English, QLocale::UnitedStates))},
        {QLocale(QLocale::German, QLocale::Germany),
         NumberFormat(QLocale(QLocale::German, QLocale::Germany))},
        {QLocale(QLocale::French, QLocale::France),
         NumberFormat(QLocale(QLocale::French, QLocale::France))},
        {QLocale(QLocale::Persian, QLocale::Iran),
         NumberFormat(QLocale(QLocale::Persian, QLocale::Iran))},
        {QLocale::c(), NumberFormat(QLocale::c())},
    };
    return locales[choice % (sizeof locales / sizeof locales[0])];
}

// Reads a text; a number too long to hold must be error 6 and nothing else.
std::optional<Decimal> readText(const NumberFormat &numbers, const QString &text)
{
    try {
        return numbers.read(text);
    } catch (const AppError &e) {
        if (e.number() != ErrorNumber::Overflow)
            fail("reading raised another error", std::to_string(e.number()));
        return std::nullopt;
    }
}

void checkOne(const NumberFormat &numbers, const Decimal &value)
{
    const Paper paper = fromPlain(value.toPlain());
    if (paper.plain() != value.toPlain())
        fail("plain text not normalized", value.toPlain());
    if (readText(numbers, numbers.plain(value)) != value)
        fail("plain text does not read back", value.toPlain());

    const Paper cents = roundedToCents(paper);
    const QString money = numbers.money(value);
    const std::optional<Decimal> shown = readText(numbers, money);
    if (!shown || shown->toPlain() != cents.plain())
        fail("money text is not the number rounded to the cent",
             value.toPlain() + " shows as " + money.toStdString() + ", not " + cents.plain());
}

// Runs an operation; overflow is allowed only where the reference says the digits run out.
template <typename Operation>
void checkOperation(const char *name, Operation operation, const Paper &expected, bool mayOverflow)
{
    try {
        const Decimal result = operation();
        if (result.toPlain() != expected.plain())
            fail(name, result.toPlain() + " instead of " + expected.plain());
    } catch (const AppError &e) {
        if (e.number() != ErrorNumber::Overflow || !mayOverflow)
            fail(name, "error " + std::to_string(e.number()) + " where the result is " +
                           expected.plain());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const NumberFormat &numbers = localeFor(data[0]).numbers;
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                            static_cast<qsizetype>(size - 1));
    const qsizetype feed = input.indexOf(u'\n');
    const std::optional<Decimal> a = readText(numbers, input.left(feed));
    if (!a)
        return 0;
    checkOne(numbers, *a);
    if (feed < 0)
        return 0;
    const std::optional<Decimal> b = readText(numbers, input.mid(feed + 1));
    if (!b)
        return 0;
    checkOne(numbers, *b);

    const Paper x = fromPlain(a->toPlain());
    const Paper y = fromPlain(b->toPlain());
    const int limit = Decimal::MaxDigits;
    const int scale = std::max(x.scale, y.scale);
    // Adding lines both up at the larger number of decimals.
    const bool sumMayOverflow = std::max(x.integerDigits(), y.integerDigits()) + scale + 1 > limit;
    checkOperation(
        "sum", [&] { return *a + *b; }, add(x, y), sumMayOverflow);
    Paper negativeY = y;
    negativeY.negative = !y.negative && y.digits != "0";
    checkOperation(
        "difference", [&] { return *a - *b; }, add(x, negativeY), sumMayOverflow);
    const Paper product = multiply(x, y);
    const bool productMayOverflow =
        static_cast<int>(x.digits.size() + y.digits.size()) > limit || x.scale + y.scale > limit;
    checkOperation(
        "product", [&] { return *a * *b; }, product, productMayOverflow);
    if (!productMayOverflow)
        checkOne(numbers, *a * *b);
    return 0;
}
