// The clan main window: frame, tabs, header and the clan information tab.
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/ClanCapInsets.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanMemberLayout.h"
#include "UI/Clan/UIClanRankLayout.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"

#include <algorithm>
#include <cstring>

namespace
{
using Tag = UITag::Town;
constexpr Tag kHudTag = static_cast<Tag>(0);
constexpr Tag kMatchWaitTag = static_cast<Tag>(28);
constexpr Tag kMarkPopupTag = static_cast<Tag>(23);
constexpr Tag kRenamePopupTag = static_cast<Tag>(17);
constexpr Tag kLevelUpPopupTag = static_cast<Tag>(20);
constexpr Tag kEquipShopTag = static_cast<Tag>(57);
constexpr Tag kClanEquipShopTag = static_cast<Tag>(58);
constexpr Tag kDonationPopupTag = static_cast<Tag>(18);
// Levels are stored from 0 and shown one higher, so the top level appears as LV.13. It is also the
// last index of the experience table below, and the two have to change together.
constexpr std::uint8_t kTopLevel = 12;

// Experience needed to leave a level, read at level + 1.
constexpr std::uint32_t kNextLevelExp[13] = {0,     1500,   3000,   6000,   12000,  22500, 40500,
                                             75000, 120000, 180000, 270000, 390000, 540000};

const pf::Rgb8 kTabOff(182, 198, 232);
const pf::Rgb8 kTabOn(210, 222, 246);

UIMediatorTown* Town()
{
    return TownScene::mediator;
}

bool MatchWaitShown()
{
    return Town() && Town()->IsDisplayed(kMatchWaitTag);
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// Levels past the top read as the top one.
std::uint8_t TableLevel(std::uint8_t level)
{
    return level > kTopLevel ? kTopLevel : level;
}

// The sum is made in double, so large counts cannot wrap and the division keeps its fraction. 3
// wins and 1 loss give "3W 1L 75%"; no games at all give 0% and not a division by zero.
std::string WinLoss(std::uint32_t wins, std::uint32_t losses)
{
    const double games = double(wins) + double(losses);
    return clanrow::Format("%uW %uL %.0f%%", wins, losses, games > 0 ? wins / games * 100.0 : 0.0);
}

// Kills plus assists, divided by deaths. 7, 2 and 4 give 11 / 2 = "5.50"; with no deaths the sum
// stands undivided, so 7, 0 and 4 give "11.00".
std::string Kda(std::uint32_t kills, std::uint32_t deaths, std::uint32_t assists)
{
    double value = static_cast<std::uint32_t>(kills + assists);
    if (deaths != 0)
        value /= deaths;
    return clanrow::Format("%.2f", value);
}

// A name that is not registered is skipped before Get is called. The action is moved into the
// listener, which keeps it for as long as the listener exists.
void OnClick(IUserInterface& ui, const char* name, std::function<void()> action)
{
    if (!ui.IsRegistered(name))
        return;
    ui.Get<pf::Widget>(name)->addClickEventListener([action = std::move(action)](pf::SceneNode*)
                                                    { action(); });
}
} // namespace

// Gives code outside this file the same win and loss format as the member figures here.
std::string ClanWinLossText(std::uint32_t wins, std::uint32_t losses)
{
    return WinLoss(wins, losses);
}

void UIClanMain_Renewal::SetText(const char* name, const std::string& text) const
{
    if (auto* label = W<pf::Label>(name))
        label->setString(text);
}

void UIClanMain_Renewal::SetShown(const char* name, bool shown) const
{
    if (auto* node = W<pf::SceneNode>(name))
        node->setVisible(shown);
}

// The selected tab is also raised one step, so that it is drawn over neighbours it overlaps.
void UIClanMain_Renewal::SetTabLook(const char* name, bool selected) const
{
    if (auto* node = W<pf::SceneNode>(name))
    {
        node->setColor(selected ? kTabOn : kTabOff);
        node->setLocalZOrder(selected ? 1 : 0);
    }
}

// Besides answering the question, this makes the match wait window shake, so it belongs at the
// moment of a click and not in a drawing method. On true the caller must drop its action.
bool UIClanMain_Renewal::RefusedWhileMatching()
{
    if (!MatchWaitShown())
        return false;
    UIEvent::Notify(Cloud::MapData::GetTownScene(), Town(), ClanUIEvent::ShakeClanMatchWait, {});
    return true;
}

// Sets up the window once; a repeated call returns false before any listener is added or any part
// is moved a second time.
bool UIClanMain_Renewal::Initialize()
{
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setContentSize(visible);
    setPosition(pf::Stage::Get().getVisibleOrigin());
    if (auto* info = W<pf::SceneNode>("MyInfoBase"); info && info->getParent())
    {
        // A tenth of the width left beside two panels. With a visible width of 1280 and a panel of
        // 400 it is 0.1 * 480 = 48, so the x offsets become -153 for the info panel and -117 for
        // the tabs. It turns negative when two panels are wider than the screen.
        const float shift = 0.1f * (visible.width - 2.0f * info->getContentSize().width);
        info->setPosition(UtilGUI::CalcRelativeMovePos(info, info->getParent(), clanrow::kMiddleRight,
                                                       {-105.0f - shift, -58.0f}, clanrow::kMiddle, true));
        if (auto* tabs = W<pf::SceneNode>("ClanMultiTabBase"); tabs && tabs->getParent())
            tabs->setPosition(UtilGUI::CalcRelativeMovePos(tabs, tabs->getParent(), clanrow::kMiddleLeft,
                                                           {-165.0f + shift, -58.0f}, clanrow::kMiddle,
                                                           true));
    }
    SetCapInsets();

    OnClick(*this, "GoldPlusButton", [this] { OnClickMoneyPlusButton(2); });
    OnClick(*this, "ClanCoinPlusButton", [this] { OnClickMoneyPlusButton(4); });
    OnClick(*this, "BackButton", [this] { OnClickCloseButton(); });
    OnClick(*this, "EquipShopButton", [this] { OnClickEquipShopButton(); });
    const char* tabs[] = {"ClanInfoTabButton", "ClanWarTabButton", "MemberTabButton", "RankTabButton"};
    // The position in the list decides the mode: entry 0 opens mode 1 and entry 3 opens mode 4.
    // The order must match the arrays and cases in SetViewMode.
    for (std::uint8_t i = 0; i < 4; ++i)
        OnClick(*this, tabs[i], [this, i] { OnClickViewModeTabButton(i + 1); });
    const char* subTabs[] = {"MyClanTabButton", "MyInfoTabButton", "R_ClanTabButton"};
    // Works like the main tabs: the three entries open sub-modes 1 to 3 of SetSubLayoutMode.
    for (std::uint8_t i = 0; i < 3; ++i)
        OnClick(*this, subTabs[i], [this, i] { OnClickSubViewModeTabButton(i + 1); });

    // These are the fixed titles, written once; the figures beside them are filled in later by the
    // update methods.
    SetText("ClanSequenceLabel", Lang(90004) + " :");
    SetText("ClanCountryLabel", Lang(90005) + " :");
    SetText("ClanDescLabel", Lang(90006) + " :");
    SetText("ClanWinRateLabel", Lang(96) + " " + Lang(203));
    SetText("ClanKDALabel", Lang(96) + " KDA");
    SetText("ClanTotalWinRateLabel", Lang(90023) + " " + Lang(96) + " " + Lang(203));
    SetText("ClanTotalKDALabel", Lang(90023) + " " + Lang(96) + " KDA");
    SetText("MemberWinRateLabel", Lang(96) + " " + Lang(203));
    SetText("MemberKDALabel", Lang(96) + " KDA");

    InItClanInfoTab();
    InItClanWarTab();
    InItMemberTab();
    InItRankTab();
    m_bInitialized = true;
    return true;
}

// Widgets are grouped by the settings they share, so a new one is added by putting its name in the
// fitting row. In each row the two factors multiply to about 1, as in 1.4 * 0.7 = 0.98, so they
// should be changed as a pair.
void UIClanMain_Renewal::SetCapInsets()
{
    const pf::Rect2 a(30, 30, 20, 20);
    clanframe::ApplyCapInsets(
        {
            {a,
             1.0f,
             1.0f,
             false,
             {"MyInfoBase", "MyInfoBackground", "MyClanTab", "MyInfoTab", "R_ClanTab", "ClanMultiTabBase",
              "ClanInfoTab", "ClanInfoTabBackground", "ClanWarTab", "MemberTab", "RankTab",
              "RankTabBackground"}},
            {a, 1.3f, 0.75f, true, {"ClanDescBackground"}},
            {a, 1.35f, 0.75f, false, {"ClanWarChatBackSprite"}},
            {a,
             1.4f,
             0.7f,
             true,
             {"ClanBreakUpSprite", "ClanWarChatButtonSprite", "CI_UnlockEquipButtonSprite",
              "CI_DonationButtonSprite", "CW_CancelJoinButtonSprite", "CW_StartMatchingButtonSprite",
              "M_JoinListButtonSprite", "M_InviteButtonSprite", "M_ManageButtonSprite", "R_LPButtonSprite",
              "R_WinCountButtonSprite", "R_WinRateButtonSprite", "R_KDAButtonSprite",
              "R_ClanGoldButtonSprite", "R_SearchButtonSprite"}},
            {a,
             1.4f,
             0.7f,
             false,
             {"CW_StartMatchingButtonPanel", "CW_CancelJoinButtonPanel", "R_LPButtonPanel",
              "R_WinCountButtonPanel", "R_WinRateButtonPanel", "R_KDAButtonPanel", "R_ClanGoldButtonPanel",
              "R_SearchButtonPanel"}},
            {pf::Rect2(20, 20, 40, 40),
             1.5f,
             0.67f,
             false,
             {"ClanWinRateBackSprite", "ClanKDABackSprite", "ClanTotalWinRateBackSprite",
              "ClanTotalKDABackSprite", "ClanDonationBackSprite", "MemberWinRateBackSprite",
              "MemberKDABackSprite", "CI_ClanLPBackSprite", "CI_ClanKDABackSprite",
              "CI_ClanWinRateBackSprite"}},
        },
        [this](const char* name) { return W<pf::NineSliceImage>(name); });
}

void UIClanMain_Renewal::InItClanInfoTab()
{
    // Builds a click action around a member method. The sound plays even when the action is then
    // refused, and the method pointer is copied because the returned lambda outlives this
    // function.
    auto guarded = [this](void (UIClanMain_Renewal::*action)())
    {
        return [this, action]
        {
            Sound("popup01.ogg");
            if (!RefusedWhileMatching())
                (this->*action)();
        };
    };
    // The same gate for buttons that merely open another window by its tag.
    auto show = [this](Tag tag)
    {
        return [this, tag]
        {
            Sound("popup01.ogg");
            if (!RefusedWhileMatching() && Town())
                Town()->Show(tag, true);
        };
    };
    OnClick(*this, "ClanMarkChangeButton", show(kMarkPopupTag));
    OnClick(*this, "ClanNameChangeButton", show(kRenamePopupTag));
    OnClick(*this, "CI_ClanLvUpButton", show(kLevelUpPopupTag));
    OnClick(*this, "CI_UnlockEquipButton", show(kClanEquipShopTag));
    OnClick(*this, "CI_DonationButton", show(kDonationPopupTag));
    OnClick(*this, "ClanCountryChangeButton",
            [this]
            {
                Sound("popup01.ogg");
                if (RefusedWhileMatching())
                    return;
                // The record supplies the country selected at first; without one the list opens
                // with 0. If the lobby scene or its popup is missing, nothing opens.
                const GuildRecord* own =
                    GuildMgr::getInstance()->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
                LobbyScene* title = Common::GetLobbyScene();
                if (UIPopupSelectCountry* list = title != nullptr ? title->GetCountryPopup() : nullptr)
                    list->ShowSelectCountryPopup(
                        own ? own->btCountry : 0, [this](std::uint8_t country) { OnSelectCountry(country); },
                        {}, getLocalZOrder() + 100);
            });
    // The popup hands the new text to OnChangeIntroduce and gets back whether it was accepted as a
    // change.
    OnClick(*this, "ClanIntroChangeButton",
            [this]
            {
                Sound("popup01.ogg");
                if (!RefusedWhileMatching() && Town())
                    Town()->ShowClanIntroducePopup([this](const std::string& text)
                                                   { return OnChangeIntroduce(text); });
            });
    OnClick(*this, "ClanBreakUpButton", guarded(&UIClanMain_Renewal::OnClickBreakUpButton));
}

// Opens on the clan information tab with both pending flags cleared. The team slots are built
// before the window is shown, so they are there before the clan-war tab is first opened.
void UIClanMain_Renewal::Show(bool refresh)
{
    if (Town())
        Town()->Hide(kHudTag);
    m_bTeamRequestPending = false;
    m_bCancelPending = false;
    CreateClanWarMemberLayout();
    SetViewMode(1);
    ResetRankLoaded();
    UpdateMemberCount();
    IUserInterface::Show(refresh);
}

// Drops everything tied to this opening of the window: the pending requests, the chosen tab and
// the selected ranking row.
void UIClanMain_Renewal::Hide()
{
    m_bTeamRequestPending = false;
    m_bCancelPending = false;
    // SetViewMode ignores a mode that is already set, so without this reset the next Show would
    // not redraw the first tab.
    m_btViewMode = 0;
    m_pSelectedRank = nullptr;
    // A window already hidden leaves the HUD as it is.
    if (IsDisplayed() && Town())
        Town()->ShowHUD();
    // Comes last because the check above needs to know whether the window was still displayed.
    IUserInterface::Hide();
}

// Updates the money at once and asks the server for the clan's member information; no tab is
// redrawn here.
void UIClanMain_Renewal::Refresh()
{
    UpdateMoney();
    SystemPacketSend::ClanRequestTotalMemberInformation(Common::GetMyClientData()->stGuild.uGuildNo);
}

void UIClanMain_Renewal::OnClickViewModeTabButton(std::uint8_t mode)
{
    Sound("check01.ogg");
    SetViewMode(mode);
}

void UIClanMain_Renewal::OnClickSubViewModeTabButton(std::uint8_t mode)
{
    Sound("check01.ogg");
    SetSubLayoutMode(mode);
}

// Switches the main tab: it stores the mode, recolours the tabs, fills the new one and then picks
// the sub-layout that goes with it. Choosing the open tab again does nothing, so it sends no
// repeated requests.
void UIClanMain_Renewal::SetViewMode(std::uint8_t mode)
{
    if (mode == m_btViewMode)
        return;
    // Stored before the switch because UpdateMainClanInfoData, SetSubLayoutMode and
    // UpdateClanLayout all read it to decide what to draw.
    m_btViewMode = mode;
    const char* tabs[] = {"ClanInfoTab", "ClanWarTab", "MemberTab", "RankTab"};
    const char* backs[] = {"ClanInfoTabBackground", "ClanWarTabBackground", "MemberTabBackground",
                           "RankTabBackground"};
    for (int i = 0; i < 4; ++i)
    {
        SetTabLook(tabs[i], mode == i + 1);
        SetShown(backs[i], mode == i + 1);
    }
    SetShown("MyClanTab", false);
    SetShown("MyInfoTab", false);
    SetShown("R_ClanTab", false);

    const unsigned int clan = Common::GetMyClientData()->stGuild.uGuildNo;
    // An unknown mode leaves this at 0, for which SetSubLayoutMode hides all the layouts and
    // selects no tab.
    std::uint8_t sub = 0;
    switch (mode)
    {
    case 1:
        UpdateMainClanInfoData();
        SetShown("MyClanTab", true);
        SetShown("MyInfoTab", true);
        SetText("MyInfoLabel", "MY INFO");
        SetShown("ClanBreakUpButton", true);
        sub = 1;
        break;
    case 2:
        CreateClanWarMemberLayout();
        UpdateStartMatchingButton();
        SystemPacketSend::ClanMatchRequestTeamMemberInformation(Cloud::GUIData::GetSelectedCharacterIndex());
        SetShown("MyClanTab", true);
        SetShown("MyInfoTab", true);
        SetText("MyInfoLabel", "MY INFO");
        // UpdateStartMatchingButton returns without a change when the leader's team record is
        // missing. This makes sure the start button is disabled during matching in that case too.
        if (MatchWaitShown())
        {
            if (auto* start = W<pf::Widget>("CW_StartMatchingButton"))
                start->setEnabled(false);
            SetShown("CW_StartMatchingButtonPanel", true);
        }
        sub = 1;
        break;
    case 3:
        // The request goes out first, but the list below is drawn right away from what is already
        // at hand.
        SystemPacketSend::ClanRequestTotalMemberInformation(clan);
        SetShown("MyClanTab", true);
        SetShown("MyInfoTab", true);
        SetText("MyInfoLabel", "M. INFO");
        SetShown("ClanBreakUpButton", false);
        UpdateMemberList();
        sub = 2;
        break;
    case 4:
        m_bSearchPending = false;
        SetShown("R_ClanTab", true);
        SetShown("MyInfoTab", true);
        SetText("MyInfoLabel", "MY INFO");
        RankSort(0);
        sub = 3;
        break;
    default:
        break;
    }
    // Has to follow the switch: it shows one of the layouts according to both the view mode and
    // the sub-mode.
    SetSubLayoutMode(sub);
}

// Hides all four layouts and then shows one. The same sub-mode can lead to different layouts:
// sub-mode 2 gives the member layout on the member tab, but the player's own figures on the other
// tabs.
void UIClanMain_Renewal::SetSubLayoutMode(std::uint8_t mode)
{
    m_btSubLayoutMode = mode;
    for (const char* tab : {"MyClanTab", "MyInfoTab", "R_ClanTab"})
        SetTabLook(tab, false);
    // Order 2 lies above the tabs, which SetTabLook puts at 0 or 1.
    for (const char* layout : {"ClanInfoLayout", "MyInfoLayout", "ClanWarChatLayout", "MemberInfoLayout"})
        if (auto* node = W<pf::SceneNode>(layout))
        {
            node->setVisible(false);
            node->setLocalZOrder(2);
        }
    const unsigned int clan = Common::GetMyClientData()->stGuild.uGuildNo;
    switch (mode)
    {
    case 1:
        SetTabLook("MyClanTab", true);
        // On the clan-war tab the first sub-tab holds the chat, so the clan's data is neither
        // drawn nor requested.
        if (m_btViewMode == 2)
        {
            SetShown("ClanWarChatLayout", true);
            return;
        }
        SetShown("ClanInfoLayout", true);
        UpdateClanLayout(clan);
        break;
    case 2:
        SetTabLook("MyInfoTab", true);
        if (m_btViewMode == 3)
            SetShown("MemberInfoLayout", true);
        else
        {
            SetShown("MyInfoLayout", true);
            UpdateMyInfoLayout();
        }
        break;
    case 3:
        SetTabLook("R_ClanTab", true);
        SetShown("ClanInfoLayout", true);
        // With no ranking row selected, which is the state after Hide, the player's own clan is
        // shown.
        UpdateClanLayout(m_pSelectedRank ? m_pSelectedRank->m_uClanSeq : clan);
        break;
    default:
        break;
    }
}

// The number is passed on as the shop's ChargeIndex: the gold button gives 2 and the clan coin
// button 4. During matching the shop stays closed.
void UIClanMain_Renewal::OnClickMoneyPlusButton(int tab)
{
    Sound("check01.ogg");
    if (RefusedWhileMatching() || !Town())
        return;
    Town()->ShowCashShop(static_cast<ChargeIndex>(tab));
    Hide();
}

// Closing takes up to two steps. During matching or a pending request the press only shakes the
// wait window; in a team it asks to leave and keeps this window open. Only without a team and
// without a pending request does it hide the window.
void UIClanMain_Renewal::OnClickCloseButton()
{
    Sound("cancel01.ogg");
    if (m_bTeamRequestPending || MatchWaitShown())
    {
        UIEvent::Notify(Cloud::MapData::GetTownScene(), Town(), ClanUIEvent::ShakeClanMatchWait, {});
        return;
    }
    if (Common::GetMyClientData()->stGuild.btMatchTeam != 0)
    {
        SystemPacketSend::ClanMatchLeaveTeam();
        m_bTeamRequestPending = true;
        return;
    }
    Hide();
}

void UIClanMain_Renewal::OnClickEquipShopButton()
{
    Sound("check01.ogg");
    if (RefusedWhileMatching())
        return;
    // As with closing, a player in a team first asks to leave it, and the shop does not open on
    // this press.
    if (Common::GetMyClientData()->stGuild.btMatchTeam != 0)
    {
        SystemPacketSend::ClanMatchLeaveTeam();
        m_bTeamRequestPending = true;
        return;
    }
    if (Town())
        Town()->Show(kEquipShopTag, true);
    Hide();
}

// Picks the question and the action for OK by the player's grade. A request to leave the match
// team goes out before the question is shown, not when OK is pressed.
void UIClanMain_Renewal::OnClickBreakUpButton()
{
    MyClientData* me = Common::GetMyClientData();
    const GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(me->stGuild.uGuildNo);
    if (!own || !Town())
        return;
    if (me->stGuild.btMatchTeam != 0)
    {
        SystemPacketSend::ClanMatchLeaveTeam();
        m_bTeamRequestPending = true;
    }
    int text = 32;
    std::function<void()> ok = [] { SystemPacketSend::ClanLeave(); };
    // Grade 2 cannot simply leave: alone in the clan it gets the break-up request, and with other
    // members still there it gets a notice whose OK does nothing. The other grades keep the plain
    // leave request.
    if (me->stGuild.btGrade == 2)
    {
        if (own->btMemberCount < 2)
        {
            text = 17;
            ok = [] { SystemPacketSend::ClanBreakup(); };
        }
        else
        {
            text = 16;
            ok = [] {};
        }
    }
    Town()->ShowAlertPopup(stAlert(UtilGUI::GetWarningSprite(), nullptr, Lang(text), 1, ok, "OK"));
}

// Choosing the present country sends nothing. Otherwise the local record and the flag change at
// once, without waiting for an answer to the request.
void UIClanMain_Renewal::OnSelectCountry(std::uint8_t country)
{
    GuildMgr* clans = GuildMgr::getInstance();
    GuildRecord* own = clans->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
    if (!own || own->btCountry == country)
        return;
    own->btCountry = country;
    clans->SetSelectedCountry(country);
    if (auto* flag = W<pf::ImageNode>("ClanCountrySprite"))
        flag->setTextureRect(UtilGUI::GetFlagRect(country));
    SystemPacketSend::ClanChangeCountry(own->uGuildNo, country);
}

// Returns false if there is no clan record or the text is unchanged, and in both cases nothing is
// stored or sent.
bool UIClanMain_Renewal::OnChangeIntroduce(const std::string& text)
{
    GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
    if (!own || text == own->szIntroduce)
        return false;
    // strncpy adds no terminating zero when the text fills the space it is given. Clearing the
    // array first and copying one byte less than its size keeps the last byte zero: an array of 8
    // would keep "ABCDEFG" of "ABCDEFGHIJ".
    std::memset(own->szIntroduce, 0, sizeof own->szIntroduce);
    std::strncpy(own->szIntroduce, text.c_str(), sizeof own->szIntroduce - 1);
    SetText("ClanNoticeDesc", text);
    SystemPacketSend::ClanChangeIntroduceMessage(own->uGuildNo, own->szIntroduce);
    return true;
}

// Fills the clan information tab from the own clan's record and does nothing while another tab is
// open. If the record is missing, it asks for it, shows the loading popup and returns; a later
// call closes that popup and draws the data.
void UIClanMain_Renewal::UpdateMainClanInfoData()
{
    if (m_btViewMode != 1)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town)
        town->CloseLoadingPopup();
    const MyClientData* me = Common::GetMyClientData();
    if (me->stGuild.uGuildNo == 0)
        return;
    GuildMgr* clans = GuildMgr::getInstance();
    GuildRecord* own = clans->findGuildRecord(me->stGuild.uGuildNo);
    if (!own)
    {
        SystemPacketSend::ClanRequestInformation(me->stGuild.uGuildNo);
        if (town)
            town->ShowLoadingPopup();
        return;
    }
    clans->SetCurrentGuild(own);

