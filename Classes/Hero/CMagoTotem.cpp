/*
 * Runs a totem that either heals its team at intervals or slows the enemies around it, as
 * m_eSkillState decides. Create makes an empty model node; SetTotem then loads the model, lays the
 * ground circle and prepares the cooldown ring. SetTotem reads the owner and the team, so both
 * have to be set before it. OnUpdate advances the timers and visuals on any client, but only the
 * owner's client sends the heal and slow packets. End puts the totem in a final state in which
 * OnUpdate does none of the totem's own work.
 */
#include "Hero/CMagoTotem.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <list>

namespace
{
// One bit of uState, tested with a mask because other bits may be set beside it.
constexpr unsigned int kMotionDead = 16;
const pf::Float3 kCirclePosition{0.0f, 0.1f, 0.0f};
// A quarter turn about x lays the upright sprite flat.
const pf::Float3 kCircleRotation{-90.0f, 0.0f, 0.0f};
const pf::Float3 kRingPosition{0.0f, 20.0f, 0.0f};
constexpr float kRingScale = 0.1f;
constexpr float kRingFrameSize = 70.0f;
constexpr float kRingFirstX = 180.0f;
constexpr float kRingY = 840.0f;
constexpr float kPulseRestart = 100.0f;
constexpr float kPulsePerSecond = 127.5f;
constexpr float kOpaque = 255.0f;

// Models by kind (heal, slow) and colour.
constexpr const char* kModels[2][2] = {{"totem_green1.c3b", "totem_green2.c3b"},
                                       {"totem_red1.c3b", "totem_red2.c3b"}};
// Circle rectangles by kind and colour, and the circles' content sizes.
constexpr pf::Rect2 kCircleRects[2][2] = {{{0, 500, 500, 500}, {0, 0, 500, 500}},
                                          {{500, 500, 500, 500}, {500, 0, 500, 500}}};
// Full widths in the model's own units: the circles reach 50 and 100 from the centre before the
// model's scale is applied.
constexpr float kCircleSizes[2] = {100.0f, 200.0f};

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}
} // namespace

CMagoTotem* CMagoTotem::Create()
{
    CMagoTotem* totem = CreateKind<CMagoTotem>(nullptr);
    if (totem == nullptr)
        return nullptr;
    // The node stays empty until SetTotem, because the model file depends on the skill kind and
    // the viewer's team.
    pf::ModelNode* model = pf::ModelNode::create();
    totem->m_model = model;
    totem->SetSprite3D(model);
    totem->m_btState = kStateActive;
    totem->m_sMaxHP = kMaxHP;
    return totem;
}

CMagoTotem* CMagoTotem::Create(pf::LayerNode* layer)
{
    CMagoTotem* totem = Create();
    if (totem != nullptr)
        totem->SetParentLayer(layer);
    return totem;
}

CMagoTotem::~CMagoTotem()
{
    DropNodes();
}

bool CMagoTotem::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

void CMagoTotem::DropNodes()
{
    // The action holds a reference taken in SetBuffSkillRemainTimeAni, so it is stopped and
    // released here. The circle and the ring are children of the model, which owns them, and their
    // pointers are only forgotten. A second call finds nulls and does nothing.
    if (m_pActRemainTime != nullptr)
    {
        if (m_pBillRemainTime != nullptr)
            m_pBillRemainTime->stopAction(m_pActRemainTime);
        m_pActRemainTime->release();
        m_pActRemainTime = nullptr;
    }
    m_pSprCircle = nullptr;
    m_pBillRemainTime = nullptr;
}

void CMagoTotem::Clear()
{
    DropNodes();
    m_uOwnerUserSeq = 0;
    m_bCustomTeamMode = false;
    m_btTeam = 0;
    m_btState = 0;
    m_eSkillState = MAGO_SKILL_NONE;
    m_fCircleOpacity = 0.0f;
    m_fHealTime = 0.0f;
    m_fLifeTime = 0.0f;
}

void CMagoTotem::Release()
{
    // Clear comes first because it stops the ring's action, which needs the ring and therefore the
    // model to be still there.
    Clear();
    CEntityObject::Release();
    m_model.reset();
}

void CMagoTotem::SetTotem(EMagoSkillState state)
{
    m_eSkillState = state;
    SetTotemBasedOnSkill();
    SetSummoningEffect();
    UserInfoManager* users = Manager::User();
    if (const UserInfor* owner = users != nullptr ? users->GetUserByUserSeq(m_uOwnerUserSeq) : nullptr)
        SetBuffSkillRemainTimeAni(CharStatusCalculator::GetMagoHealDelayTime(*owner));
}

