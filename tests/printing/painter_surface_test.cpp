// Runs with the window tests: measuring and drawing text needs a GUI application (fonts).
#include "printing/painter_surface.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// An image of the given size in pixels at the given resolution, white.
QImage whitePage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    return image;
}

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Small 1 x 2 inch pages at 96 dpi for a surface that goes on onto further images: the first
// one, then each further one as the surface asks.
QImage &firstOfPages(std::deque<QImage> &pages)
{
    pages.push_back(whitePage(96, 192, 96));
    return pages.front();
}

void givePages(PainterSurface &surface, std::deque<QImage> &pages)
{
    surface.setNextPage([&pages]() -> QPaintDevice * {
        pages.push_back(whitePage(96, 192, 96));
        return &pages.back();
    });
}

// The pages of a PDF: its "/Type /Page" objects, not the "/Type /Pages" tree.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    int count = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

} // namespace

TEST(PainterSurface, AnImagePageMeasuresItsSizeInTwipsFromItsResolution)
{
    struct Case
    {
        int width, height, dpi, twipsWidth, twipsHeight;
    };
    const Case cases[] = {
        {96, 192, 96, 1440, 2880},   // 15 twips a pixel
        {300, 150, 150, 2880, 1440}, // 9.6 twips a pixel
        {816, 1056, 96, 12240, 15840},
    };
    for (const Case &c : cases) {
        QImage image = whitePage(c.width, c.height, c.dpi);
        PainterSurface surface(image);
        EXPECT_EQ(surface.pageWidth(), c.twipsWidth) << c.dpi;
        EXPECT_EQ(surface.pageHeight(), c.twipsHeight) << c.dpi;
        EXPECT_EQ(surface.drawableWidth(), c.twipsWidth) << c.dpi;
    }
}

TEST(PainterSurface, LinesLandOnThePixelsTheirTwipsMapTo)
{
    // 96 dpi: 15 twips a pixel. A horizontal line at y = 1500 twips is pixel row 100, from
    // x = 300 to 1200 twips, pixels 20 to 80.
    QImage image = whitePage(200, 200, 96);
    {
        PainterSurface surface(image, false);
        surface.drawLine(QPointF(300, 1500), QPointF(1200, 1500));
        surface.drawLine(QPointF(2250, 150), QPointF(2250, 600)); // column 150, rows 10 to 40
        surface.finish();
    }
    EXPECT_TRUE(dark(image, 20, 100));
    EXPECT_TRUE(dark(image, 50, 100));
    EXPECT_TRUE(dark(image, 79, 100));
    EXPECT_FALSE(dark(image, 50, 99));
    EXPECT_FALSE(dark(image, 50, 101));
    EXPECT_FALSE(dark(image, 85, 100));
    EXPECT_FALSE(dark(image, 15, 100));
    EXPECT_TRUE(dark(image, 150, 10));
    EXPECT_TRUE(dark(image, 150, 39));
    EXPECT_FALSE(dark(image, 150, 45));
    EXPECT_FALSE(dark(image, 149, 25));

    // At 192 dpi the same twips are twice as many pixels; output below the bottom clips.
    QImage fine = whitePage(400, 400, 192);
    {
        PainterSurface surface(fine);
        surface.drawLine(QPointF(300, 1500), QPointF(1200, 1500));
        surface.drawLine(QPointF(0, 90000), QPointF(1200, 90000));
    }
    EXPECT_TRUE(dark(fine, 40, 200));
    EXPECT_TRUE(dark(fine, 150, 200));
    EXPECT_FALSE(dark(fine, 150, 100));
}

TEST(PainterSurface, TextColoursAreColourNumbersWithRedInTheLowestByte)
{
    const struct
    {
        int number;
        QColor colour;
    } cases[] = {{255, Qt::red}, {0xFF0000, Qt::blue}, {0x00FF00, Qt::green}, {0, Qt::black}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        QImage image = whitePage(400, 100, 96);
        {
            PainterSurface surface(image);
            surface.setFontSize(24);
            surface.setTextColor(c.number);
            surface.setPosition(QPointF(150, 150));
            surface.printText(u"MMMM"_s);
        }
        // The darkest pixel of the text is the colour itself.
        QRgb inked = qRgb(255, 255, 255);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < qGray(inked))
                    inked = image.pixel(x, y);
        EXPECT_EQ(QColor(inked), c.colour);
    }
}

TEST(PainterSurface, PicturesAreScaledToTheirSizeInTwips)
{
    QImage image = whitePage(200, 200, 96);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        PainterSurface surface(image);
        surface.drawPicture(QPointF(150, 300), picture, QSizeF(600, 300)); // 40 x 20 px at 10, 20
    }
    EXPECT_TRUE(dark(image, 10, 20));
    EXPECT_TRUE(dark(image, 49, 39));
    EXPECT_FALSE(dark(image, 9, 20));
    EXPECT_FALSE(dark(image, 51, 30));
    EXPECT_FALSE(dark(image, 30, 41));
}

