/*
 * Runs the spot that hero 24 sets down: it throws out a ring of foods once and then switches a
 * damage-reduction buff on and off by distance. CreateResources hangs the circle, the burst models
 * and the icon on one model node, so they move and go with it. The first OnUpdate with a valid
 * owner requests the foods, and later ones compare the owner's distance with the skill range. When
 * the lifetime passes the holding time, the owner's client asks for the buff and the spot to be
 * removed. The ended state then stops all further work.
 */
#include "Hero/CookerSkillObject.h"

#include "Battle/GameScene.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Effects/Sprite3DEffect.h"
#include "Hero/CBuffManager.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Actions.h"
#include "pf/Assets.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <utility>

namespace
{
constexpr std::uint32_t kLightMask = 1;
const pf::Float3 kCirclePosition{0.0f, 0.1f, 0.0f};
const pf::Float3 kCircleRotation{-90.0f, 0.0f, 0.0f};
constexpr float kIconScale = 0.05f;
const pf::Float3 kIconPosition{0.0f, 15.0f, 0.0f};
constexpr float kIconFrameDelay = 0.07f;
const pf::Rgb8 kBurstColour{180, 110, 15};
const pf::Float3 kThrowLift{0.0f, 1.0f, 0.0f};
constexpr float kPi = 3.14159265358979f;

// Scales the target over its duration: y from y0 to y1, x and z from xz0 to xz1.
class BurstScale : public pf::TimedAction
{
public:
    BurstScale(float duration, float y0, float y1, float xz0, float xz1)
        : pf::TimedAction(duration), m_y0(y0), m_y1(y1), m_xz0(xz0), m_xz1(xz1)
    {
    }
    static BurstScale* create(float duration, float y0, float y1, float xz0, float xz1)
    {
        return pf::Create<BurstScale>(duration, y0, y1, xz0, xz1);
    }
    void update(float t) override
    {
        if (m_target == nullptr)
            return;
        // t is the progress from 0 to 1. For the first burst, halfway through, x and z are at 0.9
        // on their way from 0.8 to 1.0, while y is at 0.9 on its way from 1.0 to 0.8.
        const float xz = m_xz0 + (m_xz1 - m_xz0) * t;
        m_target->setScaleX(xz);
        m_target->setScaleZ(xz);
        m_target->setScaleY(m_y0 + (m_y1 - m_y0) * t);
    }
    BurstScale* clone() const override { return create(m_duration, m_y0, m_y1, m_xz0, m_xz1); }

private:
    float m_y0, m_y1, m_xz0, m_xz1;
};

// One cylinder of the opening burst. y0 and y1 matter just for the scale motion, and delay is the
// pause between the end of the motion and the fade. A scaling cylinder is gone after 0.8 + 0.3 +
// 0.5 = 1.6 seconds, a rising one after 4 + 0.5 + 0.5 = 5.
struct Burst
{
    const char* file;
    pf::Float3 scale;
    pf::Float3 position;
    bool rises; // false: the scale motion
    float y0, y1;
    float delay;
};

const Burst kBursts[] = {
    {"cylinder01_eff_1a.c3b", {0.8f, 0.8f, 0.8f}, {0.0f, 0.0f, 0.0f}, false, 1.0f, 0.8f, 0.3f},
    {"cylinder01_eff_1b.c3b", {0.8f, 0.8f, 0.8f}, {0.0f, 0.0f, 0.0f}, false, 0.99f, 0.8f, 0.3f},
    {"cylinder01_eff_2a.c3b", {0.7f, 0.8f, 0.7f}, {0.0f, -5.1f, 0.0f}, true, 0.0f, 0.0f, 0.5f},
    {"cylinder01_eff_2b.c3b", {0.7f, 0.8f, 0.7f}, {0.0f, -5.0f, 0.0f}, true, 0.0f, 0.0f, 0.5f},
};

// The icon's user data holds a counted reference to its animation, so it must be null or a
// pf::Action. The action is stopped before its reference is given back, and the cleared pointer
// makes a second call harmless.
void DropAnimation(pf::Billboard* board)
{
    if (board == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(board->getUserData()))
    {
        board->stopAction(action);
        board->setUserData(nullptr);
        action->release();
    }
}

// Keeps the height and the length of the direction. 90 degrees turn (0, 0, 1) into (1, 0, 0).
pf::Float3 TurnAboutVertical(const pf::Float3& d, float degrees)
{
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
}
} // namespace

const pf::Rect2 CookerSkillObject::kCircleRect{0, 580, 430, 430};
const pf::Rect2 CookerSkillObject::kIconFrames[2] = {{900, 680, 100, 100}, {900, 780, 100, 100}};
// Given in the atlas's own coordinates: the middle of the first frame, 900 + 50 and 680 + 50.
const pf::Float2 CookerSkillObject::kIconPivot{950.0f, 730.0f};

