// The battle HUD's clock systems.
#pragma once

class GameScene;

namespace GUI
{

struct RemainTime
{
    int iMinutes = 0;
    int iSeconds = 0;
};

// The time label of the battle HUD (scene child 30).
constexpr int kTagTimeLabel = 30;

// The remaining match time.
RemainTime GetRemainTime();

namespace RemainTimeLabelSystem
{
// Writes "%d:%02d" into the time label.
void Update(GameScene& scene, const RemainTime& time);
} // namespace RemainTimeLabelSystem

namespace BattleRoyalWaitingRemainTimeNotifySystem
{
void Update(GameScene& scene, const RemainTime& time);
} // namespace BattleRoyalWaitingRemainTimeNotifySystem

} // namespace GUI
