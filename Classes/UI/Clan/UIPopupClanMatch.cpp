/*
 * Draws the clan's match teams as panels in a list and turns touches into server requests. Refresh
 * lays out three empty panels, marks the popup busy and asks for the team data; addTeam, teamIn,
 * teamOut, teamMove and removeTeam then change the panels. A panel's tag ties it to a team number,
 * or to 1000 and up while it is spare, and the occupants are read from GuildMgr's team records.
 * The player's own team and slot sit in MyClientData. Handlers that send a request set m_bBusy,
 * which blocks further touches until SetTeamRequestPending, Refresh or Hide changes it.
 */
#include "UI/Clan/UIPopupClanMatch.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include <cstdio>

namespace
{
using Touch = pf::Widget::TouchEventType;

constexpr int kLangStartConfirm = 221;
constexpr int kLangNoReward = 227;
constexpr int kLangCancelledByEnemy = 228;
const pf::Rect2 kIconRect(100, 860, 60, 50);
const pf::Extent2 kPanelSize(209.0f, 323.0f);
const pf::Extent2 kSlotSize(180.0f, 40.0f);
const pf::Rgb8 kWhite(255, 255, 255);
const pf::Rgba8 kNameColor(47, 22, 22, 255);
constexpr int kCentred = 1;

MyClientData& Me()
{
    return *Common::GetMyClientData();
}

// Team number 0 stands for "in no team"; Hide writes it back.
bool InTeam()
{
    return Me().stGuild.btMatchTeam != 0;
}

// Slot 0 is the leader's. The InTeam test is needed because Hide leaves the slot at 0 too, which
// alone would look like leading.
bool Leading()
{
    return InTeam() && Me().stGuild.btMatchSlot == 0;
}

GuildRecord* OwnClan()
{
    return GuildMgr::getInstance()->findGuildRecord(Me().stGuild.uGuildNo);
}

// Takes an int because callers pass panel tags. Without the range check the placeholder tag 1000
// would be cut to 232 by the cast and could find a real team; with it, placeholders and 0 yield
// null.
GuildMatchTeam* Team(int number)
{
    if (number <= 0 || number > 255)
        return nullptr;
    return GuildMgr::getInstance()->findGuildMatchTeamByIdx(static_cast<std::uint8_t>(number));
}

// Handlers act on the completed touch, in the town, while no message shows.
bool Usable(Touch type)
{
    // A missing mediator counts as "no message showing". The sound below plays as a side effect,
    // so call this once per touch. The handlers test it before m_bBusy, which means a touch
    // refused only for being busy still clicks.
    if (type != Touch::Ended || !Cloud::MapData::GetTownScene())
        return false;
    if (TownScene::mediator && TownScene::mediator->IsMessageOn())
        return false;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    return true;
}

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}

// Passes null through, so the result of a failed open can be handed in directly.
AlertPopupUI* Centred(AlertPopupUI* popup)
{
    if (popup)
    {
        popup->SetHAlignment(kCentred);
        popup->SetIconRect(kIconRect);
    }
    return popup;
}
} // namespace

