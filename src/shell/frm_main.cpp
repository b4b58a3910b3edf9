#include "frm_main.h"

#include "twips.h"

#include "catalogue_ui.h"
#include "clickable_label.h"
#include "document/app_error.h"
#include "document/charges.h"
#include "document/clipboard_commands.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/ledger_model.h"
#include "files/quote_browser_grid.h"
#include "files/quote_logo.h"
#include "files/quote_open.h"
#include "files/quote_save.h"
#include "frm_message.h"
#include "frm_options.h"
#include "frm_print_prev.h"
#include "frm_qprev.h"
#include "ledger_editing_ui.h"
#include "print_output.h"
#include "printing/layout_engine.h"
#include "printing/painter_surface.h"
#include "printing/quote_pdf.h"
#include "qt_clipboard.h"
#include "qt_dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Multi-line fields keep their line breaks as CR LF; the edit boxes work with LF.
QString toDocumentText(const QString &shown)
{
    QString text = shown;
    return text.replace(u'\n', u"\r\n"_s);
}

// The box's text as typed: toPlainText() would turn a no-break space into a plain one.
QString typedText(const QPlainTextEdit *edit)
{
    QString text = edit->document()->toRawText();
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

QString toShownText(const QString &stored)
{
    QString text = stored;
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

QLabel *captionFor(QWidget *control, const QString &caption)
{
    auto *label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(caption);
    return label;
}

// A page frame of the inner tabs: as high as its contents need, as wide as the page allows.
QGroupBox *pageFrame(const QString &name)
{
    auto *frame = new QGroupBox;
    frame->setObjectName(name);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return frame;
}

// The logo box: shows the quote's picture scaled to fit, keeping its proportions, and runs its
// click handler on a left-button click (press and release inside the box).
class LogoBox : public ClickableLabel
{
public:
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        showPicture();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        showPicture();
    }

private:
    void showPicture()
    {
        if (m_picture.isNull()) {
            clear();
            return;
        }
        const qreal ratio = devicePixelRatioF();
        const QSize room = contentsRect().size() * ratio;
        if (room.isEmpty()) {
            clear();
            return;
        }
        QPixmap pixmap = QPixmap::fromImage(
            m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        setPixmap(pixmap);
    }

    QImage m_picture;
};

QWidget *pageWith(QWidget *frame)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(px(120), px(120), px(130), 0);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

} // namespace

frmMain::frmMain(std::unique_ptr<Dialogs> dialogs, SettingsStore store,
                 std::unique_ptr<Clipboard> clipboard, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(std::move(dialogs))
    , m_store(std::move(store))
    , m_clipboard(std::move(clipboard))
{
    if (!m_dialogs)
        m_dialogs = std::make_unique<QtDialogs>(this);
    if (!m_clipboard)
        m_clipboard = std::make_unique<QtClipboard>();
    setObjectName(u"frmMain"_s);
    setWindowTitle(m_doc.windowCaption());
    connect(&m_doc, &QuoteDocument::windowCaptionChanged, this, &QWidget::setWindowTitle);

    // While the ledger adds or removes rows, the view's own idea of its current row is not
    // the user's choice: the ledger's selection stands and the view is brought in line after.
    // These connections come before the model's so that they run first.
    Ledger &ledger = m_doc.ledger();
    const auto holdSelection = [this] {
        m_syncingSelection = true;
    };
    connect(&ledger, &Ledger::rowsAboutToBeInserted, this, holdSelection);
    connect(&ledger, &Ledger::rowsAboutToBeRemoved, this, holdSelection);
    connect(&ledger, &Ledger::aboutToReset, this, holdSelection);
    m_ledgerModel = new LedgerModel(ledger, this);
    const auto releaseSelection = [this] {
        m_syncingSelection = false;
        queueLedgerSelection();
    };
    connect(&ledger, &Ledger::rowsInserted, this, releaseSelection);
    connect(&ledger, &Ledger::rowsRemoved, this, releaseSelection);
    connect(&ledger, &Ledger::reset, this, releaseSelection);
    buildMenus();
    buildPages();
    connectLedgerView();

    auto *status = new QStatusBar;
    status->setObjectName(u"StatusBar1"_s);
    status->setSizeGripEnabled(true);
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel;
        m_statusPanels[i]->setObjectName(u"StatusBar1Panel%1"_s.arg(i + 1));
        // The panels show links and page addresses from quotes and web pages: as text, never
        // as markup.
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
        m_statusPanels[i]->setMinimumWidth(px(1440));
        status->addWidget(m_statusPanels[i], i == 1 ? 1 : 0);
    }
    setStatusBar(status);

    setUpCatalogue();
    setUpLedgerEditing();
    setUpAboutHelp();

    // Start-up: the stored tax rate, today's date, the "General" page.
    loadTaxRate();
    connect(&m_doc, &QuoteDocument::textChanged, this, [this](QuoteField field) {
        if (field == QuoteField::Tax)
            storeTaxRate(m_doc, m_store);
    });
    m_doc.setText(QuoteField::ToDay,
                  QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_outerTabs->setCurrentIndex(3);
    m_innerTabs->setCurrentIndex(0);

    // The design's client area is 8145 x 5385 twips.
    resize(px(8145), px(5385) + menuBar()->sizeHint().height());
    qApp->installEventFilter(this);
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    // Everything that shows or works on the quote goes before the quote itself, which as a
    // member would otherwise be destroyed while the views still ask it for rows.
    delete m_browser;
    delete m_preview;
    delete m_pageSetup;
    delete m_ledgerEditing;
    delete m_catalogue;
    delete takeCentralWidget();
    delete m_ledgerModel;
}

frmQPrev *frmMain::quoteBrowser() const
{
    return m_browser && !m_browser->isDiscarded() ? m_browser.data() : nullptr;
}

void frmMain::setProgramStarter(ProgramStarter starter)
{
    m_startProgram = starter ? std::move(starter) : ProgramStarter(startDetached);
}

void frmMain::mnuOpen_Click()
{
    // The browser is made on first use and kept; one the user closed is on its way out.
    if (!quoteBrowser())
        m_browser = new frmQPrev(m_doc.ledger(), *m_dialogs, this);
    const QPointer<frmQPrev> browser = m_browser;
    browser->grid().clearCells();
    browser->show();
    browser->raise();
    openQuoteFile(m_doc, browser->grid(), *m_dialogs, [browser](bool busy) {
        if (browser)
            browser->setBusy(busy);
    });
}

QPrinter &frmMain::printer()
{
    // Asking the printing system for its printers takes time and memory: only when needed.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

PrinterSurface &frmMain::printerSurface()
{
    if (!m_printerSurface)
        m_printerSurface = std::make_unique<PrinterSurface>(printer());
    return *m_printerSurface;
}

frmPrintPrev *frmMain::printPreview() const
{
    return m_preview.data();
}

frmPrintPrev &frmMain::loadPreview()
{
    if (!m_preview) {
        m_preview = new frmPrintPrev(
            QSizeF(printerSurface().pageWidth(), printerSurface().pageHeight()), this);
        connect(m_preview, &frmPrintPrev::printRequested, this,
                [this] { runCommand(u"cmdPrint_Click"_s, [this] { mnuSend_Click(); }); });
        // Page setup's Apply reaches the page while it exists; a closed preview takes its page
        // (and the font set on it) along.
        if (m_pageSetup)
            m_pageSetup->setSurfaces(&printerSurface(), &m_preview->page());
        connect(m_preview, &QObject::destroyed, this, [this] {
            if (m_pageSetup)
                m_pageSetup->setSurfaces(&printerSurface(), nullptr);
        });
    }
    return *m_preview;
}

void frmMain::mnuPreview_Click()
{
    frmPrintPrev &preview = loadPreview();
    preview.show();
    preview.raise();
    preview.clearPage();
    runPrint(true);
}

void frmMain::mnuSend_Click()
{
    runPrint(false);
}

void frmMain::runPrint(bool preview)
{
    WindowPrintHost::Parts parts;
    parts.previewPage = [this]() -> const OutputSurface * {
        return m_preview ? &m_preview->page() : nullptr;
    };
    parts.printer = &printerSurface();
    parts.setPreviewCaption = [this](const QString &caption) {
        loadPreview().setWindowTitle(caption);
    };
    const auto progress = [this]() -> frmMessage & {
        if (!m_progress)
            m_progress = new frmMessage(this);
        return *m_progress;
    };
    parts.startProgress = [this, progress] {
        progress().startProgress(printerSurface().deviceName());
    };
    parts.finishProgress = [progress] {
        progress().finishProgress();
    };
    if (!preview) {
        parts.showPage = [progress](int page, int pageCount) {
            progress().showPage(page, pageCount);
        };
    }
    parts.hideProgress = [this] {
        if (m_progress)
            m_progress->hide();
    };
    WindowPrintHost host(std::move(parts));
    OutputSurface &target = preview ? static_cast<OutputSurface &>(loadPreview().page())
                                    : static_cast<OutputSurface &>(printerSurface());
    printQuote(m_doc, m_printSettings, target, *m_dialogs, m_doc.text(QuoteField::Tax), preview,
               &host, &m_stop);
    if (preview && m_preview)
        m_preview->showPage();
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

void frmMain::runCommand(const QString &procedure, const std::function<void()> &command)
{
    try {
        command();
    } catch (const AppError &e) {
        m_dialogs->warn(e.report(u"There has been an unexpected error in frmMain "_s + procedure +
                                 u". Error: "_s));
    } catch (const std::exception &e) {
        m_dialogs->warn(errorReport(u"There has been an unexpected error in frmMain "_s +
                                        procedure + u". Error: "_s,
                                    0, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        m_dialogs->warn(errorReport(u"There has been an unexpected error in frmMain "_s +
                                        procedure + u". Error: "_s,
                                    0, u"Unknown error"_s));
    }
}

QAction *frmMain::addMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();

    // Every command runs trapped: a failure is reported, never thrown into the event loop.
    const auto command = [this](QAction *action, const QString &procedure,
                                std::function<void()> run) {
        connect(action, &QAction::triggered, this,
                [this, procedure, run = std::move(run)] { runCommand(procedure, run); });
    };

    QMenu *file = bar->addMenu(u"File"_s);
    file->setObjectName(u"mnuFile"_s);
    command(addMenuItem(file, u"mnuOpen"_s, u"Open Quote"_s), u"mnuOpen_Click"_s,
            [this] { mnuOpen_Click(); });
    command(addMenuItem(file, u"mnuNew"_s, u"New Quote"_s), u"mnuNew_Click"_s,
            [this] { newQuote(m_doc); });
    command(addMenuItem(file, u"mnuNote"_s, u"Open in Notepad"_s), u"mnuNote_Click"_s,
            [this] { openInTextEditor(m_doc, *m_dialogs, m_store, m_startProgram); });
    file->addSeparator();
    command(addMenuItem(file, u"mnuSave"_s, u"Save"_s), u"mnuSave_Click"_s,
            [this] { saveQuote(m_doc, *m_dialogs, SaveKind::Save); });
    command(addMenuItem(file, u"mnuSaveAs"_s, u"Save As"_s), u"mnuSaveAs_Click"_s,
            [this] { saveQuote(m_doc, *m_dialogs, SaveKind::SaveAs); });
    file->addSeparator();
    command(addMenuItem(file, u"mnuCSVOut"_s, u"Export CSV"_s), u"mnuCSVOut_Click"_s,
            [this] { saveQuote(m_doc, *m_dialogs, SaveKind::ExportCsv); });
    addMenuItem(file, u"mnuHTML"_s, u"Exprort HTML"_s);
    file->addSeparator();
    command(addMenuItem(file, u"mnuSetup"_s, u"Page Setup..."_s), u"mnuSetup_Click"_s, [this] {
        if (!m_pageSetup) {
            m_pageSetup = new frmOptions(m_printSettings, *m_dialogs, &printer(),
                                         printerSurface().pageWidth(), this);
            m_pageSetup->setSurfaces(&printerSurface(), m_preview ? &m_preview->page() : nullptr);
            m_pageSetup->showFontInUse(printerSurface().font());
        }
        m_pageSetup->showDialog();
    });
    command(addMenuItem(file, u"mnuPreview"_s, u"Print Preview"_s), u"mnuPreview_Click"_s,
            [this] { mnuPreview_Click(); });
    // The quote laid out into a PDF file, on the printer's paper in its font.
    command(addMenuItem(file, u"mnuExportPdf"_s, u"Export PDF\u2026"_s), u"mnuExportPdf_Click"_s,
            [this] {
                if (exportPdf(m_doc, m_printSettings, *m_dialogs, printer().pageLayout(),
                              printerSurface().font()))
                    setStatusPanelText(2, u"PDF Exported."_s);
            });
    command(addMenuItem(file, u"mnuSend"_s, u"Print..."_s), u"mnuSend_Click"_s,
            [this] { mnuSend_Click(); });
    file->addSeparator();
    QAction *exit = addMenuItem(file, u"mnuExit"_s, u"Exit"_s);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = bar->addMenu(u"Edit"_s);
    edit->setObjectName(u"mnuEdit"_s);
    QAction *replace = addMenuItem(edit, u"mnuReplace"_s, u"Replace Edit"_s);
    replace->setCheckable(true);
    edit->addSeparator();
    command(addMenuItem(edit, u"mnuCopy"_s, u"Copy"_s), u"mnuCopy_Click"_s,
            [this] { copyLedger(m_doc.ledger(), *m_clipboard); });
    command(addMenuItem(edit, u"mnuPaste"_s, u"Paste"_s), u"mnuPaste_Click"_s,
            [this] { pasteIntoLedger(m_doc.ledger(), *m_clipboard, *m_dialogs); });
    edit->addSeparator();
    command(addMenuItem(edit, u"mnuChkAll"_s, u"Check All"_s), u"mnuChkAll_Click"_s,
            [this] { checkAllRows(m_doc.ledger(), *m_dialogs); });
    command(addMenuItem(edit, u"mnuUnChkAll"_s, u"UnCheck All"_s), u"mnuUnChkAll_Click"_s,
            [this] { uncheckAllRows(m_doc.ledger(), *m_dialogs); });
    edit->addSeparator();
    command(addMenuItem(edit, u"mnuQtyItem"_s, u"Qty Item"_s), u"mnuQtyItem_Click"_s,
            [this] { setQuantity(m_doc.ledger(), *m_dialogs, RowScope::SelectedRow); });
    command(addMenuItem(edit, u"mnuQtyTot"_s, u"Qty Total"_s), u"mnuQtyTot_Click"_s,
            [this] { setQuantity(m_doc.ledger(), *m_dialogs, RowScope::EveryRow); });
    edit->addSeparator();
    command(addMenuItem(edit, u"mnuPrice"_s, u"Edit Price"_s), u"mnuPrice_Click"_s,
            [this] { editPrice(m_doc.ledger(), *m_dialogs); });
    edit->addSeparator();
    addMenuItem(edit, u"mnuNav"_s, u"Navigate to"_s);
    command(addMenuItem(edit, u"mnuLink"_s, u"Replace H-Link"_s), u"mnuLink_Click"_s,
            [this] { editLink(m_doc.ledger(), *m_dialogs); });
    addMenuItem(edit, u"mnuAddLoc"_s, u"Add Current Location"_s);

    // The store choice: exactly one item carries the check mark.
    QMenu *options = bar->addMenu(u"Options"_s);
    options->setObjectName(u"mnuOptions"_s);
    auto *stores = new QActionGroup(this);
    stores->setObjectName(u"storeChoice"_s);
    stores->setExclusive(true);
    const std::pair<QString, QString> storeItems[] = {{u"mnuAb"_s, u"Aberdeen Inc"_s},
                                                      {u"mnuAllStar"_s, u"AllStarShop"_s},
                                                      {u"mnuVeltrane"_s, u"Veltrane"_s},
                                                      {u"mnuNewEgg"_s, u"NewEgg"_s},
                                                      {u"mnuPricewatch"_s, u"pricewatch"_s}};
    for (const auto &[name, caption] : storeItems) {
        QAction *store = addMenuItem(options, name, caption);
        store->setCheckable(true);
        store->setActionGroup(stores);
        store->setChecked(name == u"mnuVeltrane"_s);
    }

    QMenu *help = bar->addMenu(u"Help"_s);
    help->setObjectName(u"mnuHelpMenu"_s);
    addMenuItem(help, u"mnuHelp"_s, u"Help"_s);
    addMenuItem(help, u"mnuAbout"_s, u"About"_s);

    QMenu *debug = bar->addMenu(u"Debug"_s);
    debug->setObjectName(u"mnuDebug"_s);
    QAction *temp = addMenuItem(debug, u"mnuTEMP"_s, u"Look at TEMP file only"_s);
    temp->setVisible(false);
    addMenuItem(debug, u"mnuItemDebug"_s, u"Show Item Debug"_s);
    QAction *hide = addMenuItem(debug, u"mnuHide"_s, u"Hide"_s);
    hide->setVisible(false);
    connect(hide, &QAction::triggered, this, [this] { m_charges->hide(); });
}

QLineEdit *frmMain::lineEdit(const QString &name, QuoteField field)
{
    auto *edit = new QLineEdit(m_doc.text(field));
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString &text) { m_doc.setText(field, text); });
    connect(&m_doc, &QuoteDocument::textChanged, edit,
            [edit, field](QuoteField changed, const QString &text) {
                if (changed == field && edit->text() != text)
                    edit->setText(text);
            });
    return edit;
}

QPlainTextEdit *frmMain::textEdit(const QString &name, QuoteField field)
{
    auto *edit = new QPlainTextEdit(toShownText(m_doc.text(field)));
    edit->setObjectName(name);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(field == QuoteField::WarStatement ? px(1500) : px(1900));
    connect(edit, &QPlainTextEdit::textChanged, this,
            [this, edit, field] { m_doc.setText(field, toDocumentText(typedText(edit))); });
    connect(&m_doc, &QuoteDocument::textChanged, edit,
            [edit, field](QuoteField changed, const QString &text) {
                const QString shown = toShownText(text);
                if (changed == field && typedText(edit) != shown)
                    edit->setPlainText(shown);
            });
    return edit;
}

void frmMain::buildPages()
{
    auto *central = new QWidget;
    central->setObjectName(u"frmMainClient"_s);
    auto *layout = new QVBoxLayout(central);
    // SSTab2 sits at 60, 60 and is W - 100 wide, H - 500 high; the buttons sit below it.
    layout->setContentsMargins(px(60), px(60), px(40), px(35));
    layout->setSpacing(px(150));

    m_outerTabs = new QTabWidget;
    m_outerTabs->setObjectName(u"SSTab2"_s);
    layout->addWidget(m_outerTabs, 1);

    // 0 "Ledger"
    m_ledgerView = new QTableView;
    m_ledgerView->setObjectName(u"MSHFlexGrid1"_s);
    m_ledgerView->setAccessibleName(u"Ledger"_s);
    m_ledgerView->setModel(m_ledgerModel);
    m_ledgerView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ledgerView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ledgerView->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::SelectedClicked);
    m_ledgerView->setAlternatingRowColors(true);
    m_ledgerView->setWordWrap(false);
    m_ledgerView->verticalHeader()->setDefaultSectionSize(px(300));
    m_ledgerView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ledgerView->horizontalHeader()->setDefaultSectionSize(px(1500));
    m_ledgerView->horizontalHeader()->resizeSection(0, px(4000));
    m_ledgerView->setMinimumSize(0, 0);
    auto *ledgerPage = new QWidget;
    auto *ledgerLayout = new QVBoxLayout(ledgerPage);
    ledgerLayout->setContentsMargins(px(60), px(60), px(90), px(100));
    ledgerLayout->addWidget(m_ledgerView);
    m_outerTabs->addTab(ledgerPage, u"Ledger"_s);

    // 1 "Web Browser": the browser is created here on first use.
    auto *browser = new QWidget;
    browser->setObjectName(u"WebBrowser1"_s);
    browser->setAccessibleName(u"Web Browser"_s);
    auto *browserLayout = new QVBoxLayout(browser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    auto *browserPage = new QWidget;
    auto *browserPageLayout = new QVBoxLayout(browserPage);
    browserPageLayout->setContentsMargins(px(60), px(60), px(40), px(100));
    browserPageLayout->addWidget(browser);
    m_outerTabs->addTab(browserPage, u"Web Browser"_s);

    // 2 "Items"
    auto *products = new QTreeView;
    products->setObjectName(u"lvProducts"_s);
    products->setAccessibleName(u"Items"_s);
    products->setRootIsDecorated(false);
    products->setUniformRowHeights(true);
    products->setAllColumnsShowFocus(true);
    products->setMinimumSize(0, 0);
    auto *itemsPage = new QWidget;
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    itemsLayout->setContentsMargins(px(60), px(120), px(90), px(100));
    itemsLayout->addWidget(products);
    m_outerTabs->addTab(itemsPage, u"Items"_s);

    // 3 "General"
    auto *generalPage = new QWidget;
    auto *generalLayout = new QVBoxLayout(generalPage);
    generalLayout->setContentsMargins(px(60), px(60), px(140), 0);
    generalLayout->addWidget(buildChargesFrame());
    generalLayout->addStretch(1);
    m_outerTabs->addTab(generalPage, u"General"_s);

    // Stop, Go! and Read below the tabs.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(px(60), 0, 0, 0);
    buttons->setSpacing(px(780 - 120 - 555));
    const std::pair<QString, QString> buttonItems[] = {
        {u"cmdCancel"_s, u"Stop"_s}, {u"cmdGo"_s, u"Go!"_s}, {u"cmdRead"_s, u"Read"_s}};
    for (const auto &[name, caption] : buttonItems) {
        auto *button = new QPushButton(caption);
        button->setObjectName(name);
        button->setMinimumSize(px(555), px(255));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    setCentralWidget(central);
}

QWidget *frmMain::buildChargesFrame()
{
    m_charges = new QGroupBox(u"Charges"_s);
    m_charges->setObjectName(u"fraCharges"_s);
    m_charges->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(m_charges);
    layout->setContentsMargins(px(120), px(60), px(110), px(60));
    layout->setSpacing(px(60));

    auto *left = new QWidget;
    left->setObjectName(u"chargesLeftColumn"_s);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);

    auto *assembly = new QGroupBox(u"PC Assembly"_s);
    assembly->setObjectName(u"fraAssembly"_s);
    auto *assemblyLayout = new QGridLayout(assembly);
    assemblyLayout->setContentsMargins(px(60), px(60), px(60), px(60));
    const struct
    {
        QString button;
        QString box;
        QuoteField field;
        QString description;
        void (*command)(QuoteDocument &, Dialogs &);
    } rows[] = {
        {u"cmdAdd1"_s, u"txt1PC"_s, QuoteField::OnePC, u"Assembly charge for one PC"_s,
         &addOnePcCharge},
        {u"cmdAdd2"_s, u"txt2orMore"_s, QuoteField::TwoOrMore,
         u"Assembly charge for two or more PCs"_s, &addTwoOrMorePcsCharge},
    };
    int row = 0;
    for (const auto &item : rows) {
        auto *add = new QPushButton(u"ADD"_s);
        add->setObjectName(item.button);
        add->setMinimumSize(px(615), px(315));
        add->setAccessibleDescription(item.description);
        QLineEdit *box = lineEdit(item.box, item.field);
        box->setAccessibleName(u"PC Assembly"_s);
        box->setAccessibleDescription(item.description);
        box->setFixedWidth(px(700));
        const QString procedure = item.button + u"_Click"_s;
        const auto command = item.command;
        connect(add, &QPushButton::clicked, this, [this, procedure, command] {
            runCommand(procedure, [this, command] { command(m_doc, *m_dialogs); });
        });
        assemblyLayout->addWidget(add, row, 0);
        assemblyLayout->addWidget(box, row, 1);
        ++row;
    }
    leftLayout->addWidget(assembly);

    const struct
    {
        QString name;
        QString caption;
        QuoteField field;
        bool readOnly;
    } boxes[] = {
        {u"txtToDay"_s, u"Mod/Created Date"_s, QuoteField::ToDay, true},
        {u"txtDate"_s, u"Quote Date"_s, QuoteField::Date, true},
        {u"txtTax"_s, u"Tax"_s, QuoteField::Tax, false},
    };
    for (const auto &item : boxes) {
        QLineEdit *box = lineEdit(item.name, item.field);
        box->setReadOnly(item.readOnly);
        box->setFixedWidth(px(1455));
        leftLayout->addWidget(captionFor(box, item.caption));
        leftLayout->addWidget(box);
    }
    leftLayout->addStretch(1);
    layout->addWidget(left, 0, Qt::AlignTop);

    m_innerTabs = new QTabWidget;
    m_innerTabs->setObjectName(u"SSTab1"_s);
    m_innerTabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_innerTabs->addTab(buildCustomerPage(), u"Customer's Info."_s);
    m_innerTabs->addTab(buildIntegratorPage(), u"Integrator's Info."_s);
    m_innerTabs->addTab(buildTextPage(u"fraCaption"_s, u"Your Company 's Name and/or Phrase"_s,
                                      QuoteField::Phrase, u"txtPhrase"_s),
                        u"Company Title"_s);
    m_innerTabs->addTab(buildCommentsPage(), u"Integrator's Comments"_s);
    m_innerTabs->addTab(
        buildTextPage(u"fraQuoteFooter"_s, u"Quote Footer"_s, QuoteField::Footer, u"txtFooter"_s),
        u"Quote Footer"_s);
    m_innerTabs->addTab(buildWarrantyPage(), u"Warranty Statement"_s);
    layout->addWidget(m_innerTabs, 1, Qt::AlignTop);
    return m_charges;
}

QWidget *frmMain::buildCustomerPage()
{
    static const char16_t *const captions[6] = {
        u"Contact's Name",           u"Company's Name",         u"Company's Address",
        u"Company's Address Line 2", u"Contact's Phone Number", u"Contact's Fax Number"};
    QGroupBox *frame = pageFrame(u"fraCustINfo"_s);
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(0);
    for (int line = 1; line <= 6; ++line) {
        QLineEdit *box = lineEdit(u"txtCustInfo%1"_s.arg(line), QuoteDocument::custInfo(line));
        QLabel *label = captionFor(box, QString::fromUtf16(captions[line - 1]));
        // Lines 1 to 5 run down the left column, line 6 heads the right one.
        const int row = line <= 5 ? (line - 1) * 2 : 0;
        const int column = line <= 5 ? 0 : 1;
        box->setFixedWidth(px(2655));
        grid->addWidget(label, row, column);
        grid->addWidget(box, row + 1, column);
    }
    // The boxes keep their widths when the frame widens.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(10, 1);
    return pageWith(frame);
}

QWidget *frmMain::buildIntegratorPage()
{
    static const char16_t *const captions[6] = {u"Quote Writer",
                                                u"Itegrator Company Name",
                                                u"Itegrator's Address",
                                                u"Itegrator's Address Line 2",
                                                u"Itegrator's Phone Number",
                                                u"Itegrator's Fax Number"};
    QGroupBox *frame = pageFrame(u"fraIntInfo"_s);
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(0);
    for (int line = 1; line <= 6; ++line) {
        QLineEdit *box = lineEdit(u"txtIntInfo%1"_s.arg(line), QuoteDocument::intInfo(line));
        QLabel *label = captionFor(box, QString::fromUtf16(captions[line - 1]));
        // Lines 1 to 4 run down the left column; 5 and 6 stand side by side at the bottom.
        if (line <= 4) {
            box->setFixedWidth(px(3000));
            grid->addWidget(label, (line - 1) * 2, 0, 1, 2);
            grid->addWidget(box, (line - 1) * 2 + 1, 0, 1, 2);
        } else {
            box->setFixedWidth(px(2000));
            grid->addWidget(label, 8, line - 5);
            grid->addWidget(box, 9, line - 5);
        }
    }

    auto *logoColumn = new QVBoxLayout;
    logoColumn->setSpacing(2);
    auto *logo = new LogoBox;
    logo->setObjectName(u"picLogo"_s);
    logo->setAccessibleDescription(u"Click to choose the logo picture"_s);
    logo->setCursor(Qt::PointingHandCursor);
    logo->onClick = [this] {
        runCommand(u"picLogo_Click"_s, [this] { chooseLogo(m_doc, *m_dialogs); });
    };
    logo->setFrameShape(QFrame::StyledPanel);
    logo->setFrameShadow(QFrame::Sunken);
    logo->setFixedSize(px(3315), px(2355));
    logo->setAlignment(Qt::AlignCenter);
    logo->setScaledContents(false);
    logo->setPicture(m_doc.logoPicture());
    connect(&m_doc, &QuoteDocument::logoPictureChanged, logo,
            [logo](const QImage &picture) { logo->setPicture(picture); });
    logoColumn->addWidget(captionFor(logo, u"Logo"_s));
    logoColumn->addWidget(logo);
    auto *alignment = new QHBoxLayout;
    const struct
    {
        QString name;
        QString caption;
        LogoAlignment value;
    } options[] = {{u"optLeft"_s, u"Left"_s, LogoAlignment::Left},
                   {u"optCent"_s, u"Center"_s, LogoAlignment::Center},
                   {u"optRight"_s, u"Right"_s, LogoAlignment::Right}};
    for (const auto &option : options) {
        auto *button = new QRadioButton(option.caption);
        button->setObjectName(option.name);
        button->setChecked(m_doc.logoAlignment() == option.value);
        const LogoAlignment value = option.value;
        connect(button, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on)
                m_doc.setLogoAlignment(value);
        });
        connect(&m_doc, &QuoteDocument::logoAlignmentChanged, button,
                [button, value](LogoAlignment now) {
                    if (now == value)
                        button->setChecked(true);
                });
        alignment->addWidget(button);
    }
    logoColumn->addLayout(alignment);
    logoColumn->addStretch(1);
    grid->addLayout(logoColumn, 0, 2, 11, 1, Qt::AlignTop);
    // The boxes and the logo keep their places when the frame widens.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);
    return pageWith(frame);
}

QWidget *frmMain::buildTextPage(const QString &frameName, const QString &caption, QuoteField field,
                                const QString &editName)
{
    QGroupBox *frame = pageFrame(frameName);
    auto *layout = new QVBoxLayout(frame);
    QPlainTextEdit *edit = textEdit(editName, field);
    if (field == QuoteField::Phrase) {
        // The phrase prints in 12 points; it is edited in the same size.
        QFont font = edit->font();
        font.setPointSize(12);
        edit->setFont(font);
    }
    layout->addWidget(captionFor(edit, caption));
    layout->addWidget(edit, 1);
    return pageWith(frame);
}

QWidget *frmMain::buildCommentsPage()
{
    QGroupBox *frame = pageFrame(u"fraPCDescription"_s);
    auto *layout = new QVBoxLayout(frame);
    QPlainTextEdit *description = textEdit(u"txtPCDesc"_s, QuoteField::PCDesc);
    layout->addWidget(captionFor(description, u"Comments print prior to Items."_s));
    layout->addWidget(description, 1);
    auto *product = new QHBoxLayout;
    QLineEdit *productId = lineEdit(u"txtProductID"_s, QuoteField::ProductID);
    product->addWidget(captionFor(productId, u"Product Name:"_s));
    product->addWidget(productId, 1);
    layout->addLayout(product);
    return pageWith(frame);
}

QWidget *frmMain::buildWarrantyPage()
{
    QGroupBox *frame = pageFrame(u"fraWarranty"_s);
    auto *layout = new QVBoxLayout(frame);
    QPlainTextEdit *statement = textEdit(u"txtWarStatement"_s, QuoteField::WarStatement);
    layout->addWidget(captionFor(statement, u"Your Warranty Statement"_s));
    layout->addWidget(statement, 1);

    auto *bottom = new QGridLayout;
    auto *add = new QPushButton(u"ADD"_s);
    add->setObjectName(u"cmdAddWar"_s);
    add->setAccessibleDescription(u"Add the warranty row to the ledger"_s);
    connect(add, &QPushButton::clicked, this, [this] {
        runCommand(u"cmdAddWar_Click"_s, [this] { addWarrantyRow(m_doc, *m_dialogs); });
    });
    QLineEdit *item = lineEdit(u"txtWarItem"_s, QuoteField::WarItem);
    QLineEdit *cost = lineEdit(u"txtWarCost"_s, QuoteField::WarCost);
    auto *nonTax = new QCheckBox(u"Non-Taxable"_s);
    nonTax->setObjectName(u"chkNonTax"_s);
    nonTax->setChecked(m_doc.nonTaxable());
    connect(nonTax, &QCheckBox::toggled, this, [this](bool on) { m_doc.setNonTaxable(on); });
    connect(&m_doc, &QuoteDocument::nonTaxableChanged, nonTax, &QCheckBox::setChecked);
    bottom->addWidget(captionFor(item, u"Warranty Description"_s), 0, 1);
    bottom->addWidget(captionFor(cost, u"Cost"_s), 0, 2);
    bottom->addWidget(add, 1, 0);
    bottom->addWidget(item, 1, 1);
    bottom->addWidget(cost, 1, 2);
    bottom->addWidget(nonTax, 1, 3);
    item->setFixedWidth(px(2100));
    cost->setFixedWidth(px(900));
    // Only the statement widens with the frame.
    bottom->setColumnStretch(4, 1);
    layout->addLayout(bottom);
    return pageWith(frame);
}

void frmMain::connectLedgerView()
{
    // A check box changed by the user recomputes the totals.
    connect(m_ledgerModel, &LedgerModel::checkToggledByUser, this,
            [this] { updateRunningTotals(m_doc.ledger(), *m_dialogs); });

    // The row the view shows selected and the ledger's selected row follow each other. The
    // view's current row is not the selection: focus alone makes the first row current without
    // showing it selected, and the commands must not act on a row the user cannot see chosen.
    QItemSelectionModel *selection = m_ledgerView->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this, selection] {
        if (m_syncingSelection)
            return;
        const QModelIndexList selected = selection->selectedIndexes();
        m_syncingSelection = true;
        m_doc.ledger().select(selected.isEmpty() ? 0 : selected.first().row() + 1);
        m_syncingSelection = false;
    });
    // A command may move the selection row by row (Qty Total over the whole ledger): the view
    // follows once, when the command is done.
    connect(&m_doc.ledger(), &Ledger::selectionChanged, this, [this] {
        if (!m_syncingSelection)
            queueLedgerSelection();
    });
}

