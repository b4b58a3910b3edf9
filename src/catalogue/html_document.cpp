#include "html_document.h"

#include "document/text_codec.h"

#include <QStringDecoder>

#include <gumbo.h>

#include <QHash>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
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
// minutes). A quick pass over the tags estimates that work: the depth of open elements the
// parser will reach, summed over the start tags. The limit is about four seconds of the
// parser's time: a listing of 10,000 cards that each leave a <div> open (work 300 million)
// parses in two and a half, and any page whose elements are 128 deep on average passes.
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
    return work <= std::max<qint64>(400'000'000, 128 * startTags);
}

// An element of the tree (a template is one too), as opposed to text, a comment or nothing.
bool isElement(HtmlDocument::Node node)
{
    return node != nullptr &&
           (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE);
}

} // namespace

// Where the parser's tree lives. A page's tree is hundreds of thousands of small blocks (nodes,
// attributes, names, texts), for most of which malloc would set aside half as much again or
// more; here the small ones are packed into slabs, each slab holding blocks of one size, and a
// block given back is used again for one of its size. Larger blocks come from malloc. All of it
// goes with the document.
class HtmlDocument::TreeMemory
{
public:
    TreeMemory()
    {
        m_options = kGumboDefaultOptions;
        m_options.allocator = &TreeMemory::allocate;
        m_options.deallocator = &TreeMemory::deallocate;
        m_options.userdata = this;
        // The parse errors of a page are of no use here; recording them costs time and memory.
        m_options.max_errors = 0;
    }
    ~TreeMemory()
    {
        for (void *region : m_regions)
            std::free(region);
    }
    TreeMemory(const TreeMemory &) = delete;
    TreeMemory &operator=(const TreeMemory &) = delete;

    const GumboOptions *options() const { return &m_options; }

private:
    static constexpr std::size_t Step = 8;
    static constexpr std::size_t LargestSmall = 256;
    static constexpr std::size_t SlabBytes = 4096;
    static constexpr std::size_t SlabsPerRegion = 64;

    struct FreeBlock
    {
        FreeBlock *next;
    };
    // The blocks of one size: those given back, and the rest of the slab being filled.
    struct SizeClass
    {
        FreeBlock *given = nullptr;
        char *next = nullptr;
        char *end = nullptr;
    };

    // The parser has no way to fail: it takes every block it asks for as given.
    [[noreturn]] static void outOfMemory()
    {
        std::fputs("Out of memory while reading a web page\n", stderr);
        std::abort();
    }

    static void *allocate(void *self, std::size_t size)
    {
        auto &memory = *static_cast<TreeMemory *>(self);
        if (size > LargestSmall) {
            void *block = std::malloc(size);
            if (block == nullptr)
                outOfMemory();
            return block;
        }
        const std::size_t index = size == 0 ? 0 : (size - 1) / Step;
        SizeClass &sizeClass = memory.m_classes[index];
        if (sizeClass.given != nullptr)
            return std::exchange(sizeClass.given, sizeClass.given->next);
        const std::size_t blockBytes = (index + 1) * Step;
        if (sizeClass.next == nullptr ||
            static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
            char *slab = memory.newSlab(static_cast<unsigned char>(index));
            sizeClass.next = slab;
            sizeClass.end = slab + SlabBytes;
        }
        return std::exchange(sizeClass.next, sizeClass.next + blockBytes);
    }

    static void deallocate(void *self, void *block)
    {
        if (block == nullptr)
            return;
        auto &memory = *static_cast<TreeMemory *>(self);
        const auto slab = reinterpret_cast<std::uintptr_t>(block) & ~(SlabBytes - 1);
        const auto found = memory.m_slabClasses.find(slab);
        if (found == memory.m_slabClasses.end()) {
            std::free(block);
            return;
        }
        SizeClass &sizeClass = memory.m_classes[found->second];
        auto *given = static_cast<FreeBlock *>(block);
        given->next = sizeClass.given;
        sizeClass.given = given;
    }