void UIPopupClanMatch::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanMatch::Initialize()
{
    if (m_bInitialized)
        return false;
    // Looks the widget up by its layout name and skips it when absent. The listener holds a bare
    // this, so the popup has to outlive the widgets it binds.
    const auto bind = [this](const char* name, void (UIPopupClanMatch::*handler)(pf::SceneNode*, Touch))
    {
        if (auto* widget = GetIfAny<pf::Widget>(name))
            widget->addTouchEventListener([this, handler](pf::SceneNode* sender, Touch type)
                                          { (this->*handler)(sender, type); });
    };
    bind("CloseButton", &UIPopupClanMatch::onCloseButton);
    bind("CreateButton", &UIPopupClanMatch::onTeamCreateButton);
    bind("StartButton", &UIPopupClanMatch::onMatchStartButton);
    if (pf::ListView* list = List())
        list->setScrollBarPositionFromCorner(pf::Float2{7.0f, 7.0f});
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanMatch::Refresh()
{
    // Also returns m_btPanelCount to 0, which addTeam relies on to pick the placeholder tagged
    // 1000 first.
    removeAllTeam();
    if (pf::ListView* list = List())
    {
        for (int i = 0; i < kPlaceholderCount; ++i)
        {
            pf::Panel* panel = createMatchTeamLayout();
            // The three spare panels get the tags 1000, 1001 and 1002. Team numbers end at 255, so
            // the two kinds of tag cannot collide.
            panel->setTag(kPlaceholderTag + i);
            setLayoutEmpty(panel);
            list->pushBackCustomItem(panel);
        }
        list->doLayout();
    }
    updateFunctionButton();
    // Create, slot and start touches need the data to be ready and the popup not busy; closing
    // needs only the latter. Both flags are set before the request goes out, so nothing can be
    // touched on the empty list in the meantime.
    m_bTeamDataReady = false;
    m_bBusy = true;
    for (const char* name : {"MatchNumLabel", "WaitNumLabel"})
        if (auto* label = GetIfAny<pf::Label>(name))
            label->setString(std::string());
    SystemPacketSend::ClanMatchRequestTeamMemberInformation(Cloud::GUIData::GetSelectedCharacterIndex());
}

void UIPopupClanMatch::Hide()
{
    // The teams are forgotten here only; the server is not asked.
    removeAllTeam();
    GuildMgr::getInstance()->removeAllGuildMatchTeam();
    // InTeam and Leading read these two fields, so clearing them makes the next Refresh show the
    // create button again instead of the start button.
    Me().stGuild.btMatchTeam = 0;
    Me().stGuild.btMatchSlot = 0;
    m_bBusy = false;
    IUIPopupBase::Hide();
}

// ---- Panels ----

pf::Panel* UIPopupClanMatch::createMatchTeamLayout()
{
    pf::Panel* panel = pf::Panel::create();
    panel->setContentSize(kPanelSize);
    panel->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    pf::SceneNode* holder = pf::SceneNode::create();
    holder->setContentSize(kPanelSize);
    holder->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    // Tag 0 is what Slot looks for to get from the panel to its slots. The slots below carry their
    // index 0 to 4 as tag, which onTeamSlotButton reads back as the slot number.
    panel->addChild(holder, 0, 0);
    holder->setPosition(
        UtilGUI::CalcRelativeMovePos(holder, panel, {0.0f, 0.5f}, {20.0f, -20.0f}, {0.0f, 0.5f}, true));
    for (int i = 0; i < kSlotCount; ++i)
    {
        pf::NineSliceImage* slot = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0, 70, 114, 35));
        slot->setContentSize(kSlotSize);
        holder->addChild(slot, 0, i);
        // The vertical offsets come to -23, -69, -115, -161 and -207: a step of 46 for slots 40
        // high leaves a gap of 6.
        slot->setPosition(UtilGUI::CalcRelativeMovePos(slot, holder, {0.5f, 1.0f},
                                                       {0.0f, -(23.0f + 46.0f * i)}, {0.5f, 1.0f}, true));

        pf::Button* button = pf::Button::create("button_robby_w.pvr.ccz");
        button->setScale9Enabled(true);
        button->setContentSize(kSlotSize);
        button->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        button->setPosition(kSlotSize.width / 2.0f, kSlotSize.height / 2.0f);
        // The handler goes from the button to the panel through this pointer and reads the panel's
        // tag at touch time, so a panel given to another team needs no new listener.
        button->setUserData(panel);
        button->addTouchEventListener([this](pf::SceneNode* sender, Touch type)
                                      { onTeamSlotButton(sender, type); });
        if (pf::ImageNode* plus = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 771, 70, 89)))
        {
            plus->setScale(0.3f);
            plus->setPosition(kSlotSize.width / 2.0f, kSlotSize.height / 2.0f);
            button->addChild(plus);
        }
        slot->addChild(button, 0, kSlotButtonTag);

        pf::ImageNode* flag = pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(100));
        // The name label is positioned relative to the flag, so an empty image takes its place
        // when the texture cannot be had.
        if (!flag)
            flag = pf::ImageNode::create();
        flag->setScale(0.9f);
        slot->addChild(flag, 0, kSlotFlagTag);
        flag->setPosition(
            UtilGUI::CalcRelativeMovePos(flag, slot, {0.0f, 0.5f}, {4.0f, 0.0f}, {0.0f, 0.5f}, true));

        // The text is only a filler that setLayoutByMember replaces with the nickname. Font size
        // 30 at scale 0.5 shows as 15.
        pf::Label* name =
            pf::Label::createWithSystemFont("testtest", "arial", 30.0f, pf::Extent2::ZERO,
                                            pf::TextHAlignment::Left, pf::TextVAlignment::Center);
        name->setScale(0.5f);
        name->setOverflow(pf::Label::Overflow::Shrink);
        name->setTextColor(kNameColor);
        slot->addChild(name, 0, kSlotNameTag);
        name->setPosition(
            UtilGUI::CalcRelativeMovePos(name, flag, {1.0f, 0.5f}, {25.0f, 0.0f}, {0.0f, 0.5f}, false));
    }
    return panel;
}

