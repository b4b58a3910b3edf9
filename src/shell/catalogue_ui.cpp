/*
 * Builds the supplier controls of the main window and runs their commands, handing each a
 * CatalogueContext with the browser, downloader, product list and settings. Short commands go
 * through run and are over when it returns; Read and Search go through runDownloading, which can
 * return with the page still on its way and is closed by endCommand. m_commandEnded,
 * m_commandContext and m_procedure describe the one downloading command in progress, while m_holds
 * decides whether the store choice, Go!, Read and Search are enabled. Browser and downloader are
 * made on first use, and the address box and status bar follow what the browser reports.
 */
#include "catalogue_ui.h"

#include "catalogue/browser.h"
#include "catalogue/downloader.h"
#include "catalogue/page_file.h"
#include "catalogue/product_list.h"
#include "catalogue/read_products.h"
#include "document/quote_document.h"
#include "document/stop_flag.h"
#include "document/web_address.h"
#include "frm_query.h"
#include "platform/network_downloader.h"
#include "platform/plugin_browser.h"
#include "window_command.h"
#include "window_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The downloader the commands are given: the window's own one. What follows a download runs
// trapped as the command that started it, and then the command has ended.
class CatalogueUi::GuardedDownloader : public Downloader
{
public:
    explicit GuardedDownloader(CatalogueUi &ui)
        : m_ui(ui)
    {}

    void download(const QString &address, StateListener stateChanged, Finished finished) override
    {
        // Name and end flag are copied now, because the members may be reset or belong to a later
        // command when the page arrives. The flag is null when no downloading command is in
        // progress.
        const QString procedure = m_ui.m_procedure;
        const std::shared_ptr<bool> ended = m_ui.m_commandEnded;
        CatalogueUi &ui = m_ui;
        // Counted before the download starts, so the count is right even if the callback were to
        // run inside the call.
        ++m_ui.m_downloadsRunning;
        try {
            m_ui.downloader().download(
                address, std::move(stateChanged),
                [&ui, procedure, ended, finished = std::move(finished)](Outcome outcome) {
                    // Lowered before the rest of the command runs, so isDownloading() no longer
                    // counts this download there.
                    --ui.m_downloadsRunning;
                    runWindowCommand(ui.m_dialogs, procedure,
                                     [&] { finished(std::move(outcome)); });
                    // Ends the command even when the continuation failed before calling done; if
                    // done was called, the flag is already true and endCommand returns at once.
                    if (ended)
                        ui.endCommand(ended);
                });
        } catch (...) {
            // The callback normally lowers the count. When starting the download throws, it is
            // lowered here, or isDownloading() would stay true and runDownloading would not end
            // the command.
            --m_ui.m_downloadsRunning;
            throw;
        }
    }

    void cancel() override { m_ui.downloader().cancel(); }

private:
    CatalogueUi &m_ui;
};

