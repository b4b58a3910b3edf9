#include "catalogue_ui.h"

#include "catalogue/browser.h"
#include "catalogue/downloader.h"
#include "catalogue/product_list.h"
#include "frm_main.h"

CatalogueUi::CatalogueUi(frmMain &window)
    : QObject(&window)
    , m_window(window)
    , m_products(new ProductList(this))
{
}

CatalogueUi::~CatalogueUi() = default;

Browser &CatalogueUi::browser()
{
    return *m_browser;
}

void CatalogueUi::setBrowser(std::unique_ptr<Browser> browser)
{
    m_browser = std::move(browser);
}

Downloader &CatalogueUi::downloader()
{
    return *m_downloader;
}

void CatalogueUi::setDownloader(std::unique_ptr<Downloader> downloader)
{
    m_downloader = std::move(downloader);
}

void frmMain::setUpCatalogue()
{
    m_catalogue = new CatalogueUi(*this);
}
