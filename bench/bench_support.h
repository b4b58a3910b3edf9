#pragma once

// What the benchmark programs share: dialogs that answer by themselves, typical ledger rows and
// the main function.
#include "document/dialogs.h"
#include "document/ledger_row.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <vector>

// Answers every prompt with one text (the empty text cancels), cancels the file dialogs,
// answers questions No and counts the prompts and the message boxes.
class QuietDialogs : public Dialogs
{
public:
    explicit QuietDialogs(QString answer = QString())
        : m_answer(std::move(answer))
    {}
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

// Ledger rows as quotes have them: grouped and dollar costs, quantities, a few unchecked rows
// and charge rows without a quantity.
inline std::vector<LedgerRow> typicalRows(int rows)
{
    using namespace Qt::StringLiterals;
    std::vector<LedgerRow> all(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        LedgerRow &row = all[static_cast<size_t>(i)];
        row.checked = i % 7 != 3;
        row.setColumn(LedgerColumn::Item, u"Item number %1 of the quote"_s.arg(i));
        row.setColumn(LedgerColumn::Cost, i % 5 == 0 ? u"$1,234.56"_s : u"%1.99"_s.arg(i % 900));
        if (i % 11 != 0) {
            row.setColumn(LedgerColumn::Qty, u"2"_s);
            row.setColumn(LedgerColumn::ExtCost, u"%1.98"_s.arg(i % 900 * 2));
        }
        row.setColumn(LedgerColumn::Link, u"https://example.com/item/%1"_s.arg(i));
    }
    return all;
}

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