TEST(PainterSurface, PrintTextMovesToTheStartOfTheNextLine)
{
    QImage image = whitePage(816, 1056, 96);
    PainterSurface surface(image);
    surface.setFontSize(10);
    const qreal line = surface.textHeight();
    ASSERT_GT(line, 0);

    surface.setPosition(QPointF(1440, 2000));
    surface.printText(u"Quote"_s);
    EXPECT_EQ(surface.position(), QPointF(0, 2000 + line));

    // A CR LF inside the text is a line of its own.
    surface.setPosition(QPointF(720, 3000));
    surface.printText(u"two\r\nlines"_s);
    EXPECT_EQ(surface.position(), QPointF(0, 3000 + 2 * line));

    // A larger font takes more room per line.
    surface.setFontSize(20);
    EXPECT_GT(surface.textHeight(), line * 1.5);
}

TEST(PainterSurface, StartsInArialOrLiberationSansAndKeepsTheStyle)
{
    QImage image = whitePage(100, 100, 96);
    PainterSurface surface(image, true);
    EXPECT_TRUE(surface.fontName() == u"Arial"_s || surface.fontName() == u"Liberation Sans"_s)
        << surface.fontName().toStdString();
    EXPECT_TRUE(surface.isColor());
    surface.setFontName(u"Liberation Serif"_s);
    surface.setFontSize(12);
    EXPECT_EQ(surface.fontName(), u"Liberation Serif"_s);
    EXPECT_EQ(surface.fontSize(), 12);

    QImage mono = whitePage(100, 100, 96);
    EXPECT_FALSE(PainterSurface(mono, false).isColor());
}

TEST(PainterSurface, TextWidthInTwipsScalesWithTheFontAndNotWithTheDevice)
{
    QImage coarse = whitePage(816, 1056, 96);
    QImage fine = whitePage(1600, 2000, 300);
    PainterSurface a(coarse);
    PainterSurface b(fine);
    a.setFontSize(8);
    b.setFontSize(8);
    const qreal small = a.textWidth(u"Total Price"_s);
    ASSERT_GT(small, 0);
    EXPECT_NEAR(b.textWidth(u"Total Price"_s), small, small * 0.1);
    a.setFontSize(16);
    EXPECT_NEAR(a.textWidth(u"Total Price"_s), 2 * small, small * 0.2);
    EXPECT_LT(a.textWidth(u"i"_s), a.textWidth(u"W"_s));
}

TEST(PainterSurface, NewPageFeedsASheetOfThePdf)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        PainterSurface surface(writer);
        EXPECT_EQ(surface.pageWidth(), 12240);
        EXPECT_EQ(surface.pageHeight(), 15840);
        // Far below the paper's bottom nothing carries over by itself: the run breaks pages.
        surface.drawLine(QPointF(1440, 1440), QPointF(4000, 1440));
        surface.drawLine(QPointF(1440, 30000), QPointF(4000, 30000));
        EXPECT_EQ(surface.pageCount(), 1);
        surface.newPage();
        surface.newPage();
        surface.drawLine(QPointF(1440, 1440), QPointF(4000, 1440));
        EXPECT_EQ(surface.pageCount(), 3);
        surface.finish();
    }
    EXPECT_EQ(pdfPages(buffer.data()), 3);
}

TEST(PainterSurface, AnImageGivenFurtherPagesGoesOnLikePaper)
{
    // A 1 x 2 inch page at 96 dpi; each page's coordinates start at its own top.
    std::deque<QImage> pages;
    PainterSurface surface(firstOfPages(pages));
    givePages(surface, pages);
    surface.drawLine(QPointF(0, 1440), QPointF(1440, 1440)); // page 1, y 96 px
    surface.newPage();
    surface.drawLine(QPointF(0, 720), QPointF(1440, 720)); // page 2, y 48 px
    ASSERT_EQ(surface.pageCount(), 2);
    ASSERT_EQ(pages.size(), 2U);
    surface.finish();
    EXPECT_TRUE(dark(pages[0], 10, 96));
    EXPECT_FALSE(dark(pages[0], 10, 48));
    EXPECT_TRUE(dark(pages[1], 10, 48));
    EXPECT_FALSE(dark(pages[1], 10, 96));

    // Without a further page what follows is drawn nowhere.
    QImage single = whitePage(96, 192, 96);
    PainterSurface clipped(single);
    clipped.setNextPage([]() -> QPaintDevice * { return nullptr; });
    clipped.newPage();
    clipped.drawLine(QPointF(0, 720), QPointF(1440, 720));
    clipped.finish();
    EXPECT_EQ(clipped.pageCount(), 1);
    EXPECT_FALSE(dark(single, 10, 48));
}

TEST(PainterSurface, RestartPaintsTheFirstPageAgain)
{
    std::deque<QImage> pages;
    PainterSurface surface(firstOfPages(pages));
    givePages(surface, pages);
    surface.newPage();
    ASSERT_EQ(surface.pageCount(), 2);

    pages.front().fill(Qt::white);
    surface.restart(pages.front());
    pages.resize(1);
    EXPECT_EQ(surface.pageCount(), 1);
    surface.drawLine(QPointF(0, 1440), QPointF(1440, 1440));
    surface.finish();
    EXPECT_TRUE(dark(pages[0], 10, 96));
}
