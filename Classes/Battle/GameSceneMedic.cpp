// The medic's heal shot: the camera ray's nearest target among the map, the own snail, friendly objects
// and healable mates, and the heal message for it, or the miss mark on the wall.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cfloat>

namespace
{

// Turns one press of the medic's skill into at most one effect, by narrowing a single record of
// the nearest hit along the camera's line of view. The searches run in a fixed order, map, snail,
// objects, then mates, and pass on the distance found so far, so a later candidate has to beat the
// earlier ones. The kind left in the record then picks the outcome: a mark on the wall, a packet
// for the snail or a user, a call on the object, or direct handling in single training.
constexpr unsigned char kUserKindBot = 2;
constexpr unsigned char kHeroMedic = 2;
constexpr unsigned char kHeroAssault = 1;
constexpr unsigned char kDamageHeal = 12;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kKindMap = 0;
constexpr unsigned char kKindBody = 2;
constexpr unsigned char kKindHead = 3;
constexpr unsigned char kKindSnail = 4;
constexpr unsigned char kKindObject = 7;
constexpr unsigned char kKindObjectWeak = 8;
// Below this height a user has fallen out of the map.
constexpr float kFallenHeight = -100.0f;
// The miss mark in the medic's props.
constexpr int kSkillMarkProp = 0;

// The ray's nearest hit of one use.
struct Nearest
{
    // FLT_MAX stands for no hit. It loses to any real distance in the strict tests and is what
    // UpdateMedicSkill checks before it acts.
    float fDistance = FLT_MAX;
    // Starts as the map because the map search is handed just the distance and the normal; a wall
    // hit is therefore recognised by the kind staying untouched.
    unsigned char btKind = kKindMap;
    UserInfor* pUser = nullptr;
    // Can stay set after a mate turned out to be nearer, so btKind decides which pointer counts,
    // not whether the pointer is null.
    CEntityObject* pObject = nullptr;
    // Handed to the map search alone, so it has meaning only while btKind is kKindMap.
    pf::Float3 vNormal;
};

// The user's head, then body, box against the ray; each replaces the nearest only when strictly nearer.
void BoxTestUser(UserInfor& target, const pf::Ray3& ray, const pf::ViewCamera& camera, Nearest& nearest)
{
    // The hit boxes are taken from the posed model, so a user without one can't be hit, and one
    // outside the view is skipped before the costlier box tests.
    if (target.pCharModel == nullptr || !camera.isVisibleInFrustum(target.pCharModel->getWorldBox()))
        return;
    pf::OBox3 box;
    float d = FLT_MAX;
    // The order of the conditions matters: the box must be filled before the ray is tested, and d
    // is compared only after a hit.
    if (UtilCollision::GetCurrentOBBInChar(box, target.pCharModel,
                                           target.obbHitBox[UtilCollision::HIT_BOX_HEAD],
                                           UtilCollision::kBoneHead, UtilCollision::kTagHeadBox) &&
        ray.HitOBox(box, d) && d < nearest.fDistance)
    {
        nearest.btKind = kKindHead;
        nearest.fDistance = d;
        nearest.pUser = &target;
    }
    // Cleared so that the head's distance can't leak into the body test.
    d = FLT_MAX;
    // On a tie the head stays: with the head at 12.0, a body also at 12.0 is rejected and one at
    // 11.9 wins.
    if (UtilCollision::GetCurrentOBBInChar(box, target.pCharModel,
                                           target.obbHitBox[UtilCollision::HIT_BOX_SPINE],
                                           UtilCollision::kBoneSpine, UtilCollision::kTagSpineBox) &&
        ray.HitOBox(box, d) && d < nearest.fDistance)
    {
        nearest.btKind = kKindBody;
        nearest.fDistance = d;
        nearest.pUser = &target;
    }
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    // Hit offsets are measured from the model as drawn; the stored position serves when there is
    // no model.
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// Shown where the ray met the wall, lying on it, its animation from the start.
void ShowMissMark(UserInfor& medic, const pf::Float3& at, const pf::Float3& normal)
{
    pf::SceneNode* mark = medic.pPropModel[kSkillMarkProp];
    if (mark == nullptr)
        return;
    mark->setVisible(true);
    mark->setPosition3D(at);
    // The mark keeps its own animation as user data, so stopping and running it again restarts it
    // even if the last mark is still playing.
    if (auto* action = static_cast<pf::Action*>(mark->getUserData()))
    {
        mark->stopAllActions();
        mark->runAction(action);
    }
    // Applied on top of the position set above, to turn the mark by the wall's normal.
    mark->setAdditionalTransform(UtilEffect::GenerateBulletMarkMatrix(normal));
}

} // namespace

void GameScene::UpdateMedicSkill(UserInfor* user)
{
    // A bot medic heals nobody here.
    if (user == nullptr || user->btUserType == kUserKindBot)
        return;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;
    const pf::Matrix4 world = camera->getNodeToWorldTransform();
    const pf::Float3 forward = world.forward().normalized();
    // The origin slides along the view line by the camera distance, so the ray still runs through
    // the middle of the view, but hit distances count from that shifted point, not from the
    // camera.
    const pf::Ray3 ray(world.translation() - forward * Cloud::CameraData::GetCameraDistanceZ(), forward);

    Nearest nearest;
    SearchNearMapObject(ray, &nearest.fDistance, &nearest.vNormal, false);

    pf::ModelNode* snail = nullptr;
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeEscort || mode == kModeEscortNight)
    {
        // Only the own team's snail takes a heal.
        snail = Mode::Mgr::GetEscort() != nullptr ? Mode::Mgr::GetEscort()->GetSnailSprite(user->btTeam)
                                                  : nullptr;
        // Seeded with the best distance so far; the snail replaces it only when strictly nearer.
        float d = nearest.fDistance;
        if (snail != nullptr && snail->isVisible() && camera->isVisibleInFrustum(snail->getWorldBox()) &&
            ray.HitBox(snail->getWorldBox(), d) && d < nearest.fDistance)
        {
            nearest.fDistance = d;
            nearest.btKind = kKindSnail;
        }
    }

