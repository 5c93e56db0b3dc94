// The clan search and join window: recommended list, creation and search by number.
#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/ClanCapInsets.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanLayout.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilString.h"

#include "pf/Stage.h"

#include <map>
#include <utility>
#include <vector>

namespace
{
using Tag = UITag::Town;
constexpr Tag kHudTag = static_cast<Tag>(0);
constexpr Tag kEquipShopTag = static_cast<Tag>(57);
// While it can be activated, the clan creation event lowers the grade and the price.
constexpr int kCreationEvent = 24;
// The lowest grade one hero must reach before a clan may be created. It is tested with >=, so a
// grade of 10 passes during the event and fails the normal limit of 22.
constexpr unsigned char kEventGrade = 7;
constexpr unsigned char kNormalGrade = 22;
constexpr int kEventPrice = 1000;
constexpr int kNormalPrice = 5000;
// Handed to the name popup as its limit; ChangeClanName does not shorten the text it receives.
constexpr int kNameLimit = 9;

const pf::Rgb8 kTabOff(182, 198, 232);
const pf::Rgb8 kTabOn(210, 222, 246);

// The pointer can be null, so test it at each use, also inside callbacks that run later.
UIMediatorTown* Town()
{
    return TownScene::mediator;
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// Binds an action to a widget found by name and skips a name the layout lacks. The listener keeps
// the action, so a captured window pointer must stay valid for as long as the widget can be
// clicked.
void OnClick(IUserInterface& ui, const char* name, std::function<void()> action)
{
    if (auto* widget = ui.GetIfAny<pf::Widget>(name))
        widget->addClickEventListener([action = std::move(action)](pf::SceneNode*) { action(); });
}

// Null when the image cannot be created. The 80 by 80 cut is scaled by 0.4 and so appears as 32 by
// 32.
pf::NineSliceImage* WarningIcon()
{
    pf::NineSliceImage* icon = pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720, 0, 80, 80));
    if (icon)
        icon->setScale(0.4f);
    return icon;
}

pf::ImageNode* ConfirmIcon()
{
    pf::ImageNode* icon = pf::ImageNode::create("ui13_a8.pvr.ccz", pf::Rect2(802, 566, 220, 194));
    if (icon)
        icon->setScale(0.3f);
    return icon;
}

// Without a town mediator no alert opens and ok is dropped without running, so work placed in ok
// depends on the alert having been shown.
void Alert(pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, const std::string& text,
           std::function<void()> ok, const char* button)
{
    if (Town())
        Town()->ShowAlertPopup(stAlert(titleIcon, mainIcon, nullptr, text, 0, std::move(ok), button, false));
}

bool CreationEventOpen()
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(kCreationEvent))
        .IsState(PlayerEventState::kAvailable);
}

// Asks for the event state anew on each call, so the create click checks gold against the price of
// that moment, not against the label drawn when the tab was opened.
int CreationPrice()
{
    return CreationEventOpen() ? kEventPrice : kNormalPrice;
}
} // namespace

// A missing label is ignored, so a layout without it still works.
void UIClanJoin_Renewal::SetText(const char* name, const std::string& text) const
{
    if (auto* label = W<pf::Label>(name))
        label->setString(text);
}

void UIClanJoin_Renewal::SetShown(const char* name, bool shown) const
{
    if (auto* node = W<pf::SceneNode>(name))
        node->setVisible(shown);
}

// The creation form keeps its name and introduction only in their labels. A missing label reads as
// empty text, which OnClickCreateButton treats as not filled in.
std::string UIClanJoin_Renewal::GetText(const char* name) const
{
    auto* label = W<pf::Label>(name);
    return label ? label->getString() : std::string();
}

