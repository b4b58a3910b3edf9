#include "printing/layout_engine.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/ledger.h"
#include "document/quote_document.h"
#include "document/quote_sums.h"
#include "document/stop_flag.h"
#include "printing/item_table.h"
#include "printing/output_surface.h"
#include "printing/page_buffer.h"
#include "printing/print_settings.h"
#include "printing/text_fit.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;

// The lowest a text starts on the paper, and the room kept at the right edge of the paper.
constexpr int PaperEdge = 360;
// The space kept below the last line of a page for its "Page N of M".
constexpr int PageFootRoom = 720;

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

int rounded(double value)
{
    return static_cast<int>(Numbers::roundHalfEven(value));
}

// Whether two boxes share some of the page, with gap kept free below the first.
bool meets(const QRectF &above, const QRectF &box, double gap)
{
    if (above.width() <= 0 || box.width() <= 0 || above.height() <= 0 || box.height() <= 0)
        return false;
    return box.left() < above.right() && above.left() < box.right() &&
           box.top() < above.bottom() + gap && above.top() < box.bottom();
}

// The top of the box moved down until it meets none of the boxes taken.
double below(const std::vector<QRectF> &taken, QRectF box, double gap)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRectF &above : taken) {
            if (meets(above, box, gap)) {
                box.moveTop(above.bottom() + gap);
                moved = true;
            }
        }
    }
    return box.top();
}

// The logo at its own size, made smaller (in proportion) when it would not fit the page.
QRectF logoBox(LayoutRun &run)
{
    const QImage picture = run.document.logoPicture();
    QSizeF size = pictureTwips(picture);
    const double pageWidth = run.target.pageWidth();
    const double maxWidth = std::max(1440.0, pageWidth - 2.0 * run.left);
    const double maxHeight = run.target.pageHeight() / 3.0;
    if (size.width() > maxWidth || size.height() > maxHeight)
        size.scale(maxWidth, maxHeight, Qt::KeepAspectRatio);
    size = QSizeF(rounded(size.width()), rounded(size.height()));
    switch (run.document.logoAlignment()) {
    case LogoAlignment::Left:
        return QRectF(QPointF(run.left, run.top), size);
    case LogoAlignment::Center:
        return QRectF(QPointF(rounded((pageWidth - size.width()) / 2.0), 720), size);
    case LogoAlignment::Right:
        // The right edge mirrors the left margin.
        return QRectF(QPointF(rounded(pageWidth - run.left - size.width()), 720), size);
    }
    return {};
}

// The lines of a text printed one under the other at x from y, each cut to maxWidth; the box
// they take.
QRectF printLines(LayoutRun &run, double x, double y, const QStringList &lines)
{
    const double height = run.target.textHeight();
    double widest = 0;
    for (const QString &line : lines) {
        run.target.setPosition(QPointF(x, y));
        run.target.printText(line);
        widest = std::max(widest, run.target.textWidth(line));
        y += height;
    }
    return QRectF(x, y - height * static_cast<double>(lines.size()), widest,
                  height * static_cast<double>(lines.size()));
}

// The box lines would take at x, y without printing them.
QRectF linesBox(LayoutRun &run, double x, double y, const QStringList &lines)
{
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, run.target.textWidth(line));
    return QRectF(x, y, widest, run.target.textHeight() * static_cast<double>(lines.size()));
}