// Returns the first item with the tag, so tags must stay unique in the list; addTeam and
// removeTeam retag panels with that in mind.
pf::Panel* UIPopupClanMatch::FindPanel(int tag) const
{
    pf::ListView* list = List();
    if (!list)
        return nullptr;
    for (pf::SceneNode* item : list->getItems())
        if (item && item->getTag() == tag)
            return dynamic_cast<pf::Panel*>(item);
    return nullptr;
}

// Walks panel, holder, slot by tag and gives null as soon as one step is missing, which lets
// callers pass an unchecked panel.
pf::SceneNode* UIPopupClanMatch::Slot(pf::SceneNode* panel, int slot)
{
    pf::SceneNode* holder = panel ? panel->getChildByTag(0) : nullptr;
    return holder ? holder->getChildByTag(slot) : nullptr;
}

pf::Button* UIPopupClanMatch::SlotButton(pf::SceneNode* panel, int slot)
{
    pf::SceneNode* node = Slot(panel, slot);
    return node ? dynamic_cast<pf::Button*>(node->getChildByTag(kSlotButtonTag)) : nullptr;
}

// Accepts null, so the result of SlotButton can be passed straight in. Colour and touchability
// change together here.
void UIPopupClanMatch::TintButton(pf::Button* button, bool enabled) const
{
    if (!button)
        return;
    button->setEnabled(enabled);
    button->setColor(enabled ? kWhite : m_disabledColor);
}

// Greys all five slots and hides button, flag and name. With the buttons hidden a placeholder
// offers nothing to touch; setLayoutByMember shows them again once the panel stands for a team.
void UIPopupClanMatch::setLayoutEmpty(pf::SceneNode* panel)
{
    for (int i = 0; i < kSlotCount; ++i)
    {
        pf::SceneNode* slot = Slot(panel, i);
        if (!slot)
            continue;
        slot->setVisible(true);
        slot->setColor(m_disabledColor);
        if (pf::Button* button = SlotButton(panel, i))
        {
            button->setVisible(false);
            button->setEnabled(true);
            button->setColor(m_disabledColor);
        }
        for (int tag : {kSlotFlagTag, kSlotNameTag})
            if (pf::SceneNode* part = slot->getChildByTag(tag))
                part->setVisible(false);
    }
}

