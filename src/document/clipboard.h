#pragma once

#include <QString>

// The system clipboard as the commands see it: plain text in, plain text (and beside it an HTML
// form for other programs) out. The program uses the desktop's clipboard; tests use one held in
// memory.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // Whether the clipboard holds text (a picture, or nothing at all, is no text).
    virtual bool hasText() const = 0;
    // The clipboard's text, empty when it holds none.
    virtual QString text() const = 0;
    // Puts a text on the clipboard as plain text, replacing what was there.
    virtual void setText(const QString &text) = 0;
    // Puts a text and an HTML form of the same content on the clipboard in one write, replacing
    // what was there: a program that takes HTML (a spreadsheet, a mail) reads the HTML, the
    // others and this program's Paste read the text.
    virtual void setTextAndHtml(const QString &text, const QString &html) = 0;
    // Empties the clipboard.
    virtual void clear() = 0;
};
