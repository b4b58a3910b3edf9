#pragma once

#include "printing/output_surface.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>

class QPaintDevice;
class QPagedPaintDevice;

// The printer's page (or a PDF file) and the preview page: draws with a QPainter on the device
// given at construction, mapping twips to the device's pixels from its logical resolution
// (1440 twips to the inch), from the top left corner of the paper.
//
// newPage() feeds a new sheet on a paged device; an image device has one page and clips, unless
// it is given a source of further pages (the preview shows them one under the other).
//
// Drawing text needs a QGuiApplication (fonts); lines and pictures do not.
class PainterSurface : public OutputSurface
{
public:
    // The device must outlive the surface; painting ends with finish() or the destructor.
    explicit PainterSurface(QPaintDevice &device, bool color = true);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    // The first available of Arial and Liberation Sans (Arial without a font system).
    static QString defaultFamily();

    int pageWidth() const override { return m_pageWidth; }
    int pageHeight() const override { return m_pageHeight; }
    int drawableWidth() const override { return m_drawableWidth; }

    QPointF position() const override { return m_position; }
    void setPosition(QPointF twips) override { m_position = twips; }

    QString fontName() const override { return m_font.family(); }
    void setFontName(const QString &name) override;
    qreal fontSize() const override { return m_font.pointSizeF(); }
    void setFontSize(qreal points) override;
    void setFontStyle(bool bold, bool italic, bool underline) override;

    void setTextColor(int bgr) override;
    bool isColor() const override { return m_color; }

    void printText(const QString &text) override;
    qreal textWidth(const QString &text) override;
    qreal textHeight() override;
    void drawLine(QPointF from, QPointF to) override;
    void drawPicture(QPointF at, const QImage &picture, QSizeF twips) override;
    void newPage() override;

    // The pages begun so far (1 until a new page is asked for).
    int pageCount() const { return m_pages; }

    // For an image device: gives the device of the next page (of the first page's size and
    // resolution), or nullptr to draw what follows nowhere.
    using NextPage = std::function<QPaintDevice *()>;
    void setNextPage(NextPage next) { m_nextPage = std::move(next); }
    // Starts painting afresh on the given device as the first page; font, colour and position
    // stay. The devices of later pages are no longer painted on.
    void restart(QPaintDevice &device);
    // Whether painting began on the device (a PDF writer that cannot open its file does not).
    bool isPainting() const { return m_painter.isActive(); }
    // Ends painting; a PDF writer writes its file here. Nothing is drawn after it. False when the
    // device reported a failure at the end.
    bool finish();

private:
    QPointF toDevice(QPointF twips) const;
    void applyFont();

    QPaintDevice *m_device;
    QPagedPaintDevice *m_paged = nullptr;
    NextPage m_nextPage;
    QPainter m_painter;
    qreal m_dpiX;
    qreal m_dpiY;
    QPointF m_origin; // the painter's origin on the paper, in device pixels
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_drawableWidth = 0;
    QPointF m_position;
    QFont m_font;
    QColor m_textColor = Qt::black;
    bool m_color;
    int m_pages = 1;
};
