#pragma once

#include "printing/output_surface.h"

#include <QFont>

#include <memory>

class PainterSurface;
class PdfFile;
class QPrinter;

// The printer as the layout engine sees it. It keeps the font that page setup applies; the print
// job starts with the first drawing of a run and ends with endDocument(). A printer that cannot
// be opened is error 482, the printer's own failure; printing to a file goes through a file of
// its own beside it (see PdfFile).
class PrinterSurface : public OutputSurface
{
public:
    explicit PrinterSurface(QPrinter &printer);
    ~PrinterSurface() override;

    // Ends the print job, if one was started. A job that did not end well is error 482; a file
    // printed to that could not be written whole is error 75 and the old file stays.
    void endDocument();
    QString deviceName() const;
    // Whether a page (1-based) is in the range chosen in the printer dialog.
    bool includesPage(int page) const;
    // The copies the run draws itself: those a printer cannot make on its own (a file).
    int copiesToDraw() const;

    int pageWidth() const override;
    int pageHeight() const override;
    int drawableWidth() const override;
    QPointF position() const override;
    void setPosition(QPointF twips) override;
    // The font page setup applied, with the size the last run left.
    const QFont &font() const { return m_font; }
    QString fontName() const override { return m_font.family(); }
    void setFontName(const QString &name) override;
    qreal fontSize() const override { return m_font.pointSizeF(); }
    void setFontSize(qreal points) override;
    void setFontStyle(bool bold, bool italic, bool underline) override;
    void setTextColor(int bgr) override;
    bool isColor() const override;
    void printText(const QString &text) override;
    qreal textWidth(const QString &text) override;
    qreal textHeight() override;
    void drawLine(QPointF from, QPointF to) override;
    void drawPicture(QPointF at, const QImage &picture, QSizeF twips) override;
    void newPage() override;

private:
    // The job's surface, started on first use.
    PainterSurface &job();

    QPrinter &m_printer;
    QFont m_font;
    int m_textColor = 0;
    QPointF m_position;
    // Printing to a file: the file the job is written through (destroyed after the job).
    std::unique_ptr<PdfFile> m_pdf;
    std::unique_ptr<PainterSurface> m_job;
};
