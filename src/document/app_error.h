#pragma once

#include <QString>

#include <cstdint>
#include <exception>

// The error numbers the program tells apart in its reports.
namespace ErrorNumber {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int ReadPastEnd = 62;
constexpr int PathFileAccess = 75;
constexpr int CannotCreateObject = 429;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPicture = 481;
constexpr int PrinterError = 482;
constexpr int NoSuchListPosition = 35600;
} // namespace ErrorNumber

// A failure of a command: a number from ErrorNumber and a description. Commands trap it and
// show report() with their own lead text.
class AppError : public std::exception
{
public:
    // Uses the standard description of the number.
    explicit AppError(int number);
    AppError(int number, QString description);

    int number() const { return m_number; }
    QString description() const { return m_description; }

    // The report shown to the user: lead, number, four spaces, description.
    QString report(const QString &lead) const;

    const char *what() const noexcept override;

    // The description the program gives to a number of its own.
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// lead + number + four spaces + description: the one shape of every error report.
QString errorReport(const QString &lead, int number, const QString &description);

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseOverflow();

// Counts, positions, margins and widths are 16-bit: out of that range is error 6.
qint16 toInt16(qint64 value);
qint16 toInt16(double value);
