// Attack permission, the crosshair's candidates and their evaluation, the per-user shot tests, the
// crosshair colour and the battle-royale fire areas.
#include "Battle/GameScene.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/WeaponData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "System/ObserverCamera.h"
#include "System/RayTestInfo.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cfloat>

namespace
{
// The kState values are single bits handed to UtilChar::IsState as masks, unlike the mode and hero
// numbers below, which are compared whole.
constexpr unsigned int kStateShot = 8;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateUnattackable = 2048;
constexpr unsigned int kStateFrozen = 8192;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kModeKillDevil = 4;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kHeroCloak = 8;
constexpr unsigned char kHeroShield = 6;
constexpr unsigned char kHeroElectric = 17;
constexpr float kSpawnProtection = 5.0f;
constexpr float kLongDeath = 9.0f;
constexpr float kChestHeight = 4.0f * 0.5f;
constexpr unsigned char kKindShield = 1;
// Has the same value as kKindBody, so a melee candidate matches a body hit when ProcessRayInfos
// compares the two kinds.
constexpr unsigned char kKindMeleeUser = 2;
constexpr unsigned char kKindBody = 2;
constexpr unsigned char kKindHead = 3;
constexpr unsigned char kKindSnail = 4;
constexpr float kSlowShotDelay = 0.2f;
constexpr unsigned char kFireAreaKindA = 5;
constexpr unsigned char kFireAreaKindB = 6;
constexpr unsigned char kNoFireArea = 255;

// Without a buff manager nobody counts as debuffed.
bool HasElectricDebuff(const UserInfor& user)
{
    return CBuffManager::m_pThis != nullptr &&
           CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, BUFF_TYPE_ELECTRIC_DEBUFF);
}

// Prefers where the model stands; the stored position serves users without one.
pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// Only slots 0 and 1 are looked up. Other slots give null, so callers must check the result.
const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

// The user's record of the shot with that stamp, emptied when it still held another shot's; stamp 0
// keeps nothing from one test to the next.
UserInfor::ShotBoxes& ShotCache(UserInfor& user, unsigned int stamp)
{
    UserInfor::ShotBoxes& cache = user.stShotBoxes;
    // btView is 0 while untested, 1 for seen and 2 for not seen. btMoved and btFound hold one bit
    // for each hit box. All must be cleared together, or boxes from an earlier pose would be
    // tested against the new shot.
    if (stamp == 0 || cache.uStamp != stamp)
    {
        cache.uStamp = stamp;
        cache.btView = 0;
        cache.btMoved = 0;
        cache.btFound = 0;
    }
    return cache;
}

// Whether the shot's camera sees the user's model; without a view nobody is seen.
bool SeenInShot(UserInfor& user, const GameScene::ShotView& view)
{
    if (!view.bHasFrustum || user.pCharModel == nullptr)
        return false;
    UserInfor::ShotBoxes& cache = ShotCache(user, view.uStamp);
    // The frustum test runs once per user and stamp; later rays of the same shot reuse the answer.
    if (cache.btView == 0)
        cache.btView = view.frustum.intersectsBox(user.pCharModel->getWorldBox()) ? 1 : 2;
    return cache.btView == 1;
}

// Only a strictly nearer hit counts, so on a tie the earlier box keeps it. The box is moved to the
// world on its first test in the shot.
bool TryBox(const pf::Ray3& ray, UserInfor& user, UtilCollision::HitBox slot, const std::string& bone,
            int tag, unsigned char kind, unsigned int stamp, float& bestDistance, unsigned char& bestKind,
            UserInfor*& bestTarget)
{
    UserInfor::ShotBoxes& cache = ShotCache(user, stamp);
    // Slot 2, for example, owns bit 4 in both btMoved and btFound.
    const unsigned char bit = static_cast<unsigned char>(1u << slot);
    if ((cache.btMoved & bit) == 0)
    {
        // Marked before the lookup, so a box whose lookup fails is not tried again during this
        // shot; btFound stays clear and the test below rejects it.
        cache.btMoved |= bit;
        if (UtilCollision::GetCurrentOBBInChar(cache.obb[slot], user.pCharModel, user.obbHitBox[slot], bone,
                                               tag))
            cache.btFound |= bit;
    }
    if ((cache.btFound & bit) == 0)
        return false;
    float d = FLT_MAX;
    // The best values are shared across calls and change only on success, so a caller can run
    // through many users and end with the nearest hit.
    if (!ray.HitOBox(cache.obb[slot], d) || !(d < bestDistance))
        return false;
    bestDistance = d;
    bestKind = kind;
    bestTarget = &user;
    return true;
}

