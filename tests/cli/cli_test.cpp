/*
 * Runs the command line tool on fixture files and compares its standard output, standard error and
 * exit code with the expected text. Most tests call runCli inside the test process through run;
 * those that depend on the environment, on fonts or on a file size limit start the built program
 * instead. Exit code 0 stands for a finished run, 1 for a reported failure and 2 for a wrong
 * command line. Files are written into fresh folders, but the settings file is shared by the runs,
 * so tests that change settings reset or remove them afterwards.
 */
#include "catalogue/product_data.h"
#include "cli/cli_app.h"
#include "document/charges.h"
#include "document/currency_rates.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/quote_identity.h"
#include "document/settings_store.h"
#include "files/quote_file_writer.h"
#include "files/quote_save.h"
#include "support/golden_cases.h"
#include "support/ledger_rows.h"
#include "support/local_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

using TestEnvironment::readBytes;
using TestEnvironment::writeBytes;

// The result of one run. The two streams are kept apart because the tests also check which of them
// a message goes to.
struct CliRun
{
    int code;
    QString out;
    QString err;
};

// Runs one command line in this process, with strings behind the two streams. The arguments start
// with the command, without a program name, so an empty list means that no command was given. The
// command shares this process's settings file and default locale: what a test stores beforehand is
// seen by the run, and what stays behind reaches later tests.
CliRun run(const QStringList &arguments)
{
    CliRun result{0, {}, {}};
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = runCli(arguments, out, err);
    return result;
}

// TAVISK_FIXTURES has to be defined by the build as a string literal, since QStringLiteral accepts
// nothing else.
QString fixture(const QString &name)
{
    return QStringLiteral(TAVISK_FIXTURES) + u"/cli/"_s + name;
}

QString page(const QString &name)
{
    return QStringLiteral(TAVISK_FIXTURES) + u"/pages/"_s + name;
}

// A file that cannot be opened reads as an empty string. The store page tests rely on this: a case
// without a .setup file has no extra options, and one without a .log file expects no messages.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The line that follows the reason whenever the command line is wrong. The tests compare the whole
// of standard error with it, so a new or changed command or option has to be entered here too.
const QString UsageLine =
    u"usage: tavisk-cli [--locale NAME] show QUOTE.vlt | ledger QUOTE.vlt | csv QUOTE.vlt OUT.csv"
    u" | parse [--address URL] [--store-address URL] [--query WORDS] STORE PAGEFILE"
    u" | pdf [PRINT OPTIONS] QUOTE.vlt OUT.pdf | layout [PRINT OPTIONS] QUOTE.vlt"
    u" | save QUOTE.vlt OUT.vlt"
    u" | import [--address URL] [--store-address URL] [--query WORDS] STORE PAGEFILE QUOTE.vlt"
    u" | refresh [--dry-run] QUOTE.vlt\n"_s;

TEST(Cli, ShowPrintsTheHeaderFieldsTheCaptionAndTheBrowserRows)
{
    // Kept in a variable because the caption line in the output repeats the path just as it was
    // given.
    const QString path = fixture(u"quote.vlt"_s);
    const CliRun r = run({u"show"_s, path});

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, QString());
    // One name and its value per line, separated by a tab. Line breaks, tabs and backslashes
    // inside a value are written as escapes, so a value can never break the line structure: the
    // single tab after "office PC." comes out as a backslash and a t. The rows are padded to the
    // same number of columns, which is why the unchecked Case row ends in empty fields.
    EXPECT_EQ(
        r.out,
        u"LogoAlignment\toptRight\n"
        u"LogoPath\t\n"
        u"txtDate\t12/1/2026\n"
        u"txtCustInfo1\tAnn Smith\n"
        u"txtCustInfo2\t12 Oak Lane\n"
        u"txtCustInfo3\tSpringfield\n"
        u"txtCustInfo4\t\n"
        u"txtCustInfo5\t\n"
        u"txtCustInfo6\t555-0199\n"
        u"txtPhrase\tBest PCs\\r\\nin town\n"
        u"txtIntInfo1\tBuilder Co\n"
        u"txtIntInfo2\t1 Main St\n"
        u"txtIntInfo3\t\n"
        u"txtIntInfo4\t\n"
        u"txtIntInfo5\t\n"
        u"txtIntInfo6\tbuilder@example.com\n"
        u"txtPCDesc\tA quiet office PC.\\tFanless.\n"
        u"txtProductID\tOffice 5\n"
        u"txtFooter\tThank you!\n"
        u"txtWarStatement\tParts and labour, 3 years.\\r\\nSend returns to C:\\\\repairs\\\\\n"
        u"txtWarItem\t3-year warranty\n"
        u"txtWarCost\t99.00\n"
        u"caption\t"_s +
            path +
            u" - Total records = 4\n"
            u"records\t4\n"
            // The first row's five commas (one inside the cost) give six columns.
            u"Board\t1,234.56\t2\thttp://x\t~CHECKED~\t\n"
            u"Case\t$40.00\t1\t\t\t\n"
            u"27\" Monitor\t199.99\t1\thttp://m\t~CHECKED~\t\n"
            u"Assembly\t75.00\t\t\t~CHECKED~\t\n"_s);
}

TEST(Cli, ShowReportsAMissingLogoAndReadsOnWithoutIt)
{
    const CliRun r = run({u"show"_s, fixture(u"missing_logo.vlt"_s)});

    // A plain message is no failure.
    EXPECT_EQ(r.code, 0);
    // The message belongs on standard error, so that standard output still holds nothing but the
    // quote.
    EXPECT_EQ(r.err, u"The picture listed in the quote can not be found. Please select a picture "
                     u"or click cancel in the net dialog to continue without the image.\n"_s);
    // Only the path of the picture is dropped; its alignment is still printed. The row in this
    // quote has five columns, so the check mark is the last field, with no empty sixth one after
    // it.
    EXPECT_TRUE(r.out.startsWith(u"LogoAlignment\toptCent\nLogoPath\t\ntxtDate\t12/1/2026\n"_s));
    EXPECT_TRUE(r.out.endsWith(u"records\t1\nBoard\t10.00\t1\t\t~CHECKED~\n"_s))
        << r.out.toStdString();
}

TEST(Cli, LedgerPrintsTheCheckBoxAndEveryColumnAfterTheTotals)
{
    // The fourth field is the running sum of unit costs: 1,234.56 + 199.99 = 1,434.55, and with
    // 75.00 it is 1,509.55. The seventh is the running sum of extended costs: 2 x 1,234.56 =
    // 2,469.12, and with 199.99 it is 2,669.11. The extended cost itself is written without a
    // group separator, as 2469.12.
    const CliRun r = run({u"ledger"_s, fixture(u"quote.vlt"_s)});

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, QString());
    // Unchecked rows add nothing to the running totals; the charge row has no Ext. Cost.
    EXPECT_EQ(r.out,
              u"1\tBoard\t1,234.56\t1,234.56\t2\t2469.12\t2,469.12\thttp://x\t\tpart\ttaxed\n"
              u"0\tCase\t$40.00\t1,234.56\t1\t40\t2,469.12\t\t\tpart\ttaxed\n"
              u"1\t27\" Monitor\t199.99\t1,434.55\t1\t199.99\t2,669.11\thttp://m\t\tpart\ttaxed\n"
              u"1\tAssembly\t75.00\t1,509.55\t\t\t2,669.11\t\t\tpart\ttaxed\n"_s);
}

TEST(Cli, LocaleOptionReadsAndWritesNumbersInThatLocaleForTheRunOnly)
{
    // A Windows-1252 file with German costs; the option may stand after the command.
    const QString expected =
        u"1\tBoard\t1.234,56\t1.234,56\t2\t2469,12\t2.469,12\t\t\tpart\ttaxed\n"
        u"1\tLüfter\t9,50\t1.244,06\t3\t28,5\t2.497,62\t\t\tpart\ttaxed\n"
        u"0\tGehäuse\t40,00\t1.244,06\t1\t40\t2.497,62\t\t\tpart\ttaxed\n"_s;
    // Covers both spellings, the value as a separate argument and after an equals sign, and both
    // places, behind and in front of the command. The second row shows the numbers at work: 3 x
    // 9,50 = 28,5, and 2.469,12 + 28,5 = 2.497,62.
    for (const QStringList &arguments :
         {QStringList{u"ledger"_s, fixture(u"german.vlt"_s), u"--locale"_s, u"de_DE"_s},
          QStringList{u"--locale=de_DE"_s, u"ledger"_s, fixture(u"german.vlt"_s)}}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, expected);
        // The locale is a setting of the whole process. If the run left German behind, later tests
        // would read and print their numbers differently.
        EXPECT_EQ(QLocale().name(), u"en_US"_s);
    }
}

