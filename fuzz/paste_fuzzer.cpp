// Pastes arbitrary text from the clipboard into a ledger, as Edit, "Paste" does. Nothing may
// crash, and the ledger never holds more rows than it can.
//
// The first byte chooses the ledger the text is pasted into (empty, or two rows with none, the
// first or the second selected); the rest, read as UTF-8, is the clipboard's text.

#include "fuzz_support.h"

#include "document/clipboard_commands.h"
#include "document/ledger.h"
#include "support/fake_clipboard.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int start = data[0] % 4;

    Ledger ledger;
    if (start > 0) {
        ledger.setText(ledger.appendRow(u"Case"_s), 1, u"45.00"_s);
        ledger.setText(ledger.appendRow(u"Board"_s), 1, u"1,234.56"_s);
        ledger.select(start - 1);
    }
    FakeClipboard clipboard;
    clipboard.content = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                          static_cast<qsizetype>(size - 1));
    CancellingDialogs dialogs;
    pasteIntoLedger(ledger, clipboard, dialogs);

    if (ledger.rowCount() > Ledger::MaxRows) {
        std::fprintf(stderr, "paste: the ledger holds %d rows\n", ledger.rowCount());
        std::abort();
    }
    return 0;
}
