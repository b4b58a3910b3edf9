/*
 * Turns tavisk-cli's arguments into a CommandLine and writes its usage, help and tab-separated
 * output lines. One table of commands and one of options feed the parser, the usage line and the
 * help, so a change to a row reaches all three. parseArguments lets QCommandLineParser split the
 * words, then checks locale, command, file count, option fit, paper and store in that order,
 * stopping at the first mistake. A reason left in error is the only sign of failure, and the files
 * are filled in only once the checks have passed.
 */
#include "cli_command_line.h"

#include "document/web_address.h"

#include <QCommandLineParser>
#include <QUrl>

#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace Cli {

namespace {

struct CommandSpec
{
    Command id;
    QStringView name;
    QStringView options; // the options of the command alone, as the usage line shows them
    // parseArguments gets the number of arguments by splitting this at single spaces, keeping
    // empty parts, so "QUOTE.vlt OUT.csv" asks for two and a doubled space would ask for one too
    // many.
    QStringView files;   // one word a file argument
    // Ends the message for a wrong count, as in "csv takes a quote file and a CSV file".
    QStringView filesText;
    QStringView help;
};

// Written by hand, not built from OptionSpecs: an option added for parse and import has to be
// added here too to show in the usage line.
constexpr QStringView ReaderOptions = u"[--address URL] [--store-address URL] [--query WORDS]";
constexpr QStringView PrintOptions = u"[PRINT OPTIONS]";

// Rows are found by name, so their order matters only to the usage line and the help. The help
// texts are adjacent literals joined without a separator, so each piece but the last needs its
// trailing space.
constexpr CommandSpec CommandSpecs[] = {
    {Command::Show, u"show", u"", u"QUOTE.vlt", u"one file",
     u"Open the quote and print its header fields as NAME<TAB>VALUE, then the quote browser's "
     u"caption, \"records<TAB>N\" and the N item rows as read into the browser, one "
     u"tab-separated line each."},
    {Command::Ledger, u"ledger", u"", u"QUOTE.vlt", u"one file",
     u"Open the quote, load its rows to the ledger and print the ledger, one row a line: the "
     u"check box (1 or 0), then columns 0 to 7 (Item, Cost, Running Total, Qty., Ext. Cost, Ext "
     u"Running Total, Link, Non-Taxable), the row's kind (part, charge, warranty or discount) "
     u"and whether it is taxed (taxed or untaxed), tab-separated."},
    {Command::Csv, u"csv", u"", u"QUOTE.vlt OUT.csv", u"a quote file and a CSV file",
     u"Open the quote, load it and export it as CSV to OUT.csv (\".csv\" is added when the name "
     u"does not end in csv)."},
    {Command::Parse, u"parse", ReaderOptions, u"STORE PAGEFILE", u"a store and a page file",
     u"Read a saved store page as Read does and print the product list, one product a line: "
     u"Item, Cost and Link, tab-separated. STORE is veltrane, newegg, aberdeen, allstarshop, "
     u"pricewatch or product-data (any shop page's product data; --address URL, the page's own "
     u"address, is then required)."},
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
    {Command::Refresh, u"refresh", u"[--dry-run]", u"QUOTE.vlt", u"one file",
     u"Open and load the quote and refresh its prices as Edit, \"Refresh Prices\" does: the page "
     u"of each checked row whose Link is a web address is downloaded and read for its product "
     u"data, and a price that differs becomes the row's Cost. Prints one line per row: ROW "
     u"(its position), ITEM, STATUS (updated, unchanged, no-price or failed), OLD (the Cost "
     u"before), NEW (the page's price as a Cost; empty for no-price and failed) and DETAIL (why "
     u"no price or why it failed), tab-separated. When a price changed the quote is saved back "
     u"to QUOTE.vlt. Rows that failed do not change the exit status."},
};

// One row drives the registration with the parser, the check that the option fits the command, and
// the help entry.
struct OptionSpec
{
    Option id;
    QStringView shortName;
    QStringView name;
    // An empty name also makes QCommandLineParser treat the option as a switch that takes no
    // value.
    QStringView valueName; // none for a switch
    Commands commands;     // the commands that take the option
    // Left empty for options with AllCommands, whose mask holds the bit of whichever command was
    // given, so the reason cannot be needed.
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
     u"parse, import: the address of the page on show, which the Aberdeen Inc products link to "
     u"and product-data's relative links are made absolute against (http or https; required "
     u"for product-data)."},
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
    {Option::DryRun, u"", u"dry-run", u"", commandBit(Command::Refresh),
     u"--dry-run goes with refresh only", u"refresh: print the report, but save nothing."},
    {Option::Help, u"h", u"help", u"", AllCommands, u"", u"Show this text."},
};

