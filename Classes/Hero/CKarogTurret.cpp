/*
 * Drives a placed turret through the states in m_nState. OnUpdate is the hub: on the owner's
 * client it runs SearchTarget and ShootTarget, and on any client it keeps the shot clock
 * m_fLastShootTime and plays the shot sound. The target is kept as a sequence number, not a
 * pointer, so ShootTarget looks the user up afresh for each shot and falls back to searching
 * through LoseTarget. Hits are applied locally in the shooting range and sent as packets
 * elsewhere. The destroy flash hangs on the model with a kept animation that has to be let go
 * before the model is.
 */
#include "Hero/CKarogTurret.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/SkillObjectShot.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "System/SystemShotLine.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilCollision.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <limits>
#include <string>

namespace
{
constexpr std::uint32_t kLightMask = 1;
// The destroy sequence's tag: it runs once.
constexpr int kTagDestroy = 0x4B54;

// Four 250 x 220 frames in a row at y 400, played once at 0.05 s a frame.
constexpr pf::Rect2 kFlashFrames[] = {
    {0, 400, 250, 220}, {250, 400, 250, 220}, {500, 400, 250, 220}, {750, 400, 250, 220}};
const pf::Float2 kFlashPivot{120.0f, 619.0f};
constexpr float kFlashScale = 0.12f;
constexpr float kFlashFrameDelay = 0.05f;

const pf::RgbaF kLineFreeze{0.0f, 0.56f, 1.0f, 1.0f};
const pf::RgbaF kLineDefault{1.0f, 1.0f, 0.0f, 1.0f};

// Kept as strings once, so that a shot's sound allocates nothing.
const std::string& ShotSound()
{
    static const std::string file(CKarogTurret::kShotSound);
    return file;
}

const std::string& DestroySound()
{
    static const std::string file(CKarogTurret::kDestroySound);
    return file;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

} // namespace

CKarogTurret* CKarogTurret::Create()
{
    // Initialize ends in Clear, which zeroes the state, damage and flash pointer, so the values
    // below can only be set after this call.
    CKarogTurret* turret = CreateKind<CKarogTurret>(nullptr);
    if (turret == nullptr)
        return nullptr;
    // A model that fails to load does not fail the creation: the turret is returned without one,
    // which is why the search, the shot and the destroy action test m_pSpr3d first.
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        turret->m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(kModelScale);
        model->setLightMask(kLightMask);
        if (pf::MeshPart* point = model->getMeshByName(kShotPointMesh))
            point->setVisible(false);
        turret->SetSprite3D(model);
    }
    turret->m_nState = kStatePlacing;
    turret->m_sDamage = CharStatusCalculator::GetSkillDamage(kHero);
    turret->m_sMaxHP = CharStatusCalculator::GetSkillObjectMaxHP(kHero);
    // Has to follow SetSprite3D, because the flash is attached to m_pSpr3d.
    turret->CreateAction();
    return turret;
}

CKarogTurret* CKarogTurret::Create(pf::LayerNode* layer)
{
    CKarogTurret* turret = Create();
    if (turret != nullptr)
        turret->SetParentLayer(layer);
    return turret;
}

CKarogTurret::~CKarogTurret()
{
    DropDestroyFlash();
}

bool CKarogTurret::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// Only forgets the flash pointer and does not release its kept animation, so a turret with a flash
// has to go through DropDestroyFlash first, as Release does.
void CKarogTurret::Clear()
{
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_nState = 0;
    m_dwTargetUserSeq = 0;
    m_sDamage = 0;
    m_fLastShootTime = 0.0f;
    m_pBillDestroy = nullptr;
}

void CKarogTurret::Release()
{
    DropDestroyFlash();
    // A pending removal must not call into a turret that is already gone.
    if (m_pSpr3d != nullptr)
        m_pSpr3d->stopActionByTag(kTagDestroy);
    Clear();
    CEntityObject::Release();
    m_model.reset();
}

void CKarogTurret::DropDestroyFlash()
{
    if (m_pBillDestroy == nullptr)
        return;
    // The user data slot holds the flash's animation with a reference of its own, so that it can
    // be run long after creation. It is stopped, taken out of the slot and only then released, so
    // nothing still points at it when the reference goes.
    if (auto* action = static_cast<pf::Action*>(m_pBillDestroy->getUserData()))
    {
        m_pBillDestroy->stopAction(action);
        m_pBillDestroy->setUserData(nullptr);
        action->release();
    }
    m_pBillDestroy = nullptr;
}

