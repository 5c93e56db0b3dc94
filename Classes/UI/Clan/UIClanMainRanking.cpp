// The clan main window's ranking tab.
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanRankLayout.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Actions.h"

namespace
{
void Loading(bool shown)
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
    {
        if (shown)
            town->ShowLoadingPopup();
        else
            town->CloseLoadingPopup();
    }
}

// TOP_CLAN_SORT_2 and TOP_CLAN_SORT_3 hold hundredths: 1234 becomes 12.34% or 12.34. Rank 0 gives
// the dash whatever the value, which the rows built from a guild record rely on.
std::string SortText(unsigned int rank, std::uint8_t sort, std::uint32_t value)
{
    if (rank == 0)
        return "-";
    if (sort == TOP_CLAN_SORT_2)
        return clanrow::Format("%.2f%%", value / 100.0);
    if (sort == TOP_CLAN_SORT_3)
        return clanrow::Format("%.2f", value / 100.0);
    return clanrow::Format("%u", value);
}
} // namespace

std::uint32_t UIClanMain_Renewal::GetSelectedRankClan() const
{
    return m_pSelectedRank ? m_pSelectedRank->m_uClanSeq : 0;
}

void UIClanMain_Renewal::InItRankTab()
{
    if (auto* list = W<pf::ListView>("R_ClanList"))
    {
        list->addEventListener([this](pf::SceneNode* sender, pf::ListView::EventType type)
                               { OnClickRankListItem(sender, type); });
        list->setScrollBarOpacity(0);
    }
    // The position in the array is the sort value passed on, and the panels in RankSort follow the
    // same order; the array must cover TOP_CLAN_SORT_COUNT.
    const char* buttons[] = {"R_LPButton", "R_WinCountButton", "R_WinRateButton", "R_KDAButton",
                             "R_ClanGoldButton"};
    for (std::uint8_t sort = 0; sort < TOP_CLAN_SORT_COUNT; ++sort)
        if (auto* button = W<pf::Widget>(buttons[sort]))
            button->addTouchEventListener(
                [this, sort](pf::SceneNode*, pf::Widget::TouchEventType type)
                {
                    if (type == pf::Widget::TouchEventType::Ended)
                        OnClickRankSortButton(sort);
                });
    if (auto* search = W<pf::Widget>("R_SearchButton"))
        search->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                      { OnTouchSearchButton(sender, type); });
}

void UIClanMain_Renewal::OnClickRankSortButton(std::uint8_t sort)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    RankSort(sort);
}

// Shows the five button panels and then hides the chosen sort's, so at most one is missing. A sort
// outside the range hides none, and the test also keeps the index inside the array.
void UIClanMain_Renewal::RankSort(std::uint8_t sort)
{
    const char* panels[] = {"R_LPButtonPanel", "R_WinCountButtonPanel", "R_WinRateButtonPanel",
                            "R_KDAButtonPanel", "R_ClanGoldButtonPanel"};
    for (const char* panel : panels)
        SetShown(panel, true);
    if (sort < TOP_CLAN_SORT_COUNT)
        SetShown(panels[sort], false);
    // Choosing the current sort again stops here, with no reload.
    if (sort == m_btRankSort)
        return;
    m_btRankSort = sort;
    LoadRank(sort);
}

// The loading popup raised before the request is taken down by ResetRank, which has to be called
// once the entries have arrived.
void UIClanMain_Renewal::LoadRank(std::uint8_t sort)
{
    if (GuildMgr::getInstance()->IsTopClanLoaded(sort))
    {
        ResetRank(sort);
        return;
    }
    Loading(true);
    SystemPacketSend::ClanRequestRanking(sort);
}

void UIClanMain_Renewal::ResetRankLoaded()
{
    GuildMgr::getInstance()->resetTopClanLoadedList();
    // Matches no valid sort, so the next RankSort loads even the sort last shown.
    m_btRankSort = TOP_CLAN_SORT_COUNT;
}

