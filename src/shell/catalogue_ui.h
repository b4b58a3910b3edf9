#pragma once

#include <QObject>

#include <memory>

class Browser;
class Downloader;
class ProductList;
class frmMain;

// The main window's supplier side: the store choice, the browser page, Go!, Stop, Read and the
// product list. Made by the main window at start-up; nothing loads until the user asks.
class CatalogueUi : public QObject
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

private:
    frmMain &m_window;
    ProductList *m_products = nullptr;
    std::unique_ptr<Browser> m_browser;
    std::unique_ptr<Downloader> m_downloader;
};
