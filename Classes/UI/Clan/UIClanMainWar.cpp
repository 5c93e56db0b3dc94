// The clan main window's clan-war tab: three teams of five slots, matching and the clan-war chat.
// The server decides every change; the tab sends a request, marks itself busy and redraws from the
// clan window events.
#include "UI/Clan/UIClanMain_Renewal.h"

#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/CMobileStringFilter.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

#include <cstring>
#include <string>

namespace
{
using Tag = UITag::Town;
using Touch = pf::Widget::TouchEventType;
// MatchWaitShown takes this window being on screen as the sign that matching is under way, and the
// start and leave buttons change their behaviour with it.
constexpr Tag kMatchWaitTag = static_cast<Tag>(28);
constexpr Tag kChatInputTag = static_cast<Tag>(14);
// The parts are nested: the image is a child of the slot button, while the flag and the name are
// children of the image. SetClanWarMemberLayout walks down the same way, so a part moved to
// another parent would no longer be found.
constexpr int kImageTag = 0;
constexpr int kFlagTag = 1;
constexpr int kNameTag = 2;
constexpr int kLangMatching = 90030;
constexpr int kLangIdle = 90031;
constexpr int kLangStartShortTeam = 221;

// The darker pair marks empty slots and the brighter pair taken ones; within each pair the
// leader's slot differs from the members' slots.
const pf::Rgb8 kEmptyLeader(144, 28, 137);
const pf::Rgb8 kEmptyMember(6, 131, 159);
const pf::Rgb8 kLeader(238, 46, 227);
const pf::Rgb8 kMember(0, 210, 255);
const pf::Rgba8 kOwnName(255, 210, 1, 255);
const pf::Rgba8 kMatchingState(79, 176, 104, 255);

UIMediatorTown* Town()
{
    return TownScene::mediator;
}

bool MatchWaitShown()
{
    return Town() && Town()->IsDisplayed(kMatchWaitTag);
}

// The buttons' common gate: a touch that ended, in a town without its message box.
bool TownTouch(Touch type)
{
    return type == Touch::Ended && Cloud::MapData::GetTownScene() && Town() && !Town()->IsMessageOn();
}

MyGuildInfor& Mine()
{
    return Common::GetMyClientData()->stGuild;
}

// Team 0 stands for no team, so the slot number alone proves nothing. Team 2 with slot 0 leads;
// team 0 with slot 0 does not.
bool LeadsATeam()
{
    return Mine().btMatchTeam != 0 && Mine().btMatchSlot == 0;
}

// The leader and the members in slots 1-4.
int MemberCount(const GuildMatchTeam& team)
{
    // Starts from a full team and takes one off for each empty slot; slot 0 is not examined and
    // counts as filled. With members in slots 1 and 3 only, the result is 5 - 2 = 3.
    int count = 5;
    for (int slot = 1; slot < UIClanMain_Renewal::kClanWarSlots; ++slot)
        if (team.uMember[slot] == 0)
            --count;
    return count;
}

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}
} // namespace

void UIClanMain_Renewal::InItClanWarTab()
{
    // Connects a named button to a member handler. A name the layout lacks is skipped, and the
    // inner lambda copies the handler pointer because it outlives this call.
    const auto bind = [this](const char* name, void (UIClanMain_Renewal::*handler)(pf::SceneNode*, Touch))
    {
        if (auto* widget = W<pf::Widget>(name))
            widget->addTouchEventListener([this, handler](pf::SceneNode* sender, Touch type)
                                          { (this->*handler)(sender, type); });
    };
    bind("CW_CancelJoinButton", &UIClanMain_Renewal::OnTouchLeaveTeamButton);
    bind("CW_StartMatchingButton", &UIClanMain_Renewal::OnTouchMatchStartButton);
    bind("ClanWarChatButton", &UIClanMain_Renewal::OnTouchShowChatButton);
    if (auto* chat = W<pf::ListView>("ClanWarChatListView"))
        chat->setScrollBarOpacity(0);
    SetShown("CW_CancelJoinButtonPanel", false);
}

// Both Show and the clan-war tab call this, and the slots are built on the first call alone.
// Without the early return, a second call would stack another set of buttons on the same layouts.
void UIClanMain_Renewal::CreateClanWarMemberLayout()
{
    if (!m_vecTeamSlots.empty())
        return;
    // The order matters: each call appends one entry, and GetTeamSlotButton finds team n at index
    // n - 1.
    CreateMemberLayouts(W<pf::SceneNode>("CW_TeamALayout"), 1);
    CreateMemberLayouts(W<pf::SceneNode>("CW_TeamBLayout"), 2);
    CreateMemberLayouts(W<pf::SceneNode>("CW_TeamCLayout"), 3);
    for (std::uint8_t team = 1; team <= kClanWarTeams; ++team)
        SetClanMatchingLabel(team, false);
}

