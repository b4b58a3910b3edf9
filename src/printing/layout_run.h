#pragma once

#include "document/numbers.h"

#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class OutputSurface;
class PageBuffer;
class PrintHost;
class QuoteDocument;
class StopFlag;
struct PrintSettings;
struct QuoteTotals;

// The columns of the item table, in twips from the page's left edge: each cell's left boundary
// and the table's right edge. The running-total layout has them in this order: item, price
// (cost), quantity, running total; the Amount layout has item, quantity, price (cost), amount
// (running).
struct TableColumns
{
    int item = 0;
    int cost = 0;
    int quantity = 0;
    int running = 0;
    int right = 0;
};

// The state of one run of printQuote, shared with the item table: where it draws, the page
// setup in twips, the places taken and the paging.
struct LayoutRun
{
    LayoutRun(OutputSurface &target, const QuoteDocument &document, const PrintSettings &settings,
              const QString &taxText)
        : target(target)
        , document(document)
        , settings(settings)
        , taxText(taxText)
    {}

    // Where the run draws: the pages it keeps until it knows how many there are.
    OutputSurface &target;
    const QuoteDocument &document;
    const PrintSettings &settings;
    QString taxText;
    bool toPrinter = false;
    bool colorPrinter = false;
    PrintHost *host = nullptr;
    // Set by Stop: the run ends after the table row it is drawing.
    StopFlag *stop = nullptr;
    NumberFormat numbers{QLocale()};

    // The page setup's values after their defaults, in twips: the top margin (T), the left
    // margin (L) and the directory column width (D), where the columns after the item start.
    qint16 top = 0;
    qint16 left = 0;
    qint16 columnStart = 0;
    // The line pitch (P), the starting font size in twips, and a table row's height (H), P
    // rounded.
    double pitch = 0;
    qint16 rowHeight = 0;
    qint16 blockLines = 0;
    qint32 rowY = 0;
    int checkedCount = 0;

    // Pages: nullptr when the run draws on one endless page (printParagraph on its own).
    PageBuffer *pages = nullptr;
    // How far the output has moved down from the places the rules give, because something above
    // took more room or a new page began (twips, added to the rules' y).
    int shift = 0;
    // Where output starts on a page after the first, below the repeated table heading, and where
    // it must end on every page.
    int continuationTop = 1440;
    int contentBottom = 0;
    // The size (points) the table's text is drawn at: its lines fit the rows' pitch.
    qreal tableSize = 8;
    TableColumns columns;
    // The table's rows as printed, worked out before anything is drawn, and the tax's label.
    std::shared_ptr<QuoteTotals> table;
    QString taxLabel;
    // Whether the optional rows' table is being printed (its heading heads a new page).
    bool inOptions = false;
    // The places taken on the first page so far, for what is placed after them.
    std::vector<QRectF> taken;
    // What heads each page after the first: the item table's heading, its top at y.
    std::function<void(LayoutRun &run, double y)> printHeading;

    // A value of the rules' y moved to where it falls now, but never above least; what moved
    // it moves everything after it too.
    double place(double ruleY, double least);
    // A block of the given height starting at y: on a new page when it does not fit on this one
    // (and does not start a page already). Returns where it starts.
    double keepTogether(double y, double height);
    // Starts a new page with the heading (printHeading) at its top.
    void startPage();
    bool onNewPage(double y) const;
    void setSize(qreal points);
};
