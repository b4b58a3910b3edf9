#include "frm_main.h"
#include "ui_frm_main.h"

#include "twips.h"

#include "about_help_ui.h"
#include "catalogue_ui.h"
#include "document/charges.h"
#include "document/currency_rates.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_model.h"
#include "document/numbers.h"
#include "document/quote_identity.h"
#include "document/quote_sums.h"
#include "document/quote_totals.h"
#include "files/quote_open.h"
#include "files/quote_save.h"
#include "frm_item_debug.h"
#include "frm_splash.h"
#include "ledger_editing_ui.h"
#include "ledger_list.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_dialogs.h"
#include "price_refresh_ui.h"
#include "printing_ui.h"
#include "quote_fields_ui.h"
#include "quote_files_ui.h"
#include "window_command.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

using namespace Qt::StringLiterals;

frmMain::frmMain(std::unique_ptr<Dialogs> dialogs, SettingsStore store,
                 std::unique_ptr<Clipboard> clipboard, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(std::move(dialogs))
    , m_store(std::move(store))
    , m_clipboard(std::move(clipboard))
    , m_ui(std::make_unique<Ui::frmMain>())
{
    if (!m_dialogs)
        m_dialogs = std::make_unique<QtDialogs>(this, &m_store);
    if (!m_clipboard)
        m_clipboard = std::make_unique<QtClipboard>();
    // The caption names the quote's file and carries Qt's mark for unsaved changes.
    showCaption();
    connect(&m_doc, &QuoteDocument::windowCaptionChanged, this, &frmMain::showCaption);
    connect(&m_history, &QuoteHistory::modifiedChanged, this, &QWidget::setWindowModified);

    m_ledgerList = std::make_unique<LedgerList>(m_doc.ledger(), this);
    m_ledgerList->keepColumnWidthsIn(m_store);

    // The menus first: the ledger list pops up the Edit menu. Each menu opens with Alt and its
    // caption's first letter.
    m_ui->setupUi(this);
    makeControllers(*m_ui->mnuEdit);
    placeMenuItems(*m_ui->mnuFile, *m_ui->mnuEdit, *m_ui->mnuOptions, *m_ui->mnuHelpMenu,
                   *m_ui->mnuDebug);
    buildPages();
    buildStatusBar();
    connect(&m_history, &QuoteHistory::ledgerHeldChanged, this, &frmMain::holdLedgerCommands);

    // Start-up: the user's own template when there is one, the stored tax rate, today's date,
    // the "General" page.
    // A new quote is in the currency the user keeps for new quotes, unless its template names
    // one; the charge ADD buttons write the user's caption.
    m_doc.setCurrency(CurrencyRates::load(m_store).newQuoteCurrency());
    takeNewQuoteMarkup(m_doc, m_store);
    m_doc.setChargeCaption(storedChargeCaption(m_store));
    startFromQuoteTemplate(m_doc, *m_dialogs, quoteTemplatePath()).report(*m_dialogs);
    loadTaxRate();
    // The rate the user types is the one new quotes take; an opened quote's own rate is not.
    connect(m_fields.get(), &QuoteFieldsUi::fieldEdited, this, [this](QuoteField field) {
        if (field == QuoteField::Tax)
            storeTaxRate(m_doc, m_store);
    });
    m_doc.setText(QuoteField::ToDay,
                  QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_ui->SSTab2->setCurrentIndex(3);
    m_fields->pageTabs()->setCurrentIndex(0);

    // The totals line follows the ledger and the fields the sums read.
    Ledger &ledger = m_doc.ledger();
    connect(&ledger, &Ledger::rowsInserted, this, &frmMain::queueTotals);
    connect(&ledger, &Ledger::rowsRemoved, this, &frmMain::queueTotals);
    connect(&ledger, &Ledger::reset, this, &frmMain::queueTotals);
    connect(&ledger, &Ledger::rowsChanged, this, &frmMain::queueTotals);
    connect(&m_doc, &QuoteDocument::currencyChanged, this, &frmMain::queueTotals);
    connect(&m_doc, &QuoteDocument::textChanged, this, [this](QuoteField field) {
        if (field == QuoteField::Tax || field == QuoteField::WarItem ||
            field == QuoteField::Markup || field == QuoteField::Systems)
            queueTotals();
        // The ledger's prices follow the quote's markup; one that will not do prices at cost.
        if (field == QuoteField::Markup)
            showMarkup();
    });
    showMarkup();
    showTotals();
    // Start-up is no change of the quote.
    m_history.startOver();

    // The design's client area is 8145 x 5385 twips; later starts open as the window was closed.
    resize(px(8145), px(5385) + menuBar()->sizeHint().height());
    const QByteArray geometry = QByteArray::fromBase64(
        m_store.ReadSetting(programKeyPath(), u"WindowGeometry"_s).toString().toLatin1());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

frmMain::~frmMain() = default;

void frmMain::makeControllers(QMenu &editMenu)
{
    // What the controllers ask of the window: the status bar, the pointer, the pages.
    WindowFrame &frame = *this;
    m_fields = std::make_unique<QuoteFieldsUi>(m_doc, m_history, *m_dialogs, m_store, this);
    m_catalogue = std::make_unique<CatalogueUi>(frame, m_doc, *m_dialogs, m_store, m_stop, this);
    m_ledgerEditing = std::make_unique<LedgerEditingUi>(
        frame, m_doc, m_history, *m_dialogs, *m_clipboard, *m_ledgerList->view(),
        m_ledgerList->model(), editMenu, *m_catalogue, this);
    m_quoteFiles =
        std::make_unique<QuoteFilesUi>(frame, m_doc, m_history, *m_dialogs, m_store, this);
    m_printing = std::make_unique<PrintingUi>(frame, m_doc, *m_dialogs, m_stop, m_store, this);
    m_aboutHelp = std::make_unique<AboutHelpUi>(frame, *m_dialogs, m_store, *m_catalogue, this);
    m_priceRefresh = std::make_unique<PriceRefreshUi>(frame, m_doc, m_history, *m_dialogs,
                                                      *m_catalogue, m_stop, m_store, this);
}

frmQPrev *frmMain::quoteBrowser() const
{
    return m_quoteFiles->quoteBrowser();
}

void frmMain::setProgramStarter(ProgramStarter starter)
{
    m_quoteFiles->setProgramStarter(std::move(starter));
}

PrintSettings &frmMain::printSettings()
{
    return m_printing->printSettings();
}

frmOptions *frmMain::pageSetup() const
{
    return m_printing->pageSetup();
}

frmPrintPrev *frmMain::printPreview() const
{
    return m_printing->printPreview();
}

frmMessage *frmMain::printProgress() const
{
    return m_printing->printProgress();
}

QPrinter &frmMain::printer()
{
    return m_printing->printer();
}

PrinterSurface &frmMain::printerSurface()
{
    return m_printing->printerSurface();
}

void frmMain::loadTaxRate()
{
    ::loadTaxRate(m_doc, m_store);
}

void frmMain::setStatusPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 2)
        m_statusPanels[panel - 1]->setText(text);
}

QString frmMain::statusPanelText(int panel) const
{
    return panel >= 1 && panel <= 2 ? m_statusPanels[panel - 1]->text() : QString();
}

void frmMain::setBusyPointer(bool busy)
{
    if (busy) {
        setCursor(Qt::BusyCursor);
        m_ledgerList->view()->setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
        m_ledgerList->view()->unsetCursor();
    }
}

void frmMain::restoreWindowPointer()
{
    unsetCursor();
}

void frmMain::showPage(int page)
{
    m_ui->SSTab2->setCurrentIndex(page);
}

void frmMain::placeMenuItems(QMenu &file, QMenu &edit, QMenu &options, QMenu &help, QMenu &debug)
{
    const QuoteFilesUi &files = *m_quoteFiles;
    const PrintingUi &printing = *m_printing;
    const AboutHelpUi &about = *m_aboutHelp;
    const LedgerEditingUi &editing = *m_ledgerEditing;
    const CatalogueUi &catalogue = *m_catalogue;

    file.addActions({files.openItem(), files.newItem(), files.textEditorItem()});
    file.addMenu(files.recentMenu());
    // The recent quotes are read afresh each time the menu opens: a file since gone drops out.
    connect(&file, &QMenu::aboutToShow, m_quoteFiles.get(), &QuoteFilesUi::showRecentQuotes);
    file.addSeparator();
    file.addActions({files.saveItem(), files.saveAsItem(), files.saveTemplateItem()});
    file.addSeparator();
    file.addActions({files.exportCsvItem(), files.exportTableItem(), about.htmlExportItem()});
    file.addSeparator();
    file.addActions({printing.pageSetupItem(), printing.previewItem(), printing.exportPdfItem(),
                     printing.printItem()});
    file.addSeparator();
    // Exit takes Ctrl+Q where the desktop names no Quit key.
    QKeySequence quit(QKeySequence::Quit);
    if (quit.isEmpty())
        quit = QKeySequence(Qt::CTRL | Qt::Key_Q);
    QAction *exit = makeMenuItem(this, u"mnuExit"_s, u"E&xit"_s, quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file.addAction(exit);

    edit.addActions({editing.undoItem(), editing.redoItem()});
    edit.addSeparator();
    edit.addAction(editing.replaceItem());
    edit.addSeparator();
    edit.addActions({editing.copyItem(), editing.pasteItem()});
    edit.addSeparator();
    edit.addActions({editing.checkAllItem(), editing.uncheckAllItem()});
    edit.addSeparator();
    edit.addActions({editing.quantityItem(), editing.quantityTotalItem()});
    edit.addSeparator();
    edit.addActions({editing.priceItem(), editing.costItem()});
    edit.addSeparator();
    edit.addActions({catalogue.navigateItem(), editing.linkItem(), editing.addLocationItem()});
    edit.addSeparator();
    edit.addAction(editing.addRowItem());
    edit.addAction(m_priceRefresh->refreshItem());
    edit.addSeparator();
    edit.addMenu(editing.rowKindMenu());
    edit.addMenu(editing.pricingMenu());
    edit.addSeparator();
    edit.addActions({editing.moveUpItem(), editing.moveDownItem()});

    for (QAction *store : catalogue.storeItems())
        options.addAction(store);

    help.addActions({about.helpItem(), about.aboutItem()});

    QAction *hide = makeMenuItem(this, u"mnuHide"_s, u"Hide"_s);
    hide->setVisible(false);
    connect(hide, &QAction::triggered, this, [this] { m_fields->chargesFrame()->hide(); });
    debug.addActions({catalogue.tempFileOnlyItem(), about.itemDebugItem(), hide});
}

void frmMain::buildStatusBar()
{
    QStatusBar *status = m_ui->StatusBar1;
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel;
        m_statusPanels[i]->setObjectName(u"StatusBar1Panel%1"_s.arg(i + 1));
        // The panels show links and page addresses from quotes and web pages: as text, never
        // as markup.
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
        m_statusPanels[i]->setMinimumWidth(px(1440));
        status->addWidget(m_statusPanels[i], i == 1 ? 1 : 0);
    }
    m_replaceEditOn = new QLabel(u"Replace Edit is on"_s);
    m_replaceEditOn->setToolTip(u"A checked product replaces the selected ledger row."_s);
    m_replaceEditOn->setObjectName(u"lblReplaceEdit"_s);
    m_replaceEditOn->setTextFormat(Qt::PlainText);
    m_replaceEditOn->setVisible(false);
    status->addPermanentWidget(m_replaceEditOn);
    // While Replace Edit is on, the status bar says so.
    connect(m_ledgerEditing->replaceItem(), &QAction::toggled, m_replaceEditOn,
            &QWidget::setVisible);
}

void frmMain::buildPages()
{
    // The pages hold what the controllers show; the form places them.
    m_ui->ledgerPageLayout->addWidget(m_ledgerList->view());
    // The sums under the ledger, as the printout has them.
    m_totals = new QLabel;
    m_totals->setObjectName(u"lblTotals"_s);
    m_totals->setAccessibleName(u"Totals"_s);
    m_totals->setTextFormat(Qt::PlainText);
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long line is cut rather than holding the window wide.
    m_totals->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_ui->ledgerPageLayout->addWidget(m_totals);
    m_ui->browserPageLayout->addWidget(m_catalogue->browserBar());
    m_ui->browserPageLayout->addWidget(m_catalogue->browserArea(), 1);
    m_ui->itemsPageLayout->addWidget(m_catalogue->productView());
    // The General page scrolls when the window is made smaller than its contents.
    m_ui->generalLayout->insertWidget(0, m_fields->chargesFrame());

    // Stop, Go! and Read below the tabs.
    int at = 0;
    for (QPushButton *button :
         {m_catalogue->stopButton(), m_catalogue->goButton(), m_catalogue->readButton()}) {
        button->setFixedWidth(px(555));
        button->setMinimumHeight(px(255));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_ui->buttonsLayout->insertWidget(at++, button);
    }
    // Tab goes through the pages in their order: the General page after the product list.
    setTabOrder(m_catalogue->productView(), m_ui->generalPage);
}

void frmMain::holdLedgerCommands(bool held)
{
    // The commands that change the ledger, and the ledger's own editing; Refresh Prices keeps
    // its own state.
    if (held) {
        std::vector<QAction *> actions;
        for (QAction *action : m_ui->mnuEdit->actions()) {
            if (!action->isSeparator() && action->objectName() != u"mnuRefreshPrices"_s)
                actions.push_back(action);
        }
        for (const QString &name : {u"mnuNew"_s, u"mnuOpen"_s})
            actions.push_back(findChild<QAction *>(name));
        actions.push_back(m_quoteFiles->recentMenu()->menuAction());
        m_heldCommands.clear();
        for (QAction *action : actions) {
            if (action == nullptr)
                continue;
            m_heldCommands.emplace_back(action, action->isEnabled());
            action->setEnabled(false);
        }
        for (const QString &name : {u"cmdAdd1"_s, u"cmdAdd2"_s, u"cmdAddWar"_s}) {
            if (auto *button = findChild<QPushButton *>(name)) {
                m_heldCommands.emplace_back(button, button->isEnabled());
                button->setEnabled(false);
            }
        }
        m_heldEditTriggers = m_ledgerList->view()->editTriggers();
        m_ledgerList->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return;
    }
    for (const auto &[held, enabled] : std::exchange(m_heldCommands, {})) {
        if (auto *action = qobject_cast<QAction *>(held))
            action->setEnabled(enabled);
        else if (auto *widget = qobject_cast<QWidget *>(held))
            widget->setEnabled(enabled);
    }
    m_ledgerList->view()->setEditTriggers(m_heldEditTriggers);
}

void frmMain::showCaption()
{
    // The mark of unsaved changes follows the file's name, as the desktop marks a document
    // ("office.vlt* — Tavisk"), or the program's name when there is no file.
    QString caption = m_doc.windowCaption();
    const qsizetype dash = caption.lastIndexOf(u" \u2014 "_s);
    caption.insert(dash < 0 ? caption.size() : dash, u"[*]"_s);
    setWindowTitle(caption);
}

void frmMain::queueTotals()
{
    if (m_totalsQueued)
        return;
    m_totalsQueued = true;
    QMetaObject::invokeMethod(this, &frmMain::showTotals, Qt::QueuedConnection);
}

void frmMain::showTotals()
{
    m_totalsQueued = false;
    m_totals->setText(quoteSumsLine(m_doc, m_doc.text(QuoteField::Tax), NumberFormat(QLocale())));
}

void frmMain::showMarkup()
{
    m_ledgerList->model().setQuoteMarkup(
        readMarkup(m_doc.text(QuoteField::Markup), NumberFormat(QLocale())).value_or(Decimal()));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing is Stop first: the quote is then as the work left it when the question about
    // unsaved changes comes.
    m_priceRefresh->stop();
    if (m_catalogue->isDownloading())
        m_catalogue->stopWork();
    // Unsaved changes are saved or let go as the user says; Cancel keeps the window open.
    bool mayClose = false;
    runWindowCommand(*m_dialogs, u"Form_Unload"_s,
                     [&] { mayClose = m_quoteFiles->settleUnsavedChanges(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Then the program ends: every window closes. The window's size and place are kept.
    event->accept();
    m_store.CreateSettingKey(programKeyPath());
    m_store.WriteSetting(programKeyPath(), u"WindowGeometry"_s,
                         QString::fromLatin1(saveGeometry().toBase64()), SettingsStore::Kind::Text);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != this && window->isVisible())
            window->close();
    }
    QCoreApplication::quit();
}