void CKarogTurret::CreateHPUI()
{
    CreateTeamHPBar(m_btTeam);
}

void CKarogTurret::UpdateHPUI()
{
    UpdateTeamHPBar(m_btTeam);
}

void CKarogTurret::SetMaterialOnTeam()
{
    if (m_pSpr3d == nullptr)
        return;
    const pf::ModelData* data = pf::ModelDataCache::Get().Find(kModelFile);
    // Any team number other than 0 takes the second material. If the model data, the material or
    // its diffuse texture is missing, the current texture stays.
    const pf::MaterialRecord* material = data != nullptr ? data->MaterialAt(m_btTeam == 0 ? 0 : 1) : nullptr;
    const pf::TextureRecord* texture =
        material != nullptr ? material->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
    if (texture != nullptr)
        m_pSpr3d->setTexture(texture->file);
}

void CKarogTurret::CreateAction()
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

void CKarogTurret::StartDestroyAction()
{
    m_sHP = 0;
    if (m_pSpr3d == nullptr)
    {
        // Nothing to wait on: the turret goes at once.
        DestroyMySelf();
        return;
    }
    // The tagged sequence doubles as the sign that destruction has begun: a second call must
    // neither restart the delay nor queue another DestroyMySelf.
    if (m_pSpr3d->getActionByTag(kTagDestroy) != nullptr)
        return;
    if (m_pBillDestroy != nullptr)
        if (auto* animation = static_cast<pf::Action*>(m_pBillDestroy->getUserData()))
        {
            m_pBillDestroy->setVisible(true);
            // The same action object is used for every run, so it must not still be running on the
            // flash when it is started.
            m_pBillDestroy->stopAllActions();
            m_pBillDestroy->runAction(animation);
        }
    pf::Action* removal = pf::Sequence::create(
        {pf::Delay::create(kDestroyDelay), pf::Call::create([this] { DestroyMySelf(); })});
    removal->setTag(kTagDestroy);
    m_pSpr3d->runAction(removal);
    GameSoundMgr::s_inst.Play(DestroySound(), m_pSpr3d->getPosition3D(), kSoundRange);
}

void CKarogTurret::FaceFlat(const pf::Float3& direction)
{
    UtilCharSprite::ApplyRotation(m_pSpr3d, pf::Float3{direction.x, 0.0f, direction.z});
}

void CKarogTurret::ReportState()
{
    // The shooting range has no server to tell.
    if (!Mode::SingleTraining::IsIn(m_pGameScene))
        SendChangeStateEntityObject();
}

void CKarogTurret::LoseTarget()
{
    // The shot clock is left alone here; SearchTarget sets it to 0 when it takes the next target.
    m_nState = kStateSearching;
    m_dwTargetUserSeq = 0;
    ReportState();
}

void CKarogTurret::SearchTarget()
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return;
    GameScene& scene = *m_pGameScene;
    const pf::Float3 origin = GetAABB().center();
    const pf::Float3 from = m_pSpr3d->getPosition3D();
    const float detect = CharStatusCalculator::GetSkillObjectDetectRange(kHero);
    // A return inside the lambda only passes over that one user. Everyone who passes overwrites
    // the target and the facing, so distance does not decide between two candidates. The ray
    // through the map comes last, after the cheaper tests.
    users->ForEach(
        [&](UserInfor& user)
        {
            if (!SkillObjectShot::IsCandidate(scene, me, user))
                return;
            const pf::Float3 toward = ModelPosition(user) - from;
            const float distance = toward.length();
            // The limit itself is outside: with a detection range of 100, a user at 99 passes and
            // one at 100 does not.
            if (!(detect > distance))
                return;
            const pf::Float3 direction = toward.normalized();
            float sight = distance;
            if (scene.SearchNearMapObject(pf::Ray3(origin, direction), &sight, nullptr, true))
                return;
            FaceFlat(direction);
            m_dwTargetUserSeq = user.uUserSeq;
            m_nState = kStateShooting;
            // A zero clock makes the first shot due at once. No report is sent here, since
            // ShootTarget reports the state both when it fires and when it loses the target.
            m_fLastShootTime = 0.0f;
        });
}

