#include "cli_app.h"

#include "catalogue/product_list.h"
#include "catalogue/product_transfer.h"
#include "catalogue/store_readers.h"
#include "document/app_error.h"
#include "document/charges.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/settings_store.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_open.h"
#include "files/quote_save.h"
#include "printing/layout_engine.h"
#include "printing/page_setup.h"
#include "printing/print_settings.h"
#include "printing/quote_pdf.h"
#include "printing/recording_surface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>

#include <QLocale>
#include <QTextStream>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString UsageLine =
    u"usage: tavisk-cli [--locale NAME] show QUOTE.vlt | ledger QUOTE.vlt | csv QUOTE.vlt OUT.csv"
    u" | parse [--address URL] [--store-address URL] [--query WORDS] STORE PAGEFILE"
    u" | pdf [PRINT OPTIONS] QUOTE.vlt OUT.pdf | layout [PRINT OPTIONS] QUOTE.vlt"
    u" | save QUOTE.vlt OUT.vlt"
    u" | import [--address URL] [--store-address URL] [--query WORDS] STORE PAGEFILE QUOTE.vlt"_s;

const QString HelpText = uR"(tavisk-cli: reads Tavisk quotes and store pages for scripts and checks.

Usage: tavisk-cli [--locale NAME] COMMAND FILE...

Commands:
  show QUOTE.vlt         Open the quote and print its header fields as NAME<TAB>VALUE,
                         then the quote browser's caption, "records<TAB>N" and the N item
                         rows as read into the browser, one tab-separated line each.
  ledger QUOTE.vlt       Open the quote, load its rows to the ledger and print the ledger,
                         one row a line: the check box (1 or 0), then columns 0 to 7
                         (Item, Cost, Running Total, Qty., Ext. Cost, Ext Running Total,
                         Link, Non-Taxable), tab-separated.
  csv QUOTE.vlt OUT.csv  Open the quote, load it and export it as CSV to OUT.csv (".csv" is
                         added when the name does not end in csv).
  save QUOTE.vlt OUT.vlt Open the quote, load it and save it to OUT.vlt as a first Save
                         does (".vlt" is added when the name does not end in vlt; an
                         existing file is replaced; template.vlt is refused).
  pdf QUOTE.vlt OUT.pdf  Open the quote, load its rows to the ledger and print it to the PDF
                         file OUT.pdf.
  layout QUOTE.vlt       Open and load the quote as pdf does and print what the printout
                         draws, in drawing order, one operation a line with twips
                         coordinates: text X Y STRING, line X1 Y1 X2 Y2,
                         picture X Y WIDTH HEIGHT, color VALUE, size POINTS.
  parse STORE PAGEFILE   Read a saved store page as Read does and print the product list,
                         one product a line: Item, Cost and Link, tab-separated. STORE is
                         veltrane, newegg, aberdeen, allstarshop or pricewatch.
  import STORE PAGEFILE QUOTE.vlt
                         Read a saved store page as parse does and add each product to the
                         quote as checking it in the product list adds it to the ledger (a
                         checked row with quantity 1), then save the quote. A quote file
                         that does not exist is created with an empty header.

Options:
  --locale NAME          Read and write numbers and money in this locale (for example
                         de_DE). Default: the user's locale.
  --address URL          parse, import: the address of the page on show, which the Aberdeen Inc
                         products link to.
  --store-address URL    parse, import: the store's address (scheme and host, no trailing "/") that
                         product links are found by and built on. Default: the store's
                         address in the settings.
  --query WORDS          parse and import pricewatch: the search words, which name every product found
                         (as the query builder's words do). Default: none.
  --paper letter|a4      pdf, layout: the paper. Default: letter.
  --top IN, --left IN    pdf, layout: the top and left margins in inches, read as the page
                         setup reads them. Default: 1.5 and 1.
  --column IN            pdf, layout: the description column's width in inches. Default:
                         the page width divided by 1.6.
  --no-grid              pdf, layout: no grid lines in the item table.
  --font NAME            pdf, layout: the font. Default: Arial (Liberation Sans without it).
  --size POINTS          pdf, layout: the font size. Default: 8.25.
  --tax TEXT             pdf, layout: the sales-tax rate. Default: the stored rate.
  -h, --help             Show this text.

In printed values a backslash is written \\, a tab \t, a carriage return \r and a line
feed \n. Messages the program would show in a window go to standard error; every question
is answered No and no file dialog chooses anything, except the file name that csv, save and
import write.

Exit status: 0 done, 1 a warning or error was reported, 2 a wrong command line.
)"_s;

