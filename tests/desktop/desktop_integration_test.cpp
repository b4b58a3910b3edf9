#include "app/app_icon.h"
#include "document/quote_document.h"
#include "files/quote_file_writer.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString QuoteType = u"application/x-tavisk-quote"_s;

// The desktop's file type database with the quote type installed beside the system's types, as
// a package installs it. Set before the first look-up, which reads the folders once.
class QuoteFileType : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString data = TestEnvironment::freshFolder();
        ASSERT_TRUE(QDir(data).mkpath(u"mime/packages"_s));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVISK_MIME_PACKAGE),
                                data + u"/mime/packages/org.tavisk.Tavisk.xml"_s));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data + u":/usr/share"_s));
    }

    static QString typeOf(const QString &fileName, const QByteArray &contents)
    {
        return QMimeDatabase().mimeTypeForFileNameAndData(fileName, contents).name();
    }
};

TEST_F(QuoteFileType, IsTextNamedTaviskQuote)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(QuoteType);
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type.comment(), u"Tavisk quote"_s);
    EXPECT_TRUE(type.inherits(u"text/plain"_s));
    EXPECT_EQ(type.suffixes(), QStringList{u"vlt"_s});
}

// The name decides first; the opening line names a quote that lost its extension, and only a
// line that is the whole alignment word.
TEST_F(QuoteFileType, FoundByNameOrByTheAlignmentLine)
{
    const struct
    {
        const char *name;
        QByteArray contents;
        bool quote;
    } cases[] = {
        {"quote.vlt", "whatever\r\n", true},
        {"QUOTE.VLT", "", true},
        {"quote", "optLeft\r\nC:\\logo.bmp\r\n12/15/2026\r\n", true},
        {"quote", "optCent\r\n\r\n", true},
        {"quote", "optRight\r\n\r\n", true},
        {"quote", "\xEF\xBB\xBFoptLeft\r\n\r\n", true},
        {"notes", "optLefty\r\n", false},
        {"notes", "optleft\r\n", false},
        {"notes", "\r\noptLeft\r\n", false},
        {"quote.csv", "\r\n12/15/2026\r\n\"Case\",\"45.00\",\"1\",\"\"\r\n", false},
    };
    for (const auto &c : cases) {
        const QString type = typeOf(QString::fromLatin1(c.name), c.contents);
        EXPECT_EQ(type == QuoteType, c.quote)
            << c.name << " " << c.contents.left(12).toStdString() << ": " << type.toStdString();
    }
}

// Every file Save writes is recognised by its contents, whichever alignment it has and whether
// it is written in the 8-bit code page or as UTF-8; the CSV export of the same quote is not.
TEST_F(QuoteFileType, RecognisesWhatSaveWrites)
{
    const QString folder = TestEnvironment::freshFolder();
    QuoteDocument doc;
    for (const LogoAlignment alignment :
         {LogoAlignment::Left, LogoAlignment::Center, LogoAlignment::Right}) {
        for (const QString &customer : {u"Ann Lee"_s, u"Zo\u00eb \u03a9mega"_s}) {
            SCOPED_TRACE(customer.toStdString() + " " +
                         std::to_string(static_cast<int>(alignment)));
            doc.setLogoAlignment(alignment);
            doc.setText(QuoteField::CustInfo1, customer);
            const QString saved = folder + u"/saved"_s;
            writeQuoteFile(saved, quoteFileLines(doc, false));
            EXPECT_EQ(QMimeDatabase().mimeTypeForFile(saved).name(), QuoteType);
            const QString exported = folder + u"/exported"_s;
            writeQuoteFile(exported, quoteFileLines(doc, true));
            EXPECT_NE(QMimeDatabase().mimeTypeForFile(exported).name(), QuoteType);
        }
    }
}

TEST(ApplicationIcon, HasEveryThemeSizeDrawn)
{
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        // The sheet fills the middle; the corners stay clear.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
}

} // namespace
