#pragma once

// What every tavisk-cli command shares: the command and option tables, the reading of the command
// line, its usage and help texts, the dialogs without a window and the output lines.
#include "catalogue/store.h"
#include "catalogue/store_readers.h"
#include "document/dialogs.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

namespace Cli {

// The commands, in the order the usage line gives them.
enum class Command { Show, Ledger, Csv, Parse, Pdf, Layout, Save, Import, Refresh };

// A set of commands.
using Commands = unsigned;
constexpr Commands commandBit(Command command)
{
    return 1u << static_cast<unsigned>(command);
}
constexpr Commands AllCommands = ~0u;
constexpr Commands Readers = commandBit(Command::Parse) | commandBit(Command::Import);
constexpr Commands Printers = commandBit(Command::Pdf) | commandBit(Command::Layout);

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
    DryRun,
    Help,
    Count
};

struct CommandLine
{
    bool help = false;
    Command command = Command::Show;
    QStringList files; // for parse and import: the store's name, then the page file
    std::optional<QLocale> locale;
    // The options given, by their rows in the table: the last value given, empty for a switch.
    std::array<std::optional<QString>, static_cast<std::size_t>(Option::Count)> options;

    const std::optional<QString> &value(Option option) const
    {
        return options[static_cast<std::size_t>(option)];
    }
    bool has(Option option) const { return value(option).has_value(); }
};

// Reads the command line; a mistake gives its reason in error. Options may stand anywhere, and
// "--" ends them so that a file name may start with a dash.
CommandLine parseArguments(const QStringList &arguments, QString &error);

QString usageLine();
QString helpText();

// The stores tavisk-cli parse reads, by the names it takes in any case.
struct ParsedStore
{
    const char16_t *name;
    Store store;
    void (*reader)(ReaderContext &);
};
const ParsedStore *parsedStore(const QString &name);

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

// Writes the values as one tab-separated line: backslashes, tabs and line breaks are written as
// escapes, so that every field stays within its tab-separated column.
void printLine(QTextStream &out, const QStringList &values);
void printLine(QTextStream &out, std::initializer_list<QStringView> values);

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

} // namespace Cli
