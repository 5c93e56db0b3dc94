// Per-frame updates, interval timers and keyed once-calls, with pausing per target.
// Everything runs in a stable order: updates by priority then scheduling order, timers by creation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf
{

class Scheduler
{
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    static Scheduler& Get();
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame update per target; scheduling again changes its priority and callback.
    void scheduleUpdate(const void* target, Callback fn, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    // Calls fn every interval seconds (0 = every frame) after a first wait of delay seconds, then
    // repeat more times (kRepeatForever = until unscheduled). A key already scheduled for the
    // target is replaced and starts counting again. fn receives the time since its previous call.
    void schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                  float delay, bool paused);
    // Calls fn once, delay seconds from now.
    void scheduleOnce(const void* target, const std::string& key, Callback fn, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Timers and the update of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target keeps its entries; its timers do not count time while paused.
    // Scheduling for a target that already has entries uses the target's current state.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Frame steps, in the order the stage calls them.
    void runUpdates(float dt);
    void runTimers(float dt);

    std::size_t updateCount() const;
    std::size_t timerCount() const;

private:
    struct UpdateEntry;
    struct TimerEntry;
    struct TargetState
    {
        bool paused = false;
        UpdateEntry* update = nullptr;
        std::vector<TimerEntry*> timers;
    };
    struct UpdateEntry
    {
        const void* target;
        Callback fn;
        int priority;
        std::uint64_t order;
        TargetState* state;
        bool dead = false;
    };
    struct TimerEntry
    {
        const void* target;
        std::string key;
        Callback fn;
        double interval;
        unsigned repeat;       // calls left after the first; kRepeatForever = endless
        double elapsed = 0.0;  // counted while not paused
        double next = 0.0;     // elapsed time of the next call
        double lastCall = 0.0; // elapsed time of the previous call
        TargetState* state;
        bool dead = false;
    };

    TargetState* acquire(const void* target, bool paused);
    TargetState* find(const void* target) const;
    void insertUpdate(std::unique_ptr<UpdateEntry> e);
    void killTimer(TimerEntry* e);
    // Marks every timer and the update of one target dead; compaction frees them.
    void killAll(const void* target, TargetState& st);
    void compact();

    std::unordered_map<const void*, std::unique_ptr<TargetState>> m_targets;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;        // sorted by (priority, order)
    std::vector<std::unique_ptr<TimerEntry>> m_timers;          // creation order
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates; // scheduled during a pass
    std::vector<const void*> m_maybeEmpty;
    // Finished timers and emptied targets kept for the next ones: a timer started in a steady frame
    // allocates nothing.
    std::vector<std::unique_ptr<TimerEntry>> m_spareTimers;
    std::vector<decltype(m_targets)::node_type> m_spareTargets;
    std::uint64_t m_nextOrder = 0;
    int m_running = 0; // nesting depth of run passes; entries are only erased outside them
    bool m_needsCompact = false;
};

} // namespace pf
