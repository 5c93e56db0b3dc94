// The fixed-step driver shared by the battle and the town: frame time feeds steps of 1/30 s, the
// remainder kept for the next frame; a build-up of 0.1 s or more runs one 0.1 s step and drops the rest.
#pragma once

#include <functional>

namespace UpdateCounterSystem
{

// The single-precision values the simulation is tuned to.
constexpr float kStepSeconds = 0.033333335f;
constexpr float kCatchUpSeconds = 0.1f;

// Seconds of frame time not yet consumed by steps.
extern float g_updateTime;

using StepFunction = std::function<void(float step, unsigned int index)>;

void Reset();
// Runs the steps this frame owes, with 1-based indices; true when at least one ran.
bool Update(float dt, const StepFunction& step);
// Frame and step counting hooks; they have no effect.
void UpdateFrameCount(float dt);
void AddFrameCount(unsigned int steps);

} // namespace UpdateCounterSystem
