/*
 * Passes text and HTML between the program and the desktop through Qt's clipboard object, keeping
 * no copy itself.
 */
#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool QtClipboard::hasText() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::setTextAndHtml(const QString &text, const QString &html)
{
    // Both forms go into one object, because a second set call would replace the first.
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard takes the data over
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}
