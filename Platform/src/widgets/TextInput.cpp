#include "pf/Device.h"
#include "pf/Widgets.h"

namespace pf
{

namespace
{
std::string FirstCodePoints(const std::string& text, int max)
{
    return max <= 0 ? text : Label::CodePointPrefix(text, static_cast<std::size_t>(max));
}
} // namespace

TextInput::TextInput()
{
    setTouchEnabled(true);
}

TextInput* TextInput::create(const Extent2& size, NineSliceImage* normal, NineSliceImage* pressed,
                             NineSliceImage* disabled)
{
    if (!normal || size.isEmpty())
    {
        SysLog::Get().Write(LogPriority::Error, "TextInput", "text input without background or size");
        return nullptr;
    }
    TextInput* input = Create<TextInput>();
    input->setContentSize(size);
    int z = -3;
    for (NineSliceImage* bg : {normal, pressed, disabled})
    {
        ++z;
        if (!bg)
            continue;
        bg->setContentSize(size);
        bg->setAnchorPoint(Float2{0.5f, 0.5f});
        bg->setPosition(size.width * 0.5f, size.height * 0.5f);
        bg->setVisible(bg == normal);
        input->addChild(bg, z);
    }
    input->m_background = Ref<NineSliceImage>(normal);
    input->m_pressedBackground = Ref<NineSliceImage>(pressed);
    input->m_disabledBackground = Ref<NineSliceImage>(disabled);
    return input;
}

TextInput* TextInput::create(const Extent2& size, const std::string& backgroundFile)
{
    NineSliceImage* bg = NineSliceImage::create(backgroundFile);
    return bg ? create(size, bg) : nullptr;
}

std::string TextInput::limitText(const std::string& text) const
{
    std::string out = FirstCodePoints(text, m_maxLength);
    if (m_filter)
    {
        std::string filtered;
        m_filter->DoStringFilter(out, filtered);
        // A filter may lengthen the text; the limit still holds.
        out = FirstCodePoints(filtered, m_maxLength);
    }
    return out;
}

void TextInput::setText(const std::string& text)
{
    m_text = limitText(text);
}

void TextInput::setFont(const std::string& name, float size)
{
    m_fontName = name;
    m_fontSize = size;
}

void TextInput::setPlaceholderFont(const std::string& name, float size)
{
    m_placeholderFont = name;
    m_placeholderSize = size;
}

void TextInput::openKeyboard()
{
    if (m_keyboardOpen)
        return;
    m_keyboardOpen = true;
    Ref<TextInput> hold(this);
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void TextInput::closeKeyboard()
{
    if (!m_keyboardOpen)
        return;
    m_keyboardOpen = false;
    Ref<TextInput> hold(this);
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

void TextInput::keyboardTyped(const std::string& text)
{
    if (!m_keyboardOpen)
        return;
    m_text = limitText(text);
    Ref<TextInput> hold(this);
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void TextInput::keyboardReturn()
{
    if (!m_keyboardOpen)
        return;
    Ref<TextInput> hold(this);
    m_returnFlag = true;
    if (m_delegate)
        m_delegate->editBoxReturn(this);
    closeKeyboard();
}

void TextInput::releaseUpEvent()
{
    Ref<TextInput> hold(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

} // namespace pf
