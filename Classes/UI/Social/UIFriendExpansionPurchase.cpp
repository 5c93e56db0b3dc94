/*
 * Asks the player to confirm the purchase of more friend slots and sends the request once it is
 * accepted. Prepare words the notice from the current friend limit and refuses a limit it cannot
 * describe, so its result has to be checked before the popup is shown. On OK the popup closes,
 * then the local diamond balance decides between an alert leading to the cash shop and the
 * expansion packet. The limit and the balance are only read here; neither is changed after
 * sending.
 */
#include "UI/Social/UIFriendExpansionPurchase.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Network/SystemPacketSendWriter.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilString.h"

#include "pf/Widgets.h"

#include <cstdio>

namespace
{
constexpr int kTextAdds = 426;
constexpr int kTextFirst = 427;
constexpr int kTextLeft = 428;
constexpr int kTextShortDia = 229;

std::string Format(int id, int value)
{
    const std::string pattern = ReferenceManager::Language.GetString(id);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
    return buffer;
}

void OnTouchEnd(pf::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                action();
        });
}
} // namespace

void UIFriendExpansionPurchase::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIFriendExpansionPurchase::Initialize()
{
    m_pNoticeLabel = GetIfAny<pf::Label>("NoticeLabel");
    OnTouchEnd(GetIfAny<pf::Button>("OKButton"), [this] { ClickOK(); });
    OnTouchEnd(GetIfAny<pf::Button>("CancelButton"), [this] { ClickCancel(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

bool UIFriendExpansionPurchase::Prepare()
{
    const int limit = Common::GetMyClientData()->btFriendMax;
    if (limit < kFirstLimit || limit > kLastLimit)
        return false;
    // A limit of 35 gives (35 - 20) / 5 = 3 purchases made, so the notice says 3 are left. A limit
    // between two steps rounds down: 33 counts as 2.
    const int bought = limit == kLastLimit ? kPurchases : (limit - kFirstLimit) / kSlotsPerPurchase;
    std::string text = Format(kTextAdds, kSlotsPerPurchase);
    text += limit == kFirstLimit ? Format(kTextFirst, kPurchases) : Format(kTextLeft, kPurchases - bought);
    if (m_pNoticeLabel)
        m_pNoticeLabel->setString(text);
    return true;
}

bool UIFriendExpansionPurchase::HasEnoughMoney()
{
    if (Common::GetMyClientData()->iDia >= kPrice)
        return true;
    if (Cloud::MapData::GetTownScene() && TownScene::mediator)
        TownScene::mediator->ShowAlertPopup(stAlert(
            nullptr, nullptr, ReferenceManager::Language.GetString(kTextShortDia), 1,
            []
            {
                // The button can be tapped long after the alert opened, so the town and its
                // mediator are looked up again instead of being captured.
                if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
                    return;
                TownScene::mediator->Hide(UITag::Town::UIMailBox);
                TownScene::mediator->ShowCashShop(CHARGE_INDEX_DIA);
            },
            "BUY"));
    return false;
}

void UIFriendExpansionPurchase::ClickOK()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // Closing comes first so that the popup is gone on both outcomes, before the alert or the
    // loading popup opens.
    Hide();
    if (!HasEnoughMoney())
        return;
    SystemPacketSend::FriendSlotExpand();
    if (!OfflineRule::IsOffline())
        if (CommonScene* scene = GetAttachedScene())
            scene->ShowLoadingPopup();
}

void UIFriendExpansionPurchase::ClickCancel()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}