    // The object kinds enter the record through this call alone, as nothing else here sets them.
    if (CEntityObjectMgr::m_pThis != nullptr)
        nearest.pObject = CEntityObjectMgr::m_pThis->GetNearestAllyEntityObject(
            user, camera, ray, nearest.fDistance, nearest.btKind, true);

    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& target)
            {
                // Users who can't be healed are left out before the ray test, so an enemy standing
                // in front of a mate doesn't block the heal.
                if (CanHeal(user, &target))
                    BoxTestUser(target, ray, *camera, nearest);
            });

    if (!(nearest.fDistance < FLT_MAX))
        return;
    // The direction has unit length, so the distance scales it directly: origin (0, 5, 0),
    // direction (0, 0, 1) and distance 30 give (0, 5, 30).
    const pf::Float3 hit = ray.origin + forward * nearest.fDistance;
    switch (nearest.btKind)
    {
    case kKindMap:
        ShowMissMark(*user, hit, nearest.vNormal);
        GameSoundMgr::s_inst.PlaySkillF(kHeroMedic, hit, GameSoundMgr::kRangeBattle);
        break;
    case kKindSnail:
        // The hit goes out relative to the snail's position, not as a world point.
        if (snail != nullptr)
            SystemPacketSend::HealSnail(*user, kDamageHeal, hit - snail->getPosition3D(),
                                        CalculateSkillDamage(user, kDamageHeal, false, 0.0f), 0.0f);
        break;
    case kKindObject:
    case kKindObjectWeak:
        if (nearest.pObject != nullptr)
        {
            // An object with no sprite has no model position to measure from, so it gets a zero
            // offset.
            const pf::Float3 offset = nearest.pObject->GetSprite3D() != nullptr
                                          ? hit - nearest.pObject->GetModelPosition()
                                          : pf::Float3{};
            nearest.pObject->SendGetHurt(user, kDamageHeal,
                                         CalculateSkillDamage(user, kDamageHeal, false, 0.0f), offset, 0.0f);
        }
        break;
    case kKindBody:
    case kKindHead:
    {
        UserInfor* target = nearest.pUser;
        if (target == nullptr)
            break;
        // Hero 1's skill covers its head: a body heal.
        const bool head = nearest.btKind == kKindHead && !CheckUsingCharSkill(kHeroAssault, target, false);
        const short amount = CalculateSkillDamage(user, kDamageHeal, head, 0.0f);
        const pf::Float3 offset = hit - ModelPosition(*target);
        // Single training handles the heal on the spot through its own two calls, and no hit
        // packet is sent from here.
        if (Mode::SingleTraining::IsIn(this))
        {
            Mode::SingleTraining::DamageProcess(*this, *user, *target, amount, kDamageHeal, offset);
            Mode::SingleTraining::MedicSkillProcess(*this, *user);
        }
        else
            SystemPacketSend::HitUser(*user, kDamageHeal, *target, offset, amount, 0.0f);
        break;
    }
    default:
        break;
    }
}

// Refuses nulls and the healer itself, then asks for the same team, HP that isn't negative and a
// height not below the limit: y = -100.0 still passes, y = -100.5 doesn't.
bool GameScene::CanHeal(UserInfor* healer, UserInfor* target)
{
    if (healer == nullptr || target == nullptr || healer == target)
        return false;
    return UtilTeam::IsSameTeam(healer, target) && target->sHP >= 0 && !(target->vPosition.y < kFallenHeight);
}
