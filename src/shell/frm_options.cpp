#include "frm_options.h"
#include "ui_frm_options.h"

#include "box_warning.h"
#include "document/charges.h"
#include "document/currency.h"
#include "document/currency_rates.h"
#include "document/dialogs.h"
#include "document/numbers.h"
#include "document/quote_identity.h"
#include "document/quote_sums.h"
#include "document/quote_totals.h"
#include "document/settings_store.h"
#include "printing/output_surface.h"
#include "printing/page_setup.h"
#include "printing/print_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int RuleLineCount = 20;

const QString ExampleText = u"\nThis is the font example."_s;

// The columns of the rate table.
constexpr int CodeColumn = 0;
constexpr int RateColumn = 1;
constexpr int SetOnColumn = 2;

// The currencies the currency of new quotes offers; any other code may be typed.
constexpr const char16_t *OfferedCurrencies[] = {u"USD", u"EUR", u"GBP", u"CAD", u"AUD",
                                                 u"CHF", u"JPY", u"SEK", u"NOK", u"DKK",
                                                 u"PLN", u"CZK", u"NZD", u"MXN", u"INR"};

QTableWidgetItem *setOnItem(const QDate &day)
{
    auto *item = new QTableWidgetItem(QLocale().toString(day, QLocale::ShortFormat));
    item->setData(Qt::UserRole, day);
    // The day follows the rate: it is not typed.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

frmOptions::frmOptions(PrintSettings &settings, Dialogs &dialogs, QPrinter *printer,
                       int pageWidthTwips, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_printer(printer)
    , m_pageWidth(pageWidthTwips > 0 ? pageWidthTwips : PageSetup::DefaultPageWidth)
    , m_ui(std::make_unique<Ui::frmOptions>())
{
    m_ui->setupUi(this);
    if (!m_printer) {
        m_ownPrinter = std::make_unique<QPrinter>();
        m_printer = m_ownPrinter.get();
    }

    connect(m_ui->TabStrip1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            m_ui->lblExample->setText(ExampleText);
    });

    // Ctrl+Tab moves to the next tab, from the last back to the first, wherever the focus is.
    auto *nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    nextTab->setContext(Qt::WindowShortcut);
    connect(nextTab, &QShortcut::activated, this, [this] {
        QTabWidget *tabs = m_ui->TabStrip1;
        tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
    });

    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        if (Apply_Changes())
            hide();
    });
    connect(m_ui->cmdApply, &QPushButton::clicked, this, &frmOptions::Apply_Changes);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_ui->cmdPrinter, &QPushButton::clicked, this, &frmOptions::choosePrinter);

    m_ui->txtBottom->installEventFilter(this);
    m_ui->txtRight->installEventFilter(this);
    connect(m_ui->chkGrid, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.printGrid = on;
        showGrid(on);
    });
    buildSample();
    connect(m_ui->ListView1, &QTreeWidget::itemSelectionChanged, this,
            &frmOptions::showExampleFont);
    connect(m_ui->List1, &QListWidget::itemSelectionChanged, this, &frmOptions::showExampleFont);
    for (QCheckBox *check : {m_ui->chkBold, m_ui->chkUnderline, m_ui->chkItalics})
        connect(check, &QCheckBox::toggled, this, &frmOptions::showExampleFont);

    // Loading: the font list, the boxes from the stored values, the margins page.
    fillFontList();
    m_ui->txtTop->setText(PageSetup::topMarginText(m_settings.topMargin));
    m_ui->txtLeft->setText(PageSetup::leftMarginText(m_settings.leftMargin));
    m_ui->txtDirColWidth->setText(PageSetup::dirColWidthText(m_settings.dirColWidth, m_pageWidth));
    showTableLayout();

    // The grid switch is on whenever the dialog is created.
    m_settings.printGrid = true;

    // The currencies page: the table's columns, what it offers, its buttons.
    QHeaderView *header = m_ui->grdCurrencies->horizontalHeader();
    header->resizeSection(CodeColumn, 70);
    header->resizeSection(RateColumn, 130);
    for (const char16_t *code : OfferedCurrencies)
        m_ui->cboNewQuoteCurrency->addItem(QString::fromUtf16(code));
    connect(m_ui->grdCurrencies, &QTableWidget::cellChanged, this, &frmOptions::currencyEdited);
    connect(m_ui->cmdAddCurrency, &QPushButton::clicked, this, &frmOptions::addCurrency);
    connect(m_ui->cmdRemoveCurrency, &QPushButton::clicked, this, &frmOptions::removeCurrency);
    showCurrencies(CurrencyRates());

    // The quotes page: each box says at once why its text will not do.
    for (const auto &[box, check] : quoteBoxChecks())
        warnWhen(box, check);
    showQuoteSettings();
}

