/*
 * Simulates a thrown food on its owner's client and decides who eats it. The food starts with a
 * general model, and ResetResources swaps in the right one once type and team are set. On each
 * tick OnUpdate first ends a food whose owner is gone or has changed hero, then spends one tick on
 * the launch, and from then on runs Move followed by BuffCollision. The state goes from flying to
 * landed to eaten: a landed food no longer moves but can still be eaten, and an eaten one does
 * nothing more while its destroy request is answered.
 */
#include "Hero/CookObject.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/Sprite3DEffect.h"
#include "Hero/EBuffType.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"

#include <cstdio>
#include <limits>

namespace
{
constexpr std::uint16_t kWorldCamera = 2;
constexpr std::uint32_t kLightMask = 1;
constexpr unsigned int kDeadOrIceLocked = 16 | 8192;
const pf::Float3 kRingPosition{0.0f, 0.3f, 0.0f};
const pf::Float3 kRingRotation{0.0f, 90.0f, 0.0f};
const pf::Float3 kUp{0.0f, 1.0f, 0.0f};
const pf::Float3 kDown{0.0f, -1.0f, 0.0f};

struct FoodLook
{
    const char* pattern;
    pf::Rgb8 colour;
    float modelScale;
    float ringScale;
};

// Indexed by the cook type, so the rows must keep the order of kTypeCake, kTypeBurger and
// kTypeRiceBall. The number in the file name is the team plus one.
const FoodLook kLooks[] = {
    {"cake_%d.c3b", {123, 255, 92}, 0.8f, 0.1875f},
    {"buger_%d.c3b", {127, 241, 255}, 0.8f, 0.1875f},
    {"onigiri_%d.c3b", {255, 136, 228}, 1.0f, 0.15f},
};
// Used for a type of 3 or more. The null pattern makes GetFileName fall back to a fixed file.
const FoodLook kUnknownLook{nullptr, {0, 0, 0}, 1.0f, 0.15f};

const FoodLook& LookOf(unsigned char type)
{
    return type < 3 ? kLooks[type] : kUnknownLook;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// A hidden map model counts only when a merge group draws it.
bool Collides(const MapObject* object)
{
    if (object == nullptr || object->m_pSpr3d == nullptr || !object->m_bEnable)
        return false;
    const Sprite3DMergeExtend* model = object->m_pSpr3d;
    return model->isVisible() || model->m_nMergeGroup != Sprite3DMergeExtend::kNoGroup;
}

Sprite3DEffect* MakeRing()
{
    Effect3DData data;
    data.bAnimate = false;
    data.bSecond = true;
    data.fPeriod = 0.8f;
    data.fStart = 0.05f;
    Sprite3DEffect* ring = Sprite3DEffect::create(CookObject::kRingFile, Sprite3DEffect::Glow, data);
    if (ring == nullptr)
        return nullptr;
    ring->setPosition3D(kRingPosition);
    ring->setRotation3D(kRingRotation);
    ring->setTexture(CookObject::kRingTexture);
    ring->setScale(kUnknownLook.ringScale);
    ring->setColor(kUnknownLook.colour);
    return ring;
}
} // namespace

CookObject* CookObject::Create()
{
    CookObject* food = CreateKind<CookObject>(nullptr);
    if (food == nullptr)
        return nullptr;
    food->CreateResources();
    return food;
}

CookObject* CookObject::Create(pf::LayerNode* layer)
{
    CookObject* food = Create();
    if (food != nullptr)
        food->SetParentLayer(layer);
    return food;
}

bool CookObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Arms the launch again but keeps the cook type, the state and the last velocity.
void CookObject::Clear()
{
    m_btTeam = 0;
    m_bNeedLaunch = true;
    m_fSpeed = kSpeed;
}

void CookObject::Release()
{
    Clear();
    CEntityObject::Release();
    // The food's own reference goes last, so the model is still alive while the base class does
    // its release.
    m_model.reset();
}

std::string CookObject::GetFileName() const
{
    const FoodLook& look = LookOf(m_btCookType);
    if (look.pattern == nullptr)
        return "cake_1.c3b";
    char name[32];
    // Type 1 with team 0 gives "buger_1.c3b", type 2 with team 1 gives "onigiri_2.c3b". Even team
    // 255 fits the buffer: "onigiri_256.c3b" has 15 characters.
    std::snprintf(name, sizeof name, look.pattern, static_cast<int>(m_btTeam) + 1);
    return name;
}

pf::Rgb8 CookObject::GetColorByType() const
{
    return LookOf(m_btCookType).colour;
}

void CookObject::CreateResources()
{
    SetType(kType);
    m_btState = kStateFlying;
    pf::ModelNode* model = pf::ModelNode::create(GetFileName());
    if (model == nullptr)
        return;
    m_model = model;
    model->setPosition3D(pf::Float3{});
    model->setRotation3D(pf::Float3{});
    model->setLightMask(kLightMask);
    if (Sprite3DEffect* ring = MakeRing())
        model->addChild(ring, 0, kRingTag);
    model->setCameraMask(kWorldCamera);
    SetSprite3D(model);
}

void CookObject::ResetResources()
{
    const FoodLook& look = LookOf(m_btCookType);
    pf::Ref<pf::ModelNode> old = m_model;
    // Made before the old model is touched, so if loading fails the food keeps the look it had.
    pf::ModelNode* model = pf::ModelNode::create(GetFileName());
    if (model == nullptr)
        return;
    pf::Ref<pf::SceneNode> ring;
    if (old.get() != nullptr)
    {
        if (pf::SceneNode* found = old->getChildByTag(kRingTag))
        {
            // Held by a reference before it leaves its parent; otherwise the removal could free
            // the ring that the new model is about to take over.
            ring = found;
            found->removeFromParent();
        }
        old->removeFromParent();
    }
    if (ring.get() == nullptr)
        ring = MakeRing();
    m_model = model;
    m_pSpr3d = nullptr;
    // The old model's place is not carried over, so the food has to be positioned again after this
    // call.
    model->setPosition3D(pf::Float3{});
    model->setRotation3D(pf::Float3{});
    model->setLightMask(kLightMask);
    model->setScale(look.modelScale);
    if (ring.get() != nullptr)
    {
        ring->setColor(look.colour);
        ring->setScale(look.ringScale);
        model->addChild(ring.get(), 0, kRingTag);
    }
    model->setCameraMask(kWorldCamera);
    SetSprite3D(model);
}

void CookObject::End()
{
    // Set before the request goes out, and it also keeps the following ticks from asking again.
    m_btState = kStateEaten;
    // Offline, the answer may remove the food at once: nothing of it is read after this.
    SendDestroyEntityObject();
}

void CookObject::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_btState == kStateEaten)
        return;
    const UserInfor* owner = GetOwnerUserInfo();
    // Checked before the owner's-client test: when the owner has left there is no such client any
    // more, so whoever still has the food asks for its removal.
    if (owner == nullptr)
    {
        End();
        return;
    }
    // Other clients only show the food.
    if (!IsOwnersClient())
        return;
    if (owner->btChar != kHero)
    {
        End();
        return;
    }
    if (m_bNeedLaunch)
    {
        PreUpdate();
        return;
    }
    Move(dt);
    BuffCollision();
}

