// One shot of any user: flash, sound, tracer, bullets, the ray tests this client owns and their hit
// reports, and the cadence the next shot is counted from.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "System/RayTestInfo.h"
#include "System/Recoil.h"
#include "System/Spread.h"
#include "System/SystemShotLine.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

constexpr unsigned int kMotionShot = 8;
constexpr unsigned int kMotionReload = 64;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kModeKillDevil = 4;
// A weapon of this type in slot 0 keeps the plain flash in freeze mode, and it throws out no case
// from either slot.
constexpr unsigned char kWeaponKindOwnFlash = 4;
constexpr unsigned char kWeaponKindNoCase = 7;
// Users with a sequence number from here up have their last shot stamped with the current game
// time on every shot, instead of stepping by the delay.
constexpr unsigned int kOfflineSeq = 4000000000u;
constexpr float kGunHearingRange = 15000.0f;
constexpr float kMuzzleLightSeconds = 0.07f;
// Slower weapons fire one shot per press.
constexpr float kSingleShotDelay = 0.2f;
// A tutorial bot fires this many bullets before it reloads.
constexpr unsigned char kTutorialMagazine = 6;
// Compared with a tutorial bot's btOrder to choose between the two damage values below.
constexpr unsigned char kTutorialStrongBot = 7;
constexpr short kTutorialStrongDamage = 10;
constexpr short kTutorialDamage = 1;
constexpr float kBotMuzzleHeight = 4.0f;
constexpr const char* kCaseHand = "ch02_Bip001 R Hand";

// The shot kind also says what the untyped target pointer beside it holds: kinds 1 to 3 a
// UserInfor, 4 the snail's node, 5 a CTarget, 7 and 8 a CEntityObject. Kind and target must change
// together, because the hit switches cast by kind.
constexpr unsigned char kShotNothing = 0;
constexpr unsigned char kShotShield = 1;
constexpr unsigned char kShotBody = 2;
constexpr unsigned char kShotHead = 3;
constexpr unsigned char kShotSnail = 4;
constexpr unsigned char kShotTarget = 5;
constexpr unsigned char kShotObject = 7;
constexpr unsigned char kShotObjectWeak = 8;
// This number goes into the hit report and the next one into the hurt sprite; they are equal but
// serve separate calls.
constexpr unsigned char kDamageShield = 14;
constexpr unsigned char kHurtShield = 14;

const pf::RgbaF kTracerYellow{1.0f, 1.0f, 0.0f, 1.0f};
const pf::RgbaF kTracerBlue{0.0f, 0.56f, 1.0f, 1.0f};

bool InTutorial()
{
    return Cloud::GameData::GetIsTutorial();
}

bool InFreezeMode()
{
    return Cloud::MapData::GetMode() == kModeFreeze;
}

bool InEscortMode()
{
    const unsigned char mode = Cloud::MapData::GetMode();
    return mode == kModeEscort || mode == kModeEscortNight;
}

// The snail of the team the shooter fights.
pf::ModelNode* EnemySnail(const UserInfor& shooter)
{
    return Mode::Mgr::GetEscort()->GetSnailSprite(shooter.btTeam == 0 ? 1 : 0);
}

// The reported damage type of a shot kind: 1 body, 2 head; melee 3 and 4.
unsigned char DamageTypeOf(unsigned char kind, bool melee)
{
    // Kinds other than these two count as body hits, the snail and the mode targets included. A
    // gun hit on an object's weak spot gives 2, a melee head hit 2 + 2 = 4.
    const bool head = kind == kShotHead || kind == kShotObjectWeak;
    return static_cast<unsigned char>((head ? 2 : 1) + (melee ? 2 : 0));
}

float AngleBetween(const pf::Float3& a, const pf::Float3& b)
{
    // A vector without length has no direction, so the angle is given as 0 instead of dividing by
    // zero.
    const float la = a.length(), lb = b.length();
    if (la <= 0.0f || lb <= 0.0f)
        return 0.0f;
    // Rounding can push the cosine of two parallel vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that. The result is in radians.
    return std::acos(std::clamp(a.dot(b) / (la * lb), -1.0f, 1.0f));
}

