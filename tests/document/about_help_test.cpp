/*
 * Checks the text and behaviour behind the About box, the Help command and the HTML export notice,
 * then the guide itself. Scripted dialogs and a scripted desktop stand in for the real ones: a
 * test sets how the desktop will answer, calls the function, then reads back which addresses were
 * asked for and which messages were shown. The settings tests cover where the addresses and the
 * help path come from, including missing and empty values. The last tests read the real guide
 * through paths fixed at build time, so they depend on the build having put it in place.
 */
#include "document/about_help.h"
#include "document/app_error.h"
#include "document/settings_store.h"
#include "support/scripted_desktop.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Icon = Dialogs::Icon;

TEST(AboutBox, IdentityReadsTaviskAndTheVersion)
{
    EXPECT_EQ(AppIdentity::title(), u"Tavisk"_s);
    // The number is taken from AppVersion::Text, so a new version needs no change here; only the
    // wording around it is fixed.
    EXPECT_EQ(AppIdentity::versionText(), u"Version "_s + QString::fromLatin1(AppVersion::Text));
    EXPECT_EQ(linkCaption(u"https://tavisk.example"_s),
              u"  Visit us on the web at https://tavisk.example"_s);
}

TEST(AboutBox, LinkOpensOnlyWebAddressesAndReportsEachFailureInItsOwnWords)
{
    // The two flags and failure script the desktop; message, title and asked are the expected
    // results. Rows are filled by position, so swapping the neighbouring flags or strings still
    // compiles but tests something else.
    struct Case
    {
        const char *name;
        QString address;
        bool browserFound;
        bool opens;
        std::optional<AppError> failure;
        QString message; // empty: no message
        QString title;
        // Addresses that reached the desktop. An empty list beside a message means the link was
        // turned down before the desktop was asked.
        QList<QUrl> asked;
    };
    const QUrl maker(u"https://tavisk.example"_s);
    const QString unexpected = u"There has been an unexpected error in Label7_Click. Error: "_s;
    // The refused rows keep a browser that is found and opens, so their message can only come from
    // the address itself. The plain http row has spaces around its address and expects them gone
    // from the URL. In the last row the text is the prefix followed by the error number, four
    // spaces and the description.
    const Case cases[] = {
        {"opened", u"https://tavisk.example"_s, true, true, {}, {}, {}, {maker}},
        {"plain http",
         u"  http://tavisk.example/about  "_s,
         true,
         true,
         {},
         {},
         {},
         {QUrl(u"http://tavisk.example/about"_s)}},
        {"no browser",
         u"https://tavisk.example"_s,
         false,
         true,
         {},
         u"Could not find associated Browser"_s,
         u"Browser Not Found"_s,
         {}},
        {"not opened",
         u"https://tavisk.example"_s,
         true,
         false,
         {},
         u"Web Page not Opened"_s,
         u"URL Failed"_s,
         {maker}},
        {"local file refused",
         u"file:///etc/passwd"_s,
         true,
         true,
         {},
         u"Web Page not Opened"_s,
         u"URL Failed"_s,
         {}},
        {"other scheme refused",
         u"javascript:alert(1)"_s,
         true,
         true,
         {},
         u"Web Page not Opened"_s,
         u"URL Failed"_s,
         {}},
        {"no address", QString(), true, true, {}, u"Web Page not Opened"_s, u"URL Failed"_s, {}},
        {"unexpected failure",
         u"https://tavisk.example"_s,
         true,
         true,
         AppError(ErrorNumber::PathFileAccess),
         unexpected + u"75    Path/File access error"_s,
         u"Trevanor"_s,
         {maker}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New doubles for each row, because asked and shown collect entries and would carry over
        // from the row before.
        ScriptedDialogs dialogs;
        ScriptedDesktop desktop;
        desktop.browserFound = c.browserFound;
        desktop.opens = c.opens;
        desktop.failure = c.failure;
        openMakerWebPage(c.address, dialogs, desktop);
        EXPECT_EQ(desktop.asked, c.asked);
        // Successful rows must stay silent, and there is then no first dialog to look at, so the
        // remaining checks are skipped.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().empty());
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Warning);
    }
}

// Gives each test a real guide file in its own folder, with dialogs and a desktop that have
// recorded nothing yet. The file has to exist because openHelpFile reports a missing one instead
// of passing it on.
class HelpCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnvironment::freshFolder();
        guide = folder + u"/index.html"_s;
        TestEnvironment::writeBytes(guide, "<html><body>Help</body></html>\n");
    }

    QString folder;
    QString guide;
    ScriptedDialogs dialogs;
    ScriptedDesktop desktop;
};

TEST_F(HelpCommand, AnEmptyPathMeansNoHelpAndOpensNothing)
{
    openHelpFile(QString(), u"a.vlt \u2014 Tavisk"_s, dialogs, desktop);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, u"Unable to display Help Contents. There is no Help "
                                       u"associated with this project."_s);
    // The caller's window title is used for this message, whereas the failure messages tested
    // below have an empty title.
    EXPECT_EQ(dialogs.shown()[0].title, u"a.vlt \u2014 Tavisk"_s);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(desktop.asked.empty());
}

