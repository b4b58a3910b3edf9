/*
 * Keeps the user's exchange rates as a list with at most one entry a currency, each rate positive
 * and within MaxRateDecimals. Text from the settings store and from the rate table is checked by
 * the same rateProblem before it reaches the list, and setRate checks again for every other
 * caller. Conversions divide one kept rate by another, with the currency of new quotes counting as
 * 1, so changing that currency means recomputing the list, which rebasedTo does on a copy.
 */
#include "currency_rates.h"

#include "app_error.h"
#include "currency.h"
#include "dialogs.h"
#include "numbers.h"
#include "settings_store.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// How many digits a rate has after its decimal point.
int decimalsOf(const Decimal &rate)
{
    const std::string digits = rate.absoluteDigits();
    const size_t point = digits.find('.');
    // For "1.08" the size is 4 and the point is at 1, which gives 2 decimals.
    return point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
}

// One stored entry: "EUR 1.08 2026-12-18". Nothing when any part of it does not read.
std::optional<CurrencyRate> readEntry(const QString &text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // The code is not normalised here, so a stored entry with "eur" in small letters is dropped.
    if (parts.size() != 3 || !Currency::isCode(parts[0]))
        return std::nullopt;
    std::optional<Decimal> rate;
    try {
        rate = Decimal::fromPlain(parts[1].toStdString());
    } catch (const AppError &) {
        return std::nullopt;
    }
    const QDate setOn = QDate::fromString(parts[2], Qt::ISODate);
    // A number that parses can still be refused, such as 0 or one with eleven decimals; letting a
    // 0 in would make later divisions by it fail.
    if (!rate || !rateProblem(parts[0], rate).isEmpty() || !setOn.isValid())
        return std::nullopt;
    return CurrencyRate{parts[0], *rate, setOn};
}

} // namespace

QString currencyRatesValueName()
{
    return u"CurrencyRates"_s;
}

QString newQuoteCurrencyValueName()
{
    return u"NewQuoteCurrency"_s;
}

CurrencyRates::CurrencyRates(const QString &newQuoteCurrency)
    : m_newQuoteCurrency(Currency::code(newQuoteCurrency))
{
    // Whatever text was given, the member ends up holding a well-formed code, which the
    // comparisons in rateBetween and rebasedTo rely on.
    if (m_newQuoteCurrency.isEmpty())
        m_newQuoteCurrency = Currency::ofLocale();
}

CurrencyRates CurrencyRates::load(const SettingsStore &store)
{
    CurrencyRates rates(
        store.ReadSetting(programKeyPath(), newQuoteCurrencyValueName()).toString());
    const QString stored = store.ReadSetting(programKeyPath(), currencyRatesValueName()).toString();
    for (const QString &text : stored.split(u';', Qt::SkipEmptyParts)) {
        // A broken entry (edited by hand, cut short) costs only itself; a currency given twice
        // keeps its first rate.
        const std::optional<CurrencyRate> entry = readEntry(text);
        if (entry && !rates.rateOf(entry->code))
            rates.m_entries.push_back(*entry);
    }
    return rates;
}

void CurrencyRates::store(SettingsStore &store) const
{
    QStringList entries;
    for (const CurrencyRate &entry : m_entries)
        entries.append(u"%1 %2 %3"_s.arg(entry.code, QString::fromStdString(entry.rate.toPlain()),
                                         entry.setOn.toString(Qt::ISODate)));
    // The key is created before the two writes that go under it. An empty list is written too, so
    // that rates the user removed do not come back at the next load.
    store.CreateSettingKey(programKeyPath());
    store.WriteSetting(programKeyPath(), newQuoteCurrencyValueName(), m_newQuoteCurrency,
                       SettingsStore::Kind::Text);
    store.WriteSetting(programKeyPath(), currencyRatesValueName(), entries.join(u';'),
                       SettingsStore::Kind::Text);
}

// Only the code changes: the kept rates stay as numbers in the former currency. Use rebasedTo when
// they have to keep their meaning.
void CurrencyRates::setNewQuoteCurrency(const QString &code)
{
    const QString currency = Currency::code(code);
    if (!currency.isEmpty())
        m_newQuoteCurrency = currency;
}

std::optional<Decimal> CurrencyRates::rateOf(QStringView code) const
{
    for (const CurrencyRate &entry : m_entries) {
        if (entry.code == code)
            return entry.rate;
    }
    return std::nullopt;
}