// The table holds the options in the order of Option, so that an Option is its row's index.
constexpr bool optionsInOrder()
{
    // Swapping the rows of Top and Left, for example, fails here at i = 5.
    for (std::size_t i = 0; i < std::size(OptionSpecs); ++i) {
        if (static_cast<std::size_t>(OptionSpecs[i].id) != i)
            return false;
    }
    // The loop alone would pass a table whose last rows are missing: without the Help row its 13
    // rows still match their indexes, but Count is 14.
    return std::size(OptionSpecs) == static_cast<std::size_t>(Option::Count);
}
static_assert(optionsInOrder());

// Option::Count is no row and must not be passed, since the index is not checked.
const OptionSpec &optionRow(Option option)
{
    return OptionSpecs[static_cast<std::size_t>(option)];
}

// The match is exact in case, unlike that of store names: "show" is found, "Show" is not. The
// pointer is into the static table, so it stays valid; null means an unknown name.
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
    // Help is common to the commands too, but as a switch it has no value name and is left out.
    QStringList usage;
    for (const OptionSpec &option : OptionSpecs) {
        if (option.commands == AllCommands && !option.valueName.isEmpty())
            usage.append(u'[' + optionLabel(option) + u']');
    }
    return usage.join(u' ');
}

} // namespace

// Joins one synopsis per command with " | ", after the common options: "show QUOTE.vlt | ledger
// QUOTE.vlt | ...". Options of a single command stand between its name and its files.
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

namespace {

// One entry of the help: the label indented by two, its text from column 25 on, wrapped before
// column 96; a label too wide for the column stands on a line of its own.
void appendHelpEntry(QString &help, const QString &label, QStringView text)
{
    constexpr qsizetype TextColumn = 25;
    constexpr qsizetype Width = 95;
    QString line = u"  "_s + label;
    // A label of exactly 25 characters would touch the text, hence >=. "  parse STORE PAGEFILE"
    // has 22 and shares its line; "  import STORE PAGEFILE QUOTE.vlt" has 33 and gets its own.
    if (line.size() >= TextColumn) {
        help += line + u'\n';
        line.clear();
    }
    line = line.leftJustified(TextColumn);
    // Tells whether a word of text is on the line yet; the line itself is not empty, as it holds
    // the label or the indent. It also lets a word wider than the 70 columns left stand alone
    // instead of putting a blank line before it.
    bool lineEmpty = true;
    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word: at 90 characters a word of 4 makes 95 and fits, a
        // word of 5 wraps.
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

} // namespace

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
    // A raw literal, so the backslash escapes appear in the help just as typed here. The line
    // break right after the opening parenthesis is part of the text and sets this paragraph off
    // from the options.
    help += uR"(
In printed values a backslash is written \\, a tab \t, a carriage return \r and a line
feed \n. Messages the program would show in a window go to standard error; every question
is answered No and no file dialog chooses anything, except the file name that csv, save and
import write (refresh writes its quote back to the file it read).

Exit status: 0 done, 1 a warning or error was reported, 2 a wrong command line.
)"_s;
    return help;
}

