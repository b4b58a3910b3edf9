#pragma once

#include <QString>

#include <functional>

class Dialogs;
class OutputSurface;
class QFont;
class QPageLayout;
class QuoteDocument;
struct PrintSettings;

// Lays the quote out into the PDF file at path, on pages of the given layout, as a print run on
// paper does but with no printer, progress window or preview. setUp prepares the surface first
// (its font, the page setup values) and may refuse with false. The file is written beside the
// old one and put in its place only once whole. True when the file was written; false when setUp
// refused or the run showed a message, and the old file then stays as it was. A file that cannot
// be written is error 75 saying why; a PDF that could not be begun or ended is error 482.
bool writeQuotePdf(const QString &path, const QPageLayout &layout, const QuoteDocument &document,
                   PrintSettings &settings, Dialogs &dialogs, const QString &taxText,
                   const std::function<bool(OutputSurface &)> &setUp);

// File, "Export PDF…": asks for a PDF file's name (".pdf" is added to a name without it) and
// writes the quote into it with writeQuotePdf, in the given font, with the page setup values and
// the quote's tax rate. Cancelling the question does nothing. True when a file was written;
// failures to write are thrown as writeQuotePdf throws them.
bool exportPdf(const QuoteDocument &document, PrintSettings &settings, Dialogs &dialogs,
               const QPageLayout &layout, const QFont &font);
