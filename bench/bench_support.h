#pragma once

// What the benchmark programs share: dialogs that answer by themselves, and the main function.
#include "document/dialogs.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

// Answers every prompt with one text (the empty text cancels), cancels the file dialogs,
// answers questions No and counts the prompts and the message boxes.
class QuietDialogs : public Dialogs
{
public:
    explicit QuietDialogs(QString answer = QString()) : m_answer(std::move(answer)) {}
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        ++prompts;
        return m_answer;
    }
    Answer messageBox(const QString &, Icon, const QString &, Buttons buttons) override
    {
        ++messages;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    QString openFileName(const QString &) override { return {}; }
    QString saveFileName(const QString &) override { return {}; }
    int prompts = 0;
    int messages = 0;

private:
    QString m_answer;
};

// Runs the benchmarks of a program under a United States locale.
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