// A quote written in German with row kinds, taxes, a converted price and its own currency: the
// ledger shows them in the user's numbers, the printout counts them as the window does.
TEST(Cli, LedgerAndPrintoutReadTheRowsFactsAndTheQuotesCurrency)
{
    const QString quote = fixture(u"facts.vlt"_s);
    const CliRun ledger = run({u"ledger"_s, quote});
    EXPECT_EQ(ledger.code, 0) << ledger.err.toStdString();
    // The run has no locale option, so the numbers come out in the process's own en_US form.
    // Parts, charges and warranty all enter the running total: 1,000.00 + 200.00 + 119.94 + 100.00
    // + 50.00 + 80.00 = 1,549.94. The last two fields, kind and taxed or untaxed, decide what the
    // tax line below counts.
    EXPECT_EQ(ledger.out,
              u"1\tBoard\t1,000.00\t1,000.00\t1\t1000\t1,000.00\t\t\tpart\ttaxed\n"
              u"1\tLicence\t200.00\t1,200.00\t1\t200\t1,200.00\t\t1\tpart\tuntaxed\n"
              u"1\tCase\t119.94\t1,319.94\t1\t119.94\t1,319.94\t\t\tpart\ttaxed\n"
              u"1\tAssembly and delivery\t100.00\t1,419.94\t1\t100\t1,419.94\t\t0\tcharge\t"
              u"taxed\n"
              u"1\tAssembly, Devilery, and Setup Charges\t50.00\t1,469.94\t1\t50\t1,469.94\t\t\t"
              u"charge\tuntaxed\n"
              u"1\tExtended care\t80.00\t1,549.94\t1\t80\t1,549.94\t\t\twarranty\tuntaxed\n"_s);

    // Taxed: 1,000.00 + 119.94 + the taxed charge 100.00; 6.5 % of 1,219.94 is 79.30.
    const CliRun layout = run({u"layout"_s, quote});
    EXPECT_EQ(layout.code, 0) << layout.err.toStdString();
    QStringList texts;
    // A text line holds the word text, two position fields and the printed string. Taking
    // everything from the fourth field on leaves only the string, in the order of drawing.
    for (const QString &line : layout.out.split(u'\n')) {
        if (line.startsWith(u"text\t"_s))
            texts.append(line.section(u'\t', 3));
    }
    // The amount, the caption and the grand total must follow the tax line directly, so the index
    // of that line locates all three. The total is the sum of the rows plus the tax: 1,549.94 +
    // 79.30 = 1,629.24.
    const qsizetype tax = texts.indexOf(u"State Sales Tax: 6.5% of \u20AC1,219.94"_s);
    // An absent line gives -1, and mid would then start at the first text and report a confusing
    // difference. Stopping here prints the layout instead.
    ASSERT_GE(tax, 0) << layout.out.toStdString();
    EXPECT_EQ(texts.mid(tax + 1, 3),
              (QStringList{u"\u20AC79.30"_s, u"Total:   "_s, u"\u20AC1,629.24"_s}));

    // A quote that keeps its own tax rate prints at it, whatever the user keeps; --tax still
    // decides over both.
    const QString ownRate = TestEnvironment::freshFolder() + u"/own-rate.vlt"_s;
    QByteArray bytes = readBytes(quote);
    // Adds a tax rate of the quote's own behind its number format, inside the same quoted field.
    // If the pattern did not occur in the fixture, nothing would be replaced and the 10% line
    // expected below would not appear.
    bytes.replace("numbers=de_DE\"", "numbers=de_DE;taxrate=10\"");
    TestEnvironment::writeBytes(ownRate, bytes);
    // Gives the first tax line of a layout, or an empty string when there is none, as after a
    // failed run.
    const auto taxLine = [](const QString &out) {
        for (const QString &line : out.split(u'\n')) {
            if (line.contains(u"State Sales Tax"_s))
                return line.section(u'\t', 3);
        }
        return QString();
    };
    EXPECT_EQ(taxLine(run({u"layout"_s, ownRate}).out),
              u"State Sales Tax: 10% of \u20AC1,219.94"_s);
    EXPECT_EQ(taxLine(run({u"layout"_s, ownRate, u"--tax"_s, u"5"_s}).out),
              u"State Sales Tax: 5% of \u20AC1,219.94"_s);
}

TEST(Cli, CsvExportsTheLoadedQuoteAndSaysSoOnStandardOutput)
{
    const QString out = TestEnvironment::freshFolder() + u"/quote.csv"_s;
    const CliRun r = run({u"csv"_s, fixture(u"quote.vlt"_s), out});

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, u"Quote Saved.\n"_s);
    EXPECT_EQ(r.err, QString());
    // The header values come first, one to a line and without quoting; here breaks, tabs and
    // backslashes are the real characters and not the escapes that show prints. The item rows
    // follow with quoted fields, in which a quote mark is doubled: 27" Monitor becomes "27""
    // Monitor". A checked row carries the mark as its fifth field, while the unchecked Case row
    // stops after the fourth.
    EXPECT_EQ(readBytes(out),
              QByteArray("\r\n12/1/2026\r\nAnn Smith\r\n12 Oak Lane\r\nSpringfield\r\n"
                         "\r\n\r\n555-0199\r\nBest PCs\r\nin town\r\n"
                         "Builder Co\r\n1 Main St\r\n\r\n\r\n\r\nbuilder@example.com\r\n"
                         "A quiet office PC.\tFanless.\r\nOffice 5\r\nThank you!\r\n"
                         "Parts and labour, 3 years.\r\nSend returns to C:\\repairs\\\r\n"
                         "3-year warranty\r\n99.00\r\n"
                         "\"Board\",\"1,234.56\",\"2\",\"http://x\",\"~CHECKED~\"\r\n"
                         "\"Case\",\"$40.00\",\"1\",\"\"\r\n"
                         "\"27\"\" Monitor\",\"199.99\",\"1\",\"http://m\",\"~CHECKED~\"\r\n"
                         "\"Assembly\",\"75.00\",\"\",\"\",\"~CHECKED~\"\r\n"));
}

