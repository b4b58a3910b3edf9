#include "frm_options.h"

#include "twips.h"

#include "document/dialogs.h"
#include "printing/output_surface.h"
#include "printing/page_setup.h"
#include "printing/print_settings.h"

#include <QCheckBox>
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
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int RuleLineCount = 20;

const QString ExampleText = u"\nThis is the font example."_s;

QLineEdit *addBox(QFormLayout *form, const QString &objectName, const QString &caption)
{
    auto *box = new QLineEdit;
    box->setObjectName(objectName);
    box->setAccessibleName(caption);
    auto *label = new QLabel(caption);
    label->setBuddy(box);
    form->addRow(label, box);
    return box;
}

QCheckBox *makeCheck(const QString &objectName, const QString &caption)
{
    auto *check = new QCheckBox(caption);
    check->setObjectName(objectName);
    check->setAccessibleName(caption);
    return check;
}

} // namespace

frmOptions::frmOptions(PrintSettings &settings, Dialogs &dialogs, QPrinter *printer,
                       int pageWidthTwips, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_printer(printer)
    , m_pageWidth(pageWidthTwips > 0 ? pageWidthTwips : PageSetup::DefaultPageWidth)
{
    setObjectName(u"frmOptions"_s);
    setWindowTitle(u"Options"_s);
    setModal(false);
    if (!m_printer) {
        m_ownPrinter = std::make_unique<QPrinter>();
        m_printer = m_ownPrinter.get();
    }

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(u"TabStrip1"_s);
    m_tabs->addTab(buildMarginsPage(), u"Margins"_s);
    m_tabs->addTab(buildFontsPage(), u"Fonts"_s);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            m_example->setText(ExampleText);
    });

    // Ctrl+Tab moves to the next tab, from the last back to the first, wherever the focus is.
    auto *nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    nextTab->setContext(Qt::WindowShortcut);
    connect(nextTab, &QShortcut::activated, this,
            [this] { m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count()); });

    auto *ok = new QPushButton(u"OK"_s);
    ok->setObjectName(u"cmdOK"_s);
    ok->setDefault(true);
    auto *apply = new QPushButton(u"Apply"_s);
    apply->setObjectName(u"cmdApply"_s);
    auto *cancel = new QPushButton(u"Cancel"_s);
    cancel->setObjectName(u"cmdCancel"_s);
    auto *choose = new QPushButton(u"Printer"_s);
    choose->setObjectName(u"cmdPrinter"_s);
    for (QPushButton *button : {ok, apply, cancel, choose})
        button->setAccessibleName(button->text());
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply_Changes();
        hide();
    });
    connect(apply, &QPushButton::clicked, this, &frmOptions::Apply_Changes);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(choose, &QPushButton::clicked, this, &frmOptions::choosePrinter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Loading: the font list, the boxes from the stored values, the margins page.
    fillFontList();
    m_top->setText(PageSetup::topMarginText(m_settings.topMargin));
    m_left->setText(PageSetup::leftMarginText(m_settings.leftMargin));
    m_dirColWidth->setText(PageSetup::dirColWidthText(m_settings.dirColWidth, m_pageWidth));
    m_tabs->setCurrentIndex(0);
    resize(px(6240), px(5355));

    // The grid switch is on whenever the dialog is created.
    m_settings.printGrid = true;
}

frmOptions::~frmOptions() = default;

QWidget *frmOptions::buildMarginsPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"pageMargins"_s);

    auto *frame = new QGroupBox(u"Setp in Inches."_s);
    frame->setObjectName(u"Frame1"_s);
    auto *form = new QFormLayout(frame);
    m_top = addBox(form, u"txtTop"_s, u"Top Margin"_s);
    m_bottom = addBox(form, u"txtBottom"_s, u"Bottom Margin"_s);
    m_left = addBox(form, u"txtLeft"_s, u"Left Margin"_s);
    m_right = addBox(form, u"txtRight"_s, u"Right Margin"_s);
    m_dirColWidth = addBox(form, u"txtDirColWidth"_s, u"Directory Column Width"_s);
    m_bottom->installEventFilter(this);
    m_right->installEventFilter(this);

    m_grid = makeCheck(u"chkGrid"_s, u"Print Grid"_s);
    m_grid->setChecked(true);
    connect(m_grid, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.printGrid = on;
        showGrid(on);
    });

    // A small sample page: the column heading and the rule lines the grid switch shows.
    auto *sample = new QFrame;
    sample->setObjectName(u"picSample"_s);
    sample->setFrameShape(QFrame::Box);
    sample->setAutoFillBackground(true);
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

    auto *layout = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(frame);
    left->addWidget(m_grid);
    left->addStretch();
    layout->addLayout(left);
    layout->addWidget(sample, 1);
    return page;
}

