// Tap-to-interact in the town: what counts as a tap, which character it hits, and the interaction
// with that character's player (the interaction menu shows it) until it ends.
#pragma once

#include "pf/Math.h"

#include <cstdint>

namespace pf
{
class SceneNode;
}

class CCharDummy;
struct UserInfor;

namespace InteractionSystem
{

// The tap test longer than this is not a tap.
constexpr std::int64_t kMaxTapNanos = 150'999'999;
// A tap may move this far in view coordinates, and no more.
constexpr float kMaxTapMoveX = 70.0f;
constexpr float kMaxTapMoveY = 30.0f;
// Squared: a character farther than 160 units from the local player cannot be tapped.
constexpr float kMaxTapDistanceSquared = 25'600.0f;
// Ray distance (1 is the far point) a character hit must be nearer than without a map object hit.
constexpr float kDefaultMapObjectDistance = 0.5f;
// Fixed listener priorities: before the scene's widgets, and after them.
constexpr int kPriorityBeforeScene = -1;
constexpr int kPriorityAfterScene = 1;

// The town's set-up (the two touch listeners), per-frame step and teardown.
void Initialize();
void Update();
void Finalize();
// No interaction, no ray, the map-object distance back to 0.5; the party reservation stays.
void Clear();

// Starts (or moves) the interaction to that figure's player and shows the menu about it.
void InteractWith(const UserInfor& user);
void InteractWith(const CCharDummy& dummy);
// Clears the interaction and hides the interaction menu.
void FinishInteraction();
bool IsOnInteraction();
bool IsOnInteractionWith(std::uint32_t userSeq);
// The target still has a figure in the town: a dummy or a registered user.
bool IsTargetStillConnected();
std::uint32_t GetCurrentUserSeq();

// A figure replaced by a live user, or a live user by a figure, while an interaction with it is on:
// the interaction moves to the new figure.
void ReplaceTargetFromDummyTo(UserInfor& user);
void ReplaceTargetFromUserTo(CCharDummy& dummy);

// A figure's model is about to go: the menu's ring comes off it first.
void OnFigureModelGone(pf::SceneNode* model);

// The user reserved for a party invitation, 0 when none; Clear keeps it.
void ReserveCurrentTargetAsPartyInvitedUser();
std::uint32_t GetReservedPartyUserSeq();
void ClearPartyUserSeq();

// The menu's friend request: the mail box sends it; the server's answer ends the wait.
void StartProcessAddingFriend();
void FinishProcessAddingFriend(bool success);
bool IsWaitingFriendPacket();

void SetEnable(bool enable);
bool IsEnabled();
// The local player's own character is never a target.
bool IsEnableInteractWithMySelf();
// Squared distance from the local player's model to point; -1 without a local player or model.
float GetDistanceBetweenMe(const pf::Float3& point);

// The last tap's ray (origin on the near plane, direction to the far point, not normalised) and the
// ray distance of the nearest map object it hit.
const pf::Ray3& GetRay();
float GetNearestMapObjectDistance();

} // namespace InteractionSystem