pf::Float3 WorldPosition(const pf::SceneNode* node)
{
    return node ? node->getNodeToWorldTransform().translation() : pf::Float3{};
}

bool SameTeam(const UserInfor& a, const UserInfor& b)
{
    return a.btTeam == b.btTeam;
}

// Ends a tracer at its first stop and queues a copy (the queue recycles its lines, so a shot makes
// none); a line already queued is given up.
void EndTracer(ShotLine*& line, const pf::Float3& at)
{
    // An end at the zero vector marks a line that has not stopped yet.
    if (!line || !(line->end == pf::Float3{}))
        return;
    SystemShotLine::Add(line->start, at, line->colour);
    // The pointer is the caller's own, passed by reference, so the later pellets of the same shot
    // find null and queue no second line.
    line = nullptr;
}

} // namespace

// Runs for the local player, other players and bots alike. The checks come first and leave nothing
// changed when they fail; then come flash and sound, the shot count, the ray tests, the time
// stamp, and last the end of the shooting motion. The order matters, since the flash reads the
// previous shot's target and the ray tests read the count that includes this shot.
void GameScene::Shoot(UserInfor* user)
{
    if (!user || !user->pCharModel)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    const bool local = user == me;
    if (local && !Cloud::CharData::GetIsPossibleAttack())
        return;
    if (CBuffManager::m_pThis &&
        CBuffManager::m_pThis->CheckBuffFromUserBuffList(*user, BUFF_TYPE_ELECTRIC_DEBUFF))
        return;
    const unsigned char slot = user->btCurWeaponSlot;
    // The slot indexes the per-slot arrays and is added to node tags and billboard indices below,
    // so just 0 and 1 may pass.
    if (slot >= 2)
        return;
    const bool tutorial = InTutorial();
    // The condition before the question mark is the whole of "tutorial and not local". Such a bot
    // is held by its shot count, where 6 still fires and 7 does not; everybody else needs a bullet
    // left.
    if (tutorial && !local ? user->btShotCount[slot] > kTutorialMagazine
                           : !UtilWeapon::CheckRemainedBullet(*user))
        return;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*user);
    if (!weapon)
        return;
    const bool melee = UtilWeapon::IsMeleeWeapon(*weapon);
    const bool charged = weapon->m_byChargeWeapon != 0;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();

    // ---- what every client sees and hears ----
    const pf::Float3 shooter = user->pCharModel->getPosition3D();
    ShotLine tracerLine;
    ShotLine* tracer = nullptr;
    if (!melee && camera)
    {
        // The flash is a flat sprite, so it is placed by how the model's facing lies to the
        // camera's: the angle between the two and the axis perpendicular to both.
        const pf::Float3 modelForward = user->pCharModel->getNodeToWorldTransform().forward();
        const pf::Float3 cameraForward = camera->getNodeToWorldTransform().forward();
        const pf::Float3 side = modelForward.cross(cameraForward);
        if (local)
            if (pf::SceneNode* light = user->pCharModel->getChildByTag(kTagModelMuzzleLight + slot))
            {
                light->setVisible(true);
                light->runAction(
                    pf::Sequence::create({pf::Delay::create(kMuzzleLightSeconds), pf::Hide::create()}));
            }
        GameSoundMgr::s_inst.PlayGun(*user, shooter, kGunHearingRange);
        UtilAnimation::Equip::PlayShotAnimation(user);
        bool iceFlash = false;
        if (charged)
        {
            if (CEffectMgr::m_pThis)
            {
                const DatVec3 at = ReferenceManager::Item.GetWeaponShotPoint(weapon);
                // A weapon without a full charge time divides by 1 instead of 0. Otherwise the
                // effect gets the charged share, such as 1.5 of 3 seconds giving 0.5.
                const float full = weapon->m_fFullChargeTime > 0.0f ? weapon->m_fFullChargeTime : 1.0f;
                CEffectMgr::m_pThis->PlayWeaponShootingEffect(user, pf::Float3{at.x, at.y, at.z},
                                                              AngleBetween(modelForward, cameraForward), side,
                                                              user->fWeaponCharge / full);
            }
        }
        else if (!InFreezeMode() || (weapon->m_byWeaponType == kWeaponKindOwnFlash && slot == 0))
        {
            PlayBillShotSprite(user, modelForward, cameraForward, side);
        }
        else if (!user->pLastShotTarget || !SameTeam(*user->pLastShotTarget, *user))
        {
            PlayBillShotSpriteIceMode(user, modelForward, cameraForward, side);
            iceFlash = true;
        }
        else
        {
            PlayBillShotSprite(user, modelForward, cameraForward, side);
        }
        // The line starts at the billboard of the flash just chosen, which is why iceFlash is
        // kept. Its end stays zero until a ray test finds a stop.
        tracerLine =
            ShotLine{WorldPosition(user->pShotBillboard[(iceFlash ? kShotIceMain : kShotMain) + slot]),
                     pf::Float3{}, kTracerYellow, 0.0f};
        tracer = &tracerLine;
    }
    else if (melee)
    {
        if (camera)
            GameSoundMgr::s_inst.PlayGun(*user, shooter, kGunHearingRange);
        if (local)
            PlayKnivesEffect(user);
    }

    // Counted before the ray tests, because the weapon display, the check for an empty magazine
    // and the reload of bots all read the count with this shot in it.
    if (!UtilWeapon::IsNoReloadingWeapon(*weapon))
        ++user->btShotCount[slot];
    // Cleared only after the flash has used it. In freeze mode the ray tests below set it again,
    // for the tracer colour, the case and the next flash.
    user->pLastShotTarget = nullptr;

    // ---- the ray tests this client owns ----
    if (me)
    {
        if (tutorial && !local && user->pTutorialTarget)
            ShootTutorialBot(*user, tracer);
        else if (local && camera)
            ShootLocal(*user, *weapon, *camera, tracer);
        else if (!local && !user->bIsPlayer && UtilChar::IsMyControlAI(*user))
            ShootBot(*user, *weapon, camera, tracer);
    }
    // A tracer that stopped at nothing is not shown.

    // ---- cadence ----
    const float delay = CharStatusCalculator::GetShootDelay(*user);
    if (local && shotState && user->uUserSeq < kOfflineSeq)
    {
        // During continuous fire the stamp moves by exactly one delay, so late frames do not slow
        // the rate. With the last stamp at 10.00 and a delay of 0.10, a shot fired at 10.13 is
        // stamped 10.10.
        user->fLastShotTime[slot] += delay;
    }
    else
    {
        if (local)
            shotState = true;
        // The first shot of a burst has no earlier shot to step from and takes the present time,
        // as do the shots of other users.
        user->fLastShotTime[slot] = Cloud::GameData::GetGameTime();
    }

    // ---- the end of a single shot ----
    if (!UtilChar::IsInState(*user, kMotionShot))
        return;
    // Faster guns stay in the shooting motion: a delay of 0.25 ends it after this shot, 0.1 does
    // not. Charged weapons end for the local player whatever their delay.
    if (!melee && !charged && delay >= kSingleShotDelay)
    {
        if (local)
            EndSingleShot(*user, *weapon);
        // Asked again because EndSingleShot has run in between and the motion may already be over.
        if (UtilChar::IsInState(*user, kMotionShot))
            OffMotion(user, kMotionShot);
    }
    else if (charged && local)
    {
        EndSingleShot(*user, *weapon);
    }
}

