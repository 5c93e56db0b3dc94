// The town interaction with another player: its target and the party invitation it reserved.
#pragma once

#include <cstdint>

namespace InteractionSystem
{

// The user reserved for a party invitation, 0 when none.
std::uint32_t GetReservedPartyUserSeq();
void SetReservedPartyUserSeq(std::uint32_t userSeq);
void ClearPartyUserSeq();

// Whether a town interaction is under way (it has a target).
bool IsOnInteraction();
void SetInteractionTarget(std::uint32_t userSeq);
// Clears the interaction target and hides the interaction menu.
void FinishInteraction();
// Whether an interaction is under way with that user.
bool IsOnInteractionWith(std::uint32_t userSeq);

// The friend request started from the interaction menu: set while its answer is awaited.
void StartProcessAddingFriend();
// The answer came (accepted or not).
void FinishProcessAddingFriend(bool success);
bool IsWaitingFriendAnswer();

} // namespace InteractionSystem
