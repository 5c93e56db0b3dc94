/*
 * Flies the thrown carrot, bounces it off map objects and finds a place to which its owner can
 * teleport. Create, SetObjectInfo and Setup must run in that order, since Setup places the model
 * and starts the trail from the throw data. Each update moves the carrot on every client, but only
 * the owner's client records the trail, counts the remaining time and ends the skill.
 * GetTeleportPos later walks that trail backwards to the newest point where the hero's body fits.
 * Once the state is ended, updates no longer move the carrot.
 */
#include "Hero/SwinyCarrot.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/SingleTrainingMode.h"
#include "System/CharStatusCalculator.h"
#include "UI/Game/InGameCrosshairUI.h"

#include "pf/Visual2D.h"

#include <limits>
#include <new>

namespace
{
constexpr unsigned char kSwinyHero = 19;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateIceLock = 8192;
constexpr float kModelScale = 0.5f;
constexpr std::uint32_t kLightMask = 1;
constexpr float kTrailInterval = 0.1f;
constexpr float kLostHeight = -100.0f;
// Damping and gravity per step of 1/30 s; a long step of 0.1 s or more takes the same once.
constexpr float kDamping = 0.96f;
constexpr float kGravityLongStep = 2.0f;
constexpr float kDampingRate = 28.8f;
constexpr float kGravityRate = 60.0f;
constexpr float kLongStep = 0.1f;
// The hero's body at a trail point: not centred on it.
const pf::Float3 kBodyMin{-3.0f, 0.1f, -3.0f};
// The lower face is 0.1 above the trail point, so a floor level with the point does not count as
// blocking. For a point at the origin the body spans -3 to 6.75 in x and z and 0.1 to 9 in y.
const pf::Float3 kBodyMax{6.75f, 9.0f, 6.75f};

GridMap* CurrentGrid()
{
    return Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType());
}

// Every collision object of the cells the box covers, each once, until visit returns false.
template <class Visit> void ForEachObjectNear(GridMap& grid, const pf::Box3& box, Visit visit)
{
    GridMap::sRangeResult range;
    // The checked flags live in the grid and are shared by all searches, so they must be cleared
    // first, and visit must not start another search on the same grid.
    grid.clearCheckedFlags();
    if (!grid.calcCellIdxRangeByAABB(box, range))
        return;
    for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
        for (int column = range.iFirstCol; column <= range.iLastCol; ++column)
        {
            const GridMap::Cell* cell = grid.getCell(row, column);
            if (cell == nullptr)
                continue;
            for (MapObject* object : cell->m_listObjects)
            {
                if (object == nullptr || grid.getCheckedFlag(object))
                    continue;
                // Marked before the enabled test, so an object lying in several cells is looked at
                // once even when it is skipped.
                grid.setCheckedFlag(object, true);
                if (!object->m_bEnable || object->m_pSpr3d == nullptr)
                    continue;
                if (!visit(*object))
                    return;
            }
        }
}
} // namespace

SwinyCarrot* SwinyCarrot::Create()
{
    auto* carrot = new (std::nothrow) SwinyCarrot();
    if (carrot == nullptr)
        return nullptr;
    if (!carrot->Initialize())
    {
        delete carrot;
        return nullptr;
    }
    // A model that fails to load does not fail the creation; the carrot then has no sprite and
    // UpdatePosition leaves it alone.
    if (pf::ModelNode* model = pf::ModelNode::create(kModelFile))
    {
        carrot->m_model = model;
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(kModelScale);
        model->setLightMask(kLightMask);
        carrot->SetSprite3D(model);
    }
    carrot->SetType(kType);
    // Must come after Initialize, whose Clear sets the remaining time to 0.
    carrot->m_fRemainTime = CharStatusCalculator::GetSkillHoldingTime(kSwinyHero);
    return carrot;
}

SwinyCarrot* SwinyCarrot::Create(pf::LayerNode* layer)
{
    SwinyCarrot* carrot = Create();
    if (carrot != nullptr)
        carrot->SetParentLayer(layer);
    return carrot;
}

bool SwinyCarrot::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

void SwinyCarrot::Clear()
{
    m_uOwnerUserSeq = 0;
    m_nCarrotState = kStateCleared;
    m_fRemainTime = 0.0f;
    m_bFlying = 1;
    m_fHeading = 0.0f;
    m_vVelocity = pf::Float3{};
    m_vStartPos = pf::Float3{};
    m_vecTrail.clear();
    m_bOutOfBoundary = 0;
    m_fTrailTime = 0.0f;
}

void SwinyCarrot::Release()
{
    Clear();
    CEntityObject::Release();
    // Dropped last, so the model stays alive while the base class releases.
    m_model.reset();
}

