#pragma once

#include "document/clipboard.h"

#include <optional>
#include <stdexcept>

// A clipboard held in memory. It holds a text, or no text at all (empty, or a picture, which
// the commands cannot read), and the HTML form put beside the text when there is one. Each
// operation can be made to fail, as the desktop's clipboard may when another program holds it.
class FakeClipboard : public Clipboard
{
public:
    bool hasText() const override
    {
        failIf(failHasText);
        return content.has_value();
    }
    QString text() const override
    {
        failIf(failText);
        return content.value_or(QString());
    }
    void setText(const QString &text) override
    {
        failIf(failSetText);
        content = text;
        html.reset();
    }
    void setTextAndHtml(const QString &text, const QString &htmlForm) override
    {
        failIf(failSetText);
        content = text;
        html = htmlForm;
    }
    void clear() override
    {
        failIf(failClear);
        content.reset();
        html.reset();
    }

    std::optional<QString> content;
    std::optional<QString> html;
    bool failHasText = false;
    bool failText = false;
    bool failSetText = false;
    bool failClear = false;

private:
    static void failIf(bool fail)
    {
        if (fail)
            throw std::runtime_error("the clipboard is busy");
    }
};
