// The shot of the skill objects that fire at users (the frog turret, the drone).
#pragma once

#include "pf/Math.h"

class GameScene;
class UserInfoManager;
struct UserInfor;

namespace SkillObjectShot
{

// A user the object may shoot: shown, not below zero health, attackable by the local player unseen.
bool IsCandidate(GameScene& scene, UserInfor* me, UserInfor& user);

// The nearest candidate on the ray nearer than best (the map's distance on entry): its box, or hero 6's
// raised shield (onShield). best becomes the hit's distance; null when none is nearer.
UserInfor* NearestUserOnRay(GameScene& scene, UserInfor* me, UserInfoManager& users, const pf::Ray3& ray,
                            float& best, bool& onShield);

} // namespace SkillObjectShot
