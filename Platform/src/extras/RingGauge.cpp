/*
 * Wraps an image as a gauge that copies the image's size once, at construction, and keeps its
 * percentage within 0..100.
 */
#include "pf/Extras.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace pf
{

RingGauge* RingGauge::create(ImageNode* image)
{
    if (!image)
        return nullptr;
    return Create<RingGauge>(image);
}

RingGauge::RingGauge(ImageNode* image) : m_image(image)
{
    if (image)
        setContentSize(image->getContentSize());
}

void RingGauge::setPercentage(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
}

} // namespace pf
