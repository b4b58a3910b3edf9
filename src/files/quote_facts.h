#pragma once

#include "document/ledger_row.h"
#include "document/numbers.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What a quote file says beyond item, cost, quantity, link and check mark (docs/quote-file.md):
// a row's facts ride in a sixth field as "key=value" pairs joined by ";", and the quote's own
// in a row of its own with an empty item, before the item rows. A reader that knows only the
// five fields skips that row and ignores the sixth field.
namespace QuoteFacts {

// The version of the additions this program writes ("v=1").
inline constexpr int Version = 1;

// The quote's own facts.
struct QuoteRow
{
    QString currency;      // an ISO code; empty when the file names none (US dollars)
    QString numbersLocale; // the locale the numbers were written in ("de_DE"); empty: none said
    QString number;        // the quote's number, as typed
    QString validUntil;    // the last day the quote holds, as shown
    std::optional<Decimal> markup;  // percent
    std::optional<int> systems;     // 1 and more
    std::optional<Decimal> taxRate; // percent
    QStringList kept;               // facts this version does not know, as read
};

// Whether a file line's fields are the quote's row: an empty item and a sixth field that starts
// with the version.
bool isQuoteRow(const QStringList &fields);
QuoteRow readQuoteRow(QStringView field);
// The quote row's sixth field; the row is written only when it says more than the version.
QString quoteRowField(const QuoteRow &facts);
// Whether the quote's row says anything beyond the version and the facts it kept; then the tax
// rate is written too.
bool hasOwnFacts(const QuoteRow &facts);
// A text as a fact's value holds it: "%", ";", ",", '"' and line breaks as %XX; and back.
QString factText(const QString &text);
QString textOfFact(QStringView value);
// The numbers locale a file needs to record: none when the locale writes numbers as quotes
// always were ("1,234.56"), no kept fact names another and no cost would read differently
// without it (otherFormReads).
QString numbersLocaleToRecord(const QStringList &kept, const QLocale &locale = QLocale(),
                              bool otherFormReads = false);
// Whether a text is no number in the format's locale but one in the other common form.
bool readsOnlyInTheOtherForm(const QString &text, const NumberFormat &numbers);

// A row's facts as a file gives them; what is not said is left to the reader's rules.
struct RowFactsRead
{
    std::optional<RowKind> kind;
    std::optional<bool> taxed;
    std::optional<SourcePrice> source;
    std::optional<Decimal> ownPrice;
    std::optional<Decimal> ownMarkup;
    bool included = false;
    bool optional = false;
    QStringList kept; // facts not known or not readable, as read, in their order
};

// The facts of the sixth field (fields after it, written by something else, joined to it by
// ";").
RowFactsRead readRowFacts(QStringView field);
// A row's sixth field: its kind when the text rule would give another, its tax when the kind
// would decide another, its converted price, and what a file gave that is kept. Empty when the
// row has nothing to say.
QString rowFactsField(const LedgerRow &row, RowKind kindByText);

// Reads the numbers of a quote file into the form the user's locale writes them. With the
// writer's locale recorded, by it; without, by the user's, and a text that reads only in the
// other common form ("1.234,56" against "1,234.56") by that form.
class FileNumbers
{
public:
    explicit FileNumbers(const QString &recordedLocale, const QLocale &user = QLocale());

    // A number of the file as the user's locale shows it, and its value.
    struct Number
    {
        QString text;
        std::optional<Decimal> value;
    };
    // A cost as the user writes it; a text that is no number stays as it stands.
    Number cost(const QString &text) const;
    // A quantity as the user writes it (plain digits); the same rule.
    Number quantity(const QString &text) const;
    // The user's own format, for everything read after the conversion.
    const NumberFormat &user() const { return m_user; }

private:
    // The value, and whether it was read in another form than the user's.
    std::optional<Decimal> read(const QString &text, bool &foreign) const;

    NumberFormat m_user;
    std::optional<NumberFormat> m_recorded; // a recorded locale whose form is not the user's
    std::optional<NumberFormat> m_other;    // without a recorded one: the other common form
};

} // namespace QuoteFacts