// Draws one slot: a member shows flag and name, null shows the join button. It takes the team from
// the panel's tag and the player's role from MyClientData, so both must be up to date before the
// call. Drawing the player as leader, or a vacated slot, can also change the buttons of the other
// free slots.
void UIPopupClanMatch::setLayoutByMember(pf::SceneNode* panel, unsigned int slotNo, GuildMemberRecord* member)
{
    pf::SceneNode* slot = Slot(panel, static_cast<int>(slotNo));
    if (!slot)
        return;
    const int team = panel->getTag();
    const GuildMatchTeam* record = Team(team);
    const bool mine = team == Me().stGuild.btMatchTeam;
    // The slots 1-4 that nobody holds, by the manager's team when it knows one.
    const auto emptySlots = [&](bool enabled)
    {
        for (int i = 1; i < kSlotCount; ++i)
        {
            // Without a team record, a visible button is taken as the sign of a free slot, since
            // the button is hidden wherever a member is shown.
            const bool empty =
                record ? record->uMember[i] == 0 : SlotButton(panel, i) && SlotButton(panel, i)->isVisible();
            if (empty && static_cast<unsigned int>(i) != slotNo)
                TintButton(SlotButton(panel, i), enabled);
        }
    };
    pf::Button* button = SlotButton(panel, static_cast<int>(slotNo));
    auto* flag = dynamic_cast<pf::ImageNode*>(slot->getChildByTag(kSlotFlagTag));
    auto* name = dynamic_cast<pf::Label*>(slot->getChildByTag(kSlotNameTag));
    if (member)
    {
        if (flag)
            flag->setTextureRect(UtilGUI::GetFlagRect(member->btCountry));
        // The substitute is written into the member record itself, not just the label, so later
        // readers of that record see it too.
        if (member->strNickname.empty())
            member->strNickname = "no name";
        if (name)
            name->setString(member->strNickname);
        TintButton(button, true);
        // A leader may not move into a free slot of the own team. When the leader is drawn in slot
        // 0 with slots 3 and 4 free, those two buttons are disabled.
        if (member->uUserSeq == Me().uUserSeq && Leading() && mine)
            emptySlots(false);
    }
    else if (!mine || !Leading())
    {
        emptySlots(true);
        TintButton(button, true);
    }
    else
        TintButton(button, false);
    if (button)
        button->setVisible(member == nullptr);
    if (flag)
        flag->setVisible(member != nullptr);
    if (name)
        name->setVisible(member != nullptr);
}

// Fills all slots from the team record, looking each occupant up among the own clan's members.
// Nothing is drawn while the own clan is unknown.
void UIPopupClanMatch::setLayoutByTeam(pf::SceneNode* panel, const GuildMatchTeam* team)
{
    GuildRecord* own = OwnClan();
    if (!own || !panel || !team)
        return;
    // Must come before the loop: setLayoutByMember reads this tag to find the record and to tell
    // whether the team is the player's.
    panel->setTag(team->btTeam);
    GuildMgr* clans = GuildMgr::getInstance();
    for (int i = 0; i < kSlotCount; ++i)
    {
        if (team->uMember[i] == 0)
            setLayoutByMember(panel, static_cast<unsigned int>(i), nullptr);
        else if (GuildMemberRecord* member = clans->findGuildMemberRecord(own, team->uMember[i]))
            setLayoutByMember(panel, static_cast<unsigned int>(i), member);
    }
}

// Compares user numbers in the team record rather than btMatchTeam, so it does not depend on that
// field being set. The zero test keeps an empty slot from matching a player number of 0.
bool UIPopupClanMatch::isMyTeam(const GuildMatchTeam* team) const
{
    if (!team)
        return false;
    for (const std::uint32_t user : team->uMember)
        if (user != 0 && user == Me().uUserSeq)
            return true;
    return false;
}

void UIPopupClanMatch::ScrollToPanel(pf::SceneNode* panel)
{
    pf::ListView* list = List();
    if (!list || !panel)
        return;
    // A negative index means the panel is not in this list, and the view stays where it is.
    const int index = list->getIndex(panel);
    if (index >= 0)
        list->jumpToItem(index, pf::Float2{0.5f, 0.5f}, pf::Float2{0.5f, 0.5f});
}

