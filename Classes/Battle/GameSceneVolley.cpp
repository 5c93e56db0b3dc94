// Hero 10's volley of ten shots shared among the enemies in view, and its cartridges.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <vector>

namespace
{

constexpr unsigned int kStateSkill = 256;
constexpr unsigned char kUserKindBot = 2;
constexpr unsigned char kHeroShield = 6;
constexpr unsigned char kHeroCloak = 8;
constexpr unsigned char kDamageVolley = 17;
// Motion time in the skill's animation at which all ten shots are settled at once.
constexpr float kVolleyMoment = 1.162f;
constexpr float kBattleRoyalReach = 0.85f;
constexpr unsigned int kShots = 10;
constexpr float kCaseOut = 0.3f;
constexpr const char* kRightHand = "ch02_Bip001 R Hand";
constexpr const char* kLeftHand = "ch02_Bip001 L Hand";
// The server takes the volley's hit point this much lower than the line of fire meets the target.
const pf::Float3 kServerOffsetDrop{0.0f, 4.0f, 0.0f};

// Working data of one volley, filled and dropped within a single UpdateDesperadoSkill call. The
// user and object pointers are borrowed, so it must not be kept beyond that call.
struct Volley
{
    pf::Frustum6 frustum;
    pf::Float3 origin;  // top centre of the hero's box
    pf::Float3 forward; // the camera's
    pf::Float3 hero;    // the hero model's position
    float reach = 0.0f; // squared
    std::vector<UserInfor*> targets;
    std::vector<UserInfor*> shields;
    std::vector<CEntityObject*> objects;
    std::vector<pf::Box3> obstacles;
    // One entry per accepted shot line, in the order LineOfFire accepted them: users first, then
    // objects. The damage list uses the same index.
    std::vector<pf::Float3> offsets;
};

// All conditions must hold, so a hidden model alone does not protect once the holding time has run
// out. The model is used without a null test, which AddCandidate has made before calling.
bool Cloaked(const UserInfor& user)
{
    return user.btChar == kHeroCloak && user.fSkillHoldStart > 0.0f && !user.pCharModel->isVisible() &&
           Cloud::GameData::GetGameTime() - user.fSkillHoldStart <
               CharStatusCalculator::GetSkillHoldingTime(user);
}

void AddCandidate(GameScene& scene, UserInfor& shooter, UserInfor& target, Volley& volley)
{
    // The model test has to come first because the box test in the same condition uses the model.
    if (target.pCharModel == nullptr || !scene.CanAtk(&shooter, &target, 3) || target.sHP < 0 ||
        !volley.frustum.intersectsBox(target.pCharModel->getWorldBox()))
        return;
    // Compares squared lengths, so no root is needed; a target exactly at the reach is left out.
    if (!((target.pCharModel->getPosition3D() - volley.hero).lengthSquared() < volley.reach))
        return;
    if (Cloaked(target))
        return;
    // A shield holder goes into both lists: it can be hit like others, and its shield can stop
    // shots aimed at it or at someone behind it. Holders rejected above do not block.
    if (target.btChar == kHeroShield && UtilChar::IsInState(target, kStateSkill))
        volley.shields.push_back(&target);
    volley.targets.push_back(&target);
}

// Applies the same view and reach tests to skill objects as AddCandidate does to users, with the
// object's own team, attackable and visibility checks.
void AddObjects(UserInfor& shooter, Volley& volley)
{
    if (CEntityObjectMgr::m_pThis == nullptr)
        return;
    for (const auto& entry : CEntityObjectMgr::m_pThis->GetEntityObjects())
    {
        CEntityObject* object = entry.second;
        if (object == nullptr || object->IsSameTeam(&shooter) || !object->IsAttackable() ||
            !object->IsModelVisible() || object->GetHP() < 0 ||
            !volley.frustum.intersectsBox(object->GetAABB()))
            continue;
        if ((object->GetModelPosition() - volley.hero).lengthSquared() < volley.reach)
            volley.objects.push_back(object);
    }
}

void AddObstacles(Volley& volley)
{
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(Cloud::MapData::GetMapType());
    if (objects == nullptr)
        return;
    for (__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        const auto* object = static_cast<const MapObject*>(objects->GetNext(at));
        // Disabled map objects do not stop shots, and the sprite is needed for the box.
        if (object == nullptr || !object->m_bEnable || object->m_pSpr3d == nullptr)
            continue;
        const pf::Box3 box = object->m_pSpr3d->getWorldBox();
        if (volley.frustum.intersectsBox(box))
            volley.obstacles.push_back(box);
    }
}

// Whether the shot toward the point gets there; when it does its offset from the point is kept.
bool LineOfFire(Volley& volley, const pf::Float3& point)
{
    // The direction is taken from the hero's position but the ray starts at the top of its box, so
    // the shot runs parallel to the line between hero and point, raised by that difference.
    const pf::Float3 toward = point - volley.hero;
    const pf::Float3 direction = toward.normalized();
    // Candidates straight to the side still count.
    if (volley.forward.dot(direction) < 0.0f)
        return false;
    const float length = toward.length();
    const pf::Ray3 ray(volley.origin, direction);
    for (const pf::Box3& box : volley.obstacles)
    {
        float d = length;
        // Only a hit nearer than the point blocks, so a wall behind the target does not matter.
        if (ray.HitBox(box, d) && d < length)
            return false;
    }
    for (UserInfor* holder : volley.shields)
    {
        pf::OBox3 shield;
        // A holder whose shield box cannot be worked out is passed over and blocks nothing.
        if (!UtilCollision::GetCurrentOBBInChar(
                shield, holder->pCharModel, holder->obbHitBox[UtilCollision::HIT_BOX_SHIELD],
                UtilCollision::kBoneLeftForearm, UtilCollision::kTagShieldBox))
            continue;
        float d = length;
        if (ray.HitOBox(shield, d) && d < length)
            return false;
    }
    // With the hero at (0,0,0), the origin at (0,9,0) and the point at (0,0,20), the shot ends at
    // (0,9,20) and the offset is (0,9,0). Since each success appends an entry, call this once per
    // candidate and store the accepted one straight away, or the indexes drift apart.
    volley.offsets.push_back(volley.origin + direction * length - point);
    return true;
}

// A cartridge thrown from the hand along the hand's first axis (negated for the left hand).
void ThrowCartridge(GameScene& scene, const UserInfor& user, const char* bone, float side)
{
    pf::SceneNode* hand = user.pCharModel->getAttachNode(bone);
    if (hand == nullptr)
        return;
    const pf::Matrix4 world = hand->getNodeToWorldTransform();
    // The speed is -5 or lower, so with side 1 the case flies against the hand's axis and with
    // side -1 along it.
    const float speed = -5.0f - static_cast<float>(UtilMath::RandomValue(20u));
    pf::Float3 at = world.translation();
    // Starts the case 30 percent further out from the model's position: a hand 10 units away gives
    // a start at 13.
    at = at + (at - user.pCharModel->getPosition3D()) * kCaseOut;
    const unsigned char slot = user.btCurWeaponSlot;
    // The slot is checked before it indexes the weapon array; a user without a weapon there throws
    // no case.
    if (slot > 1 || user.pWeaponData[slot] == nullptr)
        return;
    scene.PlayBulletSprite(ReferenceManager::Item.GetWeaponCartridgeType(user.pWeaponData[slot]), at,
                           world.right() * (side * speed), false);
}

} // namespace