QString CurrencyRates::setRate(const QString &code, const Decimal &rate, const QDate &setOn)
{
    // The code is checked first, so the sentence about the rate can name a proper code. Both
    // checks run before the list is touched, so a refused call changes nothing.
    QString problem = currencyCodeProblem(code);
    if (problem.isEmpty())
        problem = rateProblem(Currency::code(code), rate);
    if (!problem.isEmpty())
        return problem;
    const CurrencyRate entry{Currency::code(code), rate, setOn};
    // Replacing in place keeps the user's order and the rule of one entry a currency, which lets
    // rateOf stop at the first match.
    for (CurrencyRate &kept : m_entries) {
        if (kept.code == entry.code) {
            kept = entry;
            return QString();
        }
    }
    m_entries.push_back(entry);
    return QString();
}

void CurrencyRates::remove(QStringView code)
{
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(),
                       [code](const CurrencyRate &entry) { return entry.code == code; }),
        m_entries.end());
}

std::optional<Decimal> CurrencyRates::rateBetween(QStringView from, QStringView to) const
{
    // This comes before any lookup, so a currency converts to itself at 1 even when no rate is
    // kept for it.
    if (from == to)
        return Decimal::fromPlain("1");
    // Every kept rate is in the currency of new quotes, whose own rate is 1.
    const auto rateInNewQuoteCurrency = [this](QStringView code) -> std::optional<Decimal> {
        if (code == m_newQuoteCurrency)
            return Decimal::fromPlain("1");
        return rateOf(code);
    };
    const std::optional<Decimal> fromRate = rateInNewQuoteCurrency(from);
    const std::optional<Decimal> toRate = rateInNewQuoteCurrency(to);
    if (!fromRate || !toRate)
        return std::nullopt;
    // The kept rate goes back as it is, without a division that could round it.
    if (to == m_newQuoteCurrency)
        return fromRate;
    try {
        // With EUR kept at 1.08 and GBP at 1.35, one EUR is 1.08 / 1.35 = 0.8 GBP. From the
        // currency of new quotes the dividend is 1, so a kept rate of 1.25 gives 0.8.
        const Decimal cross = fromRate->dividedBy(*toRate, CrossRateDecimals);
        // A rate so small that it rounds to nothing is no rate either.
        if (!cross.isPositive())
            return std::nullopt;
        return cross;
    } catch (const AppError &) {
        return std::nullopt; // a cross rate of more digits than a number holds
    }
}

QString currencyCodeProblem(const QString &text)
{
    if (!Currency::code(text).isEmpty())
        return QString();
    if (text.trimmed().isEmpty())
        return u"Enter the currency's code, three letters such as EUR."_s;
    return u"\"%1\" is no currency code: a code is three letters, such as EUR."_s.arg(
        text.trimmed());
}

QString rateProblem(const QString &code, const std::optional<Decimal> &rate, const QLocale &locale)
{
    const NumberFormat numbers(locale);
    // The test for a missing rate has to stay first, since the decimals check below dereferences
    // it.
    if (!rate || !rate->isPositive())
        return u"The rate of %1 must be a number above 0, such as %2."_s.arg(
            code, numbers.plain(*Decimal::fromPlain("1.08")));
    if (decimalsOf(*rate) > CurrencyRates::MaxRateDecimals)
        return u"The rate of %1 has more than %2 decimals."_s.arg(
            code, QString::number(CurrencyRates::MaxRateDecimals));
    return QString();
}

// Works on a new object, so a failure part way leaves these rates as they were. With USD as the
// old currency, EUR at 1.25 and GBP at 1.5, moving to EUR gives USD 1 / 1.25 = 0.8 and GBP 1.5 /
// 1.25 = 1.2.
std::optional<CurrencyRates> CurrencyRates::rebasedTo(const QString &code) const
{
    const QString base = Currency::code(code);
    if (base.isEmpty())
        return std::nullopt;
    if (base == m_newQuoteCurrency)
        return *this;
    CurrencyRates rebased(base);
    // With nothing to convert, the new currency needs no rate of its own.
    if (m_entries.empty())
        return rebased;
    const auto own =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&base](const CurrencyRate &entry) { return entry.code == base; });
    if (own == m_entries.end())
        return std::nullopt;
    try {
        for (const CurrencyRate &entry : m_entries) {
            const Decimal rate =
                entry.code == base ? Decimal::fromPlain("1")->dividedBy(own->rate, MaxRateDecimals)
                                   : entry.rate.dividedBy(own->rate, MaxRateDecimals);
            // The old currency takes the place and the day of the entry that goes, so the order of
            // the list is kept.
            const QString code = entry.code == base ? m_newQuoteCurrency : entry.code;
            // A quotient that rounds to 0 is refused by setRate, and one such entry gives up the
            // whole move instead of silently losing a rate.
            if (!rebased.setRate(code, rate, entry.setOn).isEmpty())
                return std::nullopt;
        }
    } catch (const AppError &) {
        return std::nullopt; // a rate of more digits than a number holds
    }
    return rebased;
}