// The shield goes first, then the head, then the spine, and that order decides ties. The |= does
// not short-circuit, so a hit on one box never skips the others: with the shield at 10 and the
// head at 9.5, the head wins.
bool TestShotBoxes(UserInfor& user, const pf::Ray3& ray, bool bodyParts, unsigned int stamp,
                   float& bestDistance, unsigned char& bestKind, UserInfor*& bestTarget)
{
    using namespace UtilCollision;
    bool improved = false;
    // The shield is tested even when bodyParts is false, so a raised shield can stop a shot aimed
    // at someone else.
    if (user.btChar == kHeroShield && UtilChar::IsState(user, kStateSkill))
        improved |= TryBox(ray, user, HIT_BOX_SHIELD, kBoneLeftForearm, kTagShieldBox, kKindShield, stamp,
                           bestDistance, bestKind, bestTarget);
    if (bodyParts)
    {
        improved |= TryBox(ray, user, HIT_BOX_HEAD, kBoneHead, kTagHeadBox, kKindHead, stamp, bestDistance,
                           bestKind, bestTarget);
        improved |= TryBox(ray, user, HIT_BOX_SPINE, kBoneSpine, kTagSpineBox, kKindBody, stamp, bestDistance,
                           bestKind, bestTarget);
    }
    return improved;
}

void TurnFireAreaChildren(pf::SceneNode* node, float firstAngle)
{
    for (int tag = 0; tag < 4; ++tag)
        if (auto* child = dynamic_cast<pf::ModelNode*>(node->getChildByTag(tag)))
        {
            pf::Float3 rotation = child->getRotation3D();
            // The four children stay a quarter turn apart: 0 gives 0, 90, 180 and 270, while 180
            // turns each of them half way round.
            rotation.y = firstAngle + 90.0f * static_cast<float>(tag);
            child->setRotation3D(rotation);
        }
}
} // namespace

// A chain of refusals; the attack is allowed only if none applies. Bit 1 of flags adds the
// auto-fire and cloak checks, and no other bit is read here. The frozen state is read first
// because it changes both the self test and the team rule.
bool GameScene::CanAtk(UserInfor* a, UserInfor* t, unsigned int flags)
{
    if (a == nullptr || t == nullptr)
        return false;
    const bool frozen = UtilChar::IsState(*t, kStateFrozen);
    if (t == a && !frozen)
        return false;
    const unsigned char mode = Cloud::MapData::GetMode();
    // In other modes a dead target passes this point; ProcessRayInfos applies its own limit to
    // those.
    if (UtilChar::IsState(*t, kStateDead) &&
        (mode == kModeBomb || mode == kModeFreeze || UtilModeCommon::IsBattleRoyal()))
        return false;
    // These two flags are relative to the local player, so they are checked only when the local
    // player attacks.
    if (a == UserInfoManager::MyClient && (!t->bVisibleToMe || t->bDeadBodyShown))
        return false;
    if (frozen)
    {
        // Frozen mates can be hit (that thaws them), frozen enemies cannot.
        if (t->fRespawnTime <= 0.0f || t->btTeam != a->btTeam)
            return false;
    }
    else if (UtilTeam::IsSameTeam(a, t))
        return false;
    const float now = Cloud::GameData::GetGameTime();
    if ((flags & 1) != 0)
    {
        if (Common::GetMyClientData()->bAutoFire && (t->pCharModel == nullptr || !t->pCharModel->isVisible()))
            return false;
        // Applies to attackers of user type 2 that are not on the local player's team. With a hold
        // started at 20 and a holding time of 4, the target is refused until just before 24.
        if (t->btChar == kHeroCloak && t->fSkillHoldStart > 0.0f &&
            now < t->fSkillHoldStart + CharStatusCalculator::GetSkillHoldingTime(*t) && a->btUserType == 2 &&
            !UtilTeam::IsSameTeam(a, UserInfoManager::MyClient))
            return false;
    }
    if (UtilChar::IsState(*t, kStateUnattackable))
        return false;
    // A target that appeared at 10 is protected up to and including 15. The tutorial has no such
    // protection.
    if (!Cloud::GameData::GetIsTutorial() && now - t->fSpawnTime <= kSpawnProtection)
        return false;
    // This looks at the attacker's debuff, not the target's.
    if (HasElectricDebuff(*a))
        return false;
    return true;
}

