/*
 * Carries out the File menu's commands by calling the quote's file functions and then bringing the
 * document, its history and the recent quotes into step. A command that replaces the quote first
 * settles unsaved changes, then reads or empties the document, fills in what the user's settings
 * give, and only then marks the history saved or starts it over. Results come back as outcomes
 * that are reported through the dialogs, and a path joins the recent quotes only after its save or
 * load has succeeded.
 */
#include "quote_files_ui.h"

#include "document/charges.h"
#include "document/currency_rates.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/quote_identity.h"
#include "files/quote_browser_grid.h"
#include "files/quote_open.h"
#include "files/quote_table.h"
#include "files/recent_quotes.h"
#include "frm_qprev.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

// The items are made with this object as owner, and the body then ties each to its command. The
// procedure names passed along end up in the error message when a command throws.
QuoteFilesUi::QuoteFilesUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history,
                           Dialogs &dialogs, SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_store(store)
    , m_open(makeMenuItem(this, u"mnuOpen"_s, u"&Open Quote"_s, QKeySequence::Open))
    , m_new(makeMenuItem(this, u"mnuNew"_s, u"&New Quote"_s, QKeySequence::New))
    , m_textEditor(makeMenuItem(this, u"mnuNote"_s, u"Open &in Notepad"_s))
    , m_save(makeMenuItem(this, u"mnuSave"_s, u"&Save"_s, QKeySequence::Save))
    , m_saveAs(makeMenuItem(this, u"mnuSaveAs"_s, u"Save &As"_s))
    , m_saveTemplate(makeMenuItem(this, u"mnuSaveTemplate"_s, u"Save as &Template"_s))
    , m_exportCsv(makeMenuItem(this, u"mnuCSVOut"_s, u"&Export CSV"_s))
    , m_exportTable(makeMenuItem(this, u"mnuTableOut"_s, u"Export Ta&ble\u2026"_s))
{
    connectCommand(m_open, m_dialogs, u"mnuOpen_Click"_s, [this] { openQuote(); });
    m_recent = new QMenu(u"&Recent Quotes"_s, &m_frame.mainWindow());
    m_recent->setObjectName(u"mnuRecent"_s);
    m_recent->menuAction()->setObjectName(u"mnuRecent"_s);
    m_recent->setAccessibleName(u"Recent Quotes"_s);
    m_recent->menuAction()->setEnabled(false);
    // Filled again at each opening, so files that vanished since the last time drop out.
    connect(m_recent, &QMenu::aboutToShow, this, &QuoteFilesUi::showRecentQuotes);
    // The first fill cannot wait for aboutToShow: the menu has just been disabled, and a disabled
    // submenu does not open.
    showRecentQuotes();
    connectCommand(m_new, m_dialogs, u"mnuNew_Click"_s, [this] {
        if (!settleUnsavedChanges())
            return;
        newQuote(m_doc);
        takeNewQuoteSettings();
        // Started over after the settings are written, so that the new quote's currency, markup
        // and tax rate belong to its starting state.
        m_history.startOver();
    });
    connectCommand(m_textEditor, m_dialogs, u"mnuNote_Click"_s,
                   [this] { openInTextEditor(m_doc, m_store, m_startProgram).report(m_dialogs); });
    connectCommand(m_save, m_dialogs, u"mnuSave_Click"_s, [this] { save(SaveKind::Save); });
    connectCommand(m_saveAs, m_dialogs, u"mnuSaveAs_Click"_s, [this] { save(SaveKind::SaveAs); });
    connectCommand(m_saveTemplate, m_dialogs, u"mnuSaveTemplate_Click"_s,
                   [this] { saveQuoteTemplate(m_doc).report(m_dialogs); });
    connectCommand(m_exportCsv, m_dialogs, u"mnuCSVOut_Click"_s,
                   [this] { save(SaveKind::ExportCsv); });
    connectCommand(m_exportTable, m_dialogs, u"mnuTableOut_Click"_s, [this] {
        exportQuoteTable(m_doc, m_dialogs, m_doc.text(QuoteField::Tax)).report(m_dialogs);
    });
}

QuoteFilesUi::~QuoteFilesUi() = default;

frmQPrev *QuoteFilesUi::quoteBrowser() const
{
    // A discarded browser may still exist for a while; it counts as none, so callers never get one
    // that is going away.
    return m_browser && !m_browser->isDiscarded() ? m_browser.data() : nullptr;
}

void QuoteFilesUi::setProgramStarter(ProgramStarter starter)
{
    // An empty starter brings back startDetached, so m_startProgram always holds something that
    // can be called.
    m_startProgram = starter ? std::move(starter) : ProgramStarter(startDetached);
}

bool QuoteFilesUi::settleUnsavedChanges()
{
    // The leading :: is needed: inside the class the plain name finds this method, not the free
    // function that does the asking.
    const Outcome settled = ::settleUnsavedChanges(m_doc, m_history, m_dialogs, &m_store);
    settled.report(m_dialogs);
    return settled.done();
}