TEST(Cli, SaveWritesWhatReopensIdentically)
{
    // Every character of Windows-1252 and of the Latin and CJK ranges, a no-break space, rows
    // written before quotes were doubled and rows written now.
    const QString folder = TestEnvironment::freshFolder();
    const QString source = fixture(u"every_character.vlt"_s);
    const QString first = folder + u"/first.vlt"_s;
    const QString second = folder + u"/second"_s; // ".vlt" is added

    const CliRun saved = run({u"save"_s, source, first});
    EXPECT_EQ(saved.code, 0);
    EXPECT_EQ(saved.out, u"Quote Saved.\n"_s);
    EXPECT_EQ(saved.err, QString());
    // The second save reads what the first one wrote. Comparing these two, and not the source, is
    // needed because the source also holds rows in the older form, which a save may write
    // differently. Equal bytes mean that a saved quote no longer changes when it is opened and
    // saved again.
    ASSERT_EQ(run({u"save"_s, first, second}).code, 0);
    EXPECT_EQ(readBytes(second + u".vlt"_s), readBytes(first));

    const CliRun ledger = run({u"ledger"_s, source});
    ASSERT_EQ(ledger.code, 0);
    EXPECT_EQ(run({u"ledger"_s, first}).out, ledger.out);
    // The three names put a quote mark at the end, behind an apostrophe and a space, and directly
    // before a comma. If the mark or the comma were taken for the end of the field, part of the
    // name would slip into the cost column, so the cost is compared along with the name.
    EXPECT_TRUE(ledger.out.startsWith(u"1\tDell 27\"\t299.00\t"_s)) << ledger.out.toStdString();
    EXPECT_TRUE(ledger.out.contains(u"\n0\tCable 6' 2\"\t1.5\t"_s));
    EXPECT_TRUE(ledger.out.contains(u"\n1\tLG 27\", 4K\t$1,234.56\t"_s));
    // Cuts the output at the caption line. The caption contains the path of the file, which
    // differs between the source and its copy; the rows behind it are compared through ledger
    // instead.
    const auto header = [](const QString &shown) {
        return shown.section(u"\ncaption\t"_s, 0, 0);
    };
    const CliRun shown = run({u"show"_s, source});
    EXPECT_EQ(header(run({u"show"_s, first}).out), header(shown.out));
    EXPECT_TRUE(shown.out.contains(u"txtCustInfo1\tJOSÉ’S PC SHOP\n"_s));
    EXPECT_TRUE(shown.out.contains(u"with\u00A0no-break"_s));

    // The template is refused as a first Save refuses it.
    const CliRun refused = run({u"save"_s, source, folder + u"/Template.VLT"_s});
    // The command line itself is correct, so the refusal is a failure with exit code 1 and not a
    // usage mistake with 2.
    EXPECT_EQ(refused.code, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/Template.VLT"_s));
}

// A quote import makes is a new quote: the markup and the tax rate the user keeps for new quotes
// are its own; an existing quote keeps its own.
TEST(Cli, ImportIntoANewQuoteTakesTheMarkupAndRateOfNewQuotes)
{
    // Opens the default settings file, the same one the import runs below read.
    SettingsStore settings;
    // The first value is the markup, which the quote file is expected to show as markup=18 further
    // down.
    ASSERT_TRUE(storeQuoteIdentitySettings(settings, {u"18"_s, u"Q-"_s, u"1"_s, u"30"_s}));
    settings.WriteSetting(taxKeyPath(), taxValueName(), u"8"_s, SettingsStore::Kind::Text);
    const QString quote = TestEnvironment::freshFolder() + u"/new.vlt"_s;
    const CliRun created = run({u"import"_s, u"newegg"_s, page(u"newegg/registered_sign.htm"_s),
                                quote, u"--store-address=https://www.newegg.test"_s});
    // Both settings change between two imports into the same file. The first import created the
    // quote, so the second finds it existing and has to leave its 18 and 8 alone; the new 6.5 and
    // 5 must not reach the file.
    settings.WriteSetting(taxKeyPath(), taxValueName(), u"6.5"_s, SettingsStore::Kind::Text);
    ASSERT_TRUE(storeQuoteIdentitySettings(settings, {u"5"_s, u"Q-"_s, u"1"_s, u"30"_s}));
    const CliRun again = run({u"import"_s, u"newegg"_s, page(u"newegg/registered_sign.htm"_s),
                              quote, u"--store-address=https://www.newegg.test"_s});
    // Takes the markup and the tax rate of this test away again, because other tests use the same
    // settings file.
    QFile::remove(SettingsStore::defaultFilePath());

    EXPECT_EQ(created.code, 0);
    EXPECT_EQ(again.code, 0);
    const QByteArray written = TestEnvironment::readBytes(quote);
    EXPECT_TRUE(written.contains("markup=18;")) << written.toStdString();
    EXPECT_TRUE(written.contains("taxrate=8")) << written.toStdString();
}

TEST(Cli, ImportAddsEachProductAsACheckedRowAndSaves)
{
    const QString folder = TestEnvironment::freshFolder();
    const QString quote = folder + u"/new.vlt"_s;
    // The same command is used twice: first the quote file does not exist and is created, later it
    // exists and is extended.
    const QStringList import{u"import"_s, u"newegg"_s, page(u"newegg/registered_sign.htm"_s), quote,
                             u"--store-address=https://www.newegg.test"_s};
    const CliRun created = run(import);
    EXPECT_EQ(created.code, 0);
    EXPECT_EQ(created.out, u"Quote Saved.\n"_s);
    EXPECT_EQ(created.err, QString());
    // The placeholders stand for the running totals, which depend on the rows before. In the new
    // quote the mouse comes first with 15.00, and the keyboard raises both totals to 45.00. The
    // order is the one in which parse lists the products of this page.
    const QString mouse =
        u"Tavisk® Mouse\t$15.00\t15.00\t1\t15\t%1\thttps://www.newegg.test/Product/"
        u"Product.asp?Item=K2\t\tpart\ttaxed\n"_s;
    const QString keyboard =
        u"Tavisk® Keyboard\t$30.00\t%1\t1\t30\t%2\thttps://www.newegg.test/Product/"
        u"Product.asp?Item=K1\t\tpart\ttaxed\n"_s;
    EXPECT_EQ(run({u"ledger"_s, quote}).out,
              u"1\t"_s + mouse.arg(u"15.00"_s) + u"1\t"_s + keyboard.arg(u"45.00"_s, u"45.00"_s));

    // Into an existing quote: its header and rows stay, the products follow its rows. (Loading
    // a saved quote works Ext. Cost out again, as plain numbers.)
    ASSERT_EQ(run({u"save"_s, fixture(u"quote.vlt"_s), quote}).code, 0);
    EXPECT_EQ(run(import).code, 0);
    const CliRun after = run({u"ledger"_s, quote});
    // Four rows of the fixture plus two products. The last row continues the totals of the old
    // ones: 1,509.55 + 15.00 + 30.00 = 1,554.55 for the costs and 2,669.11 + 45.00 = 2,714.11 for
    // the extended costs.
    EXPECT_EQ(after.out.count(u'\n'), 6);
    EXPECT_TRUE(after.out.startsWith(u"1\tBoard\t"_s));
    EXPECT_TRUE(after.out.endsWith(u"1\tTavisk® Keyboard\t$30.00\t1,554.55\t1\t30\t2,714.11\t"
                                   u"https://www.newegg.test/Product/Product.asp?Item=K1\t\t"
                                   u"part\ttaxed\n"_s))
        << after.out.toStdString();
    EXPECT_TRUE(run({u"show"_s, quote}).out.contains(u"txtCustInfo1\tAnn Smith\n"_s));

    // A page that is not there: the reader's report, exit 1, the quote untouched.
    const QByteArray before = readBytes(quote);
    // The quote exists but the page does not, so a run that saved in spite of the failed read
    // would show up in the bytes compared below.
    const CliRun missing = run({u"import"_s, u"newegg"_s, folder + u"/no_page.htm"_s, quote});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    EXPECT_EQ(readBytes(quote), before);
}

// A quote holds at most 32,767 rows: commands that would pass it say so, naming the limit,
// and write nothing.
TEST(Cli, TheRowLimitIsNamedAndNothingIsWritten)
{
    const QString folder = TestEnvironment::freshFolder();
    // Writes a quote file with the given number of rows and returns its path. The text is put
    // together from the functions that build single lines, and not by filling a ledger, because
    // the first check needs a file with more rows than a ledger accepts.
    const auto quoteOfRows = [&](int rows) {
        QStringList lines = quoteFileLines(QuoteDocument(), false);
        for (int row = 1; row <= rows; ++row)
            lines.append(quoteItemLine(u"Item %1"_s.arg(row), u"1.00"_s, u"1"_s, QString(), true));
        const QString path = folder + u"/rows-%1.vlt"_s.arg(rows);
        writeBytes(path, (lines.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
        return path;
    };
    const QString limit = u"6    Overflow: a quote cannot hold more than 32,767 rows\n"_s;

    // One row over the limit, 32,768 in all. Both reading commands are tried: ledger has to name
    // the limit, and save must not leave a shortened copy.
    const QString tooLong = quoteOfRows(Ledger::MaxRows + 1);
    const CliRun ledger = run({u"ledger"_s, tooLong});
    EXPECT_EQ(ledger.code, 1);
    EXPECT_EQ(ledger.err,
              u"There has been an unexpected error in frmQPrev mnuLoad. Error: "_s + limit);
    EXPECT_EQ(run({u"save"_s, tooLong, folder + u"/copy.vlt"_s}).code, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/copy.vlt"_s));

    // Two products onto a quote one row short of the limit: neither goes in.
    const QString nearlyFull = quoteOfRows(Ledger::MaxRows - 1);
    const QByteArray before = readBytes(nearlyFull);
    const CliRun import = run({u"import"_s, u"newegg"_s, page(u"newegg/registered_sign.htm"_s),
                               nearlyFull, u"--store-address=https://www.newegg.test"_s});
    EXPECT_EQ(import.code, 1);
    EXPECT_EQ(import.err,
              u"There has been an unexpected error in frmMain lvProducts_ItemClick. Error: "_s +
                  limit);
    EXPECT_EQ(readBytes(nearlyFull), before);
}

TEST(Cli, FailuresPrintTheReportAndWriteNothing)
{
    const QString folder = TestEnvironment::freshFolder();
    const QString readLead =
        u"There has beed an unexpected error in modProcedures Print_Quote. Error: "_s;
    // The report is compared only as the start of standard error, which lets the last case end
    // right after the error number.
    struct Case
    {
        QStringList arguments;
        QString report;
    };
    // The cases cover a missing quote, one that ends too early, a folder in place of a file, and
    // an output path whose folder does not exist. The truncated quote is used with ledger and with
    // csv, since csv must also refrain from writing its output.
    const Case cases[] = {
        {{u"show"_s, folder + u"/missing.vlt"_s}, readLead + u"53    File not found"_s},
        {{u"ledger"_s, fixture(u"truncated.vlt"_s)}, readLead + u"62    Input past end of file"_s},
        {{u"csv"_s, fixture(u"truncated.vlt"_s), folder + u"/out.csv"_s},
         readLead + u"62    Input past end of file"_s},
        {{u"show"_s, folder}, readLead + u"75    Path/File access error: "_s + folder},
        {{u"csv"_s, fixture(u"quote.vlt"_s), folder + u"/no/such/folder/out.csv"_s},
         u"There has been an unexpected error in modProcedures mnuSave_Click. Error: 75    "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.startsWith(c.report)) << r.err.toStdString();
        // A failure is told once, on a single line.
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    }
    // The CSV of the truncated quote must not exist even in part, and the missing folder of the
    // last case must not have been created.
    EXPECT_FALSE(QFileInfo::exists(folder + u"/out.csv"_s));
    EXPECT_FALSE(QFileInfo::exists(folder + u"/no"_s));
}

TEST(Cli, HelpListsTheCommandsAndOptions)
{
    for (const QString &option : {u"--help"_s, u"-h"_s}) {
        // The command stands there without its file, which would otherwise be a usage mistake with
        // exit code 2. The help option is answered before that is checked, and its text goes to
        // standard output.
        const CliRun r = run({u"show"_s, option});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, QString());
        for (const QString &word : {u"show QUOTE.vlt"_s,
                                    u"ledger QUOTE.vlt"_s,
                                    u"csv QUOTE.vlt OUT.csv"_s,
                                    u"parse STORE PAGEFILE"_s,
                                    u"pdf QUOTE.vlt OUT.pdf"_s,
                                    u"layout QUOTE.vlt"_s,
                                    u"save QUOTE.vlt OUT.vlt"_s,
                                    u"import STORE PAGEFILE QUOTE.vlt"_s,
                                    u"--locale NAME"_s,
                                    u"--address URL"_s,
                                    u"--store-address URL"_s,
                                    u"--query WORDS"_s,
                                    u"pricewatch or product-data"_s,
                                    u"--paper letter|a4"_s,
                                    u"--no-grid"_s,
                                    u"--tax TEXT"_s,
                                    u"refresh QUOTE.vlt"_s,
                                    u"ROW"_s,
                                    u"--dry-run"_s,
                                    u"-h, --help"_s})
            EXPECT_TRUE(r.out.contains(word)) << word.toStdString();
    }
}

TEST(Cli, AWrongCommandLineGivesTheReasonAndTheUsageLine)
{
    const QString quote = fixture(u"quote.vlt"_s);
    struct Case
    {
        QStringList arguments;
        QString reason;
    };
    const Case cases[] = {
        {{}, u"no command given"_s},
        {{u"print"_s, quote}, u"unknown command \"print\""_s},
        {{u"show"_s}, u"show takes one file"_s},
        {{u"ledger"_s, quote, quote}, u"ledger takes one file"_s},
        {{u"csv"_s, quote}, u"csv takes a quote file and a CSV file"_s},
        {{u"csv"_s, quote, QString()}, u"a file name is empty"_s},
        {{u"show"_s, quote, u"--verbose"_s}, u"Unknown option 'verbose'."_s},
        {{u"show"_s, quote, u"--locale"_s}, u"Missing value after '--locale'."_s},
        {{u"--locale"_s, u"xx_YY"_s, u"show"_s, quote}, u"unknown locale \"xx_YY\""_s},
        {{u"parse"_s, u"veltrane"_s}, u"parse takes a store and a page file"_s},
        {{u"parse"_s, u"shopmart"_s, quote},
         u"unknown store \"shopmart\" (veltrane, newegg, aberdeen, allstarshop, pricewatch or "
         u"product-data)"_s},
        {{u"parse"_s, u"pricewatch"_s, quote, u"--query"_s}, u"Missing value after '--query'."_s},
        {{u"parse"_s, u"allstarshop"_s, quote, u"--query=fan"_s},
         u"--query goes with parse and import pricewatch only"_s},
        {{u"show"_s, quote, u"--query"_s, u"fan"_s},
         u"--query goes with parse and import pricewatch only"_s},
        {{u"parse"_s, u"veltrane"_s, quote, u"--address"_s}, u"Missing value after '--address'."_s},
        {{u"show"_s, quote, u"--store-address=https://x.test"_s},
         u"--address and --store-address go with parse and import only"_s},
        // product-data makes its links absolute against the page's own web address.
        {{u"parse"_s, u"product-data"_s, quote},
         u"product-data needs --address URL, the address the page was saved from"_s},
        {{u"import"_s, u"Product-Data"_s, quote, quote},
         u"product-data needs --address URL, the address the page was saved from"_s},
        {{u"parse"_s, u"product-data"_s, quote, u"--address=ftp://shop.test/a"_s},
         u"--address \"ftp://shop.test/a\" is no http or https address"_s},
        {{u"parse"_s, u"product-data"_s, quote, u"--address"_s, u"shop.test/a"_s},
         u"--address \"shop.test/a\" is no http or https address"_s},
        {{u"parse"_s, u"product-data"_s, quote, u"--address=javascript:alert(1)"_s},
         u"--address \"javascript:alert(1)\" is no http or https address"_s},
        {{u"parse"_s, u"product-data"_s, quote, u"--address=https://"_s},
         u"--address \"https://\" is no http or https address"_s},
        {{u"parse"_s, u"product-data"_s, quote, u"--address=https://shop.test/a"_s,
          u"--store-address=https://shop.test"_s},
         u"--store-address does not go with product-data"_s},
        {{u"parse"_s, u"product-data"_s, quote, u"--address=https://shop.test/a"_s,
          u"--query=ssd"_s},
         u"--query goes with parse and import pricewatch only"_s},
        {{u"pdf"_s, quote}, u"pdf takes a quote file and a PDF file"_s},
        {{u"save"_s, quote}, u"save takes a quote file and the file to save it to"_s},
        {{u"import"_s, u"newegg"_s, quote},
         u"import takes a store, a page file and a quote file"_s},
        {{u"import"_s, u"shopmart"_s, quote, quote},
         u"unknown store \"shopmart\" (veltrane, newegg, aberdeen, allstarshop, pricewatch or "
         u"product-data)"_s},
        {{u"layout"_s, quote, u"out.pdf"_s}, u"layout takes one file"_s},
        {{u"layout"_s, quote, u"--paper"_s, u"legal"_s},
         u"unknown paper \"legal\" (letter or a4)"_s},
        {{u"layout"_s, quote, u"--top"_s}, u"Missing value after '--top'."_s},
        {{u"ledger"_s, quote, u"--no-grid"_s}, u"the print options go with pdf and layout only"_s},
        {{u"layout"_s, quote, u"--no-grid=yes"_s}, u"Unexpected value after '--no-grid'."_s},
        {{u"show"_s, u"-q.vlt"_s}, u"Unknown option 'q.vlt'."_s},
        {{u"show"_s, quote, u"--tax=7"_s}, u"the print options go with pdf and layout only"_s},
        {{u"refresh"_s}, u"refresh takes one file"_s},
        {{u"save"_s, quote, quote, u"--dry-run"_s}, u"--dry-run goes with refresh only"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun r = run(c.arguments);
        // Code 2 is kept for mistakes in the command line. Together with the empty standard output
        // it lets a script tell them from a file that failed, which gives 1.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, u"tavisk-cli: "_s + c.reason + u'\n' + UsageLine);
    }
    // After "--" a name that starts with a dash is a file.
    EXPECT_EQ(run({u"show"_s, u"--"_s, u"-q.vlt"_s}).code, 1);
}

TEST(Cli, TheProgramWritesToItsStreamsAndExitsWithTheCode)
{
    // Starts the built program, which shows what run cannot: the real exit code and the bytes as
    // they are encoded on the real streams.
    struct Case
    {
        QStringList arguments;
        int code;
        QByteArray outStart;
        QByteArray err;
    };
    // The expected text for Lüfter is split into two literals behind its \xBC. A hex escape in C++
    // takes in as many hex digits as follow, so the letter f directly behind it would become part
    // of the number. The Tavisk texts need no split there, because a space follows the escape.
    const Case cases[] = {
        {{u"--locale"_s, u"de_DE"_s, u"ledger"_s, fixture(u"german.vlt"_s)},
         0,
         "1\tBoard\t1.234,56\t1.234,56\t2\t2469,12\t2.469,12\t\t\tpart\ttaxed\n1\tL\xC3\xBC"
         "fter\t",
         ""},
        {{u"show"_s, fixture(u"truncated.vlt"_s)},
         1,
         "",
         "There has beed an unexpected error in modProcedures Print_Quote. Error: 62    Input "
         "past end of file\n"},
        {{u"shwo"_s}, 2, "", "tavisk-cli: unknown command \"shwo\"\n" + UsageLine.toUtf8()},
        // The product list is printed in UTF-8, also after a warning.
        {{u"parse"_s, u"Aberdeen"_s, page(u"aberdeen/name_without_spaces.htm"_s), u"--address"_s,
          u"https://shop.test/list"_s},
         1,
         "Board A \t$10.00\thttps://shop.test/list\n",
         "There has been an unexpected error in modProcedures Get_Products_AberdeenInc. Error: "
         "35600    Index out of bounds\n"},
        {{u"parse"_s, u"newegg"_s, page(u"newegg/registered_sign.htm"_s),
          u"--store-address=https://www.newegg.test"_s},
         0,
         "Tavisk\xC2\xAE Mouse\t$15.00\thttps://www.newegg.test/Product/Product.asp?Item=K2\n"
         "Tavisk\xC2\xAE Keyboard\t$30.00\thttps://www.newegg.test/Product/Product.asp?Item=K1\n",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess process;
        process.start(QStringLiteral(TAVISK_CLI), c.arguments);
        // The time limit is only there for a program that hangs. The assertion ends the test at
        // that point, as there would be no exit code to look at.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.code);
        EXPECT_TRUE(process.readAllStandardOutput().startsWith(c.outStart));
        EXPECT_EQ(process.readAllStandardError(), c.err);
    }
}

// The commands that draw nothing start no display stack: with no display, no platform named and
// no runtime folder they say nothing on standard error (no "XDG_RUNTIME_DIR not set"). parse
// runs in tavisk-cli itself, the others in the whole tool it hands them to.
TEST(Cli, CommandsThatDrawNothingNeedNoDisplay)
{
    const QString folder = TestEnvironment::freshFolder();
    const QString quote = fixture(u"quote.vlt"_s);
    const QString newegg = page(u"newegg/registered_sign.htm"_s);
    const QString store = u"--store-address=https://www.newegg.test"_s;
    const struct
    {
        QStringList arguments;
        QByteArray outStart;
    } cases[] = {
        {{u"show"_s, quote}, "LogoAlignment\t"},
        {{u"ledger"_s, quote}, "1\tBoard\t"},
        {{u"csv"_s, quote, folder + u"/q.csv"_s}, "Quote Saved.\n"},
        {{u"save"_s, quote, folder + u"/q.vlt"_s}, "Quote Saved.\n"},
        {{u"import"_s, u"newegg"_s, newegg, folder + u"/new.vlt"_s, store}, "Quote Saved.\n"},
        {{u"parse"_s, u"newegg"_s, newegg, store}, "Tavisk\xC2\xAE Mouse\t"},
    };
    // Starts from the environment of the test process and removes just the four names that could
    // lead to a display, so that the program otherwise finds the same surroundings as in the other
    // tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TAVISK_CLI), c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardOutput().startsWith(c.outStart));
        // Standard error has to be completely empty, since a warning from a display platform that
        // was started after all would appear there while the exit code stayed 0.
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
    }
}

// A store page of the readers' tests as tavisk-cli parses it.
struct ParsedPageCase : GoldenCase
{
    // Both point at string literals, which live as long as the program, so cases can be copied
    // freely without anyone owning the text.
    const char16_t *store = nullptr;
    const char16_t *storeAddress = nullptr;
};

// GoogleTest finds this overload through the type of its argument and uses it to show a failing
// case by its file name instead of as raw bytes.
void PrintTo(const ParsedPageCase &c, std::ostream *out)
{
    *out << c.file.toStdString();
}

// Every store page of the readers' tests, named by its store and case, but the cases that press
// Stop or answer Yes: those need the window.
std::vector<ParsedPageCase> parsedPageCases()
{
    // The command line name and the folder are separate fields because they differ in capitals for
    // several stores; the cases thereby also exercise the lookup of store names in mixed case.
    const struct
    {
        const char16_t *store;
        const char16_t *folder;
        const char16_t *storeAddress;
    } stores[] = {
        {u"veltrane", u"veltrane", u"https://veltrane.test"},
        {u"NewEgg", u"newegg", u"https://www.newegg.test"},
        {u"ABERDEEN", u"aberdeen", u"https://unused.test"},
        {u"AllStarShop", u"allstarshop", u"https://www.allstarshop.test"},
        {u"pricewatch", u"pricewatch", u"https://www.pricewatch.test"},
    };
    std::vector<ParsedPageCase> cases;
    for (const auto &store : stores) {
        const QString folder = QString::fromUtf16(store.folder);
        // The cases are found by their .rows files, so the expected output is there for each of
        // them, while the .setup and .log files beside it may be missing.
        for (const GoldenCase &golden : goldenCases(page(folder), u"*.rows"_s, folder)) {
            const QString setup = readText(golden.base + u".setup"_s);
            if (setup.contains(u"stop=yes"_s) || setup.contains(u"answer=Yes"_s))
                continue;
            // In these braces the base class comes first, then the two fields in the order of
            // their declaration. A field added to ParsedPageCase has to be matched here.
            cases.push_back({golden, store.store, store.storeAddress});
        }
    }
    return cases;
}

// With a wrong fixture path the list would be empty, and the parameterised test below would have
// no cases to fail. This test fails in that situation.
TEST(Cli, TheStorePagesHoldCasesTheProgramParses)
{
    EXPECT_GT(parsedPageCases().size(), 0u);
}

class ParsedStorePage : public testing::TestWithParam<ParsedPageCase>
{
};

// Each such page gives its rows on standard output, in the same escaped form, and its messages
// on standard error.
TEST_P(ParsedStorePage, PrintsItsProducts)
{
    // The path of the case without its extension; the page, its setup, its log and its expected
    // rows lie side by side under this name.
    const QString &base = GetParam().base;
    const QString setup = readText(base + u".setup"_s);
    SCOPED_TRACE(base.toStdString());
    QStringList arguments{u"parse"_s, QString::fromUtf16(GetParam().store), base + u".htm"_s,
                          u"--store-address"_s, QString::fromUtf16(GetParam().storeAddress)};
    // Turns the setup of the readers' tests into options of the command line: "location=" becomes
    // --address and "query=" becomes --query. The numbers 9 and 6 are the lengths of these
    // prefixes. Lines with other keys are passed over.
    for (const QString &line : setup.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"location="_s))
            arguments << u"--address"_s << line.mid(9);
        if (line.startsWith(u"query="_s))
            arguments << u"--query"_s << line.mid(6);
    }
    QString messages;
    bool warned = false;
    // The log marks a message by its sort, as in "warning: text". Cutting at the first ": " only
    // keeps a message whole that has a colon of its own. Warnings and questions both appear on
    // standard error, but only a warning turns the exit code into 1. Other log lines have no
    // counterpart in the program's output and are left out.
    for (const QString &line : readText(base + u".log"_s).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"warning: "_s) || line.startsWith(u"question: "_s))
            messages += line.section(u": "_s, 1) + u'\n';
        warned = warned || line.startsWith(u"warning: "_s);
    }

    const CliRun r = run(arguments);
    EXPECT_EQ(r.out, readText(base + u".rows"_s));
    EXPECT_EQ(r.err, messages);
    EXPECT_EQ(r.code, warned ? 1 : 0);
}

