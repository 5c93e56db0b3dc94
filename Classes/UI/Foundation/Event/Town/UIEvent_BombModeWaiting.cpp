// Bomb-mode matching: the bomb waiting window, the friends window and the party banner's count.
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UI/Town/UIBombModeWaiting.h"

#include "pf/Visual2D.h"

#include <boost/format.hpp>

namespace
{
using Tag = UITag::Town;
// Carries bomb-mode matching progress to whichever part of the town screen shows it. Button,
// cancel and done events act only on a window that is displayed, while the shake and user-count
// events call EnsureUI for the waiting window first. The user count goes to a single place: the
// waiting window, else the friends window, else the party banner's label.
constexpr UIEventValues::Where kWhere{
    "jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_BombModeWaiting.cpp",
    "Notify<BombModeWaitingEvent>"};
constexpr int kBannerCountLabelTag = 8;
// The right-hand number of the banner text.
constexpr unsigned kMatchSize = 10;
} // namespace

namespace UIEvent
{

template <>
void Notify<BombModeWaitingEvent>(TownScene* scene, UIMediatorTown* mediator, BombModeWaitingEvent event,
                                  pf::VariantList&& values)
{
    auto* friends = mediator->GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend);
    switch (event)
    {
    case BombModeWaitingEvent::BombButtonShown:
        if (friends->IsDisplayed())
            friends->ShowBombButton();
        break;
    case BombModeWaitingEvent::CancelBombMatching:
        if (friends->IsDisplayed())
            friends->BombCancelMatching();
        break;
    case BombModeWaitingEvent::ShakeBombWaitingIcon:
        // Unlike the done event, this one calls EnsureUI and shakes the icon without asking
        // whether the window is displayed.
        mediator->EnsureUI(Tag::UIBombModeWaiting);
        mediator->GetValidUI<UIBombModeWaiting>(Tag::UIBombModeWaiting)->ShakeWaitingIcon();
        break;
    case BombModeWaitingEvent::BombMatchingDone:
        if (mediator->IsDisplayed(Tag::UIBombModeWaiting))
            mediator->GetValidUI<UIBombModeWaiting>(Tag::UIBombModeWaiting)
                ->ChangeStep(UIBombModeWaiting::STEP_MATCHED);
        break;
    case BombModeWaitingEvent::BombWaitingUserCount:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint32_t count = 0;
        // An unreadable count ends the call before any window or label is touched.
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, count))
            return;
        mediator->EnsureUI(Tag::UIBombModeWaiting);
        auto* waiting = mediator->GetValidUI<UIBombModeWaiting>(Tag::UIBombModeWaiting);
        // The order of the tests is the priority: with both windows displayed, only the waiting
        // window gets the count.
        if (waiting->IsDisplayed())
        {
            // The windows take 8 bits, so counts up to 255 arrive unchanged; the banner formats
            // the full value.
            waiting->SetWaitingUserCount(static_cast<std::uint8_t>(count));
        }
        else if (friends->IsDisplayed())
        {
            friends->SetBombWaitingUserCount(static_cast<std::uint8_t>(count));
        }
        else if (auto* banner =
                     dynamic_cast<pf::NineSliceImage*>(scene->getChildByTag(UIMediatorTown::kPartyBannerTag));
                 banner && banner->isVisible())
        {
            if (auto* label = dynamic_cast<pf::Label*>(banner->getChildByTag(kBannerCountLabelTag)))
            {
                // A count of 3 gives "3 / 10".
                label->setString((boost::format("%d / %d") % count % kMatchSize).str());
                label->setVisible(true);
            }
        }
        break;
    }
    }
}

} // namespace UIEvent
