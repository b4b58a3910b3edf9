/*
 * Turns changes of the ledger into undo steps and works out whether the quote has unsaved changes.
 * A recorded change runs between two looks at the rows, and their difference becomes a step that
 * swaps one stretch of rows for another. The unsaved state joins the undo stack's clean point with
 * a flag raised by field edits; both lead to one method that emits only when the combined answer
 * flips.
 */
#include "quote_history.h"

#include "ledger.h"
#include "quote_document.h"

#include <algorithm>

LedgerStep::LedgerStep(const QString &name, Ledger &ledger)
    : QUndoCommand(name)
    , m_ledger(ledger)
{}

std::unique_ptr<LedgerStep> LedgerStep::between(const QString &name, Ledger &ledger,
                                                const std::vector<LedgerRow> &before,
                                                int selectedBefore)
{
    const std::vector<LedgerRow> &after = ledger.rows();
    // A command that only moved the selection changed nothing to undo.
    if (after == before)
        return nullptr;
    // Only the stretch between the rows both ends share is kept.
    size_t head = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head])
        ++head;
    // Bounded by what the head left, so no row counts twice. From A, B to A, B, B the head is 2
    // and the tail 0: the step puts one B at position 3. Unbounded, the tail would be 1 and the
    // old rows' stretch would end before it starts.
    size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    std::unique_ptr<LedgerStep> step(new LedgerStep(name, ledger));
    step->m_first = static_cast<int>(head) + 1;
    const auto stretch = [head, tail](const std::vector<LedgerRow> &rows) {
        return std::vector<LedgerRow>(rows.begin() + static_cast<std::ptrdiff_t>(head),
                                      rows.end() - static_cast<std::ptrdiff_t>(tail));
    };
    step->m_before = stretch(before);
    step->m_after = stretch(after);
    step->m_selectedBefore = selectedBefore;
    step->m_selectedAfter = ledger.selectedPosition();
    return step;
}

void LedgerStep::put(const std::vector<LedgerRow> &rows, int replaced, int selected)
{
    m_ledger.replaceRows(m_first, replaced, rows);
    // Clamped after the replacement, when the row count is the new one.
    m_ledger.select(std::min(selected, m_ledger.rowCount()));
}

void LedgerStep::undo()
{
    put(m_before, static_cast<int>(m_after.size()), m_selectedBefore);
}

void LedgerStep::redo()
{
    // QUndoStack::push calls redo at once, when the change has already run, so the first call only
    // clears the flag.
    if (m_done) {
        m_done = false;
        return;
    }
    put(m_after, static_cast<int>(m_before.size()), m_selectedAfter);
}

QuoteHistory::QuoteHistory(QuoteDocument &doc, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
{
    connect(&m_stack, &QUndoStack::cleanChanged, this, &QuoteHistory::announce);
    connect(&doc, &QuoteDocument::textChanged, this, [this](QuoteField field) {
        // The fields a quote file does not keep change nothing that Save would write.
        switch (field) {
        case QuoteField::OnePC:
        case QuoteField::TwoOrMore:
        case QuoteField::ToDay:
        case QuoteField::FileName:
            return;
        default:
            fieldChanged();
        }
    });
    connect(&doc, &QuoteDocument::logoAlignmentChanged, this, &QuoteHistory::fieldChanged);
    connect(&doc, &QuoteDocument::currencyChanged, this, &QuoteHistory::fieldChanged);
}

QuoteHistory::~QuoteHistory() = default;

void QuoteHistory::recordLedgerChange(const QString &name, const std::function<void()> &change)
{
    // A nested change runs unrecorded, as the outermost call's snapshot covers it.
    if (m_depth > 0) {
        change();
        return;
    }
    if (isLedgerHeld())
        return;
    Ledger &ledger = m_doc.ledger();
    const std::vector<LedgerRow> before = ledger.rows();
    const int selectedBefore = ledger.selectedPosition();
    const auto record = [&] {
        if (auto step = LedgerStep::between(name, ledger, before, selectedBefore))
            m_stack.push(step.release());
    };
    ++m_depth;
    try {
        change();
    } catch (...) {
        --m_depth;
        record();
        throw;
    }
    --m_depth;
    record();
}

void QuoteHistory::holdLedger(bool held)
{
    const bool before = isLedgerHeld();
    // Extra releases stop at 0, so they cannot cancel a later hold.
    m_holds = std::max(0, m_holds + (held ? 1 : -1));
    if (isLedgerHeld() != before)
        emit ledgerHeldChanged(isLedgerHeld());
}

bool QuoteHistory::isModified() const
{
    return m_fieldsChanged || !m_stack.isClean();
}

void QuoteHistory::markSaved()
{
    m_fieldsChanged = false;
    m_stack.setClean();
    // Needed when the stack was already clean: setClean then emits nothing, though the field flag
    // may have dropped.
    announce();
}

void QuoteHistory::startOver()
{
    m_stack.clear();
    markSaved();
}

void QuoteHistory::fieldChanged()
{
    // Typing the old text back does not lower this flag; only markSaved does.
    m_fieldsChanged = true;
    announce();
}

void QuoteHistory::announce()
{
    const bool modified = isModified();
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}
