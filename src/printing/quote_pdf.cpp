/*
 * Produces a quote's PDF by running the layout engine on a PainterSurface over a PdfFile. Each
 * early return leaves before pdf.finish(), so the temporary file is dropped and an existing PDF
 * stays. exportPdf adds the file question and the font, then takes the same path.
 */
#include "quote_pdf.h"

#include "document/dialogs.h"
#include "document/quote_document.h"
#include "printing/layout_engine.h"
#include "printing/painter_surface.h"
#include "printing/pdf_file.h"
#include "printing/print_settings.h"

#include <QFont>
#include <QPageLayout>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

bool writeQuotePdf(const QString &path, const QPageLayout &layout, const QuoteDocument &document,
                   PrintSettings &settings, Dialogs &dialogs, const QString &taxText,
                   const std::function<bool(OutputSurface &)> &setUp)
{
    PdfFile pdf(path);
    QPdfWriter &writer = pdf.writer();
    // Layout and resolution must be set before the surface is made, because its constructor
    // measures the page and begins painting.
    writer.setPageLayout(layout);
    writer.setResolution(1200);
    writer.setCreator(u"Tavisk"_s);
    // Declared after pdf, the surface is destroyed first, so on an early return its painter ends
    // while the writer still exists.
    PainterSurface surface(writer, true);
    pdf.checkBegun(surface);
    if (setUp && !setUp(surface))
        return false;
    const Outcome outcome = layOutQuote(document, settings, surface, taxText, false);
    if (!outcome.done()) {
        outcome.report(dialogs);
        return false;
    }
    pdf.finish(surface);
    return true;
}

bool exportPdf(const QuoteDocument &document, PrintSettings &settings, Dialogs &dialogs,
               const QPageLayout &layout, const QFont &font)
{
    QString path = dialogs.saveFileName(u"PDF Files (*.pdf)|*.pdf"_s);
    if (path.isEmpty())
        return false;
    // "quote" becomes "quote.pdf", while "QUOTE.PDF" is kept as it is.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    // The font is captured by reference, which holds because setUp is called before writeQuotePdf
    // returns.
    return writeQuotePdf(path, layout, document, settings, dialogs, document.text(QuoteField::Tax),
                         [&font](OutputSurface &surface) {
                             surface.setFontName(font.family());
                             surface.setFontSize(font.pointSizeF());
                             surface.setFontStyle(font.bold(), font.italic(), font.underline());
                             return true;
                         });
}