// Fills the list that ProcessRayInfos reads. It only appends, so the list must be emptied before a
// new collection. An idle melee user gets a candidate for each target in reach, one in the middle
// of an attack gets none, and the rest get the plain aiming ray.
void GameScene::CollectRayInfos(const pf::Ray3& ray, UserInfor& user)
{
    const StWeaponData* weapon = WeaponInHand(user);
    const bool melee = weapon != nullptr && UtilWeapon::IsMeleeWeapon(*weapon);
    // Heroes 19 and 2 are handled as if no skill had been started.
    const bool skill = Cloud::CharData::GetStartSkill() && user.btChar != 19 && user.btChar != 2;
    const bool shooting = UtilChar::IsState(user, kStateShot);

    if (melee && !skill && !shooting)
    {
        const pf::Float3 chest = ModelPosition(user) + pf::Float3{0.0f, kChestHeight, 0.0f};
        // The height is dropped and the length restored, so looking up or down does not shorten
        // the reach.
        pf::Float3 flat = ray.direction;
        flat.y = 0.0f;
        flat = flat.normalized();
        const pf::Float3 centre = chest + flat * weapon->m_fMeleeReach;
        const float radius = weapon->m_fMeleeRadius;
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [&](UserInfor& other)
                {
                    if (!CanAtk(&user, &other, 3))
                        return;
                    const pf::Float3 point = ModelPosition(other) + pf::Float3{0.0f, 2.0f, 0.0f};
                    // Reach is a sphere in front of the user, not around them. With reach 3 and
                    // radius 2, a target 4.5 ahead is 1.5 from the centre and counts, while one
                    // 0.5 ahead is 2.5 away and does not.
                    const float d = (point - centre).length();
                    if (d <= radius)
                        g_vecRayTestInfos.push_back(
                            {pf::Ray3(chest, (point - chest).normalized()), d, kKindMeleeUser, &other});
                });
        const unsigned char mode = Cloud::MapData::GetMode();
        if (mode == kModeEscort || mode == kModeEscortNight)
        {
            // Picks the other side's snail: team 0 looks up 1, other teams look up 0.
            pf::ModelNode* snail = Mode::Mgr::GetEscort()->GetSnailSprite(user.btTeam == 0 ? 1 : 0);
            if (snail != nullptr && snail->isVisible())
            {
                const pf::Float3 at = snail->getPosition3D();
                const float d = (at - centre).length();
                if (d <= radius)
                    g_vecRayTestInfos.push_back(
                        {pf::Ray3(chest, (at - chest).normalized()), d, kKindSnail, snail});
            }
        }
        if (mode == kModeKillDevil)
            Mode::Mgr::GetKillDevil()->CollectTargetRayInfosInRage(g_vecRayTestInfos, chest, centre, radius);
        if (CEntityObjectMgr::m_pThis != nullptr)
            CEntityObjectMgr::m_pThis->Test(chest, flat, &user, g_vecRayTestInfos);
        return;
    }
    if (melee && !skill)
        return;
    // A started skill with a melee weapon in slot 0 adds no ray; in slot 1 it falls through to the
    // aiming ray.
    if (skill && melee && user.btCurWeaponSlot == 0)
        return;
    // Kind 0 and a null target mean this entry can never trigger the early return in
    // ProcessRayInfos.
    g_vecRayTestInfos.push_back({ray, FLT_MAX, 0, nullptr});
}

