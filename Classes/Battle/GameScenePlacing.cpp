// The skills that place an object or a buff, at their moments in the skill motion, and hero 20's
// totem-kind switch on the skill button.
#include "Battle/GameScene.h"

#include "Cloud/CharData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/EBuffType.h"
#include "Hero/EntityObjectInfo.h"
#include "Hero/MushMushroom.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "System/UserMoveSystem.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

namespace
{

constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned char kHeroTank = 23;
constexpr unsigned char kHeroCarog = 13;
constexpr unsigned char kHeroMago = 20;
constexpr unsigned char kHeroChooChoo = 22;

// Places of the placed-object ids in the user record (kinds 1, 3, 4, 6, 8, 9 and 10 in that order).
constexpr int kPlacedTurret = 0;
constexpr int kPlacedTrap = 1;
constexpr int kPlacedTotem = 3;
constexpr int kPlacedTank = 5;

constexpr float kRequestMoment = 0.1f;
constexpr float kCookSpotMoment = 0.5f;
constexpr float kMushroomMoment = 0.5f;
constexpr float kBavaRun = 1.0f;
constexpr float kBavaStep = 1.0f / 30.0f;
constexpr float kKnockBackAhead = 5.0f;
constexpr float kMushroomAhead = 3.0f;
// Mushrooms a hero 26 keeps before the oldest goes.
constexpr std::size_t kMushroomsKept = 4;

// Placed objects: armed trap, active totem.
constexpr std::uint32_t kTrapArmed = 2;
constexpr unsigned char kTotemActive = 1;

// Hero 20's switch states and the icon pictures of the skill button.
constexpr unsigned char kMagoNone = 0;
constexpr unsigned char kMagoHeal = 1;
constexpr unsigned char kMagoSlow = 2;
constexpr int kTagSkillIcon = 0;
constexpr float kTotemIconLift = 16.0f;
constexpr const char* kAtlasHeroIcon = "basic7_a4.pvr.ccz";
constexpr const char* kAtlasTotemIcon = "basic16_a4.pvr.ccz";
const pf::Rect2 kMagoSkillIcon{80.0f, 243.0f, 80.0f, 80.0f};
const pf::Rect2 kHealTotemIcon{900.0f, 480.0f, 80.0f, 110.0f};
const pf::Rect2 kSlowTotemIcon{900.0f, 600.0f, 80.0f, 110.0f};

bool Crossed(const UserInfor& user, float moment)
{
    return user.fPrevMotionTime < moment && user.fMotionTime >= moment;
}

bool InRange(const GameScene& scene)
{
    return Mode::SingleTraining::IsIn(&scene);
}

CEntityObject* FindEntity(std::uint32_t id)
{
    return id != 0 && CEntityObjectMgr::m_pThis != nullptr ? CEntityObjectMgr::m_pThis->FindEntityObject(id)
                                                           : nullptr;
}

// The placed object of that place in the local player's record, or null.
CEntityObject* MyPlacedObject(int place)
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me != nullptr ? FindEntity(me->uPlacedObjectId[place]) : nullptr;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// The model's local +z in the world, unit length; zero without a model.
pf::Float3 ModelAhead(const UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return {};
    return user.pCharModel->getNodeToWorldTransform()
        .transformVector(pf::Float3{0.0f, 0.0f, 1.0f})
        .normalized();
}

void RecordHit(UserInfor& attacker, unsigned int seq)
{
    for (unsigned int& held : attacker.uSkillValue)
        if (held == 0)
        {
            held = seq;
            return;
        }
}

// Hero 23 riding its tank is the tank's to push, not the rider's.
bool RidesTank(const UserInfor& user)
{
    return user.btChar == kHeroTank && UtilChar::IsInState(user, kStateSkill) &&
           user.uPlacedObjectId[kPlacedTank] != 0;
}

void SetIcon(pf::ImageNode* icon, const char* atlas, const pf::Rect2& rect, const pf::Float2& at)
{
    if (icon == nullptr)
        return;
    icon->setTexture(atlas);
    icon->setTextureRect(rect);
    icon->setPosition(at);
}

} // namespace

void GameScene::UpdateCarogSkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    if (Crossed(*user, kRequestMoment))
    {
        // One turret at a time: the old one goes before the new one is asked for.
        auto* old = dynamic_cast<CKarogTurret*>(MyPlacedObject(kPlacedTurret));
        if (old != nullptr && old->GetOwnerUserSeq() == user->uUserSeq)
        {
            if (InRange(*this))
                old->StartDestroyAction();
            else
                old->SendDestroyEntityObject();
        }
        SendCreateEntityObject(ENTITY_OBJECT_KAROG_TURRET, nullptr);
    }
    if (Crossed(*user, Cloud::CharData::GetKarogTimeForSettingTurret()))
    {
        // Not there yet: the request may still be on its way, and is not repeated.
        auto* turret = dynamic_cast<CKarogTurret*>(MyPlacedObject(kPlacedTurret));
        if (turret == nullptr)
            return;
        turret->SetState(CKarogTurret::kStateSearching);
        turret->SetDamage(CharStatusCalculator::GetSkillDamage(kHeroCarog));
        if (!InRange(*this))
            turret->SendChangeStateEntityObject();
    }
}

