#include "frm_qprev.h"

#include "twips.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/quote_history.h"
#include "files/quote_browser_grid.h"
#include "files/quote_open.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTableView>

using namespace Qt::StringLiterals;

frmQPrev::frmQPrev(Ledger &ledger, Dialogs &dialogs, QWidget *parent, QuoteHistory *history)
    : QMainWindow(parent, Qt::Window)
    , m_ledger(ledger)
    , m_dialogs(dialogs)
    , m_history(history)
    , m_grid(new QuoteBrowserGrid(this))
{
    setObjectName(u"frmQPrev"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_grid->caption());
    connect(m_grid, &QuoteBrowserGrid::captionChanged, this, &QWidget::setWindowTitle);

    QMenu *operations = menuBar()->addMenu(u"Operations"_s);
    operations->setObjectName(u"mnuOperations"_s);
    auto *load = new QAction(u"Load to ledger"_s, this);
    load->setObjectName(u"mnuLoad"_s);
    operations->addAction(load);
    connect(load, &QAction::triggered, this, &frmQPrev::loadRowsIntoLedger);

    // Rows of one fixed height and no widgets in the cells keep a grid of 32,767 rows quick.
    m_view = new QTableView;
    m_view->setObjectName(u"MSHFlexGrid1"_s);
    m_view->setAccessibleName(u"Item rows"_s);
    m_view->setModel(m_grid);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide(); // no fixed columns
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(px(300));
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setDefaultSectionSize(px(1500));
    m_view->setMinimumSize(0, 0);
    setCentralWidget(m_view);

    // The reading settings live in controls the user never sees.
    m_delimiter = new QLineEdit(m_grid->delimiter(), this);
    m_delimiter->setObjectName(u"Text1"_s);
    m_delimiter->setAccessibleName(u"Delimiter"_s);
    m_delimiter->hide();
    connect(m_delimiter, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_grid->setDelimiter(text); });

    m_takeColumnCount = new QCheckBox(u"take the column count from the next data line"_s, this);
    m_takeColumnCount->setObjectName(u"Check1"_s);
    m_takeColumnCount->setAccessibleName(m_takeColumnCount->text());
    m_takeColumnCount->hide();
    connect(m_takeColumnCount, &QCheckBox::toggled, this,
            [this](bool on) { m_grid->setTakeColumnCount(on); });

    m_hideWhileLoading = new QCheckBox(u"hide the grid while loading"_s, this);
    m_hideWhileLoading->setObjectName(u"Check2"_s);
    m_hideWhileLoading->setAccessibleName(m_hideWhileLoading->text());
    m_hideWhileLoading->hide();
    connect(m_hideWhileLoading, &QCheckBox::toggled, this,
            [this](bool on) { m_grid->setHideWhileLoading(on); });

    // The reader turns the column-count flag off and on within one read, which ends in a reset.
    connect(m_grid, &QAbstractItemModel::modelReset, this, &frmQPrev::showSettings);
    showSettings();

    resize(px(9600), px(5400));
}

frmQPrev::~frmQPrev() = default;

void frmQPrev::showSettings()
{
    if (m_delimiter->text() != m_grid->delimiter()) {
        const QSignalBlocker blocker(m_delimiter);
        m_delimiter->setText(m_grid->delimiter());
    }
    const QSignalBlocker takeBlocker(m_takeColumnCount);
    m_takeColumnCount->setChecked(m_grid->takeColumnCount());
    const QSignalBlocker hideBlocker(m_hideWhileLoading);
    m_hideWhileLoading->setChecked(m_grid->hideWhileLoading());
}

void frmQPrev::setBusy(bool busy)
{
    if (busy) {
        m_busy = true;
        setCursor(Qt::WaitCursor);
        m_view->setCursor(Qt::WaitCursor);
        m_hidGrid = m_grid->hideWhileLoading();
        if (m_hidGrid)
            m_view->hide();
        // Draw the window before the reading holds the event loop up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    m_view->setColumnWidth(0, px(5000));
    if (m_hidGrid)
        m_view->show();
    m_hidGrid = false;
    m_view->unsetCursor();
    unsetCursor();
    m_busy = false;
    showSettings();
}

bool frmQPrev::loadRowsIntoLedger()
{
    try {
        Outcome loaded;
        const auto load = [&] {
            loaded = ::loadRowsIntoLedger(*m_grid, m_ledger, m_dialogs);
        };
        if (m_history) {
            // Rows loaded into a quote that had nothing unsaved (just opened) are the rows of its
            // file: the quote still has nothing unsaved.
            const bool wasSaved = !m_history->isModified();
            m_history->recordLedgerChange(u"Load to ledger"_s, load);
            if (wasSaved && loaded)
                m_history->markSaved();
        } else {
            load();
        }
        loaded.report(m_dialogs);
        if (loaded)
            hide();
        return loaded.done();
    } catch (const std::exception &e) {
        // The loader gives back its own errors; anything else must not reach the event loop.
        m_dialogs.warn(errorReport(u"There has been an unexpected error in frmQPrev mnuLoad. "
                                   u"Error: "_s,
                                   0, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        m_dialogs.warn(errorReport(u"There has been an unexpected error in frmQPrev mnuLoad. "
                                   u"Error: "_s,
                                   0, u"Unknown error"_s));
    }
    return false;
}

void frmQPrev::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        m_discarded = true;
}