TEST_F(HelpCommand, OpensTheHelpFileOrTheContentsPageOfItsFolder)
{
    openHelpFile(guide, u"Tavisk"_s, dialogs, desktop);
    openHelpFile(folder, u"Tavisk"_s, dialogs, desktop);
    // Both calls must ask for the same URL: given a folder, openHelpFile picks the index.html
    // inside it.
    EXPECT_EQ(desktop.asked, (QList<QUrl>{QUrl::fromLocalFile(guide), QUrl::fromLocalFile(guide)}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(HelpCommand, FailuresShowTheirDescriptionWithAnOkButton)
{
    struct Case
    {
        const char *name;
        QString path;
        bool browserFound;
        bool opens;
        std::optional<AppError> failure;
        QString message;
        // How many requests reached the desktop: 0 when the file or browser check stops the
        // command first, 1 when the desktop itself fails.
        qsizetype asked;
    };
    const QString missing = folder + u"/gone/index.html"_s;
    // The desktop failure row expects the bare description, without the number and prefix that the
    // web link puts before the same error.
    const Case cases[] = {
        {"missing file",
         missing,
         true,
         true,
         {},
         u"File not found: "_s + QDir::toNativeSeparators(missing),
         0},
        {"no browser", guide, false, true, {}, u"Could not find associated Browser"_s, 0},
        {"not opened",
         guide,
         true,
         false,
         {},
         u"The help file could not be opened: "_s + QDir::toNativeSeparators(guide),
         1},
        {"desktop failure", guide, true, true, AppError(ErrorNumber::PathFileAccess),
         u"Path/File access error"_s, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Local doubles are used instead of the fixture's, which would add up over the rows and
        // break the count of one message.
        ScriptedDialogs shown;
        ScriptedDesktop scripted;
        scripted.browserFound = c.browserFound;
        scripted.opens = c.opens;
        scripted.failure = c.failure;
        openHelpFile(c.path, u"Tavisk"_s, shown, scripted);
        EXPECT_EQ(scripted.asked.size(), c.asked);
        ASSERT_EQ(shown.shown().size(), 1u);
        EXPECT_EQ(shown.shown()[0].text, c.message);
        EXPECT_EQ(shown.shown()[0].icon, Icon::None);
        EXPECT_EQ(shown.shown()[0].buttons, Dialogs::Buttons::Ok);
        EXPECT_TRUE(shown.shown()[0].title.isEmpty());
    }
}

// Without a web browser on the desktop the program's own web view shows the guide; only when it
// cannot either is the missing browser reported.
TEST_F(HelpCommand, WithoutABrowserTheOwnWebViewShowsTheGuide)
{
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows);
        ScriptedDialogs shown;
        ScriptedDesktop scripted;
        scripted.browserFound = false;
        QList<QUrl> pages;
        // The optional last argument is the program's own viewer; its return value says whether
        // the page was shown.
        openHelpFile(guide, u"Tavisk"_s, shown, scripted, [&](const QUrl &page) {
            pages.append(page);
            return shows;
        });
        // The viewer is tried exactly once in both passes, and its answer alone decides whether a
        // message follows.
        EXPECT_EQ(pages, QList<QUrl>{QUrl::fromLocalFile(guide)});
        EXPECT_TRUE(scripted.asked.isEmpty());
        EXPECT_EQ(shown.messages(),
                  shows ? QStringList() : QStringList{u"Could not find associated Browser"_s});
    }
}

TEST(ExportHtml, AnnouncesTheFeatureAndWhereToAskForIt)
{
    ScriptedDialogs dialogs;
    showHtmlExportNotice(u"features@tavisk.example"_s, dialogs);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              u"Maybe comming in a future release. If you would like to see this or any other "
              u"feature, please write to features@tavisk.example."_s);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(dialogs.shown()[0].title.isEmpty());
}

// Each test gets a settings file in a new folder, so a value that no test step has written is
// truly absent and the defaults can be seen.
class AboutSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = SettingsStore(TestEnvironment::freshFolder() + u"/settings.ini"_s);
        store.CreateSettingKey(programKeyPath());
    }
    void set(const QString &name, const QString &value)
    {
        store.WriteSetting(programKeyPath(), name, value, SettingsStore::Kind::Text);
    }

    SettingsStore store;
};

TEST_F(AboutSettingsTest, AddressesComeFromTheSettingsElseTheDefaults)
{
    EXPECT_EQ(makerWebAddress(store), u"https://tavisk.example"_s);
    EXPECT_EQ(contactAddress(store), u"features@tavisk.example"_s);
    set(AboutSettings::makerAddressName(), u"https://brenwick.example"_s);
    set(AboutSettings::contactAddressName(), u"quotes@brenwick.example"_s);
    EXPECT_EQ(makerWebAddress(store), u"https://brenwick.example"_s);
    EXPECT_EQ(contactAddress(store), u"quotes@brenwick.example"_s);
    set(AboutSettings::makerAddressName(), QString());
    // An empty maker address counts as not set and brings the default back, unlike the empty help
    // path in the next test.
    EXPECT_EQ(makerWebAddress(store), u"https://tavisk.example"_s);
}

