/*
 * Checks a table of exchange rates in which each rate says what one unit of a currency is worth in
 * the currency of new quotes. The table is written to settings as text and loaded back, converts
 * between two currencies, moves to another base currency, and takes new rates from typed rows or
 * from a prompt. Checks answer with a message for the user, and an empty string means the input
 * was accepted. The fixture's tests share a settings store between saving and loading; the others
 * work on tables in memory.
 */
#include "document/currency_rates.h"
#include "document/settings_store.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Unwraps the parse result without a check, so it suits only literals that fromPlain can read.
Decimal dec(const char *plain)
{
    return Decimal::fromPlain(plain).value();
}

// Here the comma is the decimal mark and the point groups thousands, so 1.08 is typed as 1,08.
const QLocale German(QLocale::German, QLocale::Germany);
// Differs from Today so that a date given with a rate can be told from the date filled in for a
// row without one.
const QDate Day(2026, 12, 1);
const QDate Today(2026, 12, 18);

class CurrencyRatesTest : public ::testing::Test
{
protected:
    // Reads the raw text past CurrencyRates::load, so a test can pin the stored format itself.
    QString stored() const
    {
        return store.ReadSetting(programKeyPath(), currencyRatesValueName()).toString();
    }
    // Plants text as if it had been saved earlier. It also creates the key that
    // BrokenEntriesAreSkipped then uses for its second value.
    void storeText(const QString &value)
    {
        store.CreateSettingKey(programKeyPath());
        store.WriteSetting(programKeyPath(), currencyRatesValueName(), value,
                           SettingsStore::Kind::Text);
    }

    SettingsStore store{TestEnvironment::freshFolder() + u"/settings.ini"_s};
};

// Kept in the C locale's form with ISO days, whatever the user's locale; read back the same.
TEST_F(CurrencyRatesTest, StoreAndLoadGiveBackTheSameTable)
{
    // The destructor puts English (United States) back however the test ends.
    // BrokenEntriesAreSkipped counts on that default when it expects USD.
    struct GermanLocale
    {
        GermanLocale() { QLocale::setDefault(German); }
        ~GermanLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    } german;

    // Nothing stored: no rates, new quotes in the locale's currency.
    EXPECT_EQ(CurrencyRates::load(store), CurrencyRates(u"EUR"_s));
    EXPECT_EQ(CurrencyRates::load(store).newQuoteCurrency(), u"EUR"_s);

    // Codes are accepted in lower case and kept in capitals, as the stored text below shows.
    CurrencyRates rates(u"usd"_s);
    EXPECT_EQ(rates.setRate(u"eur"_s, dec("1.08"), Day), QString());
    EXPECT_EQ(rates.setRate(u"GBP"_s, dec("1.2675"), Today), QString());
    rates.store(store);
    EXPECT_EQ(stored(), u"EUR 1.08 2026-12-01;GBP 1.2675 2026-12-18"_s);
    // The currency of new quotes has a setting of its own, apart from the list of rates.
    EXPECT_EQ(store.ReadSetting(programKeyPath(), newQuoteCurrencyValueName()).toString(),
              u"USD"_s);
    EXPECT_EQ(CurrencyRates::load(store), rates);

    // A new rate replaces the old one in its place; a removed one is gone from the store too.
    rates.setRate(u"EUR"_s, dec("1.1"), Today);
    rates.remove(u"GBP");
    // Neither setRate nor remove is handed the settings store, so the changes need this second
    // call to be saved.
    rates.store(store);
    EXPECT_EQ(stored(), u"EUR 1.1 2026-12-18"_s);
    EXPECT_EQ(CurrencyRates::load(store).entries().size(), 1u);
}

