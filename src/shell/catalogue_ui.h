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
class Dialogs;
class Downloader;
class ProductList;
class QAction;
class QActionGroup;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;
class QuoteDocument;
class SettingsStore;
class StopFlag;
class WindowFrame;
class frmQuery;
struct CatalogueContext;

// The main window's supplier side: the store choice, the browser page, Go!, Stop, Read,
// "Navigate to", the hidden "Look at TEMP file only" switch and the product list. Made by the
// main window at start-up; nothing loads until the user asks.
class CatalogueUi : public QObject, public CatalogueView
{
    Q_OBJECT

public:
    CatalogueUi(WindowFrame &frame, QuoteDocument &doc, Dialogs &dialogs, SettingsStore &store,
                StopFlag &stop, QObject *parent);
    ~CatalogueUi() override;

    // The Options menu's store items in their order on the menu; Edit, "Navigate to"; Debug,
    // "Look at TEMP file only".
    std::vector<QAction *> storeItems() const;
    QAction *navigateItem() const { return m_navigate; }
    QAction *tempFileOnlyItem() const { return m_tempFileOnly; }
    // Stop, Go! and Read, the product list's view and the browser's place on its page.
    QPushButton *stopButton() const { return m_stopButton; }
    QPushButton *goButton() const { return m_goButton; }
    QPushButton *readButton() const { return m_readButton; }
    QTreeView *productView() const { return m_productView; }
    QWidget *browserArea() const { return m_browserArea; }
    // The bar above the browser: Back, Forward, Reload and the address box. Its buttons' keys
    // (the desktop's Back, Forward and Refresh keys) work while the bar is on show.
    QWidget *browserBar() const { return m_browserBar; }
    QLineEdit *addressBox() const { return m_addressBox; }

    // The embedded browser (a web view made on first use, from the browser plugin beside the
    // program) and the page downloader; tests give their own.
    Browser &browser();
    void setBrowser(std::unique_ptr<Browser> browser);
    Downloader &downloader();
    void setDownloader(std::unique_ptr<Downloader> downloader);

    // The product list; it shows prices in the quote's currency as the quote's currency is now.
    ProductList &products() { return *m_products; }
    // The settings store the stores and the user's currency rates are kept in.
    SettingsStore &settings() { return m_settings; }

    // Holds back the commands that download or change the product list (the store items, Go!,
    // Read, Search) while other work runs, and lets them go again; holds count.
    void holdCommands(bool held);
    bool commandsHeld() const;
    // Stop: ends the download in progress, as the Stop button does.
    void stopWork();
    // Whether a command's page is on its way.
    bool isDownloading() const { return m_downloadsRunning > 0; }

    // The store whose Options item carries the check mark.
    Store selectedStore() const;
    // The store addresses, read from the settings store when the window was made; any shop's
    // last page follows its reads.
    const StoreAddresses &addresses() const { return m_addresses; }
    // What the store readers left as the item-debug text ("Show Item Debug").
    QString itemDebugText() const { return m_itemDebug; }
    // The pricewatch query builder, made by the first Read with pricewatch chosen (else null).
    frmQuery *queryBuilder() const { return m_query; }

signals:
    void itemDebugTextChanged(const QString &text);
    // The store commands were held back (true) or let go (false).
    void commandsHeldChanged(bool held);

private:
    class GuardedDownloader;

    void createControls();
    void connectCommands();
    void showProductSelection(int position, bool selected);
    // The browser tells of the page on show: the address box and the status bar follow it.
    void followBrowser();
    void showBrowserLocation(const QString &address);
    void updateBrowserButtons();
    // Runs a store command with the window's collaborators, trapped like every other command.
    void run(const QString &procedure, const std::function<void(CatalogueContext &)> &command);
    // The same for a command that downloads a page (Read, Search): it returns once the download
    // has begun, and the command goes on, trapped as itself, when the page has arrived. The other
    // store commands are held back until it has ended (`done`).
    void runDownloading(
        const QString &procedure,
        const std::function<void(CatalogueContext &, const std::function<void()> &done)> &command);
    void endCommand(const std::shared_ptr<bool> &ended);

    // What the store commands and readers show in the window. The query builder is made on
    // first use and shown without waiting for it.
    void setStatusText(const QString &text) override;
    void setBusy(bool busy) override;
    void restorePointer() override;
    void setItemDebug(const QString &text) override;
    void processEvents() override;
    void selectTab(int page) override;
    void showQueryBuilder() override;

    WindowFrame &m_frame;
    QuoteDocument &m_doc;
    Dialogs &m_dialogs;
    StopFlag &m_stop;
    SettingsStore &m_settings;
    ProductList *m_products = nullptr;
    std::unique_ptr<Browser> m_browser;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<GuardedDownloader> m_guardedDownloader;
    // The downloading command in progress: its context, whether it has ended, its procedure
    // name, and the downloads it has on their way.
    std::shared_ptr<CatalogueContext> m_commandContext;
    std::shared_ptr<bool> m_commandEnded;
    QString m_procedure;
    int m_downloadsRunning = 0;
    // How many holds keep the store commands back.
    int m_holds = 0;
    StoreAddresses m_addresses;
    QString m_itemDebug;
    frmQuery *m_query = nullptr;
    QActionGroup *m_storeChoice = nullptr;
    std::vector<std::pair<QAction *, Store>> m_storeItems;
    QAction *m_navigate = nullptr;
    QAction *m_tempFileOnly = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_goButton = nullptr;
    QPushButton *m_readButton = nullptr;
    QTreeView *m_productView = nullptr;
    QWidget *m_browserArea = nullptr;
    QWidget *m_browserBar = nullptr;
    QLineEdit *m_addressBox = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_reload = nullptr;
    // The address the browser last told of, and the last text put into the status bar.
    QString m_browserLocation;
    QString m_statusText;
    // Whether the user has typed into the address box since it last showed the page on show.
    bool m_addressEdited = false;
};
