/*
 * Runs the opening of a battle-royale match as a chain of delayed steps, each of which schedules
 * the next. The count from 5 lives on a label; once that is removed, the notices and the final
 * step are timed by actions on the scene itself. The steps up to the last notice first ask whether
 * the mini-map has already started, so a match that is under way ends the chain early. The timing
 * adds up to about 10 seconds: 5 of counting, notices at 6 and 8, then the start.
 */
#include "UI/Game/CountdownBattleRoyalStart.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Game/Countdown.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

#include <functional>

namespace UI
{
namespace
{

constexpr float kNoticeSeconds = 1.5f;
constexpr float kFirstNoticeDelay = 1.0f;
constexpr float kNextStepDelay = 2.0f;

UIBattleRoyalMiniMap* MiniMap(const GameScene& scene)
{
    // The HUD may not exist yet, and callers must expect null. The start check reads that as not
    // started, so the countdown goes on.
    const UIBRHUD* hud = scene.GetUIBRHUD();
    return hud != nullptr ? hud->GetMiniMap() : nullptr;
}

// The scene runs the step after the wait.
void After(GameScene& scene, float seconds, void (*step)(pf::SceneNode*))
{
    GameScene* target = &scene;
    // The action runs on the scene because the label is gone by now. The step gets the scene as a
    // plain node and casts it back.
    scene.runAction(pf::Sequence::create(
        {pf::Delay::create(seconds), pf::Call::create([target, step] { step(target); })}));
}

// Posts the text in white in the notice layer (scene child 23), made when missing.
void Notify(GameScene& scene, int textId)
{
    NotifyUI* notices = dynamic_cast<NotifyUI*>(scene.getChildByTag(NotifyUI::kRegistTag));
    // A notice layer that exists but is not open is opened again before use.
    if (notices == nullptr || !notices->isOpenedFlag())
        notices = NotifyUI::openUI(&scene);
    if (notices == nullptr)
        return;
    const char* text = ReferenceManager::Language.GetString(textId);
    // A missing language text is posted as an empty string, as the pointer may be null.
    notices->beginNotify(kNoticeSeconds, text != nullptr ? text : "", pf::Rgba8(255, 255, 255, 255));
}

} // namespace

void CountdownBattleRoyalStart::Create(GameScene& scene)
{
    pf::Label* label = CreateCountdownLabel("5", kTag);
    ReplaceCountdownLabel(scene, label, kTag);
    RunCountdownStep(label, BattleRoyalStartCallback);
    PlayCountdownBeat();
}

bool IsCheckBattleRoyalStart(GameScene& scene)
{
    const UIBattleRoyalMiniMap* map = MiniMap(scene);
    return map != nullptr && map->IsStarted();
}

void BattleRoyalStartCallback(pf::SceneNode* label)
{
    if (label == nullptr)
        return;
    auto* scene = dynamic_cast<GameScene*>(label->getParent());
    // Outside a battle scene, or once the match has started, the rest of the count is dropped
    // along with its label.
    if (scene == nullptr || IsCheckBattleRoyalStart(*scene))
    {
        label->removeFromParent();
        return;
    }
    const int number = CountdownNumber(label);
    // The label shows 5, 4, 3, 2 and 1 for a second each; the call that finds 1 falls through to
    // the map and the notices.
    if (number > 1)
    {
        CountOn(label, number - 1, BattleRoyalStartCallback);
        return;
    }
    // The area map is set here, about five seconds before the last step shows the mini-map.
    if (UIBattleRoyalMiniMap* map = MiniMap(*scene))
        map->SetMap(Cloud::MapData::GetMapType());
    label->removeFromParent();
    After(*scene, kFirstNoticeDelay, ScreenOnBattleRoyalLastOneNotify);
}

void ScreenOnBattleRoyalLastOneNotify(pf::SceneNode* node)
{
    auto* scene = dynamic_cast<GameScene*>(node);
    if (scene == nullptr || IsCheckBattleRoyalStart(*scene))
        return;
    Notify(*scene, kTextBattleRoyalLastOne);
    After(*scene, kNextStepDelay, ScreenOnBattleRoyalStartingPointNotify);
}

void ScreenOnBattleRoyalStartingPointNotify(pf::SceneNode* node)
{
    auto* scene = dynamic_cast<GameScene*>(node);
    if (scene == nullptr || IsCheckBattleRoyalStart(*scene))
        return;
    Notify(*scene, kTextBattleRoyalStartingPoint);
    After(*scene, kNextStepDelay, BattleRoyalStartCompleteCallback);
}

void BattleRoyalStartCompleteCallback(pf::SceneNode* node)
{
    auto* scene = dynamic_cast<GameScene*>(node);
    // Unlike the earlier steps, this one checks the game mode and not whether the mini-map has
    // started.
    if (scene == nullptr || !UtilModeCommon::IsBattleRoyal())
        return;
    if (const UIBRHUD* hud = scene->GetUIBRHUD())
        if (UIBattleRoyalUserCount* counter = hud->GetUserCount())
            counter->resetUIBattleRoyalGameStart();
    if (UIBattleRoyalMiniMap* map = MiniMap(*scene))
        map->Show(true);
    UserInfoManager* users = Manager::User();
    // Records how many users are present at this moment, or 0 without a user manager.
    Cloud::GameData::SetBattleRoyalStartUserCount(users != nullptr ? static_cast<unsigned int>(users->Size())
                                                                   : 0);
    if (users != nullptr)
        users->ForEach([scene](UserInfor& user) { scene->OffMotion(&user, 1); });
    pf::ImageNode* knob = Cloud::GUIData::GetDirectionSprite();
    const pf::ImageNode* pad = Cloud::GUIData::GetDirectionBackgroundSprite();
    // Both sprites are needed: the knob takes the pad's position, which puts the stick in its
    // neutral place.
    if (knob != nullptr && pad != nullptr)
        knob->setPosition(pad->getPosition());
}

} // namespace UI
