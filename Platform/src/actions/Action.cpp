#include "pf/Actions.h"

#include <algorithm>

namespace pf
{

void Action::startWithTarget(SceneNode* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void Action::update(float /*t*/) {}

TimedAction::TimedAction(float duration)
{
    setDuration(duration);
}

void TimedAction::startWithTarget(SceneNode* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_stepped = false;
}

void TimedAction::step(float dt)
{
    m_elapsed += dt < 0.0f ? 0.0 : static_cast<double>(dt);
    m_stepped = true;
    // A step that lands within rounding of the end is the end.
    if (m_elapsed < m_duration && TimeReached(m_elapsed, m_duration))
        m_elapsed = m_duration;
    advanceTo(static_cast<float>(std::min(m_elapsed, static_cast<double>(m_duration))));
}

bool TimedAction::isDone() const
{
    return m_stepped && m_elapsed >= m_duration;
}

void TimedAction::setElapsed(float elapsed)
{
    m_elapsed = elapsed < 0.0f ? 0.0 : static_cast<double>(elapsed);
    // A carried time of zero leaves a fresh action fresh: its first step still counts as the first.
    if (m_elapsed > 0.0)
        m_stepped = true;
    advanceTo(static_cast<float>(std::min(m_elapsed, static_cast<double>(m_duration))));
}

void TimedAction::advanceTo(float time)
{
    if (m_duration <= 0.0f)
    {
        update(1.0f);
        return;
    }
    update(std::clamp(time / m_duration, 0.0f, 1.0f));
}

void InstantAction::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_fired = false;
}

void InstantAction::update(float /*t*/)
{
    if (m_fired)
        return;
    m_fired = true;
    fire();
}

} // namespace pf
