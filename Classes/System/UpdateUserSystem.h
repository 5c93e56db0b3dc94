// The per-user step of the battle: clocks, the ends of timed motions, automatic shots and reloads,
// the throw, the respawn request, pump reports and footprints, then the user's movement step.
#pragma once

class GameScene;
class TownScene;
struct UserInfor;

namespace UpdateUserSystem
{

// Pump reports go out this often; a footprint falls every stride of motion time.
constexpr float kPumpReportSeconds = 0.6f;
constexpr float kStrideSeconds = 0.2665f;
constexpr float kGrenadeReleaseSeconds = 0.13325f;
constexpr float kThrowEndSeconds = 1.1f;
constexpr float kTutorialBotReloadSeconds = 4.8f;
constexpr float kBotShotDelayFactor = 1.1f;
// Hero 12's lasting skill switches on this long after its start and off as long after its hold.
constexpr float kIronActivationDelay = 0.45f;

void Update(GameScene& scene, UserInfor& user, float step);
// The town's users: clocks, jump time, footprints and movement.
void Update(TownScene& scene, UserInfor& user, float step);

void UpdateFrameTime(UserInfor& user, float step);
void UpdateSkillTime(UserInfor& user, float step);
bool IsReSpawn(const UserInfor& user);
bool IsPumpingComplete();
void ProcessReservedCancelShootMotion(GameScene& scene, UserInfor& user);
void ProcessReSpawn(GameScene& scene, UserInfor& user);
void ProcessPumping(GameScene& scene, UserInfor& user);
void ProcessJumpTime(UserInfor& user, float step);
void ProcessJumpTime(TownScene& scene, UserInfor& user, float step);
void ProcessShootAndReloadAndZoom(GameScene& scene, UserInfor& user);
void ProcessThrowMotion(GameScene& scene, UserInfor& user);
void ProcessSkill(GameScene& scene, UserInfor& user);
void ProcessThrow(GameScene& scene, UserInfor& user, float step);
void ProcessFootPrinting(UserInfor& user);
void ProcessFootPrinting(TownScene& scene, UserInfor& user);
void ProcessSkillEffect(GameScene& scene, UserInfor& user);
void ProcessBarrier(GameScene& scene, UserInfor& user, float step);

} // namespace UpdateUserSystem
