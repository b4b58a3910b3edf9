#pragma once

#include "document/quote_document.h"
#include "files/quote_browser_grid.h"
#include "files/quote_file_reader.h"
#include "files/quote_open.h"
#include "support/scripted_dialogs.h"

#include <QString>

// A quote file read as File, "Open Quote" reads it and loaded into the ledger.
struct OpenedQuote
{
    explicit OpenedQuote(const QString &path)
    {
        readQuoteFile(doc, grid, dialogs, path);
        loadRowsIntoLedger(grid, doc.ledger(), dialogs);
    }
    QuoteDocument doc;
    QuoteBrowserGrid grid;
    ScriptedDialogs dialogs;
};
