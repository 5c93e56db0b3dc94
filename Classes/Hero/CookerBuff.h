// What the two food buffs of hero 24 (types 6 and 7) share: their pictures on the eater and their step.
#pragma once

#include "Hero/BuffEffect.h"

#include "pf/Visual2D.h"

class CBuff;

namespace CookerBuff
{

// With the buff's scene and a target with a model: the burst and the orbit of that picture on the model.
void Setup(const CBuff& buff, pf::Ref<pf::Billboard>& burst, pf::Ref<pf::Billboard>& orbit, const char* file,
           const pf::Rect2& rect);
// After the base tick: a target gone destroys the buff (null; the buff is deleted then); a dead target
// that is the local player asks the server to remove the buff's type (null). Otherwise the target's
// model, for the pictures to follow (null without one).
const pf::SceneNode* Step(CBuff& buff);
// Both pictures leave their parent.
void Drop(pf::Ref<pf::Billboard>& burst, pf::Ref<pf::Billboard>& orbit);

} // namespace CookerBuff
