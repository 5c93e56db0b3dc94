/*
 * Fills the town's profile panel from the local account data and runs its limited-offer buttons.
 * Initialize wires the clicks and builds the package buttons once; Refresh then copies nickname,
 * number, flag and booster times into the widgets. Each package button carries its shop key as its
 * tag, and UpdateLimitedPackageRemainTime uses that tag to find the package, rewrite its countdown
 * and drop the button once the offer is over or bought. Clicks go out through TownScene::mediator,
 * after UILobbyHUD::MatchmakingGuard has let them pass.
 */
#include "UI/Lobby/UILobbyUserProfile.h"

#include "BuildSettings.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Shop/UILimitedPackage.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilTime.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr int kNameTagTag = 5;
constexpr int kNameTagLabelTag = 6;
// While this is the selected character index, Refresh leaves the whole panel as it is.
constexpr unsigned char kNoProfileHero = 28;

std::string AccountNickname()
{
    // strnlen stops at the size of szNickname, so a nickname that fills the field without a
    // terminator is still read within its bounds.
    const char* name = Common::GetMyClientData()->szNickname;
    return std::string(name, strnlen(name, sizeof(MyClientData::szNickname)));
}
} // namespace

// Minutes are padded to two digits but hours are not: 1, 2, 5 gives "1D 2:05" and 0, 0, 7 gives
// "0:07". RefreshBooster takes the empty result as no booster running.
std::string UILobbyUserProfile::BoosterText(unsigned short days, unsigned short hours, unsigned short minutes)
{
    if (days == 0 && hours == 0 && minutes == 0)
        return std::string();
    char text[48];
    if (days != 0)
        std::snprintf(text, sizeof text, "%dD %d:%02d", days, hours, minutes);
    else
        std::snprintf(text, sizeof text, "%d:%02d", hours, minutes);
    return text;
}

// Left-over seconds are dropped, not rounded: 93784 is one day plus 7384 s, which is 2 h and 184
// s, so the text is "01D 02:03". Less than a minute reads "00D 00:00".
std::string UILobbyUserProfile::PackageTimeText(std::int64_t seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02dD %02d:%02d", static_cast<int>(seconds / 86400),
                  static_cast<int>(seconds % 86400 / 3600), static_cast<int>(seconds % 86400 % 3600 / 60));
    return text;
}

bool UILobbyUserProfile::Initialize()
{
    // A second run would add the click listeners and the package buttons again, so it is turned
    // away with false.
    if (m_bInitialized)
        return false;
    for (const char* name : {"ExpBoosterPurchaseButton", "GoldBoosterPurchaseButton"})
        if (auto* button = Get<pf::Button>(name))
            button->addClickEventListener([this](pf::SceneNode*) { ClickBooster(); });
    CreateLimitedPackageButton();
    m_bInitialized = true;
    Show(false);
    return true;
}

void UILobbyUserProfile::Refresh()
{
    if (Cloud::GUIData::GetSelectedCharacterIndex() == kNoProfileHero)
        return;
    refreshNickName();
    refreshPhoneNumber();
    RefreshCountry();
    RefreshBoostTime();
}

void UILobbyUserProfile::refreshNickName()
{
    MyClientData* me = Common::GetMyClientData();
    // Works on the account's own buffer, so it has to run before AccountNickname reads that field
    // for the label.
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(me->szNickname);
    if (auto* label = Get<pf::Label>("NickNameLabel"))
        label->setString(AccountNickname());
}

void UILobbyUserProfile::refreshPhoneNumber()
{
    char phone[16] = {};
    Common::SetPhone(phone, Common::GetMyClientData()->uUserSeq);
    if (auto* label = Get<pf::Label>("PhoneNumber"))
        label->setString(phone);
}

void UILobbyUserProfile::RefreshCountry()
{
    if (auto* flag = Get<pf::ImageNode>("CountryIcon"))
        flag->setTextureRect(UtilGUI::GetFlagRect(Common::GetMyClientData()->btCountry));
}

// Changes only what is shown, on the hero's name tag and in the panel. The account's szNickname is
// not touched, so the next refreshNickName puts the stored name back in the panel.
void UILobbyUserProfile::SetNickName(const std::string& name)
{
    // The name tag above the local hero, when the local player has a model with one.
    if (UserInfor* me = UserInfoManager::MyClient; me && me->pCharModel)
        if (pf::SceneNode* tag = me->pCharModel->getChildByTag(kNameTagTag))
            if (auto* label = dynamic_cast<pf::Label*>(tag->getChildByTag(kNameTagLabelTag)))
                label->setString(name);
    if (auto* label = Get<pf::Label>("NickNameLabel"))
        label->setString(name);
}

