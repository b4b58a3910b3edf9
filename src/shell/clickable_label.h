#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <functional>

// A label that runs its click handler on a left-button click: pressed and released inside it.
class ClickableLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            QLabel::mousePressEvent(event);
            return;
        }
        m_pressed = true;
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !m_pressed) {
            QLabel::mouseReleaseEvent(event);
            return;
        }
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }

private:
    bool m_pressed = false;
};

// A link: a clickable caption that also runs its handler on the space bar.
class LinkLabel : public ClickableLabel
{
public:
    using ClickableLabel::ClickableLabel;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && onClick) {
            event->accept();
            onClick();
            return;
        }
        QLabel::keyPressEvent(event);
    }
};
