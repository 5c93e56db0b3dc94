/*
 * Steps an ice block through growing, sliding, fixed and destroyed. OnUpdate drives the clock,
 * turns holding time into launch speed and spends that speed while sliding; ChangeState is the
 * entry that also reports to the server. Standing as an obstacle is separate from the state:
 * OnFixState adds the model to the map grid, and both DestroyMySelf and Release take it out.
 * Removal starts in StartDestroyAction, which waits briefly on the model's own action before
 * calling DestroyMySelf.
 */
#include "Hero/BebeIceObject.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "System/UserMoveSystem.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace
{
constexpr const char* kLogTag = "BebeIceObject";
// One bit of the user's uState; OnUpdate takes it as the sign that the skill is still held.
constexpr unsigned int kMotionSkill = 256;
// The removal sequence's tag: it runs once.
constexpr int kTagDestroy = 0x4249;

// Looked up anew on each call, so adding, searching and removing all work on the grid of the
// current map type. Callers have to handle null.
GridMap* CurrentGrid()
{
    return Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType());
}
} // namespace

const pf::Rect2 BebeIceObject::kMarkerRects[2] = {{120, 740, 120, 145}, {0, 740, 120, 145}};
const pf::Rect2 BebeIceObject::kMarkerFrameRect{710, 620, 80, 75};

BebeIceObject* BebeIceObject::Create()
{
    BebeIceObject* ice = CreateKind<BebeIceObject>(nullptr);
    if (ice == nullptr)
        return nullptr;
    // A model that fails to load does not stop creation: the block still runs its states, and the
    // other methods check for the missing model.
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        ice->m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setLightMask(kModelLightMask);
        model->setScale(kCreateScale);
        for (const pf::Ref<pf::MeshPart>& mesh : model->getMeshes())
        {
            mesh->setLightMask(kMeshLightMask);
            mesh->setBlendFunc(pf::BlendMode::ALPHA_PREMULTIPLIED);
        }
        // See-through: drawn after the solid world.
        model->setTransparentDraw(true);
        ice->SetSprite3D(model);
    }
    // These values have to follow CreateKind, because Initialize runs Clear, which zeroes the
    // state, the times and the speeds.
    ice->m_eIceState = kStateGrowing;
    ice->m_sMaxHP = CharStatusCalculator::GetSkillObjectMaxHP(kHero);
    const CCharacterRef& heroes = ReferenceManager::Character;
    ice->m_fGrowTime = heroes.GetArg2(kHero);
    ice->m_fDeceleration = heroes.GetArg3(kHero);
    ice->m_fSpeedPerGrowSec = heroes.GetArg4(kHero);
    ice->m_fLifeTime = heroes.GetArg5(kHero);
    ice->CreateTeamMarker();
    return ice;
}

BebeIceObject* BebeIceObject::Create(pf::LayerNode* layer)
{
    BebeIceObject* ice = Create();
    if (ice != nullptr)
        ice->SetParentLayer(layer);
    return ice;
}

BebeIceObject::~BebeIceObject() = default;

bool BebeIceObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

void BebeIceObject::Clear()
{
    m_uOwnerUserSeq = 0;
    m_btTeam = 0;
    m_eIceState = 0;
    m_fStateTime = 0.0f;
    m_fGrowTime = 0.0f;
    m_fDeceleration = 0.0f;
    m_fSpeedPerGrowSec = 0.0f;
    m_fLifeTime = 0.0f;
    m_fSpeed = 0.0f;
}

void BebeIceObject::Release()
{
    // The removal callback holds a bare pointer to this object and must not fire once it is
    // released.
    if (m_pSpr3d != nullptr)
        m_pSpr3d->stopActionByTag(kTagDestroy);
    // Whatever removed it, the grid must not keep a model that is about to go.
    RemoveObstacle();
    Clear();
    m_pBillTeam = nullptr;
    CEntityObject::Release();
    // Given up last, so the model outlives the grid removal and the base release.
    m_model.reset();
}

// Does nothing without a model or when a marker exists. The marker starts with team 0's rectangle
// until SetTeam picks another, and if it cannot be made the block goes on without one.
void BebeIceObject::CreateTeamMarker()
{
    if (m_pSpr3d == nullptr || m_pBillTeam != nullptr)
        return;
    pf::Billboard* marker =
        pf::Billboard::create(kMarkerAtlas, kMarkerRects[0], pf::Billboard::Mode::ViewPointOriented);
    if (marker == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "team marker %s missing", kMarkerAtlas);
        return;
    }
    marker->setScale(kMarkerScale);
    marker->setPosition3D(pf::Float3{0.0f, kMarkerLift, 0.0f});
    if (pf::NineSliceImage* frame = pf::NineSliceImage::create(kMarkerFrameAtlas, kMarkerFrameRect))
    {
        const pf::Extent2 size = marker->getContentSize();
        frame->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        // The frame's centre sits 15 above the marker's: for a marker of 120 x 145 that is (60,
        // 87.5).
        frame->setPosition(pf::Float2{size.width * 0.5f, size.height * 0.5f + kMarkerFrameLift});
        marker->addChild(frame);
    }
    m_pSpr3d->addChild(marker);
    m_pBillTeam = marker;
}

void BebeIceObject::SetTeam(unsigned char team)
{
    m_btTeam = team;
    if (m_pBillTeam != nullptr)
        m_pBillTeam->setTextureRect(kMarkerRects[team == 0 ? 0 : 1]);
}

void BebeIceObject::Setup()
{
    CEntityObject::Setup();
    // Time counted before setup must not add to the growth, and so to the launch speed.
    if (m_eIceState == kStateGrowing)
        m_fStateTime = 0.0f;
}