// An entry someone broke costs only itself.
TEST_F(CurrencyRatesTest, BrokenEntriesAreSkipped)
{
    // Dropped here are a four-letter code, a zero, a negative rate, a decimal comma, a day in
    // words, a missing day, an empty entry, a rate with 11 decimals and one of 45 digits. The
    // second EUR loses to the first. Extra spaces do no harm, so CAD is kept.
    storeText(u"EUR 1.08 2026-12-01;EURO 2 2026-12-01;GBP 0 2026-12-01;CHF -1 2026-12-01;"
              "JPY 1,5 2026-12-01;SEK 0.09 yesterday;NOK 0.09;;  CAD   0.73   2026-11-30 ;"
              "EUR 9 2026-12-01;DKK 1.12345678901 2026-12-01;AUD "_s +
              QString(45, u'9') + u" 2026-12-01"_s);
    // This is no three-letter code, so loading falls back to the locale's currency.
    store.WriteSetting(programKeyPath(), newQuoteCurrencyValueName(), u"dollars"_s,
                       SettingsStore::Kind::Text);
    const CurrencyRates rates = CurrencyRates::load(store);
    const std::vector<CurrencyRate> expected = {{u"EUR"_s, dec("1.08"), Day},
                                                {u"CAD"_s, dec("0.73"), QDate(2026, 11, 30)}};
    EXPECT_EQ(rates.entries(), expected);
    EXPECT_EQ(rates.newQuoteCurrency(), u"USD"_s); // the test run's locale
}

TEST(CurrencyRateProblems, SayWhatIsWrongInTheUsersForm)
{
    EXPECT_EQ(currencyCodeProblem(u" eur "_s), QString());
    EXPECT_EQ(currencyCodeProblem(u"EURO"_s),
              u"\"EURO\" is no currency code: a code is three letters, such as EUR."_s);
    EXPECT_EQ(currencyCodeProblem(u"\u20AC"_s),
              u"\"\u20AC\" is no currency code: a code is three letters, such as EUR."_s);
    // Spaces alone count as nothing entered and get a message of their own, not the one that
    // quotes the text.
    EXPECT_EQ(currencyCodeProblem(u"  "_s),
              u"Enter the currency's code, three letters such as EUR."_s);

    // The sample number follows the locale passed in: 1.08 by default in this run, 1,08 for
    // German.
    const QString notAbove0 = u"The rate of EUR must be a number above 0, such as 1.08."_s;
    EXPECT_EQ(rateProblem(u"EUR"_s, dec("1.08")), QString());
    EXPECT_EQ(rateProblem(u"EUR"_s, dec("0")), notAbove0);
    EXPECT_EQ(rateProblem(u"EUR"_s, dec("-1.08")), notAbove0);
    // No value stands for text that could not be read as a number; it gets the same message as
    // zero.
    EXPECT_EQ(rateProblem(u"EUR"_s, std::nullopt), notAbove0);
    EXPECT_EQ(rateProblem(u"EUR"_s, dec("0"), German),
              u"The rate of EUR must be a number above 0, such as 1,08."_s);
    // Seven decimals pass; the next rate has 11, one over the limit of 10.
    EXPECT_EQ(rateProblem(u"IDR"_s, dec("0.0000625")), QString());
    EXPECT_EQ(rateProblem(u"IDR"_s, dec("0.00006251234")),
              u"The rate of IDR has more than 10 decimals."_s);

    // setRate returns the same messages as the separate checks, and a refused rate leaves the
    // table as it was.
    CurrencyRates rates(u"USD"_s);
    EXPECT_EQ(rates.setRate(u"EU"_s, dec("1"), Today),
              u"\"EU\" is no currency code: a code is three letters, such as EUR."_s);
    EXPECT_EQ(rates.setRate(u"EUR"_s, dec("0"), Today), notAbove0);
    EXPECT_TRUE(rates.entries().empty());
}

