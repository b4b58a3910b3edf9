#pragma once

#include "document/clipboard.h"
#include "document/dialogs.h"
#include "document/quote_document.h"
#include "document/settings_store.h"
#include "document/stop_flag.h"
#include "files/text_editor.h"
#include "printing/print_settings.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class LedgerModel;
class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeView;
class frmMessage;
class frmOptions;
class frmPrintPrev;
class PrinterSurface;
class QPrinter;
class frmQPrev;
class CatalogueUi;
class LedgerEditingUi;
class AboutHelpUi;

// The main window: holds the one open quote, shows it on its pages, carries the whole menu and
// ends the program when it closes. Widgets show and edit the QuoteDocument; commands run on the
// document through the Dialogs seam.
class frmMain : public QMainWindow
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

    // The page setup values, and the page setup dialog (made on first use, then kept).
    PrintSettings &printSettings() { return m_printSettings; }
    // Set by Stop; the store readers and the print run honour it.
    StopFlag &stopFlag() { return m_stop; }
    frmOptions *pageSetup() const { return m_pageSetup; }

    // The print preview while it is loaded, and the print progress window once made.
    frmPrintPrev *printPreview() const;
    frmMessage *printProgress() const { return m_progress; }
    // The printer that "Print..." uses, and the printer as the layout engine draws on it; both
    // made on first use.
    QPrinter &printer();
    PrinterSurface &printerSurface();

    // Writes a text into a panel of the status bar (1-based).
    void setStatusPanelText(int panel, const QString &text);
    QString statusPanelText(int panel) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class CatalogueUi;
    friend class LedgerEditingUi;
    friend class AboutHelpUi;

    // Defined with the parts they set up.
    void setUpCatalogue();
    void setUpLedgerEditing();
    void setUpAboutHelp();

    void buildMenus();
    void buildPages();
    QWidget *buildChargesFrame();
    QWidget *buildCustomerPage();
    QWidget *buildIntegratorPage();
    QWidget *buildTextPage(const QString &frameName, const QString &caption, QuoteField field,
                           const QString &editName);
    QWidget *buildCommentsPage();
    QWidget *buildWarrantyPage();
    void connectLedgerView();
    void queueLedgerSelection();
    void showLedgerSelection();

    // File, "Open Quote": the browser shown with an empty grid, then the quote read into it.
    void mnuOpen_Click();
    // File, "Print Preview" and "Print...", and the preview's "Print" button.
    void mnuPreview_Click();
    void mnuSend_Click();
    // Lays the quote out on the preview page or the printer.
    void runPrint(bool preview);
    frmPrintPrev &loadPreview();

    QLineEdit *lineEdit(const QString &name, QuoteField field);
    QPlainTextEdit *textEdit(const QString &name, QuoteField field);
    QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption);

    // Runs a command that has no error handling of its own; a failure is reported, never fatal.
    void runCommand(const QString &procedure, const std::function<void()> &command);

    QuoteDocument m_doc;
    std::unique_ptr<Dialogs> m_dialogs;
    SettingsStore m_store;
    std::unique_ptr<Clipboard> m_clipboard;
    LedgerModel *m_ledgerModel = nullptr;

    QTabWidget *m_outerTabs = nullptr;
    QTabWidget *m_innerTabs = nullptr;
    QGroupBox *m_charges = nullptr;
    QTableView *m_ledgerView = nullptr;
    QLabel *m_statusPanels[2] = {nullptr, nullptr};
    QPointer<frmQPrev> m_browser;
    PrintSettings m_printSettings;
    StopFlag m_stop;
    frmOptions *m_pageSetup = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterSurface> m_printerSurface;
    QPointer<frmPrintPrev> m_preview;
    frmMessage *m_progress = nullptr;
    CatalogueUi *m_catalogue = nullptr;
    LedgerEditingUi *m_ledgerEditing = nullptr;
    AboutHelpUi *m_aboutHelp = nullptr;
    ProgramStarter m_startProgram = startDetached;
    bool m_syncingSelection = false;
    bool m_selectionSyncQueued = false;
};