TEST_F(AboutSettingsTest, HelpFileIsTheSettingWhenPresentAndItsEmptyTextMeansNoHelp)
{
    const QString programDir = TestEnvironment::freshFolder() + u"/bin"_s;
    EXPECT_EQ(helpFilePath(store, programDir), defaultHelpFile(programDir));
    set(AboutSettings::helpFileName(), u"/opt/guide/index.html"_s);
    EXPECT_EQ(helpFilePath(store, programDir), u"/opt/guide/index.html"_s);
    set(AboutSettings::helpFileName(), QString());
    // The empty path is returned as it is, not replaced by the default; openHelpFile then answers
    // it with the message that there is no Help.
    EXPECT_EQ(helpFilePath(store, programDir), QString());
}

TEST(DefaultHelpFile, PrefersTheInstalledGuideThenTheCopyBesideTheProgram)
{
    // The expected paths are compared as exact strings, so symbolic links in the temporary folder
    // are resolved first. canonicalPath gives an empty string for a folder that does not exist.
    const QString prefix = QDir(TestEnvironment::freshFolder()).canonicalPath();
    const QString bin = prefix + u"/bin"_s;
    const QString installed = prefix + u"/share/tavisk/help/index.html"_s;
    const QString beside = bin + u"/help/index.html"_s;
    QDir().mkpath(bin);
    // Neither there: the installed place, so that Help names the missing file.
    EXPECT_EQ(defaultHelpFile(bin), installed);
    // The order matters: the copy beside the program is made first and found alone, then the
    // installed one is added and must win while the other is still there.
    QDir().mkpath(bin + u"/help"_s);
    TestEnvironment::writeBytes(beside, "guide");
    EXPECT_EQ(defaultHelpFile(bin), beside);
    QDir().mkpath(prefix + u"/share/tavisk/help"_s);
    TestEnvironment::writeBytes(installed, "guide");
    EXPECT_EQ(defaultHelpFile(bin), installed);
}

TEST(DefaultHelpFile, TheBuiltProgramFindsTheShippedGuide)
{
    const QString found = defaultHelpFile(QStringLiteral(TAVISK_PROGRAM_DIR));
    ASSERT_TRUE(QFileInfo(found).isFile()) << found.toStdString();
    // Comparing bytes with the source also catches an outdated copy in the build folder.
    EXPECT_EQ(TestEnvironment::readBytes(found),
              TestEnvironment::readBytes(QStringLiteral(TAVISK_HELP_SOURCE)));
}

// The guide opens in any browser, offline: one page, no scripts, nothing fetched from
// elsewhere, and every link inside it leads somewhere.
TEST(ShippedGuide, IsOneSelfContainedPageWhoseLinksAllResolve)
{
    const QString page =
        QString::fromUtf8(TestEnvironment::readBytes(QStringLiteral(TAVISK_HELP_SOURCE)));
    // Without this, an unreadable guide would pass all the checks for forbidden text below.
    ASSERT_FALSE(page.isEmpty());
    // These are plain substring searches, so the same characters in the guide's visible text would
    // fail too.
    EXPECT_FALSE(page.contains(u"<script"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(u"<link"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(u"<img"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(u"url("_s, Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(u"@import"_s, Qt::CaseInsensitive));

    QSet<QString> ids;
    // Only attributes in double quotes are collected, so an id in single quotes would make links
    // to it look broken.
    const QRegularExpression id(u"\\bid=\"([^\"]+)\""_s);
    for (auto it = id.globalMatch(page); it.hasNext();)
        ids.insert(it.next().captured(1));
    // Unlike the id pattern this one accepts an empty value, so that an empty href is caught by
    // the check for a leading #.
    const QRegularExpression href(u"\\bhref=\"([^\"]*)\""_s);
    int links = 0;
    for (auto it = href.globalMatch(page); it.hasNext();) {
        const QString target = it.next().captured(1);
        ++links;
        ASSERT_TRUE(target.startsWith(u'#')) << target.toStdString();
        // Dropping the # turns "#keys" into the id "keys". A bare "#" leaves an empty name, which
        // the id pattern can never have collected, so it fails.
        EXPECT_TRUE(ids.contains(target.mid(1))) << target.toStdString();
    }
    // Guards against a pattern that matches nothing, in which case the loop would have checked no
    // link.
    EXPECT_GT(links, 0);
    // The keys the guide must explain.
    for (const char16_t *key : {u"F2", u"F3", u"Delete", u"Insert", u"Shift</kbd>+<kbd>Insert",
                                u"Ctrl</kbd>+<kbd>Alt</kbd>+<kbd>E"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(key)))
            << QString::fromUtf16(key).toStdString();
}

} // namespace