void UIClanMain_Renewal::CreateMemberLayouts(pf::SceneNode* layout, std::uint8_t team)
{
    std::vector<pf::Button*> slots;
    if (layout)
    {
        const pf::Extent2 area = layout->getContentSize();
        // The height is shared evenly, less half a unit, and each slot moves down by its index
        // times the height plus one unit per slot above it. With a layout 200 high a slot is 39.5
        // high, and slot 2 sits at -(79 + 2) = -81.
        const pf::Extent2 size(area.width, area.height / kClanWarSlots - 0.5f);
        for (std::uint8_t i = 0; i < kClanWarSlots; ++i)
        {
            pf::Button* button = UtilGUI::GenerateDownScaleButton();
            button->setZoomScale(-0.05f);
            button->setContentSize(size);
            button->setPosition(UtilGUI::CalcRelativeMovePos(
                button, layout, {0.5f, 1.0f}, {0.0f, -(i * size.height + i)}, {0.5f, 1.0f}, true));
            // The team and the slot index are copied into the listener, so each button keeps its
            // own pair after the loop has moved on.
            button->addTouchEventListener([this, team, i](pf::SceneNode*, Touch type)
                                          { OnTouchTeamSlotButton(team, i, type); });
            layout->addChild(button);

            pf::NineSliceImage* image =
                pf::NineSliceImage::create("ui6_a8.pvr.ccz", pf::Rect2(620.0f, 350.0f, 80.0f, 80.0f));
            image->setContentSize(size);
            image->setColor(i == 0 ? kEmptyLeader : kEmptyMember);
            image->setAnchorPoint({0.5f, 0.5f});
            image->setPosition(size.width / 2.0f, size.height / 2.0f);
            button->addChild(image, 0, kImageTag);

            pf::ImageNode* flag = pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(1));
            flag->setScale(0.7f);
            flag->setPosition(UtilGUI::CalcRelativeMovePos(flag, image, clanrow::kMiddleLeft, {5.0f, 0.0f},
                                                           clanrow::kMiddleLeft, true));
            flag->setVisible(false);
            image->addChild(flag, 0, kFlagTag);

            pf::Label* name =
                UtilGUI::CreateHighQualitySystemFont("memberName", 18.0f, true, pf::Extent2(),
                                                     pf::TextHAlignment::Center, pf::TextVAlignment::Center);
            name->setTextColor(pf::Rgba8::WHITE);
            name->enableOutline(pf::Rgba8::BLACK, 1);
            name->setPosition(UtilGUI::CalcRelativeMovePos(name, image, clanrow::kMiddle, {10.0f, 0.0f},
                                                           clanrow::kMiddle, true));
            name->setVisible(false);
            image->addChild(name, 0, kNameTag);

            // Done after the flag and the name are attached, so that both are already among the
            // image's children when the recursive rescale is called.
            UtilGUI::SetCapInsetCustom(image, pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 2.0f, 0.5f);
            UtilGUI::ReScaleChildRecursivly(image, 2.0f);
            slots.push_back(button);
        }
    }
    // An entry is added even when the layout was missing. The empty list keeps the later teams at
    // their right index, and GetTeamSlotButton then returns null for that team.
    m_vecTeamSlots.push_back(std::move(slots));
}

// Teams count from 1 and slots from 0, so team 2, slot 0 is m_vecTeamSlots[1][0]. Numbers out of
// range, or a call before the slots are built, give null, which SetClanWarMemberLayout ignores.
pf::Button* UIClanMain_Renewal::GetTeamSlotButton(std::uint8_t team, std::uint8_t slot) const
{
    if (team < 1 || team > kClanWarTeams || slot >= kClanWarSlots || m_vecTeamSlots.size() < team)
        return nullptr;
    const std::vector<pf::Button*>& slots = m_vecTeamSlots[team - 1];
    return slot < slots.size() ? slots[slot] : nullptr;
}

