// A user's death and freeze lock, the respawn delay by mode, and the resets that clear a user's motions
// for the next life.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/Animate3DExtends.h"
#include "System/UpdateUserSystem.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

namespace
{

constexpr unsigned int kSkill = 256;
constexpr unsigned int kDead = 16;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned char kClipDeath = 14;
constexpr unsigned char kModeRange = 12;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kHeroKeepsSkill = 7;

// Milliseconds by mode 0-16; later modes wait 10 s.
constexpr unsigned int kRespawnTicks[] = {7000, 5000, 7000, 7000, 5000, 5000, 0, 5000, 5000,
                                          7000, 0,    7000, 0,    0,    0,    0, 7000};
constexpr unsigned int kRespawnTickOtherModes = 10000;
constexpr float kShatterSeconds = 1.5f;
constexpr int kShatterBlinks = 6;
constexpr float kTutorialRespawn = 4.0f;
constexpr float kRangeRespawnMine = 3.0f;
constexpr float kRangeRespawnOthers = 5.0f;
constexpr float kFreezeSeconds = 8.0f;

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void EndPush(UserInfor& user)
{
    user.vPushVelocity = pf::Float3{};
    SetShown(user.pBillboard[0], false);
}

void StopClips(UserInfor& user)
{
    if (!user.pCharModel)
        return;
    user.pCharModel->stopActionByTag(GameScene::kTagMotionClip);
    if (pf::SceneNode* companion = user.pCharModel->getChildByTag(GameScene::kTagModelCompanion))
        companion->stopActionByTag(GameScene::kTagMotionClip);
}

} // namespace

unsigned int GameScene::GetRespawnTick() const
{
    const unsigned char mode = Cloud::MapData::GetMode();
    return mode < std::size(kRespawnTicks) ? kRespawnTicks[mode] : kRespawnTickOtherModes;
}

float GameScene::GetRespawnTime() const
{
    return static_cast<float>(GetRespawnTick()) * 0.001f;
}

void GameScene::PlayBlinkAction(UserInfor* user, float seconds, int times, bool endVisible)
{
    if (!user || !user->pCharModel)
        return;
    pf::SceneNode* model = user->pCharModel;
    model->stopActionByTag(kTagRespawnBlink);
    pf::Action* blink = pf::Sequence::create(
        {pf::Blink::create(seconds, times), endVisible ? static_cast<pf::TimedAction*>(pf::Show::create())
                                                       : static_cast<pf::TimedAction*>(pf::Hide::create())});
    blink->setTag(kTagRespawnBlink);
    model->runAction(blink);
}

void GameScene::OnMotionDead(UserInfor* user)
{
    if (!user)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const bool mine = UtilChar::IsMy(*user);
    const bool wasFrozen = user->pIceModel && user->pIceModel->isVisible();
    if (wasFrozen)
    {
        PlayBlinkAction(user, kShatterSeconds, kShatterBlinks, false);
        user->fRespawnTime = now + kShatterSeconds;
    }
    else if (Cloud::GameData::GetIsTutorial())
        user->fRespawnTime = now + kTutorialRespawn;
    else if (Cloud::MapData::GetMode() == kModeRange)
        user->fRespawnTime = now + (mine ? kRangeRespawnMine : kRangeRespawnOthers);
    else
        user->fRespawnTime = now + GetRespawnTime();

    const float motionTime = user->fMotionTime;
    const float skillTime = user->fSkillTime;
    const unsigned int kept = ClearUserState(user, kSkill);
    user->uState = kept | kDead;
    user->fMotionTime = kept ? motionTime : 0.0f;
    user->fSkillTime = kept ? skillTime : 0.0f;
    EndPush(*user);

    StopClips(*user);
    if (wasFrozen)
    {
        StopClips(*user);
    }
    else
    {
        // No skeletons: the clip starts from the bind pose, so nothing is refreshed first.
        if (Animate3DExtends* death =
                UtilAnimation::CreateCharacterAnimate(kClipDeath, static_cast<unsigned char>(0)))
            PlayMotionClip(*user, death, false);
        GameSoundMgr::s_inst.Play("die.ogg", user->vPosition, GameSoundMgr::kRangeBattle);
    }
    if (mine && Cloud::MapData::GetMode() != kModeBomb && !wasFrozen)
        OpenRespawnEquipUI();
}

