// Placement of the battle camera behind the camera user: the unobstructed position from the angles,
// then the floor, ceiling and obstacle corrections. TownCamera does the same in the town.
#pragma once

#include "pf/Math.h"

class GameScene;
struct UserInfor;

namespace GameCamera
{

// Per frame; true when the camera must be placed again. Nothing moves the camera on its own.
bool Update(float dt);
// Angles, recoil and shake applied; recoil kicks stay in the stored angles.
pf::Float3 CalculateNewCameraPosition(UserInfor& user);
// A camera at or below the user's feet slides along its sight line up to the floor.
void CheckIsUnderCharacterAndThenUpdateCamPos(pf::Float3& cameraPos, const pf::Float3& userPos);
// Shortens distance to a ceiling straight above the user's head; true on a hit.
bool RayToCelling(float& distance, const pf::Float3& userPos, GameScene& scene);
// Whether a camera-stopping map object lies on the ray or around the camera.
bool CollisionCheckWithMapObject(const pf::Ray3& ray, const pf::Float3& cameraPos, float& distance,
                                 GameScene& scene);
// Pulls the camera in front of obstacles and the look-at point below ceilings.
void CollisionCheckAndThenUpdatePos(pf::Float3& cameraPos, pf::Float3& lookAt, const pf::Float3& userPos,
                                    GameScene& scene);
// Places the camera for the camera user and asks for a transparency pass.
void SetCameraPos(GameScene& scene, bool updateRayDirection);

} // namespace GameCamera
