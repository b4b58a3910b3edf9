#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

class QuoteDocument;
class SettingsStore;

// What makes a quote one of its own: its number ("Q-2026-0042": the prefix, the year of the
// quote's date and a counter of at least four digits), its date and the day it holds until. The
// user keeps in Options, page "Quotes", the markup of new quotes, the prefix, the next number
// and how many days a quote holds; all under the program's key, numbers in the C locale's form.
// The numbers this machine has given or saved are kept there too, each with its file, so that
// none is given twice.

// The settings as Options shows them, numbers in the locale's form; a stored value that cannot
// be read shows as the default, except the next number, whose stored text shows as it is, so
// that the user sees what is wrong with it.
QString storedNewQuoteMarkup(const SettingsStore &store, const QLocale &locale = QLocale());
QString storedQuoteNumberPrefix(const SettingsStore &store);
QString storedNextQuoteNumber(const SettingsStore &store, const QLocale &locale = QLocale());
QString storedQuoteValidDays(const SettingsStore &store, const QLocale &locale = QLocale());

// The next number and the days a quote holds as typed: a whole number from 1 (from 0 for the
// days); why one will not do, in a sentence for the box's tooltip, empty when it does.
std::optional<int> readNextQuoteNumber(const QString &text, const QLocale &locale = QLocale());
std::optional<int> readQuoteValidDays(const QString &text, const QLocale &locale = QLocale());
QString nextQuoteNumberWarning(const QString &text, const QLocale &locale = QLocale());
QString quoteValidDaysWarning(const QString &text, const QLocale &locale = QLocale());

// The "Quotes" page's four boxes as typed, in the locale's form.
struct QuoteIdentityInput
{
    QString markup;
    QString prefix;
    QString nextNumber;
    QString validDays;
};
// The four settings as the "Quotes" page shows them; without a store, what new quotes start from.
QuoteIdentityInput shownQuoteIdentitySettings(const SettingsStore *store,
                                              const QLocale &locale = QLocale());
// Keeps the four settings; nothing is kept when one will not do (its box's warning says why):
// false then.
bool storeQuoteIdentitySettings(SettingsStore &store, const QuoteIdentityInput &input,
                                const QLocale &locale = QLocale());

// A new quote's markup: the user's, in the locale's form.
void takeNewQuoteMarkup(QuoteDocument &doc, const SettingsStore &store);

// "Q-2026-0042": the prefix, the year and the counter with at least four digits.
QString quoteNumberText(const QString &prefix, int year, int counter);

// Which file of this machine carries the number, other than ownFile: empty when none does (or
// the file is gone). A sentence for the number box's tooltip: "Quote number Q-2026-0042 is
// already used by /home/dana/office.vlt."; empty when the number is free.
QString quoteNumberUsedBy(const SettingsStore &store, const QString &number,
                          const QString &ownFile);
QString quoteNumberUsedWarning(const SettingsStore &store, const QString &number,
                               const QString &ownFile);
// Keeps the number as carried by the file (the last file saved with it).
void recordQuoteNumber(SettingsStore &store, const QString &number, const QString &file);

// A save of the quote to path, before it is written. A quote saved for the first time (it has no
// file yet) gets the next number when it has none (the counter is advanced in the settings at
// once, so that the number is never given again, even if the write fails), and today as its date
// and its validity (the date and the days kept), each only when empty, in the locale's short
// form. A quote opened from a file keeps what it has. The number is then recorded as the path's.
void giveQuoteIdentity(QuoteDocument &doc, SettingsStore &store, const QString &path,
                       const QDate &today = QDate::currentDate(),
                       const QLocale &locale = QLocale());