CatalogueUi::CatalogueUi(WindowFrame &frame, QuoteDocument &doc, Dialogs &dialogs,
                         SettingsStore &store, StopFlag &stop, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_doc(doc)
    , m_dialogs(dialogs)
    , m_stop(stop)
    , m_settings(store)
    , m_products(new ProductList(this))
    , m_guardedDownloader(std::make_unique<GuardedDownloader>(*this))
    , m_addresses(StoreAddresses::load(store))
{
    // Must come first: the lines below and connectCommands use the widgets and actions made in it.
    createControls();
    m_productView->setModel(m_products);
    // The header has sections only once the model is set, so the widths are given after setModel.
    m_productView->header()->resizeSection(0, 300);
    m_productView->header()->resizeSection(2, 300);
    connect(m_products, &ProductList::selectionMarked, this, &CatalogueUi::showProductSelection);
    // The signal tells only of later changes, so the present currency is passed on by hand.
    m_products->setQuoteCurrency(m_doc.currency());
    connect(&m_doc, &QuoteDocument::currencyChanged, m_products, &ProductList::setQuoteCurrency);
    connectCommands();
}

// Defined here, where Browser, Downloader and GuardedDownloader are whole types that their
// unique_ptr members can delete.
CatalogueUi::~CatalogueUi() = default;

Browser &CatalogueUi::browser()
{
    if (!m_browser) {
        m_browser = std::make_unique<PluginBrowser>(
            m_browserArea, browserPluginFiles(QCoreApplication::applicationDirPath()));
        // Attaches the location listener, without which the address box, status bar and buttons
        // would not follow the new browser.
        followBrowser();
    }
    return *m_browser;
}

void CatalogueUi::setBrowser(std::unique_ptr<Browser> browser)
{
    // Null is accepted: the next call of browser() then makes the plugin browser.
    m_browser = std::move(browser);
    if (m_browser)
        followBrowser();
}

Downloader &CatalogueUi::downloader()
{
    if (!m_downloader)
        m_downloader =
            std::make_unique<NetworkDownloader>(DownloadLimits::fromSettings(m_settings));
    return *m_downloader;
}

void CatalogueUi::setDownloader(std::unique_ptr<Downloader> downloader)
{
    // After a null here, the next call of downloader() makes the network downloader.
    m_downloader = std::move(downloader);
}

// Reads the choice from the check marks themselves, so they must be right before a command is run.
// Veltrane is the answer when no item is checked.
Store CatalogueUi::selectedStore() const
{
    for (const auto &[item, store] : m_storeItems) {
        if (item->isChecked())
            return store;
    }
    return Store::Veltrane;
}

std::vector<QAction *> CatalogueUi::storeItems() const
{
    std::vector<QAction *> items;
    for (const auto &[item, store] : m_storeItems)
        items.push_back(item);
    return items;
}

void CatalogueUi::createControls()
{
    // The store choice: exactly one item carries the check mark. The group keeps no exclusion
    // of its own (an exclusive group draws radio bullets in many styles): choosing an item
    // checks it and clears the others.
    m_storeChoice = new QActionGroup(this);
    m_storeChoice->setObjectName(u"storeChoice"_s);
    m_storeChoice->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    const struct
    {
        QString name;
        QString caption;
        Store store;
    } stores[] = {{u"mnuAb"_s, u"&Aberdeen Inc"_s, Store::AberdeenInc},
                  {u"mnuAllStar"_s, u"A&llStarShop"_s, Store::AllStarShop},
                  {u"mnuVeltrane"_s, u"&Veltrane"_s, Store::Veltrane},
                  {u"mnuNewEgg"_s, u"&NewEgg"_s, Store::NewEgg},
                  {u"mnuPricewatch"_s, u"&pricewatch"_s, Store::Pricewatch},
                  {u"mnuAnyShop"_s, u"Any &Shop (product data)"_s, Store::AnyShop}};
    // The store chosen in the last run is chosen again.
    const Store chosen = loadChosenStore(m_settings);
    for (const auto &item : stores) {
        QAction *action = makeMenuItem(this, item.name, item.caption);
        action->setCheckable(true);
        // The group still has a use without exclusion: holdCommands enables and disables all the
        // store items through it.
        action->setActionGroup(m_storeChoice);
        action->setChecked(item.store == chosen);
        m_storeItems.emplace_back(action, item.store);
    }

    m_navigate = makeMenuItem(this, u"mnuNav"_s, u"&Navigate to"_s);
    m_tempFileOnly = makeMenuItem(this, u"mnuTEMP"_s, u"Look at TEMP file only"_s);
    m_tempFileOnly->setVisible(false);
    m_tempFileOnly->setCheckable(true);
    m_tempFileOnly->setChecked(false);

    const auto button = [](const QString &name, const QString &caption) {
        auto *made = new QPushButton(caption);
        made->setObjectName(name);
        return made;
    };
    m_stopButton = button(u"cmdCancel"_s, u"Stop"_s);
    m_goButton = button(u"cmdGo"_s, u"Go!"_s);
    m_readButton = button(u"cmdRead"_s, u"Read"_s);

    m_productView = new QTreeView;
    m_productView->setObjectName(u"lvProducts"_s);
    m_productView->setAccessibleName(u"Items"_s);
    m_productView->setRootIsDecorated(false);
    m_productView->setUniformRowHeights(true);
    m_productView->setAllColumnsShowFocus(true);
    m_productView->setMinimumSize(0, 0);

    // The browser is made in here on first use.
    m_browserArea = new QWidget;
    m_browserArea->setObjectName(u"WebBrowser1"_s);
    m_browserArea->setAccessibleName(u"Web Browser"_s);
    auto *browserLayout = new QVBoxLayout(m_browserArea);
    browserLayout->setContentsMargins(0, 0, 0, 0);

    // The bar above it is there from the start: an address typed into it is a first use.
    m_browserBar = new QWidget;
    m_browserBar->setObjectName(u"browserBar"_s);
    auto *bar = new QHBoxLayout(m_browserBar);
    bar->setContentsMargins(0, 0, 0, 0);
    const auto browserButton = [this, bar](const QString &name, const QString &caption,
                                           QStyle::StandardPixmap icon,
                                           QKeySequence::StandardKey keys) {
        auto *action = new QAction(m_browserBar->style()->standardIcon(icon), caption, this);
        // Sets every key the platform binds to this standard action; the tooltip names only the
        // first.
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        // With F5 as the first key, "Reload" gets the tooltip "Reload (F5)"; with no key the
        // caption stands alone.
        action->setToolTip(key.isEmpty() ? caption : caption + u" ("_s + key + u')');
        // The keys work while the bar is on show, that is while the browser page is.
        m_browserBar->addAction(action);
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setDefaultAction(action);
        button->setAccessibleName(caption);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->addWidget(button);
        return action;
    };
    m_back = browserButton(u"cmdBack"_s, u"Back"_s, QStyle::SP_ArrowBack, QKeySequence::Back);
    m_forward = browserButton(u"cmdForward"_s, u"Forward"_s, QStyle::SP_ArrowForward,
                              QKeySequence::Forward);
    m_reload =
        browserButton(u"cmdReload"_s, u"Reload"_s, QStyle::SP_BrowserReload, QKeySequence::Refresh);
    auto *caption = new QLabel(u"Address"_s);
    caption->setObjectName(u"lblAddress"_s);
    m_addressBox = new QLineEdit;
    m_addressBox->setObjectName(u"txtAddress"_s);
    m_addressBox->setAccessibleName(u"Address"_s);
    caption->setBuddy(m_addressBox);
    bar->addWidget(caption);
    bar->addWidget(m_addressBox, 1);
    // There is no browser yet, so this turns all three buttons off.
    updateBrowserButtons();
}

void CatalogueUi::connectCommands()
{
    for (const auto &[item, store] : m_storeItems) {
        // Choosing a store always opens its home page, also when it was already chosen.
        connect(item, &QAction::triggered, this, [this, item = item, store = store] {
            // Qt has toggled the item before triggered arrives, so choosing the checked store has
            // just cleared its mark. The loop sets it again and clears the others, and it must
            // come before run, which reads selectedStore() from the marks.
            for (const auto &[other, otherStore] : m_storeItems)
                other->setChecked(other == item);
            saveChosenStore(m_settings, store);
            run(item->objectName() + u"_Click"_s,
                [](CatalogueContext &context) { openSelectedStore(context); });
        });
    }

    connect(m_goButton, &QPushButton::clicked, this, [this] {
        run(u"cmdGo_Click"_s, [](CatalogueContext &context) { openSelectedStore(context); });
    });
    // Stop uses run, and holdCommands leaves its button alone, so it can act while a Read or
    // Search is in progress.
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        run(u"cmdCancel_Click"_s,
            [](CatalogueContext &context) { stopDownload(context.downloader, *context.stop); });
    });
    connect(m_readButton, &QPushButton::clicked, this, [this] {
        runDownloading(u"cmdRead_Click"_s,
                       [](CatalogueContext &context, const std::function<void()> &done) {
                           readProductsAndShowThem(context, done);
                       });
    });
    // textEdited is emitted for the user's edits but not for setText, so following the browser
    // does not count as typing.
    connect(m_addressBox, &QLineEdit::textEdited, this, [this] { m_addressEdited = true; });
    // Escape gives up what was typed: the box shows the page on show again, selected.
    auto *giveUpTyping = new QShortcut(QKeySequence(Qt::Key_Escape), m_addressBox, nullptr, nullptr,
                                       Qt::WidgetShortcut);
    connect(giveUpTyping, &QShortcut::activated, this, [this] {
        m_addressEdited = false;
        m_addressBox->setText(m_browserLocation);
        m_addressBox->selectAll();
    });
    connect(m_addressBox, &QLineEdit::returnPressed, this, [this] {
        // Cleared before the page is opened, so that the address the browser reports may replace
        // the typed text. The text is copied first for the same reason: the box can change while
        // the command runs.
        m_addressEdited = false;
        const QString typed = m_addressBox->text();
        run(u"txtAddress_KeyPress"_s, [&typed](CatalogueContext &context) {
            openTypedAddress(context.browser, context.dialogs, typed);
        });
    });
    const std::pair<QAction *, void (Browser::*)()> moves[] = {
        {m_back, &Browser::back}, {m_forward, &Browser::forward}, {m_reload, &Browser::reload}};
    for (const auto &[action, move] : moves) {
        // The caption is part of the procedure name: "Back" gives "cmdBack_Click". Changing a
        // caption changes that name too.
        const QString procedure = u"cmd"_s + action->text() + u"_Click"_s;
        connect(action, &QAction::triggered, this, [this, procedure, move = move] {
            run(procedure, [move](CatalogueContext &context) { (context.browser.*move)(); });
        });
    }
    connect(m_navigate, &QAction::triggered, this, [this] {
        run(u"mnuNav_Click"_s,
            [this](CatalogueContext &context) { openSelectedRowLink(m_doc.ledger(), context); });
    });
}

