#include "pf/Scheduler.h"
#include "pf/Core.h"
#include "pf/Runtime.h"

#include <algorithm>

namespace pf
{

namespace
{
// Intervals below this run once per frame, so a tiny interval cannot stall a frame.
constexpr double kMinInterval = 1e-6;
// Spare timers and targets kept at most.
constexpr std::size_t kSpares = 64;
} // namespace

Scheduler& Scheduler::Get()
{
    return Runtime::Service<Scheduler>();
}

Scheduler::TargetState* Scheduler::find(const void* target) const
{
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second.get();
}

Scheduler::TargetState* Scheduler::acquire(const void* target, bool paused)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end() && !m_spareTargets.empty())
    {
        auto node = std::move(m_spareTargets.back());
        m_spareTargets.pop_back();
        node.key() = target;
        it = m_targets.insert(std::move(node)).position;
    }
    else if (it == m_targets.end())
        it = m_targets.emplace(target, nullptr).first;
    auto& slot = it->second;
    if (!slot)
        slot = std::make_unique<TargetState>();
    // A state left without entries (waiting for compaction) starts over with the caller's view.
    if (!slot->update && slot->timers.empty())
        slot->paused = paused;
    return slot.get();
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> e)
{
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), e,
                                [](const auto& a, const auto& b) {
                                    return a->priority != b->priority ? a->priority < b->priority
                                                                      : a->order < b->order;
                                });
    m_updates.insert(pos, std::move(e));
}

void Scheduler::scheduleUpdate(const void* target, Callback fn, int priority, bool paused)
{
    if (!target || !fn)
        return;
    TargetState* st = acquire(target, paused);
    if (st->update)
        st->update->dead = true;
    auto e = std::make_unique<UpdateEntry>(UpdateEntry{target, std::move(fn), priority, m_nextOrder++, st});
    st->update = e.get();
    m_needsCompact = true;
    if (m_running > 0)
        m_pendingUpdates.push_back(std::move(e));
    else
    {
        insertUpdate(std::move(e));
        compact();
    }
}

void Scheduler::unscheduleUpdate(const void* target)
{
    TargetState* st = find(target);
    if (!st || !st->update)
        return;
    st->update->dead = true;
    st->update = nullptr;
    m_maybeEmpty.push_back(target);
    m_needsCompact = true;
    compact();
}

bool Scheduler::hasUpdate(const void* target) const
{
    const TargetState* st = find(target);
    return st && st->update;
}

void Scheduler::killTimer(TimerEntry* e)
{
    e->dead = true;
    auto& list = e->state->timers;
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
    m_maybeEmpty.push_back(e->target);
    m_needsCompact = true;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !fn)
        return;
    TargetState* st = acquire(target, paused);
    for (TimerEntry* old : st->timers)
        if (old->key == key)
        {
            // Marked, not destroyed: the old callback may be the one running right now.
            killTimer(old);
            break;
        }
    std::unique_ptr<TimerEntry> e;
    if (m_spareTimers.empty())
        e = std::make_unique<TimerEntry>();
    else
    {
        e = std::move(m_spareTimers.back());
        m_spareTimers.pop_back();
        e->elapsed = e->lastCall = 0.0;
        e->dead = false;
    }
    e->target = target;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = interval < kMinInterval ? 0.0 : interval;
    e->repeat = repeat;
    e->next = delay > 0.0f ? static_cast<double>(delay) : e->interval;
    e->state = st;
    st->timers.push_back(e.get());
    m_timers.push_back(std::move(e));
    compact();
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback fn, float delay,
                             bool paused)
{
    schedule(target, key, std::move(fn), 0.0f, 0, delay, paused);
}

