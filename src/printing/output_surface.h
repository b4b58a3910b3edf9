#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

// What the layout engine draws on: the printer's page, the preview page, or a recording surface
// in tests. Coordinates are twips (1440 per inch) from the top left corner of the page.
class OutputSurface
{
public:
    virtual ~OutputSurface() = default;

    // The page's width and height and the drawable width, in twips.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int drawableWidth() const = 0;

    // The current position: where the next text is printed.
    virtual QPointF position() const = 0;
    virtual void setPosition(QPointF twips) = 0;

    // The surface's font: the engine changes only its size; Apply in page setup sets the rest.
    virtual QString fontName() const = 0;
    virtual void setFontName(const QString &name) = 0;
    virtual qreal fontSize() const = 0;
    virtual void setFontSize(qreal points) = 0;
    virtual void setFontStyle(bool bold, bool italic, bool underline) = 0;

    // Colour: the text colour as a colour number 0xBBGGRR (255 is red, 0 black), and whether the
    // output is in colour at all.
    virtual void setTextColor(int bgr) = 0;
    virtual bool isColor() const = 0;

    // Draws the text at the current position, then moves to x = 0 on the next line.
    virtual void printText(const QString &text) = 0;
    // The width of a text in the current font, in twips.
    virtual qreal textWidth(const QString &text) = 0;
    // The height of one line of text in the current font, in twips.
    virtual qreal textHeight() = 0;
    virtual void drawLine(QPointF from, QPointF to) = 0;
    // Draws a picture with its top left corner at the point, at its own size in twips.
    virtual void drawPicture(QPointF at, const QImage &picture, QSizeF twips) = 0;
    // Ends the page and goes on on a fresh one; coordinates start again at its top.
    virtual void newPage() = 0;
};