bool UIClanJoin_Renewal::Initialize()
{
    // A second call stops here, so listeners are not added to the same widgets twice.
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setContentSize(visible);
    setPosition(pf::Stage::Get().getVisibleOrigin());
    if (auto* info = W<pf::SceneNode>("ClanInfoBase"); info && info->getParent())
    {
        // A tenth of the width left over by two information panels moves both halves of the
        // window. With a visible width of 1280 and a panel width of 500 the shift is 28, giving
        // offsets of -133 for the panel and -137 for the tabs.
        const float shift = 0.1f * (visible.width - 2.0f * info->getContentSize().width);
        info->setPosition(UtilGUI::CalcRelativeMovePos(info, info->getParent(), clanrow::kMiddle,
                                                       {-105.0f - shift, -58.0f}, clanrow::kMiddleRight,
                                                       true));
        if (auto* tabs = W<pf::SceneNode>("ClanMultiTabBase"); tabs && tabs->getParent())
            tabs->setPosition(UtilGUI::CalcRelativeMovePos(tabs, tabs->getParent(), clanrow::kMiddle,
                                                           {-165.0f + shift, -58.0f}, clanrow::kMiddleLeft,
                                                           true));
    }
    SetCapInsets();

    OnClick(*this, "BackButton", [this] { OnClickCloseButton(); });
    OnClick(*this, "GoldPlusButton", [this] { OnClickMoneyPlusButton(2); });
    OnClick(*this, "ClanCoinPlusButton", [this] { OnClickMoneyPlusButton(4); });
    OnClick(*this, "EquipShopButton", [this] { OnClickEquipShopButton(); });
    const char* tabs[] = {"JoinTabButton", "CreateTabButton", "SearchTabButton"};
    // The index is captured by value and the mode is one higher: JoinTabButton gives 1,
    // CreateTabButton 2 and SearchTabButton 3, the numbers SetViewMode expects.
    for (std::uint8_t i = 0; i < 3; ++i)
        OnClick(*this, tabs[i], [this, i] { OnClickViewModeTabButton(i + 1); });
    OnClick(*this, "Join_SameCountryButton", [this] { OnClickSameCountryButton(); });
    OnClick(*this, "Join_RefreshButton", [this] { OnClickRefreshButton(); });
    OnClick(*this, "ClanJoinButton", [this] { OnClickJoinButton(); });
    OnClick(*this, "Search_ClanSearchButton", [this] { OnClickSearchButton(); });
    OnClick(*this, "Create_ClanNameChangeButton", [this] { OnClickNameButton(); });
    OnClick(*this, "Create_MarkChangeButton", [this] { OnClickMarkButton(); });
    OnClick(*this, "Create_CountryChangeButton", [this] { OnClickCountryButton(); });
    OnClick(*this, "Create_ClanIntroChangeButton", [this] { OnClickIntroButton(); });
    OnClick(*this, "Create_ClanCreateButton", [this] { OnClickCreateButton(); });
    // Both lists share one handler, which finds the list in use through GetCurrentListView, so the
    // current mode must match the list being touched.
    for (const char* name : {"Join_ClanListView", "Search_ClanListView"})
        if (auto* list = W<pf::ListView>(name))
        {
            list->addEventListener([this](pf::SceneNode* sender, pf::ListView::EventType type)
                                   { OnClickListViewItem(sender, type); });
            list->setScrollBarOpacity(0);
        }

    const std::pair<const char*, int> captions[] = {
        {"ClanSequenceLabel", 90004},     {"ClanCountryLabel", 90005},
        {"ClanDescLabel", 90006},         {"Create_ClanNameLabel", 90007},
        {"Create_ClanMarkLabel", 90008},  {"Create_ClanCountryLabel", 90009},
        {"Create_ClanIntroLabel", 90006}, {"Search_ClanSearchLabel", 90013},
    };
    for (const auto& caption : captions)
        SetText(caption.first, Lang(caption.second) + " :");
    SetText("Create_ClanNameRequiredLabel", "( " + Lang(90010) + " )");
    SetText("Create_ClanIntroRequiredLabel", "( " + Lang(90010) + " )");
    m_bInitialized = true;
    return true;
}

