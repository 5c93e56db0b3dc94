// One placed map model: a plain record per table row, owned by its slot's object list.
#pragma once

#include "pf/Math.h"

namespace pf
{
class SceneNode;
}
class Sprite3DMergeExtend;

class MapObject
{
public:
    Sprite3DMergeExtend* m_pSpr3d = nullptr;
    // Never faded by the camera transparency pass; always set for base objects.
    bool m_bSkipOpacity = false;
    // Stops the camera ray.
    bool m_bCamCollision = false;
    // Jump pads: the target point, the horizontal unit direction towards it, and the jump values.
    pf::Float3 m_vJumpTarget;
    pf::Float3 m_vJumpDir;
    float m_fJumpTime = 0.0f;
    float m_fJumpSpeed = 0.0f;
    // Stays hidden when its slot is shown again (collision-only models).
    bool m_bHide = false;
    // An object switched off (a dropped battle-royale area) is skipped by every search.
    bool m_bEnable = true;
    // The animated jump-pad sprite, when one is attached.
    pf::SceneNode* m_pEffect = nullptr;
    // 1-based row of the slot's table; the collision grid's checked-flag index.
    int m_nIndex = 0;
};
