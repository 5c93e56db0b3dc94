// Finding, releasing and removing the users of the match, and the scene callbacks that act on users.
// A callback that runs later carries the user sequence and finds the user again.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/ItemUtil.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Effects/EffectMgr.h"
#include "Hero/CBuffManager.h"
#include "System/ObserverCamera.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <vector>

namespace
{

constexpr unsigned char kModeFreeForAll = 5;
constexpr float kCastingBarTick = 0.1f;
// The user's body node that marks where it fell.
constexpr int kDeadBodyNode = 1;

// Heroes whose skill keeps two props.
constexpr unsigned char kHeroTwoProps[] = {10, 11};

// Takes a node off its parent and forgets it.
template <class T> void Detach(T*& node)
{
    if (node != nullptr && node->getParent() != nullptr)
        node->removeFromParent();
    node = nullptr;
}

// Stops and releases the action kept as the node's user data.
void ReleaseStoredAction(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(node->getUserData()))
    {
        node->stopAction(action);
        node->setUserData(nullptr);
        action->release();
    }
}

// Runs the action kept as the node's user data again from its start.
void RunStoredAction(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(node->getUserData()))
    {
        node->stopAction(action);
        node->runAction(action);
    }
}

// Every 0.1 s one tick, each scheduling the next until the bar is full; the chain stops with the
// gauge's actions.
void ScheduleCastingTick(GameScene* scene, pf::SceneNode* gauge, unsigned int userSeq, float seconds)
{
    gauge->runAction(pf::Sequence::create(
        {pf::Delay::create(kCastingBarTick), pf::Call::create(
                                                 [scene, gauge, userSeq, seconds]
                                                 {
                                                     if (!scene->UpdateCastingBar(userSeq, seconds))
                                                         ScheduleCastingTick(scene, gauge, userSeq, seconds);
                                                 })}));
}

bool IsReleasedBuffKind(EBuffType kind)
{
    return kind == BUFF_TYPE_STIM_PACK || kind == BUFF_TYPE_TOTEM_SLOW_DEBUFF ||
           kind == BUFF_TYPE_MUSH_SLOW_DEBUFF;
}

} // namespace

UserInfor* GameScene::FindUser(unsigned int userSeq) const
{
    UserInfoManager* users = Manager::User();
    return users ? users->GetUserByUserSeq(userSeq) : nullptr;
}

UserInfor* GameScene::FindUserByPosition(unsigned char order) const
{
    UserInfoManager* users = Manager::User();
    return users ? users->GetUserByOrder(order) : nullptr;
}

void GameScene::ReleaseUser(UserInfor* user)
{
    if (user == nullptr)
        return;

    ItemUtil::ClearUserItems(*user);
    if (CEffectMgr::m_pThis != nullptr)
        CEffectMgr::m_pThis->RemoveEffectDataByUserSeq(user->uUserSeq);
    // The model's own billboards and the skill mark keep their actions as user data.
    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(user->pBillboard[0]), static_cast<pf::SceneNode*>(user->pBillboard[1]),
          static_cast<pf::SceneNode*>(user->pEffectBillboard),
          static_cast<pf::SceneNode*>(user->pWindBillboard)})
        ReleaseStoredAction(node);
    // Every prop keeps its repeating clip the same way, and the clip holds the prop.
    for (pf::SceneNode* prop : user->pPropModel)
        ReleaseStoredAction(prop);
    if (Cloud::MapData::GetLayer() != nullptr)
        Detach(user->pPropModel[0]);
    user->pPropModel[0] = nullptr;
    // The user's start effect was made for it into a skill pool: it leaves the pool here and the
    // effect manager below, or every new user list would add one more.
    UtilEffect::Skill::ReleaseFromPool(user->pSkillEffectNode[UserInfor::kSkillEffectNode]);

    // The other nodes live on the map layer: once it is gone they went with it, and the pointers
    // are only forgotten.
    const bool layer = Cloud::MapData::GetLayer() != nullptr;
    auto forget = [layer](auto*& node)
    {
        if (layer)
            Detach(node);
        node = nullptr;
    };
    // Effect nodes that the effect manager made are unregistered there, which it finds by pointer and
    // which keeps them alive, so they go whether or not the layer does. The billboards made outside it
    // (freeze, ice break, wind) sit on the map layer and are taken off it.
    EffectManager* effects = Manager::Effect();
    auto forgetEffect = [effects, &forget](auto*& node)
    {
        if (const std::uint32_t id = effects && node ? effects->GetEffectID(node) : 0)
        {
            effects->RemoveEffect(id);
            node = nullptr;
        }
        else
            forget(node);
    };
    for (auto*& board : user->pBillboard)
        forgetEffect(board);
    forgetEffect(user->pEffectBillboard);
    forgetEffect(user->pWindBillboard);

    for (auto*& grenade : user->pGrenadeModel)
        forget(grenade);
    for (auto*& node : user->pSkillEffectNode)
        forgetEffect(node);
    for (auto*& node : user->pEffectNode)
        forgetEffect(node);
    forget(user->pIceModel);
    // The dead-body marker lies on the map layer beside the model.
    forget(user->pBodyModel[kDeadBodyNode]);
    for (auto& row : user->pFootprint)
        for (auto*& footprint : row)
            forget(footprint);

    if (layer)
    {
        // Pump, running pump and running cart keep their motion actions as user data.
        ReleaseStoredAction(user->pPropModel[1]);
        ReleaseStoredAction(user->pPropModel[2]);
        ReleaseStoredAction(user->pPropModel[4]);
        if (user->btChar >= 1 && user->btChar <= 28)
        {
            const int hero = user->btChar - 1;
            ReleaseStoredAction(user->pHeroModel[hero]);
            for (unsigned char two : kHeroTwoProps)
                if (user->btChar == two)
                {
                    ReleaseStoredAction(user->pHeroPartModel[hero * 2]);
                    ReleaseStoredAction(user->pHeroPartModel[hero * 2 + 1]);
                }
        }
    }

    if (CBuffManager* buffs = CBuffManager::m_pThis)
    {
        std::vector<unsigned int> gone;
        for (unsigned int id : user->setBuffId)
            if (CBuff* buff = buffs->FindBuff(id); buff != nullptr && IsReleasedBuffKind(buff->GetBuffType()))
            {
                buffs->DestroyBuff(buff);
                gone.push_back(id);
            }
        for (unsigned int id : gone)
            user->setBuffId.erase(id);
    }

    forget(user->pCharModel);

    if (UserInfoManager::MyClient == user)
        UserInfoManager::MyClient = nullptr;
    if (Cloud::CameraData::GetCameraUserInformation() == user)
        Cloud::CameraData::SetCameraUserInformation(nullptr);

    for (auto*& spray : user->pSprayModel)
        forget(spray);
    user->btSprayIndex = 0;
}