void GameScene::UpdateCreamySkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    if (Crossed(*user, kRequestMoment))
        SendCreateEntityObject(ENTITY_OBJECT_PUPU_TRAP, nullptr);
    if (Crossed(*user, Cloud::CharData::GetPupuTimeForSettingTrap()))
    {
        // Only a trap has the state to arm; an id naming another object is left alone.
        auto* trap = dynamic_cast<CPupuTrap*>(MyPlacedObject(kPlacedTrap));
        if (trap == nullptr)
            return;
        trap->SetState(kTrapArmed);
        if (!InRange(*this))
            trap->SendChangeStateEntityObject();
    }
}

void GameScene::UpdateMagoSkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    if (Crossed(*user, kRequestMoment))
    {
        // The range's offline server takes the destroy message too.
        CEntityObject* old = MyPlacedObject(kPlacedTotem);
        if (old != nullptr && old->GetType() == ENTITY_OBJECT_MAGO_TOTEM &&
            old->GetOwnerUserSeq() == user->uUserSeq)
            old->SendDestroyEntityObject();
        EntityObjectInfo info;
        info.SetFirstByte(Cloud::CharData::GetPrevChangeMagoSkillState());
        SendCreateEntityObject(ENTITY_OBJECT_MAGO_TOTEM, &info);
    }
    if (Crossed(*user, CharStatusCalculator::GetSkillInvokeTime(*user)))
    {
        // The totem's state byte is the one its status message carries.
        auto* totem = dynamic_cast<CMagoTotem*>(MyPlacedObject(kPlacedTotem));
        if (totem == nullptr)
            return;
        totem->SetState(kTotemActive);
        if (!InRange(*this))
            totem->SendChangeStateEntityObject();
    }
}

void GameScene::UpdateSwitchingMagoSkill(UserInfor& user, float stepTime)
{
    if (user.btChar != kHeroMago)
        return;
    pf::SceneNode* button = getChildByTag(kTagSkillButton);
    auto* icon =
        button != nullptr ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(kTagSkillIcon)) : nullptr;
    pf::Float2 centre;
    if (button != nullptr)
        centre = pf::Float2{button->getContentSize().width / 2.0f, button->getContentSize().height / 2.0f};
    const pf::Float2 raised{centre.x, centre.y + kTotemIconLift};

    if (!Cloud::CharData::GetEnableSkill())
    {
        if (Cloud::CharData::GetCurChangeMagoSkillState() != kMagoNone)
        {
            Cloud::CharData::SetCurChangeMagoSkillState(kMagoNone);
            SetIcon(icon, kAtlasHeroIcon, kMagoSkillIcon, centre);
        }
        return;
    }

    Cloud::CharData::SetMagoSkillElapsedTime(Cloud::CharData::GetMagoSkillElapsedTime() + stepTime);
    if (Cloud::CharData::GetCurChangeMagoSkillState() == kMagoNone)
    {
        // Just ready: the kind not used last comes first.
        if (Cloud::CharData::GetPrevChangeMagoSkillState() == kMagoHeal)
        {
            SetIcon(icon, kAtlasTotemIcon, kSlowTotemIcon, raised);
            Cloud::CharData::SetCurChangeMagoSkillState(kMagoSlow);
        }
        else
        {
            SetIcon(icon, kAtlasTotemIcon, kHealTotemIcon, raised);
            Cloud::CharData::SetCurChangeMagoSkillState(kMagoHeal);
        }
    }
    if (Cloud::CharData::GetMagoSkillElapsedTime() > Cloud::CharData::GetMagoTimeForSwitchingSkill())
    {
        if (Cloud::CharData::GetCurChangeMagoSkillState() == kMagoHeal)
        {
            SetIcon(icon, kAtlasTotemIcon, kSlowTotemIcon, raised);
            Cloud::CharData::SetCurChangeMagoSkillState(kMagoSlow);
        }
        else
        {
            SetIcon(icon, kAtlasTotemIcon, kHealTotemIcon, raised);
            Cloud::CharData::SetCurChangeMagoSkillState(kMagoHeal);
        }
        Cloud::CharData::SetMagoSkillElapsedTime(0.0f);
    }
}