// Ends the local player's shot. Weapons that zoom again after a reload also leave the zoom here
// and play the bullet action of their slot.
void GameScene::EndSingleShot(UserInfor& me, const StWeaponData& weapon)
{
    CallShootEnd();
    if (!weapon.m_byReZoomAfterReload)
        return;
    if (Cloud::InputData::GetIsZoom())
    {
        CallZoom(false);
        // Set only if the player was zoomed, so the flag records that there is a zoom to return
        // to.
        Cloud::InputData::SetIsReloadZoom(true);
    }
    if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
        ui->RunBulletAction(me.btCurWeaponSlot);
}

// Appends one candidate for each target in range, so a single swing can strike several. The caller
// empties the list beforehand and passes a null snail outside the escort modes. Each candidate
// carries its own ray from the chest, which ShootLocal then tests against walls and the target
// itself.
void GameScene::CollectMeleeRayInfos(UserInfor& me, const StWeaponData& weapon, const pf::Float3& direction,
                                     pf::ModelNode* snail)
{
    const pf::Float3 chest = me.pCharModel->getPosition3D() + pf::Float3{0.0f, 2.0f, 0.0f};
    // The height is dropped, so looking up or down does not move the area of the swing.
    const pf::Float3 flat = pf::Float3{direction.x, 0.0f, direction.z}.normalized();
    const pf::Float3 centre = chest + flat * weapon.m_fMeleeReach;
    const float radius = weapon.m_fMeleeRadius;
    auto add = [&](const pf::Float3& at, unsigned char kind, void* target)
    {
        // The range is a sphere around a point ahead of the chest. With a reach of 3 and a radius
        // of 2, a target 4 ahead at chest height lies 1 from the centre and counts, one 6 ahead
        // lies 3 away and does not. The stored distance is measured from that centre, not from the
        // chest.
        const float reach = (at - centre).length();
        if (reach <= radius)
            g_vecRayTestInfos.push_back({pf::Ray3(chest, (at - chest).normalized()), reach, kind, target});
    };
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& other)
            {
                if (other.pCharModel && CanAtk(&me, &other, 3))
                    add(other.pCharModel->getPosition3D() + pf::Float3{0.0f, 2.0f, 0.0f}, kShotBody, &other);
            });
    if (snail && snail->isVisible())
        add(snail->getPosition3D(), kShotSnail, snail);
    if (Cloud::MapData::GetMode() == kModeKillDevil)
        Mode::Mgr::GetKillDevil()->CollectTargetRayInfosInRage(g_vecRayTestInfos, chest, centre, radius);
    if (CEntityObjectMgr* objects = CEntityObjectMgr::m_pThis)
        objects->Test(chest, flat, &me, g_vecRayTestInfos);
}