// Groups the frames that share an inset rectangle and settings. A new frame has to be listed under
// its exact layout name, because the lookup passed at the end gives null for an unknown one.
void UIClanJoin_Renewal::SetCapInsets()
{
    const pf::Rect2 a(30, 30, 20, 20);
    clanframe::ApplyCapInsets(
        {
            {a,
             1.0f,
             1.0f,
             false,
             {"ClanInfoBase", "ClanInfoBackground", "ClanInfoTab", "ClanMultiTabBase", "JoinTab", "CreateTab",
              "SearchTab", "JoinTabBackground", "CreateTabBackground", "SearchTabBackground"}},
            {a, 1.3f, 0.75f, true, {"ClanNoticeBackground"}},
            {a, 1.3f, 0.75f, false, {"Create_ClanNameBackSprite", "Create_ClanIntroBackSprite"}},
            {a,
             1.4f,
             0.8f,
             true,
             {"ClanJoinSprite", "Join_RefreshButtonSprite", "Search_ClanSearchButtonSprite"}},
            {a, 1.4f, 0.8f, false, {"ClanJoinButtonPanel"}},
            {pf::Rect2(20, 20, 330, 65), 1.85f, 0.55f, true, {"ClanCreateButtonSprite"}},
            {a, 1.85f, 0.55f, false, {"ClanCreateButtonPanel"}},
        },
        [this](const char* name) { return W<pf::NineSliceImage>(name); });
}

// Renews only the money labels; the lists, the selection and the creation form stay as they are.
void UIClanJoin_Renewal::Refresh()
{
    UpdateMoney();
}

void UIClanJoin_Renewal::Show(bool refresh)
{
    if (Town())
        Town()->Hide(kHudTag);
    // Must run before the list is filled, since it clears the country filter that
    // CreateJoinListItems reads.
    ResetProperty();
    GuildMgr* clans = GuildMgr::getInstance();
    // Clans already held by the manager are shown without a new request.
    if (!clans->GetClanJoinList().empty())
        CreateJoinListItems();
    else
    {
        // A reply without clans leaves the list empty, so every opening asks again.
        SystemPacketSend::ClanRequestJoinList();
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->ShowLoadingPopup();
    }
    // The reset left the mode at 0, so this call gets past the same-mode check and repaints the
    // tabs even if the window was closed on tab 1.
    SetViewMode(1);
    IUserInterface::Show(refresh);
}

void UIClanJoin_Renewal::Hide()
{
    // A window already hidden leaves the HUD as it is.
    if (IsDisplayed() && Town())
        Town()->ShowHUD();
    IUserInterface::Hide();
}

// Returns the window to its opening state, with the creation form on mark 0, the player's own
// country and empty texts. m_uNextListIndex is left alone, so reopening the window goes on with
// the next page of the unfiltered list.
void UIClanJoin_Renewal::ResetProperty()
{
    m_btViewMode = 0;
    ForgetSelection();
    m_uLastSameCountryClan = 0;
    m_bSameCountry = false;
    // The two sprites are the states of one check box, so exactly one of them should be visible;
    // OnClickSameCountryButton swaps them.
    SetShown("Join_SameCountrySprite", true);
    SetShown("Join_SameCountryCheckSprite", false);
    ChangeMark(0);
    ChangeCountrySprite(Common::GetMyClientData()->btCountry);
    SetText("Create_ClanNameDescLabel", "");
    SetText("Create_ClanIntroDescLabel", "");
    SetShown("Create_ClanNameRequiredLabel", true);
    SetShown("Create_ClanIntroRequiredLabel", true);
}

// Calls into the selected row, so it has to run while that row is still in its list. After
// removeAllItems the pointer may refer to a freed row.
void UIClanJoin_Renewal::ForgetSelection()
{
    if (m_pSelected)
        m_pSelected->SetSelect(false);
    m_pSelected = nullptr;
}

void UIClanJoin_Renewal::OnClickViewModeTabButton(std::uint8_t mode)
{
    Sound("check01.ogg");
    SetViewMode(mode);
}

