#include "catalogue_ui.h"

#include "catalogue/browser.h"
#include "catalogue/downloader.h"
#include "catalogue/page_file.h"
#include "catalogue/product_list.h"
#include "catalogue/read_products.h"
#include "frm_main.h"
#include "frm_query.h"
#include "network_downloader.h"
#include "web_browser.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// While a page downloads, only Stop takes the user's input: the download holds up its command,
// and nothing else may start meanwhile (another Read, a store change, an edit of the ledger).
class StopOnlyInput : public QObject
{
public:
    explicit StopOnlyInput(QObject *stop)
        : m_stop(stop)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            // Input reaches the window before the widget under it: only widgets are held back.
            return watched->isWidgetType() && watched != m_stop;
        default:
            return false;
        }
    }

private:
    QObject *m_stop;
};

} // namespace

// The downloader the commands are given: the window's own one, with the window's input held
// back to Stop while it works.
class CatalogueUi::GuardedDownloader : public Downloader
{
public:
    explicit GuardedDownloader(CatalogueUi &ui)
        : m_ui(ui)
    {}

    QByteArray download(const QString &address,
                        const std::function<void(int state)> &stateChanged) override
    {
        StopOnlyInput guard(m_ui.m_window.findChild<QPushButton *>(u"cmdCancel"_s));
        QCoreApplication::instance()->installEventFilter(&guard);
        struct Remove
        {
            QObject *filter;
            ~Remove() { QCoreApplication::instance()->removeEventFilter(filter); }
        } remove{&guard};
        return m_ui.downloader().download(address, stateChanged);
    }

    void cancel() override { m_ui.downloader().cancel(); }

private:
    CatalogueUi &m_ui;
};

CatalogueUi::CatalogueUi(frmMain &window)
    : QObject(&window)
    , m_window(window)
    , m_products(new ProductList(this))
    , m_guardedDownloader(std::make_unique<GuardedDownloader>(*this))
    , m_addresses(StoreAddresses::load(window.m_store))
{
    auto *view = m_window.findChild<QTreeView *>(u"lvProducts"_s);
    view->setModel(m_products);
    view->header()->resizeSection(0, 300);
    view->header()->resizeSection(2, 300);
    connect(m_products, &ProductList::selectionMarked, this, &CatalogueUi::showProductSelection);
    connectCommands();
}

CatalogueUi::~CatalogueUi() = default;

Browser &CatalogueUi::browser()
{
    if (!m_browser)
        m_browser = std::make_unique<WebBrowser>(m_window.findChild<QWidget *>(u"WebBrowser1"_s));
    return *m_browser;
}

void CatalogueUi::setBrowser(std::unique_ptr<Browser> browser)
{
    m_browser = std::move(browser);
}

Downloader &CatalogueUi::downloader()
{
    if (!m_downloader)
        m_downloader = std::make_unique<NetworkDownloader>();
    return *m_downloader;
}

void CatalogueUi::setDownloader(std::unique_ptr<Downloader> downloader)
{
    m_downloader = std::move(downloader);
}

Store CatalogueUi::selectedStore() const
{
    for (const auto &[item, store] : m_storeItems) {
        if (item->isChecked())
            return store;
    }
    return Store::Veltrane;
}

void CatalogueUi::connectCommands()
{
    const std::pair<QString, Store> stores[] = {{u"mnuAb"_s, Store::AberdeenInc},
                                                {u"mnuAllStar"_s, Store::AllStarShop},
                                                {u"mnuVeltrane"_s, Store::Veltrane},
                                                {u"mnuNewEgg"_s, Store::NewEgg},
                                                {u"mnuPricewatch"_s, Store::Pricewatch}};
    for (const auto &[name, store] : stores) {
        auto *item = m_window.findChild<QAction *>(name);
        m_storeItems.emplace_back(item, store);
        // Choosing a store always opens its home page, also when it was already chosen.
        connect(item, &QAction::triggered, this, [this, item, name = name] {
            item->setChecked(true);
            run(name + u"_Click"_s, [](CatalogueContext &context) { openSelectedStore(context); });
        });
    }

    connect(m_window.findChild<QPushButton *>(u"cmdGo"_s), &QPushButton::clicked, this, [this] {
        run(u"cmdGo_Click"_s, [](CatalogueContext &context) { openSelectedStore(context); });
    });
    connect(m_window.findChild<QPushButton *>(u"cmdCancel"_s), &QPushButton::clicked, this, [this] {
        run(u"cmdCancel_Click"_s,
            [](CatalogueContext &context) { stopDownload(context.downloader, *context.stop); });
    });
    connect(m_window.findChild<QPushButton *>(u"cmdRead"_s), &QPushButton::clicked, this, [this] {
        run(u"cmdRead_Click"_s,
            [](CatalogueContext &context) { readProductsAndShowThem(context); });
        // Whatever became of the command, the pointer is not left busy.
        setBusy(false);
    });
    connect(m_window.findChild<QAction *>(u"mnuNav"_s), &QAction::triggered, this, [this] {
        run(u"mnuNav_Click"_s, [this](CatalogueContext &context) {
            openSelectedRowLink(m_window.m_doc.ledger(), context);
        });
    });

    m_tempFileOnly = m_window.findChild<QAction *>(u"mnuTEMP"_s);
    m_tempFileOnly->setCheckable(true);
    m_tempFileOnly->setChecked(false);
}

void CatalogueUi::run(const QString &procedure,
                      const std::function<void(CatalogueContext &)> &command)
{
    m_window.runCommand(procedure, [this, &command] {
        CatalogueContext context{browser(),           *m_guardedDownloader, *m_products,
                                 *m_window.m_dialogs, m_addresses,          *this};
        context.store = selectedStore();
        context.tempFileOnly = m_tempFileOnly->isChecked();
        context.pageFile = pageFilePath();
        context.stop = &m_window.stopFlag();
        command(context);
    });
}

void CatalogueUi::setStatusText(const QString &text)
{
    m_window.setStatusPanelText(2, text);
}

void CatalogueUi::restorePointer()
{
    m_window.unsetCursor();
}

void CatalogueUi::setItemDebug(const QString &text)
{
    m_itemDebug = text;
    emit itemDebugTextChanged(text);
}

void CatalogueUi::processEvents()
{
    QCoreApplication::processEvents();
}

void CatalogueUi::selectTab(int page)
{
    m_window.m_outerTabs->setCurrentIndex(page);
}

void CatalogueUi::showQueryBuilder()
{
    if (!m_query) {
        m_query = new frmQuery(&m_window);
        connect(m_query, &frmQuery::searchClicked, this, [this] {
            run(u"cmdSearch_Click"_s,
                [this](CatalogueContext &context) { searchPricewatch(context, m_query->words()); });
            // Whatever became of the search, the pointer is not left busy.
            setBusy(false);
        });
    }
    m_query->show();
    m_query->raise();
    m_query->activateWindow();
}

void CatalogueUi::setBusy(bool busy)
{
    if (busy) {
        m_window.setCursor(Qt::BusyCursor);
        m_window.m_ledgerView->setCursor(Qt::BusyCursor);
    } else {
        m_window.unsetCursor();
        m_window.m_ledgerView->unsetCursor();
    }
}

void CatalogueUi::showProductSelection(int position, bool selected)
{
    auto *view = m_window.findChild<QTreeView *>(u"lvProducts"_s);
    const QModelIndex index = m_products->index(position - 1, 0);
    view->selectionModel()->select(
        index, (selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

void frmMain::setUpCatalogue()
{
    m_catalogue = new CatalogueUi(*this);
}
