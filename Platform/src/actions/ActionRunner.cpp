/*
 * Steps the running actions of every target once per update(). m_order owns one entry per target
 * and fixes the stepping order, while m_targets finds an entry by its node. Removal during a pass
 * only nulls a slot and queues the entry in m_dirty, so indexes stay valid for the loops above it
 * on the stack. compact() does the real erasing once m_running is back to zero, and it keeps
 * emptied entries and map nodes for the next new target.
 */
#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"

#include <algorithm>

namespace pf
{

ActionRunner& ActionRunner::Get()
{
    return Runtime::Service<ActionRunner>();
}

// Drops the runner's references without calling stop() on the actions.
ActionRunner::~ActionRunner()
{
    for (auto& e : m_order)
        for (Action* a : e->actions)
            if (a)
                a->release();
}

// During a pass this can still return an entry marked dead, because the map lets go of it only in
// compact().
ActionRunner::TargetEntry* ActionRunner::find(const SceneNode* target) const
{
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second;
}

// The paused argument counts only when an entry is made or revived. A target that already has a
// live entry keeps its own paused state.
void ActionRunner::addAction(Action* action, SceneNode* target, bool paused)
{
    if (!action || !target)
        return;
    // The original target outlives stop(), so a finished action still names one. Only finding the
    // action in that target's list proves that it is running.
    if (action->getOriginalTarget() && find(action->getOriginalTarget()))
    {
        const TargetEntry* other = find(action->getOriginalTarget());
        if (std::find(other->actions.begin(), other->actions.end(), action) != other->actions.end())
        {
            SysLog::Get().Write(LogPriority::Error, kAssertTag, "runAction: the action is running already");
            return;
        }
    }
    TargetEntry* e = find(target);
    if (!e || e->dead)
    {
        if (e && e->dead)
        {
            // Revive an entry emptied during this pass instead of keeping two for one target.
            e->dead = false;
            e->paused = paused;
        }
        else
        {
            std::unique_ptr<TargetEntry> entry;
            if (!m_spareEntries.empty())
            {
                entry = std::move(m_spareEntries.back());
                m_spareEntries.pop_back();
                entry->target = target;
                entry->paused = paused;
                entry->dead = false;
            }
            else
            {
                entry = std::make_unique<TargetEntry>(TargetEntry{target, {}, paused, false});
                // Room for a few actions at once, so a recycled entry rarely grows.
                entry->actions.reserve(4);
            }
            e = entry.get();
            m_order.push_back(std::move(entry));
            if (!m_spareNodes.empty())
            {
                TargetMap::node_type node = std::move(m_spareNodes.back());
                m_spareNodes.pop_back();
                // An extracted map node can take a new key, so a returning slot costs no
                // allocation.
                node.key() = target;
                node.mapped() = e;
                m_targets.insert(std::move(node));
            }
            else
                m_targets[target] = e;
        }
    }
    // This is the runner's own reference, given back in detach() or in the destructor.
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

// With no pass running this ends in compact(), which may shift the slots or recycle the entry. A
// caller must therefore return at once or hold m_running above zero while it loops.
void ActionRunner::detach(TargetEntry* e, std::size_t index)
{
    Action* a = e->actions[index];
    if (!a)
        return;
    // The slot is emptied before stop() and release(), so anything they call back into no longer
    // finds the action here.
    e->actions[index] = nullptr;
    m_needsCompact = true;
    if (!e->listed)
    {
        e->listed = true;
        m_dirty.push_back(e);
    }
    a->stop();
    a->release();
    if (std::all_of(e->actions.begin(), e->actions.end(), [](Action* x) { return x == nullptr; }))
        e->dead = true;
    compact();
}

void ActionRunner::removeAction(Action* action)
{
    if (!action)
        return;
    TargetEntry* e = find(action->getOriginalTarget());
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] == action)
        {
            detach(e, i);
            return;
        }
}

