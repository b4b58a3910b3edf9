#pragma once

#include "document/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Dialogs for tests: answers are queued beforehand and every dialog shown is recorded word for
// word. A dialog with no queued answer fails the test and is answered as if cancelled.
class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Input, Message, OpenFile, SaveFile };

    struct Shown
    {
        Kind kind;
        QString text; // the prompt or the message
        QString title;
        QString defaultText;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString filter;
    };

    void queueInput(const QString &answer) { m_inputs.push_back(answer); }
    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void queueFile(const QString &path) { m_files.push_back(path); }

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    Answer messageBox(const QString &text, Icon icon, const QString &title,
                      Buttons buttons) override;
    QString openFileName(const QString &filter) override;
    QString saveFileName(const QString &filter) override;

    const std::vector<Shown> &shown() const { return m_shown; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    void clear() { m_shown.clear(); }
    bool allAnswersUsed() const { return m_inputs.empty() && m_answers.empty() && m_files.empty(); }

private:
    std::deque<QString> m_inputs;
    std::deque<Answer> m_answers;
    std::deque<QString> m_files;
    std::vector<Shown> m_shown;
};
