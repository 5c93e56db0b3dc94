/*
 * Records drawing passes on a canvas and paints the newest one on the CPU when its pixels are
 * asked for. begin opens a pass, drawNode adds nodes to it and end closes it; readBack then
 * samples the pass's image nodes over its clear colour and packs the result in the canvas's pixel
 * format. Sampling waits until readBack, so an image is painted as it is at that moment, not as it
 * was when drawNode recorded it.
 */
#include "pf/Extras.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pf
{
namespace
{
using Texel = std::array<std::uint8_t, 4>;

std::uint8_t ToByte(float v)
{
    // Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Paints the part of the canvas an image's box covers with its texture's texels.
void SampleImage(const ImageNode& image, int width, int height, std::vector<Texel>& canvas)
{
    const Texture* texture = image.getTexture();
    if (!texture || !texture->hasPixels() || !image.isVisible())
        return;
    const int texW = texture->getPixelsWide();
    const int texH = texture->getPixelsHigh();
    const Rect2 box = image.getBoundingBox();
    Rect2 rect = image.getTextureRect();
    // A texture rectangle without area stands for the whole texture. The negated comparison
    // catches NaN as well.
    if (!(rect.size.width > 0.0f) || !(rect.size.height > 0.0f))
        rect = Rect2(0.0f, 0.0f, static_cast<float>(texW), static_cast<float>(texH));
    // Both box sizes are divisors below.
    if (!(box.size.width > 0.0f) || !(box.size.height > 0.0f))
        return;
    const std::vector<std::uint8_t>& pixels = texture->getPixels();
    for (int row = 0; row < height; ++row)
    {
        // Canvas rows run top first; node space has y up.
        const float y = static_cast<float>(height - row) - 0.5f;
        // Sampling is at pixel centres: on a canvas 4 high, row 0 has y = 3.5, and a box from 0 to
        // 4 gives v = 0.125.
        float v = (box.maxY() - y) / box.size.height; // 0 at the image's top
        if (v < 0.0f || v >= 1.0f)
            continue;
        if (image.isFlippedY())
            v = 1.0f - v;
        for (int col = 0; col < width; ++col)
        {
            const float x = static_cast<float>(col) + 0.5f;
            float u = (x - box.minX()) / box.size.width;
            if (u < 0.0f || u >= 1.0f)
                continue;
            if (image.isFlippedX())
                u = 1.0f - u;
            // Mirroring u = 0 gives exactly 1, one texel past the end of a full-width rectangle,
            // so the index is clamped to the texture.
            const int tx = std::clamp(static_cast<int>(rect.minX() + u * rect.size.width), 0, texW - 1);
            const int ty = std::clamp(static_cast<int>(rect.minY() + v * rect.size.height), 0, texH - 1);
            const std::size_t at = (static_cast<std::size_t>(ty) * texW + tx) * 4;
            // Texels replace what is there, alpha included, with no blending; a later image hides
            // an earlier one even where it is transparent.
            canvas[static_cast<std::size_t>(row) * width + col] = {pixels[at], pixels[at + 1], pixels[at + 2],
                                                                   pixels[at + 3]};
        }
    }
}
} // namespace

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
    // begin would also return early here, and the lines after it would then clear the pass already
    // being recorded.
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
    // The width of fullRect is a divisor, and a zero scale would divide the canvas size further
    // down. Unusable input leaves the earlier capture in place.
    if (!(fullRect.size.width > 0.0f) || !(fullViewport.size.width > 0.0f))
        return;
    // One scale, taken from the widths, serves both axes: a viewport 800 wide over a rectangle 400
    // wide gives 2, so a 200 by 100 canvas captures 100 by 50 units.
    m_capture.scale = fullViewport.size.width / fullRect.size.width;
    m_capture.origin = regionOrigin;
    m_capture.size = Extent2(static_cast<float>(m_width) / m_capture.scale,
                             static_cast<float>(m_height) / m_capture.scale);
    m_hasCapture = true;
}

OffscreenCanvas::ReadBack OffscreenCanvas::readBack() const
{
    ReadBack image;
    image.width = m_width;
    image.height = m_height;
    image.format = m_format;
    Texel background{0, 0, 0, 0};
    std::vector<Texel> canvas(static_cast<std::size_t>(m_width) * m_height, background);
    if (!m_passes.empty())
    {
        // Earlier passes do not show through: a pass that was not cleared starts from transparent
        // black.
        const Pass& pass = m_passes.back();
        if (pass.cleared)
            std::fill(canvas.begin(), canvas.end(),
                      Texel{ToByte(pass.clearColor.r), ToByte(pass.clearColor.g), ToByte(pass.clearColor.b),
                            ToByte(pass.clearColor.a)});
        // Nodes are painted in recording order. Other node kinds are skipped, and children of a
        // recorded node are not visited.
        for (const SceneNode* node : pass.drawn)
            if (const auto* picture = dynamic_cast<const ImageNode*>(node))
                SampleImage(*picture, m_width, m_height, canvas);
    }
    switch (m_format)
    {
    case PixelFormat::RGBA8888:
        image.data.reserve(canvas.size() * 4);
        for (const Texel& t : canvas)
            image.data.insert(image.data.end(), t.begin(), t.end());
        break;
    case PixelFormat::RGB565:
        image.data.reserve(canvas.size() * 2);
        for (const Texel& t : canvas)
        {
            // Keeps the top 5, 6 and 5 bits and stores the low byte first: pure red packs to
            // 0xF800 and is written as 0x00, 0xF8.
            const auto packed =
                static_cast<std::uint16_t>(((t[0] >> 3) << 11) | ((t[1] >> 2) << 5) | (t[2] >> 3));
            image.data.push_back(static_cast<std::uint8_t>(packed & 0xFF));
            image.data.push_back(static_cast<std::uint8_t>(packed >> 8));
        }
        break;
    case PixelFormat::A8:
        image.data.reserve(canvas.size());
        for (const Texel& t : canvas)
            image.data.push_back(t[3]);
        break;
    }
    return image;
}

VectorLines2D* VectorLines2D::create(float lineWidth)
{
    return Create<VectorLines2D>(lineWidth);
}

ImageNode* OffscreenCanvas::getSprite()
{
    // Built on first use and then reused, so repeated calls return the same node.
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
