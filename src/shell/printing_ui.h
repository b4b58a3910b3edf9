#pragma once

#include "owned_child.h"
#include "printing/print_settings.h"

#include <QObject>

#include <memory>

class Dialogs;
class PrinterSurface;
class QAction;
class QPrinter;
class QuoteDocument;
class SettingsStore;
class StopFlag;
class WindowFrame;
class frmMessage;
class frmOptions;
class frmPrintPrev;

// The main window's printing: File, "Page Setup...", "Print Preview", "Export PDF…" and
// "Print...", with the page setup dialog, the print preview and the print progress window (each
// made on first use, then kept) and the printer.
class PrintingUi : public QObject
{
    Q_OBJECT

public:
    // The settings store keeps what the Options dialog's "Currencies" page holds.
    PrintingUi(WindowFrame &frame, QuoteDocument &doc, Dialogs &dialogs, StopFlag &stop,
               SettingsStore &store, QObject *parent);
    ~PrintingUi() override;

    // The File menu's items, in their order on the menu.
    QAction *pageSetupItem() const { return m_pageSetupItem; }
    QAction *previewItem() const { return m_previewItem; }
    QAction *exportPdfItem() const { return m_exportPdfItem; }
    QAction *printItem() const { return m_printItem; }

    // The page setup values, and the page setup dialog (null until first used).
    PrintSettings &printSettings() { return m_printSettings; }
    frmOptions *pageSetup() const;
    // The print preview while it is loaded, and the print progress window once made.
    frmPrintPrev *printPreview() const;
    frmMessage *printProgress() const;
    // The printer that "Print..." uses, and the printer as the layout engine draws on it; both
    // made on first use.
    QPrinter &printer();
    PrinterSurface &printerSurface();

private:
    class RunHost;

    void showPageSetup();
    void showPreview();
    void exportToPdf();
    // Lays the quote out on the preview page or the printer.
    void runPrint(bool preview);
    frmPrintPrev &loadPreview();
    frmMessage &progress();

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    Dialogs &m_dialogs;
    StopFlag &m_stop;
    SettingsStore &m_store;
    PrintSettings m_printSettings;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterSurface> m_printerSurface;
    // The windows draw on the printer and show the quote: declared after the printer, they go
    // before it, and with this controller before the quote.
    OwnedChild<frmOptions> m_pageSetup;
    OwnedChild<frmPrintPrev> m_preview;
    OwnedChild<frmMessage> m_progress;
    QAction *m_pageSetupItem = nullptr;
    QAction *m_previewItem = nullptr;
    QAction *m_exportPdfItem = nullptr;
    QAction *m_printItem = nullptr;
};
