#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CurrencyRates;
class Dialogs;
class OutputSurface;
class QFont;
class QFrame;
class QLineEdit;
class QPrinter;
class SettingsStore;
struct PrintSettings;

namespace Ui {
class frmOptions;
}

// The page setup dialog "Options": margins, the directory column width, the item table's layout
// ("Table": Amount or Running total, kept in the settings store), the print grid switch,
// the font of the printer and the preview page, and the printer selection; and the user's
// currency rates with the currency of new quotes; the charge caption; what new quotes and their
// numbers start from (page "Quotes"). It is not modal and stays loaded once created:
// OK and Cancel only hide it, so its boxes keep their texts.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    // The settings, the dialogs and the printer must outlive the dialog. The printer may be
    // null: the Printer button then works on a printer of the dialog's own. The page width in
    // twips gives the column width default (8.5 inches when there is no printer).
    frmOptions(PrintSettings &settings, Dialogs &dialogs, QPrinter *printer = nullptr,
               int pageWidthTwips = 12240, QWidget *parent = nullptr);
    ~frmOptions() override;

    // The surfaces Apply sets the font on; either may be null (not there yet) and is skipped.
    // While nothing is chosen in the font or the size list, Apply keeps the printer's font name
    // or size as it is.
    void setSurfaces(OutputSurface *printer, OutputSurface *preview);

    // The fonts page shows the font in use: its family and size chosen in the lists when they
    // offer them, its style in the check boxes.
    void showFontInUse(const QFont &font);

    // The settings store the currency rates are kept in, which must outlive the dialog: the
    // "Currencies" page shows what it holds, and Apply and OK keep the page's rates in it.
    // Without one the page's rates are kept nowhere.
    void setSettingsStore(SettingsStore *store);

    // Shows the dialog (not modal) and brings it to the front; the "Currencies" page shows the
    // rates as kept now.
    void showDialog();

    // The routine behind Apply and OK. A rate or currency that will not do is shown in a warning
    // and nothing of the page is kept: false, and OK leaves the dialog open. So too for a box of
    // the "Quotes" page whose text will not do: its tint and tooltip say why.
    bool Apply_Changes();

signals:
    // Apply or OK kept a charge caption (the "Charges" page).
    void chargeCaptionKept(const QString &caption);

public:
    // The printer the Printer button chooses.
    QPrinter *printer() const { return m_printer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSample();
    void fillFontList();
    void showExampleFont();
    void showGrid(bool on);
    // The "Table" list shows the item table's layout in the settings.
    void showTableLayout();
    void choosePrinter();
    // The "Currencies" page: filled from rates, the day a row's code or rate changes set to
    // today, and read back (false, with a warning, when a row will not do).
    void showCurrencies(const CurrencyRates &rates);
    void currencyEdited(int row, int column);
    void addCurrency();
    void removeCurrency();
    bool keepCurrencies();
    // The "Quotes" page: its boxes from the store (or the defaults without one), the checks of
    // the boxes that hold numbers, and whether they all do (else the first that does not is
    // shown).
    void showQuoteSettings();
    std::vector<std::pair<QLineEdit *, std::function<QString(const QString &)>>>
    quoteBoxChecks() const;
    bool quoteSettingsDo();

    PrintSettings &m_settings;
    Dialogs &m_dialogs;
    QPrinter *m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
    OutputSurface *m_printerSurface = nullptr;
    OutputSurface *m_previewSurface = nullptr;
    int m_pageWidth = 12240;

    // The form as designed; the sample page's heading and rule lines are made in code.
    std::unique_ptr<Ui::frmOptions> m_ui;
    std::vector<QFrame *> m_ruleLines;
    bool m_centered = false;
    SettingsStore *m_store = nullptr;
    bool m_fillingCurrencies = false;
    // The currency of new quotes the table's rates are given in.
    QString m_shownBase;
};
