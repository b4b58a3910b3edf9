#pragma once

#include "document/numbers.h"

#include <QImage>
#include <QSizeF>

#include <QString>
#include <QtGlobal>

class Dialogs;
class OutputSurface;
class QuoteDocument;
struct PrintSettings;

// What a print run needs around the surface it draws on: the two surfaces (for the preview
// window's caption and the printer's colour mode), the preview caption, the progress window
// and the document end. Every operation does nothing by default.
class PrintHost
{
public:
    virtual ~PrintHost() = default;

    // The preview page and the printer; nullptr when there is none.
    virtual const OutputSurface *previewPage() const { return nullptr; }
    virtual const OutputSurface *printerPage() const { return nullptr; }
    virtual void setPreviewCaption(const QString &) {}
    virtual void startProgress() {}
    virtual void finishProgress() {}
    virtual void hideProgress() {}
    // Ends the print job (printer runs only); throws AppError when the job did not end well.
    virtual void endDocument() {}
};

// The state of one run of mnuPrint, shared with Print_Items.
struct LayoutRun
{
    LayoutRun(OutputSurface &target, const QuoteDocument &document, const PrintSettings &settings,
              const QString &taxText)
        : target(target), document(document), settings(settings), taxText(taxText)
    {
    }

    OutputSurface &target;
    const QuoteDocument &document;
    const PrintSettings &settings;
    QString taxText;
    bool toPrinter = false;
    bool colorPrinter = false;
    PrintHost *host = nullptr;
    NumberFormat numbers{QLocale()};

    qint16 T = 0;
    qint16 L = 0;
    qint16 D = 0;
    double P = 0;
    qint16 H = 0;
    qint16 blockLines = 0;
    qint32 rowY = 0;
    int checkedCount = 0;
};

enum class ParagraphKind { Description, Footer, Warranty };

// Lays out the quote on the target: the preview page when preview is true, else the printer.
// Reports through message boxes; writes the left margin and column width defaults back into
// the settings and leaves the target's font at 8 points.
void mnuPrint(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
              Dialogs &dialogs, const QString &taxText, bool preview, PrintHost *host = nullptr);

// Breaks a text into printed lines for the description, the footer or the warranty statement.
void Print_Paragraph(LayoutRun &run, const QString &text, ParagraphKind kind);

// A picture's size in twips, from its resolution (96 dpi when it has none); 0 x 0 when null.
QSizeF pictureTwips(const QImage &picture);