void CKarogTurret::ShootTarget()
{
    UserInfoManager* users = Manager::User();
    UserInfor* me = GetSendUser();
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr || users == nullptr || me == nullptr)
        return;
    GameScene& scene = *m_pGameScene;
    UserInfor* target = scene.FindUser(m_dwTargetUserSeq);
    if (target == nullptr || target->pCharModel == nullptr)
    {
        LoseTarget();
        return;
    }
    const pf::Float3 from = m_pSpr3d->getPosition3D();
    const pf::Float3 targetAt = ModelPosition(*target);
    const pf::Float3 toward = targetAt - from;
    // Here the limit itself still counts as in range, and the range comes from the owner's own
    // figures rather than from the hero number.
    if (toward.length() > CharStatusCalculator::GetSkillObjectAttackRange(*me))
    {
        LoseTarget();
        return;
    }
    const pf::Float3 origin = GetAABB().center();
    const pf::Float3 direction = toward.normalized();
    const pf::Ray3 ray(origin, direction);
    // best carries the nearest hit distance through both queries: the map lowers it first, then a
    // user has to be nearer than that. With a wall at 50, a user at 40 can be hit and one at 60
    // cannot. The user hit may be someone standing in front of the target.
    float best = std::numeric_limits<float>::max();
    scene.SearchNearMapObject(ray, &best, nullptr, true);

    bool onShield = false;
    UserInfor* hit = SkillObjectShot::NearestUserOnRay(scene, me, *users, ray, best, onShield);
    if (hit == nullptr)
    {
        LoseTarget();
        return;
    }

    const unsigned char damageType = onShield ? kDamageShield : scene.GetSecondDamageType(hit);
    // By now best is the distance to the hit: origin (0, 10, 0), direction (1, 0, 0) and best 40
    // give the point (40, 10, 0).
    const pf::Float3 point = origin + direction * best;
    pf::Float3 offset = point - targetAt;
    if (Mode::SingleTraining::IsIn(&scene))
    {
        short hp = 0;
        short barrier = 0;
        scene.ProcessDamage(hit, m_sDamage, hp, barrier);
        scene.Damage(hit, hp, barrier, kHitKind, &offset, me, 0.0f, 0);
    }
    else
        SystemPacketSend::HitUserFromKarogTurret(*me, damageType, *hit, offset, m_sDamage, m_uEntityId);
    SystemShotLine::Add(origin, point, Cloud::MapData::GetMode() == kModeFreeze ? kLineFreeze : kLineDefault);
    FaceFlat(direction);
    ReportState();
}

void CKarogTurret::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_pGameScene == nullptr)
        return;
    const float now = Cloud::GameData::GetGameTime();
    if (IsOwnersClient())
    {
        // The destroy request is already out; without this test it would be repeated on each step
        // until the turret is gone.
        if (m_nState == kStateDestroyed)
            return;
        const UserInfor* me = GetSendUser();
        if (me->btChar != kHero)
        {
            m_nState = kStateDestroyed;
            if (Mode::SingleTraining::IsIn(m_pGameScene))
                // May remove the turret at once: nothing of it is read after this.
                StartDestroyAction();
            else
                SendDestroyEntityObject();
            return;
        }
        // Two separate tests rather than an else, so that a target found in this step can be shot
        // in the same step.
        if (m_nState == kStateSearching)
            SearchTarget();
        if (m_nState == kStateShooting && !IsElectrified())
        {
            // ShootTarget does not move the clock; the block at the end does, so both places have
            // to use the same condition. With the last shot at 10.0 and a delay of 0.5, the next
            // is due once the game time passes 10.5.
            if (m_fLastShootTime == 0.0f ||
                now > m_fLastShootTime + CharStatusCalculator::GetSkillObjectShootDelayTime(*me))
                ShootTarget();
        }
    }
    // If ShootTarget has just lost its target, the state is searching again: no sound is played
    // and the clock stays.
    if (m_nState != kStateShooting)
        return;
    const UserInfor* owner = GetOwnerUserInfo();
    // Zero lets the first sound through even when the owner cannot be found; later ones need the
    // owner, whose figures give the delay.
    if (m_fLastShootTime == 0.0f ||
        (owner != nullptr &&
         now > m_fLastShootTime + CharStatusCalculator::GetSkillObjectShootDelayTime(*owner)))
    {
        m_fLastShootTime = now;
        if (m_pSpr3d != nullptr)
            GameSoundMgr::s_inst.Play(ShotSound(), m_pSpr3d->getPosition3D(), kSoundRange);
    }
}
