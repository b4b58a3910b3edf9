/*
 * Runs the page setup, preview, PDF and print commands over a printer and windows made on first
 * use. Preview and print meet in runPrint, which picks the surface to draw on and gives printQuote
 * a RunHost that passes its calls on to the windows and the printer. Page setup, the preview and
 * the PDF export all take their paper measures from the same printer. Page setup and the preview
 * can be opened in either order, so whichever is made second connects page setup to the preview's
 * page.
 */
#include "printing_ui.h"

#include "document/quote_document.h"
#include "frm_message.h"
#include "frm_options.h"
#include "frm_print_prev.h"
#include "platform/print_output.h"
#include "printing/layout_engine.h"
#include "printing/page_setup.h"
#include "printing/painter_surface.h"
#include "printing/quote_pdf.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QPrinter>

using namespace Qt::StringLiterals;

// What a print run of the main window has around its surface: the preview page and the printer,
// the preview window's caption, the progress window (a preview run shows no page numbers in it)
// and the end of the print job.
class PrintingUi::RunHost : public PrintHost
{
public:
    // Taking the printer's surface here makes the printer for a preview run too.
    RunHost(PrintingUi &ui, bool preview)
        : m_ui(ui)
        , m_printer(ui.printerSurface())
        , m_preview(preview)
    {}

    const OutputSurface *previewPage() const override
    {
        // Looks at m_preview rather than calling loadPreview(), so that asking does not open a
        // window; null when no preview is loaded.
        return m_ui.m_preview ? &m_ui.m_preview->page() : nullptr;
    }
    const OutputSurface *printerPage() const override { return &m_printer; }
    void setPreviewCaption(const QString &caption) override
    {
        // Makes the preview window when there is none, unlike previewPage.
        m_ui.loadPreview().setWindowTitle(caption);
    }
    void startProgress() override { m_ui.progress().startProgress(m_printer.deviceName()); }
    void showPage(int page, int pageCount) override
    {
        if (!m_preview)
            m_ui.progress().showPage(page, pageCount);
    }
    bool includesPage(int page) const override { return m_printer.includesPage(page); }
    int copies() const override { return m_printer.copiesToDraw(); }
    void finishProgress() override { m_ui.progress().finishProgress(); }
    void hideProgress() override
    {
        // Hiding must not make the progress window, so m_progress is tested instead of calling
        // progress().
        if (m_ui.m_progress)
            m_ui.m_progress->hide();
    }
    void endDocument() override { m_printer.endDocument(); }

private:
    PrintingUi &m_ui;
    PrinterSurface &m_printer;
    bool m_preview;
};