void UIClanJoin_Renewal::SetViewMode(std::uint8_t mode)
{
    // Choosing the current tab again keeps its selection and the information panel.
    if (mode == m_btViewMode)
        return;
    m_btViewMode = mode;
    const char* heads[] = {"JoinTab", "CreateTab", "SearchTab"};
    const char* backs[] = {"JoinTabBackground", "CreateTabBackground", "SearchTabBackground"};
    // Index i stands for mode i + 1. With mode 2 the entry at index 1 gets the bright colour, the
    // higher z-order and a visible background, and the other two lose them.
    for (int i = 0; i < 3; ++i)
    {
        if (auto* head = W<pf::SceneNode>(heads[i]))
        {
            head->setColor(mode == i + 1 ? kTabOn : kTabOff);
            head->setLocalZOrder(mode == i + 1 ? 1 : 0);
        }
        SetShown(backs[i], mode == i + 1);
    }
    // The rows stay in the list of the tab being left, so the highlight is removed here or it
    // would still be lit on return.
    ForgetSelection();
    // Worked out on each entry to the creation tab, because the event may have opened or closed
    // since the last visit.
    if (mode == 2)
        SetEnableCreateClanButton();
    SetShown("ClanInfoNotice", true);
    SetShown("ClanInfoLayout", false);
}

// Null on the creation tab and after a reset, where no list is in use; callers have to check.
pf::ListView* UIClanJoin_Renewal::GetCurrentListView() const
{
    if (m_btViewMode == 1)
        return W<pf::ListView>("Join_ClanListView");
    if (m_btViewMode == 3)
        return W<pf::ListView>("Search_ClanListView");
    return nullptr;
}

// Builds a row from a record without adding it to the list. The row is already autoreleased, so
// the caller must add it to a parent soon or it is freed. Null when the row cannot be built.
UIClanLayout* UIClanJoin_Renewal::MakeRow(pf::ListView* list, const GuildRecord& record) const
{
    UIClanLayout* row = UIClanLayout::create(list->getContentSize());
    if (!row)
        return nullptr;
    row->SetClanMark(record.uGuildNo, record.btMarkVersion);
    // The row keeps only the clan number; later clicks use it to look the record up again instead
    // of holding a record pointer.
    row->SetClanSequence(record.uGuildNo);
    row->SetClanName(record.szName);
    row->SetClanMasterName(record.szMasterName);
    row->SetClanLevel(record.btLevel);
    row->SetMemberCount(record.btMemberCount, record.btLevel);
    return row;
}

// Fills the list with up to kPageSize clans, starting where the last page ended. The unfiltered
// list remembers a position, the country filter remembers the last clan shown, and both start over
// at the end. Nothing is requested from the server, and with no clans at all the widgets stay
// untouched.
void UIClanJoin_Renewal::CreateJoinListItems()
{
    const GuildMgr* clans = GuildMgr::getInstance();
    const std::vector<std::pair<unsigned int, GuildRecord*>> all = clans->GetClanJoinList();
    if (all.empty())
        return;
    const std::vector<std::pair<unsigned int, GuildRecord*>> same(clans->GetSameCountryJoinRecords().begin(),
                                                                  clans->GetSameCountryJoinRecords().end());
    const auto& walk = m_bSameCountry ? same : all;
    std::size_t at = 0;
    if (m_bSameCountry)
    {
        // A stored clan that has left the list starts the page from the first one.
        if (m_uLastSameCountryClan != 0)
            for (std::size_t i = 0; i < walk.size(); ++i)
                if (walk[i].first == m_uLastSameCountryClan)
                {
                    // Starts one past the stored clan: if it is found at index 6, the page begins
                    // at index 7. If it was the last one, the loop below handles the end of the
                    // list.
                    at = i + 1;
                    break;
                }
    }
    else
    {
        // Covers both a finished walk and a list that has become shorter since the last page.
        if (m_uNextListIndex >= walk.size())
            m_uNextListIndex = 0;
        at = m_uNextListIndex;
    }

    // Has to come before removeAllItems, because it still calls into the selected row.
    ForgetSelection();
    SetShown("ClanInfoNotice", true);
    SetShown("ClanInfoLayout", false);
    auto* list = W<pf::ListView>("Join_ClanListView");
    if (!list)
        return;
    list->removeAllItems();
    for (int shown = 0; shown < kPageSize; ++shown)
    {
        if (at >= walk.size())
        {
            // A list shorter than a page stops at its end, since wrapping would show the same clan
            // twice. An empty country list also ends here, after the old rows were removed.
            if (walk.size() < static_cast<std::size_t>(kPageSize))
            {
                if (m_bSameCountry)
                    m_uLastSameCountryClan = 0;
                break;
            }
            // A list of at least ten clans wraps to fill the page. With 14 clans and a start at
            // 10, the page shows 10 to 13 and then 0 to 5, and the next one starts at 6.
            at = 0;
            if (!m_bSameCountry)
                m_uNextListIndex = 0;
        }
        const auto& entry = walk[at++];
        if (!entry.second)
            continue;
        UIClanLayout* row = MakeRow(list, *entry.second);
        if (m_bSameCountry)
            m_uLastSameCountryClan = entry.first;
        else
            ++m_uNextListIndex;
        if (row)
            list->pushBackCustomItem(row);
    }
    // Otherwise a list scrolled down on the old page could open the new one partway through.
    list->jumpToTop();
}

