#pragma once

#include "files/quote_save.h"
#include "files/text_editor.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class QAction;
class QuoteDocument;
class QuoteHistory;
class SettingsStore;
class WindowFrame;
class frmQPrev;

// The main window's quote files: File, "Open Quote" with the quote browser, "New Quote", "Open in
// Notepad", "Save", "Save As", "Save as Template" and "Export CSV". New Quote and Open Quote
// first ask about unsaved changes; a quote saved or read is the quote's saved state.
class QuoteFilesUi : public QObject
{
    Q_OBJECT

public:
    QuoteFilesUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                 const SettingsStore &store, QObject *parent);
    ~QuoteFilesUi() override;

    // The File menu's items, in their order on the menu.
    QAction *openItem() const { return m_open; }
    QAction *newItem() const { return m_new; }
    QAction *textEditorItem() const { return m_textEditor; }
    QAction *saveItem() const { return m_save; }
    QAction *saveAsItem() const { return m_saveAs; }
    QAction *saveTemplateItem() const { return m_saveTemplate; }
    QAction *exportCsvItem() const { return m_exportCsv; }

    // The quote browser while it exists (made by Open Quote, gone once the user closed it).
    frmQPrev *quoteBrowser() const;
    // How "Open in Notepad" starts the editor; tests give one that starts nothing.
    void setProgramStarter(ProgramStarter starter);

    // Asks about unsaved changes before the quote is let go; true when it may go.
    bool settleUnsavedChanges();

private:
    // The browser shown with an empty grid, then the quote read into it.
    void openQuote();
    void save(SaveKind kind);

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    const SettingsStore &m_store;
    ProgramStarter m_startProgram = startDetached;
    QPointer<frmQPrev> m_browser;
    QAction *m_open = nullptr;
    QAction *m_new = nullptr;
    QAction *m_textEditor = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_saveTemplate = nullptr;
    QAction *m_exportCsv = nullptr;
};
