// Box helpers of the movement's collision pass and the ray tests of aiming and shooting.
#pragma once

#include "pf/Math.h"

#include <string>

namespace pf
{
class ModelNode;
class ViewCamera;
} // namespace pf
class GameScene;
struct UserInfor;

namespace UtilCollision
{

// The union of two boxes.
pf::Box3 operator+(const pf::Box3& a, const pf::Box3& b);
// The box grown to hold the point.
pf::Box3 operator+(const pf::Box3& box, const pf::Float3& point);
// The box shrunk by d on all six sides.
pf::Box3 operator-(const pf::Box3& box, float d);

// The offset that moves the character box out of the object box through the face that faces the
// origin point, 0.1 clear on x and z; false (offset zero) when the ray toward the object misses it,
// which includes a ray starting inside the object.
bool CheckMoveOffsetByObject(const pf::Box3& character, const pf::Box3& object, const pf::Float3& origin,
                             pf::Float3& offset);

// ---- Ray tests of aiming and shooting ----
enum CharBody : unsigned char
{
    CHAR_BODY_SPINE = 1,
    CHAR_BODY_HEAD = 2,
};
// The relation a crosshair test must find.
enum ObjectType : unsigned char
{
    OBJECT_TYPE_ENEMY = 1,
    OBJECT_TYPE_ALLY = 2,
};
// Slots of UserInfor::obbHitBox.
enum HitBox : unsigned char
{
    HIT_BOX_HEAD = 0,
    HIT_BOX_HEAD_BONE = 1,
    HIT_BOX_SPINE = 2,
    HIT_BOX_SPINE_BONE = 3,
    HIT_BOX_SHIELD = 4,
};
// The attach nodes' bones and the tags of the collision nodes under them.
extern const std::string kBoneHead;
extern const std::string kBoneSpine;
extern const std::string kBoneLeftForearm;
constexpr int kTagHeadBox = 15;
constexpr int kTagSpineBox = 16;
constexpr int kTagShieldBox = 17;

struct RayTestResult
{
    float fDistance;
    unsigned char btKind;
    // Order numbers repeat across teams, so the user hit comes with it.
    unsigned char bySpawnIndex;
    UserInfor* pUser;
};

struct CharRayTestResult
{
    unsigned char btPart; // 0 none, 1 body, 2 head
    float fDistance;
};

// The box moved by the world transform of the tagged node under the bone's attach node; false (out
// untouched) when the model, the bone or the node is missing.
bool GetCurrentOBBInChar(pf::OBox3& out, pf::ModelNode* model, const pf::OBox3& box, const std::string& bone,
                         int tag);
// The user's crosshair box of that body part in world space.
bool GetCurrentOBBInChar(pf::OBox3& out, const UserInfor& user, CharBody part);
// The crosshair's body box, then the head box when strictly nearer.
CharRayTestResult CharRayTest(const UserInfor& user, const pf::Ray3& ray);
// Escort modes: the ray against the team's snail when it exists, is visible and the camera sees it;
// shortens distance on a nearer hit.
bool RayToSnail(float& distance, unsigned char team, const pf::Ray3& ray, pf::ViewCamera* camera);
// Everything under the crosshair for the local player: map, snails, targets, entity objects, users.
RayTestResult ProcessRayTest(ObjectType type, const pf::Ray3& ray, GameScene& scene, pf::ViewCamera* camera);

} // namespace UtilCollision