// The program's message boxes and dialogs without a window: messages are written out, every
// prompt and question is answered as if cancelled, and the save dialog chooses one given path
// once (a second round, after a refusal, is cancelled so that the command cannot loop).
class CliDialogs : public Dialogs
{
public:
    CliDialogs(QTextStream &messages, QTextStream &informations)
        : m_messages(messages)
        , m_informations(informations)
    {}

    void setSaveAnswer(const QString &path) { m_saveAnswer = path; }
    // True once a warning (a refusal or an error report) has been shown.
    bool warned() const { return m_warned; }
    // How many messages have been shown, of any kind.
    int shown() const { return m_shown; }

    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }

    Answer messageBox(const QString &text, Icon icon, const QString &, Buttons buttons) override
    {
        if (icon == Icon::Warning)
            m_warned = true;
        ++m_shown;
        QTextStream &stream =
            icon == Icon::Information && buttons == Buttons::Ok ? m_informations : m_messages;
        stream << text << u'\n';
        stream.flush();
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }

    QString openFileName(const QString &) override { return {}; }

    QString saveFileName(const QString &) override { return std::exchange(m_saveAnswer, {}); }

private:
    QTextStream &m_messages;
    QTextStream &m_informations;
    QString m_saveAnswer;
    bool m_warned = false;
    int m_shown = 0;
};

// One value on one output line: backslashes, tabs and line breaks are written as escapes, so
// that every field stays within its tab-separated column.
QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            result += u"\\\\"_s;
            break;
        case u'\t':
            result += u"\\t"_s;
            break;
        case u'\r':
            result += u"\\r"_s;
            break;
        case u'\n':
            result += u"\\n"_s;
            break;
        default:
            result += c;
        }
    }
    return result;
}

void printLine(QTextStream &out, const QStringList &values)
{
    bool first = true;
    for (const QString &value : values) {
        if (!first)
            out << u'\t';
        out << escaped(value);
        first = false;
    }
    out << u'\n';
}

QString alignmentName(LogoAlignment alignment)
{
    switch (alignment) {
    case LogoAlignment::Center:
        return u"optCent"_s;
    case LogoAlignment::Right:
        return u"optRight"_s;
    case LogoAlignment::Left:
        break;
    }
    return u"optLeft"_s;
}

struct CommandLine
{
    bool help = false;
    QString command;
    QStringList files; // for parse: the store's name, then the page file
    std::optional<QLocale> locale;
    std::optional<QString> address;
    std::optional<QString> storeAddress;
    std::optional<QString> query;
    // The print options of pdf and layout.
    std::optional<QString> paper;
    std::optional<QString> top;
    std::optional<QString> left;
    std::optional<QString> column;
    std::optional<QString> font;
    std::optional<QString> size;
    std::optional<QString> tax;
    bool noGrid = false;

    bool hasPrintOptions() const
    {
        return paper || top || left || column || font || size || tax || noGrid;
    }
};

int fileCount(const QString &command)
{
    if (command == u"show"_s || command == u"ledger"_s || command == u"layout"_s)
        return 1;
    if (command == u"csv"_s || command == u"parse"_s || command == u"pdf"_s || command == u"save"_s)
        return 2;
    if (command == u"import"_s)
        return 3;
    return -1;
}

QString fileCountText(const QString &command)
{
    if (command == u"csv"_s)
        return u"a quote file and a CSV file"_s;
    if (command == u"parse"_s)
        return u"a store and a page file"_s;
    if (command == u"pdf"_s)
        return u"a quote file and a PDF file"_s;
    if (command == u"save"_s)
        return u"a quote file and the file to save it to"_s;
    if (command == u"import"_s)
        return u"a store, a page file and a quote file"_s;
    return u"one file"_s;
}

