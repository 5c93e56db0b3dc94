/*
 * Records a solid fill in the node's own colour and opacity, which together stand for the RGBA
 * value. A new layer is black with opacity 0, so it stays invisible until it is given a colour or
 * opacity.
 */
#include "pf/Visual2D.h"

#include "pf/Draw.h"

namespace pf
{

ColorLayer::ColorLayer()
{
    setColor(Rgb8::BLACK);
    setOpacity(0);
}

ColorLayer* ColorLayer::create()
{
    return Create<ColorLayer>();
}

ColorLayer* ColorLayer::create(const Rgba8& color)
{
    ColorLayer* layer = Create<ColorLayer>();
    layer->setColorRgba(color);
    return layer;
}

ColorLayer* ColorLayer::create(const Rgba8& color, float width, float height)
{
    ColorLayer* layer = create(color);
    layer->setContentSize(Extent2(width, height));
    return layer;
}

void ColorLayer::setColorRgba(const Rgba8& color)
{
    setColor(color.rgb());
    setOpacity(color.a);
}

// Rebuilt from the two node properties on each call.
Rgba8 ColorLayer::getColorRgba() const
{
    return Rgba8(getColor(), getOpacity());
}

void ColorLayer::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    pass.record(this, nodeToWorld).kind = DrawKind::ColorFill;
}

} // namespace pf
