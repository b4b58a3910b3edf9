/*
 * Answers dialogs from queues filled beforehand and records each one before looking for its
 * answer, so an unexpected dialog is recorded too. Inputs, button answers and file paths have
 * separate queues, so order matters only within each. An empty queue adds a gtest failure but does
 * not stop the test: the caller gets a refusal and carries on.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    m_shown.push_back({Kind::Input, prompt, title, defaultText, Icon::None, Buttons::Ok, {}});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << prompt.toStdString();
        return QString();
    }
    QString answer = m_inputs.front();
    m_inputs.pop_front();
    return answer;
}

Dialogs::Answer ScriptedDialogs::messageBox(const QString &text, Icon icon, const QString &title,
                                            Buttons buttons)
{
    m_shown.push_back({Kind::Message, text, title, {}, icon, buttons, {}});
    // A box with only an OK button has one possible answer, so it takes nothing from the queue.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // A yes/no box offers no Cancel, so No is its refusal.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(const QString &filter)
{
    m_shown.push_back({Kind::OpenFile, {}, {}, {}, Icon::None, Buttons::Ok, filter});
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected open dialog";
        return QString();
    }
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

QString ScriptedDialogs::saveFileName(const QString &filter)
{
    m_shown.push_back({Kind::SaveFile, {}, {}, {}, Icon::None, Buttons::Ok, filter});
    // Shared with openFileName: paths must be queued in the order the open and save dialogs will
    // appear.
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return QString();
    }
    QString path = m_files.front();
    m_files.pop_front();
    return path;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const Shown &shown : m_shown) {
        if (shown.kind == Kind::Message)
            texts.append(shown.text);
    }
    return texts;
}