// The date printed on the quote: the quote's own, else today's in the short date format.
QString quoteDate(const LayoutRun &run)
{
    const QString own = run.document.text(QuoteField::Date).trimmed();
    if (!own.isEmpty())
        return own;
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// The quote's number, date and validity as printed under the company phrase, each only when it
// has one (the date always has: today's when the quote has none).
QStringList quoteIdentity(const LayoutRun &run)
{
    QStringList lines;
    const QString number = run.document.text(QuoteField::QuoteNumber).trimmed();
    if (!number.isEmpty())
        lines << u"Quote "_s + number;
    lines << u"Date: "_s + quoteDate(run);
    const QString validUntil = run.document.text(QuoteField::ValidUntil).trimmed();
    if (!validUntil.isEmpty())
        lines << u"Valid until: "_s + validUntil;
    return lines;
}

// The six lines of an address block as printed: an empty line after the first and the fourth.
QStringList addressLines(LayoutRun &run, QuoteField (*field)(int), double width)
{
    QStringList lines;
    for (int i = 1; i <= 6; ++i) {
        lines << fitText(run.target, run.document.text(field(i)), width);
        if (i == 1 || i == 4)
            lines << QString();
    }
    return lines;
}

void printAddressBlock(LayoutRun &run, double x, double top, const QStringList &lines)
{
    // Lines 1 and 4 end in a line break of their own, which leaves the empty line after them.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        run.target.setPosition(QPointF(x, top));
        const bool withBreak = i + 1 < lines.size() && (i == 0 || i == 4);
        run.target.printText(withBreak ? lines.at(i) + CrLf : lines.at(i));
        top = run.target.position().y();
        if (withBreak)
            ++i;
    }
}

// The logo, the company phrase with the date under it, and the two address blocks: each where
// the rules put it, or lower when that would cover what is already there.
void layOutHeader(LayoutRun &run)
{
    OutputSurface &target = run.target;
    const double pageWidth = target.pageWidth();

    const QRectF logo = logoBox(run);
    target.drawPicture(logo.topLeft(), run.document.logoPicture(), logo.size());
    if (!run.document.logoPicture().isNull())
        run.taken.push_back(logo);

    const double gap = rounded(run.pitch / 2.0);
    const double phraseX = pageWidth / 4.0;
    run.setSize(12);
    const QStringList phrase = paragraphLines(target, run.document.text(QuoteField::Phrase),
                                              std::max(1440.0, pageWidth - run.left - phraseX));
    const double phraseY = below(run.taken, linesBox(run, phraseX, 720, phrase), gap);
    const QRectF phraseBox = printLines(run, phraseX, phraseY, phrase);
    run.taken.push_back(phraseBox);
    run.setSize(8);

    const QStringList identity = quoteIdentity(run);
    const double identityY =
        below(run.taken, linesBox(run, phraseX, phraseBox.bottom(), identity), gap);
    run.taken.push_back(printLines(run, phraseX, identityY, identity));

    // The customer's block ends short of the middle, the integrator's at the right margin.
    const double middle = pageWidth / 2.0;
    const QStringList customer =
        addressLines(run, &QuoteDocument::custInfo, std::max(0.0, middle - 120 - run.left));
    const QStringList integrator =
        addressLines(run, &QuoteDocument::intInfo, std::max(0.0, pageWidth - run.left - middle));
    // Each block with text has its heading on the line above it.
    const auto hasText = [](const QStringList &lines) {
        return std::any_of(lines.begin(), lines.end(),
                           [](const QString &line) { return !line.trimmed().isEmpty(); });
    };
    const bool customerHeaded = hasText(customer);
    const bool integratorHeaded = hasText(integrator);
    const bool headed = customerHeaded || integratorHeaded;
    const QStringList customerLines =
        headed ? QStringList{customerHeaded ? u"Quote for"_s : QString()} + customer : customer;
    const QStringList integratorLines =
        headed ? QStringList{integratorHeaded ? u"From"_s : QString()} + integrator : integrator;
    const double headingHeight = headed ? target.textHeight() : 0.0;
    const double ruleTop = run.top - 3 * run.pitch;
    double top = std::max<double>(ruleTop - headingHeight, PaperEdge);
    for (bool moved = true; moved;) {
        const double next =
            std::max(below(run.taken, linesBox(run, run.left, top, customerLines), gap),
                     below(run.taken, linesBox(run, middle, top, integratorLines), gap));
        moved = next != top;
        top = next;
    }
    top = rounded(top);
    const double blockTop = top + std::ceil(headingHeight);
    run.shift = static_cast<int>(blockTop - rounded(ruleTop));
    for (const auto &[x, lines, block] :
         {std::tuple{static_cast<double>(run.left), &customerLines, &customer},
          std::tuple{middle, &integratorLines, &integrator}}) {
        if (headed && !lines->first().isEmpty()) {
            target.setPosition(QPointF(x, top));
            target.printText(lines->first());
        }
        printAddressBlock(run, x, blockTop, *block);
        run.taken.push_back(linesBox(run, x, top, *lines));
    }
}