// The stores tavisk-cli parse reads, by the names it takes in any case.
struct ParsedStore
{
    const char16_t *name;
    Store store;
    void (*reader)(ReaderContext &);
};
constexpr ParsedStore ParsedStores[] = {
    {u"veltrane", Store::Veltrane, readVeltranePage},
    {u"newegg", Store::NewEgg, readNewEggPage},
    {u"aberdeen", Store::AberdeenInc, readAberdeenIncPage},
    {u"allstarshop", Store::AllStarShop, readAllStarShopPage},
    {u"pricewatch", Store::Pricewatch, readPricewatchPage},
};

const ParsedStore *parsedStore(const QString &name)
{
    for (const ParsedStore &store : ParsedStores) {
        if (name.compare(QString::fromUtf16(store.name), Qt::CaseInsensitive) == 0)
            return &store;
    }
    return nullptr;
}

// The locale of a name such as de_DE; a name Qt does not know gives nothing (Qt would quietly
// fall back to the C locale).
std::optional<QLocale> localeNamed(const QString &name)
{
    const QLocale locale(name);
    if (locale.language() == QLocale::C && name != u"C"_s && name != u"POSIX"_s)
        return std::nullopt;
    return locale;
}

// The commands that read a saved store page.
bool readsPages(const QString &command)
{
    return command == u"parse"_s || command == u"import"_s;
}

// Reads the command line; a mistake gives its reason in error. Options may stand anywhere, and
// "--" ends them so that a file name may start with a dash.
CommandLine parseArguments(const QStringList &arguments, QString &error)
{
    CommandLine line;
    QStringList positional;
    bool options = true;
    // An option with a value, given as "--name VALUE" or "--name=VALUE".
    const auto valueOption = [&](qsizetype &i, const QString &name, const QString &what,
                                 std::optional<QString> &value) {
        const QString &argument = arguments.at(i);
        if (argument == name) {
            if (++i == arguments.size()) {
                error = name + u" needs "_s + what;
                return true;
            }
            value = arguments.at(i);
            return true;
        }
        if (argument.startsWith(name + u'=')) {
            value = argument.mid(name.size() + 1);
            return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        std::optional<QString> localeName;
        if (options && argument == u"--"_s) {
            options = false;
        } else if (options && (argument == u"--help"_s || argument == u"-h"_s)) {
            line.help = true;
        } else if (options && valueOption(i, u"--locale"_s, u"a locale name"_s, localeName)) {
            if (!error.isEmpty())
                return line;
            line.locale = localeNamed(*localeName);
            if (!line.locale) {
                error = u"unknown locale \"%1\""_s.arg(*localeName);
                return line;
            }
        } else if (options &&
                   (valueOption(i, u"--address"_s, u"an address"_s, line.address) ||
                    valueOption(i, u"--store-address"_s, u"an address"_s, line.storeAddress) ||
                    valueOption(i, u"--query"_s, u"search words"_s, line.query))) {
            if (!error.isEmpty())
                return line;
        } else if (options && (valueOption(i, u"--paper"_s, u"letter or a4"_s, line.paper) ||
                               valueOption(i, u"--top"_s, u"inches"_s, line.top) ||
                               valueOption(i, u"--left"_s, u"inches"_s, line.left) ||
                               valueOption(i, u"--column"_s, u"inches"_s, line.column) ||
                               valueOption(i, u"--font"_s, u"a font name"_s, line.font) ||
                               valueOption(i, u"--size"_s, u"a size in points"_s, line.size) ||
                               valueOption(i, u"--tax"_s, u"a tax rate"_s, line.tax))) {
            if (!error.isEmpty())
                return line;
        } else if (options && argument == u"--no-grid"_s) {
            line.noGrid = true;
        } else if (options && argument.size() > 1 && argument.startsWith(u'-')) {
            error = u"unknown option \"%1\""_s.arg(argument);
            return line;
        } else {
            positional.append(argument);
        }
    }
    if (line.help)
        return line;
    if (positional.isEmpty()) {
        error = u"no command given"_s;
        return line;
    }
    line.command = positional.takeFirst();
    const int count = fileCount(line.command);
    if (count < 0) {
        error = u"unknown command \"%1\""_s.arg(line.command);
    } else if (positional.size() != count) {
        error = u"%1 takes %2"_s.arg(line.command, fileCountText(line.command));
    } else if (positional.contains(QString())) {
        error = u"a file name is empty"_s;
    } else if (!readsPages(line.command) && (line.address || line.storeAddress)) {
        error = u"--address and --store-address go with parse and import only"_s;
    } else if (line.command != u"pdf"_s && line.command != u"layout"_s && line.hasPrintOptions()) {
        error = u"the print options go with pdf and layout only"_s;
    } else if (line.paper && line.paper->compare(u"letter"_s, Qt::CaseInsensitive) != 0 &&
               line.paper->compare(u"a4"_s, Qt::CaseInsensitive) != 0) {
        error = u"unknown paper \"%1\" (letter or a4)"_s.arg(*line.paper);
    } else if (readsPages(line.command) && !parsedStore(positional.at(0))) {
        error =
            u"unknown store \"%1\" (veltrane, newegg, aberdeen, allstarshop or pricewatch)"_s.arg(
                positional.at(0));
    } else if (line.query && (!readsPages(line.command) ||
                              parsedStore(positional.at(0))->store != Store::Pricewatch)) {
        error = u"--query goes with parse and import pricewatch only"_s;
    } else {
        line.files = positional;
    }
    return line;
}

// The default locale is the command's only while it runs.
class LocaleScope
{
public:
    explicit LocaleScope(const std::optional<QLocale> &locale)
    {
        if (locale)
            QLocale::setDefault(*locale);
    }
    ~LocaleScope() { QLocale::setDefault(m_saved); }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    QLocale m_saved;
};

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
    printLine(out, {u"LogoAlignment"_s, alignmentName(doc.logoAlignment())});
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
        printLine(out, values);
    }
}

