#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The page file: the last downloaded store page, "temp.htm" in the folder named by TEMP, or in
// the user's cache folder when TEMP is not set. When others may write in the TEMP folder (as in
// /tmp), it is kept in a folder of the user's own inside it, "tavisk-" and the user's number.
QString pageFilePath();

// Makes sure the page file's folder is the user's own before the page file is written, read or
// deleted: a missing folder is made (mode 0700); one that is a link, no folder, another user's
// or writable by others is error 75, as nothing in it can be trusted.
void securePageFolder(const QString &path);

// Replaces the page file with the bytes: a new file is written beside it and renamed over the
// old one once whole, so a link at the path is replaced and never written through. Throws
// AppError when it cannot.
void writePageFile(const QString &path, const QByteArray &bytes);

// A cut of a page line shown as text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString pageText(const QByteArray &bytes);
