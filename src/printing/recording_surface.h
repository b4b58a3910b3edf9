#pragma once

#include "printing/output_surface.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// An output surface that draws nothing and keeps every operation in drawing order, with the
// twips coordinates the engine gave it: one tab-separated line per operation,
//   text X Y STRING   (CR and LF inside the string written as \r and \n)
//   line X1 Y1 X2 Y2
//   picture X Y WIDTH HEIGHT
//   color VALUE
//   size POINTS       (the size the texts after it are drawn at, written when it changed)
//   page              (a new page begins)
// Used by the tests and by "tavisk-cli layout".
class RecordingSurface : public OutputSurface
{
public:
    // How wide a text is and how high a line is, in twips, for a font family and size.
    struct Metrics
    {
        std::function<qreal(const QString &text, const QString &family, qreal points)> width;
        std::function<qreal(const QString &family, qreal points)> lineHeight;
    };

    // The real metrics of the font at 1440 dpi (1 point = 20 twips); the fixed-pitch stand-in
    // below when the program runs without a QGuiApplication.
    static Metrics fontMetrics();
    // A fixed-pitch stand-in: every character is perPoint x points twips wide and a line is
    // points x 20 x 1.15 twips high (rounded). For runs without a font system.
    static Metrics fixedMetrics(qreal perPoint = 12.0);

    explicit RecordingSurface(QSize pageTwips = QSize(12240, 15840),
                              Metrics metrics = fontMetrics());
    RecordingSurface(QSize pageTwips, int drawableWidth, Metrics metrics);

    int pageWidth() const override { return m_page.width(); }
    int pageHeight() const override { return m_page.height(); }
    int drawableWidth() const override { return m_drawableWidth; }

    QPointF position() const override { return m_position; }
    void setPosition(QPointF twips) override { m_position = twips; }

    QString fontName() const override { return m_family; }
    void setFontName(const QString &name) override { m_family = name; }
    qreal fontSize() const override { return m_points; }
    void setFontSize(qreal points) override;
    void setFontStyle(bool bold, bool italic, bool underline) override;

    void setTextColor(int bgr) override;
    bool isColor() const override { return m_color; }
    void setColor(bool color) { m_color = color; }

    void printText(const QString &text) override;
    qreal textWidth(const QString &text) override;
    qreal textHeight() override;
    void drawLine(QPointF from, QPointF to) override;
    void drawPicture(QPointF at, const QImage &picture, QSizeF twips) override;
    void newPage() override { m_operations << QStringLiteral("page"); }

    const QStringList &operations() const { return m_operations; }
    // The operations of one kind ("text", "line", "picture", "color", "size", "page"), in order.
    QStringList operations(const QString &kind) const;
    void clear()
    {
        m_operations.clear();
        m_recordedPoints = 0;
    }

    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }

private:
    QSize m_page;
    int m_drawableWidth;
    Metrics m_metrics;
    QPointF m_position;
    QString m_family;
    qreal m_points = 8.25;
    qreal m_recordedPoints = 0; // the size written last; 0 before the first text
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_color = false;
    QStringList m_operations;
};
