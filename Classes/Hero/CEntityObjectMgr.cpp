/*
 * Owns the battle objects in a map keyed by entity id, and creates, updates, searches and destroys
 * them. An object leaves the map before it is released and deleted, because Release wipes its id
 * and may look the object up. The searches for aiming, bots, melee, skills and grenades share the
 * same filter on attackable objects and sides, and differ in how they measure reach. Sending a
 * message may bring an immediate answer that removes objects, so the damage and corpse loops walk
 * copied ids and look each one up again.
 */
#include "Hero/CEntityObjectMgr.h"

#include "Battle/GameScene.h"
#include "Common/UserInfor.h"
#include "Hero/BavaSkillObject.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "Hero/MushMushroom.h"
#include "Hero/NextFreeId.h"
#include "Hero/PlugObject.h"
#include "Hero/SwinyCarrot.h"
#include "Hero/VivellyObject.h"
#include "Map/ColosseumStatueObject.h"
#include "Mode/IcebangSarnObj.h"
#include "Mode/RangeTarget.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/RayTestInfo.h"
#include "Town/CCharDummy.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <algorithm>
#include <cmath>

CEntityObjectMgr* CEntityObjectMgr::m_pThis = nullptr;
// Its constructor publishes it through m_pThis, the way objects reach their registry. A further
// instance would take that pointer over.
CEntityObjectMgr g_EntityObjectManager;

