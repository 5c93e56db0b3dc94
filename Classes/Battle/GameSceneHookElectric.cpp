// The hook's pull, the electric shot and the shock it leaves on a user.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/SkillIron.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilCollision.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cfloat>
#include <string>

namespace
{
constexpr unsigned char kUserKindBot = 2;
// Kinds a NearestHit can carry. Body and head are set by TestUserBoxes; the two object kinds come
// from the entity search in UpdateElectricSkill.
constexpr unsigned char kKindNone = 0;
constexpr unsigned char kKindBody = 2;
constexpr unsigned char kKindHead = 3;
constexpr unsigned char kKindObject = 7;
constexpr unsigned char kKindObjectWeak = 8;
constexpr unsigned char kHeroAssault = 1;
constexpr unsigned char kHeroHook = 9;
constexpr unsigned char kHeroIron = 12;
constexpr unsigned char kHeroCarog = 13;
constexpr unsigned char kDamageHook = 16;
constexpr unsigned char kDamageElectric = 22;
constexpr std::uint32_t kTurretReady = 1;
constexpr float kPullTopLift = 3.75f;
const pf::Float3 kHandEffectOffset{5.0f, 3.0f, 0.0f};
const std::string kLeftHand = "ch02_Bip001 L Hand";

// The nearest thing an aimed skill's ray met so far.
struct NearestHit
{
    // FLT_MAX stands for nothing met. The map search moves only this distance, so a finite t with
    // kKindNone means the ray ended on the map.
    float t = FLT_MAX;
    unsigned char kind = kKindNone;
    UserInfor* user = nullptr;
};

// The crosshair's ray outside zoom: from behind the camera by the camera distance, along its forward.
bool CameraRay(const pf::ViewCamera* camera, pf::Ray3& ray)
{
    if (camera == nullptr)
        return false;
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward().normalized();
    // The start lies behind the camera, so distances along the ray count from there. With the
    // camera at the origin, forward (0, 0, -1) and a distance of 10, the ray starts at (0, 0, 10).
    ray = pf::Ray3(camera->getPosition3D() - forward * Cloud::CameraData::GetCameraDistanceZ(), forward);
    return true;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

bool HasBuff(const UserInfor& user, EBuffType type)
{
    // Without a buff manager the answer is false, which leaves the target open to both skills.
    return CBuffManager::m_pThis != nullptr && CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, type);
}

// A target seen by the camera: the head box, then the body box, each taken only when strictly nearer.
void TestUserBoxes(UserInfor& target, const pf::Ray3& ray, const pf::Frustum6& frustum, NearestHit& hit)
{
    using namespace UtilCollision;
    // The whole model's box is checked against the view first, so a target out of sight costs no
    // bone lookups.
    if (target.pCharModel == nullptr || !frustum.intersectsBox(target.pCharModel->getWorldBox()))
        return;
    struct Part
    {
        HitBox slot;
        const std::string& bone;
        int tag;
        unsigned char kind;
    };
    // Head comes before body, and a later part must be strictly nearer, so a tie between the two
    // boxes stays a head hit.
    const Part parts[] = {{HIT_BOX_HEAD, kBoneHead, kTagHeadBox, kKindHead},
                          {HIT_BOX_SPINE, kBoneSpine, kTagSpineBox, kKindBody}};
    for (const Part& part : parts)
    {
        pf::OBox3 box;
        if (!GetCurrentOBBInChar(box, target.pCharModel, target.obbHitBox[part.slot], part.bone, part.tag))
            continue;
        // The ray test works on a copy, so a miss or a farther hit leaves the nearest distance as
        // it was.
        float d = hit.t;
        if (ray.HitOBox(box, d) && d < hit.t)
        {
            hit.t = d;
            hit.kind = part.kind;
            hit.user = &target;
        }
    }
}
} // namespace

// Fills the push fields for a pull towards dest: the target point, a unit direction and a peak
// above the point. The effect and sound play only if there is a direction; the peak is set either
// way.
void GameScene::SetUpHookPull(UserInfor& target, const pf::Float3& dest)
{
    target.vPushTarget = dest;
    target.vPushVelocity = (dest - target.vPosition).normalized();
    if (!target.vPushVelocity.isZero())
    {
        if (pf::SceneNode* effect = target.pSkillEffectNode[UserInfor::kPullEffectNode])
            effect->setVisible(true);
        GameSoundMgr::s_inst.PlaySkill(kHeroHook, target.vPosition, GameSoundMgr::kRangeBattle);
    }
    // A dest height of 10 gives a peak height of 13.75.
    target.vPushPeak = dest + pf::Float3{0.0f, kPullTopLift, 0.0f};
}

