#include "price_refresh_ui.h"

#include "catalogue/page_fetcher.h"
#include "catalogue_ui.h"
#include "document/dialogs.h"
#include "document/quote_document.h"
#include "document/quote_history.h"
#include "network_page_fetcher.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

PriceRefreshUi::PriceRefreshUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history,
                               Dialogs &dialogs, CatalogueUi &catalogue, StopFlag &stop,
                               QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_catalogue(catalogue)
    , m_stop(stop)
{
    m_refresh = makeMenuItem(this, u"mnuRefreshPrices"_s, u"Refresh Prices"_s);
    connect(m_refresh, &QAction::triggered, this, [this] {
        runWindowCommand(m_dialogs, u"mnuRefreshPrices_Click"_s, [this] { refresh(); });
    });
    // Stop sets the stop flag (the catalogue's own handler); the pages still on their way are
    // let go at once, which ends the wait for them.
    connect(m_catalogue.stopButton(), &QPushButton::clicked, this, [this] {
        if (m_running && m_fetcher)
            m_fetcher->cancelAll();
    });
}

PriceRefreshUi::~PriceRefreshUi() = default;

PageFetcher &PriceRefreshUi::pageFetcher()
{
    if (!m_fetcher)
        m_fetcher = std::make_unique<NetworkPageFetcher>();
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

void PriceRefreshUi::refresh()
{
    if (m_running)
        return;
    const PriceRefreshSources sources{
        pageFetcher(), m_stop, m_readProducts, [this](int done, int total) {
            m_frame.setStatusPanelText(2, refreshProgressText(done, total));
        }};
    std::vector<RefreshedRow> rows;
    m_running = true;
    m_frame.setBusyPointer(true);
    struct Done
    {
        PriceRefreshUi &ui;
        ~Done()
        {
            ui.m_running = false;
            ui.m_frame.setBusyPointer(false);
            ui.m_frame.setStatusPanelText(2, QString());
        }
    } done{*this};
    // While the pages come, only Stop takes input: the rows stay as they were read.
    m_catalogue.holdInputForStop([&] {
        m_history.recordLedgerChange(
            u"Refresh Prices"_s, [&] { rows = refreshPrices(m_doc.ledger(), m_dialogs, sources); });
    });
    if (rows.empty())
        m_dialogs.inform(nothingToRefreshMessage(), u"Refresh Prices"_s);
    else
        m_dialogs.showReport(refreshReport(rows), u"Refresh Prices"_s);
}
