// The town interaction with another player: its target and the party invitation it reserved.
#pragma once

#include <cstdint>

class CCharDummy;
struct UserInfor;

namespace InteractionSystem
{

// The town's set-up, per-frame step and teardown of the tap test; the tap test is not built yet.
void Initialize();
void Update();
void Finalize();
// A figure replaced by a live user, or a live user by a figure, while an interaction with it is on.
void ReplaceTargetFromDummyTo(UserInfor& user);
void ReplaceTargetFromUserTo(CCharDummy& dummy);

// The user reserved for a party invitation, 0 when none.
std::uint32_t GetReservedPartyUserSeq();
void SetReservedPartyUserSeq(std::uint32_t userSeq);
void ClearPartyUserSeq();

// Whether a town interaction is under way (it has a target).
bool IsOnInteraction();
void SetInteractionTarget(std::uint32_t userSeq);
// Clears the interaction target and hides the interaction menu.
void FinishInteraction();
// Whether the interaction under way is with that user.
bool IsOnInteractionWith(std::uint32_t userSeq);

// The server answered the menu's friend request: the menu stops waiting for it.
void FinishProcessAddingFriend(bool success);

} // namespace InteractionSystem
