/*
 * Shows what the next clan level costs and asks the server for it. Refresh turns the stored level
 * into the description and the price; onOKButton reads the clan record again, checks experience
 * and then gold against the same tables, and sends the request. Level, gold and experience are not
 * changed here.
 */
#include "UI/Clan/UIPopupClanUpgrade.h"

#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Widgets.h"

#include <cstdio>

// Indexed by the stored level being left, through TableLevel: a clan at stored level 3 pays 80000
// and needs 12000 experience. The last row is the top level and holds zeros. Both tables must keep
// kTopLevel + 1 entries.
const std::uint32_t UIPopupClanUpgrade::kPrice[kTopLevel + 1] = {
    10000, 20000, 40000, 80000, 140000, 200000, 280000, 400000, 550000, 750000, 1000000, 1500000, 0};
const std::uint32_t UIPopupClanUpgrade::kNeededExp[kTopLevel + 1] = {
    1500, 3000, 6000, 12000, 22500, 40500, 75000, 120000, 180000, 270000, 390000, 540000, 0};

namespace
{
void OnTouchEnded(IUserInterface& ui, const char* name, std::function<void()> action)
{
    if (auto* button = ui.GetIfAny<pf::Widget>(name))
        button->addTouchEventListener(
            [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    action();
            });
}

// Null when the player's clan has no record; both callers handle that.
const GuildRecord* OwnClan()
{
    return GuildMgr::getInstance()->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
}

// The callback goes to the alert and may be empty when OK has nothing more to do. Without a
// mediator no alert appears and the callback is dropped.
void Alert(int text, std::function<void()> ok)
{
    UIMediatorTown* town = TownScene::mediator;
    if (!town)
        return;
    pf::NineSliceImage* icon = pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720, 0, 80, 80));
    if (icon)
        icon->setScale(0.4f);
    town->ShowAlertPopup(
        stAlert(icon, nullptr, nullptr, ReferenceManager::Language.GetString(text), 1, std::move(ok), "OK"));
}
} // namespace

void UIPopupClanUpgrade::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanUpgrade::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* sprite = GetIfAny<pf::NineSliceImage>("OKButtonSprite"))
    {
        UtilGUI::SetCapInsetCustom(sprite, pf::Rect2(20, 20, 330, 65), 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(sprite, 2.0f);
    }
    OnTouchEnded(*this, "CloseButton", [this] { onCancelButton(); });
    OnTouchEnded(*this, "OKButton", [this] { onOKButton(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanUpgrade::Refresh()
{
    const GuildRecord* own = OwnClan();
    // Without a record the popup reads as stored level 0, so it shows a price of 10000 and level
    // 2.
    const std::uint8_t stored = own ? own->btLevel : 0;
    // The level as players count it, one past the stored one, after the raise.
    if (auto* desc = GetIfAny<pf::Label>("DescLabel"))
        desc->setString(UtilLanguage::Format(ReferenceManager::Language.GetString(90020), int(stored) + 2));
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(kPrice[TableLevel(stored)]));
    if (auto* price = GetIfAny<pf::Label>("PriceLabel"))
        price->setString(text);
}

void UIPopupClanUpgrade::onCancelButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

void UIPopupClanUpgrade::onOKButton()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    const GuildRecord* own = OwnClan();
    if (!own)
        return;
    // A server level past the table is the top, where there is nothing to raise.
    const std::uint8_t level = TableLevel(own->btLevel);
    // Experience is tested before gold, so a clan short of both sees only the experience alert.
    // Having exactly the needed amount is enough.
    if (own->uExp < kNeededExp[level])
    {
        Hide();
        Alert(90021, {});
        return;
    }
    if (own->uMoney < kPrice[level])
    {
        Hide();
        Alert(544,
              []
              {
                  // The mediator is looked up again because this runs later, when the alert's OK
                  // is pressed, and it may be gone by then.
                  if (TownScene::mediator)
                      TownScene::mediator->ShowCashShop(static_cast<ChargeIndex>(4));
              });
        return;
    }
    // At the top level both table entries are 0, so the checks above pass for any clan; this test
    // is what keeps the request from being sent. The popup then stays open.
    if (level < kTopLevel)
    {
        SystemPacketSend::ClanUpgrade(Common::GetMyClientData()->stGuild.uGuildNo);
        Hide();
    }
}