// Draws one slot from a member record; a null member means an empty slot. It changes the look
// alone and leaves the button's enabled state and the team records as they are.
void UIClanMain_Renewal::SetClanWarMemberLayout(pf::Button* button, bool leaderSlot,
                                                const GuildMemberRecord* member)
{
    if (!button)
        return;
    auto* image = dynamic_cast<pf::NineSliceImage*>(button->getChildByTag(kImageTag));
    if (!image)
        return;
    if (member)
        image->setColor(leaderSlot ? kLeader : kMember);
    else
        image->setColor(leaderSlot ? kEmptyLeader : kEmptyMember);
    auto* flag = dynamic_cast<pf::ImageNode*>(image->getChildByTag(kFlagTag));
    auto* name = dynamic_cast<pf::Label*>(image->getChildByTag(kNameTag));
    if (flag)
    {
        if (member)
            flag->setTextureRect(UtilGUI::GetFlagRect(member->btCountry));
        // For an empty slot the old flag picture and the old name stay in their nodes and are
        // merely hidden; the next member overwrites them before they show again.
        flag->setVisible(member != nullptr);
    }
    if (name)
    {
        if (member)
        {
            name->setString(clanrow::Format("%s", member->strNickname.c_str()));
            name->setTextColor(member->uUserSeq == Common::GetMyClientData()->uUserSeq ? kOwnName
                                                                                       : pf::Rgba8::WHITE);
        }
        name->setVisible(member != nullptr);
    }
}

void UIClanMain_Renewal::TeamIn(std::uint8_t team, std::uint8_t slot, const GuildMemberRecord* member)
{
    SetClanWarMemberLayout(GetTeamSlotButton(team, slot), slot == 0, member);
}

void UIClanMain_Renewal::TeamOut(std::uint8_t team, std::uint8_t slot)
{
    SetClanWarMemberLayout(GetTeamSlotButton(team, slot), slot == 0, nullptr);
}

// The old slot is cleared before the new one is filled. If both are the same slot, the member
// still ends up drawn; the other order would leave it empty.
void UIClanMain_Renewal::TeamMove(std::uint8_t fromTeam, std::uint8_t fromSlot, std::uint8_t toTeam,
                                  std::uint8_t toSlot, const GuildMemberRecord* member)
{
    TeamOut(fromTeam, fromSlot);
    TeamIn(toTeam, toSlot, member);
}

// Clears the slots on screen only; the team record held by GuildMgr is not touched.
void UIClanMain_Renewal::RemoveTeam(std::uint8_t team)
{
    for (std::uint8_t slot = 0; slot < kClanWarSlots; ++slot)
        TeamOut(team, slot);
}

// Redraws a whole team from its record. The records store user numbers, so each is looked up in
// the player's own clan; without that clan's record nothing is drawn.
void UIClanMain_Renewal::AddTeam(GuildMatchTeam* team)
{
    GuildMgr* clans = GuildMgr::getInstance();
    const GuildRecord* own = clans->findGuildRecord(Mine().uGuildNo);
    if (!team || !own)
        return;
    for (std::uint8_t slot = 0; slot < kClanWarSlots; ++slot)
    {
        const std::uint32_t user = team->uMember[slot];
        // User number 0 means an empty slot. A number that the clan's records do not hold may also
        // yield null, and the slot is then drawn as empty.
        const GuildMemberRecord* member = user != 0 ? clans->findGuildMemberRecord(own, user) : nullptr;
        SetClanWarMemberLayout(GetTeamSlotButton(team->btTeam, slot), slot == 0, member);
    }
}

void UIClanMain_Renewal::TeamMatchState(std::uint8_t team, bool matching)
{
    const GuildMatchTeam* record = GuildMgr::getInstance()->findGuildMatchTeamByIdx(team);
    if (!record)
        return;
    // A leader's own team keeps its slots as they are once matching stops.
    const bool ownLedTeam = Mine().btMatchTeam == team && Mine().btMatchSlot == 0;
    // Only empty slots are switched, since a taken slot cannot be chosen anyway. While matching
    // they are disabled for each team; afterwards they are enabled again, except in the team the
    // player leads.
    if (matching || !ownLedTeam)
        for (std::uint8_t slot = 0; slot < kClanWarSlots; ++slot)
            if (record->uMember[slot] == 0)
                if (pf::Button* button = GetTeamSlotButton(team, slot))
                    button->setEnabled(!matching);
    SetClanMatchingLabel(team, matching);
}

void UIClanMain_Renewal::SetClanMatchingLabel(std::uint8_t team, bool matching)
{
    static const char* const labels[] = {"TeamAMatchingStateLabel", "TeamBMatchingStateLabel",
                                         "TeamCMatchingStateLabel"};
    // The team number indexes the label array, so anything outside 1 to kClanWarTeams must stop
    // here.
    if (team < 1 || team > kClanWarTeams)
        return;
    auto* label = W<pf::Label>(labels[team - 1]);
    if (!label)
        return;
    label->setString("(" + Lang(matching ? kLangMatching : kLangIdle) + ")");
    label->setTextColor(matching ? kMatchingState : pf::Rgba8::WHITE);
}

