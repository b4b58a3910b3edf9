#pragma once

#include <QString>

class Dialogs;
class QuoteDocument;

// The logo line of a quote file: an empty path clears the logo; a path that exists is loaded
// (a file that is no picture keeps the picture shown, the path is recorded); a missing file
// asks for another picture, and a cancel goes on without a logo. Never stops the reading.
void loadQuoteLogo(QuoteDocument &doc, Dialogs &dialogs, const QString &path);

// A click on the logo box: the picture chosen becomes the logo. Cancelling changes nothing; a
// file that is no picture is reported and leaves the logo as it was.
void chooseLogo(QuoteDocument &doc, Dialogs &dialogs);