// Each candidate overwrites kind and distance, so the last one tested stands unless a match stops
// the loop. With an empty list both keep the caller's values, which must therefore be set
// beforehand.
void GameScene::ProcessRayInfos(unsigned char& kind, float& distance, UserInfor& user, pf::ViewCamera* camera)
{
    const float now = Cloud::GameData::GetGameTime();
    const bool freezeMode = Cloud::MapData::GetMode() == kModeFreeze;
    for (const sRayTestInfo& candidate : g_vecRayTestInfos)
    {
        const UtilCollision::RayTestResult r =
            UtilCollision::ProcessRayTest(UtilCollision::OBJECT_TYPE_ENEMY, candidate.ray, *this, camera);
        kind = r.btKind;
        distance = r.fDistance;
        if (kind == kKindBody || kind == kKindHead)
        {
            // The record carries the user hit: order numbers repeat across teams.
            UserInfor* hit = r.pUser;
            // A refused hit only resets kind; distance keeps the measured value. The last
            // condition drops bodies with a long wait left: with a respawn at 30, a body is
            // refused at 20 (10 left) and accepted at 22 (8 left).
            if (hit == nullptr || !CanAtk(&user, hit, 3) ||
                (Cloud::CharData::GetStartSkill() && user.btChar == kHeroElectric &&
                 HasElectricDebuff(*hit)) ||
                (!freezeMode && UtilChar::IsState(*hit, kStateDead) && hit->fRespawnTime - now >= kLongDeath))
                kind = 0;
        }
        // Stops once the ray confirms the kind its candidate was collected for. Candidates without
        // a target never stop the loop.
        if (candidate.pTarget != nullptr && candidate.btKind != 0 && candidate.btKind == kind)
            return;
    }
}

// Call once per shot and pass the same view to every user test. The shared stamp is what lets the
// users' cached boxes and visibility be reused within the shot and dropped at the next.
GameScene::ShotView GameScene::BeginShotView(const pf::ViewCamera* camera)
{
    static unsigned int s_uLastStamp = 0;
    // On wrap-round 0 is skipped, because ShotCache takes stamp 0 to mean that nothing may be
    // reused.
    if (++s_uLastStamp == 0)
        s_uLastStamp = 1;
    ShotView view;
    view.uStamp = s_uLastStamp;
    if (camera != nullptr)
    {
        view.frustum = camera->getFrustum();
        view.bHasFrustum = true;
    }
    return view;
}

// The three best values go in and out: start bestDistance high and pass the same variables for
// each user to find the nearest hit.
bool GameScene::ShotRayTestUser(UserInfor& shooter, UserInfor& user, const sRayTestInfo& candidate,
                                const pf::Ray3& ray, const ShotView& view, float& bestDistance,
                                unsigned char& bestKind, UserInfor*& bestTarget)
{
    if (!CanAtk(&shooter, &user, 3) || !SeenInShot(user, view))
        return false;
    // When the candidate names a target, other users can only intercept with a raised shield;
    // without a target everyone's head and spine count.
    const bool bodyParts = candidate.pTarget == nullptr || candidate.pTarget == &user;
    return TestShotBoxes(user, ray, bodyParts, view.uStamp, bestDistance, bestKind, bestTarget);
}

bool GameScene::BotShotRayTestUser(UserInfor& bot, UserInfor& user, const pf::Ray3& ray, const ShotView& view,
                                   float& bestDistance, unsigned char& bestKind, UserInfor*& bestTarget)
{
    // Bots skip the camera test, so the model, which SeenInShot would have checked, is checked
    // here before the boxes are placed on it.
    if (!CanAtk(&bot, &user, 3) || user.pCharModel == nullptr)
        return false;
    return TestShotBoxes(user, ray, true, view.uStamp, bestDistance, bestKind, bestTarget);
}

