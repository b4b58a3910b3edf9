#include "quote_files_ui.h"

#include "document/quote_document.h"
#include "document/quote_history.h"
#include "files/quote_browser_grid.h"
#include "files/quote_open.h"
#include "frm_qprev.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>

using namespace Qt::StringLiterals;

QuoteFilesUi::QuoteFilesUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history,
                           Dialogs &dialogs, const SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_store(store)
    , m_open(makeMenuItem(this, u"mnuOpen"_s, u"Open Quote"_s))
    , m_new(makeMenuItem(this, u"mnuNew"_s, u"New Quote"_s))
    , m_textEditor(makeMenuItem(this, u"mnuNote"_s, u"Open in Notepad"_s))
    , m_save(makeMenuItem(this, u"mnuSave"_s, u"Save"_s))
    , m_saveAs(makeMenuItem(this, u"mnuSaveAs"_s, u"Save As"_s))
    , m_saveTemplate(makeMenuItem(this, u"mnuSaveTemplate"_s, u"Save as Template"_s))
    , m_exportCsv(makeMenuItem(this, u"mnuCSVOut"_s, u"Export CSV"_s))
{
    connectCommand(m_open, m_dialogs, u"mnuOpen_Click"_s, [this] { openQuote(); });
    connectCommand(m_new, m_dialogs, u"mnuNew_Click"_s, [this] {
        if (!settleUnsavedChanges())
            return;
        newQuote(m_doc);
        m_history.startOver();
    });
    connectCommand(m_textEditor, m_dialogs, u"mnuNote_Click"_s,
                   [this] { openInTextEditor(m_doc, m_dialogs, m_store, m_startProgram); });
    connectCommand(m_save, m_dialogs, u"mnuSave_Click"_s, [this] { save(SaveKind::Save); });
    connectCommand(m_saveAs, m_dialogs, u"mnuSaveAs_Click"_s, [this] { save(SaveKind::SaveAs); });
    connectCommand(m_saveTemplate, m_dialogs, u"mnuSaveTemplate_Click"_s,
                   [this] { saveQuoteTemplate(m_doc, m_dialogs); });
    connectCommand(m_exportCsv, m_dialogs, u"mnuCSVOut_Click"_s,
                   [this] { save(SaveKind::ExportCsv); });
}

QuoteFilesUi::~QuoteFilesUi()
{
    // The browser shows the quote's ledger: it goes before the quote does.
    delete m_browser;
}

frmQPrev *QuoteFilesUi::quoteBrowser() const
{
    return m_browser && !m_browser->isDiscarded() ? m_browser.data() : nullptr;
}

void QuoteFilesUi::setProgramStarter(ProgramStarter starter)
{
    m_startProgram = starter ? std::move(starter) : ProgramStarter(startDetached);
}

bool QuoteFilesUi::settleUnsavedChanges()
{
    return ::settleUnsavedChanges(m_doc, m_history, m_dialogs);
}

void QuoteFilesUi::save(SaveKind kind)
{
    // A CSV file is a copy for other programs: the quote's own changes stay unsaved.
    if (saveQuote(m_doc, m_dialogs, kind) && kind != SaveKind::ExportCsv)
        m_history.markSaved();
}

void QuoteFilesUi::openQuote()
{
    if (!settleUnsavedChanges())
        return;
    // The browser is made on first use and kept; one the user closed is on its way out.
    if (!quoteBrowser())
        m_browser = new frmQPrev(m_doc.ledger(), m_dialogs, &m_frame.mainWindow(), &m_history);
    const QPointer<frmQPrev> browser = m_browser;
    browser->grid().clearCells();
    browser->show();
    browser->raise();
    if (openQuoteFile(m_doc, browser->grid(), m_dialogs, [browser](bool busy) {
            if (browser)
                browser->setBusy(busy);
        }))
        m_history.markSaved();
}
