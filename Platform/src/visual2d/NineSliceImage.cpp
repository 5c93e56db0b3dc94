/*
 * Holds a texture, its path and a source rectangle, and records the path and rectangle when drawn.
 * Loading a file or taking a frame cut also sets the content size to the rectangle's size, as a
 * starting value that callers can change afterwards.
 */
#include "pf/Draw.h"
#include "pf/Visual2D.h"

namespace pf
{

NineSliceImage::NineSliceImage()
{
    setAnchorPoint(Float2{0.5f, 0.5f});
}

NineSliceImage* NineSliceImage::create()
{
    return Create<NineSliceImage>();
}

NineSliceImage* NineSliceImage::create(const std::string& file)
{
    Ref<NineSliceImage> node(Create<NineSliceImage>());
    // The default rectangle asks setTexture for the whole texture.
    return node->setTexture(file, Rect2()) ? node.get() : nullptr;
}

NineSliceImage* NineSliceImage::create(const std::string& file, const Rect2& rect)
{
    Ref<NineSliceImage> node(Create<NineSliceImage>());
    return node->setTexture(file, rect) ? node.get() : nullptr;
}

NineSliceImage* NineSliceImage::create(const std::string& file, const Rect2& rect, const Rect2& capInsets)
{
    NineSliceImage* node = create(file, rect);
    // Insets are applied only once the image has loaded; a failed load passes on as null.
    if (node)
        node->setCapInsets(capInsets);
    return node;
}

NineSliceImage* NineSliceImage::createWithFrameCutName(const std::string& name)
{
    FrameCut* cut = FrameBook::Get().getFrameCut(name);
    if (!cut)
        return nullptr;
    NineSliceImage* node = Create<NineSliceImage>();
    node->m_texture = Ref<Texture>(cut->getTexture());
    // The cut must have a texture, as its path is read without a check.
    node->m_file = cut->getTexture()->getPath();
    node->m_rect = cut->getRect();
    node->setContentSize(node->m_rect.size);
    return node;
}

bool NineSliceImage::setTexture(const std::string& file, const Rect2& rect)
{
    Texture* texture = TextureStore::Get().addImage(file);
    // On failure the previous texture, path and rectangle all stay in place.
    if (!texture)
        return false;
    m_texture = Ref<Texture>(texture);
    m_file = file;
    // A zero rectangle means the whole texture; one with a single side of 0 (a bar at 0) draws nothing.
    const bool whole = rect.size.width == 0.0f && rect.size.height == 0.0f;
    // For a 64 by 32 texture, a 0 by 0 rectangle becomes 64 by 32, while 0 by 12 is kept and gives
    // a content width of 0.
    m_rect = whole ? Rect2(Float2(), texture->getContentSize()) : rect;
    setContentSize(m_rect.size);
    return true;
}

void NineSliceImage::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    DrawItem& item = pass.record(this, nodeToWorld, m_file);
    item.kind = DrawKind::Image;
    item.textureRect = m_rect;
}

} // namespace pf
