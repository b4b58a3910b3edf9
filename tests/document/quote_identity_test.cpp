#include "document/quote_document.h"
#include "document/quote_identity.h"
#include "document/settings_store.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QLocale Us(QLocale::English, QLocale::UnitedStates);
const QDate Today(2026, 3, 14);

class QuoteIdentity : public ::testing::Test
{
protected:
    QString folder = TestEnvironment::freshFolder();
    SettingsStore store{folder + u"/settings.ini"_s};

    QString stored(const QString &name) const
    {
        return store.ReadSetting(programKeyPath(), name).toString();
    }
    // A file that exists, as a saved quote's does.
    QString savedFile(const QString &name) const
    {
        const QString path = folder + u'/' + name;
        TestEnvironment::writeBytes(path, "quote");
        return path;
    }
    // A save to the path: the identity given, then the path made the quote's own.
    void save(QuoteDocument &doc, const QString &path, const QDate &today = Today)
    {
        giveQuoteIdentity(doc, store, path, today, Us);
        doc.setText(QuoteField::FileName, path);
    }
    void keep(const QString &markup, const QString &prefix, const QString &next,
              const QString &days)
    {
        ASSERT_TRUE(storeQuoteIdentitySettings(store, {markup, prefix, next, days}, Us));
    }
};

TEST_F(QuoteIdentity, TheFirstSaveGivesTheNextNumberTodayAndTheValidity)
{
    QuoteDocument first;
    save(first, folder + u"/a.vlt"_s);
    EXPECT_EQ(first.text(QuoteField::QuoteNumber), u"Q-2026-0001"_s);
    EXPECT_EQ(first.text(QuoteField::Date), u"3/14/26"_s);
    EXPECT_EQ(first.text(QuoteField::ValidUntil), u"4/13/26"_s); // 30 days
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"2"_s);

    // A later save, and Save As to another file, keep the number, the date and the validity.
    first.setText(QuoteField::ValidUntil, QString());
    save(first, folder + u"/a.vlt"_s, Today.addDays(5));
    save(first, folder + u"/copy.vlt"_s, Today.addDays(5));
    EXPECT_EQ(first.text(QuoteField::QuoteNumber), u"Q-2026-0001"_s);
    EXPECT_EQ(first.text(QuoteField::Date), u"3/14/26"_s);
    EXPECT_TRUE(first.text(QuoteField::ValidUntil).isEmpty());
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"2"_s);

    // The year is the quote date's; a date already given stays, and the validity counts from it.
    keep(u"0"_s, u"INV/"_s, u"12345"_s, u"14"_s);
    QuoteDocument second;
    second.setText(QuoteField::Date, u"12/30/25"_s);
    save(second, folder + u"/b.vlt"_s);
    EXPECT_EQ(second.text(QuoteField::QuoteNumber), u"INV/2025-12345"_s);
    EXPECT_EQ(second.text(QuoteField::Date), u"12/30/25"_s);
    EXPECT_EQ(second.text(QuoteField::ValidUntil), u"1/13/26"_s);
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"12346"_s);

    // A quote opened from its file is written as it was read: no number, date or validity of
    // its own making.
    QuoteDocument older;
    older.setText(QuoteField::FileName, folder + u"/old.vlt"_s);
    save(older, folder + u"/old.vlt"_s);
    EXPECT_EQ(older.text(QuoteField::QuoteNumber), QString());
    EXPECT_EQ(older.text(QuoteField::Date), QString());
    EXPECT_EQ(older.text(QuoteField::ValidUntil), QString());
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"12346"_s);

    // A new quote whose date cannot be read holds from today.
    QuoteDocument undated;
    undated.setText(QuoteField::Date, u"not a date"_s);
    save(undated, folder + u"/c.vlt"_s);
    EXPECT_EQ(undated.text(QuoteField::QuoteNumber), u"INV/2026-12346"_s);
    EXPECT_EQ(undated.text(QuoteField::ValidUntil), u"3/28/26"_s);
}

TEST(QuoteNumbering, ABrokenCounterStartsAtOneAndNoNumberIsGivenTwice)
{
    // Edited by hand, emptied or put back: the counter gives the next number not given yet.
    for (const QString &broken : {u"abc"_s, u"1.5"_s, u"-3"_s, QString(), u"2"_s}) {
        SCOPED_TRACE(broken.toStdString());
        const QString folder = TestEnvironment::freshFolder();
        SettingsStore store(folder + u"/settings.ini"_s);
        QuoteDocument given;
        giveQuoteIdentity(given, store, folder + u"/a.vlt"_s, Today, Us); // Q-2026-0001
        QuoteDocument typed;
        typed.setText(QuoteField::QuoteNumber, u"q-2026-0002 "_s); // as the user typed it
        giveQuoteIdentity(typed, store, folder + u"/b.vlt"_s, Today, Us);
        EXPECT_EQ(typed.text(QuoteField::QuoteNumber), u"q-2026-0002 "_s);

        store.WriteSetting(programKeyPath(), u"NextQuoteNumber"_s, broken,
                           SettingsStore::Kind::Text);
        // Options shows what is wrong with it.
        EXPECT_EQ(storedNextQuoteNumber(store, Us), broken.isEmpty() ? u"1"_s : broken);
        QuoteDocument next;
        giveQuoteIdentity(next, store, folder + u"/c.vlt"_s, Today, Us);
        EXPECT_EQ(next.text(QuoteField::QuoteNumber), u"Q-2026-0003"_s);
        EXPECT_EQ(store.ReadSetting(programKeyPath(), u"NextQuoteNumber"_s).toString(), u"4"_s);
    }
}

