#pragma once

#include "document/numbers.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class Dialogs;
class OutputSurface;
class PageBuffer;
class QuoteDocument;
class StopFlag;
struct TableRows;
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

// The columns of the item table, in twips from the page's left edge: each cell's left boundary
// and the table's right edge.
struct TableColumns
{
    int item = 0;
    int cost = 0;
    int quantity = 0;
    int running = 0;
    int right = 0;
};

// The state of one run of printQuote, shared with printItemTable.
struct LayoutRun
{
    LayoutRun(OutputSurface &target, const QuoteDocument &document, const PrintSettings &settings,
              const QString &taxText)
        : target(target)
        , document(document)
        , settings(settings)
        , taxText(taxText)
    {}

    // Where the run draws: the pages it keeps until it knows how many there are.
    OutputSurface &target;
    const QuoteDocument &document;
    const PrintSettings &settings;
    QString taxText;
    bool toPrinter = false;
    bool colorPrinter = false;
    PrintHost *host = nullptr;
    // Set by Stop: the run ends after the table row it is drawing.
    StopFlag *stop = nullptr;
    NumberFormat numbers{QLocale()};

    // The page setup's values after their defaults, in twips: the top margin (T), the left
    // margin (L) and the directory column width (D), where the columns after the item start.
    qint16 top = 0;
    qint16 left = 0;
    qint16 columnStart = 0;
    // The line pitch (P), the starting font size in twips, and a table row's height (H), P
    // rounded.
    double pitch = 0;
    qint16 rowHeight = 0;
    qint16 blockLines = 0;
    qint32 rowY = 0;
    int checkedCount = 0;

    // Pages: nullptr when the run draws on one endless page (printParagraph on its own).
    PageBuffer *pages = nullptr;
    // How far the output has moved down from the places the rules give, because something above
    // took more room or a new page began (twips, added to the rules' y).
    int shift = 0;
    // Where output starts on a page after the first, below the repeated table heading, and where
    // it must end on every page.
    int continuationTop = 1440;
    int contentBottom = 0;
    // The size (points) the table's text is drawn at: its lines fit the rows' pitch.
    qreal tableSize = 8;
    TableColumns columns;
    // The table's rows as printed, worked out before anything is drawn.
    std::shared_ptr<TableRows> table;
    // The places taken on the first page so far, for what is placed after them.
    std::vector<QRectF> taken;

    // A value of the rules' y moved to where it falls now, but never above least; what moved
    // it moves everything after it too.
    double place(double ruleY, double least);
    // A block of the given height starting at y: on a new page when it does not fit on this one
    // (and does not start a page already). Returns where it starts.
    double keepTogether(double y, double height);
    // Starts a new page with the table heading at its top.
    void startPage();
    bool onNewPage(double y) const;
    void setSize(qreal points);
};

enum class ParagraphKind { Description, Footer, Warranty };

// Lays out the quote on the target: the preview page when preview is true, else the printer.
// Reports through message boxes; writes the left margin and column width defaults back into
// the settings and leaves the target's font at 8 points. The stop flag is cleared when the run
// starts and when it honours a stop; without one nothing stops the run.
void printQuote(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
                Dialogs &dialogs, const QString &taxText, bool preview, PrintHost *host = nullptr,
                StopFlag *stop = nullptr);

// The printed lines of a description, footer or warranty text: broken at its line breaks and
// where a line would pass maxWidth (at its last space, else where it is full).
QStringList paragraphLines(const OutputSurface &target, const QString &text, qreal maxWidth);

// Prints the description, the footer or the warranty statement, each line at x = L below the
// one before, moving to a new page when a line (or the whole footer or warranty, when it fits on
// a page) does not fit.
void printParagraph(LayoutRun &run, const QString &text, ParagraphKind kind);

// A text cut by its width to fit maxWidth, ending in "…" when it was cut.
QString fitText(const OutputSurface &target, const QString &text, qreal maxWidth);

// A picture's size in twips, from its resolution (96 dpi when it has none); 0 x 0 when null.
QSizeF pictureTwips(const QImage &picture);
