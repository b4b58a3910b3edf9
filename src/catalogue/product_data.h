#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One product a shop page describes in its product data (schema.org Product and Offer in
// JSON-LD or microdata, or Open Graph product tags).
struct ProductData
{
    QString name;
    // The offer's price in the money format ("1,234.50"), read with "." as the decimal point.
    QString cost;
    // The product's address (its url, else its offer's url) made absolute against the page's
    // address; the page's address when it has none or only one that is no web address.
    QString link;
    // The currency and the availability as the product list shows them ("EUR, in stock").
    QString offerDetails;
    // The offer's currency as an ISO 4217 code ("EUR"); empty when the offer names none the
    // program can tell (no currency, an unknown sign, a "$" of one of many dollars).
    QString currency;
};

// Every product the page's product data describes, in page order, each once: JSON-LD first,
// then microdata, then Open Graph tags. A product without a name or a price is left out; one
// broken JSON-LD block does not hide the others. The page is read as an HTML5 parser reads it
// (UTF-8 unless the page says otherwise; invalid bytes are replaced, never a failure). A page
// nested too deeply for the parser still gives its JSON-LD products; with none, it is error 5,
// "the page is too deeply nested to read".
std::vector<ProductData> readProductData(const QByteArray &page, const QString &pageAddress);
