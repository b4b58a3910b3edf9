/*
 * Presents the ledger's rows to a Qt view and turns the user's edits into ledger changes. Cells
 * are read from the ledger at each request; data hands the two columns beyond the ledger's own to
 * priceData, which derives them from the row's cost, its facts and the quote's markup. Edits go
 * from setData through runChange to the ledger, and the ledger's signals, forwarded by the
 * constructor's connections, tell the view what to redraw. Ledger positions are one higher than
 * model rows, so each crossing between the two adds or subtracts one.
 */
#include "ledger_model.h"

#include "app_error.h"
#include "ledger.h"
#include "ledger_commands.h"
#include "ledger_editing.h"
#include "quote_sums.h"
#include "row_pricing.h"

#include <QColor>
#include <QFont>

using namespace Qt::StringLiterals;

namespace {

bool holdsANumber(int column)
{
    return column == LedgerColumn::Cost || column == LedgerColumn::Qty;
}

// Whether a Cost or Qty. text will not do as a number: the empty text is no fault.
bool isNoNumber(const NumberFormat &numbers, const QString &text)
{
    // More digits than a number holds is no number either.
    return !text.trimmed().isEmpty() && !numbers.readQuietly(text);
}

// Why a Cost or Qty. text is no number, with the number it likely means, written as the column
// shows it in the user's locale.
QString noNumberWarning(const NumberFormat &numbers, int column, const QString &text)
{
    const bool cost = column == LedgerColumn::Cost;
    const QString sentence = cost ? u"The cost must be an amount, such as %1"_s.arg(
                                        numbers.money(*Decimal::fromPlain("45")))
                                  : u"The quantity must be a number, such as %1"_s.arg(
                                        numbers.plain(*Decimal::fromPlain("2")));
    // In a locale that writes "1,234.56", the cost "12,50" fails as a number because its last
    // group has two digits; read with point and comma swapped it is 12.50, which becomes the
    // suggestion.
    std::optional<Decimal> likely;
    try {
        likely = numbers.readOtherForm(text);
    } catch (const AppError &) {
        // Too many digits in the other form as well: no suggestion.
    }
    if (!likely)
        return sentence + u'.';
    return u"%1; did you mean %2?"_s.arg(sentence,
                                         cost ? numbers.money(*likely) : numbers.plain(*likely));
}

} // namespace

// The ledger is kept by reference and must outlive the model's use of it. Passing this as the
// context of each connection ends the connection when the model is destroyed.
LedgerModel::LedgerModel(Ledger &ledger, QObject *parent)
    : QAbstractTableModel(parent)
    , m_ledger(ledger)
    , m_numbers(QLocale())
{
    // Ledger positions count from 1, model rows from 0.
    connect(&ledger, &Ledger::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first - 1, last - 1); });
    // Qt requires each begin call to be paired with its end call, with the row count changing in
    // between, so the ledger has to signal both before and after it changes.
    connect(&ledger, &Ledger::rowsInserted, this, [this] { endInsertRows(); });
    connect(&ledger, &Ledger::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first - 1, last - 1); });
    connect(&ledger, &Ledger::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(&ledger, &Ledger::aboutToReset, this, [this] { beginResetModel(); });
    connect(&ledger, &Ledger::reset, this, [this] { endResetModel(); });
    // The whole width is reported, Price and Margin included, because both depend on the row. A
    // change to ledger row 3 alone is announced as model row 2, columns 0 to 9.
    connect(&ledger, &Ledger::rowsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
    });
}

int LedgerModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_ledger.rowCount();
}

int LedgerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LedgerView::Count;
}

