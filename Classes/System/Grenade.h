// Grenades and smoke clouds of the battle.
#pragma once

class GameScene;
struct UserInfor;
namespace pf
{
class Action;
class SceneNode;
} // namespace pf

namespace Grenade
{

// One smoke cloud of the pool.
struct GrenadeInfo
{
    bool bActive = false;
    float fTime = 0.0f; // seconds of life left
    pf::SceneNode* pModel = nullptr;
    pf::Action* pAction = nullptr; // the cloud's fade, restarted at each start
};

// Skinned grenade kinds (6, 7 and 9) show no count.
bool IsSkin(unsigned char kind);
// The skin effect of the user's grenade kind 6, 7 or 9; none for other kinds.
pf::SceneNode* GetSkinBillboard(const UserInfor* user);
// The first cloud not in use, or none.
GrenadeInfo* GetIdleGrenadeSmoke();
// The pool of smoke clouds on the map layer.
void SetInitGrenadeObject();
// Every smoke cloud hidden and idle.
void ResetProcessingSmoke();
// Deletes every smoke record and its model.
void ClearGrenadeInfo();
// Ages the smoke clouds by one step; the clouds come with the grenade rules.
void UpdateSmokeTime(GameScene& scene, float step);
// The smoke-screen overlay of the local player entering or leaving a cloud.
void CheckEntrySmoke(GameScene& scene, unsigned int userSeq);

namespace CoolTimeSystem
{
// Draws the local player's grenade cool time and enables the grenade once it has passed.
void Update(GameScene& scene, UserInfor& user);
} // namespace CoolTimeSystem

} // namespace Grenade
