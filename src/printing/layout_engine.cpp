#include "printing/layout_engine.h"

#include "catalogue/store.h"
#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "printing/item_table.h"
#include "printing/output_surface.h"
#include "printing/print_settings.h"

#include <QString>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Dots per inch of a picture; a picture that does not say is taken at the screen's 96.
double pictureDpi(const QImage &picture)
{
    const int perMetre = picture.dotsPerMeterX();
    return perMetre > 0 ? perMetre * 0.0254 : 96.0;
}

QString plainSize(qreal points)
{
    return QString::number(points, 'g', 7);
}

qint32 toRowY(double value)
{
    return static_cast<qint32>(Numbers::roundHalfEven(value));
}

qint16 nextLine(qint16 lines)
{
    return toInt16(static_cast<qint64>(lines) + 1);
}

void drawLogo(LayoutRun &run)
{
    const QImage picture = run.document.logoPicture();
    const QSizeF size = pictureTwips(picture);
    const double pageWidth = run.target.pageWidth();
    switch (run.document.logoAlignment()) {
    case LogoAlignment::Left:
        run.target.drawPicture(QPointF(run.L, run.T), picture, size);
        break;
    case LogoAlignment::Center:
        run.target.drawPicture(
            QPointF(Numbers::roundHalfEven((pageWidth - size.width()) / 2.0), 720), picture,
            size);
        break;
    case LogoAlignment::Right:
        // The right edge mirrors the left margin.
        run.target.drawPicture(
            QPointF(Numbers::roundHalfEven(pageWidth - run.L - size.width()), 720), picture,
            size);
        break;
    }
}

void printAddressBlock(LayoutRun &run, double x, double top, QuoteField (*field)(int))
{
    run.target.setPosition(QPointF(run.target.position().x(), top));
    for (int i = 1; i <= 6; ++i) {
        run.target.setPosition(QPointF(x, run.target.position().y()));
        QString line = run.document.text(field(i));
        if (i == 1 || i == 4)
            line += CrLf;
        run.target.printText(line);
    }
}

void layOut(LayoutRun &run)
{
    OutputSurface &target = run.target;
    const double pageWidth = target.pageWidth();

    drawLogo(run);

    target.setPosition(QPointF(pageWidth / 4.0, 720));
    target.setFontSize(12);
    target.printText(run.document.text(QuoteField::Phrase));
    target.setFontSize(8);

    const double blockTop = run.T - 3 * run.P;
    printAddressBlock(run, run.L, blockTop, &QuoteDocument::custInfo);
    printAddressBlock(run, pageWidth / 2.0, blockTop, &QuoteDocument::intInfo);

    target.setPosition(QPointF(target.position().x(), run.T + 10 * run.P));
    Print_Paragraph(run, run.document.text(QuoteField::PCDesc), ParagraphKind::Description);

    if (!Print_Items(run))
        return;

    run.rowY = toRowY(run.T + (run.blockLines + 22 + run.checkedCount) * run.P);
    Print_Paragraph(run, run.document.text(QuoteField::Footer), ParagraphKind::Footer);

    run.rowY = toRowY(run.T + (run.blockLines + 23 + run.checkedCount) * run.P);
    Print_Paragraph(run, run.document.text(QuoteField::WarStatement), ParagraphKind::Warranty);

    if (run.toPrinter && run.host)
        run.host->endDocument();
    if (run.host)
        run.host->finishProgress();
}

} // namespace

QSizeF pictureTwips(const QImage &picture)
{
    if (picture.isNull())
        return QSizeF(0, 0);
    const double dpi = pictureDpi(picture);
    return QSizeF(Numbers::roundHalfEven(picture.width() * 1440.0 / dpi),
                  Numbers::roundHalfEven(picture.height() * 1440.0 / dpi));
}

