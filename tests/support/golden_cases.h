#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One case of a folder of golden files, named after its file: a parameterised test runs once for
// each, and CTest lists each under its name.
struct GoldenCase
{
    std::string name; // letters, digits and '_' only, as gtest takes it
    QString file;     // the file that makes it a case
    QString base;     // that file's path without its extension: the case's other files add theirs
};

// A test name part from a file's name: every character but an ASCII letter or digit becomes '_'.
inline std::string goldenCaseName(const QString &text)
{
    std::string name;
    for (const QChar c : text)
        name += c.isLetterOrNumber() && c.unicode() < 0x80 ? char(c.unicode()) : '_';
    return name;
}

// The cases of a folder: one for each file matching the pattern (such as "*.rows"), in the order
// of their names, listed when the test program starts, so that a new file joins by itself. Each
// is named after its file without the extension, after namePrefix and '_' when one is given.
inline std::vector<GoldenCase> goldenCases(const QString &folder, const QString &pattern,
                                           const QString &namePrefix = QString())
{
    std::vector<GoldenCase> cases;
    const QDir dir(folder);
    for (const QString &file : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
        const QString base = QFileInfo(file).completeBaseName();
        cases.push_back({goldenCaseName(namePrefix.isEmpty() ? base : namePrefix + u'_' + base),
                         dir.filePath(file), dir.filePath(base)});
    }
    return cases;
}

inline void PrintTo(const GoldenCase &c, std::ostream *out)
{
    *out << c.file.toStdString();
}

// The name generator for INSTANTIATE_TEST_SUITE_P over cases with a GoldenCase's name.
struct GoldenCaseName
{
    template <class Case> std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};