void GameScene::UpdateCrossHairUI(unsigned char kind)
{
    if (ObserverCamera::IsObserverCamOn())
        return;
    UserInfor* me = UserInfoManager::MyClient;
    InGameCrosshairUI* crosshair = Crosshair();
    if (me == nullptr || crosshair == nullptr)
        return;
    const float distance = Cloud::WeaponData::GetNearDistance();
    const StWeaponData& weapon = *UtilWeapon::GetEquipped(*me);
    if (kind != 0)
    {
        auto code = InGameCrosshairUI::CROSSHAIR_COLOR_DEFAULT;
        // The order matters, as grey is decided first. With a limit of 50 and an attack range of 5
        // to 30, a distance of 20 is red, 40 keeps the default colour and 60 is grey.
        if (distance > CharStatusCalculator::GetLimitedRangeMax(*me, weapon))
            code = InGameCrosshairUI::CROSSHAIR_COLOR_GREY;
        else if (distance >= CharStatusCalculator::GetAttackRangeMin(*me, weapon) &&
                 distance <= CharStatusCalculator::GetAttackRangeMax(*me, weapon))
            code = InGameCrosshairUI::CROSSHAIR_COLOR_RED;
        crosshair->SetCrosshairColor(code);
        crosshair->SetDistance(distance);
    }
    else if (!UtilChar::IsState(*me, kStateShot))
    {
        const float delay = CharStatusCalculator::GetShootDelay(*me);
        const float last = me->btCurWeaponSlot < 2 ? me->fLastShotTime[me->btCurWeaponSlot] : 0.0f;
        // A fast weapon keeps its last colour between shots: with a delay of 0.1 and a shot at 10,
        // it resets only after 10.2. Delays of 0.2 or more reset at once.
        if (last + 2.0f * delay < Cloud::GameData::GetGameTime() || delay >= kSlowShotDelay)
        {
            crosshair->SetCrosshairColor(InGameCrosshairUI::CROSSHAIR_COLOR_DEFAULT);
            crosshair->SetDistance(distance);
        }
    }
    // Runs last so that blue replaces whichever colour was set above; the distance is left as it
    // is.
    if (Cloud::CharData::GetStartSkill() && (me->btChar == 9 || me->btChar == 17 || me->btChar == 2))
        crosshair->SetCrosshairColor(InGameCrosshairUI::CROSSHAIR_COLOR_BLUE);
}

// Shows the overlay while the local player stands in a fire area and remembers that area's index,
// so its marker is turned on entering and leaving rather than on each call.
void GameScene::CheckFirePosOnMove3D()
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    UserInfor* me = UserInfoManager::MyClient;
    pf::ColorLayer* overlay = Cloud::GameData::GetBattleRoyalFireArea();
    if (me == nullptr || overlay == nullptr)
        return;
    if (auto* areas = Cloud::MapData::GetBattleRoyalAreas())
        for (auto& [index, area] : *areas)
        {
            if (area.m_byState != kFireAreaKindA && area.m_byState != kFireAreaKindB)
                continue;
            pf::SceneNode* node = area.m_pMarker;
            if (node != nullptr && node->getScaleX() == 0.0f)
                continue;
            const pf::Box3& box = area.m_aabbArea;
            const pf::Float3& p = me->vPosition;
            // Height is ignored and the edges count as inside.
            const bool inside = p.x >= box.min.x && p.x <= box.max.x && p.z >= box.min.z && p.z <= box.max.z;
            const unsigned char stored = Cloud::GameData::GetBattleRoyalFireAreaCheckIndex();
            if (inside)
            {
                // Turned only when the index differs from the stored one, that is, on entry.
                if (node != nullptr && index != stored)
                    TurnFireAreaChildren(node, 180.0f);
                Cloud::GameData::SetBattleRoyalFireAreaCheckIndex(index);
                overlay->setVisible(true);
                return;
            }
            // The player was in this area at the last check and has left it, so the index is
            // cleared and the marker turned back.
            if (index == stored)
            {
                Cloud::GameData::SetBattleRoyalFireAreaCheckIndex(kNoFireArea);
                if (node != nullptr)
                    TurnFireAreaChildren(node, 0.0f);
            }
        }
    // Reached only when no area held the player, including when there are no areas at all.
    overlay->setVisible(false);
}
