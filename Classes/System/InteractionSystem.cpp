#include "System/InteractionSystem.h"

#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

namespace InteractionSystem
{
namespace
{
std::uint32_t s_uReservedPartyUserSeq = 0;
std::uint32_t s_uTargetUserSeq = 0;
bool s_bWaitReceiveFriendPacket = false;
} // namespace

void Initialize() {}

void Update() {}

void Finalize() {}

void ReplaceTargetFromDummyTo(UserInfor&) {}

void ReplaceTargetFromUserTo(CCharDummy&) {}

std::uint32_t GetReservedPartyUserSeq()
{
    return s_uReservedPartyUserSeq;
}

void SetReservedPartyUserSeq(std::uint32_t userSeq)
{
    s_uReservedPartyUserSeq = userSeq;
}

void ClearPartyUserSeq()
{
    s_uReservedPartyUserSeq = 0;
}

bool IsOnInteraction()
{
    return s_uTargetUserSeq != 0;
}

void SetInteractionTarget(std::uint32_t userSeq)
{
    s_uTargetUserSeq = userSeq;
}

void FinishInteraction()
{
    s_uTargetUserSeq = 0;
    if (TownScene::mediator)
        TownScene::mediator->Hide(UITag::Town::UITownInteraction);
}

bool IsOnInteractionWith(std::uint32_t userSeq)
{
    return IsOnInteraction() && userSeq == s_uTargetUserSeq;
}

void FinishProcessAddingFriend(bool)
{
    s_bWaitReceiveFriendPacket = false;
}

} // namespace InteractionSystem