TEST_F(QuoteIdentity, ANumberAnotherFileCarriesIsShown)
{
    const QString office = savedFile(u"office.vlt"_s);
    QuoteDocument doc;
    save(doc, office); // Q-2026-0001
    const QString number = u"Q-2026-0001"_s;
    const QString warning = u"Quote number Q-2026-0001 is already used by "_s + office + u'.';

    EXPECT_EQ(quoteNumberUsedWarning(store, number, QString()), warning); // a new quote
    EXPECT_EQ(quoteNumberUsedWarning(store, u" q-2026-0001"_s, folder + u"/other.vlt"_s),
              u"Quote number q-2026-0001 is already used by "_s + office + u'.');
    EXPECT_TRUE(quoteNumberUsedWarning(store, number, office).isEmpty()); // its own file
    EXPECT_TRUE(quoteNumberUsedWarning(store, u"Q-2026-0002"_s, QString()).isEmpty());
    EXPECT_TRUE(quoteNumberUsedWarning(store, QString(), QString()).isEmpty());

    // Saved as a copy, the number is the copy's; the first file carries it too.
    const QString copy = savedFile(u"copy;with space%.vlt"_s);
    save(doc, copy);
    EXPECT_TRUE(quoteNumberUsedWarning(store, number, copy).isEmpty());
    EXPECT_EQ(quoteNumberUsedBy(store, number, office), copy);
    // A file gone since carries nothing.
    QFile::remove(copy);
    EXPECT_TRUE(quoteNumberUsedBy(store, number, office).isEmpty());
}

TEST_F(QuoteIdentity, SettingsAreKeptOnlyWhenEveryOneDoes)
{
    // What new quotes start from before anything is kept.
    EXPECT_EQ(storedNewQuoteMarkup(store, Us), u"0"_s);
    EXPECT_EQ(storedQuoteNumberPrefix(store), u"Q-"_s);
    EXPECT_EQ(storedNextQuoteNumber(store, Us), u"1"_s);
    EXPECT_EQ(storedQuoteValidDays(store, Us), u"30"_s);

    keep(u"18.5"_s, u" QT-"_s, u"42"_s, u"0"_s);
    EXPECT_EQ(stored(u"NewQuoteMarkup"_s), u"18.5"_s);
    EXPECT_EQ(storedQuoteNumberPrefix(store), u"QT-"_s);
    EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"42"_s);
    EXPECT_EQ(storedQuoteValidDays(store, Us), u"0"_s);
    // Shown as the user's locale writes numbers.
    EXPECT_EQ(storedNewQuoteMarkup(store, QLocale(QLocale::German, QLocale::Germany)), u"18,5"_s);
    QuoteDocument doc;
    takeNewQuoteMarkup(doc, store);
    EXPECT_EQ(doc.text(QuoteField::Markup), u"18.5"_s);

    const struct
    {
        QuoteIdentityInput input;
    } refused[] = {
        {{u"-100"_s, u"X"_s, u"7"_s, u"30"_s}},       {{u"5"_s, u"X"_s, u"seven"_s, u"30"_s}},
        {{u"5"_s, u"X"_s, u"0"_s, u"30"_s}},          {{u"5"_s, u"X"_s, u"7.5"_s, u"30"_s}},
        {{u"5"_s, u"X"_s, u"1000000000"_s, u"30"_s}}, {{u"5"_s, u"X"_s, u"7"_s, u"-1"_s}},
    };
    for (const auto &r : refused) {
        EXPECT_FALSE(storeQuoteIdentitySettings(store, r.input, Us))
            << r.input.markup.toStdString() << ' ' << r.input.nextNumber.toStdString();
        EXPECT_EQ(stored(u"NextQuoteNumber"_s), u"42"_s);
        EXPECT_EQ(storedQuoteNumberPrefix(store), u"QT-"_s);
    }
    EXPECT_EQ(nextQuoteNumberWarning(u"seven"_s, Us),
              u"The next number must be a whole number from 1 to 999,999,999."_s);
    EXPECT_TRUE(nextQuoteNumberWarning(u"1,042"_s, Us).isEmpty());
    EXPECT_EQ(quoteValidDaysWarning(u"-1"_s, Us),
              u"The days a quote is valid for must be a whole number from 0 to 3,650."_s);

    // A markup broken in the store starts new quotes at none.
    store.WriteSetting(programKeyPath(), u"NewQuoteMarkup"_s, u"-150"_s, SettingsStore::Kind::Text);
    EXPECT_EQ(storedNewQuoteMarkup(store, Us), u"0"_s);
}

} // namespace

// The prefix is the user's text as it stands, "%" and all; the counter has at least four digits.
TEST(QuoteNumbering, TheNumberIsThePrefixTheYearAndTheCounter)
{
    EXPECT_EQ(quoteNumberText(u"Q-"_s, 2026, 42), u"Q-2026-0042"_s);
    EXPECT_EQ(quoteNumberText(u"Q%2%3/"_s, 2026, 123456), u"Q%2%3/2026-123456"_s);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(readNextQuoteNumber(u"1.000"_s, german), 1000);
    EXPECT_FALSE(readNextQuoteNumber(u"123456789012345678901234567890123456789012"_s, german));
}
