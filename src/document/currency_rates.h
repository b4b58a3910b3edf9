#pragma once

#include "decimal.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class Dialogs;
class SettingsStore;

// One rate the user keeps: one unit of the currency in the currency of new quotes, and the day
// it was set.
struct CurrencyRate
{
    QString code; // an ISO 4217 code, "EUR"
    Decimal rate;
    QDate setOn;

    friend bool operator==(const CurrencyRate &a, const CurrencyRate &b)
    {
        return a.code == b.code && a.rate == b.rate && a.setOn == b.setOn;
    }
};

// The exchange rates the user keeps in Options, "Currencies", and the currency new quotes are
// in, which every rate is given in. The user types the rates; nothing is ever fetched. Kept in
// the settings store under the program's key: numbers in the C locale's form, days as ISO dates,
// whatever the user's locale.
class CurrencyRates
{
public:
    // The decimals a rate between two currencies other than that of new quotes is worked out to.
    static constexpr int CrossRateDecimals = 10;
    // The most decimals a rate the user types may have.
    static constexpr int MaxRateDecimals = 10;

    // No rates; new quotes in the given currency (the locale's when it is no code).
    explicit CurrencyRates(const QString &newQuoteCurrency = QString());

    // The stored rates and currency of new quotes; an entry that cannot be read is left out,
    // and a missing or broken currency of new quotes is the locale's.
    static CurrencyRates load(const SettingsStore &store);
    // Writes them back, creating the program's key when it is missing.
    void store(SettingsStore &store) const;

    const QString &newQuoteCurrency() const { return m_newQuoteCurrency; }
    // A text that is no currency code is ignored.
    void setNewQuoteCurrency(const QString &code);

    // The rates in the order the user keeps them.
    const std::vector<CurrencyRate> &entries() const { return m_entries; }
    // The kept rate of one currency, nothing when there is none.
    std::optional<Decimal> rateOf(QStringView code) const;
    // Keeps a rate, replacing one the currency had (in its place), else after the others. A
    // rate that rateProblem() refuses is not kept: the sentence that says why is given back,
    // else the empty text.
    QString setRate(const QString &code, const Decimal &rate, const QDate &setOn);
    void remove(QStringView code);

    // One unit of `from` in `to`: 1 for the same currency; a kept rate when `to` is the
    // currency of new quotes; else through both kept rates (rate of from / rate of to, to
    // CrossRateDecimals). Nothing when a rate it needs is not kept, or the cross rate is out of
    // reach (nothing at ten decimals, or more digits than a number holds).
    std::optional<Decimal> rateBetween(QStringView from, QStringView to) const;

    // The same rates given in another currency of new quotes: each divided by that currency's
    // own rate, which goes, and the old currency of new quotes kept at one over it, each with
    // the day it was set. Nothing when the new currency has no rate (and there are rates to
    // move) or a rate comes out out of reach.
    std::optional<CurrencyRates> rebasedTo(const QString &code) const;

    friend bool operator==(const CurrencyRates &a, const CurrencyRates &b)
    {
        return a.m_newQuoteCurrency == b.m_newQuoteCurrency && a.m_entries == b.m_entries;
    }
    friend bool operator!=(const CurrencyRates &a, const CurrencyRates &b) { return !(a == b); }

private:
    QString m_newQuoteCurrency;
    std::vector<CurrencyRate> m_entries;
};

// Why a text will not do as a currency code, in a sentence for the user; empty when it is one.
QString currencyCodeProblem(const QString &text);
// Why a rate will not do for the currency: none, 0, negative, too many decimals. Empty when it
// will. The examples are in the locale's form.
QString rateProblem(const QString &code, const std::optional<Decimal> &rate,
                    const QLocale &locale = QLocale());

// A row of the rate table as the user typed it: the code and the rate in the user's locale, and
// the day shown beside them.
struct TypedRate
{
    QString code;
    QString rate;
    QDate setOn;
};

// Reads the table of Options, "Currencies": the rates in the rows' order, each code in
// capitals, a row without a day set on `today`. The first row that will not do (a code or
// rate refused, a currency twice) gives its sentence back and leaves `into` as it was; empty
// when every row was taken. Completely empty rows are skipped.
QString readTypedRates(const std::vector<TypedRate> &rows, const QString &newQuoteCurrency,
                       const QDate &today, CurrencyRates &into, const QLocale &locale = QLocale());

// "There is no rate for EUR: enter one in Options, Currencies."
QString noRateMessage(const QString &code);
// "Enter the rate of EUR in USD (1 EUR = ? USD):"
QString ratePromptText(const QString &from, const QString &to);

// What the user answered when asked for a rate: the rate, or the sentence that says why there is
// none (cancelled: noRateMessage; a rate that will not do: rateProblem's sentence).
struct RateAnswer
{
    std::optional<Decimal> rate;
    QString refusal;
};

// Asks for the rate of one unit of `from` in `to` (in the locale's form) and keeps a valid
// answer in the rates, set on `today`: as it is when `to` is the currency of new quotes, else
// through `to`'s own kept rate (to MaxRateDecimals); with neither kept, it serves this once.
RateAnswer askForRate(Dialogs &dialogs, CurrencyRates &rates, const QString &from,
                      const QString &to, const QDate &today, const QLocale &locale = QLocale());

// The program's key path and value names under which the rates and the currency of new quotes
// are kept.
QString currencyRatesValueName();
QString newQuoteCurrencyValueName();
