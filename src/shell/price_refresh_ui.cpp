#include "price_refresh_ui.h"

#include "catalogue/page_fetcher.h"
#include "catalogue_ui.h"
#include "document/dialogs.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "document/stop_flag.h"
#include "platform/network_page_fetcher.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

PriceRefreshUi::PriceRefreshUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history,
                               Dialogs &dialogs, CatalogueUi &catalogue, StopFlag &stop,
                               const SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_catalogue(catalogue)
    , m_stop(stop)
    , m_settings(settings)
{
    m_refresh = makeMenuItem(this, u"mnuRefreshPrices"_s, u"Re&fresh Prices"_s);
    connect(m_refresh, &QAction::triggered, this, [this] {
        runWindowCommand(m_dialogs, u"mnuRefreshPrices_Click"_s, [this] { refresh(); });
    });
    // Stop ends the refresh: the pages still on their way are let go at once.
    connect(m_catalogue.stopButton(), &QPushButton::clicked, this, &PriceRefreshUi::stop);
    // A Read's download and a refresh do not run together.
    connect(&m_catalogue, &CatalogueUi::commandsHeldChanged, this, &PriceRefreshUi::updateItem);
}

PriceRefreshUi::~PriceRefreshUi()
{
    // The pages go before the fetcher that brings them.
    m_run.reset();
}

PageFetcher &PriceRefreshUi::pageFetcher()
{
    if (!m_fetcher)
        m_fetcher = std::make_unique<NetworkPageFetcher>(DownloadLimits::fromSettings(m_settings));
    return *m_fetcher;
}

void PriceRefreshUi::setPageFetcher(std::unique_ptr<PageFetcher> fetcher)
{
    m_fetcher = std::move(fetcher);
}

void PriceRefreshUi::setProductReader(decltype(PriceRefreshSources::readProducts) reader)
{
    m_readProducts = std::move(reader);
}

void PriceRefreshUi::updateItem()
{
    m_refresh->setEnabled(!m_run && !m_catalogue.commandsHeld());
}

void PriceRefreshUi::refresh()
{
    if (m_run || m_catalogue.commandsHeld())
        return;
    auto run = std::make_unique<PriceRefresh>(
        m_doc.ledger(),
        PriceRefreshSources{pageFetcher(), m_readProducts,
                            [this](int done, int total) {
                                m_frame.setStatusPanelText(2, refreshProgressText(done, total));
                            }},
        // Prices in other currencies are converted at the rates the user keeps now.
        RefreshCurrency{m_doc.currency(), CurrencyRates::load(m_settings)});
    if (!run->hasRows()) {
        m_dialogs.inform(nothingToRefreshMessage(), u"Refresh Prices"_s);
        return;
    }
    // The costs are set by position once the pages are in: until then the ledger stays as it
    // was read, and no other download starts.
    m_run = std::move(run);
    m_history.holdLedger(true);
    m_catalogue.holdCommands(true);
    m_frame.setBusyPointer(true);
    updateItem();
    // The end is taken up from the event loop: it may come while the refresh itself is at work.
    m_run->start(
        [this] { QMetaObject::invokeMethod(this, &PriceRefreshUi::finish, Qt::QueuedConnection); });
}

void PriceRefreshUi::stop()
{
    if (!m_run || m_finishing)
        return;
    m_run->stop();
    finish();
}

void PriceRefreshUi::finish()
{
    if (!m_run || m_run->isRunning() || m_finishing)
        return;
    m_finishing = true;
    std::unique_ptr<PriceRefresh> run = std::move(m_run);
    m_history.holdLedger(false);
    m_catalogue.holdCommands(false);
    m_frame.setBusyPointer(false);
    m_frame.setStatusPanelText(2, QString());
    std::vector<RefreshedRow> rows;
    runWindowCommand(m_dialogs, u"mnuRefreshPrices_Click"_s, [&] {
        Outcome totals;
        m_history.recordLedgerChange(u"Refresh Prices"_s,
                                     [&] { rows = run->apply(m_doc.ledger(), totals); });
        totals.report(m_dialogs);
    });
    run.reset();
    // Stop has done its work: the next command starts without it.
    m_stop.clear();
    m_finishing = false;
    updateItem();
    if (!rows.empty())
        m_dialogs.showReport(refreshReport(rows), u"Refresh Prices"_s);
}