void ActionRunner::removeAllActionsFromTarget(const SceneNode* target)
{
    TargetEntry* e = find(target);
    if (!e)
        return;
    ++m_running; // one compaction at the end, not one per action
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        detach(e, i);
    e->dead = true;
    m_needsCompact = true;
    if (!e->listed)
    {
        e->listed = true;
        m_dirty.push_back(e);
    }
    --m_running;
    compact();
}

void ActionRunner::removeActionByTag(int tag, const SceneNode* target)
{
    if (tag == Action::kInvalidTag)
        return;
    TargetEntry* e = find(target);
    if (!e)
        return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag)
        {
            detach(e, i);
            return;
        }
}

void ActionRunner::removeAllActionsByTag(int tag, const SceneNode* target)
{
    if (tag == Action::kInvalidTag)
        return;
    TargetEntry* e = find(target);
    if (!e)
        return;
    ++m_running;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag)
            detach(e, i);
    --m_running;
    compact();
}

Action* ActionRunner::getActionByTag(int tag, const SceneNode* target) const
{
    if (tag == Action::kInvalidTag)
        return nullptr;
    const TargetEntry* e = find(target);
    if (!e)
        return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag)
            return a;
    return nullptr;
}

std::size_t ActionRunner::numberOfRunningActions(const SceneNode* target) const
{
    const TargetEntry* e = find(target);
    if (!e)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

std::size_t ActionRunner::totalActions() const
{
    std::size_t n = 0;
    for (const auto& e : m_order)
        n += static_cast<std::size_t>(
            std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
    return n;
}

void ActionRunner::pauseTarget(const SceneNode* target)
{
    if (TargetEntry* e = find(target))
        e->paused = true;
}

void ActionRunner::resumeTarget(const SceneNode* target)
{
    if (TargetEntry* e = find(target))
        e->paused = false;
}

bool ActionRunner::isTargetPaused(const SceneNode* target) const
{
    const TargetEntry* e = find(target);
    return e && e->paused;
}

void ActionRunner::update(float dt)
{
    ++m_running;
    // Both this count and the one per entry are taken up front, so actions added during the pass
    // wait for the next update. Entries are reached by index because m_order may grow meanwhile;
    // the entry itself stays put, since a unique_ptr owns it.
    const std::size_t targets = m_order.size();
    for (std::size_t t = 0; t < targets; ++t)
    {
        TargetEntry* e = m_order[t].get();
        if (e->dead || e->paused)
            continue;
        // Keeps the node alive through its own actions (one may remove it from its parent).
        Ref<SceneNode> hold(e->target);
        const std::size_t count = e->actions.size();
        for (std::size_t i = 0; i < count && !e->dead && !e->paused; ++i)
        {
            Action* a = e->actions[i];
            if (!a)
                continue;
            // The step may remove this action and drop the runner's reference, and isDone() is
            // still asked afterwards.
            Ref<Action> keep(a);
            a->step(dt);
            // An action that removed itself has left a null slot and must not be detached twice.
            // Slots do not shift here: if A in [A, B, C] removes B, the list is [A, null, C], C is
            // still stepped at index 2, and compact() then leaves [A, C].
            if (e->actions[i] == a && a->isDone())
                detach(e, i);
        }
    }
    --m_running;
    compact();
}

void ActionRunner::compact()
{
    if (m_running > 0 || !m_needsCompact)
        return;
    m_needsCompact = false;
    bool gone = false;
    for (TargetEntry* e : m_dirty)
    {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        e->listed = false;
        gone = gone || e->dead || e->actions.empty();
    }
    m_dirty.clear();
    if (!gone)
        return;
    for (auto& e : m_order)
        if (e->dead || e->actions.empty())
        {
            // The entry's target is still the map key here, so it must be cleared only after the
            // extraction.
            TargetMap::node_type node = m_targets.extract(e->target);
            if (!node.empty())
                m_spareNodes.push_back(std::move(node));
            // Clearing keeps the vector's capacity, which is what makes a spare entry worth
            // keeping.
            e->actions.clear();
            e->target = nullptr;
            m_spareEntries.push_back(std::move(e));
        }
    // Moving an entry to the spares left a null pointer in m_order, and those are what is erased
    // here.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), nullptr), m_order.end());
}

} // namespace pf