namespace {

// One value on one output line: backslashes, tabs and line breaks are written as escapes, so
// that every field stays within its tab-separated column. Written in runs between the escapes,
// with no copy of the value.
void writeEscaped(QTextStream &out, QStringView text)
{
    // Start of the run not yet written. For a, tab, b the loop writes "a" and the escape at i = 1
    // and sets this to 2; the last line then writes "b".
    qsizetype from = 0;
    for (qsizetype i = 0, size = text.size(); i < size; ++i) {
        QLatin1StringView escape;
        switch (text[i].unicode()) {
        // The backslash has to be escaped as well, or a value holding a backslash followed by t
        // would read the same as one holding a tab.
        case u'\\':
            escape = QLatin1StringView("\\\\");
            break;
        case u'\t':
            escape = QLatin1StringView("\\t");
            break;
        case u'\r':
            escape = QLatin1StringView("\\r");
            break;
        case u'\n':
            escape = QLatin1StringView("\\n");
            break;
        default:
            // Goes on with the next character of the loop, so an ordinary character just lengthens
            // the run.
            continue;
        }
        // Between two neighbouring escapes the run has length 0 and writes nothing.
        out << text.sliced(from, i - from) << escape;
        from = i + 1;
    }
    // When the text is empty or ends in an escaped character, from equals its size, which sliced
    // accepts and gives an empty view.
    out << text.sliced(from);
}

} // namespace

void printLine(QTextStream &out, const QStringList &values)
{
    // A flag rather than a test for an empty value, since empty values keep their column: a,
    // empty, b gives two tabs in a row. An empty list prints a bare line break.
    bool first = true;
    for (const QString &value : values) {
        if (!first)
            out << u'\t';
        writeEscaped(out, value);
        first = false;
    }
    out << u'\n';
}

// The same line from views, so that literals and parts of strings can be printed without building
// a QStringList; the viewed text has to live until the call returns.
void printLine(QTextStream &out, std::initializer_list<QStringView> values)
{
    bool first = true;
    for (const QStringView value : values) {
        if (!first)
            out << u'\t';
        writeEscaped(out, value);
        first = false;
    }
    out << u'\n';
}

namespace {

// Ties each name to its Store value and page reader. The names are repeated in the help of parse
// and in the unknown-store message, which a new row does not update.
constexpr ParsedStore ParsedStores[] = {
    {u"veltrane", Store::Veltrane, readVeltranePage},
    {u"newegg", Store::NewEgg, readNewEggPage},
    {u"aberdeen", Store::AberdeenInc, readAberdeenIncPage},
    {u"allstarshop", Store::AllStarShop, readAllStarShopPage},
    {u"pricewatch", Store::Pricewatch, readPricewatchPage},
    {u"product-data", Store::AnyShop, readAnyShopPage},
};

} // namespace

// Case is ignored, so "NewEgg" finds newegg. CommandLine keeps only the name, in files, so code
// that needs the reader looks the store up again through this.
const ParsedStore *parsedStore(const QString &name)
{
    for (const ParsedStore &store : ParsedStores) {
        if (name.compare(QString::fromUtf16(store.name), Qt::CaseInsensitive) == 0)
            return &store;
    }
    return nullptr;
}

namespace {

// The locale of a name such as de_DE; a name Qt does not know gives nothing (Qt would quietly
// fall back to the C locale).
std::optional<QLocale> localeNamed(const QString &name)
{
    const QLocale locale(name);
    // A C locale counts as a real answer only when it was asked for by name; otherwise it is the
    // fallback for an unknown one.
    if (locale.language() == QLocale::C && name != u"C"_s && name != u"POSIX"_s)
        return std::nullopt;
    return locale;
}

// What is wrong with the options of product-data: its links are made absolute against the
// page's own address, so --address is needed, and only a web page's address will do; it has no
// store address. Empty when nothing is.
QString anyShopOptionsError(const CommandLine &line)
{
    const std::optional<QString> &address = line.value(Option::Address);
    if (!address)
        return u"product-data needs --address URL, the address the page was saved from"_s;
    // StrictMode makes a malformed address an invalid QUrl, where the default mode would repair
    // it, for instance by encoding a space.
    if (!isWebUrl(QUrl(*address, QUrl::StrictMode)))
        return u"--address \"%1\" is no http or https address"_s.arg(*address);
    if (line.has(Option::StoreAddress))
        return u"--store-address does not go with product-data"_s;
    return {};
}

} // namespace

