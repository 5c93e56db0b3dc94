/*
 * Feeds a callback a value moving evenly between two ends, passing the exact end value at the
 * finish so rounding cannot miss it.
 */
#include "pf/Actions.h"

namespace pf
{

FloatTo::FloatTo(float d, float from, float to, Callback fn)
    : TimedAction(d), m_from(from), m_to(to), m_fn(std::move(fn))
{
}

FloatTo* FloatTo::clone() const
{
    return create(m_duration, m_from, m_to, m_fn);
}

Action* FloatTo::reverse() const
{
    return create(m_duration, m_to, m_from, m_fn);
}

void FloatTo::update(float t)
{
    if (m_fn)
        m_fn(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

} // namespace pf
