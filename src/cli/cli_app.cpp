#include "cli_app.h"

#include "cli/cli_command_line.h"
#include "cli/cli_parse.h"

#include "catalogue/price_refresh.h"
#include "catalogue/product_list.h"
#include "catalogue/product_transfer.h"
#include "catalogue/store_readers.h"
#include "document/app_error.h"
#include "document/charges.h"
#include "document/currency_rates.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/quote_identity.h"
#include "document/settings_store.h"
#include "document/stop_flag.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_format.h"
#include "files/quote_file_reader.h"
#include "files/quote_open.h"
#include "files/quote_save.h"
#include "platform/network_page_fetcher.h"
#include "printing/layout_engine.h"
#include "printing/page_setup.h"
#include "printing/print_settings.h"
#include "printing/quote_pdf.h"
#include "printing/recording_surface.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>

#include <QLocale>
#include <QTextStream>

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using namespace Cli;

void printHeader(const QuoteDocument &doc, QTextStream &out)
{
    struct Named
    {
        const char16_t *name;
        QuoteField field;
    };
    static constexpr Named fields[] = {
        {u"LogoPath", QuoteField::LogoPath},
        {u"txtDate", QuoteField::Date},
        {u"txtCustInfo1", QuoteField::CustInfo1},
        {u"txtCustInfo2", QuoteField::CustInfo2},
        {u"txtCustInfo3", QuoteField::CustInfo3},
        {u"txtCustInfo4", QuoteField::CustInfo4},
        {u"txtCustInfo5", QuoteField::CustInfo5},
        {u"txtCustInfo6", QuoteField::CustInfo6},
        {u"txtPhrase", QuoteField::Phrase},
        {u"txtIntInfo1", QuoteField::IntInfo1},
        {u"txtIntInfo2", QuoteField::IntInfo2},
        {u"txtIntInfo3", QuoteField::IntInfo3},
        {u"txtIntInfo4", QuoteField::IntInfo4},
        {u"txtIntInfo5", QuoteField::IntInfo5},
        {u"txtIntInfo6", QuoteField::IntInfo6},
        {u"txtPCDesc", QuoteField::PCDesc},
        {u"txtProductID", QuoteField::ProductID},
        {u"txtFooter", QuoteField::Footer},
        {u"txtWarStatement", QuoteField::WarStatement},
        {u"txtWarItem", QuoteField::WarItem},
        {u"txtWarCost", QuoteField::WarCost},
    };
    printLine(out, {u"LogoAlignment"_s, QuoteFileFormat::alignmentName(doc.logoAlignment())});
    for (const Named &named : fields)
        printLine(out, {QString::fromUtf16(named.name), doc.text(named.field)});
}

// The browser's caption and the item rows as the reader placed them: rows 1 to the one before
// the grid's last, always empty, row; one row for each item line read.
void printGrid(const QuoteBrowserGrid &grid, QTextStream &out)
{
    printLine(out, {u"caption"_s, grid.caption()});
    const int records = grid.gridRows() - 2;
    printLine(out, {u"records"_s, QString::number(records)});
    for (int row = 1; row <= records; ++row) {
        QStringList cells;
        cells.reserve(grid.gridColumns());
        for (int column = 0; column < grid.gridColumns(); ++column)
            cells.append(grid.cell(row, column));
        printLine(out, cells);
    }
}

void printLedger(const Ledger &ledger, QTextStream &out)
{
    for (int position = 1; position <= ledger.rowCount(); ++position) {
        const LedgerRow &row = ledger.row(position);
        QStringList values{row.checked ? u"1"_s : u"0"_s};
        for (int column = 0; column < LedgerColumn::Count; ++column)
            values.append(row.column(column));
        values.append(rowKindName(row.facts.kind));
        values.append(isTaxed(row) ? u"taxed"_s : u"untaxed"_s);
        printLine(out, values);
    }
}
// Writes how a command ended where tavisk-cli writes messages; true when it was done without a
// warning, which is what its exit status follows.
bool tell(const Outcome &outcome, CliDialogs &dialogs)
{
    outcome.report(dialogs);
    return outcome.done() && !outcome.warned();
}

// Saves the quote to the path as a first Save does: the path as the save dialog's answer.
int saveQuoteTo(QuoteDocument &doc, CliDialogs &dialogs, const QString &path)
{
    doc.setText(QuoteField::FileName, QString());
    dialogs.setSaveAnswer(path);
    return tell(saveQuote(doc, dialogs, SaveKind::Save), dialogs) ? 0 : 1;
}

