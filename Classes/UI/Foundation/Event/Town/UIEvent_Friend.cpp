// The party list of the friends window, only while that window is displayed.
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/UIPopupLobbyFriend.h"

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_Friend.cpp",
                                      "Notify<FriendUIEvent>"};
} // namespace

namespace UIEvent
{

// Leaves at once while the window is hidden, whatever the event; nothing is stored here for a
// later opening.
template <>
void Notify<FriendUIEvent>(TownScene*, UIMediatorTown* mediator, FriendUIEvent event,
                           pf::VariantList&& values)
{
    auto* friends = mediator->GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend);
    if (!friends->IsDisplayed())
        return;
    switch (event)
    {
    case FriendUIEvent::UpdatePartyList:
    case FriendUIEvent::RefreshPartyList:
        friends->UpdateTeamList();
        break;
    // The check runs before the list update, so the rows are built from whatever state the check
    // leaves behind.
    case FriendUIEvent::CheckPartyDestroy:
        friends->CheckTeamDestroy();
        friends->UpdateTeamList();
        break;
    case FriendUIEvent::PartyInviteResult:
    {
        // The outcome of the count check is not used for control flow. ReadAll decides: without a
        // readable code the window is not told of a result at all.
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t code = 0;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, code))
            friends->InviteToTeamResult(code);
        break;
    }
    }
}

} // namespace UIEvent