// Turns to the next page of the clans already held; it does not ask the server for new ones.
void UIClanJoin_Renewal::OnClickRefreshButton()
{
    Sound("check01.ogg");
    CreateJoinListItems();
}

void UIClanJoin_Renewal::OnClickSameCountryButton()
{
    Sound("check01.ogg");
    m_bSameCountry = !m_bSameCountry;
    SetShown("Join_SameCountrySprite", !m_bSameCountry);
    SetShown("Join_SameCountryCheckSprite", m_bSameCountry);
    // Both positions are cleared, so each change of the filter begins at the first clan of the
    // list it switches to.
    m_uLastSameCountryClan = 0;
    m_uNextListIndex = 0;
    CreateJoinListItems();
}

void UIClanJoin_Renewal::OnClickListViewItem(pf::SceneNode*, pf::ListView::EventType type)
{
    // Acts only when the touch on an item ends, so one tap is handled once.
    if (type != pf::ListView::EventType::SelectedItemEnd)
        return;
    pf::ListView* list = GetCurrentListView();
    auto* row = list ? dynamic_cast<UIClanLayout*>(list->getItem(list->getCurSelectedIndex())) : nullptr;
    if (!row)
        return;
    // The old row is switched off before the new one is switched on, so tapping the selected row
    // again leaves it lit.
    if (m_pSelected)
        m_pSelected->SetSelect(false);
    // DisplayClanInfo brings the notice back if the record can no longer be found.
    SetShown("ClanInfoNotice", false);
    DisplayClanInfo(row->m_uClanSeq);
    row->SetSelect(true);
    m_pSelected = row;
}

// The tabs read different stores: tab 1 the join list and tab 3 the clan records. A clan known to
// one may be missing from the other, so the mode must be set before the lookup. The record stays
// with the manager.
GuildRecord* UIClanJoin_Renewal::FindShownRecord(std::uint32_t clanId) const
{
    GuildMgr* clans = GuildMgr::getInstance();
    if (m_btViewMode == 1)
        return clans->findClanJoinRecord(clanId);
    if (m_btViewMode == 3)
        return clans->findGuildRecord(clanId);
    return nullptr;
}

