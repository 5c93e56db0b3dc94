/*
 * Shows the local player how many seconds remain until the respawn. The number is worked out
 * afresh from the respawn time and the game clock at each step, not by subtracting one from the
 * label, so a late step or a changed respawn time corrects itself.
 */
#include "UI/Game/CountdownDead.h"

#include "App/CommonScene.h"
#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UI/Game/Countdown.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <string>

namespace UI
{
namespace
{

constexpr float kFontSize = 128.0f;
constexpr float kTopMargin = 68.0f;
constexpr int kOutline = 6;

// Whole seconds to the local player's respawn, rounded.
int SecondsLeft()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (!me)
        return 0;
    // Adding 0.5 before the floor rounds to the nearest second: 7.4 left gives 7, 7.5 gives 8.
    return static_cast<int>(std::floor(me->fRespawnTime - Cloud::GameData::GetGameTime() + 0.5f));
}

} // namespace

void CountdownDead::Create(CommonScene& scene)
{
    if (!UserInfoManager::MyClient)
        return;
    const std::string text = std::to_string(SecondsLeft());
    pf::Label* label = CreateCountdownText(text, kFontSize);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    label->setPosition(pf::Float2(visible.width * 0.5f, visible.height - kTopMargin));
    label->setTextColor(pf::Rgba8(pf::Rgb8::TORMO, 255));
    label->enableOutline(pf::Rgba8(pf::Rgb8::SARN, 255), kOutline);
    ReplaceCountdownLabel(scene, label, kTag);
    RunCountdownStep(label, GameDeadCallback);
}

void CountdownDead::Remove(CommonScene& scene)
{
    if (pf::SceneNode* label = scene.getChildByTag(kTag))
        label->removeFromParent();
}

void GameDeadCallback(pf::SceneNode* label)
{
    if (!label)
        return;
    const int seconds = SecondsLeft();
    // Reached with less than half a second left, and also when the local player is gone, since
    // SecondsLeft then gives 0.
    if (seconds < 1)
    {
        label->removeFromParent();
        return;
    }
    CountOn(label, seconds, GameDeadCallback);
}

} // namespace UI