void CookObject::PreUpdate()
{
    // Lifts the model's back direction before normalising it. A level back of (0, 0, 1) becomes
    // (0, 1.75, 1) and then about (0, 0.87, 0.50), a throw of roughly 60 degrees; at speed 30 the
    // velocity is about (0, 26.0, 14.9).
    if (m_pSpr3d != nullptr)
        m_vDir = (m_pSpr3d->getNodeToWorldTransform().back() + pf::Float3{0.0f, kLift, 0.0f}).normalized();
    m_vVelocity = m_vDir * m_fSpeed;
    m_bNeedLaunch = false;
}

void CookObject::Move(float dt)
{
    if (m_btState != kStateFlying || m_pSpr3d == nullptr || !IsOwnersClient())
        return;
    const pf::Box3 box = m_pSpr3d->getWorldBox();
    const pf::Float3 c = box.center();
    pf::Float3 n;
    const pf::Float3 heading = m_vVelocity.normalized();
    bool landed = false;
    float top = 0.0f;
    pf::Float3& v = m_vVelocity;
    if (CPList* objects = Cloud::MapData::GetMapCollisionObjects(Cloud::MapData::GetMapType()))
        for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
        {
            const auto* object = static_cast<const MapObject*>(objects->GetNext(at));
            if (!Collides(object))
                continue;
            const pf::Box3& other = object->m_pSpr3d->getWorldBox();
            if (!other.intersects(box))
                continue;
            float distance = std::numeric_limits<float>::max();
            pf::Float3 normal;
            // The ray from the food's centre along its heading finds which face was met. On a miss
            // n keeps its value, and a zero n neither turns the food nor lands it.
            if (pf::Ray3(c, heading).HitBox(other, distance, &normal))
                n = normal;
            // One axis at most is turned per box, z before x before height, and just when the food
            // moves against the face. With n.z = 1 and v.z = -10 the product is -10 and v.z
            // becomes 10; on the next tick the product is positive, so a food still overlapping
            // the box is not sent back in.
            if (n.z * v.z < 0.0f)
                v.z = -v.z;
            else if (n.x * v.x < 0.0f)
                v.x = -v.x;
            else if (v.y < 0.0f && n == kUp)
                v.y = -v.y;
            else if (v.y > 0.0f && n == kDown)
                v.y = -v.y;
            // The bounce above has already turned v.y upwards, so this compares the speed of the
            // rebound. At dt = 1/60 the limit is about 1.31: a rebound of 10 flies on, one of 1
            // comes to rest. The limit grows with dt, as does the speed gravity adds in a tick.
            if (v.y < dt * kLandingSpeed && n == kUp)
            {
                top = other.max.y;
                v = pf::Float3{};
                m_btState = kStateLanded;
                landed = true;
            }
        }
    v = v + pf::Float3{0.0f, kGravity, 0.0f} * dt;
    pf::Float3 next = m_pSpr3d->getPosition3D() + v * dt;
    // Gravity has already pulled the resting food a little down in this tick, so its height is set
    // to the top of the box.
    if (landed)
        next.y = top;
    m_pSpr3d->setPosition3D(next);
    // Half of the speed is lost per second, in small steps: at dt = 0.02 a speed of 30 falls to
    // 29.7.
    v = v - v * (kDrag * dt);
    // Also sent on the landing tick, which gives the other clients the resting place; after that
    // Move returns early and sends nothing.
    SendChangeStateEntityObject();
}

