#include "pf/Actions.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PF_KEEP_ACTION_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PF_KEEP_ACTION_BLOCKS 0
#endif
#endif
#ifndef PF_KEEP_ACTION_BLOCKS
#define PF_KEEP_ACTION_BLOCKS 1
#endif

namespace pf
{

namespace
{
// Blocks are kept in classes of 16 bytes up to 512; a larger action comes from the heap each time.
constexpr std::size_t kBlockGrain = 16;
constexpr std::size_t kBlockClasses = 33;

struct FreeBlock
{
    FreeBlock* next;
};

// The free blocks of each class. Actions live on the main thread only.
FreeBlock* g_freeBlocks[kBlockClasses] = {};

std::size_t BlockClass(std::size_t size)
{
    return (size + kBlockGrain - 1) / kBlockGrain;
}
} // namespace

void* Action::operator new(std::size_t size)
{
    const std::size_t kind = BlockClass(size);
    if (!PF_KEEP_ACTION_BLOCKS || kind >= kBlockClasses)
        return ::operator new(size);
    if (FreeBlock* block = g_freeBlocks[kind])
    {
        g_freeBlocks[kind] = block->next;
        return block;
    }
    return ::operator new(kind* kBlockGrain);
}

void Action::operator delete(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const std::size_t kind = BlockClass(size);
    if (!PF_KEEP_ACTION_BLOCKS || kind >= kBlockClasses)
    {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = g_freeBlocks[kind];
    g_freeBlocks[kind] = free;
}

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