    // A slab aligned to its size, so that a block's slab is found from its address.
    char *newSlab(unsigned char sizeIndex)
    {
        if (m_regionNext == m_regionEnd) {
            // One slab's worth more than the slabs, to align them.
            void *region = std::malloc((SlabsPerRegion + 1) * SlabBytes);
            if (region == nullptr)
                outOfMemory();
            m_regions.push_back(region);
            const auto start = reinterpret_cast<std::uintptr_t>(region);
            m_regionNext = reinterpret_cast<char *>((start + SlabBytes - 1) & ~(SlabBytes - 1));
            m_regionEnd = m_regionNext + SlabsPerRegion * SlabBytes;
        }
        char *slab = std::exchange(m_regionNext, m_regionNext + SlabBytes);
        m_slabClasses.emplace(reinterpret_cast<std::uintptr_t>(slab), sizeIndex);
        return slab;
    }

    GumboOptions m_options;
    std::array<SizeClass, LargestSmall / Step> m_classes{};
    std::vector<void *> m_regions;
    char *m_regionNext = nullptr;
    char *m_regionEnd = nullptr;
    std::unordered_map<std::uintptr_t, unsigned char> m_slabClasses;
};

HtmlDocument::HtmlDocument(const QByteArray &page)
    : m_utf8(utf8Page(page))
{
    if (!nestingWithinLimit(m_utf8))
        return;
    m_memory = std::make_unique<TreeMemory>();
    m_output = gumbo_parse_with_options(m_memory->options(), m_utf8.constData(),
                                        static_cast<size_t>(m_utf8.size()));
}

HtmlDocument::~HtmlDocument()
{
    // The large blocks go back to malloc; the slabs go with the memory.
    if (m_output != nullptr)
        gumbo_destroy_output(m_memory->options(), m_output);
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

namespace {

// The element's text as the parser holds it (UTF-8), its text nodes joined in order until at
// least limit bytes are gathered.
QByteArray joinedText(HtmlDocument::Node element, qsizetype limit)
{
    QByteArray text;
    if (!isElement(element))
        return text;
    std::vector<std::pair<HtmlDocument::Node, unsigned>> stack{{element, 0}};
    while (!stack.empty() && text.size() < limit) {
        auto &[parent, index] = stack.back();
        const GumboVector &children = parent->v.element.children;
        if (index >= children.length) {
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<HtmlDocument::Node>(children.data[index++]);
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
    return text;
}

} // namespace

QString HtmlDocument::textContent(Node element, qsizetype limit)
{
    return QString::fromUtf8(joinedText(element, limit)).left(limit);
}

QByteArray HtmlDocument::textContentUtf8(Node element, qsizetype limit)
{
    QByteArray text = joinedText(element, limit);
    // The parser's text is valid UTF-8, so it stays as it is; only the cut at limit UTF-16
    // characters is left to make, and fewer bytes than that hold no more characters.
    if (text.size() <= limit)
        return text;
    qsizetype characters = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text.at(at));
        if ((byte & 0xC0) == 0x80)
            continue;
        // A sequence of four bytes is a character beyond the first plane: two in UTF-16.
        characters += byte >= 0xF0 ? 2 : 1;
        if (characters > limit) {
            text.truncate(at);
            break;
        }
    }
    return text;
}

QString HtmlDocument::namedCharacter(QStringView name)
{
    // The parser's own table, asked once for each name: the reference as the text of a page,
    // read back. A name of other characters than letters and digits is no reference.
    if (name.isEmpty() || name.size() > 32)
        return {};
    for (const QChar c : name) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return {};
    }
    thread_local QHash<QString, QString> known;
    const QString key = name.toString();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QByteArray page = "<!DOCTYPE html><body>&" + key.toLatin1() + ";";
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(),
                                                   static_cast<size_t>(page.size()));
    QString decoded;
    const GumboNode *body = nullptr;
    const GumboVector &top = output->root->v.element.children;
    for (unsigned i = 0; i < top.length && body == nullptr; ++i) {
        const auto *node = static_cast<const GumboNode *>(top.data[i]);
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY)
            body = node;
    }
    if (body != nullptr && body->v.element.children.length == 1) {
        const auto *child = static_cast<const GumboNode *>(body->v.element.children.data[0]);
        if (child->type == GUMBO_NODE_TEXT)
            decoded = QString::fromUtf8(child->v.text.text);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    // Read back unchanged, or only in part ("&notit;" as "¬it;"): the table has no such name.
    if (decoded.endsWith(u';'))
        decoded.clear();
    if (known.size() < 4096)
        known.insert(key, decoded);
    return decoded;
}
