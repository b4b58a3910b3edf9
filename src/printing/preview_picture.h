#pragma once

#include <QPicture>
#include <QSize>

// One page of the preview: what the layout engine drew on it, recorded at 96 dots to the inch
// (15 twips to the pixel) and played back when the page comes into view. A page costs a few
// kilobytes of drawing commands instead of a screen-sized bitmap, so a quote of hundreds of
// pages previews in little memory.
class PreviewPicture : public QPicture
{
public:
    explicit PreviewPicture(QSize pixels)
        : m_size(pixels)
    {}

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
};
