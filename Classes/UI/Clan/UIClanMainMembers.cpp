// The clan main window's members tab.
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanMemberLayout.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilTime.h"

#include <algorithm>
#include <vector>

namespace
{
using Tag = UITag::Town;
constexpr Tag kJoinListTag = static_cast<Tag>(22);
constexpr Tag kNumberSearchTag = static_cast<Tag>(11);

// Acts on touch-ended, with a town and no message showing; plays the press sound.
bool TouchGoesThrough(pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return false;
    // Passing this test lets the handlers below use TownScene::mediator without checking it
    // themselves.
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator || TownScene::mediator->IsMessageOn())
        return false;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    return true;
}

// Gives null for an unknown clan, an unknown user or an empty map slot, so callers have a single
// test to make.
const GuildMemberRecord* FindMember(std::uint32_t clanId, std::uint32_t userSeq)
{
    const GuildRecord* record = GuildMgr::getInstance()->findGuildRecord(clanId);
    if (!record)
        return nullptr;
    const auto it = record->mapMember.find(userSeq);
    return it == record->mapMember.end() ? nullptr : it->second;
}
} // namespace

void UIClanMain_Renewal::InItMemberTab()
{
    if (auto* list = W<pf::ListView>("M_MemberList"))
    {
        list->addEventListener([this](pf::SceneNode* sender, pf::ListView::EventType type)
                               { OnClickMemberListItem(sender, type); });
        list->setScrollBarOpacity(0);
    }
    auto bind = [this](const char* name,
                       void (UIClanMain_Renewal::*handler)(pf::SceneNode*, pf::Widget::TouchEventType))
    {
        if (auto* button = W<pf::Widget>(name))
            button->addTouchEventListener(
                [this, handler](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                { (this->*handler)(sender, type); });
    };
    bind("M_JoinListButton", &UIClanMain_Renewal::OnTouchJoinListButton);
    bind("M_InviteButton", &UIClanMain_Renewal::OnTouchInviteButton);
    bind("M_ManageButton", &UIClanMain_Renewal::OnTouchManageButton);
}

void UIClanMain_Renewal::UpdateMemberList()
{
    // The member list belongs to view mode 3; in another mode the call leaves it as it is.
    if (m_btViewMode != 3)
        return;
    auto* list = W<pf::ListView>("M_MemberList");
    if (!list)
        return;
    // Clearing the rows would leave m_pSelectedMember pointing at a removed one, so the selection
    // is reset together with them.
    list->removeAllItems();
    m_pSelectedMember = nullptr;
    m_uSelectedMemberSeq = 0;

    const MyClientData* me = Common::GetMyClientData();
    const GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(me->stGuild.uGuildNo);
    // Holds pointers into the guild record, so sorting changes the order on screen and not the
    // map. It stays empty when the player's clan has no record.
    std::vector<const GuildMemberRecord*> members;
    if (own)
        for (const auto& entry : own->mapMember)
            if (entry.second)
                members.push_back(entry.second);
    // The map walks by user sequence, so equal keys keep that order.
    std::stable_sort(members.begin(), members.end(),
                     [](const GuildMemberRecord* a, const GuildMemberRecord* b)
                     {
                         // Higher grade comes first, then the larger sum of uDonation and
                         // uFigureF, compared as 32 bits. Within one grade, 300 + 50 goes before
                         // 200 + 100; equal sums compare as neither before the other, which the
                         // sort needs to keep their order.
                         if (a->btGrade != b->btGrade)
                             return a->btGrade > b->btGrade;
                         return std::uint32_t(a->uDonation + a->uFigureF) >
                                std::uint32_t(b->uDonation + b->uFigureF);
                     });
    // Read once, so that the rows measure their time since logout from the same moment.
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    for (const GuildMemberRecord* member : members)
    {
        UIClanMemberLayout* row = UIClanMemberLayout::create(list->getContentSize());
        if (!row)
            continue;
        // own cannot be null here: members is filled from its map and is otherwise empty.
        row->SetClanSequence(own->uGuildNo);
        row->m_uUserSeq = member->uUserSeq;
        row->SetCountry(member->btCountry);
        row->SetMemberName(member->strNickname);
        row->SetRank(member->btGrade == 2   ? ReferenceManager::Language.GetString(90045)
                     : member->btGrade == 1 ? ReferenceManager::Language.GetString(90046)
                                            : std::string());
        row->SetDonation(member->uDonation);
        // An online member gets 0, others the seconds since logout: a logout at 6400 seen at 10000
        // gives 3600.
        row->SetLastLogout(member->bOnline
                               ? 0L
                               : static_cast<long>(now - UtilTime::SystemTimeToTimeT(member->stLastLogout)));
        list->pushBackCustomItem(row);
    }
    if (list->getItemCount() != 0)
        list->setCurSelectedIndex(0);
    // Needed after the reset above, or the manage button could stay on show for a member no longer
    // selected.
    RefreshVisibleManageButton();
    SetShown("M_JoinListButton", me->stGuild.btGrade != 0);
    SetShown("M_InviteButton", me->stGuild.btGrade != 0);
}

void UIClanMain_Renewal::OnClickMemberListItem(pf::SceneNode*, pf::ListView::EventType type)
{
    if (type != pf::ListView::EventType::SelectedItemEnd)
        return;
    auto* list = W<pf::ListView>("M_MemberList");
    // The cast yields null for a missing item or one of another type, which ends the call with the
    // old selection kept.
    auto* row =
        list ? dynamic_cast<UIClanMemberLayout*>(list->getItem(list->getCurSelectedIndex())) : nullptr;
    if (!row)
        return;
    // The old row is cleared before the new one is set, so tapping the selected row again leaves
    // it selected.
    if (m_pSelectedMember)
        m_pSelectedMember->SetSelect(false);
    DisplayMemberInfo(row->m_uClanSeq, row->m_uUserSeq);
    row->SetSelect(true);
    m_pSelectedMember = row;
    m_uSelectedMemberSeq = row->m_uUserSeq;
    RefreshVisibleManageButton();
}

void UIClanMain_Renewal::DisplayMemberInfo(std::uint32_t clanId, std::uint32_t userSeq)
{
    const GuildMemberRecord* m = FindMember(clanId, userSeq);
    if (!m)
        return;
    // 3 wins and 1 loss show as 3W 1L 75%; with no games the rate is 0 rather than a division by
    // zero.
    const double games = double(m->uWin) + double(m->uLose);
    SetText("MemberWinRateDescLabel", clanrow::Format("%dW %dL %.0f%%", int(m->uWin), int(m->uLose),
                                                      games > 0 ? m->uWin / games * 100.0 : 0.0));
    // Kills plus assists over deaths: 6 and 4 over 4 deaths give 2.50. With no deaths the sum
    // itself is shown, here 10.00.
    double kda = static_cast<std::uint32_t>(m->uKill + m->uAssist);
    if (m->uDeath != 0)
        kda /= m->uDeath;
    SetText("MemberKDADescLabel", clanrow::Format("%.2f", kda));
    SetText("MemberSequence", clanrow::Format("%u", m->uUserSeq));
    if (auto* flag = W<pf::ImageNode>("MemberCountrySprite"))
        flag->setTextureRect(UtilGUI::GetFlagRect(m->btCountry));
}

// The button needs a non-zero own grade and a selected member other than the player, and is
// withheld for a member of grade 2. A selected member whose record is not found keeps the button.
void UIClanMain_Renewal::RefreshVisibleManageButton()
{
    const MyClientData* me = Common::GetMyClientData();
    bool shown =
        me->stGuild.btGrade != 0 && m_pSelectedMember && m_pSelectedMember->m_uUserSeq != me->uUserSeq;
    if (shown)
    {
        const GuildMemberRecord* m = FindMember(m_pSelectedMember->m_uClanSeq, m_pSelectedMember->m_uUserSeq);
        shown = !(m && m->btGrade == 2);
    }
    SetShown("M_ManageButton", shown);
}

void UIClanMain_Renewal::OnTouchJoinListButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // The touch is tested first, so RefusedWhileMatching is asked on a finished press and not on
    // each touch event.
    if (!TouchGoesThrough(type) || RefusedWhileMatching())
        return;
    TownScene::mediator->Show(kJoinListTag, true);
}

void UIClanMain_Renewal::OnTouchInviteButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (!TouchGoesThrough(type) || RefusedWhileMatching())
        return;
    UIMediatorTown* town = TownScene::mediator;
    // Set one above this window before the popup opens, so that the window does not cover it.
    town->SetLocalZOrder(kNumberSearchTag, getLocalZOrder() + 1);
    town->ShowPhoneSearchPopup(
        UIPopupPhoneSearch::MODE_USER_NUMBER,
        [](pf::SceneNode*, std::uint32_t number)
        {
            // The alert follows at once without waiting for the server's answer. The callback
            // holds nothing of this window and tests the mediator anew, since it runs later.
            SystemPacketSend::ClanInviteUser(number);
            if (TownScene::mediator)
                TownScene::mediator->ShowAlertPopup(
                    stAlert(nullptr, nullptr, ReferenceManager::Language.GetString(510), 1, {}, "OK"));
        });
}