frmOptions::~frmOptions() = default;

std::vector<std::pair<QLineEdit *, std::function<QString(const QString &)>>>
frmOptions::quoteBoxChecks() const
{
    return {
        {m_ui->txtNewQuoteMarkup,
         [](const QString &text) {
             return markupWarning(text, NumberFormat());
         }},
        {m_ui->txtNextQuoteNumber,
         [](const QString &text) {
             return nextQuoteNumberWarning(text);
         }},
        {m_ui->txtQuoteValidDays,
         [](const QString &text) {
             return quoteValidDaysWarning(text);
         }},
    };
}

void frmOptions::showQuoteSettings()
{
    const QuoteIdentityInput shown = shownQuoteIdentitySettings(m_store);
    m_ui->txtNewQuoteMarkup->setText(shown.markup);
    m_ui->txtQuotePrefix->setText(shown.prefix);
    m_ui->txtNextQuoteNumber->setText(shown.nextNumber);
    m_ui->txtQuoteValidDays->setText(shown.validDays);
}

bool frmOptions::quoteSettingsDo()
{
    for (const auto &[box, check] : quoteBoxChecks()) {
        if (check(box->text()).isEmpty())
            continue;
        // The box says why; the page is brought up to show it.
        m_ui->TabStrip1->setCurrentWidget(m_ui->pageQuotes);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

void frmOptions::buildSample()
{
    // A small sample page: the column heading and the rule lines the grid switch shows.
    QFrame *sample = m_ui->picSample;
    QPalette white = sample->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    sample->setPalette(white);
    auto *sampleLayout = new QVBoxLayout(sample);
    sampleLayout->setContentsMargins(4, 4, 4, 4);
    sampleLayout->setSpacing(0);
    auto *heading =
        new QLabel(u"Dir                                              Latest Over Total Bytes"_s);
    heading->setObjectName(u"lblSampleHeading"_s);
    QFont small = heading->font();
    small.setPointSizeF(5.25);
    heading->setFont(small);
    // The heading runs off the small page rather than widening it.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sampleLayout->addWidget(heading);
    for (int i = 0; i < RuleLineCount; ++i) {
        auto *line = new QFrame;
        line->setObjectName(u"linRule%1"_s.arg(i + 1));
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(5);
        sampleLayout->addWidget(line);
        m_ruleLines.push_back(line);
    }
    sampleLayout->addStretch();
}

void frmOptions::fillFontList()
{
    // Qt offers no list of a printer's own fonts: the font database's families are what the
    // printer can be given. The dialog's own font is left out.
    const QString own = font().family();
    for (const QString &family : QFontDatabase::families()) {
        if (family.compare(own, Qt::CaseInsensitive) == 0)
            continue;
        m_ui->ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{family}));
    }
}

void frmOptions::showExampleFont()
{
    QFont example = m_ui->lblExample->font();
    if (const QList<QTreeWidgetItem *> chosen = m_ui->ListView1->selectedItems(); !chosen.isEmpty())
        example.setFamilies({chosen.first()->text(0)});
    if (const QList<QListWidgetItem *> chosen = m_ui->List1->selectedItems(); !chosen.isEmpty())
        example.setPointSizeF(chosen.first()->text().toDouble());
    example.setBold(m_ui->chkBold->isChecked());
    example.setItalic(m_ui->chkItalics->isChecked());
    example.setUnderline(m_ui->chkUnderline->isChecked());
    m_ui->lblExample->setFont(example);
}

void frmOptions::showGrid(bool on)
{
    for (QFrame *line : m_ruleLines)
        line->setVisible(on);
}

void frmOptions::setSurfaces(OutputSurface *printer, OutputSurface *preview)
{
    m_printerSurface = printer;
    m_previewSurface = preview;
}