    if (auto* icon = W<pf::ImageNode>("CI_ClanLvSprite"))
        icon->setTextureRect(getGuildGradeImageRect(own->btLevel));
    SetText("CI_ClanLvLabel", clanrow::Format("LV.%d", own->btLevel + 1));
    SetText("CI_ClanExpLabel", clanrow::Format("%u", own->uExp));
    auto* expLabel = W<pf::SceneNode>("CI_ClanExpLabel");
    auto* lvLabel = W<pf::SceneNode>("CI_ClanLvLabel");
    // The experience label is placed relative to the level label, so this comes after both texts
    // are set and their sizes are known.
    if (expLabel && lvLabel)
        expLabel->setPosition(
            UtilGUI::CalcRelativeMovePos(expLabel, lvLabel, {0.0f, 1.0f}, {0.0f, 3.0f}, {0.0f, 0.0f}, false));

    const std::uint8_t level = TableLevel(own->btLevel);
    // At the top level the bar is simply full, as there is no next entry to read. Below it, level
    // 2 with 3000 experience reads entry 3, 6000, and gives 50. The cap keeps experience beyond
    // the requirement from stretching the bar.
    float percent = 100.0f;
    if (level < kTopLevel)
        percent = std::min(100.0f, float(own->uExp) / float(kNextLevelExp[level + 1]) * 100.0f);
    auto* bar = W<pf::ImageNode>("CI_ClanExpBar");
    auto* barBack = W<pf::SceneNode>("CI_ClanExpBarBack");
    if (bar && barBack)
    {
        // The bar is filled by cropping its picture: a back 300 wide at 50 percent gives a strip
        // of 150. Its size changes with that, so it is aligned to the left edge again afterwards.
        bar->setTextureRect(pf::Rect2(0, 975, barBack->getContentSize().width / 100.0f * percent, 35));
        bar->setPosition(UtilGUI::CalcRelativeMovePos(bar, barBack, clanrow::kMiddleLeft, {},
                                                      clanrow::kMiddleLeft, false));
    }

