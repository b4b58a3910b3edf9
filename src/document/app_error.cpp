/*
 * Carries a command's failure as a number with a description, and gives every report the same
 * shape through errorReport. The raise functions throw AppError, and the 16-bit conversions use
 * them to refuse a value that does not fit instead of letting it wrap.
 */
#include "app_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

AppError::AppError(int number)
    : AppError(number, standardDescription(number))
{}

// The parameter has been moved from by the time m_what is built, so the report reads the members;
// this relies on m_what being declared after them.
AppError::AppError(int number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_what(errorReport(QString(), m_number, m_description).toUtf8())
{}

QString AppError::report(const QString &lead) const
{
    return errorReport(lead, m_number, m_description);
}

const char *AppError::what() const noexcept
{
    return m_what.constData();
}

QString AppError::standardDescription(int number)
{
    switch (number) {
    case ErrorNumber::InvalidArgument:
        return u"Invalid procedure call or argument"_s;
    case ErrorNumber::Overflow:
        return u"Overflow"_s;
    case ErrorNumber::TypeMismatch:
        return u"Type mismatch"_s;
    case ErrorNumber::FileNotFound:
        return u"File not found"_s;
    case ErrorNumber::ReadPastEnd:
        return u"Input past end of file"_s;
    case ErrorNumber::PathFileAccess:
        return u"Path/File access error"_s;
    case ErrorNumber::InvalidPropertyValue:
        return u"Invalid property value"_s;
    case ErrorNumber::InvalidPicture:
        return u"Invalid picture"_s;
    case ErrorNumber::PrinterError:
        return u"Printer error"_s;
    case ErrorNumber::NoSuchListPosition:
        return u"Index out of bounds"_s;
    // Numbers without a case of their own get this general text.
    default:
        return u"Application-defined or object-defined error"_s;
    }
}

QString errorReport(const QString &lead, int number, const QString &description)
{
    return lead + QString::number(number) + u"    "_s + description;
}

void raiseError(int number)
{
    throw AppError(number);
}

void raiseOverflow()
{
    raiseError(ErrorNumber::Overflow);
}

qint16 toInt16(qint64 value)
{
    if (value < -32768 || value > 32767)
        raiseOverflow();
    return static_cast<qint16>(value);
}

// NaN is refused first because it would pass both range comparisons. The range is tested after
// rounding: 2.5 gives 2, 32767.4 gives 32767, and 32767.5 rounds to 32768 and overflows.
qint16 toInt16(double value)
{
    // Conversions to 16 bits round half to even, as every integer conversion of the program.
    if (std::isnan(value))
        raiseOverflow();
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        raiseOverflow();
    return static_cast<qint16>(rounded);
}
