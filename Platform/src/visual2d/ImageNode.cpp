/*
 * Shows a texture, or a rectangle of one, and sets the node's content size from that rectangle.
 * Files, textures, frame cuts and animation frames all end up as m_texture plus a call to
 * setTextureRect, and draw records the texture's path and the rectangle. Files are loaded through
 * TextureStore; when it returns null, the node keeps what it had and the file factories return
 * null. Billboard goes through the same loading and adds a mode.
 */
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Visual2D.h"

namespace pf
{

ImageNode::ImageNode()
{
    setAnchorPoint(Float2{0.5f, 0.5f});
}

ImageNode* ImageNode::create()
{
    return Create<ImageNode>();
}

ImageNode* ImageNode::create(const std::string& file)
{
    // The Ref holds the node only during this call; a caller that wants to keep the node takes a
    // reference of its own.
    Ref<ImageNode> node(Create<ImageNode>());
    return node->initWithFile(file) ? node.get() : nullptr;
}

ImageNode* ImageNode::create(const std::string& file, const Rect2& rect)
{
    Ref<ImageNode> node(Create<ImageNode>());
    return node->initWithFile(file, rect) ? node.get() : nullptr;
}

ImageNode* ImageNode::createWithTexture(Texture* texture)
{
    if (!texture)
        return nullptr;
    ImageNode* node = Create<ImageNode>();
    node->setTexture(texture);
    return node;
}

ImageNode* ImageNode::createWithTexture(Texture* texture, const Rect2& rect)
{
    if (!texture)
        return nullptr;
    ImageNode* node = Create<ImageNode>();
    // Set directly, because setTexture would first size the node to the whole texture.
    node->m_texture = Ref<Texture>(texture);
    node->setTextureRect(rect);
    return node;
}

ImageNode* ImageNode::createWithFrameCut(FrameCut* cut)
{
    if (!cut)
        return nullptr;
    ImageNode* node = Create<ImageNode>();
    node->setFrameCut(cut);
    return node;
}

ImageNode* ImageNode::createWithFrameCutName(const std::string& name)
{
    // A name without a frame cut gives a null cut, which comes back as a null node.
    return createWithFrameCut(FrameBook::Get().getFrameCut(name));
}

bool ImageNode::initWithFile(const std::string& file)
{
    Texture* texture = TextureStore::Get().addImage(file);
    if (!texture)
        return false;
    setTexture(texture);
    return true;
}

bool ImageNode::initWithFile(const std::string& file, const Rect2& rect)
{
    Texture* texture = TextureStore::Get().addImage(file);
    if (!texture)
        return false;
    m_texture = Ref<Texture>(texture);
    setTextureRect(rect);
    return true;
}

bool ImageNode::setTexture(const std::string& file)
{
    Texture* texture = TextureStore::Get().addImage(file);
    if (!texture)
        return false;
    setTexture(texture);
    return true;
}

void ImageNode::setTexture(Texture* texture)
{
    m_texture = Ref<Texture>(texture);
    // Null is allowed: it drops the texture and leaves a default rectangle.
    setTextureRect(texture ? Rect2(Float2(), texture->getContentSize()) : Rect2());
}

// Overwrites any content size set earlier, so a custom size has to be set after the texture or
// rectangle. The rectangle is not checked against the texture's bounds.
void ImageNode::setTextureRect(const Rect2& rect)
{
    m_rect = rect;
    setContentSize(rect.size);
}

void ImageNode::setFrameCut(FrameCut* cut)
{
    // Unlike setTexture, a null argument changes nothing here.
    if (!cut)
        return;
    m_texture = Ref<Texture>(cut->getTexture());
    setTextureRect(cut->getRect());
}

bool ImageNode::setFrameCutName(const std::string& name)
{
    FrameCut* cut = FrameBook::Get().getFrameCut(name);
    if (!cut)
        return false;
    setFrameCut(cut);
    return true;
}

void ImageNode::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    // A node without a texture is still recorded, with an empty path.
    DrawItem& item = pass.record(this, nodeToWorld, m_texture ? m_texture->getPath() : std::string());
    item.kind = DrawKind::Image;
    item.textureRect = m_rect;
}

void ImageNode::showAnimationFrame(const FrameAnimation::Frame& frame)
{
    // An empty file name means the frame lies on the current texture. Comparing paths also spares
    // a store lookup when successive frames share one sheet.
    if (frame.textureFile.empty() || (m_texture && m_texture->getPath() == frame.textureFile))
    {
        setTextureRect(frame.rect);
        return;
    }
    Texture* texture = TextureStore::Get().addImage(frame.textureFile);
    // Texture and rectangle change together or not at all, so a failed load never cuts the new
    // rectangle out of the old sheet.
    if (!texture)
        return;
    m_texture = Ref<Texture>(texture);
    setTextureRect(frame.rect);
}

Billboard* Billboard::create(Mode mode)
{
    Billboard* b = Create<Billboard>();
    b->m_mode = mode;
    return b;
}

Billboard* Billboard::create(const std::string& file, Mode mode)
{
    Ref<Billboard> b(create(mode));
    return b->initWithFile(file) ? b.get() : nullptr;
}

Billboard* Billboard::create(const std::string& file, const Rect2& rect, Mode mode)
{
    Ref<Billboard> b(create(mode));
    return b->initWithFile(file, rect) ? b.get() : nullptr;
}

Billboard* Billboard::createWithTexture(Texture* texture, Mode mode)
{
    if (!texture)
        return nullptr;
    Billboard* b = create(mode);
    b->setTexture(texture);
    return b;
}

} // namespace pf
