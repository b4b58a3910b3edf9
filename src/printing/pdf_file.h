#pragma once

#include <QSaveFile>
#include <QString>

#include <memory>

class PainterSurface;
class QPdfWriter;

// A PDF file written through a temporary file beside it: the old file stays as it was until the
// new one is whole, so a run that fails (no room left, a write error) leaves it untouched.
class PdfFile
{
public:
    // Makes the temporary file; error 75 saying why when it cannot.
    explicit PdfFile(const QString &path);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // What to paint the PDF on.
    QPdfWriter &writer() { return *m_writer; }
    // Error 482 unless painting began on the writer.
    void checkBegun(const PainterSurface &surface) const;
    // Ends painting and puts the new file in place of the old one: error 482 when painting did
    // not begin or end well, 75 saying why when the file could not be written whole.
    void finish(PainterSurface &surface);

private:
    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};