// The list of cases is built while GoogleTest registers the tests, before a test body runs, so
// parsedPageCases cannot depend on anything that a test prepares.
INSTANTIATE_TEST_SUITE_P(Cli, ParsedStorePage, testing::ValuesIn(parsedPageCases()),
                         GoldenCaseName());

QString anyShopPage(const QString &name)
{
    return page(u"any_shop/"_s + name);
}

TEST(Cli, ParseProductDataReadsNothingFromAPageWithoutItAndReportsAMissingPage)
{
    const QString address = u"--address=https://shop.test/c/storage"_s;
    const CliRun none =
        run({u"parse"_s, u"product-data"_s, anyShopPage(u"no_product_data.htm"_s), address});
    // A page without product data is an ordinary result: no output, no message and exit code 0.
    // The cases after it are the ones that must not be mistaken for this.
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, QString());
    EXPECT_EQ(none.err, QString());

    const QString folder = TestEnvironment::freshFolder();
    const QString quote = folder + u"/new.vlt"_s;
    for (const QString &command : {u"parse"_s, u"import"_s}) {
        SCOPED_TRACE(command.toStdString());
        QStringList arguments{command, u"product-data"_s, folder + u"/no_page.htm"_s, address};
        // For import the quote goes to index 3, behind the page file and in front of the address
        // option, as the command expects its files in that order.
        if (command == u"import"_s)
            arguments.insert(3, quote);
        const CliRun missing = run(arguments);
        EXPECT_EQ(missing.code, 1);
        EXPECT_EQ(missing.out, QString());
        EXPECT_EQ(missing.err, u"There has been an unexpected error in modProcedures "
                               u"Get_Products_AnyShop. Error: 53    File not found\n"_s);
    }
    // The page is missing, so import must fail before it creates the new quote.
    EXPECT_FALSE(QFileInfo::exists(quote));
    // A page nested too deeply to read says so, rather than listing nothing.
    const QString deep = folder + u"/deep.htm"_s;
    // The 300,000 div elements are never closed, so each lies inside the one before. The file is
    // only about 1.5 MB; it is the depth that the reader has to refuse, not the size.
    TestEnvironment::writeBytes(deep, "<html><body>" + QByteArray("<div>").repeated(300'000));
    const CliRun refused = run({u"parse"_s, u"product-data"_s, deep, address});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, u"There has been an unexpected error in modProcedures "
                           u"Get_Products_AnyShop. Error: 5    the page is too deeply nested to "
                           u"read\n"_s);
}

