// Routing of events into the town windows: a raiser names the feature's event and its values, the
// routing finds the windows through the town's registry.
#pragma once

#include "pf/Core.h"

class TownScene;
class UIMediatorTown;

// Town HUD events.
enum TownHUDEvent : unsigned int
{
    TOWN_HUD_EVENT_SHOW_HUD = 4,
    TOWN_HUD_EVENT_PING = 8,
};

// Town window events.
enum TownUIEvent : unsigned int
{
    TOWN_UI_EVENT_INIT = 13,
};

namespace UIEvent
{
// The town windows that an event works on are not built yet: events reach no window.
template <class Event>
void Notify(TownScene* /*town*/, UIMediatorTown* /*registry*/, Event /*event*/, pf::VariantList&& /*values*/)
{
}
} // namespace UIEvent