// Runs the store's reader on the page file as Read does.
void readPage(const CommandLine &line, ProductList &products, CliDialogs &dialogs)
{
    const ParsedStore &store = *parsedStore(line.files.at(0));
    StoreAddresses addresses = StoreAddresses::load(SettingsStore());
    if (line.storeAddress) {
        switch (store.store) {
        case Store::Veltrane:
            addresses.veltrane = *line.storeAddress;
            break;
        case Store::NewEgg:
            addresses.newEgg = *line.storeAddress;
            break;
        case Store::AberdeenInc:
            addresses.aberdeenInc = *line.storeAddress;
            break;
        case Store::AllStarShop:
            addresses.allStarShop = *line.storeAddress;
            break;
        case Store::Pricewatch:
            addresses.pricewatch = *line.storeAddress;
            break;
        }
    }
    const QString location = line.address.value_or(QString());
    const auto currentLocation = [&location] {
        return location;
    };
    // No window: no item-debug text, no events to let through, no pointer and no browser.
    ReaderContext context{line.files.at(1), products, dialogs, addresses, {}, {}, {}, {},
                          currentLocation};
    context.searchWords = line.query.value_or(QString());
    store.reader(context);
}

// Prints the product list the store's reader finds on the page file.
int runParse(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    CliDialogs dialogs(err, err);
    ProductList products;
    readPage(line, products, dialogs);
    for (int position = 1; position <= products.count(); ++position) {
        const ProductRow &row = products.row(position);
        printLine(out, {row.item, row.cost, row.link});
    }
    return dialogs.warned() ? 1 : 0;
}

// Saves the quote to the path as a first Save does: the path as the save dialog's answer.
int saveQuoteTo(QuoteDocument &doc, CliDialogs &dialogs, const QString &path)
{
    doc.setText(QuoteField::FileName, QString());
    dialogs.setSaveAnswer(path);
    saveQuote(doc, dialogs, SaveKind::Save);
    return dialogs.warned() ? 1 : 0;
}

// Adds the products of a saved page to a quote, opened when it exists, and saves it.
int runImport(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    CliDialogs dialogs(err, out);
    ProductList products;
    readPage(line, products, dialogs);
    if (dialogs.warned())
        return 1;

    QuoteDocument doc;
    const QString path = line.files.at(2);
    if (QFileInfo::exists(path)) {
        QuoteBrowserGrid grid;
        readQuoteFile(doc, grid, dialogs, path);
        if (dialogs.warned() || !loadRowsIntoLedger(grid, doc.ledger(), dialogs) ||
            dialogs.warned())
            return 1;
    }
    for (int position = 1; position <= products.count(); ++position) {
        transferCheckedProduct(products, position, doc.ledger(), false, dialogs, {});
        if (dialogs.warned())
            return 1;
    }
    return saveQuoteTo(doc, dialogs, path);
}

