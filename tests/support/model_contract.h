#pragma once

#include <QStringList>

#include <memory>
#include <string>

class QAbstractItemModel;
class QAbstractItemModelTester;

// Puts a model under QAbstractItemModelTester for as long as the watch lives: every signal the
// model sends is checked against what the model then answers (row counts, indexes, parents,
// data). The tester's complaints are kept here instead of aborting the test binary, so that a
// test can show them. One watch at a time.
class ModelContractWatch
{
public:
    explicit ModelContractWatch(QAbstractItemModel *model);
    ~ModelContractWatch();
    ModelContractWatch(const ModelContractWatch &) = delete;
    ModelContractWatch &operator=(const ModelContractWatch &) = delete;

    // What the tester found wrong so far, one line each; empty while the model keeps its word.
    QStringList breaches() const { return m_breaches; }
    // The same, one per line, for a test's failure message.
    std::string report() const;

private:
    QStringList m_breaches;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
