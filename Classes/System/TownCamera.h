// The town's camera placement: GameCamera's rules with the camera toy and the town's slot.
#pragma once

#include "pf/Math.h"

class TownScene;
struct UserInfor;

namespace TownCamera
{

bool Update(float dt);
pf::Float3 CalculateNewCameraPosition(UserInfor& user);
void CheckIsUnderCharacterAndThenUpdateCamPos(pf::Float3& cameraPos, const pf::Float3& userPos);
bool RayToCelling(float& distance, const pf::Float3& userPos, TownScene& scene);
bool CollisionCheckWithMapObject(const pf::Ray3& ray, const pf::Float3& cameraPos, float& distance,
                                 TownScene& scene);
void CollisionCheckAndThenUpdatePos(pf::Float3& cameraPos, pf::Float3& lookAt, const pf::Float3& userPos,
                                    TownScene& scene);
void SetCameraPos(TownScene& scene, bool updateRayDirection);

} // namespace TownCamera