unsigned char CMagoTotem::GetTeamColor(UserInfor* user)
{
    const bool mine = IsSameTeam(user);
    // In custom team mode the colour is relative to the viewer: 0 for the viewer's own side, 1 for
    // the other.
    if (m_bCustomTeamMode)
        return mine ? 0 : 1;
    if (Cloud::MapData::GetMode() != kModeFreeForAll || mine || user == nullptr)
        return m_btTeam;
    // An enemy's totem in free for all takes the colour opposite to the viewer's team, whatever
    // its own team number is: a viewer of team 0 sees colour 1, any other viewer colour 0.
    return user->btTeam == 0 ? 1 : 0;
}

void CMagoTotem::SetTotemBasedOnSkill()
{
    if (m_pSpr3d == nullptr)
        return;
    const int kind = IsBufSkillState() ? 0 : 1;
    const int colour = GetTeamColor(GetSendUser()) == 0 ? 0 : 1;
    // A slow totem in colour 1 loads kModels[1][1], totem_red2.c3b. A failed load is only logged
    // and the set-up goes on.
    if (!m_pSpr3d->initWithFile(kModels[kind][colour]))
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "CMagoTotem", "totem model %s not loaded",
                                 kModels[kind][colour]);
    // This puts the model back at the origin, so a caller has to place the totem after SetTotem,
    // not before.
    m_pSpr3d->setPosition3D(pf::Float3{});
    m_pSpr3d->setRotation3D(pf::Float3{});
    m_pSpr3d->setScale(kModelScale);
}

void CMagoTotem::SetSummoningEffect()
{
    if (m_pSpr3d == nullptr)
        return;
    const int kind = IsBufSkillState() ? 0 : 1;
    const int colour = GetTeamColor(GetSendUser()) == 0 ? 0 : 1;
    // Takes the earlier circle off the model, so that a repeated call does not stack a second one.
    if (m_pSprCircle != nullptr)
    {
        m_pSprCircle->removeFromParent();
        m_pSprCircle = nullptr;
    }
    pf::Sprite* circle = pf::Sprite::create(kCircleAtlas, kCircleRects[kind][colour]);
    if (circle == nullptr)
        return;
    circle->setContentSize(pf::Extent2{kCircleSizes[kind], kCircleSizes[kind]});
    circle->setPosition3D(kCirclePosition);
    circle->setRotation3D(kCircleRotation);
    circle->setVisible(true);
    m_pSpr3d->addChild(circle);
    circle->setCameraMask(m_pSpr3d->getCameraMask());
    m_pSprCircle = circle;
}

void CMagoTotem::SetBuffSkillRemainTimeAni(float delay)
{
    m_fHealDelay = delay;
    // The timer starts full, so the first heal is due on the next step instead of one delay later.
    m_fHealTime = delay;
    if (m_pSpr3d == nullptr || m_pBillRemainTime != nullptr)
        return;
    pf::Rect2 first{kRingFirstX, kRingY, kRingFrameSize, kRingFrameSize};
    pf::Billboard* ring = pf::Billboard::create(kRingAtlas, first);
    if (ring == nullptr)
        return;
    // The frames share the delay equally, so one run of the ring lasts exactly as long as the wait
    // between two heals. Frame i starts at x 180 + 70 * i, for example 390 for i = 3.
    auto* frames = pf::FrameAnimation::create(delay / static_cast<float>(kRingFrames));
    for (int i = 0; i < kRingFrames; ++i)
        frames->addFrame(kRingAtlas, pf::Rect2{kRingFirstX + kRingFrameSize * static_cast<float>(i), kRingY,
                                               kRingFrameSize, kRingFrameSize});
    ring->setPosition3D(kRingPosition);
    ring->setScale(kRingScale);
    ring->setVisible(false);
    m_pSpr3d->addChild(ring);
    ring->setCameraMask(m_pSpr3d->getCameraMask());
    m_pBillRemainTime = ring;
    m_pActRemainTime =
        pf::Sequence::create({pf::Show::create(), pf::FramePlayer::create(frames), pf::Hide::create()});
    // The sequence is run again for each heal, so it needs a reference that outlasts a single run;
    // DropNodes gives it back.
    m_pActRemainTime->retain();
}

