/*
 * Builds larger actions from smaller ones: one after another, side by side, or repeated. The timed
 * kinds override advanceTo() and hand each part its own local time, finishing a part with its full
 * duration before calling its stop(). A part may run code that stops the whole action, which
 * clears m_target, so the loops test m_target again after a part has run. RepeatForever has no
 * duration of its own and works from step() instead.
 */
#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Scene.h"

#include <algorithm>

namespace pf
{

namespace
{
template <class List> std::vector<TimedAction*> CloneParts(const List& parts)
{
    std::vector<TimedAction*> out;
    for (const auto& p : parts)
        out.push_back(static_cast<TimedAction*>(p->clone()));
    return out;
}
} // namespace

// ---- Sequence ----

Sequence::Sequence(const std::vector<TimedAction*>& parts) : TimedAction(0.0f)
{
    Init(parts.data(), parts.size());
}

Sequence::Sequence(std::initializer_list<TimedAction*> parts) : TimedAction(0.0f)
{
    Init(parts.begin(), parts.size());
}

// Null parts are skipped. Each start is the sum of the durations before it: parts of 1, 0 and 2
// seconds start at 0, 1 and 1, and the total is 3.
void Sequence::Init(TimedAction* const* parts, std::size_t count)
{
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
        if (TimedAction* p = parts[i])
        {
            m_parts.push_back(Ref<TimedAction>(p));
            m_starts.push_back(total);
            total += p->getDuration();
        }
    setDuration(total);
}

Sequence* Sequence::clone() const
{
    return create(CloneParts(m_parts));
}

// One part that cannot be reversed makes the whole result null.
Sequence* Sequence::reverse() const
{
    std::vector<TimedAction*> rev;
    for (std::size_t i = m_parts.size(); i-- > 0;)
    {
        auto* r = static_cast<TimedAction*>(m_parts[i]->reverse());
        if (!r)
            return nullptr;
        rev.push_back(r);
    }
    return create(rev);
}

// No part is started here. Each starts when its turn comes in advanceTo(), so it meets the node as
// the earlier parts left it.
void Sequence::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // Only the current part can be running: earlier ones were stopped when they finished, and
    // later ones have not started.
    if (m_currentStarted && m_current < m_parts.size())
        m_parts[m_current]->stop();
    m_currentStarted = false;
    TimedAction::stop();
}

