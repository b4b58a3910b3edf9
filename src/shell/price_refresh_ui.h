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
class StopFlag;
class WindowFrame;

// Edit, "Refresh Prices" in the main window: downloads the pages of the checked rows' links
// while only Stop takes input, the progress in the status bar, the refresh as one step of the
// quote's history, then the report.
class PriceRefreshUi : public QObject
{
    Q_OBJECT

public:
    PriceRefreshUi(WindowFrame &frame, QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs,
                   CatalogueUi &catalogue, StopFlag &stop, QObject *parent);
    ~PriceRefreshUi() override;

    QAction *refreshItem() const { return m_refresh; }

    // The pages come over the network (made on first use) and are read with the product-data
    // reader; tests give their own.
    PageFetcher &pageFetcher();
    void setPageFetcher(std::unique_ptr<PageFetcher> fetcher);
    void setProductReader(decltype(PriceRefreshSources::readProducts) reader);

private:
    void refresh();

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    CatalogueUi &m_catalogue;
    StopFlag &m_stop;
    std::unique_ptr<PageFetcher> m_fetcher;
    decltype(PriceRefreshSources::readProducts) m_readProducts;
    QAction *m_refresh = nullptr;
    bool m_running = false;
};