CookerSkillObject* CookerSkillObject::Create()
{
    CookerSkillObject* spot = CreateKind<CookerSkillObject>(nullptr);
    if (spot == nullptr)
        return nullptr;
    spot->CreateResources();
    return spot;
}

CookerSkillObject* CookerSkillObject::Create(pf::LayerNode* layer)
{
    CookerSkillObject* spot = Create();
    if (spot != nullptr)
        spot->SetParentLayer(layer);
    return spot;
}

bool CookerSkillObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Arms the food throw again and starts the lifetime at 0; the state is not touched.
void CookerSkillObject::Clear()
{
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_fLifeTime = 0.0f;
    m_fNextBuffReqTime = 0.0f;
    m_bNeedCreateCook = true;
}

void CookerSkillObject::Release()
{
    // The icon hangs on the model, so its animation has to be taken off while the model still
    // keeps it alive. The reference to the model is therefore the last to go.
    DropAnimation(m_pBillIcon);
    m_pBillIcon = nullptr;
    m_pSprCircle = nullptr;
    Clear();
    CEntityObject::Release();
    m_model.reset();
}

void CookerSkillObject::CreateResources()
{
    // A model that is already there is kept, and the effects are added to it.
    if (m_pSpr3d == nullptr)
    {
        pf::ModelNode* model = pf::ModelNode::create();
        if (model == nullptr)
            return;
        m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(1.0f);
        SetSprite3D(model);
    }
    SetType(kType);
    const float hold = CharStatusCalculator::GetSkillHoldingTime(kHero);
    pf::TextureStore::Get().addImage(kAtlas);
    pf::ImageNode* circle = pf::ImageNode::create(kAtlas, kCircleRect);
    // Without the circle the spot still works, with no effects.
    if (circle == nullptr)
        return;
    circle->setPosition3D(kCirclePosition);
    circle->setRotation3D(kCircleRotation);
    circle->setContentSize(pf::Extent2{kCircleSize, kCircleSize});
    circle->setCameraMask(m_pSpr3d->getCameraMask());
    circle->setVisible(true);
    // Puts the fade into the last second: a hold of 5 waits 4 seconds and fades for 1. A hold of 1
    // or less starts fading at once. The half turn beside it takes the whole hold.
    const float fadeAfter = hold > 1.0f ? hold - 1.0f : 0.0f;
    circle->runAction(
        pf::Parallel::create({pf::Sequence::create({pf::Delay::create(fadeAfter), pf::FadeOut::create(1.0f)}),
                              pf::RotateBy::create(hold, pf::Float3{0.0f, 180.0f, 0.0f})}));
    m_pSpr3d->addChild(circle);
    m_pSprCircle = circle;

    Effect3DData data;
    data.bAnimate = false;
    data.bSecond = true;
    data.fPeriod = 0.8f;
    data.fStart = 0.5f;
    for (const Burst& burst : kBursts)
    {
        Sprite3DEffect* model = Sprite3DEffect::create(burst.file, Sprite3DEffect::Glow, data);
        // A cylinder that cannot be loaded is left out and the others still play.
        if (model == nullptr)
            continue;
        model->setColor(kBurstColour);
        model->setLightMask(kLightMask);
        model->setRotation3D(pf::Float3{});
        model->setForceDepthWrite(true);
        model->setScaleX(burst.scale.x);
        model->setScaleY(burst.scale.y);
        model->setScaleZ(burst.scale.z);
        model->setPosition3D(burst.position);
        pf::TimedAction* motion =
            burst.rises
                ? static_cast<pf::TimedAction*>(pf::MoveTo::create(4.0f, pf::Float3{0.0f, 40.0f, 0.0f}))
                : static_cast<pf::TimedAction*>(BurstScale::create(0.8f, burst.y0, burst.y1, 0.8f, 1.0f));
        model->runAction(pf::Sequence::create(
            {motion, pf::Delay::create(burst.delay), pf::FadeOut::create(0.5f), pf::Hide::create()}));
        m_pSpr3d->addChild(model);
    }

    m_pBillIcon =
        CEffectMgr::CreateBillBoard(kAtlas, kIconFrames, kIconPivot, kIconScale, 2, kIconFrameDelay, true);
    if (m_pBillIcon != nullptr)
    {
        m_pBillIcon->setPosition3D(kIconPosition);
        m_pBillIcon->setVisible(true);
        // The billboard comes with its animation in the user data but does not run it by itself.
        // Release hands that reference back through DropAnimation.
        if (auto* animation = static_cast<pf::Action*>(m_pBillIcon->getUserData()))
            m_pBillIcon->runAction(animation);
        m_pSpr3d->addChild(m_pBillIcon);
    }
    m_pSpr3d->setCameraMask(m_pSpr3d->getCameraMask());
}

