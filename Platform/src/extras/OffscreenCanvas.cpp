#include "pf/Extras.h"

namespace pf
{

OffscreenCanvas* OffscreenCanvas::create(int width, int height, PixelFormat format,
                                         DepthStencilFormat depthStencil)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    return Create<OffscreenCanvas>(width, height, format, depthStencil);
}

OffscreenCanvas::OffscreenCanvas(int width, int height, PixelFormat format, DepthStencilFormat depthStencil)
    : m_width(width), m_height(height), m_format(format), m_depthStencil(depthStencil)
{
    setContentSize(Extent2(static_cast<float>(width), static_cast<float>(height)));
}

} // namespace pf