// Adds the products of a saved page to a quote, opened when it exists, and saves it.
int runImport(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    CliDialogs dialogs(err, out);
    ProductList products;
    readPage(line, products, dialogs);
    if (dialogs.warned())
        return 1;

    // A new quote is in the currency kept for new quotes, with their markup and the user's tax
    // rate; an existing one keeps its own.
    const SettingsStore store;
    const CurrencyRates rates = CurrencyRates::load(store);
    QuoteDocument doc;
    doc.setCurrency(rates.newQuoteCurrency());
    takeNewQuoteMarkup(doc, store);
    takeStoredTaxRate(doc, store);
    const QString path = line.files.at(2);
    if (QFileInfo::exists(path)) {
        QuoteBrowserGrid grid;
        // The running totals report an overflow through the dialogs.
        if (!tell(readQuoteFile(doc, grid, dialogs, path), dialogs) ||
            !tell(loadRowsIntoLedger(grid, doc.ledger(), dialogs), dialogs) || dialogs.warned())
            return 1;
    }
    // Products in another currency than the quote's are converted at the user's rates; a
    // currency without one refuses the import.
    products.setQuoteCurrency(doc.currency());
    // The running totals report an overflow through the dialogs.
    if (!tell(transferEveryProduct(products, doc.ledger(), dialogs, &rates), dialogs) ||
        dialogs.warned())
        return 1;
    return saveQuoteTo(doc, dialogs, path);
}

// Refreshes the prices of a quote from its rows' pages, prints the report and saves the quote
// back to its file when a price changed (never with --dry-run).
int runRefresh(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // Standard output carries the report alone.
    CliDialogs dialogs(err, err);
    QuoteDocument doc;
    QuoteBrowserGrid grid;
    const QString path = line.files.at(0);
    // The running totals report an overflow through the dialogs.
    if (!tell(readQuoteFile(doc, grid, dialogs, path), dialogs) ||
        !tell(loadRowsIntoLedger(grid, doc.ledger(), dialogs), dialogs) || dialogs.warned())
        return 1;

    const SettingsStore settings;
    NetworkPageFetcher fetcher(DownloadLimits::fromSettings(settings));
    PriceRefresh refresh(doc.ledger(), {fetcher, {}, {}},
                         {doc.currency(), CurrencyRates::load(settings)});
    if (!refresh.hasRows()) {
        dialogs.inform(nothingToRefreshMessage());
        return 0;
    }
    // The pages come on the event loop; every one of them ends within its deadline.
    QEventLoop wait;
    refresh.start([&wait] { wait.quit(); });
    if (refresh.isRunning())
        wait.exec();
    refresh.stop();
    Outcome totals;
    const std::vector<RefreshedRow> rows = refresh.apply(doc.ledger(), totals);
    if (!tell(totals, dialogs))
        return 1;
    bool changed = false;
    for (const RefreshedRow &row : rows) {
        printLine(out, {QString::number(row.position), row.item, refreshOutcomeName(row.outcome),
                        row.oldCost, row.newCost, row.detail});
        changed = changed || row.outcome == RefreshOutcome::Updated;
    }
    out.flush();
    if (!changed || line.has(Option::DryRun))
        return 0;
    // Saved as File, "Save" saves an opened quote: to the file it came from.
    doc.setText(QuoteField::FileName, path);
    return tell(saveQuote(doc, dialogs, SaveKind::Save), dialogs) ? 0 : 1;
}

bool isA4(const CommandLine &line)
{
    return line.value(Option::Paper).value_or(QString()).compare(u"a4"_s, Qt::CaseInsensitive) == 0;
}

// The paper in twips: letter is 8.5 x 11 inches, A4 210 x 297 mm.
QSize paperTwips(const CommandLine &line)
{
    return isA4(line) ? QSize(11906, 16838) : QSize(12240, 15840);
}

// The sales-tax rate: the option, else the quote's own, else the stored one, else a new quote's,
// in the locale's form.
QString taxText(const CommandLine &line, const QuoteDocument &doc, const QuoteBrowserGrid &grid)
{
    if (const std::optional<QString> &tax = line.value(Option::Tax))
        return *tax;
    if (grid.fileFacts().taxRate)
        return doc.text(QuoteField::Tax);
    if (const std::optional<QString> stored = storedTaxRate(SettingsStore()))
        return *stored;
    const QString fallback = QuoteDocument::defaultText(QuoteField::Tax);
    const std::optional<Decimal> rate = Decimal::fromPlain(fallback.toStdString());
    return rate ? NumberFormat().plain(*rate) : fallback;
}

