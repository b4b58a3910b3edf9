#include "read_products.h"

#include "document/stop_flag.h"

#include "browser.h"
#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/settings_store.h"
#include "document/web_address.h"
#include "downloader.h"
#include "page_file.h"
#include "product_list.h"
#include "store_readers.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A page file that is not there is no error; one that stays (a folder, no right to remove it)
// is, and the old page would otherwise be read as if it were new.
void deletePageFile(const QString &path)
{
    securePageFolder(path);
    if (QFile::remove(path))
        return;
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        throw AppError(ErrorNumber::PathFileAccess,
                       AppError::standardDescription(ErrorNumber::PathFileAccess) +
                           u": cannot delete "_s + path);
}

} // namespace

void openSelectedStore(CatalogueContext &context)
{
    openStorePage(context, context.store, false);
    context.view.selectTab(1);
}

void openStorePage(CatalogueContext &context, Store store, bool example)
{
    context.products.clear();
    const QString address = store == Store::NewEgg && example ? context.addresses.newEggExample()
                                                              : context.addresses.address(store);
    // Any shop before its first read: nothing to open, and nothing to say.
    if (address.isEmpty() && store == Store::AnyShop)
        return;
    context.view.setStatusText(address);
    openWebAddress(context.browser, context.dialogs, address);
}

void stopDownload(Downloader &downloader, StopFlag &stop)
{
    downloader.cancel();
    stop.request();
}

namespace {

// Reports a failure of a download step as Get_List does; file not found is passed over.
// Says whether the download may go on.
bool reportStep(CatalogueContext &context, const AppError &e)
{
    if (e.number() == ErrorNumber::FileNotFound)
        return true;
    context.dialogs.warn(
        e.report(u"There has been an unexpected error in modProcedures Get_List. Error: "_s));
    return false;
}

void fetchPage(CatalogueContext &context, const std::optional<QString> &given,
               const std::function<void()> &then)
{
    const auto next = [then] {
        if (then)
            then();
    };
    if (context.tempFileOnly) {
        next();
        return;
    }

    // Each step is trapped on its own: file not found is passed over and the next step runs;
    // any other failure is reported and ends the download there, busy pointer and all.
    const auto step = [&context](const std::function<void()> &run) {
        try {
            run();
            return true;
        } catch (const AppError &e) {
            return reportStep(context, e);
        }
    };

    QString address;
    if (!step([&] { deletePageFile(context.pageFile); }) ||
        !step([&] { context.view.setBusy(true); }) ||
        !step([&] { address = given ? *given : context.browser.currentLocation(); })) {
        next();
        return;
    }
    const auto stateChanged = [&context](int state) {
        // A state without a text leaves the panel as it was.
        const QString text = downloadStateText(state);
        if (!text.isEmpty())
            context.view.setStatusText(text);
    };
    // The page comes while the window goes on: the rest follows when it has arrived.
    const auto arrived = [&context, next](Downloader::Outcome outcome) {
        bool ok = true;
        if (outcome.failure)
            ok = reportStep(context, *outcome.failure);
        // File not found is passed over: an empty page file is written.
        if (ok) {
            try {
                writePageFile(context.pageFile, outcome.page);
            } catch (const AppError &e) {
                ok = reportStep(context, e);
            }
            outcome.page = QByteArray();
        }
        if (ok) {
            try {
                context.view.setBusy(false);
            } catch (const AppError &e) {
                reportStep(context, e);
            }
        }
        next();
    };
    try {
        context.downloader.download(address, stateChanged, arrived);
    } catch (const AppError &e) {
        // Refused before it began.
        reportStep(context, e);
        next();
    }
}

// The view the readers see from a store command: the item-debug text, the events and the
// pointer go to the command's view; opening a store and the browser's address the command
// answers itself.
class CommandReaderView : public CatalogueView
{
public:
    explicit CommandReaderView(CatalogueContext &context)
        : m_context(context)
    {}

