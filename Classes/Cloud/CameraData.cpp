/*
 * Holds one process-wide set of camera values behind plain getters and setters, with no lock, no
 * range check and no call on the stored objects. The cameras, the followed user and the animation
 * node are borrowed pointers: nothing here creates, retains or frees them, so they have to be
 * cleared before their objects go away. Init resets part of the state for a battle, while
 * ForgetNodes drops the node pointers found in a given set. ResetForTest puts back the whole
 * state, and ListValuesForTest reports the same variables by name.
 */
#include "Cloud/CameraData.h"

#include "Cloud/StoreValues.h"

#include "pf/World3D.h"

#include <algorithm>

namespace Cloud
{
namespace CameraData
{
namespace
{
float m_fCameraSpeed = 0.5f;
// Entry i belongs to weapon number i + 1: weapon 1 reads entry 0 and weapon 128 reads entry 127.
float m_fCameraZoomSpeed[kZoomSpeedCount] = {};
// Zero until Init runs, then -22 until a setter changes it.
float m_fCameradistZ = 0.0f;
pf::Ray3 m_rayBaseCamera;
float m_fCameraAngleX = 0.0f;
float m_fCameraAngleY = 0.0f;
float m_fCameraZoom = 0.0f;
float m_fPrevCameraZoom = 0.0f;
bool m_bCameraAttachFront = false;
UserInfor* pCameraUser = nullptr;
pf::ViewCamera* _camera = nullptr;
pf::ViewCamera* _cameraZoom = nullptr;
pf::ViewCamera* _cameraNormal = nullptr;
bool m_bCheckCameraReserved = false;
pf::SceneNode* m_pCameraAniNode = nullptr;
} // namespace

// The speeds, ray, angles, current zoom, front-attached flag and animation node survive this
// reset, so a new battle takes them over unless a setter is called.
void Init()
{
    m_fCameradistZ = GetCameraDefaultDistanceZ();
    pCameraUser = nullptr;
    _camera = nullptr;
    _cameraZoom = nullptr;
    _cameraNormal = nullptr;
    m_bCheckCameraReserved = false;
    m_fPrevCameraZoom = 0.0f;
}

// The followed user is not a scene node and is not looked up here; Init or its setter clears it.
void ForgetNodes(const NodeSet& nodes)
{
    ForgetIfIn(nodes, _camera);
    ForgetIfIn(nodes, _cameraZoom);
    ForgetIfIn(nodes, _cameraNormal);
    ForgetIfIn(nodes, m_pCameraAniNode);
}

float GetCameraSpeed()
{
    return m_fCameraSpeed;
}
void SetCameraSpeed(float speed)
{
    m_fCameraSpeed = speed;
}
// The index goes into the array unchecked, so test the weapon with HasZoomSpeed before passing its
// number minus 1.
float GetCameraZoomSpeed(int i)
{
    return m_fCameraZoomSpeed[i];
}
void SetCameraZoomSpeed(int i, float speed)
{
    m_fCameraZoomSpeed[i] = speed;
}
float GetCameraDistanceZ()
{
    return m_fCameradistZ;
}
void SetCameraDistanceZ(float distance)
{
    m_fCameradistZ = distance;
}
// Refers to the stored ray itself, so later calls of the ray setters show through it; copy the ray
// to keep one moment's value.
const pf::Ray3& GetCameraRay()
{
    return m_rayBaseCamera;
}
void SetCameraRay(const pf::Float3& origin, const pf::Float3& direction)
{
    m_rayBaseCamera.origin = origin;
    m_rayBaseCamera.direction = direction;
}
void SetCameraRayOrigin(const pf::Float3& origin)
{
    m_rayBaseCamera.origin = origin;
}
// The direction is stored as given and is not normalised here.
void SetCameraRayDirection(const pf::Float3& direction)
{
    m_rayBaseCamera.direction = direction;
}
float GetCameraAngleX()
{
    return m_fCameraAngleX;
}
void SetCameraAngleX(float angle)
{
    m_fCameraAngleX = angle;
}
float GetCameraAngleY()
{
    return m_fCameraAngleY;
}
void SetCameraAngleY(float angle)
{
    m_fCameraAngleY = angle;
}
float GetCameraZoom()
{
    return m_fCameraZoom;
}
void SetCameraZoom(float zoom)
{
    m_fCameraZoom = zoom;
}
float GetPreviousCameraZoom()
{
    return m_fPrevCameraZoom;
}
void SetPreviousCameraZoom(float zoom)
{
    m_fPrevCameraZoom = zoom;
}
bool GetIsCameraFrontAttached()
{
    return m_bCameraAttachFront;
}
void SetIsCameraFrontAttached(bool attached)
{
    m_bCameraAttachFront = attached;
}
UserInfor* GetCameraUserInformation()
{
    return pCameraUser;
}
void SetCameraUserInformation(UserInfor* user)
{
    pCameraUser = user;
}
pf::ViewCamera* GetCamera()
{
    return _camera;
}
void SetCamera(pf::ViewCamera* camera)
{
    _camera = camera;
}
pf::ViewCamera* GetZoomCamera()
{
    return _cameraZoom;
}
void SetZoomCamera(pf::ViewCamera* camera)
{
    _cameraZoom = camera;
}
pf::ViewCamera* GetNormalCamera()
{
    return _cameraNormal;
}
void SetNormalCamera(pf::ViewCamera* camera)
{
    _cameraNormal = camera;
}
bool GetIsCameraReserved()
{
    return m_bCheckCameraReserved;
}
void SetIsCameraReserved(bool reserved)
{
    m_bCheckCameraReserved = reserved;
}
pf::SceneNode* GetCameraAnimationNode()
{
    return m_pCameraAniNode;
}
void SetCameraAnimationNode(pf::SceneNode* node)
{
    m_pCameraAniNode = node;
}

float GetCameraDefaultDistanceZ()
{
    return -22.0f;
}
float GetCameraDistanceY()
{
    return 9.0f;
}
float GetMaxCameraY()
{
    return 1.05f;
}

// The start values a new process has.
void ResetForTest()
{
    // These numbers repeat the initialisers at the top of the file, so change both together.
    m_fCameraSpeed = 0.5f;
    std::fill(std::begin(m_fCameraZoomSpeed), std::end(m_fCameraZoomSpeed), 0.0f);
    // Zero and not the -22 of Init, because this is the value before any battle reset.
    m_fCameradistZ = 0.0f;
    m_rayBaseCamera = pf::Ray3{};
    m_fCameraAngleX = 0.0f;
    m_fCameraAngleY = 0.0f;
    m_fCameraZoom = 0.0f;
    m_fPrevCameraZoom = 0.0f;
    m_bCameraAttachFront = false;
    pCameraUser = nullptr;
    _camera = nullptr;
    _cameraZoom = nullptr;
    _cameraNormal = nullptr;
    m_bCheckCameraReserved = false;
    m_pCameraAniNode = nullptr;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    values.Add("m_fCameraSpeed", m_fCameraSpeed);
    values.Add("m_fCameraZoomSpeed", m_fCameraZoomSpeed);
    values.Add("m_fCameradistZ", m_fCameradistZ);
    values.Add("m_rayBaseCamera", m_rayBaseCamera);
    values.Add("m_fCameraAngleX", m_fCameraAngleX);
    values.Add("m_fCameraAngleY", m_fCameraAngleY);
    values.Add("m_fCameraZoom", m_fCameraZoom);
    values.Add("m_fPrevCameraZoom", m_fPrevCameraZoom);
    values.Add("m_bCameraAttachFront", m_bCameraAttachFront);
    values.Add("pCameraUser", pCameraUser);
    values.Add("_camera", _camera);
    values.Add("_cameraZoom", _cameraZoom);
    values.Add("_cameraNormal", _cameraNormal);
    values.Add("m_bCheckCameraReserved", m_bCheckCameraReserved);
    values.Add("m_pCameraAniNode", m_pCameraAniNode);
}

} // namespace CameraData
} // namespace Cloud
