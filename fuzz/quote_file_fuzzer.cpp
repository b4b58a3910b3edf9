// Reads arbitrary bytes as a quote file, as File, "Open Quote" and the quote browser's "Load to
// ledger" do. Nothing may crash, and a quote read without an error must survive a round trip:
// written as Save writes it and read and loaded again, it gives the same header fields, the same
// currency and kept facts of the quote (its number, validity, markup, systems and tax rate among
// the fields), and the same ledger rows with the same facts (kind, converted price, own price and
// markup, included, optional, the facts kept as read).

#include "fuzz_support.h"

#include "document/ledger.h"
#include "document/quote_document.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_file_writer.h"
#include "files/quote_open.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The header fields a quote file holds, with the names shown when one differs.
struct SavedField
{
    QuoteField field;
    const char *name;
};
// compare() walks this table, so a header field left out of it can change in the round trip
// unnoticed. The name serves only the message.
const SavedField SavedFields[] = {
    {QuoteField::LogoPath, "LogoPath"},
    {QuoteField::Date, "Date"},
    {QuoteField::CustInfo1, "CustInfo1"},
    {QuoteField::CustInfo2, "CustInfo2"},
    {QuoteField::CustInfo3, "CustInfo3"},
    {QuoteField::CustInfo4, "CustInfo4"},
    {QuoteField::CustInfo5, "CustInfo5"},
    {QuoteField::CustInfo6, "CustInfo6"},
    {QuoteField::Phrase, "Phrase"},
    {QuoteField::IntInfo1, "IntInfo1"},
    {QuoteField::IntInfo2, "IntInfo2"},
    {QuoteField::IntInfo3, "IntInfo3"},
    {QuoteField::IntInfo4, "IntInfo4"},
    {QuoteField::IntInfo5, "IntInfo5"},
    {QuoteField::IntInfo6, "IntInfo6"},
    {QuoteField::PCDesc, "PCDesc"},
    {QuoteField::ProductID, "ProductID"},
    {QuoteField::Footer, "Footer"},
    {QuoteField::WarStatement, "WarStatement"},
    {QuoteField::WarItem, "WarItem"},
    {QuoteField::WarCost, "WarCost"},
    {QuoteField::QuoteNumber, "QuoteNumber"},
    {QuoteField::ValidUntil, "ValidUntil"},
    {QuoteField::Markup, "Markup"},
    {QuoteField::Systems, "Systems"},
    {QuoteField::Tax, "Tax"},
};

// The quote file at path, read into a new document and loaded into its ledger.
struct OpenedQuote
{
    // The order matters: the reading fills doc and grid, and the loading then takes the rows from
    // grid into doc's own ledger.
    explicit OpenedQuote(const QString &path)
    {
        readCleanly = !readQuoteFile(doc, grid, dialogs, path).warned();
        // Runs even when the reading warned. Callers must look at both flags before they rely on
        // the ledger.
        loaded = loadRowsIntoLedger(grid, doc.ledger(), dialogs).done();
    }

    QuoteDocument doc;
    QuoteBrowserGrid grid;
    // Shared by the reading and the loading; compare() prints its last warning when the second
    // opening goes wrong.
    CancellingDialogs dialogs;
    bool readCleanly = false;
    bool loaded = false;
};

// Makes line breaks visible, so that two values differing only in "\r" or "\n" do not look alike
// in the message.
QByteArray shown(const QString &text)
{
    QString escaped = text;
    // Backslashes go first. A line feed becomes \n, while a typed backslash and n becomes \\n;
    // doubling the backslashes last would turn both into forms that mislead.
    escaped.replace(u'\\', u"\\\\"_s).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s);
    return escaped.toUtf8();
}

// Ends the process, which the fuzzer records as a crash along with its input. Since it never
// returns, compare() reports the first difference only, and each check may rely on those before
// it.
[[noreturn]] void differs(const char *what, const QString &first, const QString &second)
{
    // The byte arrays from shown() are temporaries that live until the whole call ends, so their
    // constData() pointers stay valid while it prints.
    std::fprintf(stderr,
                 "quote round trip: %s differs\n  first read:  \"%s\"\n  second read: \"%s\"\n",
                 what, shown(first).constData(), shown(second).constData());
    std::abort();
}

