/*
 * Runs a mushroom trap that grows, waits out of the opponents' sight and, once a target comes
 * near, deals damage and a slow in pulses. Its state goes from growing through armed to attacking
 * and ends at removed: Setup arms it, SearchTarget sets it off and ReqDestroy ends it, from
 * whichever state it is in. OnUpdate lets only the owner's client search, hit and ask for the
 * removal; the other clients follow the state with effects and sound. Create comes before Setup,
 * which hangs its actions on the model made there.
 */
#include "Hero/MushMushroom.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kLightMask = 1;
constexpr unsigned int kMotionDead = 16;
constexpr unsigned int kMotionIceLock = 8192;
// The ring is a flat upright sprite: the quarter turn about x lays it down, and the 0.1 lift keeps
// it off the plane of the model's origin.
const pf::Float3 kRingPosition{0.0f, 0.1f, 0.0f};
const pf::Float3 kRingRotation{-90.0f, 0.0f, 0.0f};
constexpr std::uint8_t kOpaque = 255;
// The removal and the owner's show run once each.
constexpr int kTagDestroy = 0x4D44;
constexpr int kTagShow = 0x4D53;

// Kept as strings once, so that a pulse's sound allocates nothing.
const std::string& PoisonSound()
{
    static const std::string file(MushMushroom::kPoisonSound);
    return file;
}

const std::string& DestroySound()
{
    static const std::string file(MushMushroom::kDestroySound);
    return file;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    // The drawn position is preferred; the stored one serves a user who has no model.
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

bool IsDead(const UserInfor& user)
{
    return (user.uState & kMotionDead) != 0;
}

bool HasSlow(const UserInfor& user)
{
    const CBuffManager* buffs = CBuffManager::m_pThis;
    // Without a buff manager everyone counts as not slowed, so Attack then sends the debuff on
    // each pulse.
    return buffs != nullptr && buffs->CheckBuffFromUserBuffList(user, BUFF_TYPE_MUSH_SLOW_DEBUFF);
}

// Whole pulses in an attack clock: a pulse falls on the step whose clock reaches its moment, allowing for
// float steps (thirty steps of 1/30 s make one second).
int PulsesAt(float clock, unsigned char perSecond)
{
    // The negated test also catches a NaN clock, which must not reach the cast to int.
    if (perSecond == 0 || !(clock > 0.0f))
        return 0;
    // At 2 pulses a second a clock of 0.7 gives 1.4, so 1 pulse. A clock a rounding error short of
    // 1.0 also truncates to 1, and the check against (1 + 1) / 2 = 1.0 then lifts it to 2.
    int pulses = static_cast<int>(clock * static_cast<float>(perSecond));
    if (pf::TimeReached(clock, static_cast<double>(pulses + 1) / perSecond))
        ++pulses;
    return pulses;
}
} // namespace

const pf::Rgb8 MushMushroom::kTeamColours[2] = {{162, 3, 164}, {3, 162, 3}};

MushMushroom* MushMushroom::Create()
{
    MushMushroom* mushroom = CreateKind<MushMushroom>(nullptr);
    if (mushroom == nullptr)
        return nullptr;
    // If the model can't be created the mushroom is still returned, without a node;
    // StartDestroyAction then removes it at once.
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        mushroom->m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(kModelScale);
        model->setLightMask(kLightMask);
        // Hidden because the growing model plays first; Setup brings this one into view later.
        model->setVisible(false);
        mushroom->SetSprite3D(model);
    }
    mushroom->m_nState = kStateGrowing;
    mushroom->m_fLifeTime = CharStatusCalculator::GetSkillHoldingTime(kHero);
    mushroom->m_sDamage = CharStatusCalculator::GetSkillDamage(kHero);
    mushroom->m_sMaxHP = CharStatusCalculator::GetSkillObjectMaxHP(kHero);
    mushroom->m_btAttackPerSec = kAttackPerSec;
    const float attackRange = CharStatusCalculator::GetSkillObjectAttackRange(kHero);
    // Ranges are compared with squared distances, so the root gives the radius: a range value of 9
    // makes the scale 3 times kRingScalePerUnit. The floor at 0 keeps a negative value from
    // turning the root into NaN.
    mushroom->m_fRingScale = kRingScalePerUnit * std::sqrt(attackRange > 0.0f ? attackRange : 0.0f);
    // Comes last because the ring needs the model as its parent and the scale worked out just
    // above.
    mushroom->CreateRangeSprite();
    return mushroom;
}

