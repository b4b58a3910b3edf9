#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Quote files are Windows-1252 text, as the files written on Windows are; a text holding a
// character that Windows-1252 cannot hold is written as UTF-8 with a byte-order mark instead.
namespace TextCodec {

// The text in Windows-1252, or nothing when a character has no place there.
std::optional<QByteArray> toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

// The bytes of a text file: Windows-1252 when it can hold every character and cannot be taken
// for UTF-8 when read back, else UTF-8 with a byte-order mark.
QByteArray encodeFile(QStringView text);

} // namespace TextCodec