void SwinyCarrot::SetObjectInfo(EntityObjectInfo& info)
{
    CEntityObject::SetObjectInfo(info);
    const STSwinyInfo throwData = info.GetSwinyInfo();
    m_vVelocity = pf::Float3{throwData.fVelocity[0], throwData.fVelocity[1], throwData.fVelocity[2]};
    m_vStartPos = pf::Float3{throwData.fStartPos[0], throwData.fStartPos[1], throwData.fStartPos[2]};
    m_fHeading = throwData.fHeading;
}

void SwinyCarrot::Setup()
{
    CEntityObject::Setup();
    if (m_pSpr3d != nullptr)
    {
        m_pSpr3d->setPosition3D(m_vStartPos);
        m_pSpr3d->setRotation3D(pf::Float3{0.0f, m_fHeading + 90.0f, 0.0f});
    }
    // Room for a point every interval of the carrot's life, so that the flight allocates nothing.
    const float life = m_fRemainTime > 0.0f ? m_fRemainTime : 0.0f;
    // A life of 5 s reserves 5 / 0.1 + 8 = 58 points; the 8 spare ones leave room for the start,
    // boundary and teleport points.
    m_vecTrail.reserve(static_cast<std::size_t>(life / kTrailInterval) + 8);
    // The start is the oldest point and so the last one GetTeleportPos tries.
    m_vecTrail.push_back(m_vStartPos);
}

bool SwinyCarrot::IsOwnersClient() const
{
    const UserInfor* me = UserInfoManager::MyClient;
    // Sequence 0 means no owner, so a cleared carrot belongs to nobody.
    return me != nullptr && m_uOwnerUserSeq != 0 && me->uUserSeq == m_uOwnerUserSeq;
}

void SwinyCarrot::EndByOwner()
{
    // Set first, so that the next update returns early and the end is not asked for twice. Single
    // training only resets the cool time; elsewhere the destroy message is sent.
    m_nCarrotState = kStateEnded;
    if (Mode::SingleTraining::IsIn(m_pGameScene))
    {
        if (m_pGameScene != nullptr)
            m_pGameScene->ResetCoolTime(true);
    }
    else
        SendDestroyEntityObject();
}

void SwinyCarrot::OnUpdate(float step)
{
    CEntityObject::OnUpdate(step);
    if (m_pGameScene == nullptr || m_nCarrotState == kStateEnded)
        return;
    UpdatePosition(step);
    // Lost by falling: its end is already under way.
    if (m_nCarrotState == kStateEnded || !IsOwnersClient())
        return;
    m_fRemainTime -= step;
    const UserInfor* me = UserInfoManager::MyClient;
    // Death, ice lock or a change of hero is checked before the time, so it ends the carrot
    // through EndByOwner even in the step where the time runs out.
    if (me->btChar != kSwinyHero || (me->uState & (kStateDead | kStateIceLock)) != 0)
        EndByOwner();
    else if (m_fRemainTime < 0.0f)
        EndSwinnySkill();
    else
        ShowRemainedSkillTimeUI();
}