bool isA4(const CommandLine &line)
{
    return line.paper && line.paper->compare(u"a4"_s, Qt::CaseInsensitive) == 0;
}

// The paper in twips: letter is 8.5 x 11 inches, A4 210 x 297 mm.
QSize paperTwips(const CommandLine &line)
{
    return isA4(line) ? QSize(11906, 16838) : QSize(12240, 15840);
}

// The sales-tax rate: the option, else the stored one, else 6.5.
QString taxText(const CommandLine &line)
{
    if (line.tax)
        return *line.tax;
    const QVariant stored = SettingsStore().ReadSetting(taxKeyPath(), taxValueName());
    return stored.isValid() ? stored.toString() : u"6.5"_s;
}

// The options through the page setup's Apply, so that they are read, rounded and refused as
// the page setup's boxes are; false when Apply reported a failure.
bool applyPrintOptions(const CommandLine &line, OutputSurface &surface, PrintSettings &settings,
                       CliDialogs &dialogs)
{
    PageSetup::ApplyInput input;
    input.top = line.top.value_or(PageSetup::topMarginText(0));
    input.left = line.left.value_or(PageSetup::leftMarginText(0));
    input.dirColWidth = line.column.value_or(PageSetup::dirColWidthText(0, surface.pageWidth()));
    input.fontName = line.font.value_or(surface.fontName());
    input.fontSize = line.size.value_or(QString::number(surface.fontSize()));
    PageSetup::applyChanges(input, settings, &surface, nullptr, dialogs);
    settings.printGrid = !line.noGrid;
    return !dialogs.warned();
}

// pdf and layout: lays the loaded quote out on a PDF writer or on the recording surface.
int runPrint(const CommandLine &line, const QuoteDocument &doc, CliDialogs &dialogs,
             QTextStream &out, QTextStream &err)
{
    PrintSettings settings;
    const QString tax = taxText(line);
    if (line.command == u"layout"_s) {
        RecordingSurface surface(paperTwips(line));
        if (!applyPrintOptions(line, surface, settings, dialogs))
            return 1;
        // Only what the printout draws: not the font set up before it.
        surface.clear();
        const int before = dialogs.shown();
        printQuote(doc, settings, surface, dialogs, tax, false, nullptr);
        for (const QString &operation : surface.operations())
            out << operation << u'\n';
        return dialogs.shown() != before ? 1 : 0;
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
    if (line.command == u"parse"_s)
        return runParse(line, out, err);
    if (line.command == u"import"_s)
        return runImport(line, out, err);

    const bool writes = line.command == u"csv"_s || line.command == u"save"_s;
    CliDialogs dialogs(err, writes ? out : err);
    QuoteDocument doc;
    QuoteBrowserGrid grid;

    // A quote that did not read whole is not shown, loaded or exported.
    readQuoteFile(doc, grid, dialogs, line.files.at(0));
    if (dialogs.warned())
        return 1;
    if (line.command == u"show"_s) {
        printHeader(doc, out);
        printGrid(grid, out);
        return 0;
    }

    if (!loadRowsIntoLedger(grid, doc.ledger(), dialogs) || dialogs.warned())
        return 1;
    if (line.command == u"ledger"_s) {
        printLedger(doc.ledger(), out);
        return 0;
    }
    if (line.command == u"pdf"_s || line.command == u"layout"_s)
        return runPrint(line, doc, dialogs, out, err);

    if (line.command == u"save"_s)
        return saveQuoteTo(doc, dialogs, line.files.at(1));
    dialogs.setSaveAnswer(line.files.at(1));
    saveQuote(doc, dialogs, SaveKind::ExportCsv);
    return dialogs.warned() ? 1 : 0;
}

} // namespace

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString error;
    const CommandLine line = parseArguments(arguments, error);
    if (!error.isEmpty()) {
        err << u"tavisk-cli: "_s << error << u'\n' << UsageLine << u'\n';
        err.flush();
        return 2;
    }
    if (line.help) {
        out << HelpText;
        out.flush();
        return 0;
    }

    const LocaleScope locale(line.locale);
    const int code = runCommand(line, out, err);
    out.flush();
    err.flush();
    return code;
}