// A Read that goes well takes m_holds from 0 to 1, its download takes m_downloadsRunning from 0 to
// 1, and this method returns. When the page arrives the download count falls to 0, the rest of the
// command runs, and endCommand brings m_holds back to 0.
void CatalogueUi::runDownloading(
    const QString &procedure,
    const std::function<void(CatalogueContext &, const std::function<void()> &done)> &command)
{
    // Set from here until endCommand resets it, so a second downloading command is ignored while
    // one is in progress.
    if (m_commandEnded)
        return;
    // The context lives until the command has ended; a download holds the other store
    // commands back meanwhile.
    auto context = std::make_shared<CatalogueContext>(browser(), *m_guardedDownloader, *m_products,
                                                      m_dialogs, m_addresses, *this);
    context->store = selectedStore();
    context->tempFileOnly = m_tempFileOnly->isChecked();
    context->pageFile = pageFilePath();
    context->stop = &m_stop;
    context->settings = &m_settings;
    m_commandContext = context;
    // The flag also identifies this command: the callbacks keep their own copy of the pointer, and
    // endCommand acts once for each flag.
    const auto ended = std::make_shared<bool>(false);
    m_commandEnded = ended;
    m_procedure = procedure;
    // A Stop of earlier work does not stop this command.
    m_stop.clear();
    // Paired with the release in endCommand, which runs once for this command whichever way it
    // ends.
    holdCommands(true);
    runWindowCommand(m_dialogs, procedure,
                     [&] { command(*context, [this, ended] { endCommand(ended); }); });
    // A command that failed before its download began has ended too.
    if (!m_downloadsRunning)
        endCommand(ended);
}

