#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The page file: the last downloaded store page, "temp.htm" in the folder named by TEMP, or in
// the user's cache folder when TEMP is not set.
QString pageFilePath();

// Replaces the page file with the bytes, by writing a new file and renaming it over the old
// one (a link planted at the path is replaced, never followed). Throws AppError when it cannot.
void writePageFile(const QString &path, const QByteArray &bytes);

// A cut of a page line shown as text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString pageText(const QByteArray &bytes);