PrintingUi::PrintingUi(WindowFrame &frame, QuoteDocument &doc, Dialogs &dialogs, StopFlag &stop,
                       SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_dialogs(dialogs)
    , m_stop(stop)
    , m_store(store)
    , m_pageSetupItem(makeMenuItem(this, u"mnuSetup"_s, u"Page Set&up..."_s))
    , m_previewItem(makeMenuItem(this, u"mnuPreview"_s, u"Print Pre&view"_s))
    , m_exportPdfItem(makeMenuItem(this, u"mnuExportPdf"_s, u"Export P&DF\u2026"_s))
    , m_printItem(makeMenuItem(this, u"mnuSend"_s, u"&Print..."_s, QKeySequence::Print))
{
    // The item table's layout is the one the user kept.
    m_printSettings.table = PageSetup::storedTableLayout(m_store);
    connectCommand(m_pageSetupItem, m_dialogs, u"mnuSetup_Click"_s, [this] { showPageSetup(); });
    connectCommand(m_previewItem, m_dialogs, u"mnuPreview_Click"_s, [this] { showPreview(); });
    // The quote laid out into a PDF file, on the printer's paper in its font.
    connectCommand(m_exportPdfItem, m_dialogs, u"mnuExportPdf_Click"_s, [this] { exportToPdf(); });
    connectCommand(m_printItem, m_dialogs, u"mnuSend_Click"_s, [this] { runPrint(false); });
}

PrintingUi::~PrintingUi() = default;

frmOptions *PrintingUi::pageSetup() const
{
    return m_pageSetup;
}

frmMessage *PrintingUi::printProgress() const
{
    return m_progress;
}

frmPrintPrev *PrintingUi::printPreview() const
{
    return m_preview.data();
}

QPrinter &PrintingUi::printer()
{
    // Asking the printing system for its printers takes time and memory: only when needed.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

PrinterSurface &PrintingUi::printerSurface()
{
    // The surface is built on printer(), and its member is declared after the printer's, so it is
    // destroyed first.
    if (!m_printerSurface)
        m_printerSurface = std::make_unique<PrinterSurface>(printer());
    return *m_printerSurface;
}

void PrintingUi::showPageSetup()
{
    // Built once and kept: later calls show the same dialog, still tied to m_printSettings.
    if (!m_pageSetup) {
        m_pageSetup = new frmOptions(m_printSettings, m_dialogs, &printer(),
                                     printerSurface().pageWidth(), &m_frame.mainWindow());
        // With no preview loaded the dialog gets null for its page; loadPreview supplies the page
        // once it exists.
        m_pageSetup->setSurfaces(&printerSurface(), m_preview ? &m_preview->page() : nullptr);
        m_pageSetup->showFontInUse(printerSurface().font());
        m_pageSetup->setSettingsStore(&m_store);
        connect(m_pageSetup, &frmOptions::chargeCaptionKept, this,
                [this](const QString &caption) { m_doc.setChargeCaption(caption); });
    }
    m_pageSetup->showDialog();
}

void PrintingUi::exportToPdf()
{
    // The status panel changes when exportPdf returns true; otherwise it keeps its text.
    if (exportPdf(m_doc, m_printSettings, m_dialogs, printer().pageLayout(),
                  printerSurface().font()))
        m_frame.setStatusPanelText(2, u"PDF Exported."_s);
}

frmPrintPrev &PrintingUi::loadPreview()
{
    // Qt may have deleted the window on close, which empties m_preview; a new one is then made and
    // connected afresh.
    if (!m_preview) {
        m_preview =
            new frmPrintPrev(QSizeF(printerSurface().pageWidth(), printerSurface().pageHeight()),
                             &m_frame.mainWindow());
        connect(m_preview, &frmPrintPrev::printRequested, this, [this] {
            runWindowCommand(m_dialogs, u"cmdPrint_Click"_s, [this] { runPrint(false); });
        });
        // Page setup's Apply reaches the page while it exists; a closed preview takes its page
        // (and the font set on it) along.
        if (m_pageSetup)
            m_pageSetup->setSurfaces(&printerSurface(), &m_preview->page());
        // Takes the page away from page setup when the preview goes, so the dialog keeps no
        // pointer to a deleted page. This also holds when this controller is destroyed: m_preview
        // is declared after m_pageSetup and so goes first, while the dialog is still there to be
        // told.
        connect(m_preview, &QObject::destroyed, this, [this] {
            if (m_pageSetup)
                m_pageSetup->setSurfaces(&printerSurface(), nullptr);
        });
    }
    return *m_preview;
}

frmMessage &PrintingUi::progress()
{
    if (!m_progress)
        m_progress = new frmMessage(&m_frame.mainWindow());
    return *m_progress;
}

void PrintingUi::showPreview()
{
    // The window is shown and the old page cleared before the run draws on it.
    frmPrintPrev &preview = loadPreview();
    preview.show();
    preview.raise();
    preview.clearPage();
    runPrint(true);
}

void PrintingUi::runPrint(bool preview)
{
    RunHost host(*this, preview);
    // Both branches are cast to the shared base because the conditional needs one type. For a
    // preview, loadPreview() makes the window if it is missing.
    OutputSurface &target = preview ? static_cast<OutputSurface &>(loadPreview().page())
                                    : static_cast<OutputSurface &>(printerSurface());
    printQuote(m_doc, m_printSettings, target, m_dialogs, m_doc.text(QuoteField::Tax), preview,
               &host, &m_stop);
    // Tested again after the run, since m_preview becomes null if the window is deleted meanwhile.
    if (preview && m_preview)
        m_preview->showPage();
}