void mnuPrint(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
              Dialogs &dialogs, const QString &taxText, bool preview, PrintHost *host)
{
    if (host) {
        const OutputSurface *previewPage = host->previewPage() ? host->previewPage() : &target;
        const OutputSurface *printer = host->printerPage() ? host->printerPage() : &target;
        host->setPreviewCaption(QStringLiteral("Print Preview - Font is ") + previewPage->fontName()
                                + QStringLiteral(", Size = ") + plainSize(previewPage->fontSize())
                                + QStringLiteral(" Printer - Font is ") + printer->fontName()
                                + QStringLiteral(", Size = ") + plainSize(printer->fontSize()));
    }

    StopRequested = false;

    LayoutRun run{target, document, settings, taxText};
    run.toPrinter = !preview;
    run.host = host;
    const OutputSurface *printer = host && host->printerPage() ? host->printerPage() : &target;
    run.colorPrinter = printer->isColor();

    const double pageWidth = target.pageWidth();
    if (settings.dirColWidth > pageWidth / 1.5) {
        dialogs.warn(QStringLiteral("Column Width is to large. ")
                     + QString::number(pageWidth / 1.5 / 1440.0, 'g', 7)
                     + QStringLiteral(" is the maximum size."));
        if (host)
            host->hideProgress();
        return;
    }

    try {
        run.T = settings.topMarginOrDefault();
        if (settings.dirColWidth == 0)
            settings.dirColWidth = toInt16(Numbers::roundHalfEven(pageWidth / 1.6));
        run.D = settings.dirColWidth;
        if (settings.leftMargin == 0)
            settings.leftMargin = 1440;
        run.L = settings.leftMargin;

        run.P = target.fontSize() * 20.0;
        run.H = toInt16(Numbers::roundHalfEven(run.P));

        if (document.ledger().isEmpty()) {
            dialogs.inform(QStringLiteral("There is no data to print."));
            return;
        }

        if (run.toPrinter && host)
            host->startProgress();

        layOut(run);
    } catch (const AppError &error) {
        if (error.number() == ErrorNumber::PrinterError) {
            dialogs.warn(QStringLiteral(
                "There has been an unrecognized error while trying to print to the selected "
                "objDisplay. Check to be sure that the objDisplay is on or that your network "
                "connection is up."));
        } else {
            dialogs.warn(error.report(
                QStringLiteral("There has been an unexpected error in frmMain mnuPrint. Error: ")));
            if (host)
                host->hideProgress();
        }
        if (run.toPrinter && host) {
            // What was drawn is still handed on; the run has already said it failed.
            try {
                host->endDocument();
            } catch (const AppError &) {
            }
        }
    }
}

void Print_Paragraph(LayoutRun &run, const QString &text, ParagraphKind kind)
{
    OutputSurface &target = run.target;
    QString line;
    QString rest;
    const qsizetype length = text.size();

    const auto printAt = [&](const QString &printed, bool final) {
        if (kind == ParagraphKind::Description) {
            target.setPosition(QPointF(run.L, target.position().y()));
            target.printText(printed);
            return;
        }
        if (final) {
            target.setPosition(QPointF(run.L, run.rowY + run.P));
            target.printText(printed);
            return;
        }
        run.rowY = toRowY(run.rowY + run.P);
        target.setPosition(QPointF(run.L, run.rowY));
        if (kind == ParagraphKind::Footer && printed.startsWith(QLatin1Char('\r')))
            target.printText(printed.mid(2));
        else
            target.printText(printed);
    };

    for (qsizetype i = 0; i < length; ++i) {
        const QChar appended = text.at(i);
        line += appended;

        const double width = target.textWidth(line) + run.L + 1440;
        bool full = width > target.drawableWidth();
        if (kind == ParagraphKind::Description && line.contains(CrLf))
            full = true;
        if (kind == ParagraphKind::Footer && appended == QLatin1Char('\n'))
            full = true;
        if (!full)
            continue;

        if (kind == ParagraphKind::Description && line.contains(CrLf)) {
            const qsizetype at = line.indexOf(CrLf);
            rest = line.mid(at + 2);
            line.truncate(at);
        } else if (!line.endsWith(QLatin1Char(' '))) {
            for (qsizetype p = line.size() - 2; p >= 0; --p) {
                if (line.at(p) == QLatin1Char(' ')) {
                    rest = line.mid(p + 1);
                    line.truncate(p + 1);
                    break;
                }
            }
        }

        printAt(line, false);
        if (!rest.isEmpty()) {
            line = rest;
            rest.clear();
        } else {
            line.clear();
        }
        run.blockLines = nextLine(run.blockLines);
    }

    printAt(line, true);
    run.blockLines = nextLine(run.blockLines);
}
