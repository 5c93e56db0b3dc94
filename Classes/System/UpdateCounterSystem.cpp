/*
 * Collects frame time in g_updateTime and pays it out through the step callback, which runs inside
 * Update.
 */
#include "System/UpdateCounterSystem.h"

namespace UpdateCounterSystem
{

float g_updateTime = 0.0f;

void Reset()
{
    g_updateTime = 0.0f;
}

bool Update(float dt, const StepFunction& step)
{
    g_updateTime += dt;
    UpdateFrameCount(dt);
    // A stall costs one long step, never a run of catch-up steps.
    if (g_updateTime >= kCatchUpSeconds)
    {
        g_updateTime = 0.0f;
        step(kCatchUpSeconds, 1);
        AddFrameCount(1);
        return true;
    }
    if (g_updateTime < kStepSeconds)
        return false;
    unsigned int index = 1;
    do
    {
        // The time is taken off before the callback runs, so a Reset made inside a step ends the
        // loop. With 0.02 s left over, a 0.05 s frame makes 0.07 s: two steps run and about 0.0033
        // s remains.
        g_updateTime -= kStepSeconds;
        step(kStepSeconds, index);
        ++index;
    } while (g_updateTime >= kStepSeconds);
    AddFrameCount(index - 1);
    return true;
}

void UpdateFrameCount(float) {}

void AddFrameCount(unsigned int) {}

} // namespace UpdateCounterSystem
