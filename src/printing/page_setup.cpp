/*
 * Converts page setup values between inches as typed and 16-bit twips, keeps the chosen table
 * layout in the settings store, and applies the dialog's input to the print settings and to the
 * fonts of the printer and the preview. Typed lengths pass through leadingNumber and then
 * inchesToTwips, which raises an error for what is not finite. applyChanges runs each part as a
 * step of its own, so an error is reported and the later steps still run. A stored 0 stands for a
 * default, which the text functions show in its place.
 */
#include "page_setup.h"

#include "document/app_error.h"
#include "document/dialogs.h"
#include "document/numbers.h"
#include "document/settings_store.h"
#include "printing/output_surface.h"
#include "printing/print_settings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace PageSetup {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// ASCII digits only, unlike QChar::isDigit, because leadingNumber narrows each accepted character
// to a char.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The chosen font size; nothing chosen, or a text that is not a size, is error 380.
qreal chosenSize(const QString &text)
{
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    // The whole text must be a number here: "10pt" is refused, though leadingNumber reads 10 from
    // it. The negated comparison refuses NaN too.
    if (!ok || !(size > 0.0))
        throw AppError(ErrorNumber::InvalidPropertyValue);
    return size;
}

// Hands back the caller's own string by reference, so that string must outlive the result.
const QString &chosenName(const QString &name)
{
    if (name.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue);
    return name;
}

} // namespace

// Reads as far as the text makes a number and ignores the rest: "1 .5in" gives 1.5, "1d2" gives
// 100 and "abc" gives 0.
double leadingNumber(QStringView text)
{
    // Collect the characters that make up the number into plain ASCII, skipping blanks.
    std::string number;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    bool exponentDigits = false;
    for (const QChar c : text) {
        if (isBlank(c))
            continue;
        if (number.empty() && (c == u'+' || c == u'-')) {
            number += static_cast<char>(c.unicode());
            continue;
        }
        if (isDigit(c)) {
            number += static_cast<char>(c.unicode());
            (exponent ? exponentDigits : digits) = true;
            continue;
        }
        if (c == u'.' && !point && !exponent) {
            number += '.';
            point = true;
            continue;
        }
        // D counts as an exponent letter as well, but is stored as e, the one from_chars knows.
        // Without a digit before it, the letter ends the number.
        if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits && !exponent) {
            number += 'e';
            exponent = true;
            continue;
        }
        if (exponent && !exponentDigits && (c == u'+' || c == u'-') && number.back() == 'e') {
            number += static_cast<char>(c.unicode());
            continue;
        }
        break;
    }
    // Catches an empty text, a lone sign and a lone point, and so guarantees that front() below
    // has a character to read.
    if (!digits)
        return 0.0;
    // An exponent without digits is no exponent.
    if (exponent && !exponentDigits) {
        // "2e+" loses the plus and then the e, leaving "2"; the loop stops at the latest at a
        // digit.
        while (!number.empty() &&
               (number.back() == 'e' || number.back() == '+' || number.back() == '-'))
            number.pop_back();
    }
    // from_chars reads "." whatever the locale, but takes no plus sign.
    const bool negative = number.front() == '-';
    const char *first = number.data();
    if (number.front() == '+' || negative)
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, number.data() + number.size(), value);
    // from_chars leaves value untouched in this case, so the exponent's sign decides: "1e-999"
    // becomes 0 and "1e999" becomes HUGE_VAL.
    if (result.ec == std::errc::result_out_of_range)
        // Too small is 0; too large to hold is reported by Apply as an overflow.
        value = number.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

qint16 inchesToTwips(double inches)
{
    // 1.5 inches become 2160 twips. A qint16 ends at 32767, so about 22.75 inches is the most it
    // can hold.
    const double twips = Numbers::roundHalfEven(inches * TwipsPerInch);
    if (!std::isfinite(twips))
        raiseOverflow();
    return toInt16(twips);
}

qint16 inchTextToTwips(QStringView text)
{
    return inchesToTwips(leadingNumber(text));
}

QString twipsToInchText(double twips)
{
    // Seven digits are enough to come back to the same twips: 1000 is shown as 0.6944444, which
    // converts to 999.99994 and rounds to 1000. The decimal point is a dot in every locale, as
    // leadingNumber expects.
    const float inches = static_cast<float>(twips / TwipsPerInch);
    return QString::number(static_cast<double>(inches), 'g', 7);
}

QString topMarginText(qint16 twips)
{
    return twipsToInchText(twips != 0 ? twips : PrintSettings::DefaultTopMargin);
}

QString leftMarginText(qint16 twips)
{
    return twipsToInchText(twips != 0 ? twips : TwipsPerInch);
}

