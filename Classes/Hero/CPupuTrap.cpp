/*
 * Runs one trap through its three states: placing, armed and finished. Create loads the model and
 * the hero's default values, then Setup, which relies on the team, state, position and layer
 * already being set, dresses it for the local user and prepares the destroy flash. On the owner's
 * client OnUpdate counts the life of a trap that is no longer being placed and, while it is armed,
 * calls SearchTarget. Both ways out set kStateFinished first; the training range then plays the
 * destroy sequence locally, while other modes send a request to destroy the entity.
 */
#include "Hero/CPupuTrap.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr std::uint32_t kLightMask = 1;
// Motion bits that end a trap still being placed: dead, ice-locked.
constexpr unsigned int kMotionDead = 16;
constexpr unsigned int kMotionIceLock = 8192;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
// The destroy sequence's tag: it runs once.
constexpr int kTagDestroy = 0x5054;

// Four 350 x 250 frames in two rows, played once at 0.04 s a frame.
constexpr pf::Rect2 kFlashFrames[] = {
    {0, 0, 350, 250}, {350, 0, 350, 250}, {0, 250, 350, 250}, {350, 250, 350, 250}};
const pf::Float2 kFlashPivot{165.0f, 249.0f};
constexpr float kFlashScale = 0.18f;
// Four frames at 0.04 s take 0.16 s, so the flash ends well inside the 0.5 s of kDestroyDelay,
// before the trap is removed.
constexpr float kFlashFrameDelay = 0.04f;

// The string is built on the first call and then reused, so playing the sound makes no new string
// each time.
const std::string& DestroySound()
{
    static const std::string file(CPupuTrap::kDestroySound);
    return file;
}

// The diffuse texture of the file's material at index on the model; nothing when either is missing.
void ApplyMaterialTexture(pf::ModelNode* model, const char* file, std::size_t index)
{
    if (model == nullptr)
        return;
    const pf::ModelData* data = pf::ModelDataCache::Get().Find(file);
    const pf::MaterialRecord* material = data != nullptr ? data->MaterialAt(index) : nullptr;
    const pf::TextureRecord* texture =
        material != nullptr ? material->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
    if (texture != nullptr)
        model->setTexture(texture->file);
}

// Stays squared to spare the square root, so results may only be compared with the squared limits:
// 10 units is 100, 17.5 is 306.25 and 27.5 is 756.25.
float SquaredDistance(const pf::Float3& a, const pf::Float3& b)
{
    return (a - b).lengthSquared();
}
} // namespace

CPupuTrap* CPupuTrap::Create()
{
    CPupuTrap* trap = CreateKind<CPupuTrap>(nullptr);
    if (trap == nullptr)
        return nullptr;
    // A model that fails to load does not fail the call. The trap is returned without one, which
    // is why the other methods test m_pSpr3d before they use it.
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        trap->m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(kModelScale);
        model->setLightMask(kLightMask);
        // Hidden from the start, so that no client shows the trap before Setup has decided who may
        // see it.
        model->setVisible(false);
        trap->SetSprite3D(model);
    }
    // Set only after CreateKind, because Initialize runs Clear and would wipe these values. The
    // life and damage are the hero's defaults; Setup replaces the damage when there is a local
    // user.
    trap->m_nState = kStatePlacing;
    trap->m_fLifeTime = CharStatusCalculator::GetSkillHoldingTime(kHero);
    trap->m_sDamage = CharStatusCalculator::GetSkillDamage(kHero);
    trap->m_sMaxHP = CharStatusCalculator::GetSkillObjectMaxHP(kHero);
    return trap;
}

CPupuTrap* CPupuTrap::Create(pf::LayerNode* layer)
{
    CPupuTrap* trap = Create();
    if (trap != nullptr)
        trap->SetParentLayer(layer);
    return trap;
}

CPupuTrap::~CPupuTrap()
{
    DropDestroyFlash();
}

bool CPupuTrap::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Only resets the fields and frees nothing. The flash's animation and the placing model must be
// let go before this, since their pointers are lost here.
void CPupuTrap::Clear()
{
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_nState = 0;
    m_fLifeTime = 0.0f;
    m_sDamage = 0;
    m_pSpr3dAni = nullptr;
    m_pBillDestroy = nullptr;
}

void CPupuTrap::Release()
{
    // Has to come before Clear, which would null m_pBillDestroy and leave the animation's extra
    // reference unreleased.
    DropDestroyFlash();
    // A pending removal must not call into a trap that is already gone.
    if (m_pSpr3d != nullptr)
        m_pSpr3d->stopActionByTag(kTagDestroy);
    // The placing model lives in the battle layer, not under the trap's model.
    if (m_pSpr3dAni != nullptr)
    {
        m_pSpr3dAni->stopAllActions();
        if (m_pSpr3dAni->getParent() != nullptr)
            m_pSpr3dAni->removeFromParent();
    }
    Clear();
    CEntityObject::Release();
    // The references are dropped last, so both models outlive the base class's own release.
    m_model.reset();
    m_aniModel.reset();
}