    void restorePointer() override { m_context.view.restorePointer(); }
    void setItemDebug(const QString &text) override { m_context.view.setItemDebug(text); }
    void processEvents() override { m_context.view.processEvents(); }
    void openStore(Store store, bool example) override { openStorePage(m_context, store, example); }
    QString currentLocation() const override { return m_context.browser.currentLocation(); }

private:
    CatalogueContext &m_context;
};

// What the readers work with, from the command's collaborators.
ReaderContext readerContext(CatalogueContext &context, CatalogueView &view)
{
    ReaderContext reader{context.pageFile, context.products, context.dialogs, context.addresses,
                         view};
    reader.stop = context.stop;
    reader.source = PageSource::PageFile;
    return reader;
}

// Any shop's "home page" from now on: the page its products were read from, when that is a
// web page (not a local file on show, read from the page file).
void rememberAnyShopPage(CatalogueContext &context, const QString &address)
{
    if (!isWebAddress(address))
        return;
    context.addresses.anyShopLastPage = address;
    if (!context.settings)
        return;
    context.settings->CreateSettingKey(programKeyPath());
    context.settings->WriteSetting(programKeyPath(), StoreAddresses::settingName(Store::AnyShop),
                                   address, SettingsStore::Kind::Text);
}

} // namespace

void downloadPage(CatalogueContext &context, const std::function<void()> &then)
{
    fetchPage(context, std::nullopt, then);
}

void downloadPage(CatalogueContext &context, const QString &address,
                  const std::function<void()> &then)
{
    fetchPage(context, address, then);
}

namespace {

// Runs the selected store's reader over the page file; says so in the status bar when it found
// nothing.
void readPageFile(CatalogueContext &context)
{
    CommandReaderView view(context);
    ReaderContext reader = readerContext(context, view);
    switch (context.store) {
    case Store::Veltrane:
        readVeltranePage(reader);
        break;
    case Store::NewEgg:
        readNewEggPage(reader);
        break;
    case Store::AberdeenInc:
        readAberdeenIncPage(reader);
        break;
    case Store::AllStarShop:
        readAllStarShopPage(reader);
        break;
    case Store::Pricewatch:
        // Its pages are read by the search, with the words.
        break;
    case Store::AnyShop:
        readAnyShopPage(reader);
        if (context.products.count() > 0)
            rememberAnyShopPage(context, view.currentLocation());
        break;
    }
    if (context.products.count() == 0)
        context.view.setStatusText(noProductsFoundMessage());
}

} // namespace

QString noProductsFoundMessage()
{
    return u"No products found on this page."_s;
}

void readProducts(CatalogueContext &context, const std::function<void()> &done)
{
    context.products.clear();
    if (context.store == Store::Pricewatch) {
        // The search words come first: the query builder's Search downloads and reads.
        context.view.showQueryBuilder();
        if (done)
            done();
        return;
    }
    downloadPage(context, [&context, done] {
        readPageFile(context);
        if (done)
            done();
    });
}

void searchPricewatch(CatalogueContext &context, const QString &words,
                      const std::function<void()> &done)
{
    const QString address =
        pricewatchSearchAddress(context.addresses.pricewatchSearch, words, context.dialogs);
    // A search address that is no web address is neither opened nor downloaded.
    if (!openWebAddress(context.browser, context.dialogs, address)) {
        if (done)
            done();
        return;
    }
    // The browser loads the search in its own time; the download asks for it at once.
    downloadPage(context, address, [&context, words, done] {
        CommandReaderView view(context);
        ReaderContext reader = readerContext(context, view);
        reader.searchWords = words;
        readPricewatchPage(reader);
        if (context.products.count() > 0)
            context.view.selectTab(2);
        else
            context.view.setStatusText(noProductsFoundMessage());
        if (done)
            done();
    });
}

void readProductsAndShowThem(CatalogueContext &context, const std::function<void()> &done)
{
    readProducts(context, [&context, done] {
        if (context.products.count() > 0)
            context.view.selectTab(2);
        if (done)
            done();
    });
}

void openSelectedRowLink(const Ledger &ledger, CatalogueContext &context)
{
    const int selected = ledger.selectedPosition();
    if (selected == 0)
        return;
    const QString link = ledger.text(selected, LedgerColumn::Link);
    context.view.setStatusText(link);
    if (link.contains(context.addresses.veltraneHostKey, Qt::CaseSensitive))
        return;
    openWebAddress(context.browser, context.dialogs, link);
}
