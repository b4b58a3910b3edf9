#pragma once

#include "document/decimal.h"

#include <QAbstractTableModel>
#include <QString>

#include <deque>
#include <optional>

class NumberFormat;

// One product found on a store page.
struct ProductRow
{
    QString item;
    QString cost; // as cut from the page
    QString link;
    // A column of its own: the five stores' readers leave it empty; a shop's product data puts
    // its offer's currency and availability there ("EUR, in stock").
    QString inStoreSpecial;
    // The offer's currency, an ISO 4217 code, when a shop's product data names it; US dollars
    // for the five stores' products and for prices that name none.
    QString currency = QStringLiteral("USD");
    bool checked = false;
    bool selected = false;
};

// The product's price as an amount in its own currency: its cost read in the user's locale, a
// dollar sign before it aside (the stores' costs carry one). Error 13 when it is no number.
Decimal productPrice(const ProductRow &product, const NumberFormat &numbers);

// The product list of the "Items" page, rows addressed by position from 1, and the model behind
// its view: columns "Item", "Cost", "Link", "In Store Special", the check box in the first. A
// check box changed by the user is announced by checkChangedByUser; the program's own check
// marks are not.
class ProductList : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ProductList(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_rows.size()); }
    // A position that does not exist is error 35600.
    const ProductRow &row(int position) const;
    void clear();
    // Inserts a row at 1 <= position <= count + 1 (the rows from there move down); any other
    // position is error 35600.
    void insertRow(int position, const QString &item);
    // Inserts a product with its cost and link in one change, as insertRow places it. Item, cost
    // and link are one-line values: each line break in them becomes a space.
    void insertProduct(int position, const QString &item, const QString &cost, const QString &link);
    void setCost(int position, const QString &cost);
    void setLink(int position, const QString &link);
    void setInStoreSpecial(int position, const QString &text);
    // The offer's currency: a code in any case; any other text leaves the product in US dollars.
    void setCurrency(int position, const QString &code);

    // The currency of the quote the products go into ("USD" until told). A product in another
    // currency shows its code and price in the Cost column ("EUR 129.90").
    const QString &quoteCurrency() const { return m_quoteCurrency; }
    void setQuoteCurrency(const QString &code);
    // Whether the product is in another currency than the quote's.
    bool inOtherCurrency(const ProductRow &product) const;
    // The Cost column's text: the code and the price in the user's locale for a product in
    // another currency, the cost as cut from the page otherwise.
    QString costShown(const ProductRow &product) const;
    void setChecked(int position, bool checked);
    // Checks every row whose box is off, with one change for the views.
    void checkAll();
    void setSelected(int position, bool selected);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void checkChangedByUser(int position);
    // The program marked a row selected or not; the view follows.
    void selectionMarked(int position, bool selected);

private:
    ProductRow &at(int position);
    void rowChanged(int position);

    // Readers insert near the top: a deque moves the shorter side.
    std::deque<ProductRow> m_rows;
    QString m_quoteCurrency;
};