// Gives null when the list is missing or the row cannot be made, so the result needs testing
// before use.
UIClanRankLayout* UIClanMain_Renewal::MakeRankRow(unsigned int rank, const TopClanInfor& entry,
                                                  bool highlight, std::uint8_t sort)
{
    auto* list = W<pf::ListView>("R_ClanList");
    UIClanRankLayout* row = list ? UIClanRankLayout::create(list->getContentSize(), highlight) : nullptr;
    if (!row)
        return nullptr;
    row->SetClanRankNumber(rank);
    row->SetClanName(entry.szName);
    row->SetClanLevel(entry.btLevel);
    row->SetClanMark(entry.uGuildNo, entry.btMarkVersion);
    row->SetClanSequence(entry.uGuildNo);
    row->SetClanSortType(static_cast<TopClanSort>(sort));
    row->SetSortLabel(SortText(rank, sort, entry.uValue));
    return row;
}

// Wraps a guild record as a ranking entry. The record brings no place in the ranking, so rank 0 is
// passed and the value label becomes a dash.
UIClanRankLayout* UIClanMain_Renewal::MakeRankRow(const GuildRecord& record, std::uint8_t sort)
{
    TopClanInfor entry;
    entry.uGuildNo = record.uGuildNo;
    entry.btMarkVersion = record.btMarkVersion;
    entry.btLevel = record.btLevel;
    std::snprintf(entry.szName, sizeof entry.szName, "%s", record.szName);
    return MakeRankRow(0, entry, false, sort);
}

// Counts on the first entry being the player's clan whenever its rank is not negative; a rank of 0
// still gives a row, with a dash for the value.
UIClanRankLayout* UIClanMain_Renewal::MakeOwnRankRow()
{
    const GuildMgr* clans = GuildMgr::getInstance();
    const int rank = clans->GetMyClanRank(m_btRankSort);
    const auto& entries = clans->GetTopClanList(m_btRankSort);
    if (rank < 0 || entries.empty())
        return nullptr;
    return MakeRankRow(static_cast<unsigned int>(rank), entries.front(), true, m_btRankSort);
}

// Replaces the whole list with up to two rows, either of which may be null. The list itself is
// used without a test, so callers look it up first.
void UIClanMain_Renewal::ShowRankRows(UIClanRankLayout* own, UIClanRankLayout* found)
{
    auto* list = W<pf::ListView>("R_ClanList");
    list->removeAllItems();
    m_pSelectedRank = nullptr;
    if (own)
        list->pushBackCustomItem(own);
    if (found)
        list->pushBackCustomItem(found);
    list->forceDoLayout();
    if (found)
        list->setCurSelectedIndex(list->getIndex(found));
}

void UIClanMain_Renewal::ResetRank(std::uint8_t sort)
{
    auto* list = W<pf::ListView>("R_ClanList");
    if (!list)
        return;
    list->removeAllItems();
    // The selected row has just been removed, so the pointer to it must go as well.
    m_pSelectedRank = nullptr;
    const GuildMgr* clans = GuildMgr::getInstance();
    const auto& entries = clans->GetTopClanList(sort);
    std::size_t first = 0;
    if (clans->GetMyClanRank(sort) >= 0 && !entries.empty())
    {
        if (auto* own =
                MakeRankRow(static_cast<unsigned int>(clans->GetMyClanRank(sort)), entries[0], true, sort))
            list->pushBackCustomItem(own);
        // Set even when the own row could not be made, so that its entry is not listed again under
        // an ordinary rank.
        first = 1;
    }
    unsigned int rank = 1;
    // rank moves on with the entry, not with the row: if one row fails, the next still shows its
    // true place.
    for (std::size_t i = first; i < entries.size(); ++i, ++rank)
        if (auto* row = MakeRankRow(rank, entries[i], false, sort))
        {
            list->pushBackCustomItem(row);
            list->forceDoLayout();
        }
    list->setCurSelectedIndex(0);
    Loading(false);
}

