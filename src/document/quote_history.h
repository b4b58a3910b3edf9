#pragma once

#include "ledger_row.h"

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

class Ledger;
class QuoteDocument;

// One step of the ledger's history: what a command did to the rows and the selection, kept as
// the stretch of rows it changed, before and after. Undo puts the stretch back as it was, redo
// as the command left it; the running totals are part of the rows, so they come back with them.
class LedgerStep : public QUndoCommand
{
public:
    // The step a change made, from the ledger's rows and selection before it; nullptr when the
    // rows are as they were.
    static std::unique_ptr<LedgerStep> between(const QString &name, Ledger &ledger,
                                               const std::vector<LedgerRow> &before,
                                               int selectedBefore);

    void undo() override;
    void redo() override;

private:
    LedgerStep(const QString &name, Ledger &ledger);
    void put(const std::vector<LedgerRow> &rows, int replaced, int selected);

    Ledger &m_ledger;
    int m_first = 1;
    std::vector<LedgerRow> m_before;
    std::vector<LedgerRow> m_after;
    int m_selectedBefore = 0;
    int m_selectedAfter = 0;
    // The command has already done what the first redo would do.
    bool m_done = true;
};

// The open quote's history: the undo stack of the ledger's changes, and whether the quote holds
// changes that are not saved yet. A change is unsaved while the ledger's history is away from
// the point where the quote was last saved or opened, or once a field that the quote file keeps
// was changed since then (the header boxes keep their own undo).
class QuoteHistory : public QObject
{
    Q_OBJECT

public:
    explicit QuoteHistory(QuoteDocument &doc, QObject *parent = nullptr);
    ~QuoteHistory() override;

    QUndoStack &undoStack() { return m_stack; }

    // Runs a change of the ledger as one step named name ("Delete Row"); when it changed
    // anything, the step goes on the undo stack. A change that fails part-way still records
    // what it did before its error goes on. Steps recorded inside a step belong to it.
    void recordLedgerChange(const QString &name, const std::function<void()> &change);

    // While the ledger is held (a price refresh waits for its pages and will set costs by
    // position), it must not change: the window turns the commands that change it off, and a
    // change asked for all the same is not run. Holds count; the last release lets it go.
    void holdLedger(bool held);
    bool isLedgerHeld() const { return m_holds > 0; }

    bool isModified() const;
    // The quote is as its file holds it now: after Save, or after it was read.
    void markSaved();
    // A new quote: no steps to undo, nothing unsaved.
    void startOver();

signals:
    void modifiedChanged(bool modified);
    void ledgerHeldChanged(bool held);

private:
    void fieldChanged();
    void announce();

    QuoteDocument &m_doc;
    QUndoStack m_stack;
    int m_depth = 0;
    int m_holds = 0;
    bool m_fieldsChanged = false;
    bool m_modified = false;
};