// Fills the information panel from the manager's record, or falls back to the notice when there is
// none. The row is not needed, only its clan number.
void UIClanJoin_Renewal::DisplayClanInfo(std::uint32_t clanId)
{
    const GuildRecord* record = FindShownRecord(clanId);
    if (!record)
    {
        SetShown("ClanInfoNotice", true);
        SetShown("ClanInfoLayout", false);
        return;
    }
    if (auto* mark = W<pf::ImageNode>("ClanMark"))
        GuildMgr::getInstance()->setGuildMarkSprite(clanId, record->btMarkVersion, mark);
    SetText("ClanNameLabel", record->szName);
    SetText("ClanSequenceDesc", clanrow::Format("%d", static_cast<int>(clanId)));
    if (auto* flag = W<pf::ImageNode>("ClanCountrySprite"))
        flag->setTextureRect(UtilGUI::GetFlagRect(record->btCountry));
    SetText("ClanNoticeDesc", record->szIntroduce);
    UpdateClanJoinReqCount();
    SetShown("ClanInfoNotice", false);
    SetShown("ClanInfoLayout", true);

    // A clan takes requests while it is not blocked and has a free place; one exactly at its
    // maximum counts as full. The player's daily limit plays no part here and is handled on the
    // click.
    const bool joinable =
        !record->bJoinBlocked && record->btMemberCount < clanrow::MemberMax(record->btLevel);
    SetShown("ClanJoinLabel", joinable);
    SetShown("ClanJoinReqCount", joinable);
    SetShown("ClanBlockJoinLabel", !joinable);
    SetShown("ClanJoinButtonPanel", !joinable);
    // OnClickJoinButton relies on this state for blocked and full clans, as it does not test for
    // them itself.
    if (auto* join = W<pf::Widget>("ClanJoinButton"))
        join->setEnabled(joinable);
}

// Checks for an earlier request to the same clan first, so that case gets its own message even
// when the daily limit is also used up. A request is sent only after the player confirms.
void UIClanJoin_Renewal::OnClickJoinButton()
{
    Sound("popup01.ogg");
    if (!m_pSelected)
        return;
    GuildMgr* clans = GuildMgr::getInstance();
    const GuildRecord* record = FindShownRecord(m_pSelected->m_uClanSeq);
    if (!record)
        return;
    const std::uint8_t used = clans->GetJoinRequestCount();
    if (record->bJoinRequested)
        Alert(nullptr, nullptr, Lang(25), {}, "OK");
    else if (used < kJoinRequestsPerDay)
    {
        // ClanRequestJoin takes no argument, so the chosen clan is left with the manager before
        // the alert opens. It stays stored if the player declines.
        clans->SetJoinRequestGuildNo(record->uGuildNo);
        // The alert holds at most 255 bytes of text.
        const std::string text = Korvanta::Util::String::CutUtf8(
            UtilLanguage::Format(Lang(24), int(kJoinRequestsPerDay - used), int(kJoinRequestsPerDay)), 255);
        Alert(
            nullptr, ConfirmIcon(), text, [] { SystemPacketSend::ClanRequestJoin(); }, "OK");
    }
    else
        Alert(nullptr, nullptr, Lang(27), {}, "OK");
}

void UIClanJoin_Renewal::UpdateClanJoinReqCount()
{
    const std::uint8_t used = GuildMgr::getInstance()->GetJoinRequestCount();
    // A server count past the limit leaves no request, not a wrapped byte.
    const int remaining = used < kJoinRequestsPerDay ? kJoinRequestsPerDay - used : 0;
    // One used request gives "( 2 / 3 )", and five give "( 0 / 3 )".
    SetText("ClanJoinReqCount", clanrow::Format("( %d / %d )", remaining, int(kJoinRequestsPerDay)));
}

void UIClanJoin_Renewal::OnClickSearchButton()
{
    Sound("popup01.ogg");
    if (Town())
        Town()->ShowPhoneSearchPopup(UIPopupPhoneSearch::MODE_CLAN_SEARCH,
                                     [this](pf::SceneNode*, unsigned int clanId)
                                     { FindOrReqClanInformation(clanId); });
}

// Shows a clan at once when its record is held and still current, otherwise asks the server. On
// the second path the list keeps its old result until UpdateClanSearchList is called.
void UIClanJoin_Renewal::FindOrReqClanInformation(std::uint32_t clanId)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    // Closes a popup left from an earlier search, so the path without a request does not end with
    // one still open.
    if (town)
        town->CloseLoadingPopup();
    GuildMgr* clans = GuildMgr::getInstance();
    if (clans->findGuildRecord(clanId) && !clans->NeedRefreshClanRecord())
    {
        UpdateClanSearchList(clanId);
        return;
    }
    if (town)
        town->ShowLoadingPopup();
    SystemPacketSend::ClanRequestInformation(clanId);
}