// Brings the player's own team back to the middle after other panels came or went; does nothing
// for a player in no team.
void UIPopupClanMatch::keepMyListViewCursor()
{
    if (InTeam())
        ScrollToPanel(FindPanel(Me().stGuild.btMatchTeam));
}

void UIPopupClanMatch::addTeam(GuildMatchTeam* team)
{
    pf::ListView* list = List();
    if (!team || !list)
        return;
    // The count before this team names the next spare panel: the first team takes tag 1000, the
    // third 1002, and a fourth finds none left and gets a new panel at the end.
    const int before = m_btPanelCount;
    ++m_btPanelCount;
    pf::Panel* panel = before < kPlaceholderCount ? FindPanel(kPlaceholderTag + before) : nullptr;
    const bool built = panel == nullptr;
    if (panel)
    {
        panel->setTag(team->btTeam);
        setLayoutEmpty(panel);
    }
    else
    {
        panel = createMatchTeamLayout();
        panel->setTag(team->btTeam);
        list->pushBackCustomItem(panel);
    }
    for (int i = 0; i < kSlotCount; ++i)
        if (pf::SceneNode* slot = Slot(panel, i))
        {
            slot->setVisible(true);
            // White sets a panel in use apart from the grey placeholders.
            slot->setColor(kWhite);
        }
    setLayoutByTeam(panel, team);
    list->doLayout();
    // Only a newly built panel for the player's team is scrolled to. Another team's arrival
    // instead puts the view back on the player's own panel.
    if (built && isMyTeam(team))
        ScrollToPanel(panel);
    if (!isMyTeam(team))
        keepMyListViewCursor();
}

void UIPopupClanMatch::removeTeam(unsigned char team)
{
    pf::ListView* list = List();
    pf::Panel* panel = FindPanel(team);
    if (!list || !panel)
        return;
    // With more than three teams the panel just goes. At three or fewer it is emptied and moved to
    // the end as a spare, so the list keeps at least three panels.
    if (m_btPanelCount > kPlaceholderCount)
        list->removeItem(list->getIndex(panel));
    else
    {
        // Spare tags must start at 1000 plus the team count, which is about to drop by one. With
        // one team, 1001 and 1002 become 1000 and 1001, and the removed panel takes 1002. Going
        // upwards frees each tag before the next panel takes it.
        for (int i = 0; i < kPlaceholderCount; ++i)
            if (pf::Panel* placeholder = FindPanel(kPlaceholderTag + i))
                placeholder->setTag(kPlaceholderTag + i - 1);
        // Removing the item gives up the list's hold on the panel; this reference keeps it alive
        // until it is pushed back.
        pf::Ref<pf::Panel> keep(panel);
        list->removeItem(list->getIndex(panel));
        panel->setTag(kPlaceholderTag + kPlaceholderCount - 1);
        setLayoutEmpty(panel);
        list->pushBackCustomItem(panel);
    }
    list->doLayout();
    if (m_btPanelCount > 0)
        --m_btPanelCount;
    // A team GuildMgr no longer knows gives null and counts as not the player's.
    if (!isMyTeam(Team(team)))
        keepMyListViewCursor();
}

// Drops placeholders as well as teams, so addTeam builds new panels until Refresh lays out spares
// again.
void UIPopupClanMatch::removeAllTeam()
{
    if (pf::ListView* list = List())
    {
        list->removeAllItems();
        list->doLayout();
    }
    m_btPanelCount = 0;
}

void UIPopupClanMatch::teamIn(unsigned char team, unsigned int slot, GuildMemberRecord* member)
{
    if (pf::Panel* panel = FindPanel(team))
    {
        setLayoutByMember(panel, slot, member);
        if (pf::ListView* list = List())
            list->doLayout();
    }
}