QString dirColWidthText(qint16 twips, int pageWidthTwips)
{
    // With no width stored, a page 12240 twips wide gives 7650 twips, shown as 5.3125.
    return twipsToInchText(twips != 0 ? double(twips) : pageWidthTwips / 1.6);
}

namespace {

QString tableValueName()
{
    return u"PrintTable"_s;
}

} // namespace

TableLayout storedTableLayout(const SettingsStore &store)
{
    const QString kept = store.ReadSetting(programKeyPath(), tableValueName()).toString();
    // Any text but the exact "RunningTotal", an empty one included, means the Amount layout.
    return kept == u"RunningTotal"_s ? TableLayout::RunningTotal : TableLayout::Amount;
}

void storeTableLayout(SettingsStore &store, TableLayout layout)
{
    store.CreateSettingKey(programKeyPath());
    // The texts written here must stay the same as the one storedTableLayout compares with, or a
    // saved choice is lost.
    store.WriteSetting(programKeyPath(), tableValueName(),
                       layout == TableLayout::RunningTotal ? u"RunningTotal"_s : u"Amount"_s,
                       SettingsStore::Kind::Text);
}

QString applyErrorLead()
{
    return u"There has been an unexpected error in frmOptions Apply_Changes. Error: "_s;
}

int leastTopMargin(qreal points)
{
    // The phrase at half an inch in 12 points, the date under it in 8, each half a line of the
    // table apart, and the address blocks, which start three lines above the top margin.
    const auto line = [](qreal size) {
        // A point is 20 twips; the factor 1.15 makes the line higher than the font size, and
        // rounding up keeps the estimate from falling short.
        return static_cast<int>(std::ceil(size * 20.0 * 1.15));
    };
    const int pitch = static_cast<int>(std::lround(points * 20.0));
    const int gap = static_cast<int>(std::lround(pitch / 2.0));
    // At 8 points the pitch is 160 and the gap 80, so the least margin is 720 + 276 + 80 + 184 +
    // 80 + 480 = 1820 twips.
    return 720 + line(12) + gap + line(8) + gap + 3 * pitch;
}

QString topMarginTooSmall(qreal points)
{
    // Rounded up to a hundredth of an inch so that the advised value passes the check: 1820 twips
    // give 1.27 inches, which convert back to 1829.
    const double inches = std::ceil(leastTopMargin(points) / 14.4) / 100.0;
    return u"The top margin is too small for the heading of the quote (the company phrase, the "
           "date and the addresses). Use at least %1 inches, or 0 for the default of 1.5 inches."_s
               .arg(QString::number(inches, 'f', 2));
}

void applyChanges(const ApplyInput &input, PrintSettings &settings, OutputSurface *printer,
                  OutputSurface *preview, Dialogs &dialogs)
{
    // Only AppError is caught; any other exception leaves applyChanges and skips the remaining
    // steps.
    const auto step = [&dialogs](const std::function<void()> &body) {
        try {
            body();
        } catch (const AppError &error) {
            dialogs.warn(error.report(applyErrorLead()));
        }
    };

    // The numbers: a failed conversion leaves the stored value as it was.
    step([&] {
        const qint16 top = inchTextToTwips(input.top);
        const double points =
            leadingNumber(input.fontSize) > 0 ? leadingNumber(input.fontSize) : 8.25;
        // 0 is let through because it asks for the default. The return leaves only this step, so
        // the old top margin stays while the other values are still applied.
        if (input.refuseSmallTop && top != 0 && top < leastTopMargin(points)) {
            dialogs.warn(topMarginTooSmall(points));
            return;
        }
        settings.topMargin = top;
    });
    step([&] { settings.bottomMargin = inchTextToTwips(input.bottom); });
    step([&] { settings.leftMargin = inchTextToTwips(input.left); });
    step([&] { settings.rightMargin = inchTextToTwips(input.right); });
    step([&] { settings.dirColWidth = inchTextToTwips(input.dirColWidth); });

    // The printer's font, in three steps.
    step([&] {
        // The name is checked even without a printer, so a missing choice is reported either way.
        // Size and style have their own steps and are still set after that.
        const QString &name = chosenName(input.fontName);
        if (printer)
            printer->setFontName(name);
    });
    step([&] {
        const qreal size = chosenSize(input.fontSize);
        if (printer)
            printer->setFontSize(size);
    });
    step([&] {
        if (printer)
            printer->setFontStyle(input.bold, input.italic, input.underline);
    });

    // The preview page's font in one step: it stops at the first missing choice.
    step([&] {
        const QString &name = chosenName(input.fontName);
        if (preview)
            preview->setFontName(name);
        // A bad size is found only after the name has been set, so the preview then keeps its new
        // name but its old size and style.
        const qreal size = chosenSize(input.fontSize);
        if (preview) {
            preview->setFontSize(size);
            preview->setFontStyle(input.bold, input.italic, input.underline);
        }
    });
}

} // namespace PageSetup
