// The aimed skills checked against the crosshair's target: hero 2's heal, hero 9's hook, hero 17's
// electric strike and hero 19's carrot. Each answers whether it acted.
#pragma once

#include "pf/Math.h"

class GameScene;
namespace pf
{
class ViewCamera;
}

namespace Skill
{
namespace Medic
{
// With the ray of the crosshair, before the hit test.
bool CheckAndThenOn(const pf::Ray3& ray, pf::ViewCamera* camera, GameScene& scene);
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene, bool autoFire);
} // namespace Medic
namespace Hook
{
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene);
} // namespace Hook
namespace Electric
{
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene);
} // namespace Electric
namespace Swiny
{
bool CheckAndThenOn(unsigned char kind, float distance, GameScene& scene, bool autoFire);
} // namespace Swiny
} // namespace Skill
