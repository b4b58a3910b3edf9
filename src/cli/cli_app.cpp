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

#include <QCommandLineParser>
#include <QCoreApplication>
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

// The commands, in the order the usage line gives them.
enum class Command { Show, Ledger, Csv, Parse, Pdf, Layout, Save, Import };

// A set of commands.
using Commands = unsigned;
constexpr Commands commandBit(Command command)
{
    return 1u << static_cast<unsigned>(command);
}
constexpr Commands AllCommands = ~0u;
constexpr Commands Readers = commandBit(Command::Parse) | commandBit(Command::Import);
constexpr Commands Printers = commandBit(Command::Pdf) | commandBit(Command::Layout);

struct CommandSpec
{
    Command id;
    QStringView name;
    QStringView options; // the options of the command alone, as the usage line shows them
    QStringView files;   // one word a file argument
    QStringView filesText;
    QStringView help;
};

constexpr QStringView ReaderOptions = u"[--address URL] [--store-address URL] [--query WORDS]";
constexpr QStringView PrintOptions = u"[PRINT OPTIONS]";

constexpr CommandSpec CommandSpecs[] = {
    {Command::Show, u"show", u"", u"QUOTE.vlt", u"one file",
     u"Open the quote and print its header fields as NAME<TAB>VALUE, then the quote browser's "
     u"caption, \"records<TAB>N\" and the N item rows as read into the browser, one "
     u"tab-separated line each."},
    {Command::Ledger, u"ledger", u"", u"QUOTE.vlt", u"one file",
     u"Open the quote, load its rows to the ledger and print the ledger, one row a line: the "
     u"check box (1 or 0), then columns 0 to 7 (Item, Cost, Running Total, Qty., Ext. Cost, Ext "
     u"Running Total, Link, Non-Taxable), tab-separated."},
    {Command::Csv, u"csv", u"", u"QUOTE.vlt OUT.csv", u"a quote file and a CSV file",
     u"Open the quote, load it and export it as CSV to OUT.csv (\".csv\" is added when the name "
     u"does not end in csv)."},
    {Command::Parse, u"parse", ReaderOptions, u"STORE PAGEFILE", u"a store and a page file",
     u"Read a saved store page as Read does and print the product list, one product a line: "
     u"Item, Cost and Link, tab-separated. STORE is veltrane, newegg, aberdeen, allstarshop or "
     u"pricewatch."},
    {Command::Pdf, u"pdf", PrintOptions, u"QUOTE.vlt OUT.pdf", u"a quote file and a PDF file",
     u"Open the quote, load its rows to the ledger and print it to the PDF file OUT.pdf."},
    {Command::Layout, u"layout", PrintOptions, u"QUOTE.vlt", u"one file",
     u"Open and load the quote as pdf does and print what the printout draws, in drawing order, "
     u"one operation a line with twips coordinates: text X Y STRING, line X1 Y1 X2 Y2, picture X "
     u"Y WIDTH HEIGHT, color VALUE, size POINTS."},
    {Command::Save, u"save", u"", u"QUOTE.vlt OUT.vlt", u"a quote file and the file to save it to",
     u"Open the quote, load it and save it to OUT.vlt as a first Save does (\".vlt\" is added "
     u"when the name does not end in vlt; an existing file is replaced; template.vlt is "
     u"refused)."},
    {Command::Import, u"import", ReaderOptions, u"STORE PAGEFILE QUOTE.vlt",
     u"a store, a page file and a quote file",
     u"Read a saved store page as parse does and add each product to the quote as checking it in "
     u"the product list adds it to the ledger (a checked row with quantity 1), then save the "
     u"quote. A quote file that does not exist is created with an empty header."},
};

// The options, in the order the help lists them.
enum class Option {
    Locale,
    Address,
    StoreAddress,
    Query,
    Paper,
    Top,
    Left,
    Column,
    NoGrid,
    Font,
    Size,
    Tax,
    Help,
    Count
};

struct OptionSpec
{
    Option id;
    QStringView shortName;
    QStringView name;
    QStringView valueName; // none for a switch
    Commands commands;     // the commands that take the option
    QStringView misplaced; // the reason given when another command has it
    QStringView help;
};

constexpr QStringView AddressesOnly =
    u"--address and --store-address go with parse and import only";
