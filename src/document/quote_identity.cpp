#include "quote_identity.h"

#include "app_error.h"

#include "numbers.h"
#include "quote_document.h"
#include "quote_sums.h"
#include "settings_store.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString MarkupName = u"NewQuoteMarkup"_s;
const QString PrefixName = u"QuoteNumberPrefix"_s;
const QString NextNumberName = u"NextQuoteNumber"_s;
const QString ValidDaysName = u"QuoteValidDays"_s;
const QString UsedNumbersName = u"QuoteNumbersUsed"_s;

const QString DefaultPrefix = u"Q-"_s;
constexpr int DefaultValidDays = 30;
// The counter stays within nine digits, so that the next one always fits.
constexpr int MostCounter = 999999999;
constexpr int MostValidDays = 3650;

QString storedText(const SettingsStore &store, const QString &name)
{
    return store.ReadSetting(programKeyPath(), name).toString();
}

void storeText(SettingsStore &store, const QString &name, const QString &value)
{
    store.CreateSettingKey(programKeyPath());
    store.WriteSetting(programKeyPath(), name, value, SettingsStore::Kind::Text);
}

// A whole number from least to most as the locale writes it, or as the store writes it.
std::optional<int> readWhole(const QString &text, int least, int most, const NumberFormat &numbers)
{
    // As the user writes numbers ("1.000" is a thousand in German), else in the C form.
    std::optional<Decimal> value = numbers.readQuietly(text);
    if (!value) {
        try {
            value = Decimal::fromPlain(text.trimmed().toStdString());
        } catch (const AppError &) {
            return std::nullopt; // more digits than a number holds
        }
    }
    if (!value || value->rounded(0) != *value || value->isNegative())
        return std::nullopt;
    const std::string digits = value->toPlain();
    if (digits.size() > 9)
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number < least || number > most)
        return std::nullopt;
    return number;
}

std::optional<Decimal> storedMarkup(const SettingsStore &store)
{
    // A markup that would give prices of nothing or less is no markup to start a quote with.
    return readMarkup(storedText(store, MarkupName), NumberFormat(QLocale::c()));
}

int storedValidDays(const SettingsStore &store)
{
    return readWhole(storedText(store, ValidDaysName), 0, MostValidDays, NumberFormat(QLocale::c()))
        .value_or(DefaultValidDays);
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

// The numbers given or saved: "number file" pairs, each percent-encoded, between semicolons.
struct UsedNumber
{
    QString number;
    QString file;
};

std::vector<UsedNumber> usedNumbers(const SettingsStore &store)
{
    std::vector<UsedNumber> used;
    const QStringList entries = storedText(store, UsedNumbersName).split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const qsizetype space = entry.indexOf(u' ');
        if (space < 0)
            used.push_back({decoded(entry), QString()});
        else
            used.push_back({decoded(entry.left(space)), decoded(entry.mid(space + 1))});
    }
    return used;
}

// A number is the same whatever letter case or spaces around it the user typed.
bool sameNumber(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool isUsed(const std::vector<UsedNumber> &used, const QString &number)
{
    for (const UsedNumber &entry : used) {
        if (sameNumber(entry.number, number))
            return true;
    }
    return false;
}

// A date as the locale shows it in short; a two-digit year is one of this century.
std::optional<QDate> dateOf(const QString &text, const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text.trimmed(), format);
    if (!date.isValid())
        return std::nullopt;
    if (!format.contains(u"yyyy"_s) && date.year() < 2000)
        date = date.addYears(100);
    return date;
}

} // namespace

QString storedNewQuoteMarkup(const SettingsStore &store, const QLocale &locale)
{
    return NumberFormat(locale).plain(storedMarkup(store).value_or(Decimal()));
}

QString storedQuoteNumberPrefix(const SettingsStore &store)
{
    const QVariant stored = store.ReadSetting(programKeyPath(), PrefixName);
    return stored.isValid() ? stored.toString() : DefaultPrefix;
}

QString storedNextQuoteNumber(const SettingsStore &store, const QLocale &locale)
{
    const QString text = storedText(store, NextNumberName);
    if (text.trimmed().isEmpty())
        return u"1"_s;
    // The store's form shown in the locale's; what is no number shows as it stands.
    if (const std::optional<int> number =
            readWhole(text, 1, MostCounter, NumberFormat(QLocale::c())))
        return NumberFormat(locale).plain(*Decimal::fromPlain(std::to_string(*number)));
    return text;
}

QString storedQuoteValidDays(const SettingsStore &store, const QLocale &locale)
{
    return NumberFormat(locale).plain(*Decimal::fromPlain(std::to_string(storedValidDays(store))));
}

std::optional<int> readNextQuoteNumber(const QString &text, const QLocale &locale)
{
    return readWhole(text, 1, MostCounter, NumberFormat(locale));
}

std::optional<int> readQuoteValidDays(const QString &text, const QLocale &locale)
{
    return readWhole(text, 0, MostValidDays, NumberFormat(locale));
}

QString nextQuoteNumberWarning(const QString &text, const QLocale &locale)
{
    if (readNextQuoteNumber(text, locale))
        return QString();
    return u"The next number must be a whole number from 1 to %1."_s.arg(
        locale.toString(MostCounter));
}