// The flash's user data holds the animation with a reference of its own, which is given back here.
// The action is stopped and unlinked before the release, so the flash never points at a freed
// action. Nulling the pointer makes a second call, from the destructor after Release, do nothing.
void CPupuTrap::DropDestroyFlash()
{
    if (m_pBillDestroy == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(m_pBillDestroy->getUserData()))
    {
        m_pBillDestroy->stopAction(action);
        m_pBillDestroy->setUserData(nullptr);
        action->release();
    }
    m_pBillDestroy = nullptr;
}

bool CPupuTrap::IsSameTeam(UserInfor* user)
{
    return CEntityObject::IsSameTeam(user);
}

void CPupuTrap::CreateHPUI()
{
    CreateTeamHPBar(m_btTeam);
}

void CPupuTrap::UpdateHPUI()
{
    UpdateTeamHPBar(m_btTeam);
}

void CPupuTrap::SetModelVisible(bool on)
{
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setVisible(on);
}

void CPupuTrap::Setup()
{
    UserInfor* me = GetSendUser();
    // Replaces the hero's default from Create with the damage worked out for this user.
    if (me != nullptr)
        m_sDamage = CharStatusCalculator::GetSkillDamage(*me);
    if (m_nState == kStatePlacing)
    {
        // A repeated Setup keeps the placing model it already has instead of laying a second one
        // over it.
        if (m_pSpr3dAni == nullptr)
            if (pf::ModelNode* ani = pf::ModelNode::create(kAniModelFile))
            {
                m_aniModel = ani;
                m_pSpr3dAni = ani;
                ani->setPosition3D(GetModelPosition());
                ani->setRotation3D(pf::Float3{});
                ani->setScale(kModelScale);
                ani->setLightMask(kLightMask);
                if (m_pParentLayer != nullptr)
                {
                    m_pParentLayer->addChild(ani);
                    // The layer's camera mask is copied so that the cameras drawing the layer draw
                    // this model too.
                    ani->setCameraMask(m_pParentLayer->getCameraMask());
                }
                // Stays null when the clip or its action cannot be made. The placing model is then
                // hidden at once, as nothing would hide it later and it would stand there frozen.
                Animate3DExtends* play = nullptr;
                if (pf::Clip3D* clip = pf::Clip3D::create(kAniModelFile))
                    play = Animate3DExtends::create(clip);
                if (play != nullptr)
                    ani->runAction(pf::Sequence::create({play, pf::Hide::create()}));
                else
                    ani->setVisible(false);
            }
        // The other team never sees it being laid.
        if (m_pSpr3d != nullptr && IsSameTeam(me))
            m_pSpr3d->runAction(pf::Sequence::create({pf::Delay::create(kShowDelay), pf::Show::create()}));
    }
    else if (m_nState == kStateArmed)
        SetModelVisible(IsSameTeam(me));
    // Comes after the placing model is made, so that both models get the team's texture.
    SetMaterialOnTeam();
    SetOpacity(255);
    CreateAction();
}

// Team 0 takes material 1 of the trap's file and material 0 of the placing file; any other team
// value takes the opposite pair. A missing material leaves the model's texture as it was.
void CPupuTrap::SetMaterialOnTeam()
{
    // The trap's file lists the team-1 material first, the placing file the team-0 one.
    ApplyMaterialTexture(m_pSpr3d, kModelFile, m_btTeam == 0 ? 1 : 0);
    ApplyMaterialTexture(m_pSpr3dAni, kAniModelFile, m_btTeam == 0 ? 0 : 1);
}

// The placing model is not touched. Parts of the health bar may be absent, so each is tested on
// its own.
void CPupuTrap::SetOpacity(unsigned char value)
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

// Makes at most one flash, so Setup may call it again. As a child of the model it moves with the
// trap, and it stays hidden until StartDestroyAction runs its animation.
void CPupuTrap::CreateAction()
{
    if (m_pSpr3d == nullptr || m_pBillDestroy != nullptr)
        return;
    pf::Billboard* flash = CEffectMgr::CreateBillBoard(kFlashAtlas, kFlashFrames, kFlashPivot, kFlashScale, 4,
                                                       kFlashFrameDelay, false);
    if (flash == nullptr)
        return;
    flash->setVisible(false);
    m_pSpr3d->addChild(flash);
    m_pBillDestroy = flash;
}

