/*
 * Fills a quote document with one fixed quote and returns the row costs that must stay off the
 * paper. The header fields are set first, then a loop sends one row per index through the local
 * add, which writes the row to the ledger and collects its cost. The fields have to come first
 * because add reads the warranty item's text back from the document to settle the row's kind. Rows
 * are appended in loop order, so the two included rows land directly after their bundle.
 */
#pragma once

#include "document/decimal.h"
#include "document/ledger.h"
#include "document/ledger_editing.h"
#include "document/numbers.h"
#include "document/quote_document.h"
#include "document/quote_totals.h"
#include "document/row_facts.h"

#include <QString>

#include <functional>
#include <vector>

// A quote as an integrator sends it: 40 rows with a markup of 18 %, two parts with prices of
// their own, a bundle (a row with two rows included in it), an optional row, a discount, a
// charge, an untaxed warranty and a free row, for 3 systems at 6.5 %. Its numbers are in the C
// locale's form, which the American locale reads too. Gives the costs that differ from their
// rows' prices: none of them may be printed.
inline std::vector<Decimal> fillPricedQuote(QuoteDocument &doc, const QString &description)
{
    using namespace Qt::StringLiterals;
    doc.setText(QuoteField::Phrase, u"Builders of fine PCs"_s);
    doc.setText(QuoteField::Date, u"12/01/2026"_s);
    doc.setText(QuoteField::QuoteNumber, u"Q-2026-0042"_s);
    doc.setText(QuoteField::ValidUntil, u"12/31/2026"_s);
    doc.setText(QuoteField::Markup, u"18"_s);
    doc.setText(QuoteField::Systems, u"3"_s);
    doc.setText(QuoteField::Tax, u"6.5"_s);
    const QStringList customer = {u"Ann Smith"_s,   u"Smith & Sons"_s, u"1 Main St"_s,
                                  u"Springfield"_s, u"555-0100"_s,     u"555-0101"_s};
    // The fields count from 1 and the list from 0: i = 2 stores "Smith & Sons" through custInfo
    // and "SMITH & SONS" through intInfo.
    for (int i = 1; i <= 6; ++i) {
        doc.setText(QuoteDocument::custInfo(i), customer[i - 1]);
        doc.setText(QuoteDocument::intInfo(i), customer[i - 1].toUpper());
    }
    doc.setText(QuoteField::PCDesc, description);
    doc.setText(QuoteField::ProductID, u"Office 3000"_s);
    doc.setText(QuoteField::Footer, u"Thank you"_s);
    doc.setText(QuoteField::WarStatement, u"One year parts and labor."_s);
    doc.setText(QuoteField::WarItem, u"Extended warranty"_s);

    Ledger &ledger = doc.ledger();
    std::vector<Decimal> hidden;
    const auto add = [&](const QString &item, const QString &cost, const QString &qty,
                         const std::function<void(RowFacts &)> &change = {}) {
        const int position = ledger.appendRow(item);
        setRowKind(
            ledger, position,
            kindByText(item, cost, doc.text(QuoteField::WarItem), NumberFormat(QLocale::c())));
        ledger.setText(position, LedgerColumn::Cost, cost);
        ledger.setText(position, LedgerColumn::Qty, qty);
        ledger.setChecked(position, true);
        // This is a copy, so a change to it reaches the ledger only through setFacts below.
        RowFacts facts = ledger.row(position).facts;
        if (change) {
            change(facts);
            ledger.setFacts(position, facts);
        }
        // Only rows of the kind Part are collected, and a cost that starts with 0, like the free
        // row's, is passed over. The result of fromPlain is dereferenced unchecked, so a cost must
        // be a plain number such as 1000.37.
        if (facts.kind == RowKind::Part && !cost.startsWith(u'0'))
            hidden.push_back(*Decimal::fromPlain(cost.toStdString()));
    };
    for (int i = 0; i < 40; ++i) {
        // Of the ordinary rows, 3, 10, 17, 24 and 31 get two pieces; the special rows mostly bring
        // their own quantity. The costs climb by 7 a row from 1000.37, so row 5 costs 1035.37
        // against its own price of 1250.
        const QString qty = i % 7 == 3 ? u"2"_s : u"1"_s;
        const QString cost = QString::number(1000 + 7 * i) + u".37"_s;
        switch (i) {
        case 5:
            add(u"Monitor, own price"_s, cost, qty,
                [](RowFacts &f) { f.ownPrice = Decimal::fromPlain("1250"); });
            break;
        case 9:
            add(u"Keyboard, own price"_s, cost, qty,
                [](RowFacts &f) { f.ownPrice = Decimal::fromPlain("999.99"); });
            break;
        case 12:
            add(u"Workstation bundle"_s, u"400.45"_s, u"1"_s);
            break;
        case 13:
            add(u"Bundled licence"_s, u"200.10"_s, u"1"_s, [](RowFacts &f) { f.included = true; });
            break;
        case 14:
            add(u"Bundled cable"_s, u"150.20"_s, u"1"_s, [](RowFacts &f) { f.included = true; });
            break;
        case 20:
            add(u"Spare power supply"_s, u"89.90"_s, u"2"_s,
                [](RowFacts &f) { f.optional = true; });
            break;
        case 25:
            add(u"Loyalty discount"_s, u"-50"_s, u"1"_s);
            break;
        case 37:
            add(u"Assembly, Devilery, and Setup Charges"_s, u"340"_s, u"1"_s);
            break;
        case 38:
            add(u"Extended warranty"_s, u"99"_s, QString());
            break;
        case 39:
            add(u"Free mouse pad"_s, u"0"_s, u"1"_s);
            break;
        default:
            add(u"Part number %1"_s.arg(i + 1), cost, qty);
        }
    }
    return hidden;
}
