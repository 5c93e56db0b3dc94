// The beginner guide: its red dots on the HUD, the mode window and the hero shop, and its rewards.
#include "App/CommonFunc.h"
#include "Common/MyClient.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/UIGuideUnlockMode.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UtilFunction/UtilGUI.h"

#include <cstring>
#include <string>

namespace
{
using Tag = UITag::Town;
using namespace Common::RedDotGuide;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_Guide.cpp",
                                      "Notify<GuideEvent>"};
constexpr float kRedDotScale = 0.25f;

// Callers may name a widget that the window does not have: the lookup then gives null and no dot
// is attached.
void AttachDot(IUserInterface* ui, const char* widget)
{
    if (pf::SceneNode* node = ui->Get<pf::SceneNode>(widget))
        UtilGUI::AttachRedDotIfNotCreated(node, kRedDotScale);
}

void DetachDot(IUserInterface* ui, const char* widget)
{
    if (pf::SceneNode* node = ui->Get<pf::SceneNode>(widget))
        UtilGUI::DetachRedDot(node);
}

// Hands the mediator one picture entry per part of the row, in the order hero, items, gold,
// diamonds. It shows nothing itself; the caller follows it with ShowRewardNotify.
void AddGuideRewards(UIMediatorTown* mediator, const StUnlockModeRewardData& row)
{
    // Zero means the row grants no hero. The number is narrowed to eight bits for the icon lookup,
    // so it has to stay within 255.
    if (row.m_nHeroNumber != 0)
        mediator->SetCustomRewardData(
            "basic5_a8.pvr.ccz", UtilGUI::GetNormalCharIconRect(static_cast<std::uint8_t>(row.m_nHeroNumber)),
            "");
    for (const std::int32_t itemId : row.m_anItemID)
    {
        const StItemData* item = ReferenceManager::Item.Items().GetData(itemId);
        // An id without an item row is skipped and the loop goes on, so one unknown id does not
        // cost the player the pictures of the others.
        if (!item)
            continue;
        // The length is capped at the array size, because a name that fills the whole array has no
        // terminator. The field must remain an array for this: sizeof of a pointer would give the
        // pointer's size.
        const std::string texture(item->m_szIconTexture,
                                  strnlen(item->m_szIconTexture, sizeof(item->m_szIconTexture)));
        const pf::Rect2 rect(
            static_cast<float>(item->m_anIconRect[0]), static_cast<float>(item->m_anIconRect[1]),
            static_cast<float>(item->m_anIconRect[2]), static_cast<float>(item->m_anIconRect[3]));
        mediator->SetCustomRewardData(texture, rect, "");
    }
    if (row.m_nGold != 0)
        mediator->SetCustomRewardData("ui6_a8.pvr.ccz", pf::Rect2(260.0f, 680.0f, 130.0f, 130.0f),
                                      UIEventValues::AmountCaption(static_cast<std::uint32_t>(row.m_nGold)));
    if (row.m_nDia != 0)
        mediator->SetCustomRewardData("ui6_a8.pvr.ccz", pf::Rect2(130.0f, 680.0f, 130.0f, 130.0f),
                                      UIEventValues::AmountCaption(static_cast<std::uint32_t>(row.m_nDia)));
}

} // namespace

namespace UIEvent
{

template <>
void Notify<GuideEvent>(TownScene*, UIMediatorTown* mediator, GuideEvent event, pf::VariantList&& values)
{
    auto* hud = mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD);
    auto* modes = mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
    switch (event)
    {
    case GuideEvent::ShowGuideRedDots:
        // A finished guide leaves before the account test and the dots, so the work below is for a
        // guide still under way.
        if (IsInState(FINISHED))
            return;
        // An account that is not new is moved straight to FINISHED, and later requests then stop
        // at the test above.
        if (!Common::MyClient::IsNewAccount())
        {
            ForceState(FINISHED);
            return;
        }
        // Must come before the three button tests, which read the state it sets in this same call.
        // They are separate tests, so several buttons can carry a dot at once.
        if (IsNoState())
            OnAllState();
        if (IsInState(PLAY_BUTTON))
        {
            AttachDot(hud, "PlayButton");
            AttachDot(modes, "PlayRight");
        }
        if (IsInState(HERO_BUTTON))
            AttachDot(hud, "HeroButton");
        if (IsInState(EQUIP_BUTTON))
        {
            AttachDot(hud, "HUDEquipButton");
            AttachDot(mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop), "HeroEquipButton");
        }
        break;
    case GuideEvent::PlayButtonVisited:
        // The state is switched off along with the dots. Removing the dots alone would let the
        // next ShowGuideRedDots attach them again.
        OffState(PLAY_BUTTON);
        DetachDot(hud, "PlayButton");
        DetachDot(modes, "PlayRight");
        break;
    case GuideEvent::HeroShopVisited:
        OffState(HERO_BUTTON);
        DetachDot(hud, "HeroButton");
        break;
    case GuideEvent::EquipShopVisited:
        OffState(EQUIP_BUTTON);
        DetachDot(hud, "HUDEquipButton");
        DetachDot(mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop), "HeroEquipButton");
        break;
    case GuideEvent::ShowUnlockModeGuide:
        mediator->GetValidUI<GuideSystem::UIGuideUnlockMode>(Tag::UIGuideUnlockMode)->Show(true);
        break;
    case GuideEvent::GuideEnded:
        modes->HideGuideUnlockModeButton();
        mediator->Hide(Tag::UIGuideUnlockMode);
        // This window is asked for with HasUI first, while the unlock window above is hidden
        // without a test.
        if (mediator->HasUI(Tag::UIGuideStartNormalMatch))
            mediator->Hide(Tag::UIGuideStartNormalMatch);
        break;
    case GuideEvent::GuideRewardReceived:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t key = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, key))
            return;
        const StUnlockModeRewardData* row = ReferenceManager::UnlockMode.GetUnlockModeRewardData(key);
        // A key without a row ends the event here: no notice appears and the guide window is not
        // refreshed.
        if (!row)
            return;
        // The entries have to be in place before ShowRewardNotify opens the notice that presents
        // them.
        AddGuideRewards(mediator, *row);
        mediator->ShowRewardNotify(0, 0, 0, 0, {});
        mediator->Refresh(Tag::UIGuideUnlockMode);
        break;
    }
    case GuideEvent::RefreshGuideRedDots:
        if (!GuideSystem::IsNeedGuide())
            return;
        if (GuideSystem::CheckAnyRewardCanGet())
        {
            AttachDot(modes, "GuideButton");
            AttachDot(hud, "PlayButton");
        }
        else
        {
            DetachDot(modes, "GuideButton");
            // The dot on PlayButton serves two hints: a reward to collect and an unvisited play
            // button. With no reward left it stays while PLAY_BUTTON is still on; GuideButton has
            // just the reward hint, so its dot goes unconditionally.
            if (!IsInState(PLAY_BUTTON))
                DetachDot(hud, "PlayButton");
        }
        break;
    }
}

} // namespace UIEvent