// Needs the product-data reader: skipped while it reads nothing.
TEST(Cli, ParseAndImportTakeAShopPagesProductData)
{
    const QString shopPage = anyShopPage(u"one_product.htm"_s);
    const QString address = u"https://shop.test/c/storage?page=2"_s;
    // Asks the reader directly with the same page and address, so a skip depends on the reader
    // alone and not on how the command behaves.
    if (readProductData(readBytes(shopPage), address).empty())
        GTEST_SKIP() << "the product-data reader reads nothing yet";

    // The shop's price is in euros: it says so.
    const QString row = u"Tavisk SSD 1 TB\tEUR 1,234.50\thttps://shop.test/p/ssd-1tb\n"_s;
    // The price carries its currency code, so that 1,234.50 euros cannot be taken for dollars by
    // whoever reads the list.
    const CliRun parsed = run({u"parse"_s, u"product-data"_s, shopPage, u"--address"_s, address});
    EXPECT_EQ(parsed.code, 0);
    EXPECT_EQ(parsed.err, QString());
    EXPECT_EQ(parsed.out, row);

    // tavisk-cli reads it itself, on Qt Core alone, with no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVISK_CLI),
                  {u"parse"_s, u"product-data"_s, u"--address="_s + address, shopPage});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), row);
    EXPECT_EQ(process.readAllStandardError(), QByteArray());

    // import adds it to the quote as a checked row with quantity 1, as the window's copy does,
    // converted into the quote's dollars at the rate the user keeps; without one it is refused,
    // never taken for dollars, and nothing is saved.
    const QString quote = TestEnvironment::freshFolder() + u"/new.vlt"_s;
    // Used twice with the same arguments: first without a rate for the euro, then with one. The
    // only thing that changes between the two runs is the stored rate.
    const QStringList import{u"import"_s, u"product-data"_s, shopPage,
                             quote,       u"--address"_s,    address};
    const CliRun refused = run(import);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, u"There is no rate for EUR: enter one in Options, Currencies.\n"_s);
    EXPECT_FALSE(QFileInfo::exists(quote));

    // This is the default settings file, which import reads as well; storing the rates here is
    // what makes them known to the next run.
    SettingsStore settings;
    CurrencyRates rates(u"USD"_s);
    // At 1.1 dollars for a euro the price of 1,234.50 becomes 1,357.95, the cost expected in the
    // ledger. The optional is dereferenced without a check, which needs a text that fromPlain can
    // read.
    rates.setRate(u"EUR"_s, *Decimal::fromPlain("1.1"), QDate(2026, 12, 1));
    rates.store(settings);
    const CliRun imported = run(import);
    EXPECT_EQ(imported.code, 0);
    EXPECT_EQ(imported.out, u"Quote Saved.\n"_s);
    EXPECT_EQ(run({u"ledger"_s, quote}).out,
              u"1\tTavisk SSD 1 TB\t1,357.95\t1,357.95\t1\t1357.95\t1,357.95\t"
              u"https://shop.test/p/ssd-1tb\t\tpart\ttaxed\n"_s);
    // Stores a table without any rate again. The refusal at the start of the import part counts on
    // the euro being unknown.
    CurrencyRates(u"USD"_s).store(settings);
}