// Success does not clear error in general, so it has to be empty on the call. After a mistake the
// returned line is only partly filled, and its command may still be the default Show, so error
// must be looked at first.
CommandLine parseArguments(const QStringList &arguments, QString &error)
{
    CommandLine line;
    QCommandLineParser parser;
    // "-help" is --help, and "-xy" is one unknown option rather than two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The options of all commands are registered whatever the command is, so that a misplaced one
    // gets its own reason below instead of the parser's unknown-option error.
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
        // isSet tells an option given with an empty value from one not given, as value() is empty
        // for both. A switch is thus stored as an empty string that has() still sees, and "--top 1
        // --top 2" stores 2.
        if (parser.isSet(name))
            line.options[static_cast<std::size_t>(option.id)] = parser.value(name);
    }
    // Goes through each --locale given, so one unknown name is a mistake even if a good one
    // follows; among good ones the last wins.
    for (const QString &name : parser.values(optionRow(Option::Locale).name.toString())) {
        line.locale = localeNamed(name);
        if (!line.locale) {
            error = u"unknown locale \"%1\""_s.arg(name);
            return line;
        }
    }
    // Comes before the command checks so that --help works without a command or with a wrong one.
    // Unknown options and locales have already been reported by then.
    line.help = line.has(Option::Help);
    if (line.help)
        return line;

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        error = u"no command given"_s;
        return line;
    }
    // Options are already taken out, so in "--locale de_DE show a.vlt" the first word left is
    // show. What remains after this are the file arguments alone.
    const QString name = positional.takeFirst();
    const CommandSpec *command = commandNamed(name);
    if (!command) {
        error = u"unknown command \"%1\""_s.arg(name);
        return line;
    }
    line.command = command->id;
    // For parse and import the store's name counts as one of these words, which also guarantees
    // that positional.at(0) exists further down.
    if (positional.size() != command->files.split(u' ').size()) {
        error = u"%1 takes %2"_s.arg(name, command->filesText);
        return line;
    }
    // An empty QString equals a null one, so this finds an argument given as "" as well.
    if (positional.contains(QString())) {
        error = u"a file name is empty"_s;
        return line;
    }
    for (const OptionSpec &option : OptionSpecs) {
        // With --top given to show, the mask for pdf and layout is bits 4 and 5 (48) and show is
        // bit 0 (1); they share no bit, so the option is refused.
        if (line.has(option.id) && (option.commands & commandBit(command->id)) == 0) {
            error = option.misplaced.toString();
            return line;
        }
    }
    // Only the paper is checked among the print options here; margins, column, size and tax are
    // passed on as typed. The paper keeps its case too, so "A4" stays "A4" for the code that uses
    // it.
    const std::optional<QString> &paper = line.value(Option::Paper);
    if (paper && paper->compare(u"letter"_s, Qt::CaseInsensitive) != 0 &&
        paper->compare(u"a4"_s, Qt::CaseInsensitive) != 0) {
        error = u"unknown paper \"%1\" (letter or a4)"_s.arg(*paper);
        return line;
    }
    if (command->id == Command::Parse || command->id == Command::Import) {
        const ParsedStore *store = parsedStore(positional.at(0));
        if (!store) {
            error = u"unknown store \"%1\" (veltrane, newegg, aberdeen, allstarshop, "
                    u"pricewatch or product-data)"_s.arg(positional.at(0));
            return line;
        }
        // The option table can only say that --query fits parse and import; the narrower rule,
        // pricewatch alone, needs the store and so stands here with the same reason text.
        if (line.has(Option::Query) && store->store != Store::Pricewatch) {
            error = optionRow(Option::Query).misplaced.toString();
            return line;
        }
        if (store->store == Store::AnyShop) {
            // Writes error directly, and an empty result means that the options are right, so
            // parsing goes on.
            error = anyShopOptionsError(line);
            if (!error.isEmpty())
                return line;
        }
    }
    // The command's name is no longer in the list: "import newegg page.html a.vlt" gives newegg,
    // page.html and a.vlt.
    line.files = positional;
    return line;
}

} // namespace Cli
