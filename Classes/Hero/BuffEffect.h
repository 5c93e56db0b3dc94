// The pictures the buffs hang on users and the map: billboards whose flip-book action is kept in their
// user data with one reference held (CEffectMgr::CreateBillBoard), replayed and dropped here.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class Action;
class Billboard;
class SceneNode;
} // namespace pf

namespace BuffEffect
{

// The kept action of a billboard, or none.
pf::Action* KeptAction(const pf::SceneNode* node);
// Restarts the kept action and shows the node.
void Replay(pf::SceneNode* node);
// Stops the kept action; the node keeps it for the next replay.
void Stop(pf::SceneNode* node);
// Stops and lets go of the kept action, takes the node off its parent and forgets it.
void Drop(pf::Ref<pf::Billboard>& node);

// A still billboard of one atlas rectangle, anchored at its centre, camera mask 2, hidden.
pf::Billboard* CreateStill(const char* file, const pf::Rect2& rect, float scale);
// The slow debuffs' mark over a target: hidden, a child of the model 30 units up in its space.
pf::Billboard* AttachSlowMark(pf::SceneNode* model);
// A slow mark shows while its debuff lasts and hides once it has expired.
void ShowWhileActive(pf::Billboard* mark, bool expired);

// The cook buffs' pictures on the eater's model: the burst played once (started at once), and the
// billboard turning round the target.
pf::Billboard* AttachCookBurst(pf::SceneNode* model);
pf::Billboard* AttachCookOrbit(pf::SceneNode* model, const char* file, const pf::Rect2& rect);
// The burst 5 units from the model toward the camera, in the model's own space.
void PlaceTowardCamera(pf::Billboard* burst, const pf::SceneNode* model);
// The orbit at 7 x (0, 1, 0) + 7 x v, v being (-1, 0, 0) turned about the vertical by 5 x game time radians.
void PlaceOnOrbit(pf::Billboard* orbit);

} // namespace BuffEffect