std::vector<unsigned char> CookerSkillObject::CookTypes(unsigned char count, float arg5)
{
    // A value that is not a number, not positive or too large for a byte counts as 0, which keeps
    // the cast to int in range.
    const int b = std::isfinite(arg5) && arg5 > 0.0f && arg5 < 256.0f ? static_cast<int>(arg5) : 0;
    std::vector<unsigned char> types(count);
    for (int i = 0; i < count; ++i)
        types[static_cast<std::size_t>(i)] = i < b / 2 ? 0 : (arg5 > static_cast<float>(i) ? 1 : 2);
    return types;
}

void CookerSkillObject::CreateCookObject()
{
    UserInfor* me = GetSendUser();
    if (me == nullptr || m_pSpr3d == nullptr || !IsOwnersClient())
        return;
    pf::Float3 d = m_pSpr3d->getNodeToWorldTransform().back();
    const float arg4 = ReferenceManager::Character.GetArg4(kHero);
    const float arg5 = ReferenceManager::Character.GetArg5(kHero);
    const float sum = arg4 + arg5;
    // The whole part of the sum, cut to its low eight bits: 6.0 gives 6, 258 gives 2 and 256 gives
    // 0. The range test comes first because casting a negative, huge or undefined float would have
    // no defined result.
    const unsigned char count = std::isfinite(sum) && sum > 0.0f && sum < 65536.0f
                                    ? static_cast<unsigned char>(static_cast<unsigned int>(sum) & 0xFFu)
                                    : 0;
    // Also keeps the division by count below from meeting 0.
    if (count == 0)
        return;
    std::vector<unsigned char> types = CookTypes(count, arg5);
    // Swaps each place with a random one, so the kinds are spread around the circle in a new order
    // while the number of each kind stays the same.
    for (std::size_t j = 0; j < types.size(); ++j)
        std::swap(types[j], types[UtilMath::RandomValue(count)]);
    const pf::Float3 position = m_pSpr3d->getPosition3D() + kThrowLift;
    for (unsigned char type : types)
    {
        // Turned before it is used: with six foods the throws go at 60, 120 and so on up to 360
        // degrees from the spot's back direction, so the last one goes straight along it.
        d = TurnAboutVertical(d, 360.0f / static_cast<float>(count));
        SystemPacketSend::EntityCreateCookObject(*me, position, d, type);
    }
}

void CookerSkillObject::PreUpdate()
{
    CreateCookObject();
    // Cleared even when nothing was sent, as on the clients of other users, so the throw is tried
    // once per spot.
    m_bNeedCreateCook = false;
}

void CookerSkillObject::End()
{
    // Set before the request, and it stops the following ticks from sending another.
    m_btState = kStateEnded;
    // Offline, the answer may remove the spot at once: nothing of it is read after this.
    SendDestroyEntityObject();
}

void CookerSkillObject::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_btState == kStateEnded)
        return;
    const UserInfor* owner = GetOwnerUserInfo();
    // Runs on each client that has the spot, since an owner who has left can no longer end it.
    if (owner == nullptr || owner->btChar != kHero)
    {
        End();
        return;
    }
    if (m_bNeedCreateCook)
        PreUpdate();
    // The lifetime limit is judged by the owner's client; the others keep the spot until it is
    // removed for them.
    if (IsOwnersClient() && m_fLifeTime > CharStatusCalculator::GetSkillHoldingTime(kHero))
    {
        // Asked for here because the distance check, which would otherwise take the buff off when
        // the owner walks away, ends with the spot.
        if (const UserInfor* me = GetSendUser())
            SystemPacketSend::SendDestroyBuff(*me, BUFF_TYPE_DAMAGE_REDUCTION);
        End();
        return;
    }
    BuffOnAndOffbyDistance();
    m_fLifeTime += dt;
}

void CookerSkillObject::BuffOnAndOffbyDistance()
{
    const UserInfor* me = GetSendUser();
    if (me == nullptr || me->pCharModel == nullptr || m_pSpr3d == nullptr)
        return;
    const float range = CharStatusCalculator::GetSkillRange(*me);
    // q is a squared distance and is compared with the range value as it stands, so a value of 100
    // reaches 10 units. When both are equal nothing is sent.
    const float q = (me->pCharModel->getPosition3D() - m_pSpr3d->getPosition3D()).lengthSquared();
    const CBuffManager* buffs = CBuffManager::m_pThis;
    if (buffs != nullptr && buffs->CheckBuffFromUserBuffList(*me, BUFF_TYPE_DAMAGE_REDUCTION))
    {
        if (range < q)
            SystemPacketSend::SendDestroyBuff(*me, BUFF_TYPE_DAMAGE_REDUCTION);
    }
    else if (range > q && m_fNextBuffReqTime < m_fLifeTime)
    {
        // The buff shows up in the list some time after the request, so the next request waits for
        // kBuffRequestGap instead of going out on every tick. On the first tick both times are 0
        // and the strict comparison sends nothing yet.
        SystemPacketSend::CreateDamagereductionBuff(*me);
        m_fNextBuffReqTime = m_fLifeTime + kBuffRequestGap;
    }
}
