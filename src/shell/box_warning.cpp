/*
 * Ties a check to a line edit: one closure serves as the first run, the handler of each text
 * change and the returned function that runs the check again.
 */
#include "box_warning.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>

std::function<void()> warnWhen(QLineEdit *box, std::function<QString(const QString &)> check)
{
    const auto show = [box, check = std::move(check)] {
        const QString warning = check(box->text());
        QPalette palette;
        if (!warning.isEmpty()) {
            // Starting from the box's own palette keeps its other colours as they are.
            palette = box->palette();
            palette.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
            palette.setColor(QPalette::Text, QColor(0x8b, 0x00, 0x00));
        }
        // An empty palette gives the box back its ordinary colours.
        box->setPalette(palette);
        box->setToolTip(warning);
    };
    // With the box as context the connection ends when the box does, but the returned function
    // holds a plain pointer and must not be called after that.
    QObject::connect(box, &QLineEdit::textChanged, box, show);
    show();
    return show;
}
