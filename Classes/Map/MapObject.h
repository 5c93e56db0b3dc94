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
    // The model node; it belongs to the map layer.
    Sprite3DMergeExtend* m_pSpr3d = nullptr;
    // Never faded by the camera's transparency pass.
    bool m_bSkipOpacity = false;
    // Stops the camera's ray.
    bool m_bCamCollision = false;
    // Jump pads: target point, horizontal unit direction towards it, start of the jump timer, speed.
    pf::Float3 m_vJumpTarget;
    pf::Float3 m_vJumpDir;
    float m_fJumpTime = 0.0f;
    float m_fJumpSpeed = 0.0f;
    // The model stays hidden when the slot is shown again.
    bool m_bHide = false;
    // Searches skip an object whose flag is clear (a dropped-away area).
    bool m_bEnable = true;
    // An attached effect node, or none.
    pf::SceneNode* m_pEffect = nullptr;
    // 1-based row of the slot's table: the object's byte in the collision grid's checked flags.
    int m_nIndex = 0;
};
