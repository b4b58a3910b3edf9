#pragma once

#include <QString>

struct LayoutRun;

// The item table, the tax and total block, and the charge and warranty rows after the total.
// Returns false when StopRequested ended the run (the document is then ended).
bool Print_Items(LayoutRun &run);

// Where a money ("##,##0.00") or dollar ("$##,##0.00") amount starts so that it ends near the
// right edge; previousWidth is the width of the amount aligned before it and is updated.
int alignMoney(const QString &amount, int rightEdge, int &previousWidth);
int alignDollars(const QString &amount, int rightEdge, int &previousWidth);

// The Item text as printed in a column of (D - L) twips; whole when it fits.
QString truncateItem(const QString &item, qreal textWidth, int D, int L, bool &whole);