void GameScene::RemoveGameUserList(unsigned int userSeq)
{
    if (UserInfoManager* users = Manager::User())
        users->RemoveUserByUserSeq(userSeq,
                                   [this, userSeq](UserInfor& user)
                                   {
                                       ReleaseUser(&user);
                                       if (ObserverCamera::GetObserverViewState() != 0)
                                           ObserverCamera::RemoveObserverCameraUserInfo(this, userSeq);
                                   });
    ResetBottle(true);
    if (Cloud::MapData::GetMode() == kModeFreeForAll)
        UpdateSimpleRankingUI();
}

GameScene::SimpleRanking GameScene::CollectSimpleRanking() const
{
    SimpleRanking ranking;
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return ranking;
    const UserInfor* me = UserInfoManager::MyClient;
    users->ForEach(
        [&ranking, me](UserInfor& user)
        {
            if (user.uKill == 0)
                return;
            if (me != nullptr && &user != me &&
                (user.uKill > me->uKill || (user.uKill == me->uKill && user.uDeath < me->uDeath)))
                ++ranking.iMyRank;
            auto& top = ranking.arrTop;
            for (std::size_t row = 0; row < top.size(); ++row)
            {
                const UserInfor* held = top[row];
                if (held == nullptr || held->uKill < user.uKill ||
                    (held->uKill == user.uKill && held->uDeath > user.uDeath))
                {
                    for (std::size_t below = top.size() - 1; below > row; --below)
                        top[below] = top[below - 1];
                    top[row] = &user;
                    break;
                }
            }
        });
    return ranking;
}

void GameScene::PlayCastingBar(UserInfor* user, float seconds)
{
    if (user == nullptr || user != UserInfoManager::MyClient || user->pCharModel == nullptr)
        return;
    pf::SceneNode* gauge = user->pCharModel->getChildByTag(kTagModelCastingGauge);
    if (gauge == nullptr)
        return;
    user->fCastStartTime = Cloud::GameData::GetGameTime();
    gauge->setVisible(true);
    ScheduleCastingTick(this, gauge, user->uUserSeq, seconds);
}

bool GameScene::UpdateCastingBar(unsigned int userSeq, float duration)
{
    UserInfor* user = FindUser(userSeq);
    if (user == nullptr || user->pCharModel == nullptr)
        return true;
    pf::SceneNode* gauge = user->pCharModel->getChildByTag(kTagModelCastingGauge);
    auto* fill = gauge ? dynamic_cast<pf::ImageNode*>(gauge->getChildByTag(kTagCastingGaugeFill)) : nullptr;
    if (fill == nullptr)
        return true;

    const float now = Cloud::GameData::GetGameTime();
    if (now < user->fCastStartTime + duration)
    {
        const float h = (now - user->fCastStartTime) / duration * kCastingBarFrame;
        fill->setTextureRect(pf::Rect2(0.0f, kCastingBarFrame - h, kCastingBarFrame, h));
        return false;
    }
    fill->setTextureRect(pf::Rect2(0.0f, 0.0f, kCastingBarFrame, kCastingBarFrame));
    fill->setColor(pf::Rgb8::GREEN);
    fill->stopAllActions();
    RunStoredAction(gauge->getChildByTag(kTagCastingGaugeFrame));
    RunStoredAction(gauge);
    EndCorpsePump(UserInfoManager::MyClient);
    return true;
}

void GameScene::ResetUserForBombModeRound(UserInfor& user)
{
    user.bPumping = false;
    user.btCorpsePumpKind = 0;
    user.uCorpsePumpTarget = 0;
    user.fBarrierClock = 0.0f;
    user.fLastDamageTime = 0.0f;
    user.fLastRecharge = 0.0f;
    user.fSkillTime = 0.0f;
    user.fSkillHoldStart = 0.0f;
    user.fRespawnTime = 0.0f;
    user.bVisible = true;
    user.vPushPeak = pf::Float3{};
    for (auto*& spray : user.pSprayModel)
        Detach(spray);
    user.btSprayIndex = 0;
    ItemUtil::ClearUserItems(user);
    ChangeCharTeamColor(user);
}
