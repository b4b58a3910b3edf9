#pragma once

#include "document/dialogs.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A message a command leaves for its caller to show, word for word as the user sees it.
struct Notice
{
    explicit Notice(QString text, Dialogs::Icon icon = Dialogs::Icon::Warning,
                    QString title = QString())
        : text(std::move(text))
        , icon(icon)
        , title(std::move(title))
    {}

    QString text;
    Dialogs::Icon icon;
    QString title; // empty: the application's title
};

// How a command ended, for the window or tavisk-cli to tell: the messages it left, in the order
// they are shown, and whether it was done, cancelled or failed. A command may leave a warning and
// still do what it was asked (a count that overflowed while a quote was read); a failed one need
// not leave a warning (a quote not opened because the browser has no delimiter).
class Outcome
{
public:
    // Done, with nothing to tell.
    Outcome() = default;

    // Not done because the user cancelled it (a file dialog, a question answered No); nothing
    // to tell.
    static Outcome cancelled()
    {
        Outcome outcome;
        outcome.m_cancelled = true;
        return outcome;
    }

    // Failed, with the warning that says why.
    static Outcome failure(QString text, QString title = QString())
    {
        Outcome outcome;
        outcome.fail(Notice(std::move(text), Dialogs::Icon::Warning, std::move(title)));
        return outcome;
    }

    // A message to show; the command goes on.
    void note(Notice notice) { m_notices.push_back(std::move(notice)); }
    void warn(QString text, QString title = QString())
    {
        note(Notice(std::move(text), Dialogs::Icon::Warning, std::move(title)));
    }
    // The command failed, with a message to show.
    void fail(Notice notice)
    {
        note(std::move(notice));
        m_failed = true;
    }

    bool failed() const { return m_failed; }
    bool isCancelled() const { return m_cancelled; }
    // Done as asked: neither cancelled nor failed.
    bool done() const { return !m_failed && !m_cancelled; }
    explicit operator bool() const { return done(); }
    // True when one of the messages is a warning (a refusal or an error report).
    bool warned() const
    {
        for (const Notice &notice : m_notices) {
            if (notice.icon == Dialogs::Icon::Warning)
                return true;
        }
        return false;
    }
    const std::vector<Notice> &notices() const { return m_notices; }
    // The messages' texts, in order.
    QStringList texts() const
    {
        QStringList texts;
        for (const Notice &notice : m_notices)
            texts.append(notice.text);
        return texts;
    }

    // Shows the messages in order, each in a message box as the window shows it.
    void report(Dialogs &dialogs) const
    {
        for (const Notice &notice : m_notices)
            dialogs.messageBox(notice.text, notice.icon, notice.title);
    }

private:
    std::vector<Notice> m_notices;
    bool m_failed = false;
    bool m_cancelled = false;
};