QString printErrorLead()
{
    return u"There has been an unexpected error in frmMain mnuPrint. Error: "_s;
}

// "Page N of M" at the foot of every page of a quote of more than one page.
void numberPages(LayoutRun &run)
{
    PageBuffer &pages = *run.pages;
    const int count = pages.pageCount();
    if (count < 2)
        return;
    const int last = pages.currentPage();
    const qreal size = run.target.fontSize();
    for (int page = 0; page < count; ++page) {
        pages.setCurrentPage(page);
        run.setSize(8);
        const QString text = u"Page %1 of %2"_s.arg(page + 1).arg(count);
        pages.setPosition(
            QPointF(rounded((pages.pageWidth() - pages.textWidth(text)) / 2.0),
                    run.contentBottom + rounded((PageFootRoom - pages.textHeight()) / 2.0)));
        pages.printText(text);
    }
    pages.setCurrentPage(last);
    run.setSize(size);
}

// Everything below the header. Returns false when a stop ended the run.
bool layOutBody(LayoutRun &run)
{
    double least = 0;
    for (const QRectF &box : run.taken)
        least = std::max(least, box.bottom());
    const double gap = rounded(run.pitch / 2.0);

    run.target.setPosition(QPointF(run.left, run.place(run.top + 10 * run.pitch, least + gap)));
    printParagraph(run, run.document.text(QuoteField::PCDesc), ParagraphKind::Description);

    if (!printItemTable(run))
        return false;

    const double tableEnd = run.rowY;
    const double footerY = run.place(
        run.top + (run.blockLines + 22 + run.checkedCount) * run.pitch + run.pitch, tableEnd + gap);
    run.target.setPosition(QPointF(run.left, footerY));
    printParagraph(run, run.document.text(QuoteField::Footer), ParagraphKind::Footer);

    const double footerEnd = run.target.position().y();
    const double warrantyY =
        run.place(run.top + (run.blockLines + 23 + run.checkedCount) * run.pitch + run.pitch,
                  footerEnd + gap);
    run.target.setPosition(QPointF(run.left, warrantyY));
    printParagraph(run, run.document.text(QuoteField::WarStatement), ParagraphKind::Warranty);
    return true;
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

void printParagraph(LayoutRun &run, const QString &text, ParagraphKind kind)
{
    OutputSurface &target = run.target;
    run.setSize(8);
    const QStringList lines =
        paragraphLines(target, text, target.drawableWidth() - run.left - 1440.0);
    const double height = target.textHeight();
    double y = target.position().y();
    const double whole = height * static_cast<double>(lines.size());
    // A footer or a warranty statement that fits on a page is not split.
    if (kind != ParagraphKind::Description && whole <= run.contentBottom - run.continuationTop)
        y = run.keepTogether(y, whole);
    for (const QString &line : lines) {
        y = run.keepTogether(y, height);
        target.setPosition(QPointF(run.left, y));
        target.printText(line);
        y += height;
        run.blockLines = toInt16(static_cast<qint64>(run.blockLines) + 1);
    }
    target.setPosition(QPointF(0, y));
}

void printQuote(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
                Dialogs &dialogs, const QString &taxText, bool preview, PrintHost *host,
                StopFlag *stop)
{
    layOutQuote(document, settings, target, taxText, preview, host, stop).report(dialogs);
}

Outcome layOutQuote(const QuoteDocument &document, PrintSettings &settings, OutputSurface &target,
                    const QString &taxText, bool preview, PrintHost *host, StopFlag *stop)
{
    if (host) {
        const OutputSurface *previewPage = host->previewPage() ? host->previewPage() : &target;
        const OutputSurface *printer = host->printerPage() ? host->printerPage() : &target;
        host->setPreviewCaption(u"Print Preview - Font is "_s + previewPage->fontName() +
                                u", Size = "_s + plainSize(previewPage->fontSize()) +
                                u" Printer - Font is "_s + printer->fontName() + u", Size = "_s +
                                plainSize(printer->fontSize()));
    }

    StopFlag ownStop;
    StopFlag &stopFlag = stop != nullptr ? *stop : ownStop;
    stopFlag.clear();

    const double pageWidth = target.pageWidth();
    if (settings.dirColWidth > pageWidth / 1.5) {
        if (host)
            host->hideProgress();
        return Outcome::failure(u"Column Width is to large. "_s +
                                QString::number(pageWidth / 1.5 / 1440.0, 'g', 7) +
                                u" is the maximum size."_s);
    }

    PageBuffer pages(target);
    LayoutRun run{pages, document, settings, taxText};
    run.printHeading = printTableHeading;
    run.toPrinter = !preview;
    run.host = host;
    run.stop = &stopFlag;
    const OutputSurface *printer = host && host->printerPage() ? host->printerPage() : &target;
    run.colorPrinter = printer->isColor();

    std::optional<AppError> failure;
    bool stopped = false;
    bool drawn = false;
    try {
        run.top = settings.topMarginOrDefault();
        if (settings.dirColWidth == 0)
            settings.dirColWidth = toInt16(Numbers::roundHalfEven(pageWidth / 1.6));
        run.columnStart = settings.dirColWidth;
        if (settings.leftMargin == 0)
            settings.leftMargin = 1440;
        run.left = settings.leftMargin;

        run.pitch = target.fontSize() * 20.0;
        run.rowHeight = toInt16(Numbers::roundHalfEven(run.pitch));

        if (document.ledger().isEmpty()) {
            Outcome nothing;
            nothing.fail(Notice(u"There is no data to print."_s, Dialogs::Icon::Information));
            return nothing;
        }

        // Sums that cannot be worked out whole are not printed at all: the message says which
        // value will not do.
        if (const QuoteSums sums = readQuoteSums(document, taxText, run.numbers); sums.failure) {
            if (host)
                host->hideProgress();
            return Outcome::failure(sums.failure->report(printErrorLead()));
        }

        if (run.toPrinter && host)
            host->startProgress();

        drawn = true;
        run.pages = &pages;
        run.contentBottom = target.pageHeight() - PageFootRoom;
        run.continuationTop = rounded(std::min<double>(run.top, 1440) + 2 * run.pitch);
        prepareTable(run);

        layOutHeader(run);
        stopped = !layOutBody(run);
        run.setSize(8);
    } catch (const AppError &error) {
        failure = error;
    }

    // What was laid out goes on the target, also when the run failed or was stopped on the way.
    if (drawn) {
        try {
            numberPages(run);
            run.setSize(8);
            const int count = pages.pageCount();
            const int copies = host && run.toPrinter ? std::max(1, host->copies()) : 1;
            for (int copy = 0; copy < copies; ++copy) {
                if (copy > 0)
                    target.newPage();
                pages.drawOn(
                    target,
                    [host, &run](int page) {
                        return host == nullptr || !run.toPrinter || host->includesPage(page + 1);
                    },
                    [host, count](int page) {
                        if (host)
                            host->showPage(page + 1, count);
                    });
            }
            if (!failure && run.toPrinter && host)
                host->endDocument();
        } catch (const AppError &error) {
            if (!failure)
                failure = error;
        }
    }

    if (!failure) {
        if (stopped) {
            stopFlag.clear();
            return Outcome::cancelled();
        }
        if (host && drawn)
            host->finishProgress();
        return {};
    }

    Outcome outcome;
    if (failure->number() == ErrorNumber::PrinterError) {
        outcome = Outcome::failure(
            u"There has been an unrecognized error while trying to print to the selected "
            "objDisplay. Check to be sure that the objDisplay is on or that your network "
            "connection is up."_s);
    } else {
        outcome = Outcome::failure(failure->report(printErrorLead()));
        if (host)
            host->hideProgress();
    }
    if (run.toPrinter && host) {
        // What was drawn is still handed on; the outcome says the run failed.
        try {
            host->endDocument();
        } catch (const AppError &) {
        }
    }
    return outcome;
}