void SwinyCarrot::UpdatePosition(float step)
{
    if (m_pGameScene == nullptr || m_pSpr3d == nullptr)
        return;
    // Kept for the whole step: the bounce ray starts here and a bounce puts the carrot back here.
    const pf::Float3 from = m_pSpr3d->getPosition3D();
    const pf::Float3 to = from + m_vVelocity * step;
    m_pSpr3d->setPosition3D(to);

    const bool owner = IsOwnersClient();
    if (owner && m_bFlying)
    {
        bool outside = false;
        if (Cloud::MapData::GetMode() == kModeFreeze)
        {
            pf::Float3 edge;
            outside = m_pGameScene->SetPostionInMapBoundary(Cloud::MapData::GetMapType(), to, edge, from);
            // Only the step that crosses the boundary stores the edge point. Further steps outside
            // store nothing until the carrot has come back in.
            if (outside && m_bOutOfBoundary == 0)
                m_vecTrail.push_back(edge);
            m_bOutOfBoundary = outside ? 1 : 0;
        }
        else
            m_bOutOfBoundary = 0;
        if (!outside)
        {
            m_fTrailTime += step;
            // With steps of 0.04 s the sum passes 0.1 on the third step, at 0.12, and a point is
            // stored. The sum restarts at 0, without carrying over the extra 0.02.
            if (m_fTrailTime > kTrailInterval)
            {
                m_vecTrail.push_back(to);
                m_fTrailTime = 0.0f;
            }
        }
    }
    // Other clients keep moving a carrot that has fallen this far; only the owner's client ends
    // it.
    if (owner && to.y < kLostHeight)
    {
        EndByOwner();
        return;
    }

    bool bounce = false;
    pf::Float3 normal;
    GridMap* grid = CurrentGrid();
    if (Cloud::GameData::GetIsOptimizeTest() && grid != nullptr)
    {
        const pf::Box3 box = m_pSpr3d->getWorldBox();
        ForEachObjectNear(*grid, box,
                          [&](const MapObject& object)
                          {
                              const pf::Box3 other = object.m_pSpr3d->getWorldBox();
                              if (!other.intersects(box))
                                  return true;
                              const Sprite3DMergeExtend* model = object.m_pSpr3d;
                              // Merged or visible objects make the carrot bounce. A hidden,
                              // unmerged one only clears m_bFlying: the carrot moves on, but its
                              // trail stops growing and GetTeleportPos no longer adds its current
                              // position.
                              if (model->m_nMergeGroup != Sprite3DMergeExtend::kNoGroup || model->isVisible())
                              {
                                  float distance = std::numeric_limits<float>::max();
                                  pf::Float3 face;
                                  // The face that the ray towards the object's centre enters gives
                                  // the normal. With several objects touched, the last one hit by
                                  // its ray decides; when no ray hits, the normal stays zero and
                                  // no axis is turned.
                                  if (pf::Ray3(from, other.center() - from).HitBox(other, distance, &face))
                                      normal = face;
                                  bounce = true;
                              }
                              else
                                  m_bFlying = 0;
                              return true;
                          });
    }
    if (bounce)
    {
        if (normal.x != 0.0f)
            m_vVelocity.x = -m_vVelocity.x;
        if (normal.y != 0.0f)
            m_vVelocity.y = -m_vVelocity.y;
        if (normal.z != 0.0f)
            m_vVelocity.z = -m_vVelocity.z;
        // Velocity (10, -20, 0) on a face with normal (0, 1, 0) becomes (5, 10, 0).
        m_vVelocity = m_vVelocity * 0.5f;
        m_pSpr3d->setPosition3D(from);
        // A bounce step ends here, so damping and gravity do not apply to it.
        return;
    }
    if (step >= kLongStep)
    {
        m_vVelocity.x *= kDamping;
        m_vVelocity.z *= kDamping;
        m_vVelocity.y = m_vVelocity.y * kDamping - kGravityLongStep;
    }
    else
    {
        // At a step of 1/30 s, k is 28.8 / 30 = 0.96 and gravity takes 60 / 30 = 2, so a rise of
        // 10 becomes 7.6, as in the branch above.
        const float k = kDampingRate * step;
        m_vVelocity.x *= k;
        m_vVelocity.z *= k;
        m_vVelocity.y = m_vVelocity.y * k - kGravityRate * step;
    }
}

bool SwinyCarrot::GetTeleportPos(pf::Float3& out)
{
    // The current position joins the trail as its newest point, so it is tried first.
    if (m_bFlying && m_pSpr3d != nullptr)
        m_vecTrail.push_back(m_pSpr3d->getPosition3D());
    if (m_vecTrail.empty())
        return false;
    GridMap* grid = Cloud::GameData::GetIsOptimizeTest() ? CurrentGrid() : nullptr;
    // Newest first, so the hero lands as far along the flight as its body fits.
    for (auto it = m_vecTrail.rbegin(); it != m_vecTrail.rend(); ++it)
    {
        const pf::Box3 body(*it + kBodyMin, *it + kBodyMax);
        // Without the grid, or off it, a point counts as free.
        bool blocked = false;
        if (grid != nullptr)
            ForEachObjectNear(*grid, body,
                              [&](const MapObject& object)
                              {
                                  blocked = object.m_pSpr3d->getWorldBox().intersects(body);
                                  // Returning false at the first overlap ends the search, since
                                  // one object is enough to block the point.
                                  return !blocked;
                              });
        if (!blocked)
        {
            out = *it;
            return true;
        }
    }
    // Every point was blocked; out is left unchanged.
    return false;
}

void SwinyCarrot::EndSwinnySkill()
{
    if (m_pGameScene == nullptr)
        return;
    // Unlike EndByOwner, this end resets the cool time in every mode and refreshes the crosshair
    // for the current zoom.
    m_nCarrotState = kStateEnded;
    m_pGameScene->ResetCoolTime(true);
    if (auto* crosshair =
            dynamic_cast<InGameCrosshairUI*>(m_pGameScene->getChildByTag(GameScene::kTagCrosshair)))
        crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
    if (!Mode::SingleTraining::IsIn(m_pGameScene))
        SendDestroyEntityObject();
}

void SwinyCarrot::ShowRemainedSkillTimeUI()
{
    if (m_pGameScene == nullptr)
        return;
    pf::SceneNode* button = m_pGameScene->getChildByTag(GameScene::kTagSkillButton);
    auto* overlay = button != nullptr
                        ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(GameScene::kTagSkillOverlay))
                        : nullptr;
    if (overlay == nullptr)
        return;
    // The bar shrinks towards its lower edge: with half of kBarSeconds left, the lower half of the
    // texture is shown. OnUpdate calls this only while the time is not negative, so the height
    // does not drop below 0.
    const float height = m_fRemainTime * kBarPixels / kBarSeconds;
    overlay->setTextureRect(pf::Rect2(0.0f, kBarPixels - height, kBarPixels, height));
}