constexpr QStringView PrintOptionsOnly = u"the print options go with pdf and layout only";

constexpr OptionSpec OptionSpecs[] = {
    {Option::Locale, u"", u"locale", u"NAME", AllCommands, u"",
     u"Read and write numbers and money in this locale (for example de_DE). Default: the user's "
     u"locale."},
    {Option::Address, u"", u"address", u"URL", Readers, AddressesOnly,
     u"parse, import: the address of the page on show, which the Aberdeen Inc products link to."},
    {Option::StoreAddress, u"", u"store-address", u"URL", Readers, AddressesOnly,
     u"parse, import: the store's address (scheme and host, no trailing \"/\") that product links "
     u"are found by and built on. Default: the store's address in the settings."},
    {Option::Query, u"", u"query", u"WORDS", Readers,
     u"--query goes with parse and import pricewatch only",
     u"parse and import pricewatch: the search words, which name every product found (as the "
     u"query builder's words do). Default: none."},
    {Option::Paper, u"", u"paper", u"letter|a4", Printers, PrintOptionsOnly,
     u"pdf, layout: the paper. Default: letter."},
    {Option::Top, u"", u"top", u"IN", Printers, PrintOptionsOnly,
     u"pdf, layout: the top margin in inches, read as the page setup reads it. Default: 1.5."},
    {Option::Left, u"", u"left", u"IN", Printers, PrintOptionsOnly,
     u"pdf, layout: the left margin in inches, read as the page setup reads it. Default: 1."},
    {Option::Column, u"", u"column", u"IN", Printers, PrintOptionsOnly,
     u"pdf, layout: the description column's width in inches. Default: the page width divided "
     u"by 1.6."},
    {Option::NoGrid, u"", u"no-grid", u"", Printers, PrintOptionsOnly,
     u"pdf, layout: no grid lines in the item table."},
    {Option::Font, u"", u"font", u"NAME", Printers, PrintOptionsOnly,
     u"pdf, layout: the font. Default: Arial (Liberation Sans without it)."},
    {Option::Size, u"", u"size", u"POINTS", Printers, PrintOptionsOnly,
     u"pdf, layout: the font size. Default: 8.25."},
    {Option::Tax, u"", u"tax", u"TEXT", Printers, PrintOptionsOnly,
     u"pdf, layout: the sales-tax rate. Default: the stored rate."},
    {Option::Help, u"h", u"help", u"", AllCommands, u"", u"Show this text."},
};

// The table holds the options in the order of Option, so that an Option is its row's index.
constexpr bool optionsInOrder()
{
    for (std::size_t i = 0; i < std::size(OptionSpecs); ++i) {
        if (static_cast<std::size_t>(OptionSpecs[i].id) != i)
            return false;
    }
    return std::size(OptionSpecs) == static_cast<std::size_t>(Option::Count);
}
static_assert(optionsInOrder());

const OptionSpec &optionRow(Option option)
{
    return OptionSpecs[static_cast<std::size_t>(option)];
}

const CommandSpec *commandNamed(const QString &name)
{
    for (const CommandSpec &command : CommandSpecs) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// An option as the usage and the help write it: "--locale NAME", "-h, --help".
QString optionLabel(const OptionSpec &option)
{
    QString label = u"--"_s + option.name.toString();
    if (!option.shortName.isEmpty())
        label.prepend(u"-"_s + option.shortName.toString() + u", "_s);
    if (!option.valueName.isEmpty())
        label += u' ' + option.valueName.toString();
    return label;
}

// "[--locale NAME]": the options with a value that every command takes.
QString commonOptionsUsage()
{
    QStringList usage;
    for (const OptionSpec &option : OptionSpecs) {
        if (option.commands == AllCommands && !option.valueName.isEmpty())
            usage.append(u'[' + optionLabel(option) + u']');
    }
    return usage.join(u' ');
}

QString usageLine()
{
    QStringList synopses;
    for (const CommandSpec &command : CommandSpecs) {
        QStringList words{command.name.toString()};
        if (!command.options.isEmpty())
            words.append(command.options.toString());
        words.append(command.files.toString());
        synopses.append(words.join(u' '));
    }
    return u"usage: tavisk-cli %1 %2"_s.arg(commonOptionsUsage(), synopses.join(u" | "_s));
}

// One entry of the help: the label indented by two, its text from column 25 on, wrapped before
// column 96; a label too wide for the column stands on a line of its own.
void appendHelpEntry(QString &help, const QString &label, QStringView text)
{
    constexpr qsizetype TextColumn = 25;
    constexpr qsizetype Width = 95;
    QString line = u"  "_s + label;
    if (line.size() >= TextColumn) {
        help += line + u'\n';
        line.clear();
    }
    line = line.leftJustified(TextColumn);
    bool lineEmpty = true;
    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lineEmpty && line.size() + 1 + word.size() > Width) {
            help += line + u'\n';
            line = QString(TextColumn, u' ');
            lineEmpty = true;
        }
        if (!lineEmpty)
            line += u' ';
        line += word;
        lineEmpty = false;
    }
    help += line + u'\n';
}