QString readTypedRates(const std::vector<TypedRate> &rows, const QString &newQuoteCurrency,
                       const QDate &today, CurrencyRates &into, const QLocale &locale)
{
    // Rows are gathered in a separate object and moved into the caller's only after the last one
    // passed, so an error in any row leaves the caller's rates alone.
    CurrencyRates read(newQuoteCurrency);
    const NumberFormat numbers(locale);
    for (const TypedRate &row : rows) {
        // Only a row with both fields blank is skipped; a rate typed without a code goes on and is
        // refused.
        if (row.code.trimmed().isEmpty() && row.rate.trimmed().isEmpty())
            continue;
        if (QString problem = currencyCodeProblem(row.code); !problem.isEmpty())
            return problem;
        const QString code = Currency::code(row.code);
        if (code == read.newQuoteCurrency())
            return u"%1 is the currency of new quotes: it needs no rate."_s.arg(code);
        // Without this check setRate would quietly replace the earlier row's rate with the later
        // one.
        if (read.rateOf(code))
            return u"%1 is in the table twice: keep one rate for it."_s.arg(code);
        const std::optional<Decimal> rate = numbers.readQuietly(row.rate);
        if (QString problem = rateProblem(code, rate, locale); !problem.isEmpty())
            return problem;
        // The result can be ignored because the code and the rate have already passed the checks
        // setRate makes.
        read.setRate(code, *rate, row.setOn.isValid() ? row.setOn : today);
    }
    into = std::move(read);
    return QString();
}

QString noRateMessage(const QString &code)
{
    return u"There is no rate for %1: enter one in Options, Currencies."_s.arg(code);
}

QString ratePromptText(const QString &from, const QString &to)
{
    return u"Enter the rate of %1 in %2 (1 %1 = ? %2):"_s.arg(from, to);
}

RateAnswer askForRate(Dialogs &dialogs, CurrencyRates &rates, const QString &from,
                      const QString &to, const QDate &today, const QLocale &locale)
{
    const QString answer = dialogs.inputBox(ratePromptText(from, to), u"Currency Rate"_s, {});
    // Cancelling and confirming a blank answer are treated alike.
    if (answer.trimmed().isEmpty())
        return {std::nullopt, noRateMessage(from)};
    const std::optional<Decimal> rate = NumberFormat(locale).readQuietly(answer);
    if (QString problem = rateProblem(from, rate, locale); !problem.isEmpty())
        return {std::nullopt, problem};

    // Kept as every rate is kept: in the currency of new quotes. A rate that comes out of that
    // as 0 or too large is used this once and not kept.
    const QString base = rates.newQuoteCurrency();
    try {
        if (to == base) {
            rates.setRate(from, *rate, today);
        } else if (const std::optional<Decimal> toRate = rates.rateOf(to)) {
            // The typed rate is in the other currency, so it is multiplied by that one's kept
            // rate: EUR at 0.8 GBP, with GBP kept at 1.35, is kept as 1.08. When the typed rate is
            // for the currency of new quotes itself, the kept rate stays unchanged and the answer
            // serves only this once.
            if (from != base)
                rates.setRate(from, (*rate * *toRate).rounded(CurrencyRates::MaxRateDecimals),
                              today);
        } else if (from == base) {
            // Here the rate is known the other way round, so its inverse is kept: 1 USD = 1.25 EUR
            // keeps EUR at 0.8 when new quotes are in USD.
            rates.setRate(to,
                          Decimal::fromPlain("1")->dividedBy(*rate, CurrencyRates::MaxRateDecimals),
                          today);
        }
    } catch (const AppError &) {
    }
    // The caller gets the rate exactly as typed, whether or not a rounded or inverted form of it
    // was kept.
    return {rate, QString()};
}
