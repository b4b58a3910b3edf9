#pragma once

#include <QString>

// The quote file is line based, so a one-line value (a ledger cell, a one-line header box, a
// product's item, cost or link) must never hold a line break, or it would split its row or its
// header line when the quote is read again. Each CR LF, lone CR or lone LF becomes one space;
// a text without line breaks comes back as it is, without a copy.
QString withoutLineBreaks(const QString &text);