void GameScene::UpdateHookSkill(UserInfor* user)
{
    if (user == nullptr || user->btUserType == kUserKindBot)
        return;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    pf::Ray3 ray;
    if (!CameraRay(camera, ray))
        return;
    NearestHit hit;
    // The map distance goes in before the users are tested, so a player behind a wall can't become
    // the nearest hit.
    SearchNearMapObject(ray, &hit.t, nullptr, false);
    const pf::Frustum6 frustum = camera->getFrustum();
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& target)
            {
                // A target under BUFF_TYPE_STIM_PACK is left out of the search altogether, so the
                // hook can still catch someone standing behind it.
                if (CanAtk(user, &target, 3) && target.sHP >= 0 && !HasBuff(target, BUFF_TYPE_STIM_PACK))
                    TestUserBoxes(target, ray, frustum, hit);
            });
    if (!(hit.t < FLT_MAX) || hit.kind == kKindNone || hit.user == nullptr)
        return;

    UserInfor& target = *hit.user;
    // A head hit counts as a body hit while the target's kHeroAssault skill is in use.
    const bool head = hit.kind == kKindHead && !CheckUsingCharSkill(kHeroAssault, &target, false);
    const short damage = CalculateSkillDamage(user, kDamageHook, head, 0.0f);
    // The hit point is kept relative to the target's model rather than as a world position.
    const pf::Float3 offset = ray.pointAt(hit.t) - ModelPosition(target);
    // The training range applies pull and damage on the spot. Elsewhere only the hit is sent, and
    // no pull is set up here.
    if (Mode::SingleTraining::IsIn(this))
    {
        SetUpHookPull(target, ModelPosition(*user));
        Mode::SingleTraining::DamageProcess(*this, *user, target, damage, kDamageHook, offset);
    }
    else
        SystemPacketSend::HitUser(*user, kDamageHook, target, offset, damage, 0.0f);

    pf::SceneNode* hand = user->pSkillEffectNode[UserInfor::kSkillEffectNode];
    if (hand != nullptr && user->pCharModel != nullptr)
        if (pf::SceneNode* bone = user->pCharModel->getAttachNode(kLeftHand))
            EffectManager::PlayEffect(hand,
                                      bone->getNodeToWorldTransform().translation() + kHandEffectOffset);
}

void GameScene::UpdateElectricSkill(UserInfor* user)
{
    if (user == nullptr || user->btUserType == kUserKindBot)
        return;
    // The armed state ends whatever the shot meets.
    SystemPacketSend::SendEndTargetSkill();
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    pf::Ray3 ray;
    if (!CameraRay(camera, ray))
        return;
    NearestHit hit;
    SearchNearMapObject(ray, &hit.t, nullptr, false);
    // The search starts from the map distance and may shorten it. A user found afterwards can be
    // nearer still, so a non-null object doesn't prove that the object was hit; hit.kind decides.
    CEntityObject* object = CEntityObjectMgr::m_pThis != nullptr
                                ? CEntityObjectMgr::m_pThis->GetNearestEnemyEntityObject(
                                      user, camera, ray, hit.t, hit.kind, true, ENTITY_OBJECT_ANY)
                                : nullptr;
    const pf::Frustum6 frustum = camera->getFrustum();
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& target)
            {
                if (CanAtk(user, &target, 3) && target.sHP >= 0 &&
                    !HasBuff(target, BUFF_TYPE_ELECTRIC_DEBUFF))
                    TestUserBoxes(target, ray, frustum, hit);
            });
    if (!(hit.t < FLT_MAX) || hit.kind == kKindNone)
        return;

    if (hit.kind == kKindObject || hit.kind == kKindObjectWeak)
    {
        // An object that is already electrified still stops the shot: nothing is sent, and no user
        // behind it is tried.
        if (object != nullptr && !object->IsElectrified())
            object->SendGetHurtDeBuff(kDamageElectric, user->uUserSeq, user->uUserSeq);
        return;
    }
    if ((hit.kind != kKindBody && hit.kind != kKindHead) || hit.user == nullptr)
        return;
    if (Mode::SingleTraining::IsIn(this))
        Mode::SingleTraining::CastingBuffer(BUFF_TYPE_ELECTRIC_DEBUFF, *user, *hit.user, *this);
    else
        SystemPacketSend::BuffHitElectric(*hit.user, user->uUserSeq, user->uUserSeq);
}

void GameScene::ElectricDebuffToUserSkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    const CBuff* buff =
        CBuffManager::m_pThis != nullptr
            ? CBuffManager::m_pThis->FindBuffFromUserBuffList(*user, BUFF_TYPE_ELECTRIC_DEBUFF)
            : nullptr;
    ElectricDebuffToUserSkill(user, buff);
}

// Only two heroes react: kHeroIron has its skill switched off, and kHeroCarog passes the shock on
// to its own ready turrets. A null buff is accepted and gives caster 0.
void GameScene::ElectricDebuffToUserSkill(UserInfor* user, const CBuff* buff)
{
    if (user == nullptr)
        return;
    if (user->btChar == kHeroIron)
    {
        Skill::Iron::SetActivation(*user, false);
        return;
    }
    if (user->btChar != kHeroCarog || CEntityObjectMgr::m_pThis == nullptr)
        return;
    const std::uint32_t caster = buff != nullptr ? buff->GetOwnerUserSeq() : 0;
    // In id order, by id: offline, the answer may remove an object under the walk.
    const auto& objects = CEntityObjectMgr::m_pThis->GetEntityObjects();
    // The id is copied before the call, and the walk resumes at the first greater id. With ids 3,
    // 5 and 9, removing 5 during its own turn still leads on to 9, whereas a kept iterator would
    // be invalid.
    for (auto it = objects.begin(); it != objects.end();)
    {
        const std::uint32_t id = it->first;
        auto* turret = dynamic_cast<CKarogTurret*>(it->second);
        if (turret != nullptr && turret->GetOwnerUserSeq() == user->uUserSeq &&
            turret->GetState() == kTurretReady)
            turret->SendGetHurtDeBuff(kDamageElectric, caster, user->uUserSeq);
        it = objects.upper_bound(id);
    }
}