void frmOptions::showFontInUse(const QFont &font)
{
    m_ui->ListView1->clearSelection();
    const QString family = font.family();
    for (int i = 0; i < m_ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_ui->ListView1->topLevelItem(i);
        if (item->text(0).compare(family, Qt::CaseInsensitive) == 0) {
            m_ui->ListView1->setCurrentItem(item);
            m_ui->ListView1->scrollToItem(item);
            break;
        }
    }
    // The list offers whole sizes only: 8.25 points is in use but not offered.
    m_ui->List1->clearSelection();
    for (int i = 0; i < m_ui->List1->count(); ++i) {
        if (m_ui->List1->item(i)->text().toDouble() == font.pointSizeF()) {
            m_ui->List1->setCurrentRow(i);
            break;
        }
    }
    m_ui->chkBold->setChecked(font.bold());
    m_ui->chkItalics->setChecked(font.italic());
    m_ui->chkUnderline->setChecked(font.underline());
    showExampleFont();
}

void frmOptions::setSettingsStore(SettingsStore *store)
{
    m_store = store;
    if (m_store) {
        showCurrencies(CurrencyRates::load(*m_store));
        m_ui->txtChargeCaption->setText(storedChargeCaption(*m_store));
        m_settings.table = PageSetup::storedTableLayout(*m_store);
        showTableLayout();
    }
    showQuoteSettings();
}

void frmOptions::showTableLayout()
{
    m_ui->cboTable->setCurrentIndex(m_settings.table == TableLayout::RunningTotal ? 1 : 0);
}

void frmOptions::showCurrencies(const CurrencyRates &rates)
{
    const NumberFormat numbers;
    m_fillingCurrencies = true;
    QTableWidget *table = m_ui->grdCurrencies;
    table->setRowCount(0);
    for (const CurrencyRate &entry : rates.entries()) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, CodeColumn, new QTableWidgetItem(entry.code));
        table->setItem(row, RateColumn, new QTableWidgetItem(numbers.plain(entry.rate)));
        table->setItem(row, SetOnColumn, setOnItem(entry.setOn));
    }
    m_fillingCurrencies = false;
    m_shownBase = rates.newQuoteCurrency();
    QComboBox *box = m_ui->cboNewQuoteCurrency;
    if (box->findText(rates.newQuoteCurrency()) < 0)
        box->addItem(rates.newQuoteCurrency());
    box->setCurrentText(rates.newQuoteCurrency());
}

void frmOptions::currencyEdited(int row, int column)
{
    if (m_fillingCurrencies || column == SetOnColumn)
        return;
    // A rate counts from the day it is set.
    m_fillingCurrencies = true;
    m_ui->grdCurrencies->setItem(row, SetOnColumn, setOnItem(QDate::currentDate()));
    m_fillingCurrencies = false;
}

void frmOptions::addCurrency()
{
    QTableWidget *table = m_ui->grdCurrencies;
    m_fillingCurrencies = true;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, CodeColumn, new QTableWidgetItem);
    table->setItem(row, RateColumn, new QTableWidgetItem);
    table->setItem(row, SetOnColumn, setOnItem(QDate::currentDate()));
    m_fillingCurrencies = false;
    table->setCurrentCell(row, CodeColumn);
    table->setFocus();
    table->editItem(table->item(row, CodeColumn));
}

void frmOptions::removeCurrency()
{
    QTableWidget *table = m_ui->grdCurrencies;
    const int row = table->currentRow();
    if (row >= 0)
        table->removeRow(row);
}