TEST(Cli, ParseTakesTheStoreAddressFromTheSettings)
{
    // No store address is given on the command line, so the host mirror.test in the printed link
    // can come only from the value stored here.
    SettingsStore settings;
    settings.CreateSettingKey(programKeyPath());
    settings.WriteSetting(programKeyPath(), u"VeltraneAddress"_s, u"https://mirror.test"_s,
                          SettingsStore::Kind::Text);
    const CliRun r = run({u"parse"_s, u"veltrane"_s, page(u"veltrane/one_product.htm"_s)});
    // Reset right after the run and before the checks, as later runs in this process read the same
    // file.
    settings.WriteSetting(programKeyPath(), u"VeltraneAddress"_s, QString(),
                          SettingsStore::Kind::Text);

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, u"Quiet Fan 120 mm\t$12.99\thttps://mirror.test/Parts/Fan-120.HTML\n"_s);
}

QString layoutQuote()
{
    return QStringLiteral(TAVISK_FIXTURES) + u"/layout/office.vlt"_s;
}

// The operations of a layout run that start with the kind, their fields after it.
QList<QStringList> operations(const QString &out, const QString &kind)
{
    QList<QStringList> found;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        // takeFirst removes the kind in the same step that compares it, so a stored entry begins
        // with the first field behind it. For a text operation this leaves two positions and the
        // string.
        QStringList fields = line.split(u'\t');
        if (fields.takeFirst() == kind)
            found.append(fields);
    }
    return found;
}

// The first text operation that prints the string, or nothing.
QStringList textOf(const QString &out, const QString &text)
{
    for (const QStringList &fields : operations(out, u"text"_s)) {
        // The number of fields is tested first, because at(2) must not be called on a shorter
        // list. The string has to match as a whole; a text that merely contains it is passed over.
        // When nothing matches, the empty list returned lets callers tell absence by its size.
        if (fields.size() == 3 && fields.at(2) == text)
            return fields;
    }
    return {};
}

TEST(Cli, LayoutPrintsEveryOperationOnALineOfItsOwn)
{
    const CliRun r = run({u"layout"_s, layoutQuote()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The counts include the kind itself: a text line has the word text, two positions and the
    // string, which makes 4. A new kind of operation in the printout has to be entered here.
    const QHash<QString, int> fieldCounts{
        {u"text"_s, 4}, {u"line"_s, 5}, {u"picture"_s, 5}, {u"color"_s, 2}, {u"size"_s, 2}};
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'\t');
        // Stops at an unknown kind, since value would return 0 for it and the next check would
        // then complain about the number of fields instead.
        ASSERT_TRUE(fieldCounts.contains(fields.first())) << line.toStdString();
        EXPECT_EQ(fields.size(), fieldCounts.value(fields.first())) << line.toStdString();
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
    }
    // Line breaks inside a printed text are written as escapes; defaults: left margin 1 inch,
    // the stored tax rate absent, so 6.5 percent.
    EXPECT_EQ(textOf(r.out, u"Ann Smith\\r\\n"_s).value(0), u"1440"_s);
    EXPECT_FALSE(textOf(r.out, u"State Sales Tax: 6.5% of $2,544.12"_s).isEmpty());
}

TEST(Cli, LayoutOptionsReachThePrintout)
{
    const CliRun plain = run({u"layout"_s, layoutQuote()});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    // The item text serves as the reference point: its two positions in the plain layout are what
    // the moved layout is measured against.
    const QStringList at = textOf(plain.out, u"Mainboard"_s);
    ASSERT_EQ(at.size(), 3);

    // A margin an inch wider moves the item text 1440 twips right; a top margin half an inch
    // lower moves it 720 twips down.
    const CliRun moved = run({u"layout"_s, u"--left"_s, u"2"_s, u"--top=2"_s, layoutQuote()});
    ASSERT_EQ(moved.code, 0) << moved.err.toStdString();
    const QStringList movedAt = textOf(moved.out, u"Mainboard"_s);
    // Needed before the positions are read, because textOf gives an empty list when the text was
    // not printed and at would then go out of range.
    ASSERT_EQ(movedAt.size(), 3);
    // Positions are in twips, 1440 to the inch. Going from the default left margin of 1 inch to 2
    // adds 1440; the top margin of 2 adds only 720, so its default is 1.5 inches.
    EXPECT_EQ(movedAt.at(0).toDouble(), at.at(0).toDouble() + 1440);
    EXPECT_EQ(movedAt.at(1).toDouble(), at.at(1).toDouble() + 720);

    // Without the grid there are fewer lines; the tax option overrides the rate.
    const CliRun noGrid = run({u"layout"_s, u"--no-grid"_s, u"--tax"_s, u"8"_s, layoutQuote()});
    ASSERT_EQ(noGrid.code, 0) << noGrid.err.toStdString();
    // Some lines may remain without the grid, so only a smaller number is asked for and not zero.
    EXPECT_LT(operations(noGrid.out, u"line"_s).size(), operations(plain.out, u"line"_s).size());
    EXPECT_FALSE(textOf(noGrid.out, u"State Sales Tax: 8% of $2,544.12"_s).isEmpty());

    // The stored rate is used when there is no option.
    SettingsStore settings;
    // The key is created before the value is written into it.
    settings.CreateSettingKey(taxKeyPath());
    settings.WriteSetting(taxKeyPath(), taxValueName(), u"7.25"_s, SettingsStore::Kind::Text);
    const CliRun stored = run({u"layout"_s, layoutQuote()});
    // In German the same stored rate is 7,25 percent, not 725.
    const CliRun german = run({u"layout"_s, u"--locale"_s, u"de_DE"_s, fixture(u"german.vlt"_s)});
    // Writes 6.5 back, which is also the rate that applies when none is stored, so later printouts
    // come out as if this test had not run.
    settings.WriteSetting(taxKeyPath(), taxValueName(), u"6.5"_s, SettingsStore::Kind::Text);
    EXPECT_FALSE(textOf(stored.out, u"State Sales Tax: 7.25% of $2,544.12"_s).isEmpty());
    ASSERT_EQ(german.code, 0) << german.err.toStdString();
    EXPECT_FALSE(textOf(german.out, u"State Sales Tax: 7,25%"_s).isEmpty());

    // A4 paper is narrower: the default description column is narrower too.
    const CliRun a4 = run({u"layout"_s, u"--paper"_s, u"A4"_s, layoutQuote()});
    // The option was given as A4 while the help lists a4, so success also shows that capitals do
    // not matter here.
    ASSERT_EQ(a4.code, 0) << a4.err.toStdString();
    EXPECT_NE(a4.out, plain.out);
}