QWidget *frmOptions::buildFontsPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"pageFonts"_s);

    m_fonts = new QTreeWidget;
    m_fonts->setObjectName(u"ListView1"_s);
    m_fonts->setAccessibleName(u"Fonts"_s);
    m_fonts->setColumnCount(2);
    m_fonts->setHeaderLabels({u"Fonts"_s, u"Type"_s});
    m_fonts->setRootIsDecorated(false);
    m_fonts->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_fonts, &QTreeWidget::itemSelectionChanged, this, &frmOptions::showExampleFont);

    auto *sizeLabel = new QLabel(u"Size"_s);
    m_sizes = new QListWidget;
    m_sizes->setObjectName(u"List1"_s);
    m_sizes->setAccessibleName(u"Size"_s);
    sizeLabel->setBuddy(m_sizes);
    for (int size = 6; size <= 12; ++size)
        m_sizes->addItem(QString::number(size));
    connect(m_sizes, &QListWidget::itemSelectionChanged, this, &frmOptions::showExampleFont);

    m_bold = makeCheck(u"chkBold"_s, u"Bold"_s);
    m_underline = makeCheck(u"chkUnderline"_s, u"Underline"_s);
    m_italics = makeCheck(u"chkItalics"_s, u"Italics"_s);
    for (QCheckBox *check : {m_bold, m_underline, m_italics})
        connect(check, &QCheckBox::toggled, this, &frmOptions::showExampleFont);

    auto *exampleBox = new QGroupBox(u"Example..."_s);
    m_example = new QLabel(ExampleText);
    m_example->setObjectName(u"lblExample"_s);
    m_example->setAccessibleName(u"Example..."_s);
    m_example->setFrameShape(QFrame::Box);
    m_example->setAlignment(Qt::AlignCenter);
    m_example->setWordWrap(true);
    auto *exampleLayout = new QVBoxLayout(exampleBox);
    exampleLayout->addWidget(m_example);

    auto *side = new QVBoxLayout;
    side->addWidget(sizeLabel);
    side->addWidget(m_sizes);
    side->addWidget(m_bold);
    side->addWidget(m_underline);
    side->addWidget(m_italics);

    auto *top = new QHBoxLayout;
    top->addWidget(m_fonts, 1);
    top->addLayout(side);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(exampleBox);
    return page;
}

void frmOptions::fillFontList()
{
    // Qt offers no list of a printer's own fonts: the font database's families are what the
    // printer can be given. The dialog's own font is left out.
    const QString own = font().family();
    for (const QString &family : QFontDatabase::families()) {
        if (family.compare(own, Qt::CaseInsensitive) == 0)
            continue;
        m_fonts->addTopLevelItem(new QTreeWidgetItem(QStringList{family}));
    }
}

void frmOptions::showExampleFont()
{
    QFont example = m_example->font();
    if (const QList<QTreeWidgetItem *> chosen = m_fonts->selectedItems(); !chosen.isEmpty())
        example.setFamilies({chosen.first()->text(0)});
    if (const QList<QListWidgetItem *> chosen = m_sizes->selectedItems(); !chosen.isEmpty())
        example.setPointSizeF(chosen.first()->text().toDouble());
    example.setBold(m_bold->isChecked());
    example.setItalic(m_italics->isChecked());
    example.setUnderline(m_underline->isChecked());
    m_example->setFont(example);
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
    m_fonts->clearSelection();
    const QString family = font.family();
    for (int i = 0; i < m_fonts->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_fonts->topLevelItem(i);
        if (item->text(0).compare(family, Qt::CaseInsensitive) == 0) {
            m_fonts->setCurrentItem(item);
            m_fonts->scrollToItem(item);
            break;
        }
    }
    // The list offers whole sizes only: 8.25 points is in use but not offered.
    m_sizes->clearSelection();
    for (int i = 0; i < m_sizes->count(); ++i) {
        if (m_sizes->item(i)->text().toDouble() == font.pointSizeF()) {
            m_sizes->setCurrentRow(i);
            break;
        }
    }
    m_bold->setChecked(font.bold());
    m_italics->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    showExampleFont();
}

void frmOptions::showDialog()
{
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

void frmOptions::Apply_Changes()
{
    PageSetup::ApplyInput input;
    input.top = m_top->text();
    input.bottom = m_bottom->text();
    input.left = m_left->text();
    input.right = m_right->text();
    input.dirColWidth = m_dirColWidth->text();
    // Nothing chosen keeps the printer's font name or size as it is; with no printer to ask,
    // the step reports that nothing was chosen.
    if (const QList<QTreeWidgetItem *> chosen = m_fonts->selectedItems(); !chosen.isEmpty())
        input.fontName = chosen.first()->text(0);
    else if (m_printerSurface)
        input.fontName = m_printerSurface->fontName();
    if (const QList<QListWidgetItem *> chosen = m_sizes->selectedItems(); !chosen.isEmpty())
        input.fontSize = chosen.first()->text();
    else if (m_printerSurface)
        input.fontSize = QString::number(m_printerSurface->fontSize());
    input.bold = m_bold->isChecked();
    input.italic = m_italics->isChecked();
    input.underline = m_underline->isChecked();
    input.refuseSmallTop = true;
    PageSetup::applyChanges(input, m_settings, m_printerSurface, m_previewSurface, m_dialogs);
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_bottom || watched == m_right) && event->type() == QEvent::MouseButtonPress) {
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