void GameScene::UpdatePlugSkill(UserInfor* user)
{
    if (user == nullptr || !Crossed(*user, Cloud::CharData::GetPlugTimeForSettingDrone()))
        return;
    if (UtilChar::IsMy(*user))
        PlayPlugSkillEffect();
    else
    {
        const float half =
            user->pCharModel != nullptr ? user->pCharModel->getContentSize().height / 2.0f : 0.0f;
        UtilEffect::Skill::ShowEffect(*user, ModelPosition(*user) + pf::Float3{0.0f, half, 0.0f});
    }
    // The previous drone went at the skill start.
    SendCreateEntityObject(ENTITY_OBJECT_PLUG_DRONE, nullptr);
}

void GameScene::UpdateCookerSkill(UserInfor* user)
{
    // The old spot and its food went at the skill start.
    if (user != nullptr && Crossed(*user, kCookSpotMoment))
        SendCreateEntityObject(ENTITY_OBJECT_COOKER_SKILL, nullptr);
}

void GameScene::UpdateBavaSkill(UserInfor* user)
{
    // The run and its move messages belong to the skill motion only.
    if (user == nullptr || !UtilChar::IsInState(*user, kStateSkill))
        return;
    if (user->fMotionTime < kBavaRun)
    {
        // The movement step carries hero 25 forward while its skill runs.
        OnMotion(user, kStateMove, false, 0.0f);
        UserMoveSystem::Move(*this, *user, kBavaStep);
        OffMotion(user, kStateMove);
    }
    else if (Crossed(*user, kBavaRun))
    {
        SendCreateEntityObject(ENTITY_OBJECT_BAVA_SKILL, nullptr);
        const UserInfor* me = UserInfoManager::MyClient;
        UserInfoManager* users = Manager::User();
        if (me != nullptr && me->pCharModel != nullptr && users != nullptr)
        {
            const pf::Float3 centre = ModelPosition(*me) + ModelAhead(*me) * kKnockBackAhead;
            const float range = CharStatusCalculator::GetSkillRange(*user);
            const bool mine = UtilChar::IsMy(*user);
            users->ForEach(
                [&](UserInfor& target)
                {
                    if (!CanAtkWithoutVisible(user, &target) || RidesTank(target))
                        return;
                    const pf::Float3 at = ModelPosition(target);
                    if ((at - centre).lengthSquared() > range)
                        return;
                    RecordHit(*user, target.uUserSeq);
                    if (mine)
                        SystemPacketSend::SendKnockBack(target.uUserSeq, at - centre);
                });
        }
    }
    if (UtilChar::IsMy(*user))
        SendMove();
}

void GameScene::UpdateMushSkill(UserInfor* user)
{
    if (user == nullptr || user->uUserSeq != UtilChar::GetSafeMyUserSequence() ||
        !Crossed(*user, kMushroomMoment))
        return;
    if (user->setMushroomId.size() > kMushroomsKept)
    {
        // Five at most: the oldest (smallest id) goes first.
        auto* oldest =
            dynamic_cast<MushMushroom*>(FindEntity(static_cast<std::uint32_t>(*user->setMushroomId.begin())));
        if (oldest != nullptr && oldest->GetOwnerUserSeq() == user->uUserSeq)
        {
            if (InRange(*this))
                oldest->Destroy();
            else
                oldest->SendDestroyEntityObject();
        }
    }
    ReqMushSkill(user, ModelPosition(*user) + ModelAhead(*user) * kMushroomAhead, false);
}

// Also asked for by the dispatcher where a victim of hero 26 fell.
void GameScene::ReqMushSkill(UserInfor* user, const pf::Float3& position, bool grown)
{
    if (user == nullptr)
        return;
    EntityObjectInfo info;
    info.SetPosition(position);
    info.SetFlag(grown ? 1 : 0);
    SendCreateEntityObject(ENTITY_OBJECT_MUSH_MUSHROOM, &info);
}

void GameScene::UpdateWheellegSkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    if (InRange(*this))
        Mode::SingleTraining::CastingBuffer(BUFF_TYPE_WHEELLEG_SPEED_UP, *user, *user, *this);
    else
        CBuffManager::SendCreateBuff(*user, BUFF_TYPE_WHEELLEG_SPEED_UP);
}

void GameScene::UpdateChooChooSkill(UserInfor* user)
{
    // The stim pack costs its price in health: at or below it the skill is spent for nothing.
    if (user == nullptr || !(CharStatusCalculator::GetSkillDamage(kHeroChooChoo) < user->sHP))
        return;
    if (InRange(*this))
        Mode::SingleTraining::CastingBuffer(BUFF_TYPE_STIM_PACK, *user, *user, *this);
    else
        CBuffManager::SendCreateBuff(*user, BUFF_TYPE_STIM_PACK);
}