// A touch on a slot becomes one of three requests: create the team if it has no record, move if
// the player is already in a team, or join otherwise. The slot itself is not redrawn here.
void UIClanMain_Renewal::OnTouchTeamSlotButton(std::uint8_t team, std::uint8_t slot, Touch type)
{
    if (type != Touch::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (m_bTeamRequestPending || !m_bTeamSlotTouchable)
        return;
    const GuildMatchTeam* record = GuildMgr::getInstance()->findGuildMatchTeamByIdx(team);
    if (!record)
    {
        // The slot is chosen by a further touch once the team exists.
        SystemPacketSend::ClanMatchCreateTeam();
        return;
    }
    // A taken slot, the player's own included, sends nothing.
    if (slot >= kClanWarSlots || record->uMember[slot] != 0)
        return;
    if (Mine().btMatchTeam != 0)
        SystemPacketSend::ClanMatchMoveTeam(team, slot);
    else
        SystemPacketSend::ClanMatchJoinTeam(team, slot);
    // Blocks further slot, start and leave requests until the flag is cleared; Show and Hide both
    // clear it.
    m_bTeamRequestPending = true;
}

// Shared by the direct start and the alert's OK button. Clearing the cancel flag lets the leader
// cancel this new round even if an earlier one was cancelled.
void UIClanMain_Renewal::SendStartRequest()
{
    m_bTeamRequestPending = true;
    m_bCancelPending = false;
    SystemPacketSend::ClanMatchStartRequest();
}

// Only the team's leader gets through, and a team of one or two sends nothing. Five members start
// at once; three or four bring up a question first.
void UIClanMain_Renewal::OnTouchMatchStartButton(pf::SceneNode*, Touch type)
{
    if (!TownTouch(type))
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (m_bTeamRequestPending || !m_bTeamSlotTouchable)
        return;
    const GuildMatchTeam* team = GuildMgr::getInstance()->findGuildMatchTeamByIdx(Mine().btMatchTeam);
    if (!team || team->uLeader != Common::GetMyClientData()->uUserSeq)
        return;
    const int count = MemberCount(*team);
    if (count <= 2)
        return;
    if (count == 5)
    {
        SendStartRequest();
        return;
    }
    pf::NineSliceImage* icon = pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720, 0, 80, 80));
    if (icon)
        icon->setScale(0.4f);
    // The busy flag is set when OK runs SendStartRequest, not when the alert opens, so an
    // unanswered question does not block the tab.
    Town()->ShowAlertPopup(stAlert(
        icon, nullptr, Lang(kLangStartShortTeam), 1, [this] { SendStartRequest(); }, "OK"));
}

// Serves two purposes: during matching it lets the leader cancel, and outside matching it lets any
// team member leave.
void UIClanMain_Renewal::OnTouchLeaveTeamButton(pf::SceneNode*, Touch type)
{
    if (!TownTouch(type))
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (MatchWaitShown())
    {
        // During matching a plain member stops here and so cannot leave; a second cancel while the
        // first is still pending stops here too.
        if (m_bCancelPending || !LeadsATeam())
            return;
        m_bCancelPending = true;
        SystemPacketSend::ClanMatchCancelMatching();
    }
    // A leader who cancels leaves the team as well.
    if (m_bTeamRequestPending || Mine().btMatchTeam == 0)
        return;
    m_bTeamRequestPending = true;
    SystemPacketSend::ClanMatchLeaveTeam();
}

void UIClanMain_Renewal::OnTouchShowChatButton(pf::SceneNode*, Touch type)
{
    if (!TownTouch(type))
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    Town()->Show(kChatInputTag, true);
}

// The start button works for a leader with at least three in the team and no match wait on screen.
// The panel is shown exactly when the button is disabled.
void UIClanMain_Renewal::UpdateStartMatchingButton()
{
    auto* start = W<pf::Widget>("CW_StartMatchingButton");
    bool enabled = false;
    if (LeadsATeam())
    {
        const GuildMatchTeam* team = GuildMgr::getInstance()->findGuildMatchTeamByIdx(Mine().btMatchTeam);
        // With the player marked as leader but no team record at hand, the button and the panel
        // keep their present state.
        if (!team)
            return;
        enabled = !MatchWaitShown() && MemberCount(*team) > 2;
    }
    if (start)
        start->setEnabled(enabled);
    SetShown("CW_StartMatchingButtonPanel", !enabled);
}

