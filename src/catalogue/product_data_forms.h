#pragma once

#include "product_fields.h"

#include <QByteArray>

#include <vector>

class HtmlDocument;

// The readers of the forms of product data in a page's elements and blocks.
namespace ProductDataForms {

// The products of one JSON-LD block (the text of a <script type="application/ld+json"> as
// UTF-8); a block that is no JSON gives none. The block is taken and let go as soon as it is
// read, and what was read goes as its products are listed: a listing page's block may be large.
void readJsonLd(QByteArray block, const ProductFields::LinkResolver &links,
                ProductFields::FoundProducts &products);

// The products given as microdata (itemscope itemtype="https://schema.org/Product"), in page
// order, each as found: not yet compared with those listed.
std::vector<ProductFields::FoundProduct> readMicrodata(const HtmlDocument &page,
                                                       const ProductFields::LinkResolver &links);

} // namespace ProductDataForms
