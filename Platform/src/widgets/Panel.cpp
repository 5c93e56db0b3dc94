#include "pf/Widgets.h"

namespace pf
{

Panel* Panel::create()
{
    return Create<Panel>();
}

Panel::Panel()
{
    setAnchorPoint(Float2{0.0f, 0.0f});
}

bool Panel::init()
{
    m_initialised = true;
    return true;
}

void Panel::setBackGroundColor(const Rgb8& start, const Rgb8& end)
{
    m_startColor = start;
    m_endColor = end;
}

} // namespace pf
