#pragma once

#include "document/outcome.h"
#include "printing/layout_run.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class Dialogs;
class OutputSurface;
class QuoteDocument;
struct PrintSettings;

// What a print run needs around the surface it draws on: the two surfaces (for the preview
// window's caption and the printer's colour mode), the preview caption, the progress window,
// the pages the printer dialog asked for and the document end. Every operation does nothing by
// default.
class PrintHost
{
public:
    virtual ~PrintHost() = default;

    // The preview page and the printer; nullptr when there is none.
    virtual const OutputSurface *previewPage() const { return nullptr; }
    virtual const OutputSurface *printerPage() const { return nullptr; }
    virtual void setPreviewCaption(const QString &) {}
    virtual void startProgress() {}
    // The page being put on the target (1-based) of the pages of the quote.
    virtual void showPage(int /*page*/, int /*pageCount*/) {}
    virtual void finishProgress() {}
    virtual void hideProgress() {}
    // Whether the page (1-based) is to be printed: a printer run prints the range chosen in the
    // printer dialog.
    virtual bool includesPage(int /*page*/) const { return true; }
    // How many copies the run draws itself (a printer that makes its own copies: 1).
    virtual int copies() const { return 1; }
    // Ends the print job (printer runs only); throws AppError when the job did not end well.
    virtual void endDocument() {}
};

enum class ParagraphKind { Description, Footer, Warranty };

// Lays out the quote on the target: the preview page when preview is true, else the printer.
// Writes the left margin and column width defaults back into the settings and leaves the
// target's font at 8 points. The stop flag is cleared when the run starts and when it honours a
// stop; without one nothing stops the run. Shows nothing; the outcome says how it ended: done;
// cancelled when Stop ended it (what was laid out went on the target); failed with its message
// when there was nothing to print (an information), the column was too wide, the printer failed
// or a value could not be printed (warnings).
Outcome layOutQuote(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
                    const QString &taxText, bool preview, PrintHost *host = nullptr,
                    StopFlag *stop = nullptr);

// A print command: layOutQuote, then its outcome reported.
void printQuote(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
                Dialogs &dialogs, const QString &taxText, bool preview, PrintHost *host = nullptr,
                StopFlag *stop = nullptr);

// Prints the description, the footer or the warranty statement, each line at x = L below the
// one before, moving to a new page when a line (or the whole footer or warranty, when it fits on
// a page) does not fit.
void printParagraph(LayoutRun &run, const QString &text, ParagraphKind kind);

// A picture's size in twips, from its resolution (96 dpi when it has none); 0 x 0 when null.
QSizeF pictureTwips(const QImage &picture);
