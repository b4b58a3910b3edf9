#include "print_output.h"

#include "document/app_error.h"
#include "printing/painter_surface.h"
#include "printing/pdf_file.h"

#include <QLibrary>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the printing system said about the last job handed to it in this thread: Qt hands a job
// to CUPS when the painter ends, and does not say whether CUPS took it. The answer is CUPS's
// own last status; nothing when CUPS is not there to ask.
std::optional<QString> refusedByPrintingSystem()
{
    using LastError = int (*)();
    using LastErrorText = const char *(*)();
    static QLibrary cups(u"cups"_s, 2);
    static const auto lastError = reinterpret_cast<LastError>(cups.resolve("cupsLastError"));
    static const auto lastErrorText =
        reinterpret_cast<LastErrorText>(cups.resolve("cupsLastErrorString"));
    if (lastError == nullptr)
        return std::nullopt;
    // Statuses from 0x0400 on are the client's and the server's errors.
    const int status = lastError();
    if (status < 0x0400)
        return std::nullopt;
    const char *text = lastErrorText != nullptr ? lastErrorText() : nullptr;
    return text != nullptr ? QString::fromUtf8(text) : u"status %1"_s.arg(status, 0, 16);
}

} // namespace

PrinterSurface::PrinterSurface(QPrinter &printer)
    : m_printer(printer)
    , m_font(PainterSurface::defaultFamily())
{
    m_font.setPointSizeF(8.25);
}

PrinterSurface::~PrinterSurface() = default;

PainterSurface &PrinterSurface::job()
{
    if (!m_job) {
        // Without a printer Qt would fall back to a PDF file with no name.
        const bool toFile = m_printer.outputFormat() == QPrinter::PdfFormat;
        if (!m_printer.isValid() || (toFile && m_printer.outputFileName().isEmpty()))
            throw AppError(ErrorNumber::PrinterError, u"No printer is available"_s);
        std::unique_ptr<PainterSurface> job;
        if (toFile) {
            // Printing to a file goes through a file of its own beside it, so that a failure
            // is seen and the old file stays as it was.
            auto pdf = std::make_unique<PdfFile>(m_printer.outputFileName());
            QPdfWriter &writer = pdf->writer();
            writer.setPageLayout(m_printer.pageLayout());
            writer.setResolution(m_printer.resolution());
            writer.setPdfVersion(m_printer.pdfVersion());
            writer.setTitle(m_printer.docName());
            writer.setCreator(m_printer.creator());
            job = std::make_unique<PainterSurface>(writer, isColor());
            pdf->checkBegun(*job);
            m_pdf = std::move(pdf);
        } else {
            // A queue deleted since it was chosen, or a print server that stopped, has no
            // printer of that name any more.
            if (QPrinterInfo::printerInfo(m_printer.printerName()).isNull())
                throw AppError(
                    ErrorNumber::PrinterError,
                    u"Printer error: the printer %1 is not there"_s.arg(m_printer.printerName()));
            job = std::make_unique<PainterSurface>(m_printer, isColor());
            if (!job->isPainting())
                throw AppError(ErrorNumber::PrinterError,
                               u"Printer error: the printer %1 could not be started"_s.arg(
                                   m_printer.printerName()));
        }
        job->setFontName(m_font.family());
        job->setFontSize(m_font.pointSizeF());
        job->setFontStyle(m_font.bold(), m_font.italic(), m_font.underline());
        job->setTextColor(m_textColor);
        job->setPosition(m_position);
        m_job = std::move(job);
    }
    return *m_job;
}

void PrinterSurface::endDocument()
{
    if (!m_job)
        return;
    // The job is over whatever happens below; a PDF that did not end well is thrown away.
    std::unique_ptr<PainterSurface> job = std::move(m_job);
    std::unique_ptr<PdfFile> pdf = std::move(m_pdf);
    if (pdf) {
        pdf->finish(*job);
    } else if (!job->finish()) {
        throw AppError(
            ErrorNumber::PrinterError,
            u"Printer error: the printer %1 could not end the job"_s.arg(m_printer.printerName()));
    } else if (const auto refused = refusedByPrintingSystem()) {
        throw AppError(ErrorNumber::PrinterError,
                       u"Printer error: the printer %1 did not take the job: %2"_s.arg(
                           m_printer.printerName(), *refused));
    }
}

QString PrinterSurface::deviceName() const
{
    return m_printer.printerName();
}

int PrinterSurface::copiesToDraw() const
{
    // A CUPS queue makes the copies itself; a file gets each copy drawn.
    return m_printer.outputFormat() == QPrinter::PdfFormat || !m_printer.supportsMultipleCopies()
               ? std::max(1, m_printer.copyCount())
               : 1;
}

bool PrinterSurface::includesPage(int page) const
{
    if (m_printer.printRange() != QPrinter::PageRange || m_printer.fromPage() <= 0)
        return true;
    const int last = m_printer.toPage() > 0 ? m_printer.toPage() : m_printer.fromPage();
    return page >= m_printer.fromPage() && page <= last;
}

int PrinterSurface::pageWidth() const
{
    return qRound(m_printer.pageLayout().fullRect(QPageLayout::Inch).width() * 1440.0);
}

int PrinterSurface::pageHeight() const
{
    return qRound(m_printer.pageLayout().fullRect(QPageLayout::Inch).height() * 1440.0);
}

int PrinterSurface::drawableWidth() const
{
    return qRound(m_printer.pageLayout().paintRect(QPageLayout::Inch).width() * 1440.0);
}

QPointF PrinterSurface::position() const
{
    return m_job ? m_job->position() : m_position;
}

void PrinterSurface::setPosition(QPointF twips)
{
    m_position = twips;
    if (m_job)
        m_job->setPosition(twips);
}

void PrinterSurface::setFontName(const QString &name)
{
    m_font.setFamily(name);
    if (m_job)
        m_job->setFontName(name);
}

void PrinterSurface::setFontSize(qreal points)
{
    m_font.setPointSizeF(points);
    if (m_job)
        m_job->setFontSize(points);
}

void PrinterSurface::setFontStyle(bool bold, bool italic, bool underline)
{
    m_font.setBold(bold);
    m_font.setItalic(italic);
    m_font.setUnderline(underline);
    if (m_job)
        m_job->setFontStyle(bold, italic, underline);
}

void PrinterSurface::setTextColor(int bgr)
{
    m_textColor = bgr;
    if (m_job)
        m_job->setTextColor(bgr);
}

bool PrinterSurface::isColor() const
{
    return m_printer.colorMode() == QPrinter::Color;
}

void PrinterSurface::printText(const QString &text)
{
    job().printText(text);
}

qreal PrinterSurface::textWidth(const QString &text)
{
    return job().textWidth(text);
}

qreal PrinterSurface::textHeight()
{
    return job().textHeight();
}

void PrinterSurface::drawLine(QPointF from, QPointF to)
{
    job().drawLine(from, to);
}

void PrinterSurface::drawPicture(QPointF at, const QImage &picture, QSizeF twips)
{
    job().drawPicture(at, picture, twips);
}

void PrinterSurface::newPage()
{
    job().newPage();
}