// Fires once per animation, in the step where the motion time crosses the volley moment: 1.150 to
// 1.170 fires, and the next step, starting from 1.170, does not. This relies on fPrevMotionTime
// holding the time of the step before.
void GameScene::UpdateDesperadoSkill(UserInfor* user)
{
    if (user == nullptr || user->btUserType == kUserKindBot || user->pCharModel == nullptr ||
        !(user->fPrevMotionTime < kVolleyMoment && user->fMotionTime >= kVolleyMoment))
        return;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;

    Volley volley;
    volley.frustum = camera->getFrustum();
    volley.forward = camera->getNodeToWorldTransform().forward().normalized();
    volley.hero = user->pCharModel->getPosition3D();
    const pf::Box3 body = user->pCharModel->getWorldBox();
    // An empty box has no usable centre or top, so the shots then start from the model's position.
    volley.origin = body.isEmpty() ? volley.hero : pf::Float3{body.center().x, body.max.y, body.center().z};
    volley.reach = CharStatusCalculator::GetSkillRange(*user);
    // The factor acts on the squared reach, so the distance itself shrinks only to about 92
    // percent.
    if (UtilModeCommon::IsBattleRoyal())
        volley.reach *= kBattleRoyalReach;

    // All gathering must finish before the first LineOfFire call, because each line is tested
    // against every shield and obstacle collected.
    if (UserInfoManager* users = Manager::User())
        users->ForEach([&](UserInfor& target) { AddCandidate(*this, *user, target, volley); });
    AddObjects(*user, volley);
    AddObstacles(volley);

    std::vector<UserInfor*> users;
    for (UserInfor* target : volley.targets)
        if (LineOfFire(volley, target->pCharModel->getPosition3D()))
            users.push_back(target);
    std::vector<CEntityObject*> objects;
    for (CEntityObject* object : volley.objects)
        if (LineOfFire(volley, object->GetSprite3D() != nullptr ? object->GetModelPosition() : pf::Float3{}))
            objects.push_back(object);
    const std::size_t n = users.size() + objects.size();
    // Besides saving work, this guards the n - 1 index below, which would wrap round for an empty
    // list.
    if (n == 0)
        return;

    // Users first, then objects: each of the first n - 1 draws its shots from those left, the last
    // takes the rest.
    const short shot = CalculateSkillDamage(user, kDamageVolley, false, 0.0f);
    std::vector<short> damages(n, 0);
    unsigned int left = kShots;
    // With a shot worth 30 and three targets, draws of 4 and 5 give 120 and 150, and the last
    // target takes the remaining shot for 30. A single target skips the loop and takes all ten for
    // 300.
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const unsigned int k = UtilMath::RandomValue(0u, left);
        damages[i] = UtilMath::TruncToShort(static_cast<double>(shot) * k);
        left -= k;
    }
    damages[n - 1] = UtilMath::TruncToShort(static_cast<double>(shot) * left);

    const bool range = Mode::SingleTraining::IsIn(this);
    for (std::size_t i = 0; i < users.size(); ++i)
    {
        // A target that drew no shots gets no hit at all. Skipping it leaves the indexes of the
        // others in step with their offsets.
        if (damages[i] == 0)
            continue;
        const pf::Float3& offset = volley.offsets[i];
        // Training applies the damage directly with the offset as it is, while the packets carry
        // it lowered by kServerOffsetDrop.
        if (range)
            Mode::SingleTraining::DamageProcess(*this, *user, *users[i], damages[i], kDamageVolley, offset);
        else if (user->btUserType == kUserKindBot)
            SystemPacketSend::HitUserFromAiUser(*user, kDamageVolley, *users[i], offset - kServerOffsetDrop,
                                                damages[i], 0.0f);
        else
            SystemPacketSend::HitUser(*user, kDamageVolley, *users[i], offset - kServerOffsetDrop, damages[i],
                                      0.0f);
    }
    for (std::size_t j = 0; j < objects.size(); ++j)
    {
        // Objects follow the users in the shared lists: with two users, the first object has index
        // 2.
        const std::size_t i = users.size() + j;
        if (damages[i] != 0)
            objects[j]->SendGetHurt(user, kDamageVolley, damages[i], volley.offsets[i], 0.0f);
    }
}

// Visual only and separate from the damage: cases fly from both hands for whichever user is
// passed.
void GameScene::ShowDesperadoSkillEffect(UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    ThrowCartridge(*this, *user, kRightHand, 1.0f);
    ThrowCartridge(*this, *user, kLeftHand, -1.0f);
    // The muzzle light is switched on only for the local player's own model.
    if (user == UserInfoManager::MyClient)
        if (pf::SceneNode* light = user->pCharModel->getChildByTag(kTagModelMuzzleLight))
            light->setVisible(true);
}