// Turns the local player's shot into rays, finds the nearest thing on each, and then reports the
// hit or applies it here. Guns use one candidate without a target and repeat it for each pellet;
// melee weapons use the list from CollectMeleeRayInfos. Recoil, display, reload and the ejected
// case follow once per shot, even if nothing was hit.
void GameScene::ShootLocal(UserInfor& me, const StWeaponData& weapon, pf::ViewCamera& camera,
                           ShotLine*& tracer)
{
    const bool melee = UtilWeapon::IsMeleeWeapon(weapon);
    const bool tutorial = InTutorial();
    const bool range = Mode::SingleTraining::IsIn(this);
    const bool freeze = InFreezeMode();
    const unsigned char slot = me.btCurWeaponSlot;

    const pf::Float3 forward = camera.getNodeToWorldTransform().forward().normalized();
    pf::Float3 origin = camera.getNodeToWorldTransform().translation();
    // Without zoom the start moves along the view line by the camera distance. The direction is
    // untouched, so the ray still runs through the centre of the view.
    if (!Cloud::InputData::GetIsZoom())
        origin = origin - forward * Cloud::CameraData::GetCameraDistanceZ();
    const int pellets = weapon.m_byPellets != 0 ? CharStatusCalculator::GetShotGunBullet(me) : 1;
    // The view, the snail's and every user's view test and boxes are taken once for all the rays.
    const ShotView view = BeginShotView(&camera);
    pf::ModelNode* snail = InEscortMode() ? EnemySnail(me) : nullptr;
    const bool snailInView = snail && snail->isVisible() && view.frustum.intersectsBox(snail->getWorldBox());
    const bool killDevil = Cloud::MapData::GetMode() == kModeKillDevil;

    g_vecRayTestInfos.clear();
    if (melee)
    {
        CollectMeleeRayInfos(me, weapon, forward, snail);
    }
    else
    {
        sRayTestInfo info;
        info.ray = pf::Ray3(origin, forward);
        info.fDistance = FLT_MAX;
        // With no target set, this candidate is open to the snail, the mode targets, the objects
        // and the users alike.
        g_vecRayTestInfos.push_back(info);
    }

    for (int pellet = 0; pellet < pellets; ++pellet)
        for (const sRayTestInfo& candidate : g_vecRayTestInfos)
        {
            pf::Ray3 ray = candidate.ray;
            if (!melee)
            {
                // Spread works on a copy and starts from the view direction for every pellet, so
                // the deviations do not add up. Melee rays already point at their targets and keep
                // their direction.
                ray.direction = forward;
                Spread::ApplyToShotRay(ray);
                ray.direction = ray.direction.normalized();
            }
            float distance = FLT_MAX;
            unsigned char kind = kShotNothing;
            pf::Float3 normal;
            void* target = nullptr;
            // What the snail and target tests hit: the mode target's index and the position a hit
            // point is reported from.
            unsigned char targetIndex = 0;
            pf::Float3 targetAt;
            // The map comes first, so that the tests after it start from the distance to the wall
            // and not from FLT_MAX. From here on distance, kind and target together describe the
            // nearest hit so far.
            SearchNearMapObject(ray, &distance, &normal, false);

            // A melee candidate aimed at something else skips the snail, so one swing cannot hit
            // it once for each candidate.
            if (snailInView && (candidate.pTarget == nullptr || candidate.pTarget == snail) &&
                ray.HitBox(snail->getWorldBox(), distance))
            {
                kind = kShotSnail;
                target = snail;
                targetAt = snail->getPosition3D();
            }
            if (killDevil && (candidate.btKind == kShotTarget || candidate.pTarget == nullptr))
            {
                // The kind is checked before the cast, because the pointer is a CTarget for that
                // kind alone. A gun ray passes null and is not bound to one target.
                const auto* own =
                    candidate.btKind == kShotTarget ? static_cast<CTarget*>(candidate.pTarget) : nullptr;
                if (Mode::Mgr::GetKillDevil()->SearchRayTestHitTarget(distance, kind, targetIndex, targetAt,
                                                                      ray, &camera, own, false))
                    target = Mode::m_pkTarget[targetIndex];
            }

            CEntityObjectMgr* objects = CEntityObjectMgr::m_pThis;
            if (candidate.btKind == kShotObject)
            {
                auto* object = static_cast<CEntityObject*>(candidate.pTarget);
                target = nullptr;
                if (object && !object->IsSameTeam(&me))
                {
                    // The test writes to copies, which are taken over only if the object is
                    // nearer. With a wall at 10 and the object at 12, the wall's values stay as
                    // they were.
                    float d = distance;
                    unsigned char k = kind;
                    if (object->CheckIntersectGetRayDistance(&camera, d, k, ray, false) && d < distance)
                    {
                        distance = d;
                        kind = k;
                        target = object;
                    }
                }
            }
            else if (objects)
            {
                if (CEntityObject* object = objects->GetNearestEnemyEntityObject(
                        &me, &camera, ray, distance, kind, true, static_cast<EEntityObjectType>(16)))
                    target = object;
            }
            if (UserInfoManager* users = Manager::User())
                users->ForEach(
                    [&](UserInfor& other)
                    { ShotTestUser(me, other, candidate, ray, view, distance, kind, target, false); });

            // Nothing was struck, so there is no point to compute. The tracer stays open for a
            // later pellet.
            if (distance == FLT_MAX)
                continue;
            const pf::Float3 point = ray.origin + ray.direction * distance;
            // Changed before the switch, so that the damage type and the damage worked out from it
            // both treat the hit as one to the body.
            if (kind == kShotHead && target && CheckUsingCharSkill(1, static_cast<UserInfor*>(target), false))
                kind = kShotBody;
            switch (kind)
            {
            case kShotNothing:
                if (!melee)
                    PlayBulletMarkSprite(point, normal,
                                         ReferenceManager::Item.GetWeaponCartridgeType(&weapon));
                break;
            case kShotShield:
                if (auto* victim = static_cast<UserInfor*>(target))
                {
                    PlayHurtSprite(point, kHurtShield, GetUserCharColor(victim), false);
                    if (!tutorial)
                        SystemPacketSend::HitUser(me, kDamageShield, *victim,
                                                  point - WorldPosition(victim->pCharModel), 0, 0.0f);
                }
                break;
            case kShotBody:
            case kShotHead:
                if (auto* victim = static_cast<UserInfor*>(target))
                {
                    const unsigned char type = DamageTypeOf(kind, melee);
                    const short damage = CalculateShootDamage(&me, type, distance);
                    // Reported relative to the victim, whose position may differ a little on
                    // another client by the time the hit arrives.
                    pf::Float3 offset = point - WorldPosition(victim->pCharModel);
                    if (freeze)
                        me.pLastShotTarget = victim;
                    // In the tutorial and on the training range the damage is applied on this
                    // client: ProcessDamage works on copies of health and barrier, and Damage
                    // receives the results. Elsewhere the hit is only sent.
                    if (tutorial || range)
                    {
                        short hp = victim->sHP, barrier = victim->sBarrier;
                        ProcessDamage(victim, damage, hp, barrier);
                        Damage(victim, hp, barrier, type, &offset, &me, distance, damage);
                    }
                    else
                    {
                        SystemPacketSend::HitUser(me, type, *victim, offset, damage, distance);
                    }
                }
                break;
            case kShotSnail:
            case kShotTarget:
                if (target && !tutorial)
                {
                    const unsigned char type = DamageTypeOf(kind, melee);
                    const short damage = CalculateShootDamage(&me, type, distance);
                    if (kind == kShotSnail)
                        SystemPacketSend::HitSnail(me, type, point - targetAt, damage, distance);
                    else
                        SystemPacketSend::HitKillDevilTarget(me, type, targetIndex, point - targetAt, damage,
                                                             distance);
                }
                break;
            case kShotObject:
            case kShotObjectWeak:
                if (auto* object = static_cast<CEntityObject*>(target))
                {
                    const unsigned char type = DamageTypeOf(kind, melee);
                    const short damage = CalculateShootDamage(&me, type, distance);
                    const pf::Float3 offset = point - object->GetModelPosition();
                    // Damage_Object takes the health that remains, not the loss: 100 with a damage
                    // of 30 passes 70. SendGetHurt takes the damage itself.
                    if (range)
                        Damage_Object(object, static_cast<short>(object->GetHP() - damage), type, offset, &me,
                                      distance);
                    else
                        object->SendGetHurt(&me, type, damage, offset, distance);
                }
                break;
            default:
                break;
            }
            // The first pellet that stops anywhere, a wall included, ends the line; for the others
            // this does nothing.
            EndTracer(tracer, point);
        }

    Recoil::ProcessShoot();
    if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
        ui->ShootBullet(slot, &weapon, me.btShotCount[slot]);
    // True once this shot has used the last bullet. Firing stops first, then the automatic reload
    // goes through the same handler as the reload button, with a null sender.
    if (!UtilWeapon::CheckRemainedBullet(me))
    {
        CallShootEnd();
        if (Common::GetMyClientData()->bAutoReload)
            touchReloadEvent(nullptr, TouchEventType::Ended);
    }

    if (!melee && weapon.m_byWeaponType != kWeaponKindOwnFlash && weapon.m_byWeaponType != kWeaponKindNoCase)
        if (pf::SceneNode* hand = me.pCharModel->getAttachNode(kCaseHand))
        {
            const pf::Matrix4 world = hand->getNodeToWorldTransform();
            const pf::Float3 shooter = me.pCharModel->getPosition3D();
            pf::Float3 at = world.translation();
            // Pushes the start of the case outward by 30 percent of the way from the model's
            // position to the hand, so a hand 2 units away gives 2.6.
            at = at + (at - shooter) * 0.3f;
            // The negative speed sends the case against the hand's up axis, at varying pace: a
            // draw of 10 gives -15.
            const float speed = -5.0f - static_cast<float>(UtilMath::RandomValue(20u));
            const unsigned char gun = slot == 0 ? me.btWeapon1 : me.btWeapon2;
            const bool mateFlag = me.pLastShotTarget && SameTeam(*me.pLastShotTarget, me);
            if (gun != 0)
                PlayBulletSprite(ReferenceManager::Item.GetWeaponCartridgeType(&weapon), at,
                                 world.up() * speed, mateFlag);
        }
}

