// The interaction menu of a town player and the results of its requests.
#include "System/InteractionSystem.h"
#include "Town/TownScene.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventAlert.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UI/Town/UITownInteraction.h"
#include "UtilFunction/UtilGUI.h"

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_Interaction.cpp",
                                      "Notify<TownInteractionEvent>"};
constexpr int kLangRequestRefused = 522;
} // namespace

namespace UIEvent
{

// Takes the target from the interaction window once, before the switch. AddTargetAsFriend and
// MailToTarget use that value; the Refresh events let the window update itself.
template <>
void Notify<TownInteractionEvent>(TownScene* scene, UIMediatorTown* mediator, TownInteractionEvent event,
                                  pf::VariantList&& values)
{
    auto* interaction = mediator->GetValidUI<UITownInteraction>(Tag::UITownInteraction);
    const std::uint32_t target = interaction->GetCurrentTargetUserSeq();
    switch (event)
    {
    case TownInteractionEvent::AddTargetAsFriend:
        mediator->GetValidUI<UIMailBox>(Tag::UIMailBox)->ForceRequestAddFriend(target);
        break;
    case TownInteractionEvent::InteractionResult:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t result = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, result))
            return;
        // Closed before the result is examined, so a result without a branch below, such as 0 or
        // 4, still takes the loading popup down.
        scene->CloseLoadingPopup();
        if (result == 1)
        {
            // The popup may come back null, so the icon and the animation are set just when it
            // opened. Result 3 uses the same call with a different last argument and keeps the
            // popup as it was opened.
            if (AlertPopupUI* alert = AlertPopupUI::OpenAlertPopup(scene, "", AlertPopupUI::Callback(), 0))
            {
                alert->SetIconRect(pf::Rect2(190.0f, 0.0f, 40.0f, 70.0f));
                alert->SetAnimation(pf::Rect2(50.0f, 575.0f, 100.0f, 40.0f), 1);
            }
        }
        else if (result == 2)
        {
            mediator->ShowNotify(static_cast<UIPopupNotify::IconMode>(1));
        }
        else if (result == 3)
        {
            AlertPopupUI::OpenAlertPopup(scene, "", AlertPopupUI::Callback(), 1);
        }
        else if (result == 5)
        {
            UIEventAlert::Show(mediator, UtilGUI::GetWarningSprite(), nullptr, kLangRequestRefused);
        }
        break;
    }
    case TownInteractionEvent::RefreshTargetName:
        interaction->RefreshNickName();
        break;
    case TownInteractionEvent::RefreshTargetFriendState:
        interaction->RefreshFriendState();
        break;
    case TownInteractionEvent::RefreshPlayTogether:
        interaction->RefreshPlayTogetherButton();
        break;
    case TownInteractionEvent::InviteReservedPartyUser:
        // Zero stands for no reservation, in which case the event does nothing.
        if (const std::uint32_t reserved = InteractionSystem::GetReservedPartyUserSeq(); reserved != 0)
        {
            // The reservation is copied to a local and cleared before the request goes out. A
            // second event then finds zero instead of inviting the same user again.
            InteractionSystem::ClearPartyUserSeq();
            mediator->GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend)
                ->ForceRequestInviteUser(reserved);
        }
        break;
    case TownInteractionEvent::MailToTarget:
        // The mail box is entered through the menu first and the friend is selected in it
        // afterwards. The target was read at the top, so opening the mail box cannot change who
        // gets selected.
        mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->EnterMailBox();
        mediator->GetValidUI<UIMailBox>(Tag::UIMailBox)->ForceSelectFriend(target);
        break;
    }
}

} // namespace UIEvent