    SetText("CI_ClanGoldDescLabel", clanrow::Format("%u", own->uMoney));
    auto* goldDesc = W<pf::SceneNode>("CI_ClanGoldDescLabel");
    auto* gold = W<pf::SceneNode>("CI_ClanGoldLabel");
    if (goldDesc && gold)
        goldDesc->setPosition(
            UtilGUI::CalcRelativeMovePos(goldDesc, gold, {0.0f, 1.0f}, {0.0f, 3.0f}, {0.0f, 0.0f}, false));
    SetText("CI_ClanLPDescLabel", clanrow::Format("%u", own->uLeaguePoint));
    SetText("CI_ClanKDADescLabel", Kda(own->uKill, own->uDeath, own->uAssist));
    const double games = double(own->uWin) + double(own->uLose);
    // Two decimals here, unlike WinLoss with none. A clan without games gets a fixed text, which
    // avoids dividing by zero.
    SetText("CI_ClanWinRateDescLabel",
            games > 0 ? clanrow::Format("%uW %uL %.2f%%", own->uWin, own->uLose, own->uWin / games * 100.0)
                      : std::string("0W 0L 0%"));
    // Hidden from grade 0 and for a clan already at the top level.
    SetShown("CI_ClanLvUpButton", me->stGuild.btGrade != 0 && level < kTopLevel);
}

