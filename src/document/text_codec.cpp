#include "text_codec.h"

#include <algorithm>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves unassigned.
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

namespace TextCodec {

std::optional<QByteArray> toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i) {
            if (HighControls[i] == u && u != 0)
                found = i;
        }
        if (found < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(0x80 + found));
    }
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 && b <= 0x9F && HighControls[b - 0x80] != 0)
            text.append(QChar(HighControls[b - 0x80]));
        else
            text.append(QChar(char16_t(b))); // unassigned bytes keep their C1 code points
    }
    return text;
}

QByteArray encodeFile(QStringView text)
{
    if (auto bytes = toWindows1252(text)) {
        // The reader takes valid UTF-8 as UTF-8: Windows-1252 bytes that happen to form valid
        // UTF-8 ("É’" is C9 92, the UTF-8 of "ɒ") would read back as other characters.
        const bool allAscii = std::all_of(bytes->cbegin(), bytes->cend(),
                                          [](char b) { return static_cast<uchar>(b) < 0x80; });
        if (allAscii || !QByteArrayView(*bytes).isValidUtf8())
            return *bytes;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace TextCodec
