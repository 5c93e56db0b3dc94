#include "Mode/SingleTrainingMode.h"

#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/Cooker_MaxBarrierBuff.h"
#include "Hero/Cooker_MoveSpeedBuff.h"
#include "Mode/RangeTarget.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilTeam.h"

#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/MushMushroom.h"
#include "Hero/PlugObject.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Model3D.h"

namespace Mode
{

namespace
{
// Ids of the buffs made here; never reset while the program runs.
std::uint32_t s_uNextBuffId = 1;
constexpr unsigned char kElectricHero = 17;
constexpr unsigned char kElectricDamageType = 22;
constexpr unsigned char kPlayerKind = 1;
constexpr unsigned char kMedicHero = 2;
constexpr unsigned char kMedicDamageType = 12;
// The motions an electric hit takes from a player, in this order.
constexpr int kElectricMotions[] = {8, 64, 128, 256, 1, 1024};

void AddTo(UserInfor& user, CBuff& buff)
{
    user.setBuffId.insert(buff.GetBuffId());
    buff.AddTargetUserSeq(user.uUserSeq);
}
} // namespace

bool SingleTraining::IsIn(const GameScene* scene)
{
    return scene != nullptr && Cloud::MapData::GetMode() == kMode;
}

// The range's waves and clock are not built yet.
void SingleTraining::Update(float, GameScene&) {}

void SingleTraining::ResetUI(GameScene*, GameScene*) {}

// The setup window and the range's rounds come with the range itself.
void SingleTraining::OpenSettingUI(GameScene&, int step)
{
    m_iSettingStep = step;
}

void SingleTraining::Load(pf::SceneNode*, float scale, GameScene&)
{
    m_fModelScale = scale;
}

void SingleTraining::BackToLobby(GameScene&)
{
    m_bPlayingGame = false;
}

void SingleTraining::Exit(GameScene&, LobbyScene*)
{
    m_bPlayingGame = false;
}

void SingleTraining::CharacterChange(GameScene&, unsigned char hero)
{
    m_btChangedHero = hero;
}

CEntityObject* SingleTraining::CreateEntityProcess(GameScene* scene, EEntityObjectType kind,
                                                   EntityObjectInfo* info, const pf::Float3& position,
                                                   const pf::Float3& direction)
{
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    UserInfor* me = UserInfoManager::MyClient;
    if (registry == nullptr || me == nullptr)
        return nullptr;
    CEntityObject* object =
        registry->CreateEntityObject(registry->CalculateNewEntityId(), kind, Cloud::MapData::GetLayer());
    if (object == nullptr)
        return nullptr;
    object->SetOwnerUserSeq(me->uUserSeq);
    object->SetSendUser(me);
    object->SetGameScene(scene);
    if (info != nullptr)
        object->SetObjectInfo(*info);
    if (auto* turret = dynamic_cast<CKarogTurret*>(object))
    {
        constexpr int kPlacedTurret = 0;
        // No server here: the turret starts whole, in the player's team and placing.
        turret->SetHP(turret->GetMaxHP());
        turret->SetTeam(me->btTeam);
        turret->CreateHPUI();
        turret->SetMaterialOnTeam();
        turret->SetState(CKarogTurret::kStatePlacing);
        me->uPlacedObjectId[kPlacedTurret] = object->GetEntityId();
    }
    if (auto* trap = dynamic_cast<CPupuTrap*>(object))
    {
        constexpr int kPlacedTrap = 1;
        constexpr short kRangeTrapHP = 80;
        trap->SetHP(kRangeTrapHP);
        trap->SetTeam(me->btTeam);
        trap->CreateHPUI();
        trap->SetState(CPupuTrap::kStatePlacing);
        me->uPlacedObjectId[kPlacedTrap] = object->GetEntityId();
    }
    if (auto* drone = dynamic_cast<PlugObject*>(object))
    {
        constexpr int kPlacedDrone = 4;
        drone->SetHP(drone->GetMaxHP());
        drone->SetTeam(me->btTeam);
        drone->CreateHPUI();
        drone->SetMaterialOnTeam();
        drone->SetState(PlugObject::kStateHovering);
        me->uPlacedObjectId[kPlacedDrone] = object->GetEntityId();
    }
    if (auto* mushroom = dynamic_cast<MushMushroom*>(object))
    {
        // Every mushroom of the range counts among the player's standing ones.
        mushroom->SetHP(1);
        mushroom->SetTeam(me->btTeam);
        me->setMushroomId.insert(static_cast<int>(object->GetEntityId()));
    }
    if (auto* totem = dynamic_cast<CMagoTotem*>(object))
    {
        constexpr int kPlacedTotem = 3;
        totem->SetTeam(me->btTeam);
        totem->SetTotem(Cloud::CharData::GetPrevChangeMagoSkillState());
        totem->SetState(CMagoTotem::kStateActive);
        me->uPlacedObjectId[kPlacedTotem] = object->GetEntityId();
    }
    if (pf::ModelNode* model = object->GetSprite3D())
    {
        model->setPosition3D(position);
        if (direction.length() > 0.0f)
            UtilCharSprite::ApplyRotation(model, direction.normalized());
    }
    object->Setup();
    return object;
}

void SingleTraining::DeadTarget(GameScene&, CEntityObject& entity)
{
    if (entity.GetType() != RangeTarget::kType)
        return;
    if (auto* target = dynamic_cast<RangeTarget*>(&entity))
        target->ProcessDead();
}

std::vector<CEntityObject*>
SingleTraining::DestroyEntityProcess(const std::map<std::uint32_t, CEntityObject*>& objects)
{
    std::vector<CEntityObject*> over;
    for (const auto& entry : objects)
    {
        CEntityObject* object = entry.second;
        switch (object->GetType())
        {
        // Corpses, ice blocks, targets and statues are not skill objects.
        case ENTITY_OBJECT_CHAR_DUMMY:
        case ENTITY_OBJECT_ICEBANG_SARN:
        case ENTITY_OBJECT_RANGE_TARGET:
        case ENTITY_OBJECT_COLOSSEUM_STATUE:
            break;
        default:
            if (!object->IsLive())
                over.push_back(object);
            break;
        }
    }
    return over;
}

} // namespace Mode