namespace
{
constexpr const char* kLogTag = "CEntityObjectMgr";

// Damage kinds of the area skills that hit an object once per use (hero 1: once per window).
constexpr unsigned char kDamageHero1 = 11;
// This kind is not checked against the hit list; it is named for its doubled damage.
constexpr unsigned char kDamageHero7 = 15;
constexpr unsigned char kDamageHero11 = 18;
constexpr unsigned char kDamageHero18 = 23;
constexpr unsigned char kDamageHero25 = 29;
constexpr unsigned char kDamageGrenade = 6;
constexpr unsigned char kGrenadeItemType = 5;
// Hero 1's skill hits each object once in each of these windows of its motion.
constexpr float kHero1Windows[] = {0.4f, 0.8f, 1.2f};
// A bit of btAIAction, set without disturbing the others.
constexpr unsigned char kBotShooting = 2;
constexpr int kMotionShot = 8;
// Added to the height of the bot's model position, so that sight and shots start above its feet.
constexpr float kBotEyeHeight = 4.0f;

// Saves the square root; the result has to be compared with a squared reach. Points 3 and 4 apart
// on two axes give 25, not 5.
float SquaredDistance(const pf::Float3& a, const pf::Float3& b)
{
    const pf::Float3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool Contains(const std::vector<unsigned int>& ids, unsigned int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

CEntityObjectMgr::CEntityObjectMgr()
{
    m_pThis = this;
}

CEntityObjectMgr::~CEntityObjectMgr()
{
    // Runs while m_pThis is still set, so objects can reach the manager during their own Release.
    Release();
    // Another instance may have taken the pointer over; in that case it is not this one's to
    // clear.
    if (m_pThis == this)
        m_pThis = nullptr;
}

void CEntityObjectMgr::Release()
{
    // Moved out first: an object's Release may look itself up.
    std::map<std::uint32_t, CEntityObject*> objects;
    objects.swap(m_mapEntityObject);
    for (auto& entry : objects)
    {
        // The registry is already empty here, so a DestroyMySelf reached from this Release finds
        // no entry and cannot delete the object a second time.
        entry.second->Release();
        delete entry.second;
    }
    Clear();
}

CEntityObject* CEntityObjectMgr::CreateByKind(EEntityObjectType kind, pf::LayerNode* layer)
{
    switch (kind)
    {
    case ENTITY_OBJECT_KAROG_TURRET:
        return CKarogTurret::Create(layer);
    case ENTITY_OBJECT_CHAR_DUMMY:
        return CCharDummy::Create(layer);
    case ENTITY_OBJECT_PUPU_TRAP:
        return CPupuTrap::Create(layer);
    case ENTITY_OBJECT_SWINY_CARROT:
        return SwinyCarrot::Create(layer);
    case ENTITY_OBJECT_ICEBANG_SARN:
        return IcebangSarnObj::Create(layer);
    case ENTITY_OBJECT_MAGO_TOTEM:
        return CMagoTotem::Create(layer);
    case ENTITY_OBJECT_RANGE_TARGET:
        return RangeTarget::Create(layer);
    case ENTITY_OBJECT_PLUG_DRONE:
        return PlugObject::Create(layer);
    case ENTITY_OBJECT_VIVELLY_TANK:
        return VivellyObject::Create(layer);
    case ENTITY_OBJECT_COOKER_SKILL:
        return CookerSkillObject::Create(layer);
    case ENTITY_OBJECT_COOK:
        return CookObject::Create(layer);
    case ENTITY_OBJECT_BAVA_SKILL:
        return BavaSkillObject::Create(layer);
    case ENTITY_OBJECT_MUSH_MUSHROOM:
        return MushMushroom::Create(layer);
    case ENTITY_OBJECT_BEBE_ICE:
        return BebeIceObject::Create(layer);
    case ENTITY_OBJECT_COLOSSEUM_STATUE:
        return ColosseumStatueObject::Create(layer);
    // Kinds without a case give null, which CreateEntityObject hands on without registering
    // anything.
    default:
        return nullptr;
    }
}

CEntityObject* CEntityObjectMgr::CreateEntityObject(std::uint32_t id, EEntityObjectType kind,
                                                    pf::LayerNode* layer)
{
    CEntityObject* object = CreateByKind(kind, layer);
    if (object == nullptr)
        return nullptr;
    if (!InsertEntityObject(id, object))
    {
        // A second live object under a registered id would be updated and destroyed by nobody.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "entity id %u is already registered", id);
        // The rejected object carries the same id but is not the map's entry, so
        // DestroyEntityObject would refuse it and it has to be freed directly.
        object->Release();
        delete object;
        return nullptr;
    }
    return object;
}

// The manager takes ownership only when this returns true. A taken id keeps its first object, as
// emplace does not overwrite, and the new object stays with the caller although its id has been
// written.
bool CEntityObjectMgr::InsertEntityObject(std::uint32_t id, CEntityObject* object)
{
    if (object == nullptr)
        return false;
    object->m_uEntityId = id;
    return m_mapEntityObject.emplace(id, object).second;
}

CEntityObject* CEntityObjectMgr::FindEntityObject(std::uint32_t id) const
{
    auto it = m_mapEntityObject.find(id);
    return it == m_mapEntityObject.end() ? nullptr : it->second;
}

bool CEntityObjectMgr::DestroyEntityObject(CEntityObject* object)
{
    if (object == nullptr)
        return false;
    auto it = m_mapEntityObject.find(object->GetEntityId());
    // The pointer is compared as well as the id, so an unregistered object with a duplicate id
    // cannot push out the registered one.
    if (it == m_mapEntityObject.end() || it->second != object)
        return false;
    // The entry has to go first: Release sets the id to 0, and a lookup made during it must not
    // find a half-released object.
    m_mapEntityObject.erase(it);
    object->Release();
    delete object;
    return true;
}

// Objects with a destroy action may still be registered when this returns; they go once their
// action ends. The others are deleted here.
void CEntityObjectMgr::DestroyAllEntityObject()
{
    for (auto it = m_mapEntityObject.begin(); it != m_mapEntityObject.end();)
    {
        CEntityObject* object = it->second;
        if (object->CheckDestroyAction())
        {
            // The action may end at once and take the object out: step past it first.
            ++it;
            object->Destroy();
            continue;
        }
        // Erasing gives the next position, which stays valid while this object is released and
        // deleted.
        it = m_mapEntityObject.erase(it);
        object->Release();
        delete object;
    }
}

std::uint32_t CEntityObjectMgr::CalculateNewEntityId() const
{
    return NextFreeId(m_mapEntityObject);
}

void CEntityObjectMgr::OnUpdate(float dt)
{
    // Updates may add or remove objects, which would upset a walk over the map itself. Objects
    // added during the walk get their first update in the next call. The copy is a member so that
    // its memory is reused.
    m_vecUpdateCopy.assign(m_mapEntityObject.begin(), m_mapEntityObject.end());
    for (const auto& entry : m_vecUpdateCopy)
    {
        // An object that an earlier update removed is gone: its id no longer leads to it.
        if (entry.second == nullptr || FindEntityObject(entry.first) != entry.second)
            continue;
        entry.second->OnUpdate(dt);
    }
    // Drops pointers that could go stale before the next call.
    m_vecUpdateCopy.clear();
    // Runs after the updates. The objects to remove are collected first and destroyed afterwards,
    // since DestroyEntityObject erases from the same map that was passed in.
    if (Mode::SingleTraining::IsIn(m_pGameScene))
        for (CEntityObject* object : Mode::SingleTraining::DestroyEntityProcess(m_mapEntityObject))
            DestroyEntityObject(object);
}

// maxDistance is both the limit and the result. With a limit of 50 and hits at 30 and then 40, the
// first is taken and lowers the limit to 30, which rules out the second. Without a hit,
// maxDistance and hitKind keep the caller's values. Hidden models are not filtered out here,
// unlike in the enemy search.
CEntityObject* CEntityObjectMgr::GetNearestAllyEntityObject(UserInfor* user, pf::ViewCamera* camera,
                                                            const pf::Ray3& ray, float& maxDistance,
                                                            unsigned char& hitKind, bool skipFrustum)
{
    if (camera == nullptr)
        return nullptr;
    CEntityObject* nearest = nullptr;
    for (auto& entry : m_mapEntityObject)
    {
        CEntityObject* object = entry.second;
        float distance = 0.0f;
        unsigned char kind = 0;
        if (!object->IsAbleToGetHealed() || !object->IsSameTeam(user) ||
            !object->CheckIntersectGetRayDistance(camera, distance, kind, ray, skipFrustum))
            continue;
        // A strict comparison, so of two equal distances the lower id wins, as the map is walked
        // in id order.
        if (distance < maxDistance)
        {
            maxDistance = distance;
            hitKind = kind;
            nearest = object;
        }
    }
    return nearest;
}

CEntityObject* CEntityObjectMgr::GetNearestEnemyEntityObject(UserInfor* user, pf::ViewCamera* camera,
                                                             const pf::Ray3& ray, float& maxDistance,
                                                             unsigned char& hitKind, bool skipFrustum,
                                                             EEntityObjectType kind)
{
    if (camera == nullptr)
        return nullptr;
    CEntityObject* nearest = nullptr;
    for (auto& entry : m_mapEntityObject)
    {
        CEntityObject* object = entry.second;
        // ENTITY_OBJECT_ANY turns the filter off; another value restricts the search to that kind.
        if (kind != ENTITY_OBJECT_ANY && object->GetType() != kind)
            continue;
        // A hidden model cannot be aimed at. The cheap checks come before the box test.
        if (!object->IsAttackable() || object->IsSameTeam(user) || !object->IsModelVisible())
            continue;
        float distance = 0.0f;
        unsigned char hit = 0;
        if (!object->CheckIntersectGetRayDistance(camera, distance, hit, ray, skipFrustum))
            continue;
        if (distance < maxDistance)
        {
            maxDistance = distance;
            hitKind = hit;
            nearest = object;
        }
    }
    return nearest;
}

// Appends to out without emptying it. The reach is squared, so 10 units are passed as 100, and an
// object exactly at the limit is left out. The centre itself is not excluded: at distance 0 it is
// added if it passes the filters.
void CEntityObjectMgr::GetEnemyEntityObjectsInDistance(UserInfor* user, CEntityObject* centre,
                                                       float squaredReach, bool visibleOnly,
                                                       std::vector<CEntityObject*>& out)
{
    if (user == nullptr)
        return;
    // Without a centre object the distance is measured from the world origin.
    const pf::Float3 from = centre != nullptr ? centre->GetModelPosition() : pf::Float3();
    for (auto& entry : m_mapEntityObject)
    {
        CEntityObject* object = entry.second;
        if (!object->IsAttackable() || object->IsSameTeam(user))
            continue;
        if (visibleOnly && !object->IsModelVisible())
            continue;
        if (SquaredDistance(from, object->GetModelPosition()) < squaredReach)
            out.push_back(object);
    }
}

void CEntityObjectMgr::ProcessGetHurtBySkillAttack(UserInfor* user, const pf::Float3& position)
{
    if (user == nullptr || m_pGameScene == nullptr)
        return;
    unsigned char damageKind = 0;
    float range = 0.0f;
    // The range is compared with a squared distance below, so it has to be a squared value too.
    if (!m_pGameScene->GetSkillDistance(user, damageKind, range))
        return;
    // A mark counts in the one update that crosses it: a motion time going from 0.38 to 0.41
    // crosses 0.4 and empties the list, while 0.41 to 0.44 does not. Objects hit in the previous
    // window can then be hit again.
    if (damageKind == kDamageHero1)
        for (float mark : kHero1Windows)
            if (user->fPrevMotionTime < mark && user->fMotionTime >= mark)
            {
                user->vecSkillHitList.clear();
                break;
            }
    // Other kinds are still written to the hit list, but the list does not hold them back. Apart
    // from hero 1's windows, nothing here empties it.
    const bool oncePerUse = damageKind == kDamageHero1 || damageKind == kDamageHero11 ||
                            damageKind == kDamageHero18 || damageKind == kDamageHero25;
    const bool hitPointHalfway =
        damageKind == kDamageHero1 || damageKind == kDamageHero11 || damageKind == kDamageHero18;
    // A damage message may come back at once (offline) and remove objects: walk a copy of the ids.
    std::vector<std::uint32_t> ids;
    ids.reserve(m_mapEntityObject.size());
    for (auto& entry : m_mapEntityObject)
        ids.push_back(entry.first);
    for (std::uint32_t id : ids)
    {
        CEntityObject* object = FindEntityObject(id);
        if (object == nullptr || !object->IsAttackable() || object->IsSameTeam(user))
            continue;
        const pf::Float3 at = object->GetModelPosition();
        const float d2 = SquaredDistance(at, position);
        if (oncePerUse && Contains(user->vecSkillHitList, id))
            continue;
        if (d2 > range)
            continue;
        // The hit point is an offset from the object, not a world position; by default it is 5
        // units up.
        pf::Float3 hitPoint{0.0f, 5.0f, 0.0f};
        if (hitPointHalfway)
        {
            // Half of the way from the object to the attack, raised by 5. An attack at (10, 0, 0)
            // on an object at (4, 0, 0) gives (3, 5, 0).
            hitPoint = (position - at) * 0.5f;
            hitPoint.y += 5.0f;
        }
        short damage = m_pGameScene->CalculateSkillDamage(user, damageKind, false, d2);
        if (damageKind == kDamageHero7)
            damage = static_cast<short>(damage * 2);
        object->SendGetHurt(user, damageKind, damage, hitPoint, 0.0f);
        // The object may have been deleted by the call before this one, so only its id is used
        // from here on.
        user->vecSkillHitList.push_back(id);
    }
}

void CEntityObjectMgr::ProcessGetHurtByGrenade(UserInfor* user, const pf::Float3& position)
{
    if (user == nullptr || m_pGameScene == nullptr)
        return;
    const StGrenadeData* grenade = ReferenceManager::Item.Grenades().GetData(user->btThrow);
    if (grenade == nullptr)
        return;
    // m_fEffectArea is used as a squared radius.
    const float r2 = grenade->m_fEffectArea;
    const bool local = Mode::SingleTraining::IsIn(m_pGameScene);
    std::vector<std::uint32_t> ids;
    ids.reserve(m_mapEntityObject.size());
    for (auto& entry : m_mapEntityObject)
        ids.push_back(entry.first);
    for (std::uint32_t id : ids)
    {
        CEntityObject* object = FindEntityObject(id);
        if (object == nullptr || !object->IsAttackable() || object->IsSameTeam(user))
            continue;
        const float d2 = SquaredDistance(object->GetModelPosition(), position);
        // Also rejects everything when r2 is 0, so the division by r2 below never meets a zero.
        if (!(d2 < r2))
            continue;
        const StWeaponData* weapon =
            ReferenceManager::Item.GetWeaponByNumType(user->btThrow, kGrenadeItemType);
        if (weapon == nullptr)
            continue;
        // Falls off with the squared distance. A damage of 100 with r2 400 and d2 100, half the
        // radius, gives 100 * 300 / 400 = 75, so the loss is small near the centre and steep
        // towards the edge.
        const short damage = static_cast<short>(static_cast<float>(weapon->m_nDamage) * (r2 - d2) / r2);
        // Single training applies the hit on the spot and passes the health that remains, for
        // instance 80 - 75 = 5. Otherwise the damage itself is sent and the health is left for the
        // answer to change.
        if (local)
            m_pGameScene->Damage_Object(object, static_cast<short>(object->GetHP() - damage), kDamageGrenade,
                                        position, user, d2);
        else
            object->SendGetHurt(user, kDamageGrenade, damage, position, 0.0f);
    }
}

void CEntityObjectMgr::AICanShotEntityObject(UserInfor* bot, float& maxSquaredDistance,
                                             EEntityObjectType kind)
{
    // The shot starts from the bot's model and needs the scene for the line of sight, so neither
    // may be missing.
    if (bot == nullptr || bot->pCharModel == nullptr || m_pGameScene == nullptr)
        return;
    pf::Float3 eye = bot->pCharModel->getPosition3D();
    eye.y += kBotEyeHeight;
    for (auto& entry : m_mapEntityObject)
    {
        CEntityObject* object = entry.second;
        if (kind != ENTITY_OBJECT_ANY && object->GetType() != kind)
            continue;
        if (!object->IsAttackable() || object->IsSameTeam(bot) || !object->IsModelVisible())
            continue;
        const pf::Float3 target = object->GetModelPosition();
        const float d2 = SquaredDistance(eye, target);
        if (!(d2 < maxSquaredDistance))
            continue;
        maxSquaredDistance = d2;
        const pf::Float3 direction = (target - eye).normalized();
        // The sight test stops 0.1 short of the target, so that map geometry right at its position
        // does not count as cover. A squared distance of 25 is tested over 4.9.
        float reach = std::sqrt(d2) - 0.1f;
        if (m_pGameScene->SearchNearMapObject(pf::Ray3(eye, direction), &reach, nullptr, true))
            continue;
        bot->btAIAction |= kBotShooting;
        // The model is turned before the motion and the message, which use the same direction.
        UtilCharSprite::ApplyRotation(bot->pCharModel, direction);
        bot->vShotDir = direction;
        m_pGameScene->OnMotion(bot, kMotionShot, false, 0.0f);
        SystemPacketSend::ShootStartFromAiUser(*bot, direction);
    }
}

void CEntityObjectMgr::Test(const pf::Float3& origin, const pf::Float3& direction, UserInfor* user,
                            std::vector<sRayTestInfo>& hits)
{
    // Only slots 0 and 1 are tested here; the check also comes before the slot is used as an
    // index.
    if (user == nullptr || user->btCurWeaponSlot >= 2)
        return;
    const StWeaponData* weapon = user->pWeaponData[user->btCurWeaponSlot];
    if (weapon == nullptr)
        return;
    // The swing covers a sphere ahead of the user. With a reach of 6 and a radius of 4 it takes in
    // points from 2 to 10 straight ahead. The direction must have length 1 for the reach to hold.
    const pf::Float3 centre = origin + direction * weapon->m_fMeleeReach;
    for (auto& entry : m_mapEntityObject)
    {
        CEntityObject* object = entry.second;
        if (!object->IsAttackable() || object->IsSameTeam(user) || !object->IsModelVisible())
            continue;
        const pf::Float3 at = object->GetModelPosition();
        const float d = std::sqrt(SquaredDistance(centre, at));
        // The model's position decides, not its box, so a large object is missed when its position
        // lies outside the sphere.
        if (d > weapon->m_fMeleeRadius)
            continue;
        sRayTestInfo hit;
        // The ray points from the user to the object, not along the swing, while fDistance is
        // measured from the centre of the sphere. Each object inside is added, not just the
        // nearest.
        hit.ray = pf::Ray3(origin, (at - origin).normalized());
        hit.fDistance = d;
        hit.btKind = CEntityObject::kRayHitKind;
        hit.pTarget = object;
        hits.push_back(hit);
    }
}

void CEntityObjectMgr::SetInvisibleObjectByRecon(UserInfor* user, bool on)
{
    // Stops a missing user once for the whole registry, so overrides reached from here get a real
    // one.
    if (user == nullptr)
        return;
    for (auto& entry : m_mapEntityObject)
        entry.second->SetInvisibleObjectByRecon(user, on);
}

void CEntityObjectMgr::SetInvisibleObjectByTeamChange(UserInfor* user, bool on)
{
    if (user == nullptr)
        return;
    // Objects react through their overrides; the base version does nothing.
    for (auto& entry : m_mapEntityObject)
        entry.second->SetInvisibleObjectByTeamChange(user, on);
}

void CEntityObjectMgr::ProcessRangeTargetSleep()
{
    // Walks the map itself, so ProcessSleep must not remove entries from it.
    for (auto& entry : m_mapEntityObject)
        if (entry.second->GetType() == ENTITY_OBJECT_RANGE_TARGET && entry.second->IsLive())
            if (auto* target = dynamic_cast<RangeTarget*>(entry.second))
                target->ProcessSleep();
}

// True only when no range target is registered at all. Penalty targets put down by this call still
// give false; a later call gives true once they have left the registry.
bool CEntityObjectMgr::CheckRangeTargetWaveClear()
{
    if (m_mapEntityObject.empty())
        return true;
    bool clear = true;
    int penalties = 0;
    for (auto& entry : m_mapEntityObject)
    {
        CEntityObject* object = entry.second;
        if (object->GetType() != ENTITY_OBJECT_RANGE_TARGET)
            continue;
        // Set before the IsLive check on purpose: a target that is down but still registered keeps
        // the wave open.
        clear = false;
        if (!object->IsLive())
            continue;
        auto* target = dynamic_cast<RangeTarget*>(object);
        // One live ordinary target settles the answer, and the penalty targets are left standing.
        if (target == nullptr || !target->IsPenalty())
            return false;
        ++penalties;
    }
    // Only penalty targets stand: the wave is over, they fall without score.
    if (penalties > 0)
        ProcessRangeTargetSleep();
    return clear;
}

// Removes nothing itself: each corpse whose box meets the zone gets a destroy request, and it
// stays registered until that is answered. A corpse without a present sender sends none.
void CEntityObjectMgr::DestroyCharCorpseInZone(const pf::Box3& zone)
{
    std::vector<std::uint32_t> corpses;
    for (auto& entry : m_mapEntityObject)
        if (entry.second->GetType() == ENTITY_OBJECT_CHAR_DUMMY && entry.second->GetAABB().intersects(zone))
            corpses.push_back(entry.first);
    // The requests may be answered at once (offline), removing corpses: look each one up again.
    for (std::uint32_t id : corpses)
        if (CEntityObject* corpse = FindEntityObject(id))
            corpse->SendDestroyEntityObject();
}
