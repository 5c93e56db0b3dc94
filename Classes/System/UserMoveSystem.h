// The movement step of a battle user: speed, the step's displacement, the collision pass against the map
// objects, then the special places and limits. No state of its own: everything lives in the user record
// and in the per-step collision record.
#pragma once

#include "pf/Math.h"

class GameScene;
class TownScene;
struct UserInfor;

namespace UserMoveSystem
{

// Motion bits the step reads.
constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateJump = 2;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateNoMove = 2048;
constexpr unsigned int kStateJumpSpot = 4096;
constexpr unsigned int kStateIceLock = 8192;
constexpr unsigned int kStateCharge = 16384;
constexpr unsigned int kStateLeap = 131072;
constexpr unsigned int kStateDeadOrIce = kStateDead | kStateIceLock;
constexpr unsigned int kStateMoving = kStateMove | kStateJump | kStateDead | kStateIceLock;

// A user at or below this height has fallen out of the world.
constexpr float kFallOutHeight = -100.0f;

// Character box offsets from the feet.
constexpr float kBodyHalfWidth = 3.0f;
constexpr float kBodyHeight = 7.5f;
constexpr float kProbeDepth = 0.005f;
constexpr float kWideHalfWidth = 3.1f;

// What one collision pass met. Made fresh for every step.
struct CollisionData
{
    pf::Box3 m_boxOld;
    pf::Box3 m_boxNew;
    pf::Box3 m_boxOldWide;
    pf::Box3 m_boxSweep;
    bool m_bBlocked = false;
    bool m_bStanding = false;
    bool m_bLanded = false;
    bool m_bCeiling = false;
    float m_fGroundY = -3.4028235e38f;
    float m_fCeilingY = 3.4028235e38f;
    float m_fStepHeight = 0.0f;
    float m_fStepTop = 0.0f;
    bool m_bRevertX = false;
    bool m_bRevertZ = false;
    bool m_bCornerTried = false;
    bool m_bCancelPull = true;
    pf::Float3 m_vJumpTarget;
    pf::Float3 m_vJumpDir;
    float m_fJumpTime = 0.0f;
    float m_fJumpSpeed = 0.0f;
};

// The per-user step, for every user every fixed step.
void UpdatePosition(GameScene& scene, UserInfor& user, float dt);
// Enemies the local player cannot see are not stepped, unless pulled.
bool IsUpdatePositionSkip(GameScene& scene, UserInfor& user);
// One movement of one user.
void Move(GameScene& scene, UserInfor& user, float dt);
// The step's speed; false when the user cannot move this step.
bool CalculateSpeed(float& speed, GameScene& scene, UserInfor& user, float dt);
// The step runs the air physics.
bool IsJumping(const UserInfor& user);
// The step has a horizontal drive.
bool IsMoving(const UserInfor& user);
// The step's displacement before collision; may switch jumping on or off.
pf::Float3 CalculateVelocity(bool& jumping, bool moving, float speed, GameScene& scene, UserInfor& user,
                             float dt);
// The local player's follow-up once its position changed by delta.
void PostProcessMovePosition(const pf::Float3& delta, GameScene& scene, UserInfor& user);

// The collision pass: the new feet position after the map objects had their say.
pf::Float3 CalculateMovePosition(CollisionData& collision, bool jumping, const pf::Float3& velocity,
                                 GameScene& scene, UserInfor& user);
// Pushes an airborne user out of an object sideways, through the face toward the old position.
void TakeOutUnderFoot(CollisionData& collision, pf::Float3& newPos, const pf::Float3& oldPos,
                      const pf::Box3& objectBox);

// A bot's side step around what blocked it; may replace newPos and clear m_bBlocked.
void MoveAI(CollisionData& collision, pf::Float3& newPos, pf::Float3& velocity, float speed, GameScene& scene,
            UserInfor& user, float dt);

// Jump pads, wind zones, falls, boundaries and corpse pumping.
void ProcessJumpingSpot(CollisionData& collision, pf::Float3& newPos, GameScene& scene, UserInfor& user);
// The fall inside a wind zone; false outside every zone.
bool CheckEntryWindZone(pf::Float3& velocity, float fallSpeed, UserInfor& user, float dt);
void ShowWindEffect(UserInfor& user);
// True when a fall out of the world was handled.
bool ProcessFallingDead(GameScene& scene, UserInfor& user);
void CantEscapeBattleRoyalWaitingRoom(pf::Float3& pos, UserInfor& user);
void CantEscapeSingleTrainingArea(pf::Float3& pos, GameScene& scene);
void ProcessBattleRoyalCorpsePumping(const pf::Float3& newPos, GameScene& scene, UserInfor& user);
// The town's position step; the town's movement comes with the movement rules.
void UpdatePosition(TownScene& scene, UserInfor& user, float dt);

// ---- Shared by the battle and the town ----
// The collision pass itself against one map slot's objects, whichever scene the user moves in.
pf::Float3 CollideWithMap(CollisionData& collision, bool jumping, const pf::Float3& velocity, UserInfor& user,
                          unsigned char slot);
// The drawn model follows the position through the shrinking draw offset.
void SmoothDrawnModel(UserInfor& user, const pf::Float3& before, bool moved);

// ---- The town's forms: speed 1, toys instead of skills, no modes, no wind ----
void UpdatePosition(TownScene& town, UserInfor& user, float dt);
bool IsUpdatePositionSkip(TownScene& town, UserInfor& user);
void Move(TownScene& town, UserInfor& user, float dt);
pf::Float3 CalculateVelocity(bool& jumping, bool moving, float speed, TownScene& town, UserInfor& user,
                             float dt);
// The battle's pass; a ceiling also ends a balloon ride.
pf::Float3 CalculateMovePosition(CollisionData& collision, bool jumping, const pf::Float3& velocity,
                                 TownScene& town, UserInfor& user);
void ProcessJumpingSpot(CollisionData& collision, pf::Float3& newPos, TownScene& town, UserInfor& user);
// Reports the fall out (no damage in the town).
bool ProcessFallingDead(TownScene& town, UserInfor& user);
void PostProcessMovePosition(const pf::Float3& delta, TownScene& town, UserInfor& user);
// Reports a local player below the town's floor on every step; the town moves it back.
void CantEscapeTownRoom(const pf::Float3& pos, const UserInfor& user);

} // namespace UserMoveSystem