// Can be reached from done, from the download's callback and from the end of runDownloading. The
// first call does the work and later ones return, so the hold is released just once.
void CatalogueUi::endCommand(const std::shared_ptr<bool> &ended)
{
    if (*ended)
        return;
    *ended = true;
    // Resetting the member lets runDownloading accept the next command; the comparison leaves
    // another command's flag in place.
    if (m_commandEnded == ended)
        m_commandEnded.reset();
    // The exchange empties the member, and the empty queued lambda below keeps the context alive
    // through its captured pointer until the event loop has run it.
    if (const std::shared_ptr<CatalogueContext> context = std::exchange(m_commandContext, {})) {
        // A read of any shop's page makes it the page that Go! opens next.
        m_addresses.anyShopLastPage = context->addresses.anyShopLastPage;
        // The context may still be on the stack that ends here: it goes from the event loop.
        QMetaObject::invokeMethod(
            this, [context] {}, Qt::QueuedConnection);
    }
    // Whatever became of the command, the pointer is not left busy.
    setBusy(false);
    holdCommands(false);
}

void CatalogueUi::holdCommands(bool held)
{
    // Holds nest: a Read begun under another hold takes the count from 1 to 2, and its end leaves
    // 1, so the commands stay disabled until the other hold is released. Each hold needs exactly
    // one release.
    m_holds += held ? 1 : -1;
    const bool free = m_holds <= 0;
    m_storeChoice->setEnabled(free);
    m_goButton->setEnabled(free);
    m_readButton->setEnabled(free);
    if (m_query)
        m_query->setSearchEnabled(free);
    // Sent on every call, also when a nested hold leaves the state as it was.
    emit commandsHeldChanged(!free);
}

bool CatalogueUi::commandsHeld() const
{
    return m_holds > 0;
}

// Calls stopDownload directly instead of through run, so no browser is made just to stop and no
// command trap surrounds the call.
void CatalogueUi::stopWork()
{
    stopDownload(*m_guardedDownloader, m_stop);
}

