/*
 * Turns a touch along the bar into a whole number between 0 and the maximum and reports changes
 * through a callback. Touches arrive through the base widget's handlers and end in slideTo, which
 * gets the value from percentAt. The load methods only record file names, except that the bar
 * image can also set the content size, the width by which touches are scaled. Setting the value
 * from code does not fire the callback.
 */
#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cmath>

namespace pf
{

namespace
{
// The size of an image file or frame cut; none when it cannot be loaded.
bool ImageSize(const std::string& file, TextureSource source, Extent2& size)
{
    if (source == TextureSource::Frame)
    {
        if (FrameCut* cut = FrameBook::Get().getFrameCut(file))
        {
            size = cut->getOriginalSize();
            return true;
        }
    }
    else if (Texture* texture = TextureStore::Get().addImage(file))
    {
        size = texture->getContentSize();
        return true;
    }
    // A missing frame cut and a failed texture load both end here, with size left untouched.
    SysLog::Get().Write(LogPriority::Error, "ValueSlider", "slider image \"" + file + "\" cannot be loaded");
    return false;
}
} // namespace

ValueSlider* ValueSlider::create()
{
    return Create<ValueSlider>();
}

ValueSlider* ValueSlider::create(const std::string& bar, const std::string& ball, TextureSource source)
{
    ValueSlider* slider = Create<ValueSlider>();
    slider->loadBarTexture(bar, source);
    slider->loadSlidBallTextures(ball, "", "", source);
    return slider;
}

ValueSlider::ValueSlider()
{
    setTouchEnabled(true);
}

void ValueSlider::loadBarTexture(const std::string& file, TextureSource source)
{
    Extent2 size;
    // An empty name or a failed load keeps the former file and size.
    if (file.empty() || !ImageSize(file, source, size))
        return;
    m_barFile = file;
    if (!m_scale9)
        setContentSize(size);
}

void ValueSlider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureSource source)
{
    const std::string* files[3] = {&normal, &pressed, &disabled};
    for (int i = 0; i < 3; ++i)
    {
        Extent2 size;
        if (!files[i]->empty() && ImageSize(*files[i], source, size))
            m_ballFiles[i] = *files[i];
    }
}

void ValueSlider::loadProgressBarTexture(const std::string& file, TextureSource source)
{
    Extent2 size;
    if (!file.empty() && ImageSize(file, source, size))
        m_progressFile = file;
}

void ValueSlider::setCapInsets(const Rect2& insets)
{
    m_barInsets = insets;
    m_progressInsets = insets;
}

void ValueSlider::setPercent(int percent)
{
    m_percent = std::clamp(percent, 0, m_maxPercent);
}

void ValueSlider::setMaxPercent(int max)
{
    // The floor of 1 keeps pointForPercent from dividing by zero; the next line then pulls the
    // value down under a lowered maximum.
    m_maxPercent = std::max(max, 1);
    m_percent = std::min(m_percent, m_maxPercent);
}

int ValueSlider::percentAt(const Float2& worldPoint) const
{
    const float width = getContentSize().width;
    if (width <= 0.0f)
        return 0;
    const float x = convertToNodeSpace(worldPoint).x;
    // With width 200 and maximum 10, x = 134 gives 6.7 and rounds to 7; x = 230 gives 11.5, which
    // the clamp brings back to 10.
    const long p = std::lround(x / width * static_cast<float>(m_maxPercent));
    return static_cast<int>(std::clamp<long>(p, 0, m_maxPercent));
}

Float2 ValueSlider::pointForPercent(float percent) const
{
    const Extent2& size = getContentSize();
    // The reverse of percentAt: width 200, maximum 10 and percent 7 give x = 140, at half the
    // bar's height.
    const float x = size.width * std::clamp(percent, 0.0f, static_cast<float>(m_maxPercent)) /
                    static_cast<float>(m_maxPercent);
    return convertToWorldSpace(Float2{x, size.height * 0.5f});
}

bool ValueSlider::onTouchBegan(Touch* touch)
{
    // The base refuses hidden, disabled or missed touches, so the value moves only for an accepted
    // one.
    if (!Widget::onTouchBegan(touch))
        return false;
    slideTo(touch->getLocation());
    return true;
}

void ValueSlider::onTouchMoved(Touch* touch)
{
    Widget::onTouchMoved(touch);
    // No hit test here: a finger dragged past either end keeps sliding, and percentAt clamps it.
    slideTo(touch->getLocation());
}

void ValueSlider::slideTo(const Float2& worldPoint)
{
    const int percent = percentAt(worldPoint);
    if (percent == m_percent)
        return;
    m_percent = percent;
    // The callback may drop the last other reference to the slider. The value is stored before it
    // runs, so it reads the new one.
    Ref<ValueSlider> hold(this);
    if (m_onSlide)
        m_onSlide(this, EventType::PercentageChanged);
}

} // namespace pf
