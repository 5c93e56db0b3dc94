// The per-user step of the battle: clocks, the ends of timed motions, automatic shots and reloads,
// the throw, the respawn request, pump reports and footprints, then the user's movement step.
#pragma once

class GameScene;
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

void Update(GameScene& scene, UserInfor& user, float step);

void UpdateFrameTime(UserInfor& user, float step);
void UpdateSkillTime(UserInfor& user, float step);
bool IsReSpawn(const UserInfor& user);
bool IsPumpingComplete();
void ProcessReservedCancelShootMotion(GameScene& scene, UserInfor& user);
void ProcessReSpawn(GameScene& scene, UserInfor& user);
void ProcessPumping(GameScene& scene, UserInfor& user);
void ProcessJumpTime(UserInfor& user, float step);
void ProcessShootAndReloadAndZoom(GameScene& scene, UserInfor& user);
void ProcessThrowMotion(GameScene& scene, UserInfor& user);
void ProcessFootPrinting(UserInfor& user);

} // namespace UpdateUserSystem
