#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// A box whose text will not do shows it at once: a red tint with dark red text (readable on any
// theme) and a tooltip that says why. The check runs on every change of the box's text and gives
// the sentence, empty when the text does. What is returned runs the check again, for when what
// it depends on besides the text changes.
std::function<void()> warnWhen(QLineEdit *box, std::function<QString(const QString &)> check);
