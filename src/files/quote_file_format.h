#pragma once

#include "document/quote_document.h"

#include <QString>
#include <QStringView>

#include <optional>

// The marks of a quote file (.vlt) that the reader and the writer share. A file is, line by
// line: the logo's alignment by name, the logo's path, the date, six customer lines, the
// phrase, six integrator lines, the PC description, the product ID, the footer, the warranty
// statement, the warranty item and its cost, each group after its marker line, then one line
// for each item row.
namespace QuoteFileFormat {

// The logo's alignment, the first line: also the names of the General page's alignment buttons.
inline constexpr QStringView AlignLeft = u"optLeft";
inline constexpr QStringView AlignCenter = u"optCent";
inline constexpr QStringView AlignRight = u"optRight";

// The marker lines, in the order they stand in the file.
inline constexpr QStringView StartCompanyPhrase = u"~~Start Company Phrase~~";
inline constexpr QStringView StartIntegratorInfo = u"~~Start Integrator Info~~";
inline constexpr QStringView StartPCDescription = u"~~Start PC Description~~";
inline constexpr QStringView ProductID = u"~~Product ID~~";
inline constexpr QStringView StartFooter = u"~~Start Footer~~";
inline constexpr QStringView WarrantyStatement = u"~~Warranty Statement~~";
inline constexpr QStringView StandardWarrantyItem = u"~~Standard Warranty Item~~";
inline constexpr QStringView StartData = u"~~Start Data~~";

// The fifth field of a checked item row.
inline constexpr QStringView Checked = u"~CHECKED~";

// The name the file gives an alignment.
inline QString alignmentName(LogoAlignment alignment)
{
    switch (alignment) {
    case LogoAlignment::Center:
        return AlignCenter.toString();
    case LogoAlignment::Right:
        return AlignRight.toString();
    case LogoAlignment::Left:
        break;
    }
    return AlignLeft.toString();
}

// The alignment a name stands for; nothing for a line that names none.
inline std::optional<LogoAlignment> alignmentNamed(QStringView name)
{
    if (name == AlignLeft)
        return LogoAlignment::Left;
    if (name == AlignCenter)
        return LogoAlignment::Center;
    if (name == AlignRight)
        return LogoAlignment::Right;
    return std::nullopt;
}

} // namespace QuoteFileFormat