void UIClanJoin_Renewal::UpdateClanSearchList(std::uint32_t clanId)
{
    // Comes before the checks below, so the popup closes even when no record was found. In that
    // case the previous result stays in the list.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
    const GuildRecord* record = GuildMgr::getInstance()->findGuildRecord(clanId);
    auto* list = W<pf::ListView>("Search_ClanListView");
    if (!record || !list)
        return;
    list->removeAllItems();
    // Cleared without calling SetSelect, because the selected row may have been freed with the
    // list's items.
    m_pSelected = nullptr;
    UIClanLayout* row = MakeRow(list, *record);
    if (!row)
        return;
    list->pushBackCustomItem(row);
    row->SetSelect(true);
    m_pSelected = row;
    DisplayClanInfo(clanId);
}

void UIClanJoin_Renewal::ShowInteractionClanInfo(std::uint32_t clanId)
{
    // The tab has to change first. The lookup can fill the information panel immediately, and a
    // later SetViewMode would hide it again and drop the selection.
    SetViewMode(3);
    FindOrReqClanInformation(clanId);
}

// Sets the grade, price and button of the creation tab and stores the permission that
// OnClickCreateButton tests. Gold is left out, so a player short of it can still press the button
// and is offered the shop.
void UIClanJoin_Renewal::SetEnableCreateClanButton()
{
    const bool event = CreationEventOpen();
    const unsigned char grade = event ? kEventGrade : kNormalGrade;
    const int price = CreationPrice();
    const MyClientData* me = Common::GetMyClientData();
    m_bCreateAllowed = false;
    // One hero of sufficient grade is enough, so the search stops at the first. Records whose
    // btChar is 0 do not count.
    for (const GameRecord& hero : me->stRecord)
        if (hero.btChar != 0 && UtilGrade::GetGrade(hero) >= grade)
        {
            m_bCreateAllowed = true;
            break;
        }
    if (auto* rank = W<pf::ImageNode>("Create_RankSprite"))
        rank->setTextureRect(UtilGUI::GetNormalGradeRect(grade));
    if (auto* money = W<pf::Label>("RequireMoneyLabel"))
    {
        money->setString(clanrow::Format("%d", price));
        money->setTextColor(event ? pf::Rgba8(pf::Rgb8::YELLOW) : pf::Rgba8::WHITE);
    }
    if (auto* create = W<pf::Widget>("Create_ClanCreateButton"))
        create->setEnabled(m_bCreateAllowed);
    SetShown("ClanCreateButtonPanel", !m_bCreateAllowed);
}

void UIClanJoin_Renewal::OnClickNameButton()
{
    Sound("popup01.ogg");
    // The popup gets a z-order 100 above this window, so it is not drawn behind it.
    if (Town())
        Town()->ShowInputNamePopup(
            UIPopupInputName::INPUT_CLAN_NAME, Lang(133), kNameLimit,
            [this](const std::string& name) { ChangeClanName(name); }, {}, getLocalZOrder() + 100);
}

void UIClanJoin_Renewal::ChangeClanName(const std::string& name)
{
    SetText("Create_ClanNameDescLabel", name);
    // Reads the label back rather than testing the argument, so the hint matches the text that
    // OnClickCreateButton will read.
    SetShown("Create_ClanNameRequiredLabel", GetText("Create_ClanNameDescLabel").empty());
}

void UIClanJoin_Renewal::OnClickMarkButton()
{
    Sound("popup01.ogg");
    if (Town())
        Town()->ShowClanEditMark([this](std::uint8_t mark) { ChangeMark(mark); }, {}, getLocalZOrder() + 100);
}

// Keeps the choice for the creation request and previews it. The clan number passed is 0, as the
// clan does not exist yet.
void UIClanJoin_Renewal::ChangeMark(std::uint8_t mark)
{
    m_btMark = mark;
    if (auto* image = W<pf::ImageNode>("Create_Mark"))
        GuildMgr::getInstance()->setGuildMarkSprite(0, mark, image);
}