void CMagoTotem::RunHealingCoolTimeEffect(bool show)
{
    if (m_pBillRemainTime == nullptr)
        return;
    if (!show)
    {
        m_pBillRemainTime->setVisible(false);
        return;
    }
    m_pBillRemainTime->setVisible(true);
    // The one kept sequence is restarted from its beginning, so it must not still be running on
    // the ring.
    m_pBillRemainTime->stopAllActions();
    if (m_pActRemainTime != nullptr)
        m_pBillRemainTime->runAction(m_pActRemainTime);
}

void CMagoTotem::End()
{
    m_btState = kStateEnding;
    SendDestroyEntityObject();
}

void CMagoTotem::HealTick(UserInfor& owner)
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr || m_pSpr3d == nullptr)
        return;
    // All users in reach go into one packet, which is sent even when the list is empty. A user
    // exactly at the radius is healed.
    const pf::Float3 at = m_pSpr3d->getPosition3D();
    std::list<unsigned int> healed;
    users->ForEach(
        [&](UserInfor& user)
        {
            if (IsSameTeam(&user) && (ModelPosition(user) - at).length() <= kHealRadius)
                healed.push_back(user.uUserSeq);
        });
    SystemPacketSend::BuffSkillMagoTotem(owner.uUserSeq, healed);
}

void CMagoTotem::SlowEnemies(UserInfor& owner)
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr || m_pSpr3d == nullptr)
        return;
    const pf::Float3 at = m_pSpr3d->getPosition3D();
    const float now = Cloud::GameData::GetGameTime();
    const CBuffManager* buffs = CBuffManager::m_pThis;
    users->ForEach(
        [&](UserInfor& user)
        {
            if (IsSameTeam(&user) || (user.uState & kMotionDead) != 0)
                return;
            // A spawn time of 0 means there is no protection to wait for. Otherwise the user can
            // be slowed from the moment the game time reaches the spawn time plus
            // kSpawnProtection.
            if (user.fSpawnTime > 0.0f && user.fSpawnTime + kSpawnProtection > now)
                return;
            if ((ModelPosition(user) - at).length() > kSlowRadius)
                return;
            // This runs on each step, so a user who already carries the debuff is passed over to
            // avoid repeating the request while it lasts.
            if (buffs != nullptr && buffs->CheckBuffFromUserBuffList(user, BUFF_TYPE_TOTEM_SLOW_DEBUFF))
                return;
            SystemPacketSend::DeBuffSkillMagoTotem(owner.uUserSeq, user.uUserSeq);
        });
}

void CMagoTotem::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_pGameScene == nullptr || m_btState == kStateEnding)
        return;
    UserInfor* me = GetSendUser();
    if (me != nullptr && me->uUserSeq == m_uOwnerUserSeq && me->btChar != kHero)
    {
        End();
        return;
    }
    UserInfor* owner = GetOwnerUserInfo();
    m_fHealTime += dt;
    m_fLifeTime += dt;
    if (m_fLifeTime > CharStatusCalculator::GetSkillHoldingTime(kHero))
    {
        End();
        return;
    }
    // The null test matters: with both pointers null the comparison alone would be true, and the
    // owner is dereferenced below.
    const bool ownersClient = owner != nullptr && owner == me;
    if (IsBufSkillState())
    {
        // The opacity climbs from 0 to 255 in 2 s, then starts again at 100, so later pulses take
        // about 1.2 s. It can overshoot by part of a step, and the clamp below keeps a value such
        // as 257 from going past the range of a byte.
        if (m_fCircleOpacity > kOpaque)
            m_fCircleOpacity = kPulseRestart;
        else
            m_fCircleOpacity += dt * kPulsePerSecond;
        if (m_pSprCircle != nullptr)
            m_pSprCircle->setOpacity(static_cast<std::uint8_t>(std::min(m_fCircleOpacity, kOpaque)));
        // An owner missing at SetTotem left the delay at 0: the tick is then due on every step.
        if (m_fHealTime < m_fHealDelay)
            return;
        m_fHealTime = 0.0f;
        // The ring is shown only to viewers of the totem's own team, while the timer restarts for
        // all.
        if (me != nullptr && m_btTeam == me->btTeam)
            RunHealingCoolTimeEffect(true);
        if (ownersClient)
            HealTick(*owner);
        return;
    }
    // Only the slowing kind gets here: its circle stays fully opaque, it has no ring, and it looks
    // for enemies on each step instead of at intervals.
    m_fCircleOpacity = kOpaque;
    if (m_pSprCircle != nullptr)
        m_pSprCircle->setOpacity(static_cast<std::uint8_t>(kOpaque));
    RunHealingCoolTimeEffect(false);
    if (ownersClient)
        SlowEnemies(*owner);
}