void UILobbyUserProfile::RefreshBoostTime()
{
    refreshEXPBoost();
    refreshGoldBoost();
}

void UILobbyUserProfile::refreshEXPBoost()
{
    RefreshBooster("ExpBoosterLabel", "ExpBoosterPurchaseButton", Common::GetMyClientData()->usExpBooster);
}

void UILobbyUserProfile::refreshGoldBoost()
{
    RefreshBooster("GoldBoosterLabel", "GoldBoosterPurchaseButton", Common::GetMyClientData()->usGoldBooster);
}

// time holds days, hours and minutes in that order. Label and purchase button take turns: a
// running booster shows its time and hides the button, and 0, 0, 0 does the reverse. Without the
// label nothing changes, not even the button.
void UILobbyUserProfile::RefreshBooster(const char* labelName, const char* buttonName,
                                        const unsigned short (&time)[3])
{
    auto* label = IsRegistered(labelName) ? Get<pf::Label>(labelName) : nullptr;
    if (!label)
        return;
    auto* button = Get<pf::SceneNode>(buttonName);
    const std::string text = BoosterText(time[0], time[1], time[2]);
    label->setVisible(!text.empty());
    if (button)
        button->setVisible(text.empty());
    if (!text.empty())
        label->setString(text);
}

void UILobbyUserProfile::ClickBooster()
{
    if (UILobbyHUD::MatchmakingGuard())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    if (TownScene::mediator)
        TownScene::mediator->ShowCashShop(CHARGE_INDEX_BOOST);
}

void UILobbyUserProfile::ShowLimitedPackages()
{
    if (auto* layout = Get<pf::SceneNode>("LimitedPackagesLayout"))
        layout->setVisible(true);
}

void UILobbyUserProfile::CreateLimitedPackageButton()
{
    auto* list = Get<pf::ListView>("LimitedPackageListView");
    if (list)
    {
        list->setScrollBarOpacity(0);
        // Both tables are indexed by n, so they need an entry for each key from kFirstPackageKey
        // to kLastPackageKey. Key 7 gives n = 0 and "1st", key 9 gives n = 2 and "3rd".
        static const char* const kRank[] = {"%dst", "%dnd", "%drd"};
        static const pf::Rgba8 kRankColour[] = {{255, 255, 255, 255}, {255, 246, 0, 255}, {0, 255, 246, 255}};
        for (std::uint8_t key = kFirstPackageKey; key <= kLastPackageKey; ++key)
        {
            const int n = key - kFirstPackageKey;
            pf::Button* button = UtilGUI::GenerateDownScaleButton();
            if (!button)
                continue;
            button->setContentSize({70.0f, 80.0f});
            button->setAnchorPoint({0.5f, 0.5f});
            button->setTag(key);
            // Icon, rank, box and time are all children of the button, yet each later one is
            // placed from an earlier one: rank and box from the icon, time from the box. Hence the
            // nesting: if one cannot be created, those placed from it are left out.
            auto* icon = pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(0, 680, 130, 130));
            if (icon)
            {
                icon->setContentSize({50.0f, 50.0f});
                icon->setAnchorPoint({0.5f, 1.0f});
                icon->setPosition({35.0f, 80.0f});
                button->addChild(icon);
                char rank[16];
                std::snprintf(rank, sizeof rank, kRank[n], n + 1);
                if (auto* label = pf::Label::createWithTTF(rank, "fonts/NotoSans-Black.ttf", 15.0f))
                {
                    label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
                    label->setOverflow(pf::Label::Overflow::Shrink);
                    label->setTextColor(kRankColour[n]);
                    label->enableOutline(pf::Rgba8{0, 0, 0, 255}, 1);
                    label->enableShadow(pf::Rgba8{0, 0, 0, 255}, pf::Extent2(0.0f, -2.0f), 0);
                    label->setAnchorPoint({0.5f, 0.0f});
                    label->setPosition(UtilGUI::CalcRelativeMovePos(label, icon, {0.5f, 0.0f}, {10.0f, 0.0f},
                                                                    {0.5f, 0.0f}, false));
                    button->addChild(label);
                }
                auto* box = pf::NineSliceImage::create("ui6_a8.pvr.ccz", pf::Rect2(400, 160, 80, 80),
                                                       pf::Rect2(30, 30, 20, 20));
                if (box)
                {
                    box->setOpacity(178);
                    box->setContentSize({150.0f, 50.0f});
                    box->setScale(0.45f);
                    box->setAnchorPoint({0.5f, 1.0f});
                    box->setPosition(UtilGUI::CalcRelativeMovePos(box, icon, {0.5f, 0.0f}, {0.0f, 0.0f},
                                                                  {0.5f, 1.0f}, false));
                    button->addChild(box);
                    if (auto* time = pf::Label::createWithTTF("06D 24:00", BuildSettings::kDefaultTtf, 13.0f))
                    {
                        time->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
                        time->setTextColor(pf::Rgba8{255, 255, 255, 255});
                        time->enableOutline(pf::Rgba8{0, 0, 0, 255}, 1);
                        // The update finds the countdown by this tag; the text given at creation
                        // only lasts until then.
                        time->setTag(kTimeLabelTag);
                        time->setAnchorPoint({0.5f, 0.5f});
                        time->setPosition(UtilGUI::CalcRelativeMovePos(time, box, {0.5f, 0.5f}, {0.0f, 2.0f},
                                                                       {0.5f, 0.5f}, false));
                        button->addChild(time);
                    }
                }
            }
            // key is captured by value because the loop variable is gone by the time of a click.
            button->addClickEventListener([this, key](pf::SceneNode*) { ClickLimitedPackageButton(key); });
            list->pushBackCustomItem(button);
        }
    }
    if (auto* layout = Get<pf::SceneNode>("LimitedPackagesLayout"))
        layout->setVisible(GuideSystem::GetPackageAvailable());
}

