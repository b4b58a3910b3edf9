/*
 * Ties each row kind to its caption, its name in quote files and its default taxing. The file name
 * is the lower-cased caption and rowKindNamed matches it exactly, so rewording a caption changes
 * which names are recognised.
 */
#include "row_facts.h"

using namespace Qt::StringLiterals;

QString rowKindCaption(RowKind kind)
{
    switch (kind) {
    case RowKind::Charge:
        return u"Charge"_s;
    case RowKind::Warranty:
        return u"Warranty"_s;
    case RowKind::Discount:
        return u"Discount"_s;
    case RowKind::Part:
        break;
    }
    return u"Part"_s;
}

QString rowKindName(RowKind kind)
{
    return rowKindCaption(kind).toLower();
}

std::optional<RowKind> rowKindNamed(QStringView name)
{
    for (const RowKind kind : AllRowKinds) {
        if (name == rowKindName(kind))
            return kind;
    }
    return std::nullopt;
}

bool taxedByDefault(RowKind kind)
{
    return kind == RowKind::Part || kind == RowKind::Discount;
}
