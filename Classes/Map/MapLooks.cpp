/*
 * Sets the flags and model state that give a placed object a special look, and makes the sprite
 * that marks a jump pad. Flags are set even when the object has no model; the model itself is
 * touched only after a null check.
 */
#include "Map/MapLooks.h"

#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"

namespace MapLooks
{

const pf::Rect2 kJumpPadFrames[4] = {
    {0, 540, 100, 100}, {100, 540, 100, 100}, {200, 540, 100, 100}, {300, 540, 100, 100}};
const pf::Rect2 kStillJumpPadFrames[4] = {{410, 540, 100, 100}, {}, {}, {}};
const pf::Rect2 kWaterFallFrames[4] = {
    {0, 0, 50, 336}, {50, 0, 50, 336}, {100, 0, 50, 336}, {150, 0, 50, 336}};

void SetSeeThroughGlass(MapObject* object, std::uint8_t opacity)
{
    object->m_bSkipOpacity = true;
    if (object->m_pSpr3d == nullptr)
        return;
    object->m_pSpr3d->setOpacity(opacity);
    object->m_pSpr3d->setForceDepthWrite(true);
}

void HideCollisionModel(MapObject* object)
{
    object->m_bHide = true;
    object->m_bSkipOpacity = true;
    // SearchNearMapObject skips a hidden model without a merge group, so such an object does not
    // stop its rays.
    if (object->m_pSpr3d != nullptr)
        object->m_pSpr3d->setVisible(false);
}

pf::Float3 PadPoint(const MapObject* object)
{
    if (object->m_pSpr3d == nullptr)
        return {};
    // A box from (2, 0, 4) to (6, 3, 8) gives (4, 3, 6).
    const pf::Box3& box = object->m_pSpr3d->getWorldBox();
    pf::Float3 point = box.center();
    point.y = box.max.y;
    return point;
}

void AttachJumpPadSprite(MapObject* object, const pf::Rect2 frames[4], const pf::Float3& point,
                         const pf::Float3& direction)
{
    object->m_pEffect = UtilMap::CreateAniSprite3D("effect1_a4.pvr.ccz", frames, 0.13f, point, direction,
                                                   pf::Float3(0, 1, 0), pf::Float2(0, 0.8f));
}

} // namespace MapLooks
