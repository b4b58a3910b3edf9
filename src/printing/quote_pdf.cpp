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

namespace {

// Passes every dialog on and counts the message boxes: a run that showed one did not end well.
class CountingDialogs : public Dialogs
{
public:
    explicit CountingDialogs(Dialogs &dialogs)
        : m_dialogs(dialogs)
    {}

    int shown() const { return m_shown; }

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override
    {
        return m_dialogs.inputBox(prompt, title, defaultText);
    }
    Answer messageBox(const QString &text, Icon icon, const QString &title,
                      Buttons buttons) override
    {
        ++m_shown;
        return m_dialogs.messageBox(text, icon, title, buttons);
    }
    QString openFileName(const QString &filter) override { return m_dialogs.openFileName(filter); }
    QString saveFileName(const QString &filter) override { return m_dialogs.saveFileName(filter); }

private:
    Dialogs &m_dialogs;
    int m_shown = 0;
};

} // namespace

bool writeQuotePdf(const QString &path, const QPageLayout &layout, const QuoteDocument &document,
                   PrintSettings &settings, Dialogs &dialogs, const QString &taxText,
                   const std::function<bool(OutputSurface &)> &setUp)
{
    PdfFile pdf(path);
    QPdfWriter &writer = pdf.writer();
    writer.setPageLayout(layout);
    writer.setResolution(1200);
    writer.setCreator(u"Tavisk"_s);
    PainterSurface surface(writer, true);
    pdf.checkBegun(surface);
    if (setUp && !setUp(surface))
        return false;
    CountingDialogs counting(dialogs);
    printQuote(document, settings, surface, counting, taxText, false, nullptr);
    if (counting.shown() != 0)
        return false;
    pdf.finish(surface);
    return true;
}

bool exportPdf(const QuoteDocument &document, PrintSettings &settings, Dialogs &dialogs,
               const QPageLayout &layout, const QFont &font)
{
    QString path = dialogs.saveFileName(u"PDF Files (*.pdf)|*.pdf"_s);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    return writeQuotePdf(path, layout, document, settings, dialogs, document.text(QuoteField::Tax),
                         [&font](OutputSurface &surface) {
                             surface.setFontName(font.family());
                             surface.setFontSize(font.pointSizeF());
                             surface.setFontStyle(font.bold(), font.italic(), font.underline());
                             return true;
                         });
}
