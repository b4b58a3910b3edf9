#include "quote_file_writer.h"

#include "document/app_error.h"
#include "document/currency.h"
#include "document/file_access.h"
#include "document/ledger.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_sums.h"
#include "document/quote_totals.h"
#include "document/text_codec.h"
#include "quote_facts.h"
#include "quote_file_format.h"

using namespace Qt::StringLiterals;

namespace {

// A value is written as its text stands; a multi-line value spans several lines of the file
// and an empty one takes one empty line.
void appendValue(QStringList &lines, const QString &value)
{
    QString text = value;
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    lines.append(text.split(u'\n'));
}

QString quoted(const QString &field)
{
    QString text = field;
    return u'"' + text.replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

QString quoteItemLine(const QString &item, const QString &cost, const QString &qty,
                      const QString &link, bool checked, const std::optional<QString> &facts)
{
    QString line = quoted(item) + u',' + quoted(cost) + u',' + quoted(qty) + u',' + quoted(link);
    if (checked || facts)
        line += u',' + quoted(checked ? QuoteFileFormat::Checked.toString() : QString());
    if (facts)
        line += u',' + quoted(*facts);
    return line;
}

QStringList quoteFileLines(const QuoteDocument &doc, bool csv)
{
    QStringList lines;
    auto marker = [&](QStringView text) {
        if (!csv)
            lines.append(text.toString());
    };
    if (!csv)
        lines.append(QuoteFileFormat::alignmentName(doc.logoAlignment()));
    appendValue(lines, doc.text(QuoteField::LogoPath));
    appendValue(lines, doc.text(QuoteField::Date));
    for (int line = 1; line <= 6; ++line)
        appendValue(lines, doc.text(QuoteDocument::custInfo(line)));
    marker(QuoteFileFormat::StartCompanyPhrase);
    appendValue(lines, doc.text(QuoteField::Phrase));
    marker(QuoteFileFormat::StartIntegratorInfo);
    for (int line = 1; line <= 6; ++line)
        appendValue(lines, doc.text(QuoteDocument::intInfo(line)));
    marker(QuoteFileFormat::StartPCDescription);
    appendValue(lines, doc.text(QuoteField::PCDesc));
    marker(QuoteFileFormat::ProductID);
    appendValue(lines, doc.text(QuoteField::ProductID));
    marker(QuoteFileFormat::StartFooter);
    appendValue(lines, doc.text(QuoteField::Footer));
    marker(QuoteFileFormat::WarrantyStatement);
    appendValue(lines, doc.text(QuoteField::WarStatement));
    marker(QuoteFileFormat::StandardWarrantyItem);
    appendValue(lines, doc.text(QuoteField::WarItem));
    appendValue(lines, doc.text(QuoteField::WarCost));
    marker(QuoteFileFormat::StartData);

    const Ledger &ledger = doc.ledger();
    lines.reserve(lines.size() + ledger.rowCount() + 1);

    // A quote that says nothing new is written as quotes always were; one that does gives every
    // row six fields, after the quote's own row, so that the first line fixes the column count
    // of a reader that knows five.
    std::vector<QString> facts;
    bool extended = false;
    QuoteFacts::QuoteRow quoteFacts;
    quoteFacts.currency = doc.currency();
    quoteFacts.kept = doc.keptFileFacts();
    if (!csv) {
        const NumberFormat numbers;
        quoteFacts.number = doc.text(QuoteField::QuoteNumber);
        quoteFacts.validUntil = doc.text(QuoteField::ValidUntil);
        quoteFacts.markup = readMarkup(doc.text(QuoteField::Markup), numbers);
        quoteFacts.systems = readSystems(doc.text(QuoteField::Systems), numbers);
        const QString warrantyItem = doc.text(QuoteField::WarItem);
        facts.reserve(static_cast<size_t>(ledger.rowCount()));
        // A cost that is no number here but would read as one in the other common form stays
        // no number only where the file says how its numbers are written.
        bool otherFormReads = false;
        const auto readsOnlyInTheOtherForm = [&numbers](const QString &text) {
            return QuoteFacts::readsOnlyInTheOtherForm(text, numbers);
        };
        for (const LedgerRow &row : ledger.rows()) {
            const QString &item = row.column(LedgerColumn::Item);
            if (item.isEmpty()) {
                facts.emplace_back();
                continue;
            }
            const std::optional<Decimal> cost = numbers.readQuietly(row.column(LedgerColumn::Cost));
            if (!otherFormReads && !cost)
                otherFormReads = readsOnlyInTheOtherForm(row.column(LedgerColumn::Cost));
            if (!otherFormReads)
                otherFormReads = readsOnlyInTheOtherForm(row.column(LedgerColumn::Qty));
            facts.push_back(QuoteFacts::rowFactsField(row, kindByText(item, cost, warrantyItem)));
            extended = extended || !facts.back().isEmpty();
        }
        quoteFacts.numbersLocale =
            QuoteFacts::numbersLocaleToRecord(doc.keptFileFacts(), QLocale(), otherFormReads);
        extended = extended || QuoteFacts::hasOwnFacts(quoteFacts) || !quoteFacts.kept.isEmpty();
        // A quote that says anything new says its own tax rate too, so that it prints the same
        // tax wherever it is opened.
        if (extended)
            quoteFacts.taxRate = numbers.readQuietly(doc.text(QuoteField::Tax));
    }
    if (extended)
        lines.append(quoteItemLine(QString(), QString(), QString(), QString(), false,
                                   QuoteFacts::quoteRowField(quoteFacts)));

    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        if (row.column(LedgerColumn::Item).isEmpty())
            continue;
        std::optional<QString> rowFacts;
        if (extended)
            rowFacts = facts[static_cast<size_t>(position - 1)];
        lines.append(quoteItemLine(row.column(LedgerColumn::Item), row.column(LedgerColumn::Cost),
                                   row.column(LedgerColumn::Qty), row.column(LedgerColumn::Link),
                                   row.checked, rowFacts));
    }
    return lines;
}

void writeQuoteFile(const QString &path, const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n"_s;
    }
    const QByteArray bytes = TextCodec::encodeFile(text);
    // Measured in the file's own bytes: one character outside Windows-1252 makes every
    // non-ASCII one two or three bytes long.
    if (bytes.size() > FileAccess::LargestFile)
        throw FileAccess::accessError(
            u"the quote would be larger than %1 MB"_s.arg(FileAccess::LargestFile / (1024 * 1024)));
    FileAccess::replaceWhole(path, bytes);
}
