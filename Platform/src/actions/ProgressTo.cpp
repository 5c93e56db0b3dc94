/*
 * Moves a target's percentage linearly from the value read at start to a fixed end value, and does
 * nothing on nodes that are not a PercentSink.
 */
#include "pf/Actions.h"
#include "pf/Scene.h"

namespace pf
{

ProgressTo::ProgressTo(float d, float percent) : TimedAction(d), m_to(percent) {}

ProgressTo* ProgressTo::clone() const
{
    return create(m_duration, m_to);
}

void ProgressTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_sink = dynamic_cast<PercentSink*>(target);
    m_from = m_sink ? m_sink->getPercentage() : 0.0f;
}

void ProgressTo::update(float t)
{
    if (m_target && m_sink)
        m_sink->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace pf