QString quoteValidDaysWarning(const QString &text, const QLocale &locale)
{
    if (readQuoteValidDays(text, locale))
        return QString();
    return u"The days a quote is valid for must be a whole number from 0 to %1."_s.arg(
        locale.toString(MostValidDays));
}

QuoteIdentityInput shownQuoteIdentitySettings(const SettingsStore *store, const QLocale &locale)
{
    if (!store)
        return {NumberFormat(locale).plain(Decimal()), DefaultPrefix, u"1"_s,
                QString::number(DefaultValidDays)};
    return {storedNewQuoteMarkup(*store, locale), storedQuoteNumberPrefix(*store),
            storedNextQuoteNumber(*store, locale), storedQuoteValidDays(*store, locale)};
}

bool storeQuoteIdentitySettings(SettingsStore &store, const QuoteIdentityInput &input,
                                const QLocale &locale)
{
    const NumberFormat numbers(locale);
    const std::optional<Decimal> markup = readMarkup(input.markup, numbers);
    const std::optional<int> next = readNextQuoteNumber(input.nextNumber, locale);
    const std::optional<int> days = readQuoteValidDays(input.validDays, locale);
    if (!markup || !next || !days)
        return false;
    storeText(store, MarkupName, QString::fromStdString(markup->toPlain()));
    storeText(store, PrefixName, input.prefix.trimmed());
    storeText(store, NextNumberName, QString::number(*next));
    storeText(store, ValidDaysName, QString::number(*days));
    return true;
}

void takeNewQuoteMarkup(QuoteDocument &doc, const SettingsStore &store)
{
    doc.setText(QuoteField::Markup, storedNewQuoteMarkup(store));
}

QString quoteNumberText(const QString &prefix, int year, int counter)
{
    // The prefix is the user's text: nothing in it is taken for a place of the year or counter.
    return prefix + QString::number(year) + u'-' +
           QStringLiteral("%1").arg(counter, 4, 10, QChar(u'0'));
}

QString quoteNumberUsedBy(const SettingsStore &store, const QString &number, const QString &ownFile)
{
    if (number.trimmed().isEmpty())
        return QString();
    const std::vector<UsedNumber> used = usedNumbers(store);
    for (const UsedNumber &entry : used) {
        if (!sameNumber(entry.number, number) || entry.file.isEmpty())
            continue;
        // A file moved or deleted since carries nothing.
        if (QFileInfo(entry.file) != QFileInfo(ownFile) && QFileInfo::exists(entry.file))
            return entry.file;
    }
    return QString();
}

QString quoteNumberUsedWarning(const SettingsStore &store, const QString &number,
                               const QString &ownFile)
{
    const QString file = quoteNumberUsedBy(store, number, ownFile);
    if (file.isEmpty())
        return QString();
    return u"Quote number %1 is already used by %2."_s.arg(number.trimmed(), file);
}

void recordQuoteNumber(SettingsStore &store, const QString &number, const QString &file)
{
    if (number.trimmed().isEmpty())
        return;
    std::vector<UsedNumber> used = usedNumbers(store);
    bool found = false;
    for (UsedNumber &entry : used) {
        if (sameNumber(entry.number, number)) {
            entry.file = file;
            found = true;
        }
    }
    if (!found)
        used.push_back({number.trimmed(), file});
    QStringList entries;
    for (const UsedNumber &entry : used)
        entries.append(encoded(entry.number) + u' ' + encoded(entry.file));
    storeText(store, UsedNumbersName, entries.join(u';'));
}

void giveQuoteIdentity(QuoteDocument &doc, SettingsStore &store, const QString &path,
                       const QDate &today, const QLocale &locale)
{
    // A quote opened from its file was saved before: it is written as it was read, and gets a
    // number only when the user gives it one.
    const bool numbered = !doc.text(QuoteField::QuoteNumber).trimmed().isEmpty();
    const bool firstSave = doc.text(QuoteField::FileName).isEmpty();
    if (firstSave) {
        if (doc.text(QuoteField::Date).trimmed().isEmpty())
            doc.setText(QuoteField::Date, locale.toString(today, QLocale::ShortFormat));
        if (doc.text(QuoteField::ValidUntil).trimmed().isEmpty()) {
            const QDate from = dateOf(doc.text(QuoteField::Date), locale).value_or(today);
            doc.setText(
                QuoteField::ValidUntil,
                locale.toString(from.addDays(storedValidDays(store)), QLocale::ShortFormat));
        }
    }
    if (!numbered && firstSave) {
        const int year = dateOf(doc.text(QuoteField::Date), locale).value_or(today).year();
        const QString prefix = storedQuoteNumberPrefix(store);
        // A counter that cannot be read starts again at 1; numbers given before are passed over.
        int counter =
            readWhole(storedText(store, NextNumberName), 1, MostCounter, NumberFormat(QLocale::c()))
                .value_or(1);
        const std::vector<UsedNumber> used = usedNumbers(store);
        while (isUsed(used, quoteNumberText(prefix, year, counter)) && counter < MostCounter)
            ++counter;
        const QString number = quoteNumberText(prefix, year, counter);
        storeText(store, NextNumberName, QString::number(counter < MostCounter ? counter + 1 : 1));
        doc.setText(QuoteField::QuoteNumber, number);
    }
    recordQuoteNumber(store, doc.text(QuoteField::QuoteNumber), path);
}
