#pragma once

#include "catalogue/catalogue_view.h"
#include "catalogue/store.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Browser;
class Downloader;
class ProductList;
class QAction;
class frmMain;
class frmQuery;
struct CatalogueContext;

// The main window's supplier side: the store choice, the browser page, Go!, Stop, Read,
// "Navigate to", the hidden "Look at TEMP file only" switch and the product list. Made by the
// main window at start-up; nothing loads until the user asks.
class CatalogueUi : public QObject, public CatalogueView
{
    Q_OBJECT

public:
    explicit CatalogueUi(frmMain &window);
    ~CatalogueUi() override;

    // The embedded browser (a web view made on first use) and the page downloader; tests give
    // their own.
    Browser &browser();
    void setBrowser(std::unique_ptr<Browser> browser);
    Downloader &downloader();
    void setDownloader(std::unique_ptr<Downloader> downloader);

    ProductList &products() { return *m_products; }

    // The store whose Options item carries the check mark.
    Store selectedStore() const;
    // The store addresses, read from the settings store when the window was made.
    const StoreAddresses &addresses() const { return m_addresses; }
    // What the store readers left as the item-debug text ("Show Item Debug").
    QString itemDebugText() const { return m_itemDebug; }
    // The pricewatch query builder, made by the first Read with pricewatch chosen (else null).
    frmQuery *queryBuilder() const { return m_query; }

signals:
    void itemDebugTextChanged(const QString &text);

private:
    class GuardedDownloader;

    void connectCommands();
    void showProductSelection(int position, bool selected);
    // Runs a store command with the window's collaborators, trapped like every other command.
    void run(const QString &procedure, const std::function<void(CatalogueContext &)> &command);

    // What the store commands and readers show in the window. The query builder is made on
    // first use and shown without waiting for it.
    void setStatusText(const QString &text) override;
    void setBusy(bool busy) override;
    void restorePointer() override;
    void setItemDebug(const QString &text) override;
    void processEvents() override;
    void selectTab(int page) override;
    void showQueryBuilder() override;

    frmMain &m_window;
    ProductList *m_products = nullptr;
    std::unique_ptr<Browser> m_browser;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<GuardedDownloader> m_guardedDownloader;
    StoreAddresses m_addresses;
    QString m_itemDebug;
    frmQuery *m_query = nullptr;
    QAction *m_tempFileOnly = nullptr;
    std::vector<std::pair<QAction *, Store>> m_storeItems;
};
