#include "UI/Game/GUI.h"

#include "Battle/GameScene.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace GUI
{

// The match end times are not known yet: no time remains.
RemainTime GetRemainTime()
{
    return RemainTime{};
}

namespace RemainTimeLabelSystem
{
void Update(GameScene& scene, const RemainTime& time)
{
    auto* label = dynamic_cast<pf::Label*>(scene.getChildByTag(kTagTimeLabel));
    if (label == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", time.iMinutes, time.iSeconds);
    label->setString(text);
}
} // namespace RemainTimeLabelSystem

namespace BattleRoyalWaitingRemainTimeNotifySystem
{
void Update(GameScene&, const RemainTime&) {}
} // namespace BattleRoyalWaitingRemainTimeNotifySystem

} // namespace GUI