QVariant LedgerModel::data(const QModelIndex &index, int role) const
{
    // The check also rejects an index of another model or one out of range, so the position passed
    // to the ledger below lies within its rows.
    if (!index.isValid() || !checkIndex(index))
        return {};
    const LedgerRow &row = m_ledger.row(index.row() + 1);
    // This must come before the switch: LedgerRow::column holds eight texts and would throw for
    // Price or Margin.
    if (index.column() >= LedgerColumn::Count)
        return priceData(row, index.column(), role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The Non-Taxable column shows its box only.
        if (index.column() == LedgerColumn::NonTaxable)
            return {};
        return row.column(index.column());
    case Qt::CheckStateRole:
        if (index.column() == LedgerColumn::Item)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        // The box says "not taxed", so its state is the reverse of isTaxed; setData reverses it
        // back. Asking isTaxed rather than reading the cell's text also covers rows whose kind
        // decides.
        if (index.column() == LedgerColumn::NonTaxable)
            return isTaxed(row) ? Qt::Unchecked : Qt::Checked;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() != LedgerColumn::Item && index.column() != LedgerColumn::Link)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        // An included row's item is in italics: it prints as part of the row above.
        if (index.column() == LedgerColumn::Item && row.facts.included) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::ToolTipRole: {
        if (index.column() == LedgerColumn::Item) {
            // An optional row's item is grey: it is printed apart, outside the total.
            if (role == Qt::ForegroundRole)
                return row.facts.optional ? QVariant(QColor(Qt::gray)) : QVariant();
            // Included is tested before optional, so a row that is both shows the first hint only.
            if (role == Qt::ToolTipRole && row.facts.included)
                return u"Included in the row above"_s;
            if (role == Qt::ToolTipRole && row.facts.optional)
                return u"Optional: printed apart from the total"_s;
            return {};
        }
        const QString &text = row.column(index.column());
        // An empty cell passes as well, so a row without a cost or quantity is not tinted.
        if (!holdsANumber(index.column()) || !isNoNumber(m_numbers, text))
            return {};
        // The red tint of the quote's number boxes: dark red text, readable on any theme.
        if (role == Qt::BackgroundRole)
            return QColor(0xff, 0xe0, 0xe0);
        if (role == Qt::ForegroundRole)
            return QColor(0x8b, 0x00, 0x00);
        return noNumberWarning(m_numbers, index.column(), text);
    }
    default:
        return {};
    }
}

// Writes one edit to the ledger. An edit that leaves the value as it was returns true without
// calling runChange, so it makes no step in the quote's history.
bool LedgerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index))
        return false;
    const int position = index.row() + 1;
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == LedgerColumn::Item) {
        const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
        if (m_ledger.isChecked(position) == checked)
            return true;
        runChange(checked ? u"Check Row"_s : u"Uncheck Row"_s,
                  [&] { m_ledger.setChecked(position, checked); });
        // Sent after the change has been handed to runChange, and only when the box really
        // changed; the position counts from 1.
        emit checkToggledByUser(position);
        return true;
    }
    if (role == Qt::CheckStateRole && column == LedgerColumn::NonTaxable) {
        // A ticked box means untaxed, hence the unequal sign.
        const bool taxed = value.value<Qt::CheckState>() != Qt::Checked;
        if (isTaxed(m_ledger.row(position)) != taxed)
            runChange(u"Edit Non-Taxable"_s, [&] { setRowTaxed(m_ledger, position, taxed); });
        return true;
    }
    if (role == Qt::EditRole && column == LedgerView::Price) {
        const LedgerRow &row = m_ledger.row(position);
        const TypedPrice typed = readTypedPrice(row.facts.kind, value.toString(), m_numbers);
        if (!typed.accepted) {
            // The ledger is left untouched, and the listener gets the cell and the reason.
            emit entryRefused(index, typed.warning);
            return false;
        }
        // Stepping through the cell gives back the price it showed: that is no price of the
        // row's own, and the row goes on following the markup.
        const std::optional<Decimal> cost = m_numbers.readQuietly(row.column(LedgerColumn::Cost));
        if (!row.facts.ownPrice && typed.price && cost &&
            *typed.price == rowPrice(row.facts, *cost, m_markup))
            return true;
        // Two optionals are compared: an accepted entry without a price removes the row's own
        // price, and on a row that has none it changes nothing.
        if (typed.price != row.facts.ownPrice)
            runChange(u"Edit Price"_s, [&] { setRowOwnPrice(m_ledger, position, typed.price); });
        return true;
    }
    if (role == Qt::EditRole && isTypedInPlace(column)) {
        const QString text = value.toString();
        // Ext. Cost is worked out inside setLedgerCell, so it belongs to the same step as the
        // typed cost or quantity.
        if (m_ledger.text(position, column) != text)
            runChange(u"Edit "_s + columnCaption(column),
                      [&] { setLedgerCell(m_ledger, position, column, text); });
        return true;
    }
    return false;
}