void GameScene::OnMotionIceLock(UserInfor* user)
{
    if (!user)
        return;
    const float motionTime = user->fMotionTime;
    const unsigned int kept = ClearUserState(user, kSkill);
    user->uState = kept | kFrozen;
    if (kept)
    {
        user->fMotionTime = motionTime;
        user->fSkillTime = motionTime;
    }
    EndPush(*user);
    StopClips(*user);
    user->fRespawnTime = Cloud::GameData::GetGameTime() + kFreezeSeconds;
    SetShown(user->pIceModel, true);
    const bool mine = UtilChar::IsMy(*user);
    if (mine && user->pCharModel && user->pCharModel->getChildByTag(kTagModelNamePanel))
    {
        SetShown(user->pCharModel->getChildByTag(kTagModelNamePanel), true);
        SetShown(GetHPLayerChildByTag(kTagHPFreeze), true);
    }
    if (mine)
        OpenRespawnEquipUI();
}

void GameScene::OpenRespawnEquipUI()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || Cloud::GameData::GetIsTutorial())
        return;
    if (Cloud::InputData::GetIsZoom())
        CallZoom(false);
    Cloud::InputData::SetIsReloadZoom(false);
    CallShootEnd();
    Cloud::InputData::SetIsEnableTouch(true);
}

unsigned int GameScene::ClearUserState(UserInfor* user, unsigned int flags)
{
    if (!user)
        return 0;
    for (int motion : {2, 8, 64, 128, 16384})
        OffMotion(user, motion);
    const bool keep =
        (flags & kSkill) && UtilChar::IsInState(*user, kSkill) && user->btChar == kHeroKeepsSkill;
    EndPush(*user);
    if (!keep)
        OffMotion(user, static_cast<int>(kSkill));
    for (int motion : {1, 512, 1024, 8192})
        OffMotion(user, motion);
    user->uState = 0;
    OnMotion(user, 0);
    user->bLethalHit = false;
    return keep ? kSkill : 0;
}

void GameScene::ClearUser(UserInfor* user)
{
    if (!user)
        return;
    ClearUserState(user, 0);
    user->uState = 0;
    user->fSkillHoldStart = 0.0f;
    user->setBuffId.clear();
    UpdateUserSystem::Update(*this, *user, 0.0f);
    if (UtilChar::IsMy(*user))
    {
        if (Cloud::InputData::GetIsZoom())
            CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(false);
    }
    user->fMotionTime = 0.0f;
    user->fSkillTime = 0.0f;
    user->fPrevSkillTime = 0.0f;
}

void GameScene::ClearJumpMapUserState(UserInfor* user)
{
    if (!user)
        return;
    for (int motion : {8, 64, 128, 16384})
        OffMotion(user, motion);
    EndPush(*user);
    for (int motion : {256, 1, 512, 1024, 8192})
        OffMotion(user, motion);
}

void GameScene::ClearJumpMapUser(UserInfor* user)
{
    if (!user)
        return;
    ClearJumpMapUserState(user);
    user->fSkillHoldStart = 0.0f;
    user->setBuffId.clear();
    UpdateUserSystem::Update(*this, *user, 0.0f);
    if (UtilChar::IsMy(*user))
    {
        if (Cloud::InputData::GetIsZoom())
            CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(false);
    }
    user->fMotionTime = 0.0f;
    user->fSkillTime = 0.0f;
    user->fPrevSkillTime = 0.0f;
}