void Sequence::advanceTo(float time)
{
    // Parts earlier than the current one are finished; walk forward, finishing each part the time
    // has passed (instant parts fire here), and leave the rest of the time with the part it lands in.
    // At the end every part finishes: the float sum of the parts' durations may fall a little short
    // of the last start plus its duration, and a call at the end must not be lost to that.
    const bool atEnd = time >= m_duration;
    // With parts of 1 and 2 seconds and a time of 1.5, the first part is finished at 1 and
    // stopped, then the second starts and receives 0.5. One long step can pass through several
    // parts this way.
    while (m_target && m_current < m_parts.size())
    {
        TimedAction* part = m_parts[m_current].get();
        if (!m_currentStarted)
        {
            part->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float local = time - m_starts[m_current];
        const float d = part->getDuration();
        if (atEnd || TimeReached(time, static_cast<double>(m_starts[m_current]) + d))
        {
            part->advanceTo(d);
            if (!m_target)
                return; // the part stopped the sequence
            part->stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        // The previous part may have ended within rounding of its end, leaving the time a hair
        // before this part's start, so a negative local time is raised to zero.
        part->advanceTo(local < 0.0f ? 0.0f : local);
        return;
    }
}

// ---- Parallel ----

Parallel::Parallel(const std::vector<TimedAction*>& parts) : TimedAction(0.0f)
{
    Init(parts.data(), parts.size());
}

Parallel::Parallel(std::initializer_list<TimedAction*> parts) : TimedAction(0.0f)
{
    Init(parts.begin(), parts.size());
}

void Parallel::Init(TimedAction* const* parts, std::size_t count)
{
    // The longest part sets the length: parts of 1 and 3 seconds give 3.
    float longest = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
        if (TimedAction* p = parts[i])
        {
            m_parts.push_back(Ref<TimedAction>(p));
            m_finished.push_back(0);
            longest = std::max(longest, p->getDuration());
        }
    setDuration(longest);
}

Parallel* Parallel::clone() const
{
    return create(CloneParts(m_parts));
}

Parallel* Parallel::reverse() const
{
    std::vector<TimedAction*> rev;
    for (const auto& p : m_parts)
    {
        auto* r = static_cast<TimedAction*>(p->reverse());
        if (!r)
            return nullptr;
        rev.push_back(r);
    }
    return create(rev);
}

void Parallel::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    for (unsigned char& finished : m_finished)
        finished = 0;
    for (auto& p : m_parts)
        p->startWithTarget(target);
}

// The finished flag keeps parts that ended early from being stopped again, and it is set before
// the part's stop() runs.
void Parallel::stop()
{
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (!m_finished[i])
        {
            m_finished[i] = 1;
            m_parts[i]->stop();
        }
    TimedAction::stop();
}

void Parallel::advanceTo(float time)
{
    for (std::size_t i = 0; i < m_parts.size() && m_target; ++i)
    {
        if (m_finished[i])
            continue;
        TimedAction* part = m_parts[i].get();
        const float d = part->getDuration();
        const bool done = TimeReached(time, d);
        // At time 2, a part of 1 second receives 1 and finishes, while a part of 3 seconds
        // receives 2. Later calls skip the finished one.
        part->advanceTo(done ? d : std::min(time, d));
        // If the part stopped the group, stop() has already dealt with this part, so it is left
        // alone.
        if (m_target && done)
        {
            m_finished[i] = 1;
            part->stop();
        }
    }
}

// ---- Repeat ----

Repeat::Repeat(TimedAction* inner, unsigned times) : TimedAction(0.0f), m_inner(inner), m_times(times)
{
    if (!inner)
    {
        SysLog::Get().Write(LogPriority::Error, kAssertTag, "Repeat: no inner action");
        m_times = 0;
    }
    setDuration(inner ? inner->getDuration() * static_cast<float>(m_times) : 0.0f);
}

Repeat* Repeat::clone() const
{
    return create(m_inner ? static_cast<TimedAction*>(m_inner->clone()) : nullptr, m_times);
}

Repeat* Repeat::reverse() const
{
    if (!m_inner)
        return nullptr;
    auto* r = static_cast<TimedAction*>(m_inner->reverse());
    return r ? create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_done = 0;
    m_innerRunning = false;
}

void Repeat::stop()
{
    if (m_innerRunning && m_inner)
        m_inner->stop();
    m_innerRunning = false;
    TimedAction::stop();
}

void Repeat::advanceTo(float time)
{
    if (!m_inner)
        return;
    const float d = m_inner->getDuration();
    // At the end every round finishes, whatever rounding did to d x rounds.
    const bool atEnd = time >= m_duration;
    // With an inner duration of 0.5, 4 rounds and a time of 1.2, rounds one and two finish and the
    // third receives 0.2. A zero-length inner action makes m_duration zero, so atEnd holds and all
    // rounds run in a single call.
    while (m_target && m_done < m_times)
    {
        if (!m_innerRunning)
        {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        const float local = time - d * static_cast<float>(m_done);
        if (atEnd || TimeReached(time, static_cast<double>(d) * (m_done + 1)))
        {
            m_inner->advanceTo(d);
            if (!m_target)
                return;
            m_inner->stop();
            m_innerRunning = false;
            ++m_done;
            continue;
        }
        m_inner->advanceTo(local < 0.0f ? 0.0f : local);
        return;
    }
}

// ---- RepeatForever ----

RepeatForever::RepeatForever(TimedAction* inner) : m_inner(inner)
{
    if (!inner)
        SysLog::Get().Write(LogPriority::Error, kAssertTag, "RepeatForever: no inner action");
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner ? static_cast<TimedAction*>(m_inner->clone()) : nullptr);
}

RepeatForever* RepeatForever::reverse() const
{
    if (!m_inner)
        return nullptr;
    auto* r = static_cast<TimedAction*>(m_inner->reverse());
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(SceneNode* target)
{
    Action::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    // A null m_target means that this action is not running, so the inner action is not stopped a
    // second time.
    if (m_inner && m_target)
        m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!m_inner || !m_target)
        return;
    m_inner->step(dt);
    // Restart as often as the time covers whole rounds; a zero-length inner action runs once a step.
    int rounds = 0;
    // The cap bounds the work of one step when the inner action is tiny compared with dt. Time
    // left over at the cap stays in the inner action's elapsed time.
    while (m_target && m_inner->isDone() && rounds < 1000)
    {
        // The surplus must be read before the restart sets the elapsed time to zero. An inner
        // length of 0.5 stepped by 1.2 leaves 0.7, then 0.2, so two rounds complete and the third
        // stands at 0.2.
        const float surplus = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        ++rounds;
        if (m_inner->getDuration() <= 0.0f || surplus <= 0.0f)
            break;
        m_inner->step(surplus);
    }
}

} // namespace pf