MushMushroom* MushMushroom::Create(pf::LayerNode* layer)
{
    MushMushroom* mushroom = Create();
    if (mushroom != nullptr)
        mushroom->SetParentLayer(layer);
    return mushroom;
}

MushMushroom::~MushMushroom()
{
    DropNodes();
}

bool MushMushroom::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

void MushMushroom::Clear()
{
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_nState = 0;
    m_sDamage = 0;
    m_pSpr3dAni = nullptr;
    m_fLifeTime = 0.0f;
    m_fAttackTime = 0.0f;
    m_btAttackPerSec = kAttackPerSec;
}

void MushMushroom::Release()
{
    // Done first, while the entity id that finds the entry is still in place.
    LeaveOwnersSet();
    // A pending removal or show must not call into a mushroom that is already gone.
    if (m_pSpr3d != nullptr)
    {
        m_pSpr3d->stopActionByTag(kTagDestroy);
        m_pSpr3d->stopActionByTag(kTagShow);
    }
    DropNodes();
    Clear();
    CEntityObject::Release();
    // The reference goes last, so that the model node outlives the base class's release.
    m_model.reset();
}

// Runs from both Release and the destructor. Each reference is emptied once its node is detached,
// so a second call finds nothing left to do.
void MushMushroom::DropNodes()
{
    // The growing model would otherwise stay hidden in the layer for the rest of the battle.
    if (m_growModel)
    {
        m_growModel->stopAllActions();
        if (m_growModel->getParent() != nullptr)
            m_growModel->removeFromParent();
        m_growModel.reset();
    }
    m_pSpr3dAni = nullptr;
    // The effect manager keeps its nodes until they are removed from it.
    EffectManager* effects = Manager::Effect();
    if (m_ring)
    {
        // The reference is let go only after the node has left both the effect manager and its
        // parent, since it keeps the node alive through these steps.
        pf::ImageNode* ring = m_ring.get();
        if (effects != nullptr)
            effects->RemoveEffect(ring);
        if (m_ring->getParent() != nullptr)
            m_ring->removeFromParent();
        m_ring.reset();
    }
    if (m_begin)
    {
        pf::Billboard* begin = m_begin.get();
        if (effects != nullptr)
            effects->RemoveEffect(begin);
        if (m_begin->getParent() != nullptr)
            m_begin->removeFromParent();
        m_begin.reset();
    }
    m_pSprRange = nullptr;
    m_pBillBegin = nullptr;
}

void MushMushroom::CreateRangeSprite()
{
    if (m_pSpr3d == nullptr)
        return;
    if (EffectManager* effects = Manager::Effect())
    {
        // Made only while the plain pointer is empty, so a repeated call adds no second ring; the
        // begin effect below follows the same rule.
        if (m_pSprRange == nullptr)
            if (pf::ImageNode* ring = effects->CreateEffect<pf::Sprite>(EffectHelper::MUSHROOM_RANGE))
            {
                m_ring = ring;
                ring->setScale(m_fRingScale);
                ring->setPosition3D(kRingPosition);
                ring->setRotation3D(kRingRotation);
                ring->setOpacity(kOpaque);
                ring->setVisible(false);
                m_pSpr3d->addChild(ring);
                ring->setCameraMask(m_pSpr3d->getCameraMask());
                m_pSprRange = ring;
            }
    }
    if (m_pBillBegin == nullptr)
        if (pf::Billboard* begin = UtilEffect::Skill::CreateBeginEffect(kHero, 0))
        {
            m_begin = begin;
            begin->setVisible(false);
            m_pSpr3d->addChild(begin);
            m_pBillBegin = begin;
        }
}

