// The battle HUD's clock systems.
#pragma once

#include <utility>

class CommonScene;

namespace GUI
{

// The time label of the battle HUD (scene child 30) and the notice layer (scene child 23).
constexpr int kTagTimeLabel = 30;
constexpr int kTagNotice = 23;
constexpr int kZNotice = 210;
constexpr int kTextWaitingMinutes = 57;

// The time to show as (minutes, seconds): what remains of the match, in battle royale the time
// played since the start or, before it, what remains of the two-minute wait. Never below zero.
std::pair<int, int> GetRemainTime();

namespace RemainTimeLabelSystem
{
// Writes "%d:%02d" into the time label.
void Update(CommonScene& scene, const std::pair<int, int>& time);
} // namespace RemainTimeLabelSystem

namespace BattleRoyalWaitingRemainTimeNotifySystem
{
// Before a battle-royale start, at 59 seconds of a minute: the minutes left, once (the flag holds
// for 2 s).
void Update(CommonScene& scene, const std::pair<int, int>& time);
} // namespace BattleRoyalWaitingRemainTimeNotifySystem

} // namespace GUI
