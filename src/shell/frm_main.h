#pragma once

#include "document/clipboard.h"
#include "document/dialogs.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/settings_store.h"
#include "document/stop_flag.h"
#include "files/text_editor.h"
#include "window_frame.h"

#include <QAbstractItemView>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AboutHelpUi;
class CatalogueUi;
class LedgerEditingUi;
class LedgerList;
class PriceRefreshUi;
class PrinterSurface;
class PrintingUi;
class QLabel;
class QMenu;
class QPrinter;
class QuoteFieldsUi;
class QuoteFilesUi;
class frmMessage;
class frmOptions;
class frmPrintPrev;
class frmQPrev;
struct PrintSettings;

namespace Ui {
class frmMain;
}

// The main window: holds the one open quote, places the pages, menu items and buttons of its
// controllers (the quote's fields, catalogue, ledger editing, quote files, printing, about and
// help) and ends the program when it closes. Widgets show and edit the QuoteDocument; commands run
// on the document through the Dialogs seam.
class frmMain : public QMainWindow, private WindowFrame
{
    Q_OBJECT

public:
    // Dialogs, the settings store and the clipboard may be given (tests); by default the real
    // dialogs, the user's own store and the desktop's clipboard are used. Loading runs loadTaxRate
    // and writes today's date.
    explicit frmMain(std::unique_ptr<Dialogs> dialogs = nullptr,
                     SettingsStore store = SettingsStore(),
                     std::unique_ptr<Clipboard> clipboard = nullptr, QWidget *parent = nullptr);
    ~frmMain() override;

    QuoteDocument &document() { return m_doc; }
    // The ledger's undo steps and whether the quote has unsaved changes.
    QuoteHistory &history() { return m_history; }
    Dialogs &dialogs() { return *m_dialogs; }
    Clipboard &clipboard() { return *m_clipboard; }

    // Puts the tax rate from the settings store into the tax box (at start-up).
    void loadTaxRate();

    // The quote browser while it exists (created by Open Quote, gone once the user closed it).
    frmQPrev *quoteBrowser() const;

    // How "Open in Notepad" starts the editor; tests give one that starts nothing.
    void setProgramStarter(ProgramStarter starter);

    // The supplier side (stores, browser, Read, product list) and the ledger's editing.
    CatalogueUi &catalogue() { return *m_catalogue; }
    LedgerEditingUi &ledgerEditing() { return *m_ledgerEditing; }
    // About, Help, "Exprort HTML" and "Show Item Debug" with their windows.
    AboutHelpUi &aboutHelp() { return *m_aboutHelp; }
    // Open, New, Save and the other quote files; page setup, preview and printing.
    QuoteFilesUi &quoteFiles() { return *m_quoteFiles; }
    // Edit, "Refresh Prices".
    PriceRefreshUi &priceRefresh() { return *m_priceRefresh; }
    PrintingUi &printing() { return *m_printing; }

    // The page setup values, and the page setup dialog (made on first use, then kept).
    PrintSettings &printSettings();
    // Set by Stop; the store readers and the print run honour it.
    StopFlag &stopFlag() { return m_stop; }
    frmOptions *pageSetup() const;

    // The print preview while it is loaded, and the print progress window once made.
    frmPrintPrev *printPreview() const;
    frmMessage *printProgress() const;
    // The printer that "Print..." uses, and the printer as the layout engine draws on it; both
    // made on first use.
    QPrinter &printer();
    PrinterSurface &printerSurface();

    // Writes a text into a panel of the status bar (1-based).
    void setStatusPanelText(int panel, const QString &text) override;
    QString statusPanelText(int panel) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the controllers ask of the window.
    void setBusyPointer(bool busy) override;
    void restoreWindowPointer() override;
    void showPage(int page) override;
    QWidget &mainWindow() override { return *this; }

    void makeControllers(QMenu &editMenu);
    void placeMenuItems(QMenu &file, QMenu &edit, QMenu &options, QMenu &help, QMenu &debug);
    void buildPages();
    void buildStatusBar();
    void showCaption();
    // Turns the commands that change the ledger off while it is held, and back as they were.
    void holdLedgerCommands(bool held);
    void queueTotals();
    void showTotals();
    void showMarkup();

    QuoteDocument m_doc;
    QuoteHistory m_history{m_doc};
    std::unique_ptr<Dialogs> m_dialogs;
    SettingsStore m_store;
    std::unique_ptr<Clipboard> m_clipboard;
    StopFlag m_stop;

    // The window's form: menus, pages and status bar, which the controllers' widgets fill.
    std::unique_ptr<Ui::frmMain> m_ui;
    QLabel *m_statusPanels[2] = {nullptr, nullptr};
    QLabel *m_replaceEditOn = nullptr;
    QLabel *m_totals = nullptr;
    bool m_totalsQueued = false;
    // What shows or works on the quote, declared after the quote so that it goes first: the
    // ledger's list, then the controllers (each with the windows it made).
    std::unique_ptr<LedgerList> m_ledgerList;
    std::unique_ptr<QuoteFieldsUi> m_fields;
    std::unique_ptr<CatalogueUi> m_catalogue;
    std::unique_ptr<LedgerEditingUi> m_ledgerEditing;
    std::unique_ptr<QuoteFilesUi> m_quoteFiles;
    std::unique_ptr<PrintingUi> m_printing;
    std::unique_ptr<AboutHelpUi> m_aboutHelp;
    std::unique_ptr<PriceRefreshUi> m_priceRefresh;
    // What the ledger's hold turned off, and whether each was on.
    std::vector<std::pair<QObject *, bool>> m_heldCommands;
    QAbstractItemView::EditTriggers m_heldEditTriggers;
};