void compare(const OpenedQuote &first, const OpenedQuote &second)
{
    // The caller has already made sure that the first opening succeeded, so a warning here means
    // the program could not take back its own file.
    if (!second.readCleanly || !second.loaded)
        differs("the second reading's outcome", QString(), second.dialogs.lastWarning);
    if (first.doc.logoAlignment() != second.doc.logoAlignment())
        differs("the logo alignment", QString::number(int(first.doc.logoAlignment())),
                QString::number(int(second.doc.logoAlignment())));
    for (const SavedField &saved : SavedFields) {
        const QString a = first.doc.text(saved.field);
        const QString b = second.doc.text(saved.field);
        if (a != b)
            differs(qPrintable(u"the header field "_s + QLatin1StringView(saved.name)), a, b);
    }
    if (first.doc.currency() != second.doc.currency())
        differs("the currency", first.doc.currency(), second.doc.currency());
    // The lists themselves are compared; joining them with ";" is only for the message.
    if (first.doc.keptFileFacts() != second.doc.keptFileFacts())
        differs("the quote's kept facts", first.doc.keptFileFacts().join(u';'),
                second.doc.keptFileFacts().join(u';'));
    const Ledger &a = first.doc.ledger();
    const Ledger &b = second.doc.ledger();
    // Must come before the loop, which counts by the first ledger's rows and uses the same
    // positions in the second.
    if (a.rowCount() != b.rowCount())
        differs("the number of ledger rows", QString::number(a.rowCount()),
                QString::number(b.rowCount()));
    // Row positions start at 1, column numbers at 0.
    for (int position = 1; position <= a.rowCount(); ++position) {
        const LedgerRow &x = a.row(position);
        const LedgerRow &y = b.row(position);
        const QString row = u"ledger row "_s + QString::number(position);
        if (x.checked != y.checked)
            differs(qPrintable(row + u" check mark"_s), QString::number(x.checked),
                    QString::number(y.checked));
        for (int column = 0; column < LedgerColumn::Count; ++column) {
            if (x.column(column) != y.column(column))
                differs(qPrintable(row + u" column "_s + QString::number(column)), x.column(column),
                        y.column(column));
        }
        if (x.facts.kind != y.facts.kind)
            differs(qPrintable(row + u" kind"_s), rowKindName(x.facts.kind),
                    rowKindName(y.facts.kind));
        // Only the currency is printed, and a missing source prints as empty text, so both sides
        // of the message can look the same.
        if (!(x.facts.source == y.facts.source))
            differs(qPrintable(row + u" converted price"_s),
                    x.facts.source ? x.facts.source->currency : QString(),
                    y.facts.source ? y.facts.source->currency : QString());
        // Prints a missing value as "none", which keeps it apart from a value of 0.
        const auto decimal = [](const std::optional<Decimal> &value) {
            return value ? QString::fromStdString(value->toPlain()) : u"none"_s;
        };
        // Two missing prices are equal, but a missing one and a price of 0 differ.
        if (x.facts.ownPrice != y.facts.ownPrice)
            differs(qPrintable(row + u" own price"_s), decimal(x.facts.ownPrice),
                    decimal(y.facts.ownPrice));
        if (x.facts.ownMarkup != y.facts.ownMarkup)
            differs(qPrintable(row + u" own markup"_s), decimal(x.facts.ownMarkup),
                    decimal(y.facts.ownMarkup));
        // The message shows two digits, included first: "10" against "11" means that only optional
        // changed.
        if (x.facts.included != y.facts.included || x.facts.optional != y.facts.optional)
            differs(qPrintable(row + u" included or optional"_s),
                    QString::number(x.facts.included) + QString::number(x.facts.optional),
                    QString::number(y.facts.included) + QString::number(y.facts.optional));
        if (x.facts.kept != y.facts.kept)
            differs(qPrintable(row + u" kept facts"_s), x.facts.kept.join(u';'),
                    y.facts.kept.join(u';'));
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
    // An empty input is not skipped: it is tried as an empty file.
    const QString input =
        Fuzz::writeFile(u"input.vlt"_s, QByteArray(reinterpret_cast<const char *>(data),
                                                   static_cast<qsizetype>(size)));
    OpenedQuote first(input);
    // Arbitrary bytes are mostly no valid quote, and refusing them is correct. Only a quote opened
    // without complaint has to survive the round trip.
    if (!first.readCleanly || !first.loaded)
        return 0;

    const QString saved = Fuzz::path(u"saved.vlt"_s);
    // Written from the document as loaded, not from the input bytes, so the two files may differ
    // while the quotes must not.
    writeQuoteFile(saved, quoteFileLines(first.doc, false));
    // A fresh document, grid and ledger, so nothing from the first opening can hide a loss.
    OpenedQuote second(saved);
    compare(first, second);
    return 0;
}