bool frmOptions::keepCurrencies()
{
    const QString newQuoteCurrency = m_ui->cboNewQuoteCurrency->currentText();
    if (const QString problem = currencyCodeProblem(newQuoteCurrency); !problem.isEmpty()) {
        m_dialogs.warn(u"Currency of new quotes: "_s + problem);
        return false;
    }
    const QTableWidget *table = m_ui->grdCurrencies;
    std::vector<TypedRate> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto text = [table, row](int column) {
            const QTableWidgetItem *item = table->item(row, column);
            return item ? item->text() : QString();
        };
        const QTableWidgetItem *setOn = table->item(row, SetOnColumn);
        rows.push_back({text(CodeColumn), text(RateColumn),
                        setOn ? setOn->data(Qt::UserRole).toDate() : QDate()});
    }
    // The table's rates are given in the currency new quotes were in when it was shown; a new
    // one takes them over, each worked out again in it.
    CurrencyRates rates;
    if (const QString problem = readTypedRates(rows, m_shownBase, QDate::currentDate(), rates);
        !problem.isEmpty()) {
        m_dialogs.warn(problem);
        return false;
    }
    const std::optional<CurrencyRates> rebased = rates.rebasedTo(newQuoteCurrency);
    if (!rebased) {
        m_dialogs.warn(u"The rates are given in %1: to have new quotes in %2, give %2 a rate in "
                       u"%1 first."_s.arg(m_shownBase, Currency::code(newQuoteCurrency)));
        return false;
    }
    rates = *rebased;
    if (m_store)
        rates.store(*m_store);
    // The table as kept: codes in capitals, rates in the locale's form, empty rows gone.
    showCurrencies(rates);
    return true;
}

void frmOptions::showDialog()
{
    // A rate given since (when a product was copied) shows; edits on show stay.
    if (m_store && !isVisible()) {
        showCurrencies(CurrencyRates::load(*m_store));
        m_ui->txtChargeCaption->setText(storedChargeCaption(*m_store));
        showQuoteSettings();
        showTableLayout();
    }
    if (!m_centered) {
        if (const QScreen *screen = this->screen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_centered = true;
    }
    show();
    raise();
    activateWindow();
}

bool frmOptions::Apply_Changes()
{
    // The quotes page and the rates first: a value that will not do keeps the dialog as it is,
    // the page setup too.
    if (!quoteSettingsDo() || !keepCurrencies())
        return false;
    if (m_store) {
        storeQuoteIdentitySettings(
            *m_store, {m_ui->txtNewQuoteMarkup->text(), m_ui->txtQuotePrefix->text(),
                       m_ui->txtNextQuoteNumber->text(), m_ui->txtQuoteValidDays->text()});
        showQuoteSettings();
    }
    // The charge caption as the ADD buttons will write it.
    const QString caption = usableChargeCaption(m_ui->txtChargeCaption->text());
    m_ui->txtChargeCaption->setText(caption);
    if (m_store)
        storeChargeCaption(*m_store, caption);
    emit chargeCaptionKept(caption);
    PageSetup::ApplyInput input;
    input.top = m_ui->txtTop->text();
    input.bottom = m_ui->txtBottom->text();
    input.left = m_ui->txtLeft->text();
    input.right = m_ui->txtRight->text();
    input.dirColWidth = m_ui->txtDirColWidth->text();
    // Nothing chosen keeps the printer's font name or size as it is; with no printer to ask,
    // the step reports that nothing was chosen.
    if (const QList<QTreeWidgetItem *> chosen = m_ui->ListView1->selectedItems(); !chosen.isEmpty())
        input.fontName = chosen.first()->text(0);
    else if (m_printerSurface)
        input.fontName = m_printerSurface->fontName();
    if (const QList<QListWidgetItem *> chosen = m_ui->List1->selectedItems(); !chosen.isEmpty())
        input.fontSize = chosen.first()->text();
    else if (m_printerSurface)
        input.fontSize = QString::number(m_printerSurface->fontSize());
    input.bold = m_ui->chkBold->isChecked();
    input.italic = m_ui->chkItalics->isChecked();
    input.underline = m_ui->chkUnderline->isChecked();
    input.refuseSmallTop = true;
    PageSetup::applyChanges(input, m_settings, m_printerSurface, m_previewSurface, m_dialogs);
    m_settings.table =
        m_ui->cboTable->currentIndex() == 1 ? TableLayout::RunningTotal : TableLayout::Amount;
    if (m_store)
        PageSetup::storeTableLayout(*m_store, m_settings.table);
    return true;
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_ui->txtBottom || watched == m_ui->txtRight) &&
        event->type() == QEvent::MouseButtonPress) {
        m_dialogs.inform(u"This option is not available yet."_s);
        // The box still takes the click and the typing after it.
        static_cast<QWidget *>(watched)->setFocus(Qt::MouseFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::choosePrinter()
{
    // Qt's dialog changes the printer only when the choice is accepted.
    QPrintDialog dialog(m_printer, this);
    dialog.setObjectName(u"dlgPrinter"_s);
    dialog.exec();
}
