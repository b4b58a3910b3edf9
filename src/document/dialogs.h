#pragma once

#include <QString>

// Everything a command asks of the user goes through this seam: prompts, message boxes and the
// file dialogs. The program shows real Qt dialogs; tests script the answers.
class Dialogs
{
public:
    enum class Icon { None, Warning, Information, Question };
    enum class Buttons { Ok, YesNo, SaveDiscardCancel };
    enum class Answer { Ok, Yes, No, Save, Discard, Cancel };

    virtual ~Dialogs() = default;

    // A modal prompt with a default answer: the typed text, or the empty text when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;

    // A modal message box; an empty title shows the application's title "Tavisk".
    virtual Answer messageBox(const QString &text, Icon icon, const QString &title = QString(),
                              Buttons buttons = Buttons::Ok) = 0;

    // File dialogs take a filter in the "Description (*.ext)|*.ext" form (pairs joined by "|")
    // and give the chosen path, or the empty text when cancelled.
    virtual QString openFileName(const QString &filter) = 0;
    virtual QString saveFileName(const QString &filter) = 0;

    // A longer text for the user to read through, such as a report of many rows, with an OK
    // button. A message box shows it unless the dialogs have a better way.
    virtual void showReport(const QString &text, const QString &title)
    {
        messageBox(text, Icon::Information, title);
    }

    // Refusals and error reports.
    void warn(const QString &text, const QString &title = QString())
    {
        messageBox(text, Icon::Warning, title);
    }
    // Confirmations.
    void inform(const QString &text, const QString &title = QString())
    {
        messageBox(text, Icon::Information, title);
    }
    // A Yes/No question; true for Yes.
    bool ask(const QString &text, Icon icon = Icon::Question, const QString &title = QString())
    {
        return messageBox(text, icon, title, Buttons::YesNo) == Answer::Yes;
    }
};
