#pragma once

#include "document/outcome.h"

#include <QString>
#include <QStringList>

class QuoteBrowserGrid;
class QuoteDocument;

// The lines of a text file: a byte-order mark or valid UTF-8 is read as UTF-8, anything else
// as Windows-1252; lines end at CR LF, a lone CR or a lone LF. A missing file is error 53, one
// that cannot or may not be read (a folder, a FIFO or device, over 64 MB, no permission) error 75.
QStringList readTextFileLines(const QString &path);

// Cuts an item row into its fields without their enclosing double quotes. A line as the writer
// writes it (every field quoted, inner quotes doubled) gives exactly the fields written. On any
// other line the older rules hold: a quoted field ends
// at a double quote followed by the delimiter or the end of the line, and a doubled quote inside
// it is one quote; a lone quote inside it (written by older versions) is kept as it stands, and
// so is the last quote of a field those versions wrote as "Dell 27"" before the next quoted
// field or the line's end. A field that does not start with a quote loses its first and last
// characters, and one shorter than two characters is error 5.
QStringList splitItemRow(const QString &line, const QString &delimiter);

// Reads a quote file: its header values into the document's fields, its item rows into the
// browser's grid. A failure ends the reading and is the outcome's, with the report the user is
// shown ("There has beed an unexpected error in modProcedures Print_Quote. Error: ..."); what
// was read by then stays. A row's count of delimiters that overflows is a warning and the
// reading goes on. Only the logo's question (a picture that moved) is asked through the dialogs
// while reading.
Outcome readQuoteFile(QuoteDocument &doc, QuoteBrowserGrid &grid, Dialogs &dialogs,
                      const QString &path);