void CookObject::BuffCollision()
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (users == nullptr || me == nullptr || m_pSpr3d == nullptr)
        return;
    const pf::Float3 at = m_pSpr3d->getPosition3D();
    const bool royal = UtilModeCommon::IsBattleRoyal();
    UserInfor* eater = nullptr;
    users->ForEach(
        [&](UserInfor& user)
        {
            // ForEach runs through all users, so this test skips the rest after a find. The first
            // match in the list eats, not the nearest.
            if (eater != nullptr || UtilChar::IsInState(user, kDeadOrIceLocked) || user.btUserType == 2)
                return;
            // Battle royal asks for the team relation to the owner; other modes compare with the
            // team number stored in the food.
            if (royal ? !UtilTeam::IsSameTeam(me, &user) : user.btTeam != m_btTeam)
                return;
            // Squared distances save the root: 22 means a reach of about 4.7.
            if ((ModelPosition(user) - at).lengthSquared() < kEatSquared)
                eater = &user;
        });
    // A food whose type is not known yet has type 3 and stays uneaten.
    if (eater == nullptr || m_btCookType > kTypeRiceBall)
        return;
    m_btState = kStateEaten;
    const bool range = Mode::SingleTraining::IsIn(m_pGameScene);
    switch (m_btCookType)
    {
    case kTypeCake:
        // In single training the buff is cast from the owner on the owner, and the eater found
        // above is not passed on.
        if (range && m_pGameScene != nullptr)
            Mode::SingleTraining::CastingBuffer(BUFF_TYPE_COOKER_MOVE_SPEED, *me, *me, *m_pGameScene);
        else
            SystemPacketSend::CreateMoveSpeedBuff(m_uOwnerUserSeq, eater->uUserSeq);
        break;
    case kTypeBurger:
        if (range && m_pGameScene != nullptr)
            Mode::SingleTraining::CastingBuffer(BUFF_TYPE_COOKER_MAX_BARRIER, *me, *me, *m_pGameScene);
        else
            SystemPacketSend::CreateMaxBarrierBuff(m_uOwnerUserSeq, eater->uUserSeq);
        break;
    // The check above leaves just the rice ball for this branch, which goes through HitUser in
    // both modes.
    default:
        SystemPacketSend::HitUser(*me, kHitKind, *eater, ModelPosition(*eater),
                                  CharStatusCalculator::GetSkillDamage(kHero), 0.0f);
        break;
    }
    // Offline, the answer may remove the food at once: nothing of it is read after this.
    SendDestroyEntityObject();
}
