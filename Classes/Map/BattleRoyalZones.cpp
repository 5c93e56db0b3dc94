/*
 * Groups a map's placed objects and respawn points by zone, then measures each zone's models and
 * builds its marker. AddObject and AddRespawn fill the per-zone tables that Cloud::MapData holds;
 * InitAreas reads the area table, so it has to run after the last AddObject. BuildMarker relies on
 * the centre and size InitAreas has just stored, and takes its edge sprites from
 * CreateAniSprite3D.
 */
#include "Map/BattleRoyalZones.h"

#include "Cloud/MapData.h"
#include "Effects/CEffectMgr.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

namespace BattleRoyalZones
{
namespace
{

constexpr unsigned short kWorldCameraMask = 2;

// The four 512 x 512 quarters of a 1024 x 1024 sheet, row by row; both marker images are cut this
// way.
const pf::Rect2 kZoneFrames[4] = {
    {0, 0, 512, 512}, {512, 0, 512, 512}, {0, 512, 512, 512}, {512, 512, 512, 512}};

void AddToLayer(pf::SceneNode* node)
{
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(node);
}

void StartStoredAnimation(pf::SceneNode* sprite)
{
    auto* action = dynamic_cast<pf::Action*>(sprite->getUserObject());
    if (action == nullptr)
        return;
    // Stopped first so that a running action starts over; the sprite is shown again because a
    // one-shot action ends by hiding it.
    sprite->stopAction(action);
    sprite->runAction(action);
    sprite->setVisible(true);
}

void BuildMarker(Cloud::MapData::BattleRoyalArea& area)
{
    pf::ModelNode* marker = pf::ModelNode::create();
    marker->setPosition3D(area.m_vCenter);
    marker->setVisible(false);
    area.m_pMarker = marker;

    area.SetBillBoard(CEffectMgr::CreateBillBoard("basic14_a8.pvr.ccz", kZoneFrames, pf::Float2(250, 512),
                                                  area.m_vSize.x * 1.414f / 512.0f, 4, 0.05f, false));
    if (area.m_pBillBoard != nullptr)
    {
        area.m_pBillBoard->setPosition3D(area.m_vCenter);
        AddToLayer(area.m_pBillBoard);
    }
    // Showing the marker takes a scale as well as visibility. The edges below sit half a unit from
    // its centre, so a scale of 40 puts them 20 out on each side.
    marker->setScale(0.0f);

    const pf::Float3 edges[4] = {{0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0, -0.5f}, {-0.5f, 0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        pf::SceneNode* edge =
            CreateAniSprite3D("basic13_a8.pvr.ccz", kZoneFrames, pf::Float2(256, 512), true);
        edge->setVisible(true);
        edge->setScale(1.0f / 512.0f);
        edge->setPosition3D(edges[k]);
        edge->setRotation3D(pf::Float3(0, 90.0f * k, 0));
        // The sprite is missing when its image could not be made; the edge is then an empty node.
        if (auto* sprite = dynamic_cast<pf::ImageNode*>(edge->getChildByTag(0)))
        {
            sprite->setOpacity(200);
            sprite->setFlippedX(k % 2 == 1);
            StartStoredAnimation(sprite);
        }
        edge->setTag(k);
        marker->addChild(edge);
    }
    AddToLayer(marker);
}

} // namespace

void AddRespawn(unsigned char zone, const pf::Float3& position)
{
    (*Cloud::MapData::GetBattleRoyalRespawnPositions())[zone].push_back(position);
}

void AddObject(unsigned char zone, MapObject* object)
{
    Cloud::MapData::BattleRoyalArea& area = (*Cloud::MapData::GetBattleRoyalAreas())[zone];
    area.m_byZone = zone;
    area.m_vecMapObject.push_back(object);
}

void InitAreas()
{
    for (auto& entry : *Cloud::MapData::GetBattleRoyalAreas())
    {
        Cloud::MapData::BattleRoyalArea& area = entry.second;
        area.m_aabbArea.reset();
        // An object without a model stays listed but adds nothing to the box.
        for (MapObject* object : area.m_vecMapObject)
            if (object != nullptr && object->m_pSpr3d != nullptr)
                area.m_aabbArea.merge(object->m_pSpr3d->getWorldBox());
        if (entry.first == 0)
            continue;
        // A zone whose models did not load has no box: it stays at the origin without size.
        if (area.m_aabbArea.isEmpty())
        {
            area.m_vCenter = pf::Float3();
            area.m_vSize = pf::Float3();
        }
        else
        {
            area.m_vCenter = area.m_aabbArea.center();
            area.m_vSize = area.m_aabbArea.extent();
        }
        // Replaces the height of the box's middle: a zone 40 wide gets 0.8 / 40 = 0.02. A zone
        // without width gets 0, which avoids dividing by zero.
        area.m_vCenter.y = area.m_vSize.x > 0.0f ? 0.8f / area.m_vSize.x : 0.0f;
        BuildMarker(area);
    }
}

pf::SceneNode* CreateAniSprite3D(const char* file, const pf::Rect2 frames[4], const pf::Float2& pivot,
                                 bool loop)
{
    pf::ModelNode* node = pf::ModelNode::create();
    node->setCameraMask(kWorldCameraMask, true);
    pf::ImageNode* sprite = pf::ImageNode::create(file, frames[0]);
    if (sprite == nullptr)
        return node;
    sprite->setTag(0);
    const pf::Rect2& first = frames[0];
    // The pivot counts sheet pixels downward, the anchor is a fraction of the frame counted
    // upward: pivot (256, 512) on a first frame of 512 x 512 at (0, 0) gives (0.5, 0), the middle
    // of the bottom edge. An empty frame would divide by zero, so it keeps the default anchor.
    if (first.size.width > 0 && first.size.height > 0)
        sprite->setAnchorPoint(pf::Float2((pivot.x - first.origin.x) / first.size.width,
                                          1.0f - (pivot.y - first.origin.y) / first.size.height));
    pf::FrameAnimation* animation = pf::FrameAnimation::create(0.2f);
    for (int i = 0; i < 4; ++i)
        animation->addFrame(file, frames[i]);
    pf::FramePlayer* player = pf::FramePlayer::create(animation);
    pf::Action* action = loop ? static_cast<pf::Action*>(pf::RepeatForever::create(player))
                              : pf::Sequence::create({player, pf::Hide::create()});
    sprite->setUserObject(action);
    sprite->setVisible(true);
    node->addChild(sprite);
    // Repeated now that the sprite is attached; the first call ran while the node had no child.
    node->setCameraMask(kWorldCameraMask, true);
    return node;
}

} // namespace BattleRoyalZones