// Rates are in the currency of new quotes; a quote in another currency goes through its rate.
TEST(CurrencyRatesBetween, GoThroughTheCurrencyOfNewQuotes)
{
    CurrencyRates rates(u"USD"_s);
    rates.setRate(u"EUR"_s, dec("1.08"), Today);
    rates.setRate(u"GBP"_s, dec("1.27"), Today);
    // GBP to EUR is 1.27 / 1.08 = 1.17592592..., and USD to EUR is 1 / 1.08 = 0.92592592..., both
    // rounded to 10 decimals. A currency against itself is 1 even when it has no rate, as with
    // CHF. Otherwise a missing rate on either side gives no result.
    const struct
    {
        const char16_t *from;
        const char16_t *to;
        std::optional<Decimal> rate;
    } cases[] = {
        {u"EUR", u"USD", dec("1.08")},
        {u"USD", u"USD", dec("1")},
        {u"CHF", u"CHF", dec("1")},
        {u"GBP", u"EUR", dec("1.1759259259")},
        {u"USD", u"EUR", dec("0.9259259259")},
        {u"CHF", u"USD", std::nullopt},
        {u"EUR", u"CHF", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.from).toStdString() + " to " +
                     QString::fromUtf16(c.to).toStdString());
        EXPECT_EQ(rates.rateBetween(QString::fromUtf16(c.from), QString::fromUtf16(c.to)), c.rate);
    }
}

// Another currency of new quotes takes the rates over, each worked out again in it; without a
// rate for it there is nothing to work them out from.
TEST(CurrencyRatesBetween, MoveToAnotherCurrencyOfNewQuotes)
{
    CurrencyRates rates(u"USD"_s);
    const QDate earlier(2026, 11, 30);
    // The two days differ so that the test can see which day each rate carries after the move.
    rates.setRate(u"EUR"_s, dec("1.25"), earlier);
    rates.setRate(u"GBP"_s, dec("1.5"), Today);
    const std::optional<CurrencyRates> inEuros = rates.rebasedTo(u"eur"_s);
    ASSERT_TRUE(inEuros);
    EXPECT_EQ(inEuros->newQuoteCurrency(), u"EUR"_s);
    ASSERT_EQ(inEuros->entries().size(), 2u);
    // The old base takes the place of EUR in the list, at 1 / 1.25 = 0.8. It carries the day of
    // the EUR rate, since it is worked out from that one alone.
    EXPECT_EQ(inEuros->entries()[0], (CurrencyRate{u"USD"_s, dec("0.8"), earlier}));
    // 1.5 / 1.25 = 1.2, and GBP keeps its own day.
    EXPECT_EQ(inEuros->entries()[1], (CurrencyRate{u"GBP"_s, dec("1.2"), Today}));
    EXPECT_EQ(rates.rebasedTo(u"USD"_s), rates);
    EXPECT_EQ(rates.rebasedTo(u"CHF"_s), std::nullopt);
    // An empty table has nothing to convert, so it can move to a currency it has no rate for.
    EXPECT_EQ(CurrencyRates(u"USD"_s).rebasedTo(u"CHF"_s), CurrencyRates(u"CHF"_s));
}