QString helpText()
{
    QString help = u"tavisk-cli: reads Tavisk quotes and store pages for scripts and checks.\n\n"
                   u"Usage: tavisk-cli %1 COMMAND FILE...\n\n"
                   u"Commands:\n"_s.arg(commonOptionsUsage());
    for (const CommandSpec &command : CommandSpecs)
        appendHelpEntry(help, command.name.toString() + u' ' + command.files.toString(),
                        command.help);
    help += u"\nOptions:\n"_s;
    for (const OptionSpec &option : OptionSpecs)
        appendHelpEntry(help, optionLabel(option), option.help);
    help += uR"(
In printed values a backslash is written \\, a tab \t, a carriage return \r and a line
feed \n. Messages the program would show in a window go to standard error; every question
is answered No and no file dialog chooses anything, except the file name that csv, save and
import write.

Exit status: 0 done, 1 a warning or error was reported, 2 a wrong command line.
)"_s;
    return help;
}

struct CommandLine
{
    bool help = false;
    Command command = Command::Show;
    QStringList files; // for parse and import: the store's name, then the page file
    std::optional<QLocale> locale;
    // The options given, by their rows in the table: the last value given, empty for a switch.
    std::array<std::optional<QString>, std::size(OptionSpecs)> options;

    const std::optional<QString> &value(Option option) const
    {
        return options[static_cast<std::size_t>(option)];
    }
    bool has(Option option) const { return value(option).has_value(); }
};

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

// Reads the command line; a mistake gives its reason in error. Options may stand anywhere, and
// "--" ends them so that a file name may start with a dash.
CommandLine parseArguments(const QStringList &arguments, QString &error)
{
    CommandLine line;
    QCommandLineParser parser;
    // "-help" is --help, and "-xy" is one unknown option rather than two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec &option : OptionSpecs) {
        QStringList names{option.name.toString()};
        if (!option.shortName.isEmpty())
            names.prepend(option.shortName.toString());
        parser.addOption({names, option.help.toString(), option.valueName.toString()});
    }
    // The parser passes over the first argument, the program's name.
    if (!parser.parse(QStringList{u"tavisk-cli"_s} + arguments)) {
        error = parser.errorText();
        return line;
    }
    for (const OptionSpec &option : OptionSpecs) {
        const QString name = option.name.toString();
        if (parser.isSet(name))
            line.options[static_cast<std::size_t>(option.id)] = parser.value(name);
    }
    for (const QString &name : parser.values(optionRow(Option::Locale).name.toString())) {
        line.locale = localeNamed(name);
        if (!line.locale) {
            error = u"unknown locale \"%1\""_s.arg(name);
            return line;
        }
    }
    line.help = line.has(Option::Help);
    if (line.help)
        return line;

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        error = u"no command given"_s;
        return line;
    }
    const QString name = positional.takeFirst();
    const CommandSpec *command = commandNamed(name);
    if (!command) {
        error = u"unknown command \"%1\""_s.arg(name);
        return line;
    }
    line.command = command->id;
    if (positional.size() != command->files.split(u' ').size()) {
        error = u"%1 takes %2"_s.arg(name, command->filesText);
        return line;
    }
    if (positional.contains(QString())) {
        error = u"a file name is empty"_s;
        return line;
    }
    for (const OptionSpec &option : OptionSpecs) {
        if (line.has(option.id) && (option.commands & commandBit(command->id)) == 0) {
            error = option.misplaced.toString();
            return line;
        }
    }
    const std::optional<QString> &paper = line.value(Option::Paper);
    if (paper && paper->compare(u"letter"_s, Qt::CaseInsensitive) != 0 &&
        paper->compare(u"a4"_s, Qt::CaseInsensitive) != 0) {
        error = u"unknown paper \"%1\" (letter or a4)"_s.arg(*paper);
        return line;
    }
    if (command->id == Command::Parse || command->id == Command::Import) {
        const ParsedStore *store = parsedStore(positional.at(0));
        if (!store) {
            error = u"unknown store \"%1\" (veltrane, newegg, aberdeen, allstarshop or "
                    u"pricewatch)"_s.arg(positional.at(0));
            return line;
        }
        if (line.has(Option::Query) && store->store != Store::Pricewatch) {
            error = optionRow(Option::Query).misplaced.toString();
            return line;
        }
    }
    line.files = positional;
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
// What a reader run from the command line tells no one; the browser's page is the address the
// command line gives (none: empty).
class GivenAddressView : public CatalogueView
{
public:
    explicit GivenAddressView(QString address)
        : m_address(std::move(address))
    {}
    QString currentLocation() const override { return m_address; }

private:
    QString m_address;
};