// Draws the clan panel for any clan, the player's own or the one selected in the ranking. A
// missing record is requested behind the loading popup, and the method has to be called again once
// it is there.
void UIClanMain_Renewal::UpdateClanLayout(std::uint32_t clanId)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town)
        town->CloseLoadingPopup();
    GuildMgr* clans = GuildMgr::getInstance();
    const GuildRecord* record = clans->findGuildRecord(clanId);
    if (!record)
    {
        if (town)
            town->ShowLoadingPopup();
        SystemPacketSend::ClanRequestInformation(clanId);
        return;
    }
    if (auto* mark = W<pf::ImageNode>("ClanMark"))
        clans->setGuildMarkSprite(clanId, record->btMarkVersion, mark);
    SetText("ClanNameLabel", record->szName);
    SetText("ClanSequenceDesc", clanrow::Format("%u", clanId));
    if (auto* flag = W<pf::ImageNode>("ClanCountrySprite"))
        flag->setTextureRect(UtilGUI::GetFlagRect(record->btCountry));
    SetText("ClanNoticeDesc", record->szIntroduce);

    const std::uint8_t grade = Common::GetMyClientData()->stGuild.btGrade;
    // The same panel also shows other clans on the ranking tab, so the change buttons need the
    // view mode as well as the grade. On any tab but the first they are hidden.
    const bool canChange = m_btViewMode == 1 && grade != 0;
    // Modes 2 and 3 are left out on purpose of this choice: the button keeps the state it already
    // had.
    if (m_btViewMode == 1)
        SetShown("ClanBreakUpButton", true);
    else if (m_btViewMode == 4)
        SetShown("ClanBreakUpButton", false);
    for (const char* button :
         {"ClanMarkChangeButton", "ClanNameChangeButton", "ClanCountryChangeButton", "ClanIntroChangeButton"})
        SetShown(button, canChange);
    // Grade 2 gets its own wording, in line with OnClickBreakUpButton, which treats that grade
    // apart as well.
    SetText("ClanBreakUpLabel", Lang(grade == 2 ? 90016 : 90017));
}