// Works out a Price or Margin cell at each call from the row and the markup; nothing is stored, so
// setQuoteMarkup need only announce the cells again.
QVariant LedgerModel::priceData(const LedgerRow &row, int column, int role) const
{
    const std::optional<Decimal> cost = m_numbers.readQuietly(row.column(LedgerColumn::Cost));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // The values the rows sort by; the margin also in percent of the price.
        const std::optional<Decimal> value = workedOutValue(row, column, m_markup, m_numbers);
        if (!value)
            return {};
        QString text = m_numbers.money(*value);
        // An unreadable cost counts as zero here. The percentage below uses the cost itself, so it
        // relies on workedOutValue giving no margin when the cost cannot be read.
        const Decimal price = rowPrice(row.facts, cost.value_or(Decimal()), m_markup);
        // A price of zero gets no percentage, which would divide by zero. With a cost of 75 and a
        // price of 100, (100 - 75) * 100 / 100 gives 25 percent.
        if (column == LedgerView::Margin && !price.isZero())
            text += u" ("_s +
                    m_numbers.plain(
                        ((price - *cost) * *Decimal::fromPlain("100")).dividedBy(price, 1)) +
                    u"%)"_s;
        return text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        // A price of the row's own, or by its own markup, stands out from those of the quote's.
        if (column != LedgerView::Price || (!row.facts.ownPrice && !row.facts.ownMarkup))
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::ToolTipRole:
        if (column != LedgerView::Price)
            return {};
        // The row's own price is tested first, so the hint does not mention an own markup while
        // such a price is set.
        if (row.facts.ownPrice)
            return u"The row's own price; clear it to give the row its markup again."_s;
        if (row.facts.ownMarkup)
            return u"The cost plus the row's own markup of %1%."_s.arg(
                m_numbers.plain(*row.facts.ownMarkup));
        return {};
    default:
        return {};
    }
}

void LedgerModel::setQuoteMarkup(const Decimal &markup)
{
    if (markup == m_markup)
        return;
    m_markup = markup;
    // An empty ledger has no last row to name. Only Price and Margin follow the markup, so the
    // other columns are not announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, LedgerView::Price), index(rowCount() - 1, LedgerView::Margin));
}

// The changes made in setData capture its local variables by reference, so a runner must call
// change before it returns and must not keep it for later.
void LedgerModel::runChange(const QString &stepName, const std::function<void()> &change)
{
    if (m_runChange)
        m_runChange(stepName, change);
    else
        change();
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return columnCaption(section);
    // Row headings count from 1, like the ledger's positions.
    return section + 1;
}

// These flags decide which cells the view offers for ticking or typing, so they must agree with
// the columns setData accepts.
Qt::ItemFlags LedgerModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == LedgerColumn::Item || index.column() == LedgerColumn::NonTaxable)
        flags |= Qt::ItemIsUserCheckable;
    if (isTypedInPlace(index.column()) || index.column() == LedgerView::Price)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QString LedgerModel::columnCaption(int column)
{
    // The order follows the column numbers of LedgerColumn and then LedgerView, so a new column
    // needs its caption at its own number. The captions also name history steps, such as "Edit
    // Cost".
    static const char16_t *const captions[LedgerView::Count] = {
        u"Item", u"Cost",        u"Running Total", u"Qty.",  u"Ext. Cost", u"Ext Running Total",
        u"Link", u"Non-Taxable", u"Price",         u"Margin"};
    // A header section outside the table gets an empty caption instead of reading past the array.
    if (column < 0 || column >= LedgerView::Count)
        return {};
    return QString::fromUtf16(captions[column]);
}