void CPupuTrap::StartDestroyAction()
{
    if (m_pSpr3d == nullptr)
    {
        // Nothing to wait on: the trap goes at once.
        DestroyMySelf();
        // DestroyMySelf may have ended the trap, so nothing of it is read after the call.
        return;
    }
    // A sequence already under way is left alone; starting another would replay the sound and ask
    // for the removal twice.
    if (m_pSpr3d->getActionByTag(kTagDestroy) != nullptr)
        return;
    if (m_pBillDestroy != nullptr)
        if (auto* animation = static_cast<pf::Action*>(m_pBillDestroy->getUserData()))
        {
            m_pBillDestroy->setVisible(true);
            // Clears whatever the flash is running before the kept animation starts, so the same
            // action is not added twice.
            m_pBillDestroy->stopAllActions();
            m_pBillDestroy->runAction(animation);
        }
    // Show comes first because the model may be hidden from the enemy team, and the flash, being
    // its child, would stay unseen with it. The delay then leaves time for the flash before the
    // trap goes.
    pf::Action* removal = pf::Sequence::create({pf::Show::create(), pf::Delay::create(kDestroyDelay),
                                                pf::Call::create([this] { DestroyMySelf(); })});
    removal->setTag(kTagDestroy);
    m_pSpr3d->runAction(removal);
    GameSoundMgr::s_inst.Play(DestroySound(), m_pSpr3d->getPosition3D(), kSoundRange);
}

// While the trap is being placed the call is ignored, so it cannot upset the delayed show that
// Setup started. Otherwise the user's own team sees the trap whatever show says, and the other
// team sees it only with show.
void CPupuTrap::SetInvisibleObjectByTeamChange(UserInfor* user, bool show)
{
    if (user == nullptr || (m_nState != kStateArmed && m_nState != kStateFinished))
        return;
    SetModelVisible(IsSameTeam(user) || show);
}

// Recon by the trap's own team changes nothing, as that team sees it anyway. For an enemy's recon
// only clients whose local user is on that enemy's team switch the model.
void CPupuTrap::SetInvisibleObjectByRecon(UserInfor* user, bool show)
{
    if (user == nullptr || (m_nState != kStateArmed && m_nState != kStateFinished))
        return;
    if (IsSameTeam(user))
        return;
    const UserInfor* me = GetSendUser();
    if (me != nullptr && UtilTeam::IsSameTeam(user, me))
        SetModelVisible(show);
}

// The limits are exclusive and fractions are cut off. With a damage of 50, a squared distance of
// 99 gives 50, exactly 100 gives 37 (from 37.5), 400 gives 25, and 756.25 gives 0.
short CPupuTrap::BandDamage(short damage, float squaredDistance)
{
    if (squaredDistance < kFullBandSquared)
        return damage;
    if (squaredDistance < kThreeQuarterBandSquared)
        return static_cast<short>(static_cast<float>(damage) * 0.75f);
    if (squaredDistance < kHalfBandSquared)
        return static_cast<short>(static_cast<float>(damage) * 0.5f);
    return 0;
}

void CPupuTrap::Remove()
{
    // Set before anything is sent or started, so OnUpdate stops here from the next frame on and
    // the end is not asked for again.
    m_nState = kStateFinished;
    if (Mode::SingleTraining::IsIn(m_pGameScene))
        // May remove the trap at once: nothing of it is read after this.
        StartDestroyAction();
    else
        SendDestroyEntityObject();
}

