/*
 * Answers a painter's questions about size and resolution with the page's own pixel size at a
 * fixed 96 dpi, leaving the other metrics to QPicture.
 */
#include "preview_picture.h"

namespace {

constexpr int PreviewDpi = 96;

} // namespace

int PreviewPicture::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Pixels to millimetres: 816 pixels are 215.9 mm, reported as 216.
        return qRound(m_size.width() * 25.4 / PreviewDpi);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / PreviewDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return PreviewDpi;
    default:
        return QPicture::metric(metric);
    }
}
