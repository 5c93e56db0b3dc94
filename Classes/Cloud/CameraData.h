// The battle and town camera state.
#pragma once

#include "Cloud/ScreenNodes.h"

#include "pf/Math.h"

namespace pf
{
class ViewCamera;
class SceneNode;
} // namespace pf
struct UserInfor;

namespace Cloud
{
class StoreValues;

namespace CameraData
{

constexpr int kZoomSpeedCount = 128;
// Weapon numbers come from the server; only 1-128 have a zoom speed (entry weapon - 1).
constexpr bool HasZoomSpeed(int weapon)
{
    return weapon >= 1 && weapon <= kZoomSpeedCount;
}

// Battle reset: default distance, no followed user or cameras, reserved flag and previous zoom cleared.
void Init();
// Forgets the stored nodes of the set (see Cloud::ForgetNodesOf).
void ForgetNodes(const NodeSet& nodes);

float GetCameraSpeed();
void SetCameraSpeed(float speed);
// Index 0-127: the zoom value of the weapon minus 1.
float GetCameraZoomSpeed(int i);
void SetCameraZoomSpeed(int i, float speed);
float GetCameraDistanceZ();
void SetCameraDistanceZ(float distance);
const pf::Ray3& GetCameraRay();
void SetCameraRay(const pf::Float3& origin, const pf::Float3& direction);
void SetCameraRayOrigin(const pf::Float3& origin);
void SetCameraRayDirection(const pf::Float3& direction);
float GetCameraAngleX();
void SetCameraAngleX(float angle);
float GetCameraAngleY();
void SetCameraAngleY(float angle);
float GetCameraZoom();
void SetCameraZoom(float zoom);
float GetPreviousCameraZoom();
void SetPreviousCameraZoom(float zoom);
bool GetIsCameraFrontAttached();
void SetIsCameraFrontAttached(bool attached);
UserInfor* GetCameraUserInformation();
void SetCameraUserInformation(UserInfor* user);
pf::ViewCamera* GetCamera();
void SetCamera(pf::ViewCamera* camera);
pf::ViewCamera* GetZoomCamera();
void SetZoomCamera(pf::ViewCamera* camera);
pf::ViewCamera* GetNormalCamera();
void SetNormalCamera(pf::ViewCamera* camera);
bool GetIsCameraReserved();
void SetIsCameraReserved(bool reserved);
pf::SceneNode* GetCameraAnimationNode();
void SetCameraAnimationNode(pf::SceneNode* node);

float GetCameraDefaultDistanceZ();
float GetCameraDistanceY();
float GetMaxCameraY();

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace CameraData
} // namespace Cloud
