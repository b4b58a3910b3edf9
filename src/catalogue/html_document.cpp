#include "html_document.h"

#include "document/text_codec.h"

#include <QStringDecoder>

#include <gumbo.h>

#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The bytes as UTF-8: pages in another encoding that their byte-order mark or meta charset
// names are converted; UTF-8 pages (and those naming an encoding Qt does not know) go to the
// parser as they are, which replaces invalid bytes itself.
QByteArray utf8Page(const QByteArray &page)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    const QString name =
        decoder.isValid() ? QString::fromLatin1(decoder.name()).toLower() : QString();
    if (name.isEmpty() || name == u"utf-8"_s)
        return page.startsWith("\xEF\xBB\xBF") ? page.mid(3) : page;
    // Browsers read a page labelled ISO-8859-1 as Windows-1252.
    if (name == u"iso-8859-1"_s || name == u"windows-1252"_s)
        return TextCodec::fromWindows1252(page).toUtf8();
    return QString(decoder.decode(page)).toUtf8();
}

// Elements whose end tag may be left out, and that never hold an element of their own kind:
// they add no depth of their own in the estimate below.
bool closesItself(QByteArrayView name)
{
    static const char *const names[] = {
        "p",     "li",     "dt",    "dd",       "option",  "optgroup", "tr",  "td",    "th",
        "tbody", "thead",  "tfoot", "colgroup", "caption", "rb",       "rt",  "rp",    "rtc",
        "area",  "base",   "br",    "col",      "embed",   "hr",       "img", "input", "link",
        "meta",  "source", "track", "wbr",      "param",   "keygen"};
    for (const char *known : names) {
        if (name.compare(QByteArrayView(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool holdsRawText(QByteArrayView name)
{
    static const char *const names[] = {"script", "style",   "textarea", "title",
                                        "xmp",    "noembed", "noframes", "iframe"};
    for (const char *known : names) {
        if (name.compare(QByteArrayView(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The HTML5 parser looks through the open elements for most start tags, so a page of deeply
// nested elements costs it time in the square of its size (a megabyte of nested <div>s takes
// minutes). A quick pass over the tags estimates that work: the depth summed over the start
// tags. Real pages stay far below the limit, which lets the elements be 128 deep on average
// and any page of a few thousand elements be as deep as it likes.
bool nestingWithinLimit(const QByteArray &page)
{
    const char *const data = page.constData();
    const qsizetype size = page.size();
    qint64 depth = 0;
    qint64 work = 0;
    qint64 startTags = 0;
    auto find = [&](qsizetype from, QByteArrayView what) {
        const qsizetype at = page.indexOf(what, from);
        return at < 0 ? size : at + what.size();
    };
    qsizetype at = 0;
    while (at < size) {
        const void *next = std::memchr(data + at, '<', static_cast<size_t>(size - at));
        if (next == nullptr)
            break;
        at = static_cast<const char *>(next) - data + 1;
        if (at >= size)
            break;
        if (page.at(at) == '!') {
            at = QByteArrayView(data + at, size - at).startsWith("!--") ? find(at + 3, "-->")
                                                                        : find(at, ">");
        } else if (page.at(at) == '/') {
            depth = depth > 0 ? depth - 1 : 0;
            at = find(at, ">");
        } else if (isAsciiLetter(page.at(at))) {
            qsizetype end = at;
            while (end < size &&
                   (isAsciiLetter(data[end]) || (data[end] >= '0' && data[end] <= '9')))
                ++end;
            const QByteArrayView name(data + at, end - at);
            at = find(end, ">");
            if (holdsRawText(name)) {
                // The text runs to the element's end tag, in any case.
                while (at < size) {
                    at = find(at, "</");
                    if (at + name.size() <= size &&
                        name.compare(QByteArrayView(data + at, name.size()), Qt::CaseInsensitive) ==
                            0)
                        break;
                }
            } else if (!closesItself(name) && !(at >= 2 && data[at - 2] == '/')) {
                ++depth;
                ++startTags;
                work += depth;
            }
        }
    }
    return work <= std::max<qint64>(10'000'000, 128 * startTags);
}

// An element of the tree (a template is one too), as opposed to text, a comment or nothing.
bool isElement(HtmlDocument::Node node)
{
    return node != nullptr &&
           (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE);
}

} // namespace

HtmlDocument::HtmlDocument(const QByteArray &page)
    : m_utf8(utf8Page(page))
{
    if (!nestingWithinLimit(m_utf8))
        return;
    GumboOptions options = kGumboDefaultOptions;
    // The parse errors of a page are of no use here; recording them costs time and memory.
    options.max_errors = 0;
    m_output =
        gumbo_parse_with_options(&options, m_utf8.constData(), static_cast<size_t>(m_utf8.size()));
}

HtmlDocument::~HtmlDocument()
{
    if (m_output != nullptr)
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

void HtmlDocument::forEachElement(const std::function<bool(Node)> &visit) const
{
    if (m_output == nullptr)
        return;
    if (visit(m_output->root))
        forEachDescendant(m_output->root, visit);
}

void HtmlDocument::forEachDescendant(Node element, const std::function<bool(Node)> &visit)
{
    if (!isElement(element))
        return;
    // Each entry: a parent and the index of its next child to visit.
    std::vector<std::pair<Node, unsigned>> stack{{element, 0}};
    while (!stack.empty()) {
        auto &[parent, index] = stack.back();
        const GumboVector &children = parent->v.element.children;
        if (index >= children.length) {
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<Node>(children.data[index++]);
        if (!isElement(child))
            continue;
        if (visit(child))
            stack.emplace_back(child, 0);
    }
}

QString HtmlDocument::tagName(Node element)
{
    if (!isElement(element))
        return {};
    const GumboElement &e = element->v.element;
    if (e.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(e.tag));
    GumboStringPiece name = e.original_tag;
    gumbo_tag_from_original_text(&name);
    return QString::fromUtf8(name.data, static_cast<qsizetype>(name.length)).toLower();
}

bool HtmlDocument::hasAttribute(Node element, const char *name)
{
    if (!isElement(element))
        return false;
    return gumbo_get_attribute(&element->v.element.attributes, name) != nullptr;
}

QString HtmlDocument::attribute(Node element, const char *name)
{
    if (!isElement(element))
        return {};
    const GumboAttribute *found = gumbo_get_attribute(&element->v.element.attributes, name);
    return found == nullptr ? QString() : QString::fromUtf8(found->value);
}

QString HtmlDocument::textContent(Node element, qsizetype limit)
{
    if (!isElement(element))
        return {};
    QByteArray text;
    std::vector<std::pair<Node, unsigned>> stack{{element, 0}};
    while (!stack.empty() && text.size() < limit) {
        auto &[parent, index] = stack.back();
        const GumboVector &children = parent->v.element.children;
        if (index >= children.length) {
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<Node>(children.data[index++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            text += child->v.text.text;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            stack.emplace_back(child, 0);
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(text).left(limit);
}