void frmMain::queueLedgerSelection()
{
    if (m_selectionSyncQueued)
        return;
    m_selectionSyncQueued = true;
    QMetaObject::invokeMethod(this, &frmMain::showLedgerSelection, Qt::QueuedConnection);
}

void frmMain::showLedgerSelection()
{
    m_selectionSyncQueued = false;
    const int position = m_doc.ledger().selectedPosition();
    m_syncingSelection = true;
    QItemSelectionModel *selection = m_ledgerView->selectionModel();
    if (position == 0) {
        selection->clear();
    } else {
        const QModelIndex index = m_ledgerModel->index(position - 1, 0);
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_ledgerView->scrollTo(index);
    }
    m_syncingSelection = false;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // F2 and F3 work anywhere in the window: the window sees the key first, then the focused
    // control receives it as usual. Only the first delivery counts, not its way up to parents.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QWidget *focus = QApplication::focusWidget();
        const bool first = widget == focus || (!focus && widget == this);
        if (first && widget->window() == this && !key->isAutoRepeat()) {
            if (key->key() == Qt::Key_F2)
                runCommand(u"Form_KeyDown"_s, [this] {
                    setQuantity(m_doc.ledger(), *m_dialogs, RowScope::SelectedRow);
                });
            else if (key->key() == Qt::Key_F3)
                runCommand(u"Form_KeyDown"_s,
                           [this] { setQuantity(m_doc.ledger(), *m_dialogs, RowScope::EveryRow); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program at once: no question, nothing saved.
    event->accept();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != this && window->isVisible())
            window->close();
    }
    QCoreApplication::quit();
}
