// Grenades and smoke clouds of the battle.
#pragma once

#include "pf/Math.h"

#include <functional>
#include <vector>

class GameScene;
struct UserInfor;
namespace pf
{
class ModelNode;
class SceneNode;
} // namespace pf

namespace Grenade
{

// Skinned grenade kinds (6, 7 and 9) show no count.
bool IsSkin(unsigned char kind);
// The skin effect of the user's grenade kind 6, 7 or 9; none for other kinds.
pf::SceneNode* GetSkinBillboard(const UserInfor* user);
// The pool of smoke clouds on the map layer.
void SetInitGrenadeObject();
// Every smoke cloud hidden and idle.
void ResetProcessingSmoke();
// Deletes every smoke record and its model.
void ClearGrenadeInfo();
// Ages the smoke clouds by one step: a cloud without ground just below sinks.
void UpdateSmokeTime(GameScene& scene, float step);
// The smoke-screen overlay of the local player entering or leaving a cloud.
void CheckEntrySmoke(GameScene& scene, unsigned int userSeq);

// One smoke cloud of the pool. The model's user data holds its retained life action (grow to full
// opacity, hold, fade, hide, scale to 0), which a grenade burst restarts.
struct GrenadeInfo
{
    unsigned char bActive = 0;
    float fRemainTime = 0.0f;
    pf::ModelNode* pSmoke = nullptr;
    // World box of the model's collision mesh, taken each step.
    pf::Box3 box;
};

constexpr unsigned int kSmokePoolSize = 20;
constexpr float kSmokeFullOpacity = 240.0f;
extern std::vector<GrenadeInfo*> grenadeInfoVec;
extern const pf::Float3 directUnderY;
extern float fallingDist;

// Grow, hold and fade times of a cloud (the kind-8 extra row; 0 without one).
struct SmokeTimes
{
    float fGrow = 0.0f;
    float fHold = 0.0f;
    float fFade = 0.0f;
    float Total() const { return fGrow + fHold + fFade; }
};
SmokeTimes GetSmokeTimes();

// The first cloud not in use, or null when all are.
GrenadeInfo* GetIdleGrenadeSmoke();
std::vector<GrenadeInfo*> GetGrenadeInfoVec();
void ForEach(const std::function<void(GrenadeInfo*)>& fn);
// A cloud received from another client, restored at that point of its life; values that are not
// finite refuse it, the time is held in [0, whole life] and the opacity in [0, 240].
void SpawnProcessingSmoke(const pf::Float3& position, float remaining, float opacity);
// Answers a smoke-state request with five values per active cloud (also with none).
void SendSmokeStateInGame(unsigned int requester);

namespace CoolTimeSystem
{
// Draws the local player's grenade cool time and enables the grenade once it has passed.
void Update(GameScene& scene, UserInfor& user);
} // namespace CoolTimeSystem

} // namespace Grenade