// This popup belongs to the lobby scene, not to the town mediator. If either the scene or the
// popup is missing, only the sound plays.
void UIClanJoin_Renewal::OnClickCountryButton()
{
    Sound("popup01.ogg");
    if (LobbyScene* title = Common::GetLobbyScene())
        if (UIPopupSelectCountry* list = title->GetCountryPopup())
            list->ShowSelectCountryPopup(
                Common::GetMyClientData()->btCountry,
                [this](std::uint8_t country) { ChangeCountrySprite(country); }, {}, getLocalZOrder() + 100);
}

void UIClanJoin_Renewal::ChangeCountrySprite(std::uint8_t country)
{
    // Stored before the sprite lookup, so the choice counts even if the layout has no flag.
    m_btCountry = country;
    if (auto* flag = W<pf::ImageNode>("Create_Country"))
        flag->setTextureRect(UtilGUI::GetFlagRect(country));
}

void UIClanJoin_Renewal::OnClickIntroButton()
{
    Sound("popup01.ogg");
    if (Town())
        Town()->ShowClanIntroducePopup([this](const std::string& text) { return ChangeIntroduce(text); });
}

// Accepts every text, even an empty one, which brings the required hint back. The return value is
// for the popup's callback and is true in all cases.
bool UIClanJoin_Renewal::ChangeIntroduce(const std::string& text)
{
    SetText("Create_ClanIntroDescLabel", text);
    SetShown("Create_ClanIntroRequiredLabel", GetText("Create_ClanIntroDescLabel").empty());
    return true;
}

void UIClanJoin_Renewal::OnClickCreateButton()
{
    // Repeats the button's condition, so a call from elsewhere cannot get past the grade
    // requirement.
    if (!m_bCreateAllowed)
        return;
    const std::string name = GetText("Create_ClanNameDescLabel");
    const std::string intro = GetText("Create_ClanIntroDescLabel");
    const int price = CreationPrice();
    if (name.empty())
        Alert(WarningIcon(), nullptr, Lang(90043), {}, "OK");
    else if (intro.empty())
        Alert(WarningIcon(), nullptr, Lang(90044), {}, "OK");
    else if (Common::GetMyClientData()->iGold < price)
        Alert(
            nullptr, nullptr, Lang(231),
            []
            {
                // Tested again when the button is pressed, as the town may have gone while the
                // alert was open.
                if (Cloud::MapData::GetTownScene() && Town())
                    Town()->ShowCashShop(static_cast<ChargeIndex>(2));
            },
            "BUY");
    else
    {
        // Copied into the callback together with the texts, so the request carries what was on the
        // form when the alert opened, even if the form is reset before the player confirms.
        const std::uint8_t mark = m_btMark;
        const std::uint8_t country = m_btCountry;
        Alert(
            nullptr, ConfirmIcon(), Lang(135),
            [name, intro, mark, country] { SystemPacketSend::ClanCreate(name, intro, mark, country); }, "OK");
    }
}

void UIClanJoin_Renewal::UpdateMoney()
{
    // Runs before the amounts are read, so the labels show the values it leaves in the client
    // data.
    Common::MyClient::UpdateMoney();
    const MyClientData* me = Common::GetMyClientData();
    SetText("GoldLabel", clanrow::Format("%d", me->iGold));
    SetText("ClanCoinLabel", clanrow::Format("%d", me->iGuildMoney));
}

void UIClanJoin_Renewal::OnClickCloseButton()
{
    Sound("cancel01.ogg");
    Hide();
}

void UIClanJoin_Renewal::OnClickEquipShopButton()
{
    Sound("check01.ogg");
    if (Town())
        Town()->Show(kEquipShopTag, true);
    // The window closes even when there is no mediator to open the shop, and Hide brings the HUD
    // back.
    Hide();
}

// The number is cast straight to a ChargeIndex, so it must be one the cash shop knows; the gold
// button passes 2 and the clan coin button 4.
void UIClanJoin_Renewal::OnClickMoneyPlusButton(int tab)
{
    Sound("check01.ogg");
    if (Town())
        Town()->ShowCashShop(static_cast<ChargeIndex>(tab));
    Hide();
}
