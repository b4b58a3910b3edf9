#pragma once

#include "document/clipboard.h"

// The desktop's clipboard, through the application's QClipboard.
class QtClipboard : public Clipboard
{
public:
    bool hasText() const override;
    QString text() const override;
    void setText(const QString &text) override;
    void setTextAndHtml(const QString &text, const QString &html) override;
    void clear() override;
};