namespace Mode
{

bool SingleTraining::CastingBuffer(unsigned int type, UserInfor& caster, UserInfor& target, GameScene& scene)
{
    CBuffManager* buffs = CBuffManager::m_pThis;
    UserInfoManager* users = Manager::User();
    if (buffs == nullptr || users == nullptr)
        return false;
    // The offline server's ids share the registry: a taken one is passed over.
    while (buffs->FindBuff(s_uNextBuffId) != nullptr)
        ++s_uNextBuffId;
    CBuff* buff = buffs->CreateBuff(s_uNextBuffId++, type);
    if (buff == nullptr)
        return false;
    buff->SetOwnerUserSeq(caster.uUserSeq);
    buff->SetGameScene(&scene);
    switch (type)
    {
    case BUFF_TYPE_WHEELLEG_SPEED_UP:
        if (auto* speed = dynamic_cast<CWheellegSpeedUpBuff*>(buff))
        {
            users->ForEach(
                [&](UserInfor& user)
                {
                    if (UtilTeam::IsSameTeam(&caster, &user) && user.sHP > 0)
                        AddTo(user, *speed);
                });
            speed->Setup();
            return true;
        }
        return false;
    case BUFF_TYPE_STIM_PACK:
        if (auto* stim = dynamic_cast<ChooChooStimPackBuff*>(buff))
        {
            stim->OnCreatedFromServer();
            return true;
        }
        return false;
    case BUFF_TYPE_ELECTRIC_DEBUFF:
        if (auto* electric = dynamic_cast<CElectricDeBuff*>(buff))
        {
            electric->SetOwnerTeam(caster.btTeam);
            electric->SetTarget(0, target.uUserSeq);
            electric->Setup();
            target.setBuffId.insert(buff->GetBuffId());
            target.fElectricHitTime = Cloud::GameData::GetGameTime();
            if (target.btUserType == kPlayerKind)
                for (int motion : kElectricMotions)
                    scene.OffMotion(&target, motion);
            DamageProcess(scene, caster, target, CharStatusCalculator::GetSkillDamage(kElectricHero),
                          kElectricDamageType, pf::Float3{});
            return true;
        }
        return false;
    case BUFF_TYPE_TOTEM_SLOW_DEBUFF:
        if (auto* slow = dynamic_cast<CTotemSlowDebuff*>(buff))
        {
            users->ForEach(
                [&](UserInfor& user)
                {
                    if (!UtilTeam::IsSameTeam(&caster, &user) && user.sHP > 0)
                        AddTo(user, *slow);
                });
            if (UserInfor* owner = scene.FindUser(slow->GetOwnerUserSeq()))
                slow->Setup(owner->pCharModel);
            return true;
        }
        return false;
    case BUFF_TYPE_COOKER_MOVE_SPEED:
        if (auto* speed = dynamic_cast<Cooker_MoveSpeedBuff*>(buff))
        {
            speed->SetTarget(0, target.uUserSeq);
            target.setBuffId.insert(buff->GetBuffId());
            speed->Setup();
            return true;
        }
        return false;
    case BUFF_TYPE_COOKER_MAX_BARRIER:
        if (auto* barrier = dynamic_cast<Cooker_MaxBarrierBuff*>(buff))
        {
            barrier->SetTarget(0, target.uUserSeq);
            target.setBuffId.insert(buff->GetBuffId());
            barrier->Setup();
            return true;
        }
        return false;
    default:
        // The buff stays without settings; its time is 0, so the next clean-up removes it.
        return false;
    }
}

std::vector<CBuff*> SingleTraining::DestroyBufferProcess(const std::map<std::uint32_t, CBuff*>& buffs)
{
    std::vector<CBuff*> over;
    for (const auto& entry : buffs)
    {
        if (!entry.second->IsExpired())
            continue;
        over.push_back(entry.second);
        const std::uint32_t id = entry.first;
        if (UserInfoManager* users = Manager::User())
            users->ForEach([id](UserInfor& user) { user.setBuffId.erase(id); });
    }
    return over;
}

short SingleTraining::DamageProcess(GameScene& scene, UserInfor& attacker, UserInfor& target, short damage,
                                    unsigned char damageType, const pf::Float3& position)
{
    short hp = target.sHP;
    short barrier = target.sBarrier;
    scene.ProcessDamage(&target, damage, hp, barrier);
    pf::Float3 point = position;
    scene.Damage(&target, hp, barrier, damageType, &point, &attacker, 0.0f, 0);
    return hp;
}

void SingleTraining::MedicSkillProcess(GameScene& scene, UserInfor& user)
{
    const short amount = UtilMath::TruncToShort(ReferenceManager::Character.GetArg1(kMedicHero));
    short hp = user.sHP;
    short barrier = user.sBarrier;
    scene.ProcessDamage(&user, amount, hp, barrier);
    pf::Float3 point;
    scene.Damage(&user, hp, barrier, kMedicDamageType, &point, &user, 0.0f, 0);
}

} // namespace Mode