void UIPopupClanMatch::teamOut(unsigned char team, unsigned int slot, GuildMemberRecord*)
{
    if (pf::Panel* panel = FindPanel(team))
        setLayoutByMember(panel, slot, nullptr);
}

// Empties the old slot before filling the new one, so a move that names the same slot twice still
// ends with the member shown. Either panel may be missing; the other is still drawn.
void UIPopupClanMatch::teamMove(unsigned char fromTeam, unsigned int fromSlot, unsigned char toTeam,
                                unsigned int toSlot, GuildMemberRecord* member)
{
    if (pf::Panel* from = FindPanel(fromTeam))
        setLayoutByMember(from, fromSlot, nullptr);
    if (pf::Panel* to = FindPanel(toTeam))
        setLayoutByMember(to, toSlot, member);
    if (pf::ListView* list = List())
        list->doLayout();
}

void UIPopupClanMatch::teamMatchState(unsigned char team, bool matching)
{
    pf::Panel* panel = FindPanel(team);
    const GuildMatchTeam* record = Team(team);
    if (!panel || !OwnClan() || !record)
        return;
    // When matching stops, the free slots open again, except in the team the player leads, where
    // setLayoutByMember keeps them disabled too.
    const bool mine = team == Me().stGuild.btMatchTeam;
    if (!matching && mine && Leading())
        return;
    for (int i = 0; i < kSlotCount; ++i)
        if (record->uMember[i] == 0)
            TintButton(SlotButton(panel, i), !matching);
}

void UIPopupClanMatch::setMatchUserCount(unsigned short count)
{
    if (auto* label = GetIfAny<pf::Label>("MatchNumLabel"))
        label->setString(std::to_string(count));
}

void UIPopupClanMatch::setMatchingUserCount(unsigned short count)
{
    if (auto* label = GetIfAny<pf::Label>("WaitNumLabel"))
        label->setString(std::to_string(count));
}

pf::Button* UIPopupClanMatch::getEmptySlotButton(int team)
{
    const GuildMatchTeam* record = Team(team);
    pf::Panel* panel = FindPanel(team);
    if (!record || !panel)
        return nullptr;
    // Starts at 1 because slot 0 belongs to the leader. With slots 0, 1 and 2 taken, the button of
    // slot 3 is returned.
    for (int i = 1; i < kSlotCount; ++i)
        if (record->uMember[i] == 0)
            return SlotButton(panel, i);
    return nullptr;
}

// Takes the teams in GuildMgr's order and returns the first usable button; teams that are full or
// have no panel are passed over.
pf::Button* UIPopupClanMatch::getEmptySlotButton()
{
    for (const GuildMatchTeam& team : GuildMgr::getInstance()->GetGuildMatchTeams())
        if (pf::Button* button = getEmptySlotButton(team.btTeam))
            return button;
    return nullptr;
}

void UIPopupClanMatch::updateFunctionButton()
{
    auto* start = GetIfAny<pf::Button>("StartButton");
    auto* create = GetIfAny<pf::Button>("CreateButton");
    if (!start || !create)
        return;
    // Create and start exclude each other: only a leader sees start. The hidden start button is
    // disabled as well.
    if (!Leading())
    {
        create->setVisible(true);
        start->setVisible(false);
        TintButton(start, false);
        return;
    }
    create->setVisible(false);
    start->setVisible(true);
    const GuildMatchTeam* team = Team(Me().stGuild.btMatchTeam);
    if (!team)
        return;
    int occupied = 0;
    for (int i = 1; i < kSlotCount; ++i)
        occupied += team->uMember[i] != 0 ? 1 : 0;
    // Two members besides the leader are the minimum, so three in all. onMatchStartButton applies
    // the same limit by counting down from five.
    TintButton(start, occupied >= 2);
}

// ---- Handlers ----

