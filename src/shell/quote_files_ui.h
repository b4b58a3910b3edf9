#pragma once

#include "files/quote_save.h"
#include "files/text_editor.h"
#include "owned_child.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

class Dialogs;
class QAction;
class QMenu;
class QuoteDocument;
class QuoteHistory;
class SettingsStore;
class WindowFrame;
class frmQPrev;

// The main window's quote files: File, "Open Quote" with the quote browser, "New Quote", "Open in
// Notepad", "Recent Quotes", "Save", "Save As", "Save as Template" and "Export CSV". New Quote,
// Open Quote and a recent quote first ask about unsaved changes; a quote saved or read is the
// quote's saved state. A quote opened (not the template) or saved with Save or Save As becomes
// the newest of the recent quotes.
class QuoteFilesUi : public QObject
{
    Q_OBJECT

public:
    QuoteFilesUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                 SettingsStore &store, QObject *parent);
    ~QuoteFilesUi() override;

    // The File menu's items, in their order on the menu.
    QAction *openItem() const { return m_open; }
    QAction *newItem() const { return m_new; }
    QAction *textEditorItem() const { return m_textEditor; }
    // "Recent Quotes" (mnuRecent): one item a quote, captioned with its path, newest first.
    QMenu *recentMenu() const { return m_recent; }
    QAction *saveItem() const { return m_save; }
    QAction *saveAsItem() const { return m_saveAs; }
    QAction *saveTemplateItem() const { return m_saveTemplate; }
    QAction *exportCsvItem() const { return m_exportCsv; }
    // "Export Table...": the quote as a spreadsheet's table.
    QAction *exportTableItem() const { return m_exportTable; }

    // The quote browser while it exists (made by Open Quote, gone once the user closed it).
    frmQPrev *quoteBrowser() const;
    // How "Open in Notepad" starts the editor; tests give one that starts nothing.
    void setProgramStarter(ProgramStarter starter);

    // Asks about unsaved changes before the quote is let go; true when it may go.
    bool settleUnsavedChanges();

    // Opens the quote at path and loads its rows into the ledger, as Open Quote and then the
    // browser's "Load to ledger" do, without asking for a file; the quote then has nothing
    // unsaved. A quote that cannot be read is reported as Open Quote reports it and leaves an
    // empty quote; so does one of more rows than a quote can hold, which loads none. True when
    // the quote was read and loaded.
    bool openQuoteAt(const QString &path);

    // Fills "Recent Quotes" from the settings store, dropping the files that are gone; the menu
    // is disabled while it has none.
    void showRecentQuotes();

private:
    // The browser shown with an empty grid, then the quote read into it.
    void openQuote();
    void save(SaveKind kind);
    // A new quote (File New, a quote that could not be opened) takes the user's currency, markup
    // and tax rate.
    void takeNewQuoteSettings();
    // The browser, made on first use and kept; one the user closed is on its way out.
    frmQPrev &browser();
    void rememberQuote();

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    SettingsStore &m_store;
    ProgramStarter m_startProgram = startDetached;
    // The browser shows the quote's ledger: it goes with this controller, before the quote.
    OwnedChild<frmQPrev> m_browser;
    QAction *m_open = nullptr;
    QAction *m_new = nullptr;
    QAction *m_textEditor = nullptr;
    OwnedChild<QMenu> m_recent;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_saveTemplate = nullptr;
    QAction *m_exportCsv = nullptr;
    QAction *m_exportTable = nullptr;
};