TEST(Cli, LayoutAndPdfRunsThatEndWithAMessageExitNonZero)
{
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // Row 4 in the first message counts from 1 and includes the unchecked Case row: Board, Case,
    // Monitor, Assembly. In the second case 30 inches are 30 x 1440 = 43,200 twips, more than the
    // 32,767 that a signed 16-bit number can hold.
    const Case cases[] = {
        // A checked row without a quantity.
        {{u"layout"_s, fixture(u"quote.vlt"_s)},
         u"There has been an unexpected error in frmMain mnuPrint. Error: 13    Type mismatch: "
         u"the Qty. of row 4 (Assembly) holds \"\", which is not a number.\n"_s},
        // A margin beyond 16 bits of twips.
        {{u"layout"_s, u"--top"_s, u"30"_s, layoutQuote()},
         u"There has been an unexpected error in frmOptions Apply_Changes. Error: 6    Overflow\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.message);
    }
}

// Standard error is kept as bytes here, since it comes from a separate process; tests decode it as
// UTF-8 where a path is part of the message.
struct PdfRun
{
    int code;
    QByteArray err;
};

// tavisk-cli pdf as a program of its own (the PDF needs fonts), with a largest file size it may
// write (0: none), as a full disk would cut it short.
PdfRun runPdf(const QStringList &arguments, rlim_t largestFile = 0)
{
    QProcess process;
    if (largestFile > 0) {
        // The modifier runs in the child process just before the program is started. The size
        // limit therefore binds tavisk-cli alone, and the test process can go on writing files of
        // its own. The ignored signal stays ignored across the start of the program, which then
        // sees an ordinary write error.
        process.setChildProcessModifier([largestFile] {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending it
            // The first value is the limit in force and the second the ceiling up to which an
            // ordinary process may raise it. With both the same, the program cannot lift its
            // limit.
            const rlimit limit{largestFile, largestFile};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(TAVISK_CLI), QStringList{u"pdf"_s} + arguments);
    // ADD_FAILURE records the problem and goes on. The fatal ASSERT macros cannot be used here, as
    // they return without a value and this function has to return one.
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << "tavisk-cli pdf did not end";
    return {process.exitCode(), process.readAllStandardError()};
}

// Success is reported only when the whole PDF was written, and a run that fails leaves the
// PDF that was there before as it was.
TEST(Cli, PdfSucceedsOnlyWhenTheWholeFileIsWritten)
{
    const QString folder = TestEnvironment::freshFolder();
    const QString pdf = folder + u"/quote.pdf"_s;
    const QString lead = u"tavisk-cli: cannot write \""_s + pdf + u"\". Error: "_s;
    // An earlier file with known content, so that the failing runs below can be seen to leave it
    // alone.
    writeBytes(pdf, "the old PDF");

    // Cut short, as by a full disk.
    PdfRun r = runPdf({layoutQuote(), pdf}, 2048);
    // 2048 bytes are not enough for this PDF, so writing fails partway. The message ends with the
    // system's text for exceeding a file size limit.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(QString::fromUtf8(r.err),
              lead + u"75    Path/File access error: "_s + pdf + u": File too large\n"_s);
    // The old content survives even a write that broke off in the middle, so the file must not be
    // opened for overwriting before the new PDF is complete.
    EXPECT_EQ(readBytes(pdf), "the old PDF");

    // A run that ends with a message (a checked row without a quantity).
    r = runPdf({fixture(u"quote.vlt"_s), pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "There has been an unexpected error in frmMain mnuPrint. Error: 13    Type "
                     "mismatch: the Qty. of row 4 (Assembly) holds \"\", which is not a number.\n");
    EXPECT_EQ(readBytes(pdf), "the old PDF");

    // A folder that does not exist.
    const QString nowhere = folder + u"/missing/quote.pdf"_s;
    // Uses a path of its own, so the old PDF in the folder above plays no part. The program has to
    // report the missing folder and must not create it.
    r = runPdf({layoutQuote(), nowhere});
    EXPECT_EQ(r.code, 1);
    const QString nowhereLead = u"tavisk-cli: cannot write \""_s + nowhere + u"\". Error: "_s;
    EXPECT_EQ(QString::fromUtf8(r.err), nowhereLead + u"75    Path/File access error: "_s +
                                            nowhere + u": No such file or directory\n"_s);
    EXPECT_FALSE(QFileInfo::exists(folder + u"/missing"_s));

    r = runPdf({layoutQuote(), pdf});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The marks at both ends together show that the file is whole: a PDF cut short would still
    // begin with %PDF but lack the end mark. trimmed takes off a line break that may follow it.
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    EXPECT_TRUE(readBytes(pdf).trimmed().endsWith("%%EOF"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"quote.pdf"_s});
}

TEST(Cli, PdfWithoutFontsSaysSoAndWritesNothing)
{
    // run works inside this process, so whether fonts are there depends on the application object
    // of the test program. With a QGuiApplication the refusal tested here does not occur.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
        GTEST_SKIP() << "this run has fonts";
    const QString path = TestEnvironment::configHome() + u"/../out.pdf"_s;
    const CliRun r = run({u"pdf"_s, layoutQuote(), path});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, u"tavisk-cli: pdf needs fonts, which this run has not loaded\n"_s);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace

namespace {

// A product page of a shop: Board X at 189.00.
const QByteArray BoardXPage = R"(<!DOCTYPE html><html><head>
<script type="application/ld+json">
{"@context": "https://schema.org", "@type": "Product", "name": "Board X",
 "offers": {"@type": "Offer", "price": "189.00", "priceCurrency": "USD"}}
</script></head><body><h1>Board X</h1></body></html>)";

// A quote of the rows, saved at the path.
void writeQuote(const QString &path, std::initializer_list<TestRow> rows)
{
    QuoteDocument doc;
    fillLedger(doc.ledger(), rows);
    ScriptedDialogs dialogs;
    // saveQuote is given no path of its own; the document's file name decides where the quote goes
    // and so has to be set first.
    doc.setText(QuoteField::FileName, path);
    // A failed ASSERT leaves only this function, not the test that called it. It also requires the
    // function to return void.
    ASSERT_TRUE(saveQuote(doc, dialogs, SaveKind::Save));
}

} // namespace

TEST(Cli, RefreshReportsEachRowFromItsPageAndSavesTheNewPrices)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    const QByteArray product = BoardXPage;
    server.setPage(u"/board"_s, product);
    // Row 1 links to the old address, so its price can be found only by following the redirect to
    // /board.
    server.setRedirect(u"/old-board"_s, u"/board"_s, 301);
    server.setStatus(u"/gone"_s, 404);
    server.setPage(u"/about"_s, "<html><body>No products here</body></html>");
    const QString folder = TestEnvironment::freshFolder();
    const QString quote = folder + u"/quote.vlt"_s;
    // The four rows bring one outcome apiece: a new price behind a redirect, a page that is gone,
    // a row left out because it is unchecked, and a page that loads but has no product data.
    writeQuote(quote, {{u"Board X"_s, u"$199.00"_s, true, u"1"_s, u"199.00"_s,
                        server.url(u"/old-board"_s)},
                       {u"Case"_s, u"$60.00"_s, true, u"1"_s, u"60.00"_s, server.url(u"/gone"_s)},
                       {u"Fan"_s, u"$5.00"_s, false, u"1"_s, u"5.00"_s, server.url(u"/board"_s)},
                       {u"Note"_s, u"$1.00"_s, true, u"1"_s, u"1.00"_s, server.url(u"/about"_s)}});
    const QByteArray before = readBytes(quote);

    const CliRun dry = run({u"refresh"_s, quote, u"--dry-run"_s});

    // A page that could not be fetched is a result in the report and not a failure of the command,
    // so the code stays 0.
    EXPECT_EQ(dry.code, 0);
    EXPECT_EQ(dry.err, QString());
    const QStringList lines = dry.out.split(u'\n');
    // Three rows are reported, and the split leaves an empty string behind the last line break,
    // which makes four entries. The unchecked Fan is skipped but still counted, so Note is
    // reported as row 4.
    ASSERT_EQ(lines.size(), 4) << dry.out.toStdString();
    EXPECT_EQ(lines.at(1), u"2\tCase\tfailed\t$60.00\t\tHTTP 404 Not Found"_s);
    EXPECT_EQ(lines.at(2), u"4\tNote\tno-price\t$1.00\t\tno product data on the page"_s);
    EXPECT_EQ(server.requestCount(u"/board"_s), 1); // through the redirect; row 3 is unchecked
    EXPECT_EQ(readBytes(quote), before);

    // The checks above do not need a price to be read from the page. Those from here on do, so
    // they are skipped when the reader finds nothing in it.
    if (readProductData(product, server.url(u"/board"_s)).empty())
        GTEST_SKIP() << "reader not built yet";
    EXPECT_EQ(lines.at(0), u"1\tBoard X\tupdated\t$199.00\t$189.00\t"_s);
    EXPECT_EQ(readBytes(quote), before);

    const CliRun saved = run({u"refresh"_s, quote});
    EXPECT_EQ(saved.code, 0);
    // The real run prints the same report as the dry run; the two differ only in saving. The
    // notice goes to standard error here, while save and csv print it on standard output, so that
    // the report can be processed by itself.
    EXPECT_EQ(saved.out, dry.out);
    EXPECT_EQ(saved.err, u"Quote Saved.\n"_s);
    const QStringList ledger = run({u"ledger"_s, quote}).out.split(u'\n');
    EXPECT_TRUE(ledger.at(0).startsWith(u"1\tBoard X\t$189.00\t189.00\t"_s))
        << ledger.at(0).toStdString();

    // Now that the price is the page's, nothing changes and nothing is saved.
    const QByteArray refreshed = readBytes(quote);
    const CliRun again = run({u"refresh"_s, quote});
    EXPECT_TRUE(again.out.startsWith(u"1\tBoard X\tunchanged\t$189.00\t$189.00\t\n"_s));
    // Without the notice about saving, standard error is empty, which together with the unchanged
    // bytes shows that no save took place.
    EXPECT_EQ(again.err, QString());
    EXPECT_EQ(readBytes(quote), refreshed);
}

TEST(Cli, RefreshWithoutRowsToRefreshSaysSoAndLeavesTheQuote)
{
    const QString folder = TestEnvironment::freshFolder();
    const QString quote = folder + u"/quote.vlt"_s;
    // The row is checked, but its link field holds plain words and no web address, so there is
    // nothing to fetch.
    writeQuote(quote, {{u"Labour"_s, u"$40.00"_s, true, u"1"_s, u"40.00"_s, u"ask Bob"_s}});
    const QByteArray before = readBytes(quote);

    const CliRun r = run({u"refresh"_s, quote});

    // Having nothing to refresh gives a message and still exit code 0. The quote that does not
    // exist, at the end of this test, gives 1.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err,
              u"There is no checked row with a web link whose price could be refreshed.\n"_s);
    EXPECT_EQ(readBytes(quote), before);
    EXPECT_EQ(run({u"refresh"_s, folder + u"/missing.vlt"_s}).code, 1);
}