bool BebeIceObject::IsSameTeam(UserInfor* user)
{
    // Until it is fixed the block calls everyone a teammate, so no side sees it as a target. Once
    // fixed, a null user counts as the other team.
    if (m_eIceState != kStateFixed)
        return true;
    return user != nullptr && user->btTeam == m_btTeam;
}

void BebeIceObject::ChangeState(unsigned char state)
{
    if (state < kStateGrowing || state > kStateDestroyed)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "ice block %u: unknown state %u ignored",
                                 m_uEntityId, static_cast<unsigned int>(state));
        return;
    }
    m_eIceState = state;
    // The clock restarts even when the same state is set again.
    m_fStateTime = 0.0f;
    if (state == kStateDestroyed)
        StartDestroyAction();
    // The range has no server to tell; only the owner's client reports.
    if (!Mode::SingleTraining::IsIn(m_pGameScene) && IsOwnersClient())
        SendChangeStateEntityObject();
}

void BebeIceObject::OnFixState()
{
    GridMap* grid = CurrentGrid();
    if (m_pSpr3d == nullptr || grid == nullptr)
        return;
    // One block is one obstacle, however often its fixed state is reported.
    if (IsObstacle())
        return;
    grid->addExtraObstacle(m_pSpr3d);
}

bool BebeIceObject::IsObstacle() const
{
    const GridMap* grid = CurrentGrid();
    if (m_pSpr3d == nullptr || grid == nullptr)
        return false;
    // The model pointer is the identity searched for, so the grid's own list is the only record of
    // whether the block is registered.
    const std::vector<pf::ModelNode*>& list = grid->getExtraObstacles();
    return std::find(list.begin(), list.end(), m_pSpr3d) != list.end();
}

void BebeIceObject::RemoveObstacle()
{
    if (m_pSpr3d == nullptr)
        return;
    if (GridMap* grid = CurrentGrid())
        grid->removeExtraObstacle(m_pSpr3d);
}

void BebeIceObject::OnUpdate(float dt)
{
    if (m_pGameScene == nullptr || m_eIceState == kStateDestroyed)
        return;
    // Lifetime runs from the first step, growing and sliding included, and is never restarted by a
    // change of state.
    m_fLifeTime -= dt;
    if (m_fLifeTime <= 0.0f)
    {
        // May remove the block at once: nothing of it is read after this.
        StartDestroyAction();
        return;
    }
    m_fStateTime += dt;
    switch (m_eIceState)
    {
    case kStateGrowing:
    {
        // Recomputed each growing step, so the last value becomes the launch speed: 2 s held at 30
        // per second launches at 60.
        m_fSpeed = m_fStateTime * m_fSpeedPerGrowSec;
        UserInfor* owner = GetOwnerUserInfo();
        // Both ways into sliding write the state directly instead of calling ChangeState, so
        // neither sends a report from here.
        if (m_fStateTime > m_fGrowTime)
        {
            m_eIceState = kStateSliding;
            if (owner != nullptr)
                m_pGameScene->OffMotion(owner, kMotionSkill);
            m_fStateTime = 0.0f;
        }
        else if (m_pSpr3d != nullptr)
            m_pSpr3d->setScale(kGrowScale + kGrowScalePerSecond * m_fStateTime);
        // Launched as soon as the hero lets go (the range keeps no motions of its own for this).
        if (!Mode::SingleTraining::IsIn(m_pGameScene) &&
            (owner == nullptr || (owner->uState & kMotionSkill) == 0))
        {
            m_eIceState = kStateSliding;
            m_fStateTime = 0.0f;
        }
        break;
    }
    case kStateSliding:
        // Speed can fall below zero in the last sliding step, so it is set to exactly 0 before the
        // stop is reported. ChangeState does not register the obstacle; that is left to
        // OnFixState.
        if (m_fSpeed <= 0.0f)
        {
            m_fSpeed = 0.0f;
            ChangeState(kStateFixed);
            break;
        }
        // The block moves with the speed held before this step's slowdown. With speed 10,
        // deceleration 20 and dt 0.1 it travels at 10, 8, 6, 4 and 2, covers 3 units, and is fixed
        // in the sixth step. The direction is not normalised here, so its length scales the
        // travel.
        if (m_pSpr3d != nullptr)
            m_pSpr3d->setPosition3D(m_pSpr3d->getPosition3D() + m_vDir * (dt * m_fSpeed));
        m_fSpeed -= m_fDeceleration * dt;
        break;
    default:
        break;
    }
}

void BebeIceObject::StartDestroyAction()
{
    // Set first, so OnUpdate stops moving and ageing the block during the delay.
    m_eIceState = kStateDestroyed;
    if (m_pSpr3d == nullptr)
    {
        // Nothing to wait on: the block goes at once.
        DestroyMySelf();
        return;
    }
    // A removal already under way keeps its original delay.
    if (m_pSpr3d->getActionByTag(kTagDestroy) != nullptr)
        return;
    pf::Action* removal = pf::Sequence::create(
        {pf::Delay::create(kDestroyDelay), pf::Call::create([this] { DestroyMySelf(); })});
    removal->setTag(kTagDestroy);
    m_pSpr3d->runAction(removal);
}

void BebeIceObject::DestroyMySelf()
{
    // Has to come before the users are moved, or they would be placed against a block that is
    // still in the grid.
    RemoveObstacle();
    // Users that stood on or against the block are placed again at once.
    UserInfoManager* users = Manager::User();
    if (m_pGameScene != nullptr && users != nullptr)
    {
        GameScene& scene = *m_pGameScene;
        users->ForEach(
            [&scene](UserInfor& user)
            {
                if (user.pCharModel != nullptr)
                    UserMoveSystem::Move(scene, user, 0.0f);
            });
    }
    // Comes last, since the object may be gone once the base has removed it.
    CEntityObject::DestroyMySelf();
}
