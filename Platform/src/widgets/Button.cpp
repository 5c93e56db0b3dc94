#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"

namespace pf
{

Button::Button()
{
    setTouchEnabled(true);
}

Button* Button::create()
{
    return Create<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureSource source)
{
    Button* button = Create<Button>();
    button->loadTextures(normal, pressed, disabled, source);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureSource source)
{
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& file, TextureSource source)
{
    loadFace(0, file, source);
}

void Button::loadTexturePressed(const std::string& file, TextureSource source)
{
    loadFace(1, file, source);
}

void Button::loadTextureDisabled(const std::string& file, TextureSource source)
{
    loadFace(2, file, source);
}

void Button::loadFace(int face, const std::string& file, TextureSource source)
{
    m_files[face] = file;
    m_textures[face] = Ref<Texture>();
    m_rects[face] = Rect2();
    if (file.empty())
        return;
    if (source == TextureSource::Frame)
    {
        if (FrameCut* cut = FrameBook::Get().getFrameCut(file))
        {
            m_textures[face] = Ref<Texture>(cut->getTexture());
            m_rects[face] = cut->getRect();
        }
    }
    else if (Texture* texture = TextureStore::Get().addImage(file))
    {
        m_textures[face] = Ref<Texture>(texture);
        m_rects[face] = Rect2(Float2(), texture->getContentSize());
    }
    if (!m_textures[face])
        SysLog::Get().Write(LogPriority::Error, "Button", "button image \"" + file + "\" cannot be loaded");
    else if (face == 0 && !m_scale9)
        setContentSize(m_rects[0].size);
}

Button::Face Button::getShownFace() const
{
    if (!isEnabled() || !isBright())
        return m_textures[2] ? Face::Disabled : Face::Normal;
    if (m_pressed)
        return m_textures[1] ? Face::Pressed : Face::Normal;
    return Face::Normal;
}

void Button::setScale9Enabled(bool on)
{
    m_scale9 = on;
    if (!on && m_textures[0])
        setContentSize(m_rects[0].size);
}

float Button::getFaceScale() const
{
    return m_pressed && m_pressedAction ? 1.0f + getZoomScale() : 1.0f;
}

void Button::onPressStateChanged(bool pressed)
{
    m_pressed = pressed;
}

Label* Button::getTitleLabel()
{
    if (!m_title)
        m_title = Ref<Label>(Label::createWithSystemFont("", Label::kDefaultSystemFont, 14.0f));
    if (m_title->getParent() != this)
    {
        m_title->removeFromParentAndCleanup(false);
        addChild(m_title.get(), 1);
    }
    const Extent2& size = getContentSize();
    m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
    return m_title.get();
}

void Button::setTitleText(const std::string& text)
{
    getTitleLabel()->setString(text);
}

std::string Button::getTitleText() const
{
    return m_title ? m_title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font)
{
    Label* title = getTitleLabel();
    const bool ttf = font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0;
    if (!ttf || !title->setTTFFontFile(font))
        title->setSystemFontName(font);
}

void Button::setTitleFontSize(float size)
{
    getTitleLabel()->setFontSize(size);
}

void Button::setTitleColor(const Rgb8& color)
{
    getTitleLabel()->setTextColor(Rgba8(color));
}

void Button::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    DrawItem& item = pass.record(this, nodeToWorld, m_files[static_cast<int>(getShownFace())]);
    item.kind = DrawKind::Image;
}

} // namespace pf
