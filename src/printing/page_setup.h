#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

class Dialogs;
class OutputSurface;
class SettingsStore;
struct PrintSettings;
enum class TableLayout;

// The page setup's arithmetic and its Apply: the boxes hold inches, PrintSettings hold twips.
namespace PageSetup {

constexpr int TwipsPerInch = 1440;
// The page width used for the column width default when there is no printer: 8.5 inches.
constexpr int DefaultPageWidth = 12240;

// The number a text starts with: blanks anywhere are skipped, "." is always the decimal point,
// an optional sign and exponent are read, and the number ends at the first character that
// cannot continue it. A text that does not start with a number gives 0.
double leadingNumber(QStringView text);

// Inches to whole twips, halves to the even neighbour; beyond 16 bits is error 6.
qint16 inchesToTwips(double inches);
// leadingNumber, then inchesToTwips.
qint16 inchTextToTwips(QStringView text);

// Twips as the inch text the boxes show: a single-precision value with up to seven
// significant digits and no trailing zeros (7650 gives "5.3125", 2160 "1.5", 1440 "1").
QString twipsToInchText(double twips);

// What the boxes show for a stored value; 0 shows the default (1.5 inches, 1 inch, the page
// width divided by 1.6).
QString topMarginText(qint16 twips);
QString leftMarginText(qint16 twips);
QString dirColWidthText(qint16 twips, int pageWidthTwips);

// The dialog's controls as Apply reads them. An empty font name or size means nothing is
// chosen in that list.
struct ApplyInput
{
    QString top;
    QString bottom;
    QString left;
    QString right;
    QString dirColWidth;
    QString fontName;
    QString fontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The dialog refuses a top margin too small for the quote's heading; tavisk-cli takes any.
    bool refuseSmallTop = false;
};

// The least top margin (twips) that leaves room above the address blocks for the company phrase
// and the date under it, at the given font size, and the message that refuses a smaller one.
int leastTopMargin(qreal points);
QString topMarginTooSmall(qreal points);

// The item table's layout as the user keeps it ("Table" in the page setup); Amount while none
// is kept or what is kept is no layout.
TableLayout storedTableLayout(const SettingsStore &store);
void storeTableLayout(SettingsStore &store, TableLayout layout);

// The report lead of a failed step.
QString applyErrorLead();

// Copies the controls into the settings and onto the two surfaces, step by step: the five
// numbers, then the printer's font name, size and style, then the preview page's font name,
// size and style as one step. Each step traps its own failure, reports it as a warning and
// keeps that step's previous value; the next step still runs. A null surface is skipped.
// No font or no size chosen is error 380, "Invalid property value". A top margin below
// leastTopMargin is refused with its own message when the input says so.
void applyChanges(const ApplyInput &input, PrintSettings &settings, OutputSurface *printer,
                  OutputSurface *preview, Dialogs &dialogs);

} // namespace PageSetup