void UIPopupClanMatch::onCloseButton(pf::SceneNode*, Touch type)
{
    if (!Usable(type) || m_bBusy)
        return;
    // The leave request goes out in either case. A player in no team has nothing to wait for and
    // the popup closes at once; otherwise it stays open and busy.
    SystemPacketSend::ClanMatchLeaveTeam();
    if (!InTeam())
        Hide();
    else
        m_bBusy = true;
}

void UIPopupClanMatch::onTeamCreateButton(pf::SceneNode*, Touch type)
{
    if (!Usable(type) || m_bBusy || !m_bTeamDataReady)
        return;
    m_bBusy = true;
    SystemPacketSend::ClanMatchCreateTeam();
}

void UIPopupClanMatch::onTeamSlotButton(pf::SceneNode* sender, Touch type)
{
    if (!Usable(type) || m_bBusy || !m_bTeamDataReady || !sender)
        return;
    auto* panel = static_cast<pf::SceneNode*>(sender->getUserData());
    pf::SceneNode* slot = sender->getParent();
    if (!panel || !slot)
        return;
    const GuildMatchTeam* team = Team(panel->getTag());
    const int slotNo = slot->getTag();
    // A placeholder's tag gives no team and ends here. The slot is checked against the record and
    // not the drawing, so a slot filled in the meantime sends nothing.
    if (!team || slotNo < 0 || slotNo >= kSlotCount || team->uMember[slotNo] != 0)
        return;
    // A player already in a team changes place with a move request; one without a team joins.
    if (InTeam())
        SystemPacketSend::ClanMatchMoveTeam(team->btTeam, static_cast<unsigned char>(slotNo));
    else
        SystemPacketSend::ClanMatchJoinTeam(team->btTeam, static_cast<unsigned char>(slotNo));
    m_bBusy = true;
}

void UIPopupClanMatch::onMatchStartButton(pf::SceneNode*, Touch type)
{
    if (!Usable(type) || m_bBusy || !m_bTeamDataReady)
        return;
    const GuildMatchTeam* team = Team(Me().stGuild.btMatchTeam);
    // Leadership is checked against the record's uLeader here, while the start button's visibility
    // goes by the player's slot number.
    if (!team || team->uLeader != Me().uUserSeq)
        return;
    // Counts down from five for each free slot. With slots 1 and 3 taken, two are free and members
    // is 3, which is enough; with only slot 1 taken it is 2 and the touch is dropped.
    int members = kSlotCount;
    for (int i = 1; i < kSlotCount; ++i)
        members -= team->uMember[i] == 0 ? 1 : 0;
    if (members <= 2)
        return;
    // A full team starts without a question; three or four members need the player's consent
    // first.
    if (members == kSlotCount)
    {
        callbackStartGuildMatch();
        return;
    }
    Centred(AlertPopupUI::OpenComfirmPopup(GetAttachedScene(), Lang(kLangStartConfirm),
                                           [this](pf::RefCounted*) { callbackStartGuildMatch(); }, {}));
}

// Reached directly for a full team or through the confirmation. Busy is set only here, so
// declining the question leaves the lobby usable.
void UIPopupClanMatch::callbackStartGuildMatch()
{
    m_bBusy = true;
    SystemPacketSend::ClanMatchStartRequest();
}

void UIPopupClanMatch::showPopupCancledByEnemy()
{
    Centred(AlertPopupUI::OpenAlertPopup(GetAttachedScene(), Lang(kLangCancelledByEnemy), {}, 0));
}

void UIPopupClanMatch::showPopupAskNoRewardGuildMatch(std::uint8_t value)
{
    // Both answers go to the server, with the value it is called with returned unchanged. The
    // callbacks copy that value and do not use the popup.
    Centred(AlertPopupUI::OpenComfirmPopup(
        GetAttachedScene(), Lang(kLangNoReward),
        [value](pf::RefCounted*) { SystemPacketSend::ClanMatchAcceptToNoReward(true, value); },
        [value](pf::RefCounted*) { SystemPacketSend::ClanMatchAcceptToNoReward(false, value); }));
}
