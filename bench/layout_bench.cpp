// Speed of laying out a quote: 1,000 and more checked rows onto the preview page and into a PDF
// file, through the same engine the printer uses.
#include "bench_support.h"
#include "document/ledger.h"
#include "document/ledger_commands.h"
#include "document/quote_document.h"
#include "printing/layout_engine.h"
#include "printing/painter_surface.h"
#include "printing/preview_picture.h"
#include "printing/print_settings.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// Fills the header texts and gives every row a check mark. With a quantity of 1, the extended cost
// equals the cost: row 901 has 1.99 in both.
void fill(QuoteDocument &doc, int rows)
{
    doc.setText(QuoteField::Phrase, u"Best PCs in town"_s);
    for (int line = 1; line <= 6; ++line) {
        doc.setText(QuoteDocument::custInfo(line), u"Customer line %1"_s.arg(line));
        doc.setText(QuoteDocument::intInfo(line), u"Integrator line %1"_s.arg(line));
    }
    doc.setText(QuoteField::PCDesc, u"A quiet office PC with room to grow."_s);
    doc.setText(QuoteField::Footer, u"Prices valid for 30 days."_s);
    std::vector<LedgerRow> all(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        LedgerRow &row = all[static_cast<size_t>(i)];
        row.checked = true;
        row.setColumn(LedgerColumn::Item, u"Part number %1 of the system"_s.arg(i));
        row.setColumn(LedgerColumn::Cost, u"%1.99"_s.arg(i % 900));
        row.setColumn(LedgerColumn::Qty, u"1"_s);
        row.setColumn(LedgerColumn::ExtCost, u"%1.99"_s.arg(i % 900));
    }
    doc.ledger().appendRows(std::move(all));
    QuietDialogs dialogs;
    // Works out the totals before any timing starts. Messages counted here are lost with this
    // local QuietDialogs, so the checks at the end of the cases cover the layout alone.
    updateRunningTotals(doc.ledger(), dialogs);
}

void BM_LayoutOntoPreviewPage(benchmark::State &state)
{
    QuoteDocument doc;
    fill(doc, static_cast<int>(state.range(0)));
    QuietDialogs dialogs;
    // The same size as each recorded page, so the first page is drawn without scaling.
    QImage screen(816, 1056, QImage::Format_RGB32);
    int pages = 0;
    for (auto _ : state) {
        // As the preview window does it: every page recorded, then the first one shown.
        std::deque<PreviewPicture> recorded;
        // A deque leaves its elements in place when one is added at the end, so the surface's
        // reference to the first page and the pointers handed out later stay valid. A vector could
        // move them.
        recorded.emplace_back(QSize(816, 1056));
        PainterSurface surface(recorded.front());
        surface.setNextPage([&recorded]() -> QPaintDevice * {
            recorded.emplace_back(QSize(816, 1056));
            return &recorded.back();
        });
        PrintSettings settings;
        printQuote(doc, settings, surface, dialogs, u"6.5"_s, true);
        surface.finish();
        // The image is reused by every run, so what the previous run drew has to be cleared.
        screen.fill(Qt::white);
        QPainter painter(&screen);
        painter.drawPicture(0, 0, recorded.front());
        painter.end();
        pages = static_cast<int>(recorded.size());
    }
    state.counters["pages"] = pages;
    state.SetComplexityN(state.range(0));
    // One QuietDialogs serves all the runs, so a message in any of them marks the whole case as
    // failed.
    if (dialogs.messages != 0)
        state.SkipWithError("the layout reported a message");
}
BENCHMARK(BM_LayoutOntoPreviewPage)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Times the making of the writer and the file output along with the layout. Each run writes the
// same quote.pdf again, and the folder is removed when the case ends.
void BM_LayoutIntoPdf(benchmark::State &state)
{
    QuoteDocument doc;
    fill(doc, static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    QuietDialogs dialogs;
    for (auto _ : state) {
        QPdfWriter pdf(folder.filePath(u"quote.pdf"_s));
        // The page setup comes before the surface is made, so that it holds from the first page
        // on.
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setResolution(1200);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Declared after the writer it draws on, and so destroyed before it.
        PainterSurface surface(pdf);
        PrintSettings settings;
        printQuote(doc, settings, surface, dialogs, u"6.5"_s, false);
        surface.finish();
    }
    state.SetComplexityN(state.range(0));
    if (dialogs.messages != 0)
        state.SkipWithError("the layout reported a message");
}
BENCHMARK(BM_LayoutIntoPdf)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

// Does the steps of runBenchmarks itself, because that function makes a QCoreApplication and a
// program can have only one application object.
int main(int argc, char **argv)
{
    // Text needs fonts, and fonts need a GUI application (without a window).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is constructed, so the variable has to be set by
    // now. A value set by the user is kept.
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
