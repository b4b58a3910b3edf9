/*
 * Writes a PDF through a QSaveFile, so that the target path changes only when finish() commits.
 * The constructor opens the file, the caller paints on the writer through a PainterSurface, and
 * finish() ends the painting before it commits.
 */
#include "pdf_file.h"

#include "document/app_error.h"
#include "document/file_access.h"
#include "printing/painter_surface.h"

#include <QPdfWriter>

using namespace Qt::StringLiterals;

PdfFile::PdfFile(const QString &path)
    : m_path(path)
    , m_file(path)
{
    FileAccess::openForReplacing(m_file, path);
    m_writer = std::make_unique<QPdfWriter>(&m_file);
}

// An unfinished file is thrown away with the temporary file.
PdfFile::~PdfFile() = default;

void PdfFile::checkBegun(const PainterSurface &surface) const
{
    if (!surface.isPainting())
        throw AppError(ErrorNumber::PrinterError,
                       u"Printer error: the PDF file %1 could not be started"_s.arg(m_path));
}

void PdfFile::finish(PainterSurface &surface)
{
    checkBegun(surface);
    if (!surface.finish())
        throw AppError(ErrorNumber::PrinterError,
                       u"Printer error: the PDF file %1 could not be ended"_s.arg(m_path));
    // This comes last because ending the painter still writes to the file.
    FileAccess::commitReplacement(m_file, m_path);
}