// The sound comes before the guard here, so a click while a match is awaited is still heard though
// no window opens.
void UILobbyUserProfile::ClickLimitedPackageButton(std::uint8_t key)
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    if (UILobbyHUD::MatchmakingGuard())
        return;
    UIMediatorTown* mediator = TownScene::mediator;
    if (!mediator)
        return;
    // The key is handed over before Show, so the window already has its package when it opens.
    mediator->GetValidUI<UILimitedPackage>(UITag::Town::UILimitedPackage)->SetSelectedPackageKey(key);
    mediator->Show(UITag::Town::UILimitedPackage, true);
}

// Has to be called again and again to keep the countdowns moving. A removed button does not come
// back in this panel, since the buttons are built only in Initialize.
void UILobbyUserProfile::UpdateLimitedPackageRemainTime()
{
    if (!GuideSystem::GetPackageAvailable())
        return;
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    auto* layout = Get<pf::SceneNode>("LimitedPackagesLayout");
    if (layout && !layout->isVisible())
        layout->setVisible(true);
    auto* list = Get<pf::ListView>("LimitedPackageListView");
    if (!list)
        return;
    // Removing items while walking the list: walk a retained snapshot instead.
    std::vector<pf::Ref<pf::SceneNode>> snapshot(list->getItems().begin(), list->getItems().end());
    const MyClientData* me = Common::GetMyClientData();
    const std::int64_t endDate = GuideSystem::GetGuideInfo().llEndDate;
    for (const pf::Ref<pf::SceneNode>& item : snapshot)
    {
        auto* label = dynamic_cast<pf::Label*>(item->getChildByTag(kTimeLabelTag));
        const StShopPackageData* package =
            ReferenceManager::ShopTable.GetShopPackageOriginalData(item->getTag());
        if (!label || !package)
            continue;
        const std::int64_t remaining = UtilTime::RemainSeconds(endDate, package->m_nSaleHours, now);
        // Purchase flags count from 0 while keys count from 1: key 7 reads btPackageBuy[6]. A tag
        // that falls outside the array is not read and counts as not bought.
        const int index = item->getTag() - 1;
        const bool bought =
            index >= 0 && index < static_cast<int>(sizeof me->btPackageBuy) && me->btPackageBuy[index] != 0;
        // The index is asked for at the moment of removal, because each earlier removal shifts the
        // items behind it. One second left still counts as running.
        if (remaining < 1 || bought)
            list->removeItem(list->getIndex(item.get()));
        else
            label->setString(PackageTimeText(remaining));
    }
}