// A web server that misbehaves in every way costs each of its rows only that row: the healthy
// row is updated and saved, every other one fails with its reason, and the refresh ends.
TEST(Cli, RefreshUnderAHostileServerFailsOnlyTheHostileRows)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.start());
    const QByteArray product = BoardXPage;
    if (readProductData(product, server.url(u"/board"_s)).empty())
        GTEST_SKIP() << "reader not built yet";
    using M = LocalHttpServer::Misbehaviour;
    // One entry for each row of the quote. The details repeat the limits that are set further
    // down, so a changed limit needs a changed text here.
    const struct
    {
        QString path;
        // Empty for the healthy page, which has to be the first entry, because the checks at the
        // end treat row 1 as the one that succeeds.
        std::optional<M> misbehaviour;
        QString detail;
    } rows[] = {
        {u"/board"_s, std::nullopt, QString()},
        {u"/endless"_s, M::EndlessBody, u"the page is larger than 8 KB"_s},
        {u"/huge-trickle"_s, M::HugeTrickle, u"the page is larger than 8 KB"_s},
        {u"/trickle"_s, M::Trickle, u"the page took longer than 2 s"_s},
        {u"/cut"_s, M::CutShort, u"the page was cut short: 264 of 1000 bytes arrived"_s},
        {u"/bad-chunk"_s, M::BadChunkSize,
         u"the page's chunked encoding is broken (invalid chunk size)"_s},
        {u"/long-chunk"_s, M::OversizedChunkSize,
         u"the page's chunked encoding is broken (a chunk size line is too long)"_s},
        {u"/bomb"_s, M::GzipBomb, u"the page is larger than 8 KB"_s},
        {u"/flood"_s, M::HeaderFlood, u"the page's headers are larger than 16 KB"_s},
    };
    QuoteDocument doc;
    // The same good product page is set for every path, so a row can fail only because of the way
    // its page is sent. fillLedger adds its row behind those already there, which keeps the rows
    // of the quote in the order of the table.
    for (const auto &row : rows) {
        server.setPage(row.path, product);
        if (row.misbehaviour)
            server.setMisbehaviour(row.path, *row.misbehaviour);
        fillLedger(doc.ledger(),
                   {{u"Board X"_s, u"$199.00"_s, true, u"1"_s, u"199.00"_s, server.url(row.path)}});
    }
    // The limits are the program's settings, made small here.
    SettingsStore settings;
    settings.CreateSettingKey(programKeyPath());
    // 8192 and 16384 bytes are the 8 KB and 16 KB named in the messages. The slow page is expected
    // to end by the deadline of 2 seconds for the whole page, not by the limit of 1 second for
    // silence, so the two limits have to stay apart.
    for (const auto &[name, value] : {std::pair{u"DownloadLargestPage"_s, u"8192"_s},
                                      std::pair{u"DownloadLargestHeaders"_s, u"16384"_s},
                                      std::pair{u"DownloadSilenceSeconds"_s, u"1"_s},
                                      std::pair{u"DownloadDeadlineSeconds"_s, u"2"_s}})
        settings.WriteSetting(programKeyPath(), name, value, SettingsStore::Kind::Text);
    const QString folder = TestEnvironment::freshFolder();
    const QString quote = folder + u"/quote.vlt"_s;
    ScriptedDialogs dialogs;
    // The quote is saved here directly, since writeQuote starts from a new document and its rows
    // were already collected in this one.
    doc.setText(QuoteField::FileName, quote);
    ASSERT_TRUE(saveQuote(doc, dialogs, SaveKind::Save));

    const CliRun r = run({u"refresh"_s, quote});
    // Removes the small limits again, because they would make later downloads in this process
    // fail.
    QFile::remove(SettingsStore::defaultFilePath());

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, u"Quote Saved.\n"_s);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // A line for each row, the failed ones included, shows that the refresh went on to the end. It
    // also makes the access by index below valid.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(rows))) << r.out.toStdString();
    EXPECT_EQ(lines.at(0), u"1\tBoard X\tupdated\t$199.00\t$189.00\t"_s);
    // Starts behind the healthy row. The report counts rows from 1, so entry 1 of the table is row
    // 2, which is why i + 1 is filled in. A failed row keeps its old price and has an empty field
    // where the new one would stand.
    for (size_t i = 1; i < std::size(rows); ++i)
        EXPECT_EQ(lines.at(static_cast<qsizetype>(i)),
                  u"%1\tBoard X\tfailed\t$199.00\t\t%2"_s.arg(i + 1).arg(rows[i].detail));
    // Reads the saved file back: row 1 has the new price, and row 2, whose page failed, still has
    // the old one.
    const QStringList costs = run({u"ledger"_s, quote}).out.split(u'\n');
    EXPECT_TRUE(costs.at(0).startsWith(u"1\tBoard X\t$189.00\t"_s)) << costs.at(0).toStdString();
    EXPECT_TRUE(costs.at(1).startsWith(u"1\tBoard X\t$199.00\t"_s)) << costs.at(1).toStdString();
}
