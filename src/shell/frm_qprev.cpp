/*
 * Shows the rows of a quote being opened in a grid and hands them to the ledger on command. The
 * grid model holds the rows and the reading settings; hidden controls mirror those settings both
 * ways. A read is bracketed by setBusy(true) and setBusy(false), and a load goes through the
 * history when there is one. A successful load only hides the window, while closing it marks it
 * discarded.
 */
#include "frm_qprev.h"
#include "ui_frm_qprev.h"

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
#include <QSignalBlocker>
#include <QTableView>

using namespace Qt::StringLiterals;

frmQPrev::frmQPrev(Ledger &ledger, Dialogs &dialogs, QWidget *parent, QuoteHistory *history)
    : QMainWindow(parent, Qt::Window)
    , m_ledger(ledger)
    , m_dialogs(dialogs)
    , m_history(history)
    , m_grid(new QuoteBrowserGrid(this))
    , m_ui(std::make_unique<Ui::frmQPrev>())
{
    m_ui->setupUi(this);
    // Qt deletes the window after an accepted close. hide() does not trigger this, so a window
    // hidden by a load stays alive with its grid.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_grid->caption());
    connect(m_grid, &QuoteBrowserGrid::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_ui->mnuLoad, &QAction::triggered, this, &frmQPrev::loadRowsIntoLedger);

    // Rows of one fixed height and no widgets in the cells keep a grid of 32,767 rows quick.
    QTableView *view = m_ui->MSHFlexGrid1;
    view->setModel(m_grid);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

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
    // The check boxes start unchecked, so this first call gives them the grid's own values.
    showSettings();
}

// Defaulted here because the unique_ptr needs the complete Ui::frmQPrev to destroy it, and the
// header only declares that class.
frmQPrev::~frmQPrev() = default;

QTableView *frmQPrev::gridView() const
{
    return m_ui->MSHFlexGrid1;
}

// Copies the grid's settings into the controls. Signals are blocked because textChanged and
// toggled would otherwise write the values straight back into the grid.
void frmQPrev::showSettings()
{
    // setText moves the cursor and clears the undo history even for equal text, so it runs only on
    // a difference.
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
        m_ui->MSHFlexGrid1->setCursor(Qt::WaitCursor);
        // Remembered now because the flag may change during the read: the closing call shows the
        // grid only if this one hid it.
        m_hidGrid = m_grid->hideWhileLoading();
        if (m_hidGrid)
            m_ui->MSHFlexGrid1->hide();
        // Draw the window before the reading holds the event loop up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    m_ui->MSHFlexGrid1->setColumnWidth(0, px(5000));
    if (m_hidGrid)
        m_ui->MSHFlexGrid1->show();
    m_hidGrid = false;
    m_ui->MSHFlexGrid1->unsetCursor();
    unsetCursor();
    m_busy = false;
    showSettings();
}

bool frmQPrev::loadRowsIntoLedger()
{
    try {
        Outcome loaded;
        // Captures the outcome by reference, because the history takes a callback and the result
        // is needed after it returns.
        const auto load = [&] {
            loaded = ::loadRowsIntoLedger(*m_grid, m_ledger, m_dialogs);
        };
        if (m_history) {
            // Rows loaded into a quote that had nothing unsaved (just opened) are the rows of its
            // file: the quote still has nothing unsaved.
            const bool wasSaved = !m_history->isModified();
            m_history->recordLedgerChange(u"Load to ledger"_s, load);
            // Both conditions count: a quote with earlier unsaved changes must stay modified, and
            // a failed load marks nothing as saved.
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

// The flag is set only once the base class has let the close stand. Deletion on close waits for
// the event loop, so isDiscarded() can still be asked in between.
void frmQPrev::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        m_discarded = true;
}
