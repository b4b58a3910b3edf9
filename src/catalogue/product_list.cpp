/*
 * Keeps the products in a deque and serves it to views as a flat table. Callers count rows from 1
 * while Qt's indexes count from 0, so each crossing between the two shifts by one. The text,
 * currency and check setters go through at(), which refuses a bad position before anything
 * changes, and then announce the row through rowChanged(). A tick made in a view arrives through
 * setData(), which stores it with setChecked() and then emits checkChangedByUser; setChecked() and
 * checkAll() called directly don't emit that signal.
 */
#include "product_list.h"

#include "document/app_error.h"
#include "document/currency.h"
#include "document/line_breaks.h"
#include "document/numbers.h"

using namespace Qt::StringLiterals;

Decimal productPrice(const ProductRow &product, const NumberFormat &numbers)
{
    QStringView cost = QStringView(product.cost).trimmed();
    if (cost.startsWith(u'$'))
        cost = cost.mid(1);
    return numbers.toNumber(cost);
}

ProductList::ProductList(QObject *parent)
    : QAbstractTableModel(parent)
    , m_quoteCurrency(Currency::Default.toString())
{}

ProductRow &ProductList::at(int position)
{
    // The reference handed back lasts only until the next insert or clear, as inserting into a
    // deque invalidates references to its elements.
    if (position < 1 || position > count())
        raiseError(ErrorNumber::NoSuchListPosition);
    return m_rows[static_cast<size_t>(position - 1)];
}

const ProductRow &ProductList::row(int position) const
{
    // The cast lets both accessors share one range check; at() itself changes nothing, and the row
    // is const again for the caller.
    return const_cast<ProductList *>(this)->at(position);
}

void ProductList::rowChanged(int position)
{
    emit dataChanged(index(position - 1, 0), index(position - 1, columnCount() - 1));
}

void ProductList::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ProductList::insertRow(int position, const QString &item)
{
    insertProduct(position, item, QString(), QString());
}

void ProductList::insertProduct(int position, const QString &item, const QString &cost,
                                const QString &link)
{
    // Checked before beginInsertRows, since an error raised between begin and end would leave the
    // views in an unfinished insertion. With 3 rows, positions 1 to 4 pass, and 4 appends.
    if (position < 1 || position > count() + 1)
        raiseError(ErrorNumber::NoSuchListPosition);
    beginInsertRows({}, position - 1, position - 1);
    ProductRow row;
    // A page with LF-only line ends can leave a line break inside a cut field.
    row.item = withoutLineBreaks(item);
    row.cost = withoutLineBreaks(cost);
    row.link = withoutLineBreaks(link);
    m_rows.insert(m_rows.begin() + (position - 1), std::move(row));
    endInsertRows();
}

void ProductList::setCost(int position, const QString &cost)
{
    at(position).cost = withoutLineBreaks(cost);
    rowChanged(position);
}

void ProductList::setLink(int position, const QString &link)
{
    at(position).link = withoutLineBreaks(link);
    rowChanged(position);
}

void ProductList::setInStoreSpecial(int position, const QString &text)
{
    at(position).inStoreSpecial = withoutLineBreaks(text);
    rowChanged(position);
}

void ProductList::setCurrency(int position, const QString &code)
{
    // A price that names no currency one knows is in US dollars, as the stores' prices are.
    const QString known = Currency::code(code);
    at(position).currency = known.isEmpty() ? Currency::Default.toString() : known;
    rowChanged(position);
}

void ProductList::setQuoteCurrency(const QString &code)
{
    const QString currency = Currency::code(code);
    // An unknown code keeps the present currency, unlike setCurrency, which falls back to the
    // default.
    if (currency.isEmpty() || currency == m_quoteCurrency)
        return;
    m_quoteCurrency = currency;
    // Only the Cost column depends on the quote's currency. An empty list has no first or last
    // index to announce.
    if (!m_rows.empty())
        emit dataChanged(index(0, 1), index(count() - 1, 1));
}

bool ProductList::inOtherCurrency(const ProductRow &product) const
{
    return product.currency != m_quoteCurrency;
}

QString ProductList::costShown(const ProductRow &product) const
{
    if (!inOtherCurrency(product))
        return product.cost;
    const NumberFormat numbers;
    try {
        // productPrice drops a leading dollar sign, so a cost of "$129.90" in EUR isn't shown with
        // two currencies.
        return product.currency + u' ' + numbers.money(productPrice(product, numbers));
    } catch (const AppError &) {
        // A cost that is no number is shown as it came, still with its currency.
        return product.currency + u' ' + product.cost;
    }
}

void ProductList::setChecked(int position, bool checked)
{
    ProductRow &row = at(position);
    if (row.checked == checked)
        return;
    row.checked = checked;
    rowChanged(position);
}

void ProductList::checkAll()
{
    // Positions from 1, so 0 means no unchecked box was found. With boxes off, on, off, off, on,
    // first is 1 and last is 4: one change spans rows 1 to 4, including row 2, which was on
    // already.
    int first = 0;
    int last = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].checked)
            continue;
        m_rows[i].checked = true;
        last = static_cast<int>(i) + 1;
        if (first == 0)
            first = last;
    }
    if (first != 0)
        emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

void ProductList::setSelected(int position, bool selected)
{
    at(position).selected = selected;
    // No role of data() gives the selected mark, so this signal takes the place of dataChanged.
    emit selectionMarked(position, selected);
}

int ProductList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int ProductList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ProductList::data(const QModelIndex &index, int role) const
{
    // Both tests are needed: checkIndex by default accepts an invalid index, which stands for the
    // root.
    if (!index.isValid() || !checkIndex(index))
        return {};
    const ProductRow &r = m_rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return r.item;
        case 1:
            return costShown(r);
        case 2:
            return r.link;
        case 3:
            return r.inStoreSpecial;
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return r.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ProductList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index) || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    const int position = index.row() + 1;
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    if (m_rows[static_cast<size_t>(index.row())].checked == checked)
        return true;
    // Stored before the signal, so that a listener reading the row finds the user's new state.
    setChecked(position, checked);
    emit checkChangedByUser(position);
    return true;
}

QVariant ProductList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char16_t *const captions[4] = {u"Item", u"Cost", u"Link", u"In Store Special"};
    return section >= 0 && section < 4 ? QString::fromUtf16(captions[section]) : QString();
}

Qt::ItemFlags ProductList::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
