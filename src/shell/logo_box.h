#pragma once

#include "clickable_label.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>

// The logo box: shows the quote's picture scaled to fit, keeping its proportions, and runs its
// click handler on a left-button click (press and release inside the box).
class LogoBox : public ClickableLabel
{
public:
    using ClickableLabel::ClickableLabel;

    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        showPicture();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        showPicture();
    }

private:
    void showPicture()
    {
        if (m_picture.isNull()) {
            clear();
            return;
        }
        const qreal ratio = devicePixelRatioF();
        const QSize room = contentsRect().size() * ratio;
        if (room.isEmpty()) {
            clear();
            return;
        }
        QPixmap pixmap = QPixmap::fromImage(
            m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        setPixmap(pixmap);
    }

    QImage m_picture;
};