// Works in two passes: the first only asks whether something attackable is within 10 units, the
// second collects everyone within 27.5 units. A user at 20 units therefore does not set the trap
// off, but is hurt once somebody else does.
void CPupuTrap::SearchTarget()
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return;
    GameScene& scene = *m_pGameScene;
    const pf::Float3 at = m_pSpr3d->getPosition3D();

    bool triggered = false;
    users->ForEachIf(
        [&](UserInfor& user)
        {
            if (user.pCharModel == nullptr || !scene.CanAtkWithoutVisible(me, &user))
                return true;
            triggered = SquaredDistance(user.pCharModel->getPosition3D(), at) < kTriggerSquared;
            // Returning false ends the walk at the first user in range; going on would let a
            // later, distant user overwrite triggered.
            return !triggered;
        });
    pf::ModelNode* snail = nullptr;
    const unsigned char mode = Cloud::MapData::GetMode();
    // The snail exists only in the escort modes, and the one asked for is the other team's.
    if (mode == kModeEscort || mode == kModeEscortNight)
        if (Mode::Escort* escort = Mode::Mgr::GetEscort())
            snail = escort->GetSnailSprite(m_btTeam == 0 ? 1 : 0);
    const bool snailHit = snail != nullptr && SquaredDistance(snail->getPosition3D(), at) < kTriggerSquared;
    if (!triggered && !snailHit)
        return;

    // Everything is gathered before anything is sent: an answer may remove users, objects or the trap.
    const short damage = m_sDamage;
    // Plain copies and ids are kept instead of pointers, so the sending below need not read the
    // trap or a user that has gone meanwhile.
    const unsigned char team = m_btTeam;
    const std::uint32_t mySeq = me->uUserSeq;
    const std::uint32_t selfId = m_uEntityId;
    const bool inRange = Mode::SingleTraining::IsIn(&scene);
    std::vector<std::pair<std::uint32_t, short>> victims;
    users->ForEach(
        [&](UserInfor& user)
        {
            if (user.pCharModel == nullptr || !scene.CanAtkWithoutVisible(me, &user))
                return;
            const float d = SquaredDistance(user.pCharModel->getPosition3D(), at);
            // The same limit as the last band in BandDamage, so nobody is listed merely to take 0
            // for being out of reach.
            if (d < kHalfBandSquared)
                victims.emplace_back(user.uUserSeq, BandDamage(damage, d));
        });
    std::vector<std::pair<std::uint32_t, short>> objects;
    if (CEntityObjectMgr* objectRegistry = CEntityObjectMgr::m_pThis)
    {
        std::vector<CEntityObject*> found;
        objectRegistry->GetEnemyEntityObjectsInDistance(me, this, CEntityObjectMgr::kTrapSquaredReach, false,
                                                        found);
        for (CEntityObject* object : found)
            objects.emplace_back(object->GetEntityId(),
                                 BandDamage(damage, SquaredDistance(object->GetModelPosition(), at)));
    }

    // Marked finished before the first send, so a hit that leads back here finds the trap already
    // spent.
    m_nState = kStateFinished;
    if (!inRange)
        SendDestroyEntityObject();

    pf::Float3 point = at;
    for (const auto& victim : victims)
    {
        // Both users are looked up again for each hit, because an earlier one may have removed
        // either of them.
        UserInfor* user = scene.FindUser(victim.first);
        UserInfor* attacker = scene.FindUser(mySeq);
        if (user == nullptr || attacker == nullptr)
            continue;
        if (inRange)
        {
            // ProcessDamage fills in the health and barrier parts, which Damage then applies
            // locally; no packet carries the hit in the range.
            short hp = 0;
            short barrier = 0;
            scene.ProcessDamage(user, victim.second, hp, barrier);
            scene.Damage(user, hp, barrier, kHitKind, &point, attacker, 0.0f, 0);
        }
        else
            SystemPacketSend::HitUserFromPuPuTrap(*attacker, *user, point, victim.second);
    }
    // The full damage needs no band: the snail counts as hit only inside the 10-unit trigger,
    // which is also the full band.
    if (snailHit && !inRange)
        SystemPacketSend::HitSnailFromPuPuTrap(team, point, damage);
    for (const auto& entry : objects)
    {
        CEntityObject* object = CEntityObjectMgr::m_pThis != nullptr
                                    ? CEntityObjectMgr::m_pThis->FindEntityObject(entry.first)
                                    : nullptr;
        UserInfor* attacker = scene.FindUser(mySeq);
        if (object != nullptr && attacker != nullptr)
            object->SendGetHurt(attacker, kHitKind, entry.second, point, 0.0f);
    }
    // Last: the range removes the trap at once when it has nothing to wait on.
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    // Finds the trap by its copied id and compares addresses only, so a trap removed by the hits
    // above is not started on its destroy sequence.
    if (inRange && registry != nullptr && registry->FindEntityObject(selfId) == this)
        StartDestroyAction();
}

void CPupuTrap::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_pGameScene == nullptr)
        return;
    if (IsOwnersClient())
    {
        if (m_nState == kStateFinished)
            return;
        // The holding time starts to run only once placing is over.
        if (m_nState != kStatePlacing)
            m_fLifeTime -= dt;
        const UserInfor* me = GetSendUser();
        const bool placingEnds =
            m_nState == kStatePlacing && (me->uState & (kMotionDead | kMotionIceLock)) != 0;
        // Three things end the trap early or on time: the owner has changed hero, the life has
        // fallen below zero, or the owner died or was ice-locked while still placing it. Once
        // armed, the trap outlasts its owner's death.
        if (me->btChar != kHero || m_fLifeTime < 0.0f || placingEnds)
        {
            Remove();
            // Remove can destroy the trap at once in the training range, so the update must not go
            // on to the code below.
            return;
        }
        if (m_nState == kStateArmed)
        {
            SearchTarget();
            if (m_nState == kStateFinished)
                return;
        }
    }
    // The electric debuff shows the trap to everyone.
    if (IsElectrified())
        SetModelVisible(true);
}