void MushMushroom::CreateHPUI()
{
    CreateTeamHPBar(m_btTeam);
}

void MushMushroom::UpdateHPUI()
{
    UpdateTeamHPBar(m_btTeam);
}

void MushMushroom::SetOpacity(std::uint8_t value)
{
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setOpacity(value);
    if (m_pHPBoard != nullptr)
        m_pHPBoard->setOpacity(value);
    if (m_pHPGauge != nullptr)
        m_pHPGauge->setOpacity(value);
    if (m_pHPFrame != nullptr)
        m_pHPFrame->setOpacity(value);
}

// A growing mushroom gets its growing model and its delayed show, then becomes armed even if a
// node is missing. A later call while armed only settles whether the local player sees the model,
// and in the other states only the opacity is set.
void MushMushroom::Setup()
{
    UserInfor* me = GetSendUser();
    const bool mine = IsSameTeam(me);
    if (m_nState == kStateGrowing)
    {
        if (m_pSpr3d != nullptr && m_pParentLayer != nullptr && !m_growModel)
            if (pf::ModelNode* grow = pf::ModelNode::create(kGrowFile))
            {
                m_growModel = grow;
                m_pSpr3dAni = grow;
                grow->setPosition3D(m_pSpr3d->getPosition3D());
                grow->setScale(kModelScale);
                grow->setLightMask(kLightMask);
                m_pParentLayer->addChild(grow);
                grow->setCameraMask(m_pParentLayer->getCameraMask());
                std::vector<pf::TimedAction*> steps;
                // If the clip can't be made, the sequence holds nothing but the Hide and the
                // growing model vanishes at once.
                if (Animate3DExtends* clip = Animate3DExtends::create(pf::Clip3D::create(kGrowFile)))
                    steps.push_back(clip);
                steps.push_back(pf::Hide::create());
                grow->runAction(pf::Sequence::create(steps));
            }
        // On an opponent's client no show is scheduled, so the model stays hidden as Create left
        // it.
        if (mine && m_pSpr3d != nullptr && m_pSpr3d->getActionByTag(kTagShow) == nullptr)
        {
            pf::Action* show = pf::Sequence::create({pf::Delay::create(kShowDelay), pf::Show::create()});
            show->setTag(kTagShow);
            m_pSpr3d->runAction(show);
        }
        m_nState = kStateArmed;
        ReportState();
    }
    else if (m_nState == kStateArmed && m_pSpr3d != nullptr)
        m_pSpr3d->setVisible(mine);
    SetOpacity(kOpaque);
}

void MushMushroom::ReportState()
{
    // The shooting range has no server to tell.
    if (!Mode::SingleTraining::IsIn(m_pGameScene))
        SendChangeStateEntityObject();
}

void MushMushroom::LeaveOwnersSet()
{
    // Erasing an id that is not in the set does nothing, so the calls from SearchTarget,
    // ReqDestroy and Release may follow one another.
    if (UserInfor* me = GetSendUser())
        me->setMushroomId.erase(static_cast<int>(m_uEntityId));
}

void MushMushroom::PlayTriggerEffects()
{
    // Team 0 takes the first colour and any other value the second, which keeps the index inside
    // the two entries.
    const pf::Rgb8& colour = kTeamColours[m_btTeam == 0 ? 0 : 1];
    if (m_pBillBegin != nullptr)
    {
        m_pBillBegin->setVisible(true);
        m_pBillBegin->setScale(kBeginScale);
        m_pBillBegin->setColor(colour);
        m_pBillBegin->setPosition3D(pf::Float3{});
        EffectManager::PlayEffect(m_pBillBegin, pf::Float3{});
    }
    if (m_pSprRange != nullptr)
    {
        m_pSprRange->setVisible(true);
        m_pSprRange->setColor(colour);
        EffectManager::PlayEffect(m_pSprRange, pf::Float3{});
    }
}

