/*
 * Offers one toy for diamonds and turns OK into a purchase request. The toy kind, set from
 * outside, is the state everything hangs on: its table row is looked up afresh for the labels and
 * again for the price check. The kind has to be set before Show, which refuses while none is on
 * offer, and Hide drops it, so each showing needs it set again. No diamonds are deducted here.
 */
#include "UI/Town/UIPopupToyBuy.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr const char* kLogTag = "UIPopupToyBuy";
// The town message box's "not enough diamonds".
constexpr int kNotEnoughDiaMode = 4;

bool MessageOn()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}
} // namespace

void UIPopupToyBuy::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupToyBuy::Initialize()
{
    // A repeated call returns false before it reaches the buttons, so their listeners are not
    // added twice.
    if (m_bInitialized)
        return false;
    if (auto* ok = Get<pf::Button>("ToyBuyOKButton"))
        ok->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                  { OkBuyButton(sender, type); });
    if (auto* cancel = Get<pf::Button>("ToyBuyCancelButton"))
        cancel->addClickEventListener([this](pf::SceneNode*) { ClickCancel(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

const stItemTownToy* UIPopupToyBuy::OfferedToy() const
{
    const stItemTownToy* toy = ReferenceManager::Item.GetTownToyItem(m_eToyType);
    if (!toy)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "no town-toy row for kind %d",
                                 static_cast<int>(m_eToyType));
    return toy;
}

void UIPopupToyBuy::Refresh()
{
    const stItemTownToy* toy = OfferedToy();
    std::string description;
    std::string price;
    if (toy)
    {
        description = ReferenceManager::Language.GetString(toy->m_nNameTextId);
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(toy->m_nPrice));
        price = text;
    }
    // Without a row the labels stay empty rather than show another toy's offer.
    if (auto* label = Get<pf::Label>("DescLabel"))
        label->setString(description);
    if (auto* label = Get<pf::Label>("ToyPriceLabel"))
        label->setString(price);
}

void UIPopupToyBuy::Show(bool refresh)
{
    // kNoToy is 4, so kinds 0 to 3 pass and 4 or above leaves the popup closed.
    if (m_eToyType >= kNoToy)
        return;
    IUIPopupBase::Show(refresh);
}

void UIPopupToyBuy::Hide()
{
    m_eToyType = kNoToy;
    IUIPopupBase::Hide();
}

void UIPopupToyBuy::OkBuyButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // Only the Ended phase buys, so the other phases of the same press send nothing.
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town || MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    const stItemTownToy* toy = OfferedToy();
    if (!toy)
        return;
    const MyClientData& me = *Common::GetMyClientData();
    // The test is strict: 100 diamonds buy a toy priced 100, while 99 bring up the message and
    // leave the popup open with its offer.
    if (me.iDia < toy->m_nPrice)
    {
        town->SetMessageOn("", kNotEnoughDiaMode, true, true, false);
        return;
    }
    // Spent when the server confirms; the answer also closes the popup.
    SystemPacketSend::BuyToyItem(me.uUserSeq, me.btCurrentChar, m_eToyType);
}

void UIPopupToyBuy::ClickCancel()
{
    if (MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    if (TownScene::mediator)
        TownScene::mediator->Hide(UITag::Town::UIPopupToyBuy);
}
