#pragma once

#include "quote_document.h"

#include <QLocale>
#include <QString>

#include <optional>

class Dialogs;
class SettingsStore;

// The key path and value name under which the sales-tax rate is kept between runs.
QString taxKeyPath();
QString taxValueName();

// The item the charge ADD buttons write, as the user keeps it in Options ("Charge caption"); the
// standard one while none is kept.
QString storedChargeCaption(const SettingsStore &store);
void storeChargeCaption(SettingsStore &store, const QString &caption);

// "ADD" in "PC Assembly", upper row: a charge row with the one-PC assembly charge as its cost.
void addOnePcCharge(QuoteDocument &doc, Dialogs &dialogs);
// "ADD" in "PC Assembly", lower row: a charge row with the two-or-more-PCs charge.
void addTwoOrMorePcsCharge(QuoteDocument &doc, Dialogs &dialogs);
// "ADD" on the warranty page: the warranty row with its item, cost and non-taxable mark.
void addWarrantyRow(QuoteDocument &doc, Dialogs &dialogs);

// The settings store keeps the tax rate in one form whatever the user's locale: the C locale's
// ("6.5"). A rate an earlier version wrote in the user's own form ("6,5") is read too.

// The stored tax rate as the Tax box shows it, in the given locale ("6,5" in de_DE); nothing
// when none is stored or what is stored is no number.
std::optional<QString> storedTaxRate(const SettingsStore &store, const QLocale &locale = QLocale());
// At start-up: puts the stored tax rate into the tax box in the user's locale, or stores the
// box's rate (creating the key) when none is stored.
void loadTaxRate(QuoteDocument &doc, SettingsStore &store);
// A new quote, and a quote whose file gives no rate of its own: the stored rate into the tax box
// (the box stays as it is when none is stored).
void takeStoredTaxRate(QuoteDocument &doc, const SettingsStore &store);
// The user's own edit of the tax box: stores its text, read in the user's locale, when it is a
// number (anything else leaves the last rate stored). Silent when the key is missing.
void storeTaxRate(const QuoteDocument &doc, SettingsStore &store);

// Why a box's text will not do as its field's number, in a sentence for the box's tooltip: the
// tax box needs a rate, the assembly charges and the warranty cost an amount, read as the
// printout and the ADD buttons read them; the markup and the systems count as the quote's sums
// read them (above -100 %; a whole number of systems from 1). Empty when the text is a number,
// when it is empty, and for every other field.
QString numberFieldWarning(QuoteField field, const QString &text,
                           const QLocale &locale = QLocale());