void MushMushroom::PlayPoisonSound()
{
    if (m_pSpr3d == nullptr)
        return;
    const float hearing = 2.0f * CharStatusCalculator::GetSkillObjectAttackRange(kHero);
    GameSoundMgr::s_inst.Play(PoisonSound(), m_pSpr3d->getPosition3D(), hearing);
}

// Returns true on a step that reaches a new pulse. At 2 a second, going from 0.4 to 0.6 raises the
// count from 0 to 1 and returns true, while 0.6 to 0.9 leaves it at 1. A step that spans two
// pulses still gives a single true.
bool MushMushroom::AdvanceAttackClock(float dt)
{
    const int before = PulsesAt(m_fAttackTime, m_btAttackPerSec);
    m_fAttackTime += dt;
    return PulsesAt(m_fAttackTime, m_btAttackPerSec) > before;
}

void MushMushroom::SearchTarget(float squaredRange)
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return;
    GameScene& scene = *m_pGameScene;
    const pf::Float3 from = m_pSpr3d->getPosition3D();
    UserInfor* found = nullptr;
    // Returning true moves on to the next user and false ends the walk, so the first match in list
    // order is taken, not the nearest. With a squared range of 9, a user 2.9 away passes (8.41)
    // and one exactly 3 away does not.
    users->ForEachIf(
        [&](UserInfor& user)
        {
            if (!scene.CanAtkWithoutVisible(me, &user) ||
                !((ModelPosition(user) - from).lengthSquared() < squaredRange) || IsDead(user))
                return true;
            found = &user;
            return false;
        });
    if (found == nullptr)
        return;
    // The one who sets it off gets the debuff afresh.
    if (HasSlow(*found))
        SystemPacketSend::SendDestroyBuff(*found, BUFF_TYPE_MUSH_SLOW_DEBUFF);
    SystemPacketSend::DeBuffSkillMushMushroom(m_uOwnerUserSeq, found->uUserSeq, true);
    if (m_nState != kStateArmed)
        return;
    m_nState = kStateAttacking;
    ReportState();
    PlayTriggerEffects();
    // Gone off, it no longer counts among the owner's standing mushrooms.
    LeaveOwnersSet();
}

void MushMushroom::Attack()
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return;
    const pf::Float3 from = m_pSpr3d->getPosition3D();
    const float range = CharStatusCalculator::GetSkillObjectAttackRange(kHero);
    // Unlike the search, this reaches everyone in range, using the attack range with the same
    // strict squared comparison.
    users->ForEach(
        [&](UserInfor& user)
        {
            if (IsSameTeam(&user) || IsDead(user) || !((ModelPosition(user) - from).lengthSquared() < range))
                return;
            SystemPacketSend::HitUser(*me, kHitKind, user, pf::Float3{}, m_sDamage, 0.0f);
            // Users already slowed are left alone, so the pulses don't keep sending the debuff to
            // them.
            if (!HasSlow(user))
                SystemPacketSend::DeBuffSkillMushMushroom(m_uOwnerUserSeq, user.uUserSeq, false);
        });
}

void MushMushroom::ReqDestroy()
{
    // Set before the request goes out: the owner's later updates return early on this state, so
    // they don't ask again.
    m_nState = kStateRemoved;
    if (Mode::SingleTraining::IsIn(m_pGameScene))
    {
        // May remove the mushroom once its delay is over: nothing of it is read after this.
        StartDestroyAction();
        return;
    }
    // In a match this only asks for the removal; the destroy action is not started from here.
    LeaveOwnersSet();
    SendDestroyEntityObject();
}

void MushMushroom::StartDestroyAction()
{
    if (m_pSpr3d == nullptr)
    {
        // Nothing to wait on: the mushroom goes at once.
        DestroyMySelf();
        return;
    }
    // A removal already under way is left to finish, since restarting would add a second
    // DestroyMySelf call.
    if (m_pSpr3d->getActionByTag(kTagDestroy) != nullptr)
        return;
    m_pSpr3d->stopActionByTag(kTagShow);
    // The Show comes first so that players from whom the mushroom was hidden also see it go. The
    // callback holds a bare this, so the action must be stopped by its tag before the mushroom is
    // freed, as Release does.
    pf::Action* removal = pf::Sequence::create({pf::Show::create(), pf::Delay::create(kDestroyDelay),
                                                pf::Call::create([this] { DestroyMySelf(); })});
    removal->setTag(kTagDestroy);
    m_pSpr3d->runAction(removal);
    GameSoundMgr::s_inst.Play(DestroySound(), m_pSpr3d->getPosition3D(), kDestroySoundRange);
}