// The Options table as typed: rates in the user's locale, codes in any case, empty rows left out.
TEST(TypedRates, AreReadInTheUsersLocaleAndRefusedWhole)
{
    CurrencyRates rates(u"USD"_s);
    // CHF is missing from the typed rows, so its absence afterwards shows that the rows replace
    // the table and are not merged into it.
    rates.setRate(u"CHF"_s, dec("1.1"), Day);
    const CurrencyRates before = rates;

    EXPECT_EQ(readTypedRates(
                  {{u" eur"_s, u"1,08"_s, Day}, {u""_s, u" "_s, {}}, {u"GBP"_s, u"1.234,5"_s, {}}},
                  u"usd"_s, Today, rates, German),
              QString());
    // GBP was typed without a day and gets Today; 1.234,5 in German form reads as 1234.5.
    const std::vector<CurrencyRate> expected = {{u"EUR"_s, dec("1.08"), Day},
                                                {u"GBP"_s, dec("1234.5"), Today}};
    EXPECT_EQ(rates.entries(), expected);
    EXPECT_EQ(rates.newQuoteCurrency(), u"USD"_s);

    // Duplicates are found after the codes are put in capitals, so eur clashes with EUR. The base
    // currency is refused even at its true rate of 1. A row with only one of its two texts filled
    // in is not an empty row and is refused as well.
    const struct
    {
        std::vector<TypedRate> rows;
        QString problem;
    } refused[] = {
        {{{u"EUR"_s, u"1.08"_s, Day}, {u"eur"_s, u"1.1"_s, Day}},
         u"EUR is in the table twice: keep one rate for it."_s},
        {{{u"USD"_s, u"1"_s, Day}}, u"USD is the currency of new quotes: it needs no rate."_s},
        {{{u"EUR"_s, u"0"_s, Day}}, u"The rate of EUR must be a number above 0, such as 1.08."_s},
        {{{u"EUR"_s, u"-1.08"_s, Day}},
         u"The rate of EUR must be a number above 0, such as 1.08."_s},
        {{{u"EUR"_s, u""_s, Day}}, u"The rate of EUR must be a number above 0, such as 1.08."_s},
        {{{u""_s, u"1.08"_s, Day}}, u"Enter the currency's code, three letters such as EUR."_s},
        {{{u"EURO"_s, u"1.08"_s, Day}},
         u"\"EURO\" is no currency code: a code is three letters, such as EUR."_s},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.problem.toStdString());
        // A new copy for each case, so that one case cannot affect the next; a refusal must leave
        // it untouched, the CHF rate included.
        CurrencyRates kept = before;
        EXPECT_EQ(readTypedRates(c.rows, u"USD"_s, Today, kept,
                                 QLocale(QLocale::English, QLocale::UnitedStates)),
                  c.problem);
        EXPECT_EQ(kept, before);
    }
}

// A rate asked for at a copy is kept as every rate is: in the currency of new quotes.
TEST(AskForRate, KeepsAValidAnswerAndSaysWhyThereIsNone)
{
    const QString prompt = u"Enter the rate of EUR in USD (1 EUR = ? USD):"_s;
    CurrencyRates rates(u"USD"_s);
    ScriptedDialogs dialogs;
    // Answers are queued before the call, because askForRate takes its answer from the dialogs
    // while it runs.
    dialogs.queueInput(u"1.08"_s);
    RateAnswer answer = askForRate(dialogs, rates, u"EUR"_s, u"USD"_s, Today);
    EXPECT_EQ(answer.rate, dec("1.08"));
    EXPECT_EQ(answer.refusal, QString());
    // Stops the test here if no prompt was shown, since front() needs at least one.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text, prompt);
    EXPECT_EQ(rates.entries(), (std::vector<CurrencyRate>{{u"EUR"_s, dec("1.08"), Today}}));

    // Into a quote in euros: 1 GBP = 1.17 EUR is kept as 1.17 x 1.08 USD.
    dialogs.queueInput(u"1.17"_s);
    // Works only because the first answer stored a rate for EUR, which links the quote's currency
    // to USD. The caller gets 1.17 back as typed, while the table holds 1.2636.
    answer = askForRate(dialogs, rates, u"GBP"_s, u"EUR"_s, Today);
    EXPECT_EQ(answer.rate, dec("1.17"));
    EXPECT_EQ(rates.rateOf(u"GBP"), dec("1.2636"));

    // Cancelled, or an answer that is no rate: none, and nothing kept.
    const CurrencyRates before = rates;
    // The null string plays the cancelled prompt and gets a hint where to enter the rate; the
    // other three were typed and get the message about a wrong rate.
    for (const QString &typed : {QString(), u"0"_s, u"-2"_s, u"abc"_s}) {
        dialogs.queueInput(typed);
        answer = askForRate(dialogs, rates, u"CHF"_s, u"USD"_s, Today);
        EXPECT_EQ(answer.rate, std::nullopt);
        EXPECT_EQ(answer.refusal,
                  typed.isEmpty() ? u"There is no rate for CHF: enter one in Options, Currencies."_s
                                  : u"The rate of CHF must be a number above 0, such as 1.08."_s);
    }
    EXPECT_EQ(rates, before);
}

} // namespace
