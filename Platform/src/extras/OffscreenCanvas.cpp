#include "pf/Extras.h"
#include "pf/Visual2D.h"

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

void OffscreenCanvas::begin()
{
    if (m_drawing)
        return;
    m_drawing = true;
    m_passes.emplace_back();
}

void OffscreenCanvas::beginWithClear(const RgbaF& color, float depth)
{
    if (m_drawing)
        return;
    begin();
    Pass& pass = m_passes.back();
    pass.cleared = true;
    pass.clearColor = color;
    pass.clearDepth = depth;
}

void OffscreenCanvas::drawNode(const SceneNode* node)
{
    if (m_drawing && node)
        m_passes.back().drawn.push_back(node);
}

void OffscreenCanvas::end()
{
    m_drawing = false;
}

void OffscreenCanvas::setVirtualViewport(const Float2& regionOrigin, const Rect2& fullRect,
                                         const Rect2& fullViewport)
{
    if (!(fullRect.size.width > 0.0f) || !(fullViewport.size.width > 0.0f))
        return;
    m_capture.scale = fullViewport.size.width / fullRect.size.width;
    m_capture.origin = regionOrigin;
    m_capture.size = Extent2(static_cast<float>(m_width) / m_capture.scale,
                             static_cast<float>(m_height) / m_capture.scale);
    m_hasCapture = true;
}

VectorLines2D* VectorLines2D::create(float lineWidth)
{
    return Create<VectorLines2D>(lineWidth);
}

ImageNode* OffscreenCanvas::getSprite()
{
    if (!m_sprite)
    {
        Ref<Texture> texture(new Texture("canvas", getContentSize()));
        texture->release(); // the handle holds the one reference
        m_sprite = Ref<ImageNode>(ImageNode::createWithTexture(texture.get()));
        m_sprite->setFlippedY(true);
    }
    return m_sprite.get();
}

} // namespace pf
