#pragma once

#include "catalogue/price_refresh.h"

#include <QObject>

#include <memory>

class CatalogueUi;
class Dialogs;
class PageFetcher;
class QAction;
class QuoteDocument;
class QuoteHistory;
class SettingsStore;
class StopFlag;
class WindowFrame;

// Edit, "Refresh Prices" in the main window: downloads the pages of the checked rows' links
// while the window goes on answering (the ledger and the store commands held meanwhile), the
// progress in the status bar, Stop to end it; then the refresh as one step of the quote's
// history, and the report.
class PriceRefreshUi : public QObject
{
    Q_OBJECT

public:
    PriceRefreshUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                   CatalogueUi &catalogue, StopFlag &stop, const SettingsStore &settings,
                   QObject *parent);
    ~PriceRefreshUi() override;

    QAction *refreshItem() const { return m_refresh; }

    // The pages come over the network (made on first use, with the download limits of the
    // settings) and are read with the product-data reader; tests give their own.
    PageFetcher &pageFetcher();
    void setPageFetcher(std::unique_ptr<PageFetcher> fetcher);
    void setProductReader(decltype(PriceRefreshSources::readProducts) reader);

    bool isRunning() const { return m_run != nullptr; }
    // Stop: lets go of the pages on their way and ends the refresh at once (its step and report
    // follow). Nothing happens when none runs.
    void stop();

private:
    void refresh();
    void finish();
    void updateItem();

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    CatalogueUi &m_catalogue;
    StopFlag &m_stop;
    const SettingsStore &m_settings;
    std::unique_ptr<PageFetcher> m_fetcher;
    decltype(PriceRefreshSources::readProducts) m_readProducts;
    std::unique_ptr<PriceRefresh> m_run;
    QAction *m_refresh = nullptr;
    bool m_finishing = false;
};