void QuoteFilesUi::save(SaveKind kind)
{
    // A CSV file is a copy for other programs: the quote's own changes stay unsaved.
    const Outcome saved = saveQuote(m_doc, m_dialogs, kind, &m_store);
    saved.report(m_dialogs);
    // A save that did not succeed leaves the history as it was, so the changes still count as
    // unsaved.
    if (saved && kind != SaveKind::ExportCsv) {
        m_history.markSaved();
        rememberQuote();
    }
}

// Each caller starts the history over right after this; a new caller must do the same, or these
// values stay behind as changes on top of the old history.
void QuoteFilesUi::takeNewQuoteSettings()
{
    m_doc.setCurrency(CurrencyRates::load(m_store).newQuoteCurrency());
    takeNewQuoteMarkup(m_doc, m_store);
    takeStoredTaxRate(m_doc, m_store);
}

frmQPrev &QuoteFilesUi::browser()
{
    // Tested through quoteBrowser() rather than m_browser, so that a discarded browser is replaced
    // instead of being handed out again.
    if (!quoteBrowser())
        m_browser = new frmQPrev(m_doc.ledger(), m_dialogs, &m_frame.mainWindow(), &m_history);
    return *m_browser;
}

// The quote's own file, once it has one, heads the recent quotes (the template never does).
void QuoteFilesUi::rememberQuote()
{
    // Takes the name from the document, so it must run after the save or the load has put it
    // there.
    RecentQuotes(m_store).add(m_doc.text(QuoteField::FileName));
}

void QuoteFilesUi::openQuote()
{
    if (!settleUnsavedChanges())
        return;
    // Held weakly because the browser may be closed while the file is being chosen and read; every
    // use after the read begins tests it first.
    const QPointer<frmQPrev> browser = &this->browser();
    // Cleared before it is shown, so the previous quote's cells do not appear under the new one.
    browser->grid().clearCells();
    browser->show();
    browser->raise();
    const QuoteOpened opened =
        openQuoteFile(m_doc, browser->grid(), m_dialogs, [browser](bool busy) {
            if (browser)
                browser->setBusy(busy);
        });
    opened.outcome.report(m_dialogs);
    // Leaves before markSaved(), so a cancelled opening does not turn unsaved changes into saved
    // ones.
    if (opened.opening == QuoteOpening::Cancelled)
        return;
    // A quote keeps its own tax rate; one whose file gives none takes the user's.
    if (opened.opening == QuoteOpening::Read && browser && !browser->grid().fileFacts().taxRate)
        takeStoredTaxRate(m_doc, m_store);
    // Comes after the stored tax rate is taken, so that filling it in does not count as the user's
    // change.
    m_history.markSaved();
    if (opened.opening == QuoteOpening::Read)
        rememberQuote();
}

// Does not ask about unsaved changes itself: the caller settles them first, as the recent quotes'
// items do. A false result can still leave a partly loaded quote in the document.
bool QuoteFilesUi::openQuoteAt(const QString &path)
{
    frmQPrev &browser = this->browser();
    browser.grid().clearCells();
    const Outcome read = openQuoteFileAt(m_doc, browser.grid(), m_dialogs, path,
                                         [this](bool busy) { m_frame.setBusyPointer(busy); });
    read.report(m_dialogs);
    // A failed read may have filled part of the document, so it is emptied and set up as a new
    // quote.
    if (read.failed()) {
        emptyQuote(m_doc);
        takeNewQuoteSettings();
        m_history.startOver();
        return false;
    }
    if (!browser.grid().fileFacts().taxRate)
        takeStoredTaxRate(m_doc, m_store);
    // Must come before the rows are loaded: it sets the state against which isModified() then
    // tells a partial load from a complete one.
    m_history.markSaved();
    // Refused and still unmodified means that no row reached the ledger; refused but modified
    // falls through to the partial case below.
    if (!browser.loadRowsIntoLedger() && !m_history.isModified()) {
        // None of its rows went in (more than a quote can hold): the quote is not opened, so
        // that no other rows can be saved under its name.
        emptyQuote(m_doc);
        takeNewQuoteSettings();
        m_history.startOver();
        return false;
    }
    if (m_history.isModified()) {
        // Not every row could be loaded: the browser shows them, as after Open Quote.
        browser.show();
        browser.raise();
        return false;
    }
    // Reached only by a complete load, so a partly loaded quote does not enter the list here.
    rememberQuote();
    return true;
}

void QuoteFilesUi::showRecentQuotes()
{
    const QStringList paths = RecentQuotes(m_store).existing();
    // Clearing also deletes the old items, and their connections go with them.
    m_recent->clear();
    for (const QString &path : paths) {
        // An ampersand in a path is shown, not taken for a mnemonic; the item's accessible name
        // is its caption, the path.
        QString caption = path;
        // Only the caption is altered: "R&D/a" is captioned "R&&D/a", while path keeps the real
        // name for opening.
        QAction *item = m_recent->addAction(caption.replace(u'&', u"&&"_s));
        // The path is captured by value, since the list it comes from is gone by the time the item
        // is chosen.
        connectCommand(item, m_dialogs, u"mnuRecent_Click"_s, [this, path] {
            if (settleUnsavedChanges())
                openQuoteAt(path);
        });
    }
    m_recent->menuAction()->setEnabled(!paths.isEmpty());
}
