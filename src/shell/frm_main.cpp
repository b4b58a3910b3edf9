#include "frm_main.h"

#include "twips.h"

#include "about_help_ui.h"
#include "catalogue_ui.h"
#include "clickable_label.h"
#include "document/charges.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "files/quote_logo.h"
#include "frm_item_debug.h"
#include "frm_splash.h"
#include "ledger_editing_ui.h"
#include "ledger_list.h"
#include "printing_ui.h"
#include "qt_clipboard.h"
#include "qt_dialogs.h"
#include "quote_files_ui.h"
#include "window_command.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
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

    m_ledgerList = new LedgerList(m_doc.ledger(), this);

    // The menus first: the ledger list pops up the Edit menu.
    QMenuBar *bar = menuBar();
    const auto menu = [bar](const QString &name, const QString &caption) {
        QMenu *made = bar->addMenu(caption);
        made->setObjectName(name);
        return made;
    };
    QMenu *file = menu(u"mnuFile"_s, u"File"_s);
    QMenu *edit = menu(u"mnuEdit"_s, u"Edit"_s);
    QMenu *options = menu(u"mnuOptions"_s, u"Options"_s);
    QMenu *help = menu(u"mnuHelpMenu"_s, u"Help"_s);
    QMenu *debug = menu(u"mnuDebug"_s, u"Debug"_s);
    makeControllers(*edit);
    placeMenuItems(*file, *edit, *options, *help, *debug);
    buildPages();
    buildStatusBar();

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
}

frmMain::~frmMain()
{
    // Everything that shows or works on the quote goes before the quote itself, which as a
    // member would otherwise be destroyed while the views still ask it for rows.
    delete m_aboutHelp;
    delete m_printing;
    delete m_quoteFiles;
    delete m_ledgerEditing;
    delete m_catalogue;
    delete takeCentralWidget();
    delete m_ledgerList;
}

void frmMain::makeControllers(QMenu &editMenu)
{
    m_catalogue = new CatalogueUi(*this, m_doc, *m_dialogs, m_store, m_stop, this);
    m_ledgerEditing =
        new LedgerEditingUi(*this, m_doc, *m_dialogs, *m_clipboard, *m_ledgerList->view(),
                            m_ledgerList->model(), editMenu, *m_catalogue, this);
    m_quoteFiles = new QuoteFilesUi(*this, m_doc, *m_dialogs, m_store, this);
    m_printing = new PrintingUi(*this, m_doc, *m_dialogs, m_stop, this);
    m_aboutHelp = new AboutHelpUi(*this, *m_dialogs, m_store, *m_catalogue, this);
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
    m_outerTabs->setCurrentIndex(page);
}

void frmMain::runCommand(const QString &procedure, const std::function<void()> &command)
{
    runWindowCommand(*m_dialogs, procedure, command);
}

void frmMain::placeMenuItems(QMenu &file, QMenu &edit, QMenu &options, QMenu &help, QMenu &debug)
{
    const QuoteFilesUi &files = *m_quoteFiles;
    const PrintingUi &printing = *m_printing;
    const AboutHelpUi &about = *m_aboutHelp;
    const LedgerEditingUi &editing = *m_ledgerEditing;
    const CatalogueUi &catalogue = *m_catalogue;

    file.addActions({files.openItem(), files.newItem(), files.textEditorItem()});
    file.addSeparator();
    file.addActions({files.saveItem(), files.saveAsItem()});
    file.addSeparator();
    file.addActions({files.exportCsvItem(), about.htmlExportItem()});
    file.addSeparator();
    file.addActions({printing.pageSetupItem(), printing.previewItem(), printing.exportPdfItem(),
                     printing.printItem()});
    file.addSeparator();
    QAction *exit = makeMenuItem(this, u"mnuExit"_s, u"Exit"_s);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file.addAction(exit);

    edit.addAction(editing.replaceItem());
    edit.addSeparator();
    edit.addActions({editing.copyItem(), editing.pasteItem()});
    edit.addSeparator();
    edit.addActions({editing.checkAllItem(), editing.uncheckAllItem()});
    edit.addSeparator();
    edit.addActions({editing.quantityItem(), editing.quantityTotalItem()});
    edit.addSeparator();
    edit.addAction(editing.priceItem());
    edit.addSeparator();
    edit.addActions({catalogue.navigateItem(), editing.linkItem(), editing.addLocationItem()});

    for (QAction *store : catalogue.storeItems())
        options.addAction(store);

    help.addActions({about.helpItem(), about.aboutItem()});

    QAction *hide = makeMenuItem(this, u"mnuHide"_s, u"Hide"_s);
    hide->setVisible(false);
    connect(hide, &QAction::triggered, this, [this] { m_charges->hide(); });
    debug.addActions({catalogue.tempFileOnlyItem(), about.itemDebugItem(), hide});
}

void frmMain::buildStatusBar()
{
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
    auto *ledgerPage = new QWidget;
    auto *ledgerLayout = new QVBoxLayout(ledgerPage);
    ledgerLayout->setContentsMargins(px(60), px(60), px(90), px(100));
    ledgerLayout->addWidget(m_ledgerList->view());
    m_outerTabs->addTab(ledgerPage, u"Ledger"_s);

    // 1 "Web Browser"
    auto *browserPage = new QWidget;
    auto *browserPageLayout = new QVBoxLayout(browserPage);
    browserPageLayout->setContentsMargins(px(60), px(60), px(40), px(100));
    browserPageLayout->addWidget(m_catalogue->browserArea());
    m_outerTabs->addTab(browserPage, u"Web Browser"_s);

    // 2 "Items"
    auto *itemsPage = new QWidget;
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    itemsLayout->setContentsMargins(px(60), px(120), px(90), px(100));
    itemsLayout->addWidget(m_catalogue->productView());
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
    for (QPushButton *button :
         {m_catalogue->stopButton(), m_catalogue->goButton(), m_catalogue->readButton()}) {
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
        runCommand(u"picLogo_Click"_s, [this] { PicLogo_Click(m_doc, *m_dialogs); });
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