// Counterpart of ShootLocal for a bot this client controls. The ray follows the bot's own shot
// direction, with no spread added here, and hits go out through the bot forms of the packets. The
// camera may be null, as Shoot checks it just for the local player.
void GameScene::ShootBot(UserInfor& bot, const StWeaponData& weapon, pf::ViewCamera* camera,
                         ShotLine*& tracer)
{
    const bool tutorial = InTutorial();
    const pf::Float3 origin = bot.pCharModel->getPosition3D() + pf::Float3{0.0f, kBotMuzzleHeight, 0.0f};
    const int pellets = weapon.m_byPellets != 0 ? CharStatusCalculator::GetShotGunBullet(bot) : 1;
    const ShotView view = BeginShotView(nullptr);
    // Fills the candidate parameter of ShotTestUser, which its bot branch does not read.
    const sRayTestInfo plain;
    const unsigned char mode = Cloud::MapData::GetMode();
    // Only the night escort lets bots hit the snail; they need no view of it.
    pf::ModelNode* snail = mode == kModeEscortNight ? EnemySnail(bot) : nullptr;
    // A hidden snail is treated as none, so the loop needs a single null check.
    if (snail && !snail->isVisible())
        snail = nullptr;
    for (int pellet = 0; pellet < pellets; ++pellet)
    {
        const pf::Ray3 ray(origin, bot.vShotDir.normalized());
        float distance = FLT_MAX;
        unsigned char kind = kShotNothing;
        void* target = nullptr;
        unsigned char targetIndex = 0;
        pf::Float3 targetAt;
        if (mode == kModeKillDevil && Mode::Mgr::GetKillDevil()->SearchRayTestHitTarget(
                                          distance, kind, targetIndex, targetAt, ray, camera, nullptr, true))
            target = Mode::m_pkTarget[targetIndex];
        if (snail && ray.HitBox(snail->getWorldBox(), distance))
        {
            kind = kShotSnail;
            target = snail;
            targetAt = snail->getPosition3D();
        }
        if (CEntityObjectMgr* objects = CEntityObjectMgr::m_pThis)
            if (CEntityObject* object = objects->GetNearestEnemyEntityObject(
                    &bot, camera, ray, distance, kind, true, static_cast<EEntityObjectType>(16)))
                target = object;
        if (UserInfoManager* users = Manager::User())
            users->ForEach([&](UserInfor& other)
                           { ShotTestUser(bot, other, plain, ray, view, distance, kind, target, true); });
        // A pellet that met nothing has no point to report and leaves the tracer open.
        if (distance == FLT_MAX)
            continue;
        const pf::Float3 point = ray.origin + ray.direction * distance;
        switch (kind)
        {
        case kShotShield:
            if (auto* victim = static_cast<UserInfor*>(target))
                PlayHurtSprite(point, kHurtShield, GetUserCharColor(victim), false);
            break;
        case kShotBody:
        case kShotHead:
            if (auto* victim = static_cast<UserInfor*>(target))
            {
                const unsigned char type = DamageTypeOf(kind, false);
                SystemPacketSend::HitUserFromAiUser(bot, type, *victim,
                                                    point - WorldPosition(victim->pCharModel),
                                                    CalculateShootDamage(&bot, type, distance), distance);
                if (InFreezeMode())
                    bot.pLastShotTarget = victim;
            }
            break;
        case kShotSnail:
        case kShotTarget:
            if (target && !tutorial)
            {
                // The snail and the mode targets take body damage from bots, type 1, whatever part
                // was struck.
                const short damage = CalculateShootDamage(&bot, 1, distance);
                if (kind == kShotSnail)
                    SystemPacketSend::HitSnailFromAiUser(bot, 1, point - targetAt, damage, distance);
                else
                    SystemPacketSend::HitKillDevilTargetFromAiUser(bot, 1, targetIndex, point - targetAt,
                                                                   damage, distance);
            }
            break;
        case kShotObject:
        case kShotObjectWeak:
            if (auto* object = static_cast<CEntityObject*>(target))
            {
                const unsigned char type = DamageTypeOf(kind, false);
                object->SendGetHurt(&bot, type, CalculateShootDamage(&bot, type, distance),
                                    point - object->GetModelPosition(), distance);
            }
            break;
        default:
            break;
        }
        // Set before EndTracer, which copies the colour into the queue. In freeze mode a teammate
        // hit gives yellow and an enemy blue; in other modes no target is remembered and the line
        // keeps its yellow.
        if (tracer && bot.pLastShotTarget)
            tracer->colour = SameTeam(*bot.pLastShotTarget, bot) ? kTracerYellow : kTracerBlue;
        EndTracer(tracer, point);
    }
    const unsigned char slot = bot.btCurWeaponSlot;
    // A bot has no reload button, so its controlling client starts the reload: the magazine must
    // be empty, no reload running and spare ammunition left. The motion plays here and the packet
    // tells the others.
    if (!UtilWeapon::CheckRemainedBullet(bot) && !UtilChar::IsInState(bot, kMotionReload) &&
        bot.btSpareAmmo[slot] != 0)
    {
        OnMotion(&bot, kMotionReload, false, 0.0f);
        SystemPacketSend::ReloadFromAiUser(bot);
    }
}