// While matching, the cancel button stays usable for the leader alone, and the start button is
// disabled for everyone.
void UIClanMain_Renewal::StartMatching()
{
    const bool leads = LeadsATeam();
    if (auto* cancel = W<pf::Widget>("CW_CancelJoinButton"))
        cancel->setEnabled(leads);
    SetShown("CW_CancelJoinButtonPanel", !leads);
    if (auto* start = W<pf::Widget>("CW_StartMatchingButton"))
        start->setEnabled(false);
    SetShown("CW_StartMatchingButtonPanel", true);
}

void UIClanMain_Renewal::StopMatching()
{
    if (auto* cancel = W<pf::Widget>("CW_CancelJoinButton"))
        cancel->setEnabled(true);
    SetShown("CW_CancelJoinButtonPanel", false);
    // This reads MatchWaitShown, so the match wait window has to be hidden before StopMatching
    // runs; otherwise the start button stays disabled.
    UpdateStartMatchingButton();
}

// The count is reduced to 16 bits before it is printed: 12 shows as 12, while 65537 would show as
// 1.
void UIClanMain_Renewal::SetWaitingClanCount(int count)
{
    SetText("CW_WaitingClanDescLabel",
            clanrow::Format("%d", static_cast<int>(static_cast<std::uint16_t>(count))));
}

// Adds one chat line, whether typed by the player or received. A line from another user is dropped
// if the sender is not found among the own clan's members.
void UIClanMain_Renewal::UpdateChatting(std::uint32_t userSeq, const std::string& text, bool typedHere)
{
    const MyClientData* me = Common::GetMyClientData();
    std::string sender;
    if (userSeq == me->uUserSeq)
    {
        // Only a line typed here is sent. An own line that comes in with typedHere false is shown
        // without being sent again.
        if (typedHere)
            SystemPacketSend::ClanWarChatting(text.c_str());
        // The length is bounded by the array, so a nickname that fills it without a terminating
        // zero is still read within its limits.
        sender.assign(me->szNickname, strnlen(me->szNickname, sizeof me->szNickname));
    }
    else
    {
        GuildMgr* clans = GuildMgr::getInstance();
        const GuildMemberRecord* member =
            clans->findGuildMemberRecord(clans->findGuildRecord(me->stGuild.uGuildNo), userSeq);
        if (!member)
            return;
        sender = member->strNickname;
    }
    auto* list = W<pf::ListView>("ClanWarChatListView");
    if (!list)
        return;
    const CMobileStringFilter* filter = CMobileStringFilter::GetInstance();
    std::string name;
    std::string line;
    // Name and text go through different filters, and the results are used for display; the text
    // sent above is passed on as typed.
    filter->ExecuteFilter(sender, name, CMobileStringFilter::FILTER_NAME);
    filter->ExecuteFilter(text, line, CMobileStringFilter::FILTER_CHAT);

    const float width = list->getContentSize().width;
    pf::Panel* item = pf::Panel::create();
    pf::Label* label =
        UtilGUI::CreateHighQualitySystemFont(name + " : " + line, 14.0f, true, pf::Extent2(width, 0.0f),
                                             pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8::BLACK);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    const pf::Extent2 shown = label->getContentSize();
    // The row takes half the label's measured size: a label of 300 by 40 gives a row of 150 by 20.
    // It is measured after the text is set, since wrapped lines make it taller.
    item->setContentSize(pf::Extent2(shown.width * 0.5f, shown.height * 0.5f));
    label->setAnchorPoint(clanrow::kMiddleLeft);
    label->setPosition(UtilGUI::CalcRelativeMovePos(label, item, clanrow::kMiddleLeft, {2.0f, 0.0f},
                                                    clanrow::kMiddleLeft, true));
    item->addChild(label);
    list->pushBackCustomItem(item);
    // New lines go to the back, so item 0 is the oldest. Each call adds one line and drops at most
    // one.
    if (list->getItemCount() > kClanWarChatLines)
        list->removeItem(0);
    list->scrollToBottom(0.5f, true);
}

// Empties the chat and also clears the slots of all three teams on screen, so it must not be
// called just to wipe the chat.
void UIClanMain_Renewal::CleanUpChatting()
{
    if (auto* list = W<pf::ListView>("ClanWarChatListView"))
        list->removeAllItems();
    for (std::uint8_t team = 1; team <= kClanWarTeams; ++team)
        RemoveTeam(team);
}
