#include "Map/ColosseumStatueObject.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map22.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/Animate3DExtends.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Model3D.h"

#include <new>

namespace
{
// Statue places in map units before the map scale, by statue number; z is 0 for every statue. Each is
// where the map stands that statue's model, so a collapse plays where the statue stood.
constexpr float kStatuePlaces[ColosseumStatueObject::kStatueCount][2] = {
    {-360, 0},   {-330, -140}, {-330, 140}, {-240, -60}, {-260, -250}, {-140, -330}, {0, -360},
    {140, -330}, {60, -240},   {260, -250}, {330, -140}, {360, 0},     {330, 140},   {240, 60},
    {120, -60},  {-60, -120},  {-120, 60},  {0, 0},      {60, 120},    {-60, 240},   {-260, 250},
    {-140, 330}, {0, 360},     {140, 330},  {260, 250}};
// Every statue keeps rotation zero: a statue turns only by a positive entry.
constexpr float kStatueYaw[ColosseumStatueObject::kStatueCount] = {};
} // namespace

ColosseumStatueObject* ColosseumStatueObject::Create(pf::LayerNode* layer)
{
    auto* statue = new (std::nothrow) ColosseumStatueObject();
    if (statue == nullptr)
        return nullptr;
    if (!statue->Initialize())
    {
        delete statue;
        return nullptr;
    }
    if (layer != nullptr)
        statue->SetParentLayer(layer);
    return statue;
}

ColosseumStatueObject::~ColosseumStatueObject() = default;

bool ColosseumStatueObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    m_sMaxHP = kMaxHP;
    m_sHP = kMaxHP;
    m_eType = kType;
    m_nStatueState = kStanding;
    m_pDestroyAction = Animate3DExtends::create(pf::Clip3D::create(kModelFile));
    return true;
}

void ColosseumStatueObject::Release()
{
    m_pStatueNode = nullptr;
    m_pDestroyAction.reset();
    // The base takes the model off its layer, which may free it: nothing here may touch it first.
    CEntityObject::Release();
}

void ColosseumStatueObject::Setup(int statueIndex, bool destroyed)
{
    const MapObject* statue = Map22::GetStatueObject(statueIndex);
    if (statue == nullptr)
        return;
    m_nStatueIndex = statue->m_nIndex;
    m_pStatueNode = statue->m_pSpr3d;

    // The map models' placing rule: a table point (x, y, z) stands at (x, -z, y) times the map scale.
    const float scale = Cloud::MapData::GetMapScale();
    pf::Float3 position;
    pf::Float3 rotation;
    if (statueIndex < kStatueCount)
    {
        const float* place = kStatuePlaces[statueIndex];
        position = pf::Float3(place[0], 0.0f, place[1]) * scale;
        if (kStatueYaw[statueIndex] > 0.0f)
            rotation = pf::Float3(0.0f, kStatueYaw[statueIndex], 0.0f);
    }
    if (m_pSpr3d == nullptr)
        SetSprite3D(pf::ModelNode::create(kModelFile));
    if (m_pSpr3d != nullptr)
    {
        m_pSpr3d->setPosition3D(position);
        m_pSpr3d->setRotation3D(rotation);
        m_pSpr3d->setScale(scale);
    }

    if (destroyed)
    {
        StartDestroyAction();
        return;
    }
    if (IsLive())
    {
        if (m_pSpr3d != nullptr)
            m_pSpr3d->setVisible(false);
        m_nStatueState = kStanding;
        return;
    }
    m_nStatueState = kDestroyed;
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setVisible(false);
    if (m_pStatueNode != nullptr)
        m_pStatueNode->setVisible(false);
    RemoveStatueCollision();
}

void ColosseumStatueObject::RemoveStatueCollision() const
{
    CPList* list = Cloud::MapData::GetMapCollisionObjects(kSlot);
    if (list == nullptr)
        return;
    for (__Position at = list->GetHeadPosition(); at != nullptr;)
    {
        __Position here = at;
        auto* object = static_cast<MapObject*>(list->GetNext(at));
        if (object == nullptr || object->m_nIndex != m_nStatueIndex)
            continue;
        list->RemoveAt(here);
        object->m_bCamCollision = false;
        if (GridMap* grid = Cloud::MapData::GetGridMap(kSlot))
            grid->excludeMapObject(object);
        return;
    }
}

void ColosseumStatueObject::StartDestroyAction()
{
    // The collapse runs once.
    if (!m_pDestroyAction || m_nStatueState != kStanding)
        return;
    m_nStatueState = kCollapsing;
    m_fDestroyTime = 0.0f;
    // An unbound statue has no map model and no collision to take away.
    if (m_pStatueNode != nullptr)
    {
        m_pStatueNode->setVisible(false);
        RemoveStatueCollision();
    }
    const bool turned = UtilMath::RandomValue(0u, 100u) % 2 == 1;
    if (m_pSpr3d == nullptr)
        return;
    m_pSpr3d->setRotation3D(turned ? pf::Float3(0.0f, 180.0f, 0.0f) : pf::Float3());
    m_pSpr3d->setVisible(true);
    m_pSpr3d->stopAllActions();
    m_pSpr3d->runAction(m_pDestroyAction.get());
}

void ColosseumStatueObject::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    if (m_nStatueState != kCollapsing)
        return;
    if (m_fDestroyTime < kCollapseSeconds)
        m_fDestroyTime += dt;
    if (m_fDestroyTime >= kCollapseSeconds)
    {
        if (m_pSpr3d != nullptr)
            m_pSpr3d->setVisible(false);
        m_nStatueState = kDestroyed;
    }
}
