// Speed of Edit, "Paste" and "Copy": a spreadsheet's block of lines into a ledger of quote rows.
#include "bench_support.h"
#include "document/clipboard.h"
#include "document/clipboard_commands.h"
#include "document/ledger.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the text and HTML in two strings, so the cases need no desktop clipboard and run under the
// QCoreApplication that runBenchmarks makes.
class HeldClipboard : public Clipboard
{
public:
    // True even when the held text is empty, as it is after clear().
    bool hasText() const override { return true; }
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    void setTextAndHtml(const QString &text, const QString &html) override
    {
        m_text = text;
        m_html = html;
    }
    void clear() override { m_text.clear(); }

private:
    QString m_text;
    QString m_html;
};

// Typical rows, a few of whose costs are not numbers.
void fill(Ledger &ledger, int rows)
{
    std::vector<LedgerRow> all = typicalRows(rows);
    // Rows 0, 13, 26 and so on: 77 of 1,000 rows, and none when the ledger starts empty.
    for (size_t i = 0; i < all.size(); i += 13)
        all[i].setColumn(LedgerColumn::Cost, u"call"_s);
    ledger.appendRows(std::move(all));
}

// Tab-separated lines as a spreadsheet copies them, with CR LF line ends.
QString block(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += u"Pasted part %1, black\t%2.49\r\n"_s.arg(i).arg(i % 700);
    return text;
}

void BM_PasteBlock(benchmark::State &state)
{
    const int ledgerRows = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    HeldClipboard clipboard;
    clipboard.setText(block(lines));
    QuietDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        // The paste adds rows, so without a fresh ledger the count checked below would be wrong
        // from the second run on. Making and discarding it falls in the paused time.
        auto ledger = std::make_unique<Ledger>();
        fill(*ledger, ledgerRows);
        state.ResumeTiming();
        pasteIntoLedger(*ledger, clipboard, dialogs);
        state.PauseTiming();
        if (ledger->rowCount() != ledgerRows + lines || dialogs.messages != 0)
            state.SkipWithError("the block was not appended whole");
        ledger.reset();
        state.ResumeTiming();
    }
}
// Rows already there, then lines pasted: 1,000 + 10,000 makes 11,000 rows, while 0 + 32,767 starts
// from an empty ledger.
BENCHMARK(BM_PasteBlock)->Args({1000, 10000})->Args({0, 32767})->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State &state)
{
    Ledger ledger;
    fill(ledger, static_cast<int>(state.range(0)));
    HeldClipboard clipboard;
    for (auto _ : state)
        copyLedger(ledger, clipboard);
}
BENCHMARK(BM_Copy)->Arg(1000)->Arg(Ledger::MaxRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
