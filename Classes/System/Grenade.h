// Grenades and smoke clouds of the battle.
#pragma once

class GameScene;
struct UserInfor;

namespace Grenade
{

// Skinned grenade kinds (6, 7 and 9) show no count.
bool IsSkin(unsigned char kind);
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
void Update(GameScene& scene, UserInfor& user);
} // namespace CoolTimeSystem

} // namespace Grenade