void MushMushroom::SetInvisibleObjectByTeamChange(UserInfor* user, bool show)
{
    if (user == nullptr || m_pSpr3d == nullptr)
        return;
    // The given user's own team sees the mushroom whatever show says; for the other team show
    // decides. Once attacking it has given itself away and stays visible to both.
    if (m_nState == kStateArmed || m_nState == kStateRemoved)
        m_pSpr3d->setVisible(IsSameTeam(user) ? true : show);
    else if (m_nState == kStateAttacking)
        m_pSpr3d->setVisible(true);
}

void MushMushroom::SetInvisibleObjectByRecon(UserInfor* user, bool show)
{
    if (user == nullptr || m_pSpr3d == nullptr)
        return;
    if (m_nState != kStateArmed && m_nState != kStateRemoved)
        return;
    if (IsSameTeam(user))
        return;
    // The change applies only where the local player is on the given user's team, so one side's
    // recon reveals nothing to the other.
    const UserInfor* me = GetSendUser();
    if (me != nullptr && UtilTeam::IsSameTeam(user, me))
        m_pSpr3d->setVisible(show);
}

void MushMushroom::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_pGameScene == nullptr)
        return;
    // Starts the effects on clients that learn of the attack through the state. Moving the clock
    // off 0 keeps this from repeating. The owner's client normally skips it, because the step that
    // sets the mushroom off also advances the clock further down.
    if (m_nState == kStateAttacking && m_fAttackTime == 0.0f)
    {
        m_fAttackTime = dt;
        PlayTriggerEffects();
    }
    if (IsOwnersClient())
    {
        if (m_nState == kStateRemoved)
            return;
        const UserInfor* me = GetSendUser();
        // The lifetime stands still while growing, then runs through both the armed and the
        // attacking state, so it can end an attack early.
        if (m_nState != kStateGrowing)
            m_fLifeTime -= dt;
        if (me->btChar != kHero || m_fLifeTime < 0.0f)
        {
            ReqDestroy();
            return;
        }
        // The owner's death or ice lock cancels the mushroom only while it grows; once armed, it
        // outlasts both.
        if (m_nState == kStateGrowing && (me->uState & (kMotionDead | kMotionIceLock)) != 0)
        {
            ReqDestroy();
            return;
        }
        // Searching before the attack check lets the step that sets the mushroom off count as the
        // first step of its attack clock.
        if (m_nState == kStateArmed)
            SearchTarget(CharStatusCalculator::GetSkillObjectDetectRange(kHero));
        if (m_nState == kStateAttacking && AdvanceAttackClock(dt))
        {
            Attack();
            PlayPoisonSound();
            // Checked only on a pulse and after its hits. With a duration of 3 s and 2 pulses a
            // second, the pulse at 3.0 lets the attack go on, and the one at 3.5 still hits before
            // the mushroom is removed.
            const float duration = ReferenceManager::Character.GetArg4(kHero);
            // Past the duration by more than a float step's error.
            if (!pf::TimeReached(duration, m_fAttackTime))
            {
                ReqDestroy();
                return;
            }
        }
    }
    else if (m_nState == kStateAttacking && AdvanceAttackClock(dt))
        PlayPoisonSound();
    if (m_pSpr3d == nullptr)
        return;
    // This only ever reveals the model; hiding it again is left to Setup and the two
    // SetInvisibleObject methods.
    if (m_nState == kStateAttacking || m_nState == kStateRemoved || IsElectrified())
        m_pSpr3d->setVisible(true);
}