void UIClanMain_Renewal::OnClickRankListItem(pf::SceneNode*, pf::ListView::EventType type)
{
    if (type != pf::ListView::EventType::SelectedItemEnd)
        return;
    auto* list = W<pf::ListView>("R_ClanList");
    auto* row = list ? dynamic_cast<UIClanRankLayout*>(list->getItem(list->getCurSelectedIndex())) : nullptr;
    if (!row)
        return;
    // Deselecting comes first, so that a second tap on the same row does not end by clearing it.
    if (m_pSelectedRank)
        m_pSelectedRank->SetSelect(false);
    UpdateClanLayout(row->m_uClanSeq);
    row->SetSelect(true);
    m_pSelectedRank = row;
}

void UIClanMain_Renewal::OnTouchSearchButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (RefusedWhileMatching() || !TownScene::mediator)
        return;
    TownScene::mediator->ShowPhoneSearchPopup(UIPopupPhoneSearch::MODE_CLAN_SEARCH,
                                              [this](pf::SceneNode*, std::uint32_t number)
                                              {
                                                  Loading(true);
                                                  FindOrReqClanRank(number);
                                              });
}

// Looks in the loaded ranking first, then at the stored guild record unless NeedRefreshClanRecord
// asks for a new one, and asks the server last. The server's answer comes back through
// UpdateInfos.
void UIClanMain_Renewal::FindOrReqClanRank(std::uint32_t clanId)
{
    if (!W<pf::ListView>("R_ClanList"))
        return;
    GuildMgr* clans = GuildMgr::getInstance();
    const auto& entries = clans->GetTopClanList(m_btRankSort);
    std::size_t first = 0;
    const bool ranked = clans->GetMyClanRank(m_btRankSort) >= 0 && !entries.empty();
    if (ranked)
        first = 1;
    unsigned int count = 1;
    // count starts at 1 alongside first, so entry 3 is rank 3 when entry 0 is the own clan and
    // rank 4 when it is not.
    for (std::size_t i = first; i < entries.size(); ++i, ++count)
        if (entries[i].uGuildNo == clanId)
        {
            Loading(false);
            UIClanRankLayout* found = MakeRankRow(count, entries[i], false, m_btRankSort);
            ShowRankRows(ranked ? MakeOwnRankRow() : nullptr, found);
            return;
        }
    const GuildRecord* record = clans->findGuildRecord(clanId);
    if (record && !clans->NeedRefreshClanRecord())
    {
        ShowRankRows(ranked ? MakeOwnRankRow() : nullptr, MakeRankRow(*record, m_btRankSort));
        return;
    }
    Loading(true);
    SystemPacketSend::ClanRequestInformation(clanId);
    // Tells UpdateInfos that a search is waiting for clan information; without it the result would
    // not reach the list.
    m_bSearchPending = true;
}

// The pending flag is cleared before the result is shown, so later updates do not replace the list
// again. Outside view mode 4 the flag is left as it is. The sub layout is reapplied in either
// case.
void UIClanMain_Renewal::UpdateInfos(std::uint32_t clanId)
{
    if (m_btViewMode == 4 && m_bSearchPending)
    {
        m_bSearchPending = false;
        ResultSearchClanRank(clanId);
    }
    SetSubLayoutMode(m_btSubLayoutMode);
}

void UIClanMain_Renewal::ResultSearchClanRank(std::uint32_t clanId)
{
    Loading(false);
    if (!W<pf::ListView>("R_ClanList"))
        return;
    const GuildRecord* record = GuildMgr::getInstance()->findGuildRecord(clanId);
    if (record)
    {
        // MakeOwnRankRow tests the rank itself and may give null, which ShowRankRows accepts.
        ShowRankRows(MakeOwnRankRow(), MakeRankRow(*record, m_btRankSort));
        return;
    }
    Loading(true);
    SystemPacketSend::ClanRequestInformation(clanId);
}

// The view mode goes first because UpdateInfos handles a search answer in mode 4 alone. The
// loading popup is up during the 0.2 seconds before the search runs, and the number is copied into
// the callback, so it outlives this call.
void UIClanMain_Renewal::ShowInteractionClanInfo(std::uint32_t clanId)
{
    SetViewMode(4);
    Loading(true);
    runAction(pf::Sequence::create(
        {pf::Delay::create(0.2f), pf::Call::create([this, clanId] { FindOrReqClanRank(clanId); })}));
}
