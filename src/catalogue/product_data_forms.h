#pragma once

#include "product_fields.h"

#include <QByteArray>

class HtmlDocument;

// The readers of the three forms of product data; each adds the products it finds, in page
// order, to those already listed (ProductFields::FoundProducts).
namespace ProductDataForms {

// The products of one JSON-LD block (the text of a <script type="application/ld+json">); a
// block that is no JSON gives none.
void readJsonLd(const QByteArray &block, const ProductFields::LinkResolver &links,
                ProductFields::FoundProducts &products);

// The products given as microdata (itemscope itemtype="https://schema.org/Product").
void readMicrodata(const HtmlDocument &page, const ProductFields::LinkResolver &links,
                   ProductFields::FoundProducts &products);

} // namespace ProductDataForms
