#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

struct GumboInternalNode;
struct GumboInternalOutput;

// A web page parsed as a browser parses it (the HTML5 parsing rules, through gumbo), for
// reading the data it carries. The page is decoded first: UTF-8 unless its byte-order mark or
// its meta charset says otherwise; invalid bytes become U+FFFD, never a failure.
class HtmlDocument
{
public:
    using Node = const GumboInternalNode *;

    explicit HtmlDocument(const QByteArray &page);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // False for a page nested so deeply that parsing it would take the parser quadratic time
    // (no real page comes near): such a page has no elements.
    bool isParsed() const { return m_output != nullptr; }
    // The page as UTF-8, as the parser reads it.
    const QByteArray &utf8() const { return m_utf8; }

    // Calls visit for every element in document order, the descendants of an element after it,
    // without recursion. visit returns false to pass over the element's descendants.
    void forEachElement(const std::function<bool(Node)> &visit) const;
    // The same below one element (not the element itself).
    static void forEachDescendant(Node element, const std::function<bool(Node)> &visit);

    // The element's tag name in lower case ("div", "meta"), empty for a node that is none.
    static QString tagName(Node element);
    static bool hasAttribute(Node element, const char *name);
    // The attribute's value (character references decoded); empty when it has none.
    static QString attribute(Node element, const char *name);
    // The text the element holds, its descendants' text joined in order, at most limit
    // characters of it.
    static QString textContent(Node element, qsizetype limit = 4096);
    // The same text as UTF-8, made without passing through UTF-16 (for a block of data that may
    // be as large as the page); cut, if at all, before the character that passes limit.
    static QByteArray textContentUtf8(Node element, qsizetype limit);

    // The character(s) an HTML named character reference stands for, by its name without "&"
    // and ";" ("reg" gives "®", "NotEqualTilde" "≂̸"): the whole HTML5 table, as a browser reads
    // it. Empty for a name the table does not have.
    static QString namedCharacter(QStringView name);

private:
    class TreeMemory;

    QByteArray m_utf8;
    std::unique_ptr<TreeMemory> m_memory;
    GumboInternalOutput *m_output = nullptr;
};