void Scheduler::unschedule(const void* target, const std::string& key)
{
    TargetState* st = find(target);
    if (!st)
        return;
    for (TimerEntry* e : st->timers)
        if (e->key == key)
        {
            killTimer(e);
            break;
        }
    compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const
{
    const TargetState* st = find(target);
    if (!st)
        return false;
    for (const TimerEntry* e : st->timers)
        if (e->key == key)
            return true;
    return false;
}

void Scheduler::killAll(const void* target, TargetState& st)
{
    while (!st.timers.empty())
        killTimer(st.timers.back());
    if (st.update)
    {
        st.update->dead = true;
        st.update = nullptr;
    }
    m_maybeEmpty.push_back(target);
    m_needsCompact = true;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    TargetState* st = find(target);
    if (!st)
        return;
    killAll(target, *st);
    compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& [target, st] : m_targets)
        killAll(target, *st);
    m_needsCompact = true;
    compact();
}

void Scheduler::pauseTarget(const void* target)
{
    if (TargetState* st = find(target))
        st->paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    if (TargetState* st = find(target))
        st->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const TargetState* st = find(target);
    return st && st->paused;
}

void Scheduler::runUpdates(float dt)
{
    ++m_running;
    const std::size_t n = m_updates.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        UpdateEntry* e = m_updates[i].get();
        if (e->dead || e->state->paused)
            continue;
        e->fn(dt);
    }
    --m_running;
    compact();
}

void Scheduler::runTimers(float dt)
{
    ++m_running;
    const std::size_t n = m_timers.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        TimerEntry* e = m_timers[i].get();
        if (e->dead || e->state->paused)
            continue;
        e->elapsed += dt;
        // Catch up on every interval that ended this frame; each call is told the time it covers.
        while (!e->dead && !e->state->paused && TimeReached(e->elapsed, e->next))
        {
            const bool everyFrame = e->interval <= 0.0;
            const double callAt = everyFrame ? e->elapsed : e->next;
            const float covered = static_cast<float>(callAt - e->lastCall);
            e->lastCall = callAt;
            const bool last = e->repeat == 0;
            if (!last && e->repeat != kRepeatForever)
                --e->repeat;
            if (last)
                killTimer(e);
            else
                e->next = everyFrame ? e->elapsed : e->next + e->interval;
            e->fn(covered);
            if (everyFrame)
                break;
        }
    }
    --m_running;
    compact();
}

void Scheduler::compact()
{
    if (m_running > 0 || !m_needsCompact)
        return;
    m_needsCompact = false;
    for (auto& e : m_pendingUpdates)
        if (!e->dead)
            insertUpdate(std::move(e));
    m_pendingUpdates.clear();
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& e) { return e->dead; }),
                    m_updates.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_timers.size(); ++i)
    {
        std::unique_ptr<TimerEntry>& e = m_timers[i];
        if (!e->dead)
        {
            if (kept != i)
                m_timers[kept] = std::move(e);
            ++kept;
        }
        else if (m_spareTimers.size() < kSpares)
        {
            e->fn = nullptr;
            m_spareTimers.reserve(kSpares);
            m_spareTimers.push_back(std::move(e));
        }
    }
    m_timers.resize(kept);
    // A target without entries forgets its pause state; the next schedule call gives it a new one.
    for (const void* target : m_maybeEmpty)
    {
        auto it = m_targets.find(target);
        if (it == m_targets.end() || it->second->update || !it->second->timers.empty())
            continue;
        if (m_spareTargets.size() < kSpares)
        {
            it->second->paused = false;
            m_spareTargets.reserve(kSpares);
            m_spareTargets.push_back(m_targets.extract(it));
        }
        else
            m_targets.erase(it);
    }
    m_maybeEmpty.clear();
}

std::size_t Scheduler::updateCount() const
{
    std::size_t n = 0;
    for (const auto& [t, st] : m_targets)
        n += st->update ? 1 : 0;
    return n;
}

std::size_t Scheduler::timerCount() const
{
    std::size_t n = 0;
    for (const auto& [t, st] : m_targets)
        n += st->timers.size();
    return n;
}

} // namespace pf
