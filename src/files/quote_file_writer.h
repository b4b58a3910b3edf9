#pragma once

#include <QStringList>

#include <optional>

class QuoteDocument;

// The lines of a quote file (or, with csv, of the CSV export: no alignment line and no section
// markers), in the order the quote reader expects them.
QStringList quoteFileLines(const QuoteDocument &doc, bool csv);

// One ledger row as a file line: item, cost, quantity and link, each in double quotes, joined by
// commas, and "~CHECKED~" as a fifth quoted field for a checked row. A double quote inside a
// field is written twice so that the reader can tell it from the field's own quotes. With facts,
// every row has six fields: the fifth empty for an unchecked row, the sixth the facts.
QString quoteItemLine(const QString &item, const QString &cost, const QString &qty,
                      const QString &link, bool checked,
                      const std::optional<QString> &facts = std::nullopt);

// Writes the lines, each ending in CR LF, as the whole file at the path, as
// FileAccess::replaceWhole writes it: the old file is replaced whole or kept whole. A quote of
// more bytes than the reader takes (64 MB) is not written. Throws AppError (75, saying why)
// when it cannot.
void writeQuoteFile(const QString &path, const QStringList &lines);