// The context lives on the stack, so a command must not keep it for later; one that goes on after
// a download belongs in runDownloading. Making the browser happens inside the trap too, so a
// failure there is handled as this command's.
void CatalogueUi::run(const QString &procedure,
                      const std::function<void(CatalogueContext &)> &command)
{
    runWindowCommand(m_dialogs, procedure, [this, &command] {
        CatalogueContext context{browser(), *m_guardedDownloader, *m_products,
                                 m_dialogs, m_addresses,          *this};
        context.store = selectedStore();
        context.tempFileOnly = m_tempFileOnly->isChecked();
        context.pageFile = pageFilePath();
        context.stop = &m_stop;
        context.settings = &m_settings;
        // Remembered so that only a change made by this command is written back. If the command
        // processes events and a Read ends meanwhile, endCommand may have stored a newer page,
        // which an unchanged value must not overwrite.
        const QString lastPage = context.addresses.anyShopLastPage;
        command(context);
        // A read of any shop's page makes it the page that Go! opens next.
        if (context.addresses.anyShopLastPage != lastPage)
            m_addresses.anyShopLastPage = context.addresses.anyShopLastPage;
    });
}

void CatalogueUi::setStatusText(const QString &text)
{
    // Kept for showBrowserLocation, which compares the browser's address with the last text shown.
    m_statusText = text;
    m_frame.setStatusPanelText(2, text);
}

void CatalogueUi::followBrowser()
{
    m_browser->setLocationListener(
        [this](const QString &address) { showBrowserLocation(address); });
    // The browser may already have a page before the listener is set, so its present location is
    // shown once by hand.
    showBrowserLocation(m_browser->currentLocation());
}

void CatalogueUi::showBrowserLocation(const QString &address)
{
    // The same address told again leaves box and status bar alone, but the buttons are still
    // refreshed below, as the history may have changed.
    if (address != m_browserLocation) {
        // Stored even when the box keeps the user's typing, so Escape brings back the newest
        // address.
        m_browserLocation = address;
        // The address being opened, already in the status bar as the command gave it, stays.
        if (!address.isEmpty() && !isSameWebPage(address, m_statusText))
            setStatusText(address);
        // What the user is typing is not taken from under their fingers.
        if (!m_addressEdited || !m_addressBox->hasFocus()) {
            // Typing is kept only while the box has the focus; text left behind there gives way to
            // the next address.
            m_addressBox->setText(address);
            m_addressEdited = false;
        }
    }
    updateBrowserButtons();
}

void CatalogueUi::updateBrowserButtons()
{
    // Each test checks for a browser first, because this also runs before one is made. Reload
    // needs a page on show as well.
    m_back->setEnabled(m_browser && m_browser->canGoBack());
    m_forward->setEnabled(m_browser && m_browser->canGoForward());
    m_reload->setEnabled(m_browser && !m_browser->currentLocation().isEmpty());
}

void CatalogueUi::restorePointer()
{
    m_frame.restoreWindowPointer();
}

void CatalogueUi::setItemDebug(const QString &text)
{
    // Kept for itemDebugText(), while the signal takes the text to whoever listens.
    m_itemDebug = text;
    emit itemDebugTextChanged(text);
}

void CatalogueUi::processEvents()
{
    // Clicks are handled in here, so another command, Stop among them, can run inside the one that
    // called this.
    QCoreApplication::processEvents();
}

void CatalogueUi::selectTab(int page)
{
    m_frame.showPage(page);
}

void CatalogueUi::showQueryBuilder()
{
    if (!m_query) {
        m_query = new frmQuery(&m_frame.mainWindow());
        connect(m_query, &frmQuery::searchClicked, this, [this] {
            // Read at the click and captured by value below, because the search goes on after this
            // handler has returned.
            const QString words = m_query->words();
            runDownloading(u"cmdSearch_Click"_s,
                           [words](CatalogueContext &context, const std::function<void()> &done) {
                               searchPricewatch(context, words, done);
                           });
        });
        // The builder can be made in the middle of a Read, when m_holds is 1. Search then starts
        // disabled, and the release in endCommand enables it.
        m_query->setSearchEnabled(m_holds <= 0);
    }
    m_query->show();
    m_query->raise();
    m_query->activateWindow();
}

void CatalogueUi::setBusy(bool busy)
{
    m_frame.setBusyPointer(busy);
}

void CatalogueUi::showProductSelection(int position, bool selected)
{
    // Positions count from 1 and model rows from 0, so position 1 is row 0.
    const QModelIndex index = m_products->index(position - 1, 0);
    // Selecting clears the earlier selection first, while deselecting touches only this row; the
    // Rows flag extends either to all columns.
    m_productView->selectionModel()->select(
        index, (selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}
