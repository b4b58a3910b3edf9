#pragma once

struct LayoutRun;

// Reads the checked rows, works out the running totals, tax, total and the amounts after the
// total, the size of the table's text and its columns. Reads nothing it could fail on later.
void prepareTable(LayoutRun &run);

// The table's heading line at y: the product name and the column captions.
void printTableHeading(LayoutRun &run, double y);

// The item table, the tax and total block, and the charge and warranty rows after the total.
// Returns false when the stop flag ended the run.
bool printItemTable(LayoutRun &run);