// Needs pTutorialTarget, which Shoot has checked. The target is known beforehand, so a single box
// test replaces the search, and the damage is applied on this client without a packet.
void GameScene::ShootTutorialBot(UserInfor& bot, ShotLine*& tracer)
{
    UserInfor& target = *bot.pTutorialTarget;
    const pf::Ray3 ray(bot.pCharModel->getPosition3D() + pf::Float3{0.0f, kBotMuzzleHeight, 0.0f},
                       bot.vShotDir.normalized());
    float distance = FLT_MAX;
    if (target.pCharModel)
        ray.HitBox(target.pCharModel->getWorldBox(), distance);
    const pf::Float3 point = ray.origin + ray.direction * distance;
    pf::Float3 offset = point - WorldPosition(target.pCharModel);
    const short damage = bot.btOrder == kTutorialStrongBot ? kTutorialStrongDamage : kTutorialDamage;
    // Copies of the present values for ProcessDamage to work on; Damage then receives them as the
    // new health and barrier.
    short hp = target.sHP, barrier = target.sBarrier;
    ProcessDamage(&target, damage, hp, barrier);
    Damage(&target, hp, barrier, 1, &offset, &bot, distance, damage);
    // The distance stays FLT_MAX if the ray missed the box or the target has no model, and then no
    // tracer is shown.
    if (distance != FLT_MAX)
        EndTracer(tracer, point);
    // The count already includes this shot, so the one that raises it from 6 to 7 starts the
    // reload. Shoot refuses this bot until the count is 6 or less again.
    if (bot.btShotCount[bot.btCurWeaponSlot] > kTutorialMagazine && !UtilChar::IsInState(bot, kMotionReload))
        OnMotion(&bot, kMotionReload, false, 0.0f);
}

// ---- services of the hit and damage areas ----

void GameScene::ShotTestUser(UserInfor& shooter, UserInfor& user, const sRayTestInfo& candidate,
                             const pf::Ray3& ray, const ShotView& view, float& distance, unsigned char& kind,
                             void*& target, bool bot)
{
    UserInfor* best = nullptr;
    const bool nearer = bot ? BotShotRayTestUser(shooter, user, ray, view, distance, kind, best)
                            : ShotRayTestUser(shooter, user, candidate, ray, view, distance, kind, best);
    // The old target stays unless this user is nearer, so after the last user the pointer still
    // belongs to the kind and distance beside it.
    if (nearer)
        target = best;
}
