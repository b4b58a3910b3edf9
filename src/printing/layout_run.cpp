/*
 * Turns the y values of the layout rules into real places and breaks pages, with shift carrying
 * each displacement on to what is placed later.
 */
#include "printing/layout_run.h"

#include "printing/output_surface.h"
#include "printing/page_buffer.h"

namespace {

int rounded(double value)
{
    return static_cast<int>(Numbers::roundHalfEven(value));
}

} // namespace

double LayoutRun::place(double ruleY, double least)
{
    const double wanted = ruleY + shift;
    const int y = rounded(std::max(wanted, least));
    // With ruleY 1000, shift 0 and least 1200, y is 1200 and shift becomes 200.
    shift += y - rounded(wanted);
    return y;
}

bool LayoutRun::onNewPage(double y) const
{
    return pages != nullptr && pages->currentPage() > 0 && y <= continuationTop;
}

double LayoutRun::keepTogether(double y, double height)
{
    // A block too tall for any page stays put once it heads one, as another page would not help.
    if (pages == nullptr || y + height <= contentBottom || onNewPage(y))
        return y;
    startPage();
    shift += continuationTop - rounded(y);
    return continuationTop;
}

void LayoutRun::setSize(qreal points)
{
    if (target.fontSize() != points)
        target.setFontSize(points);
}

void LayoutRun::startPage()
{
    if (pages == nullptr)
        return;
    // The heading may change the size, so the interrupted text gets its own back.
    const qreal size = target.fontSize();
    pages->newPage();
    if (printHeading)
        printHeading(*this, continuationTop - 2 * pitch);
    setSize(size);
}