// The options through the page setup's Apply, so that they are read, rounded and refused as
// the page setup's boxes are; false when Apply reported a failure.
bool applyPrintOptions(const CommandLine &line, OutputSurface &surface, PrintSettings &settings,
                       CliDialogs &dialogs)
{
    PageSetup::ApplyInput input;
    input.top = line.value(Option::Top).value_or(PageSetup::topMarginText(0));
    input.left = line.value(Option::Left).value_or(PageSetup::leftMarginText(0));
    input.dirColWidth =
        line.value(Option::Column).value_or(PageSetup::dirColWidthText(0, surface.pageWidth()));
    input.fontName = line.value(Option::Font).value_or(surface.fontName());
    input.fontSize = line.value(Option::Size).value_or(QString::number(surface.fontSize()));
    PageSetup::applyChanges(input, settings, &surface, nullptr, dialogs);
    settings.printGrid = !line.has(Option::NoGrid);
    return !dialogs.warned();
}

// pdf and layout: lays the loaded quote out on a PDF writer or on the recording surface.
int runPrint(const CommandLine &line, const QuoteDocument &doc, const QuoteBrowserGrid &grid,
             CliDialogs &dialogs, QTextStream &out, QTextStream &err)
{
    PrintSettings settings;
    // The table the user chose in Page Setup.
    settings.table = PageSetup::storedTableLayout(SettingsStore());
    const QString tax = taxText(line, doc, grid);
    if (line.command == Command::Layout) {
        RecordingSurface surface(paperTwips(line));
        if (!applyPrintOptions(line, surface, settings, dialogs))
            return 1;
        // Only what the printout draws: not the font set up before it.
        surface.clear();
        const Outcome outcome = layOutQuote(doc, settings, surface, tax, false);
        outcome.report(dialogs);
        for (const QString &operation : surface.operations())
            out << operation << u'\n';
        return outcome.done() ? 0 : 1;
    }

    // Text on a page needs the font system of a QGuiApplication.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        err << u"tavisk-cli: pdf needs fonts, which this run has not loaded"_s << u'\n';
        return 1;
    }
    const QString path = line.files.at(1);
    const QString lead = u"tavisk-cli: cannot write \"%1\". Error: "_s.arg(path);
    try {
        const QPageLayout paper(QPageSize(isA4(line) ? QPageSize::A4 : QPageSize::Letter),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        // Written beside the old file and put in its place only once whole; a run that ended
        // with a message leaves the old file as it was.
        if (!writeQuotePdf(path, paper, doc, settings, dialogs, tax, [&](OutputSurface &surface) {
                return applyPrintOptions(line, surface, settings, dialogs);
            }))
            return 1;
    } catch (const AppError &error) {
        err << error.report(lead) << u'\n';
        return 1;
    }
    return 0;
}

int runCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    if (line.command == Command::Parse)
        return runParse(line, out, err);
    if (line.command == Command::Import)
        return runImport(line, out, err);
    if (line.command == Command::Refresh)
        return runRefresh(line, out, err);

    const bool writes = line.command == Command::Csv || line.command == Command::Save;
    CliDialogs dialogs(err, writes ? out : err);
    QuoteDocument doc;
    QuoteBrowserGrid grid;

    // A quote that did not read whole is not shown, loaded or exported.
    if (!tell(readQuoteFile(doc, grid, dialogs, line.files.at(0)), dialogs))
        return 1;
    if (line.command == Command::Show) {
        printHeader(doc, out);
        printGrid(grid, out);
        return 0;
    }

    // The running totals report an overflow through the dialogs.
    if (!tell(loadRowsIntoLedger(grid, doc.ledger(), dialogs), dialogs) || dialogs.warned())
        return 1;
    if (line.command == Command::Ledger) {
        printLedger(doc.ledger(), out);
        return 0;
    }
    if (line.command == Command::Pdf || line.command == Command::Layout)
        return runPrint(line, doc, grid, dialogs, out, err);

    if (line.command == Command::Save)
        return saveQuoteTo(doc, dialogs, line.files.at(1));
    dialogs.setSaveAnswer(line.files.at(1));
    return tell(saveQuote(doc, dialogs, SaveKind::ExportCsv), dialogs) ? 0 : 1;
}
} // namespace

bool cliNeedsFonts(const QStringList &arguments)
{
    QString error;
    const CommandLine line = parseArguments(arguments, error);
    return error.isEmpty() && !line.help && (commandBit(line.command) & Printers) != 0;
}

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString error;
    const CommandLine line = parseArguments(arguments, error);
    if (!error.isEmpty()) {
        err << u"tavisk-cli: "_s << error << u'\n' << usageLine() << u'\n';
        err.flush();
        return 2;
    }
    if (line.help) {
        out << helpText();
        out.flush();
        return 0;
    }

    const LocaleScope locale(line.locale);
    const int code = runCommand(line, out, err);
    out.flush();
    err.flush();
    return code;
}