// Reads the player's own entry in the clan's member map. If the clan or the entry is not there
// yet, the labels keep their last contents and nothing is requested.
void UIClanMain_Renewal::UpdateMyInfoLayout()
{
    const MyClientData* me = Common::GetMyClientData();
    GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(me->stGuild.uGuildNo);
    if (!own)
        return;
    const auto it = own->mapMember.find(me->uUserSeq);
    if (it == own->mapMember.end() || !it->second)
        return;
    const GuildMemberRecord& m = *it->second;
    SetText("ClanWinRateDescLabel", WinLoss(m.uWin, m.uLose));
    SetText("ClanTotalWinRateDescLabel", WinLoss(m.uFigureA, m.uFigureB));
    // The member record carries the totals first (A, B, kills, deaths, assists), then the current
    // period's (wins, losses, C, D, E): as the clan information window reads them.
    SetText("ClanKDADescLabel", Kda(m.uFigureC, m.uFigureD, m.uFigureE));
    SetText("ClanTotalKDADescLabel", Kda(m.uKill, m.uDeath, m.uAssist));
    // The donation figure comes from the player's own client data and not from the member record
    // used above.
    SetText("ClanDonationDescLabel", clanrow::Format("%u", me->stGuild.uFigure[0]));
}

void UIClanMain_Renewal::UpdateMoney()
{
    // Called before the two amounts are read, so that any change it makes to them is what gets
    // shown.
    Common::MyClient::UpdateMoney();
    const MyClientData* me = Common::GetMyClientData();
    SetText("GoldLabel", clanrow::Format("%d", me->iGold));
    SetText("ClanCoinLabel", clanrow::Format("%d", me->iGuildMoney));
}

// Without the clan's record the label shows dashes. The maximum is worked out from the clan's
// level, so the label needs a redraw after a level-up as well as after a change of members.
void UIClanMain_Renewal::UpdateMemberCount()
{
    const GuildRecord* own =
        GuildMgr::getInstance()->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
    SetText("MemberCountLabel",
            own ? clanrow::Format("( %d / %d )", int(own->btMemberCount), clanrow::MemberMax(own->btLevel))
                : std::string("( - / - )"));
}