void readPage(const CommandLine &line, ProductList &products, CliDialogs &dialogs)
{
    const ParsedStore &store = *parsedStore(line.files.at(0));
    StoreAddresses addresses = StoreAddresses::load(SettingsStore());
    if (const std::optional<QString> &storeAddress = line.value(Option::StoreAddress)) {
        switch (store.store) {
        case Store::Veltrane:
            addresses.veltrane = *storeAddress;
            break;
        case Store::NewEgg:
            addresses.newEgg = *storeAddress;
            break;
        case Store::AberdeenInc:
            addresses.aberdeenInc = *storeAddress;
            break;
        case Store::AllStarShop:
            addresses.allStarShop = *storeAddress;
            break;
        case Store::Pricewatch:
            addresses.pricewatch = *storeAddress;
            break;
        }
    }
    // No window: no item-debug text, no events to let through, no pointer and no browser; the
    // browser's page is the address given.
    GivenAddressView view(line.value(Option::Address).value_or(QString()));
    ReaderContext context{line.files.at(1), products, dialogs, addresses, view};
    context.searchWords = line.value(Option::Query).value_or(QString());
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
    return line.value(Option::Paper).value_or(QString()).compare(u"a4"_s, Qt::CaseInsensitive) == 0;
}

// The paper in twips: letter is 8.5 x 11 inches, A4 210 x 297 mm.
QSize paperTwips(const CommandLine &line)
{
    return isA4(line) ? QSize(11906, 16838) : QSize(12240, 15840);
}

// The sales-tax rate: the option, else the stored one, else 6.5.
QString taxText(const CommandLine &line)
{
    if (const std::optional<QString> &tax = line.value(Option::Tax))
        return *tax;
    const QVariant stored = SettingsStore().ReadSetting(taxKeyPath(), taxValueName());
    return stored.isValid() ? stored.toString() : u"6.5"_s;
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
int runPrint(const CommandLine &line, const QuoteDocument &doc, CliDialogs &dialogs,
             QTextStream &out, QTextStream &err)
{
    PrintSettings settings;
    const QString tax = taxText(line);
    if (line.command == Command::Layout) {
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
    if (line.command == Command::Parse)
        return runParse(line, out, err);
    if (line.command == Command::Import)
        return runImport(line, out, err);

    const bool writes = line.command == Command::Csv || line.command == Command::Save;
    CliDialogs dialogs(err, writes ? out : err);
    QuoteDocument doc;
    QuoteBrowserGrid grid;

    // A quote that did not read whole is not shown, loaded or exported.
    readQuoteFile(doc, grid, dialogs, line.files.at(0));
    if (dialogs.warned())
        return 1;
    if (line.command == Command::Show) {
        printHeader(doc, out);
        printGrid(grid, out);
        return 0;
    }

    if (!loadRowsIntoLedger(grid, doc.ledger(), dialogs) || dialogs.warned())
        return 1;
    if (line.command == Command::Ledger) {
        printLedger(doc.ledger(), out);
        return 0;
    }
    if (line.command == Command::Pdf || line.command == Command::Layout)
        return runPrint(line, doc, dialogs, out, err);

    if (line.command == Command::Save)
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
