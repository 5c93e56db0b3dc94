/*
 * Runs the town window where a player gathers friends into a party and starts a match with them.
 * The friend and party lists stand side by side; m_iActiveList tells which one supplies the
 * selected user, and each selection is kept as a user number because rows get rebuilt. The party
 * lives in the client data's stParty, where user number 0 marks an empty slot: UpdateTeamList
 * draws it, KickoutFromTeam closes its gaps, and GameStart or BRGameStart sends it.
 * s_ePlayWithType picks the visible start button and the join request. Show clears both
 * selections, and Hide gives up the party.
 */
#include "UI/Social/UIPopupLobbyFriend.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/FriendProcess.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/LobbyFriendsHelpPopupUI.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

using Tag = UITag::Town;

// Ids into the language table, resolved through Text.
constexpr int kMatchLabelText = 77;
constexpr int kKickButtonText = 109;
constexpr int kMatchingText = 466;
constexpr int kKickQuestionText = 508;
// Stage types, both stored in MapData and sent with the join request, so the two must agree.
constexpr unsigned char kStageNormal = 0;
constexpr unsigned char kStageBattleRoyal = 4;
constexpr unsigned char kStageBomb = 5;
constexpr std::size_t kBattleRoyalMaxMembers = 2;
// Marks the endless spin of the bomb icon, so that it can be stopped by tag without touching other
// actions on the icon.
constexpr int kBombIconSpinTag = 0x4252;

const pf::Rect2 kCapInsets(30, 30, 20, 20);
// Anchors are fractions of a node's size with y growing upwards: kMiddleTop has y 1.0 and
// kMiddleBottom y 0.0.
const pf::Float2 kMiddle(0.5f, 0.5f);
const pf::Float2 kMiddleLeft(0.0f, 0.5f);
const pf::Float2 kMiddleRight(1.0f, 0.5f);
const pf::Float2 kMiddleTop(0.5f, 1.0f);
const pf::Float2 kMiddleBottom(0.5f, 0.0f);
const pf::Rgba8 kRateLow(0, 176, 80, 255);
const pf::Rgba8 kRateMiddle(255, 149, 0, 255);
const pf::Rgba8 kRateHigh(255, 0, 0, 255);

// Texts by invitation answer; any other code 520.
int InviteResultText(std::uint8_t code)
{
    // Code 0 is the answer shown without a warning icon. Code 1 has no case of its own and gets
    // 520, as does every code above 6.
    switch (code)
    {
    case 0:
        return 510;
    case 2:
        return 220;
    case 3:
        return 521;
    case 4:
        return 519;
    case 5:
        return 522;
    case 6:
        return 523;
    default:
        return 520;
    }
}

std::string Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

bool Tutorial()
{
    return Cloud::GameData::GetIsTutorial();
}

bool MessageShowing()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}

MyClientData& Me()
{
    return *Common::GetMyClientData();
}

// Inside the parent.
void PlaceIn(pf::SceneNode* node, const pf::Float2& parentAnchor, const pf::Float2& offset,
             const pf::Float2& nodeAnchor)
{
    // A null or parentless node is skipped, so callers may pass the result of a failed name lookup
    // straight in.
    if (node && node->getParent())
        node->setPosition(
            UtilGUI::CalcRelativeMovePos(node, node->getParent(), parentAnchor, offset, nodeAnchor, true));
}

// Beside a node of the same parent.
void PlaceBy(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
             const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    if (node && base)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

// Multiplies the present scale, so running it twice on one node gives four times the size;
// Initialize's early return keeps a finished setup from doing so.
void DoubleScale(pf::SceneNode* node)
{
    if (node)
        node->setScale(node->getScale() * 2.0f);
}

// The icon may be null, for an alert without a picture. With no mediator only the sound is played
// and the action is never run.
void ShowAlert(pf::NineSliceImage* icon, const std::string& text, const std::string& button,
               std::function<void()> action)
{
    Sound("popup01.ogg");
    if (TownScene::mediator)
        TownScene::mediator->ShowAlertPopup(stAlert(icon, nullptr, text, 1, std::move(action), button));
}

} // namespace

void UIPopupLobbyFriend::FillDefaultPopupInfo()
{
    // A touch outside must not close the window: Hide disbands the party, so a stray tap would end
    // it.
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = false;
}

bool UIPopupLobbyFriend::Initialize()
{
    // The steps below double scales and add listeners, so a finished setup is not repeated; a
    // second call reports false.
    if (m_bInitialized)
        return false;
    const pf::Stage& stage = pf::Stage::Get();
    setContentSize(stage.getVisibleSize());
    setPosition(stage.getVisibleOrigin());
    // Both lookups give nullptr for a name the layout does not register, and each use below
    // tolerates that.
    const auto nine = [this](const char* name)
    { return IsRegistered(name) ? Get<pf::NineSliceImage>(name) : nullptr; };
    const auto node = [this](const char* name)
    { return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr; };

    pf::NineSliceImage* friendBase = nine("FriendBase");
    pf::NineSliceImage* teamBase = nine("TeamBase");
    if (friendBase && teamBase)
    {
        // A tenth of the width left over by two panels separates each panel from the middle. With
        // a visible width of 1280 and panels 500 wide, edge is 28, so the gap between the panels
        // is 56. Panels wider than half the screen make edge negative and overlap.
        const float edge = (stage.getVisibleSize().width - 2.0f * friendBase->getContentSize().width) * 0.1f;
        PlaceIn(friendBase, kMiddle, {-edge, -58.0f}, kMiddleRight);
        PlaceIn(teamBase, kMiddle, {edge, -58.0f}, kMiddleLeft);
    }
    // The party panel is drawn like the friend panel.
    const char* const pairs[][2] = {
        {"FriendBase", "TeamBase"}, {"FriendBackground", "TeamBackground"}, {"FriendTab", "LobbyTab"}};
    for (const auto& pair : pairs)
    {
        pf::NineSliceImage* left = nine(pair[0]);
        pf::NineSliceImage* right = nine(pair[1]);
        if (left)
            left->setCapInsets(kCapInsets);
        if (right)
        {
            right->setCapInsets(kCapInsets);
            if (left)
                right->setContentSize(left->getContentSize());
        }
    }
    // Each first name takes the size of the second. The two panels so cover exactly the button
    // they lie over, and the bomb and battle royal buttons match the ordinary start button.
    const char* const buttonSprites[][2] = {
        {"FriendInviteSprite", "FriendInviteSprite"}, {"FriendInvitePanel", "FriendInviteSprite"},
        {"DeleteButtonSprite", "DeleteButtonSprite"}, {"DeletePanel", "DeleteButtonSprite"},
        {"BombButtonSprite", "StartButtonSprite"},    {"BRButtonSprite", "StartButtonSprite"},
        {"StartButtonSprite", "StartButtonSprite"}};
    // Sizes are read before any of them is doubled.
    std::vector<std::pair<pf::NineSliceImage*, pf::Extent2>> sized;
    for (const auto& entry : buttonSprites)
        if (pf::NineSliceImage* image = nine(entry[0]); image && nine(entry[1]))
            sized.emplace_back(image, nine(entry[1])->getContentSize());
    for (auto& [image, size] : sized)
    {
        image->setContentSize(size);
        UtilGUI::SetCapInsetCustom(image, kCapInsets, 2.0f, 0.5f);
    }
    const char* const iconLabels[][2] = {{"FriendInviteIcon", "FriendInviteLabel"},
                                         {"DeleteIcon", "DeleteLabel"},
                                         {"StartButtonIcon", "StartLabel"}};
    for (const auto& pair : iconLabels)
    {
        pf::SceneNode* icon = node(pair[0]);
        DoubleScale(icon);
        PlaceIn(icon, kMiddleLeft, {15.0f, 0.0f}, kMiddleLeft);
        pf::SceneNode* label = node(pair[1]);
        DoubleScale(label);
        PlaceIn(label, kMiddle, {15.0f, 2.0f}, kMiddle);
    }
    for (const char* name : {"BombIcon", "BRRateIcon"})
    {
        DoubleScale(node(name));
        PlaceIn(node(name), kMiddleLeft, {15.0f, 0.0f}, kMiddleLeft);
    }
    pf::SceneNode* bombLabel = node("BombLabel");
    DoubleScale(bombLabel);
    // BombLabel has to be placed before the count label, whose position is worked out from it; the
    // battle royal labels below follow the same order.
    PlaceBy(bombLabel, node("BombButtonSprite"), kMiddle, {25.0f, 5.0f}, kMiddle);
    DoubleScale(node("BombUserCountLabel"));
    PlaceBy(node("BombUserCountLabel"), bombLabel, kMiddleBottom, {0.0f, 10.0f}, kMiddleTop);
    pf::SceneNode* brLabel = node("BRStartLabel");
    DoubleScale(brLabel);
    PlaceBy(brLabel, node("BRButtonSprite"), kMiddle, {25.0f, 6.0f}, kMiddle);
    DoubleScale(node("BRRateLabel"));
    PlaceBy(node("BRRateLabel"), brLabel, kMiddleBottom, {0.0f, 11.0f}, kMiddleTop);

    const struct
    {
        const char* name;
        void (UIPopupLobbyFriend::*handler)();
    } buttons[] = {{"BackButton", &UIPopupLobbyFriend::OnBackButton},
                   {"FriendButton", &UIPopupLobbyFriend::OnFriendButton},
                   {"FriendAddButton", &UIPopupLobbyFriend::AddFriendCallback},
                   {"FriendInviteButton", &UIPopupLobbyFriend::OnInviteButton},
                   {"DeleteButton", &UIPopupLobbyFriend::OnDeleteButton},
                   {"StartButton", &UIPopupLobbyFriend::OnStartButton},
                   {"BRStartButton", &UIPopupLobbyFriend::OnBRStartButton},
                   {"BombButton", &UIPopupLobbyFriend::OnClickBombButton}};
    for (const auto& button : buttons)
    {
        auto* widget = IsRegistered(button.name) ? Get<pf::Button>(button.name) : nullptr;
        if (!widget)
            continue;
        // The listener outlives the local table, so it holds its own copy of the member pointer
        // and not a reference to the table's entry.
        const auto handler = button.handler;
        widget->addTouchEventListener(
            [this, handler](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                // A tap counts only when the finger is lifted, and is dropped while a message is
                // on, so a button under an alert does not act.
                if (type == pf::Widget::TouchEventType::Ended && !MessageShowing())
                    (this->*handler)();
            });
    }

    // Gives the rate label a text, "( 0% )" in the low colour, before the first real rate comes
    // in.
    SetBRSrvUseRate(0);

    for (int list : {kFriendList, kPartyList})
        if (pf::ListView* view = ListOf(list))
        {
            // The list's id is captured by value, so one listener body serves both lists and tells
            // OnListSelected which of them was touched.
            view->addEventListener(
                [this, list](pf::SceneNode*, pf::ListView::EventType type)
                {
                    if (type == pf::ListView::EventType::SelectedItemEnd)
                        OnListSelected(list);
                });
            view->setScrollBarOpacity(0);
        }

    if (pf::SceneNode* arrow = node("LeftArrowIcon"))
        arrow->setRotation(180.0f);
    // The help panel is a child of the town and not of this window; looking for its tag first
    // keeps a second one from being added.
    if (TownScene* town = Cloud::MapData::GetTownScene();
        town != nullptr && town->getChildByTag(LobbyFriendsHelpPopupUI::kRegistTag) == nullptr)
        if (LobbyFriendsHelpPopupUI* help = LobbyFriendsHelpPopupUI::create())
        {
            help->InitWith(this);
            help->setVisible(false);
            town->addChild(help, help->getRegistZOrder(), LobbyFriendsHelpPopupUI::kRegistTag);
        }
    // The flag takes the base's result, so after a failure there the next call runs the whole
    // setup again.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupLobbyFriend::menuHelpMode2Callback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    Sound("check01.ogg");
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    // The cast also gives null when the tag belongs to a child of another type; a new panel is
    // then made in the same way as in Initialize.
    auto* help =
        dynamic_cast<LobbyFriendsHelpPopupUI*>(town->getChildByTag(LobbyFriendsHelpPopupUI::kRegistTag));
    if (help == nullptr)
    {
        // Its opening uses the window's lists: never made without them.
        help = LobbyFriendsHelpPopupUI::create();
        if (help == nullptr)
            return;
        help->InitWith(this);
        town->addChild(help, help->getRegistZOrder(), LobbyFriendsHelpPopupUI::kRegistTag);
    }
    help->openUISelf(town, LobbyFriendsHelpPopupUI::kRegistTag, LobbyFriendsHelpPopupUI::kRegistZOrder);
}

pf::ListView* UIPopupLobbyFriend::ListOf(int list) const
{
    // Any value other than kFriendList means the party list.
    const char* name = list == kFriendList ? "FriendListView" : "TeamListView";
    return IsRegistered(name) ? Get<pf::ListView>(name) : nullptr;
}

PlayWithUserLayout* UIPopupLobbyFriend::RowOf(int list, std::uint32_t userSeq) const
{
    // 0 stands for nobody selected, so it is answered before the list is searched.
    if (userSeq == 0)
        return nullptr;
    return FriendProcess::GetLayoutFromList(ListOf(list), userSeq);
}

void UIPopupLobbyFriend::SetSelected(int list, std::uint32_t userSeq)
{
    // Works on the remembered number of the given list only. The old row is looked up before the
    // number is overwritten, since afterwards nothing would tell which row to unlight. Passing 0
    // clears the selection, and a number without a row is still remembered.
    std::uint32_t& selected = list == kFriendList ? m_uSelectedFriend : m_uSelectedMember;
    if (PlayWithUserLayout* previous = RowOf(list, selected))
        previous->SetSelect(false);
    selected = userSeq;
    if (PlayWithUserLayout* row = RowOf(list, userSeq))
        row->SetSelect(true);
}

void UIPopupLobbyFriend::ActivateList(int list)
{
    m_iPreviousList = m_iActiveList;
    m_iActiveList = list;
    // Only the highlight of the list being left goes out; its remembered number stays. At most one
    // list therefore shows a selected row after a switch.
    if (m_iPreviousList != m_iActiveList)
        if (PlayWithUserLayout* row = RowOf(
                m_iPreviousList, m_iPreviousList == kFriendList ? m_uSelectedFriend : m_uSelectedMember))
            row->SetSelect(false);
    // Removing applies to party members and inviting to friends, so exactly one of the two buttons
    // is enabled and the other lies under its cover panel.
    const bool party = list == kPartyList;
    const auto button = [this](const char* name)
    { return IsRegistered(name) ? Get<pf::Button>(name) : nullptr; };
    const auto node = [this](const char* name)
    { return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr; };
    if (pf::Button* remove = button("DeleteButton"))
        remove->setEnabled(party);
    if (pf::SceneNode* cover = node("DeletePanel"))
        cover->setVisible(!party);
    if (pf::Button* invite = button("FriendInviteButton"))
        invite->setEnabled(!party);
    if (pf::SceneNode* cover = node("FriendInvitePanel"))
        cover->setVisible(party);
}

void UIPopupLobbyFriend::OnListSelected(int list)
{
    ActivateList(list);
    pf::ListView* view = ListOf(list);
    if (!view)
        return;
    // The row's user number is taken at once and the pointer dropped, because a later rebuild of
    // the list destroys the row. An item of another type leaves the selection as it was.
    if (auto* row = dynamic_cast<PlayWithUserLayout*>(view->getItem(view->getCurSelectedIndex())))
        SetSelected(list, row->GetUserseq());
}

void UIPopupLobbyFriend::ForceSelectListItem(int list, std::uint32_t userSeq)
{
    // The list is made active first, so that GetSelectedUser afterwards answers from this list.
    ActivateList(list);
    SetSelected(list, userSeq);
}

PlayWithUserLayout* UIPopupLobbyFriend::GetSelectedUser()
{
    // Returns null when nobody is selected or when the remembered user has no row in the active
    // list any more.
    if (m_iActiveList == kFriendList)
        return RowOf(kFriendList, m_uSelectedFriend);
    if (m_iActiveList == kPartyList)
        return RowOf(kPartyList, m_uSelectedMember);
    return nullptr;
}

bool UIPopupLobbyFriend::IsTeamAlone(const MyClientData& me)
{
    // The search starts at slot 1, so slot 0 is taken to be the player's own and the others must
    // never be moved into it while the player is in the party.
    return std::all_of(me.stParty + 1, me.stParty + kPartySize,
                       [](const PartyMember& m) { return m.uUserSeq == 0; });
}

void UIPopupLobbyFriend::CheckTeamDestroy()
{
    if (IsTeamAlone(Me()))
        DestroyTeam();
}

void UIPopupLobbyFriend::DestroyTeam()
{
    MyClientData& me = Me();
    // The server hears of the end only while bPartyMatching is set. The flag is cleared right
    // after, so a second call, such as Hide following a kick that emptied the party, sends nothing
    // more.
    if (me.bPartyMatching)
    {
        UtilChar::InitGameTeamInfo();
        SystemPacketSend::PartyDestroy();
    }
    me.bPartyMatching = false;
    Cloud::GameData::SetPartyMasterUserSequence(0);
}

bool UIPopupLobbyFriend::InviteToTeam(std::uint32_t userSeq)
{
    // Empty slots hold 0, so without this check the search below would take 0 for a member already
    // in the party.
    if (userSeq == 0)
        return false;
    const MyClientData& me = Me();
    const PartyMember* end = me.stParty + kPartySize;
    if (std::find_if(me.stParty, end, [userSeq](const PartyMember& m) { return m.uUserSeq == userSeq; }) !=
        end)
    {
        // Someone already in the party is pointed out by a blinking row instead of being invited
        // again.
        if (PlayWithUserLayout* row = RowOf(kPartyList, userSeq))
            row->Blink();
        return false;
    }
    if (!FriendProcess::IsMyFriend(userSeq))
        return false;
    // True means only that the request went out; the friend may still refuse.
    SystemPacketSend::FriendInviteMyTeam(userSeq, s_ePlayWithType);
    return true;
}

void UIPopupLobbyFriend::InviteToTeamResult(std::uint8_t code)
{
    // Code 0 alone is shown without the warning icon.
    ShowAlert(code == 0 ? nullptr : UtilGUI::GetWarningSprite(), Text(InviteResultText(code)), "OK", {});
}

void UIPopupLobbyFriend::ForceRequestInviteUser(std::uint32_t userSeq)
{
    // OnInviteButton reads the active list's selection, so the friend must be selected there
    // first. A user without a row in the friend list ends in no request.
    ForceSelectListItem(kFriendList, userSeq);
    OnInviteButton();
}

void UIPopupLobbyFriend::OnInviteButton()
{
    if (Tutorial())
        return;
    Sound("check01.ogg");
    PlayWithUserLayout* row = GetSelectedUser();
    if (!row)
        return;
    if (!row->GetOnline())
    {
        // An offline friend gets text 523 at once, through the same alert as an answer with code
        // 6, and no request is sent.
        InviteToTeamResult(6);
        return;
    }
    pf::ListView* party = ListOf(kPartyList);
    // The drawn rows are counted, not the slots of stParty, so the party list has to be rebuilt
    // after each change of the party for this limit to hold.
    if (party && party->getItemCount() < kPartySize)
    {
        InviteToTeam(row->GetUserseq());
        return;
    }
    CommonScene* scene = Cloud::MapData::GetTownScene();
    if (!scene)
        return;
    // With every place taken, a picture toast is shown for 2.5 seconds in place of a request.
    AlertPopupUI::Toast_param toast;
    if (pf::ImageNode* image = pf::ImageNode::create("basic17_a4.pvr.ccz", pf::Rect2(640, 260, 360, 260)))
    {
        image->setScale(2.0f);
        toast.image = image;
    }
    toast.duration = 2.5f;
    if (AlertPopupUI* popup = AlertPopupUI::openUI(scene, toast))
    {
        popup->SetRelativeIconPosition(pf::Float2(-20.0f, -20.0f));
        popup->ShowIconBlink();
    }
}

void UIPopupLobbyFriend::OnDeleteButton()
{
    if (Tutorial())
        return;
    Sound("popup01.ogg");
    // The player cannot be removed from the own party; such a tap, or one without a selected
    // member, gives only the sound.
    if (m_iActiveList != kPartyList || m_uSelectedMember == 0 || m_uSelectedMember == Me().uUserSeq)
        return;
    // The number is copied for the question's callback, so selecting another row while the alert
    // is open cannot change who is removed.
    const std::uint32_t member = m_uSelectedMember;
    if (TownScene::mediator)
        TownScene::mediator->ShowAlertPopup(stAlert(
            UtilGUI::GetWarningSprite(), nullptr, Text(kKickQuestionText), 1,
            [this, member] { KickoutFromTeam(member); }, Text(kKickButtonText)));
}

void UIPopupLobbyFriend::KickoutFromTeam(std::uint32_t userSeq)
{
    MyClientData& me = Me();
    if (userSeq == 0 || userSeq == me.uUserSeq)
        return;
    PartyMember* end = me.stParty + kPartySize;
    // Searched again here because the party may have changed while the question was open; a user
    // no longer in it sends nothing.
    PartyMember* member =
        std::find_if(me.stParty, end, [userSeq](const PartyMember& m) { return m.uUserSeq == userSeq; });
    if (member == end)
        return;
    // The remaining slots move up in order, leaving one empty slot at the end. Slots A, B, C
    // become A, C, empty when B goes, and the first slot keeps its owner.
    std::vector<PartyMember> others;
    for (PartyMember* slot = me.stParty; slot != end; ++slot)
        if (slot != member)
            others.push_back(*slot);
    std::fill(me.stParty, end, PartyMember{});
    std::copy(others.begin(), others.end(), me.stParty);
    SystemPacketSend::FriendKickMyTeam(userSeq);
    // Has to follow the compaction, or the removed member would still count as company. The list
    // is drawn last, from the final state of the party.
    if (IsTeamAlone(me))
        DestroyTeam();
    UpdateTeamList();
}

void UIPopupLobbyFriend::UpdateTeamList()
{
    pf::ListView* list = ListOf(kPartyList);
    if (!list)
        return;
    list->removeAllItems();
    const float width = list->getContentSize().width - 20.0f;
    unsigned rows = 0;
    for (const PartyMember& m : Me().stParty)
    {
        if (m.uUserSeq == 0)
            continue;
        // The nickname field may be filled to its last byte with no terminator, so the length is
        // bounded by the field's size.
        const std::string name(m.szNickname, strnlen(m.szNickname, sizeof(m.szNickname)));
        PlayWithUserLayout* row = PlayWithUserLayout::createTeam(
            width, m.uUserSeq, name.c_str(), m.btFlag != 0, m.btCountry, m.uGuildNo, m.btGuildByte);
        if (!row)
            continue;
        list->pushBackCustomItem(row);
        ++rows;
    }
    // Counts the rows really made: a slot whose row could not be created is left out.
    if (auto* count = IsRegistered("LobbyCountLabel") ? Get<pf::Label>("LobbyCountLabel") : nullptr)
        count->setString((boost::format("%u/%u") % rows % kPartySize).str());
    list->jumpToTop();
}

void UIPopupLobbyFriend::UpdateFriendList()
{
    // Online friends first; inside each group the server's order stays, so a rebuild is the same.
    std::vector<FriendInfo>& friends = Me().vecFriends;
    std::stable_partition(friends.begin(), friends.end(), [](const FriendInfo& f) { return f.bOnline; });
    PlayWithUserLayout* selected = RowOf(kFriendList, m_uSelectedFriend);
    FriendProcess::UpdateUserList(ListOf(kFriendList), &selected,
                                  IsRegistered("FriendCountLabel") ? Get<pf::Label>("FriendCountLabel")
                                                                   : nullptr,
                                  PlayWithUserLayout::MODE_PLAY_FRIEND, false);
}

void UIPopupLobbyFriend::Refresh()
{
    // Unlike UpdateFriendList, this does not sort online friends to the front again; vecFriends
    // keeps the order it has.
    UpdateTeamList();
    PlayWithUserLayout* selected = RowOf(kFriendList, m_uSelectedFriend);
    FriendProcess::UpdateUserList(ListOf(kFriendList), &selected,
                                  IsRegistered("FriendCountLabel") ? Get<pf::Label>("FriendCountLabel")
                                                                   : nullptr,
                                  PlayWithUserLayout::MODE_PLAY_FRIEND, false);
}

void UIPopupLobbyFriend::Show(bool refresh)
{
    if (TownScene::mediator)
        TownScene::mediator->Hide(Tag::UILobbyHUD);
    // Both selections start empty, so GetSelectedUser gives null until a row is chosen.
    m_uSelectedFriend = 0;
    m_uSelectedMember = 0;
    m_iActiveList = kPartyList;
    m_iPreviousList = kPartyList;
    m_bBombMatching = false;
    ChangeStartButton();
    UpdateFriendList();
    IUIPopupBase::Show(refresh);
}

void UIPopupLobbyFriend::Hide()
{
    if (TownScene::mediator)
        TownScene::mediator->ShowHUD();
    // Closing the window in any way gives up the party, including the way to the mail box through
    // OnFriendButton.
    DestroyTeam();
    m_uSelectedFriend = 0;
    m_uSelectedMember = 0;
    m_iActiveList = kPartyList;
    m_iPreviousList = kPartyList;
    HideBombButton();
    IUIPopupBase::Hide();
}

void UIPopupLobbyFriend::OnBackButton()
{
    Sound("cancel01.ogg");
    Hide();
}

void UIPopupLobbyFriend::OnFriendButton()
{
    Sound("check01.ogg");
    Hide();
    if (!TownScene::mediator)
        return;
    TownScene::mediator->EnsureUI(Tag::UIMailBox);
    TownScene::mediator->Show(Tag::UIMailBox, true);
}

void UIPopupLobbyFriend::AddFriendCallback()
{
    // Checked before the sound, so without a mediator the tap has no effect at all.
    if (!TownScene::mediator)
        return;
    Sound("popup01.ogg");
    // The number entered is a user to ask for friendship, as the mail box's add button asks.
    TownScene::mediator->ShowPhoneSearchPopup(
        static_cast<UIPopupPhoneSearch::Mode>(2), [this](pf::SceneNode*, std::uint32_t userSeq)
        { FriendProcess::AddUser(Cloud::MapData::GetTownScene(), ListOf(kFriendList), userSeq); });
}

// ---- Match start ----

void UIPopupLobbyFriend::ChangeStartButton()
{
    const auto node = [this](const char* name)
    { return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr; };
    const auto show = [&node](const char* name, bool visible)
    {
        if (pf::SceneNode* n = node(name))
            n->setVisible(visible);
    };
    const auto matchLabel = [this]
    {
        if (auto* label = IsRegistered("BombLabel") ? Get<pf::Label>("BombLabel") : nullptr)
            label->setString(Text(kMatchLabelText));
    };
    // Exactly one of the three start buttons is left visible. For the bomb mode the label returns
    // to its idle text and the waiting count is hidden, so nothing of an earlier search shows.
    switch (s_ePlayWithType)
    {
    case PLAY_WITH_BOMB:
        show("StartButton", false);
        show("BRStartButton", false);
        if (pf::SceneNode* bomb = node("BombButton"))
        {
            bomb->stopAllActions();
            bomb->setVisible(true);
        }
        if (pf::SceneNode* icon = node("BombIcon"))
            icon->setRotation(0.0f);
        matchLabel();
        show("BombUserCountLabel", false);
        break;
    case PLAY_WITH_BATTLE_ROYAL:
        show("StartButton", false);
        show("BombButton", false);
        show("BRStartButton", true);
        matchLabel();
        show("BombUserCountLabel", false);
        break;
    default:
        show("BombButton", false);
        show("BRStartButton", false);
        show("StartButton", true);
        break;
    }
}

bool UIPopupLobbyFriend::BlinkOfflineMember()
{
    const MyClientData& me = Me();
    // Stops at the first other member whose btFlag is 0; the player's own flag is not looked at.
    // True blocks the start even when that member has no row to blink.
    for (const PartyMember& m : me.stParty)
        if (m.uUserSeq != 0 && m.uUserSeq != me.uUserSeq && m.btFlag == 0)
        {
            if (PlayWithUserLayout* row = RowOf(kPartyList, m.uUserSeq))
                row->Blink();
            return true;
        }
    return false;
}

void UIPopupLobbyFriend::GameStart()
{
    if (BlinkOfflineMember())
        return;
    std::vector<unsigned int> members;
    std::size_t filled = 0;
    for (const PartyMember& m : Me().stParty)
    {
        // Empty slots go out as 0, so the request has one entry for each slot; filled counts the
        // real members separately. BRGameStart sends only the real ones.
        members.push_back(m.uUserSeq);
        if (m.uUserSeq != 0)
            ++filled;
    }
    CommonScene* scene = Cloud::MapData::GetTownScene();
    if (scene)
        scene->ShowLoadingPopup();
    unsigned char stage = kStageNormal;
    if (s_ePlayWithType == PLAY_WITH_BOMB)
    {
        // The bomb mode needs at least two people. The loading popup is already open here and must
        // be closed again, or it would stay over the window. An ordinary match may start alone.
        if (filled <= 1)
        {
            if (scene)
                scene->CloseLoadingPopup();
            return;
        }
        stage = kStageBomb;
        // Set only once the request is certain to go out; from then on the bomb button cancels
        // instead of starting.
        m_bBombMatching = true;
    }
    Cloud::MapData::SetStageType(stage);
    SystemPacketSend::FriendJoinMatch(Cloud::GUIData::GetSelectedCharacterIndex(), stage, std::move(members));
}

void UIPopupLobbyFriend::BRGameStart()
{
    if (BlinkOfflineMember())
        return;
    std::vector<unsigned int> members;
    for (const PartyMember& m : Me().stParty)
        if (m.uUserSeq != 0)
            members.push_back(m.uUserSeq);
    // One or two members may go on. A larger party is turned away before the loading popup opens,
    // so there is nothing to close.
    if (members.size() > kBattleRoyalMaxMembers)
        return;
    if (CommonScene* scene = Cloud::MapData::GetTownScene())
        scene->ShowLoadingPopup();
    Cloud::MapData::SetStageType(kStageBattleRoyal);
    SystemPacketSend::FriendJoinBattleRoyal(Cloud::GUIData::GetSelectedCharacterIndex(), kStageBattleRoyal,
                                            std::move(members));
}

void UIPopupLobbyFriend::OnStartButton()
{
    Sound("check01.ogg");
    if (s_ePlayWithType == PLAY_WITH_NORMAL || s_ePlayWithType == PLAY_WITH_BOMB)
        GameStart();
    else if (s_ePlayWithType == PLAY_WITH_BATTLE_ROYAL)
        BRGameStart();
}

void UIPopupLobbyFriend::OnBRStartButton()
{
    Sound("check01.ogg");
    BRGameStart();
}

void UIPopupLobbyFriend::OnClickBombButton()
{
    Sound("check01.ogg");
    // The same button starts and cancels: GameStart sets the flag, and BombCancelMatching clears
    // it.
    if (m_bBombMatching)
        BombCancelMatching();
    else
        GameStart();
}

void UIPopupLobbyFriend::ShowBombButton()
{
    if (s_ePlayWithType != PLAY_WITH_BOMB)
        return;
    if (auto* bomb = IsRegistered("BombButton") ? Get<pf::SceneNode>("BombButton") : nullptr)
        bomb->setVisible(true);
    if (auto* label = IsRegistered("BombLabel") ? Get<pf::Label>("BombLabel") : nullptr)
        label->setString(Text(kMatchingText));
    if (auto* icon = IsRegistered("BombIcon") ? Get<pf::SceneNode>("BombIcon") : nullptr)
    {
        // One turn takes 3 seconds. The tagged spin already running is stopped before the new one
        // starts; two at once would add up to 240 degrees a second instead of 120.
        pf::Action* spin = pf::RepeatForever::create(pf::RotateBy::create(3.0f, 360.0f));
        spin->setTag(kBombIconSpinTag);
        icon->stopActionByTag(kBombIconSpinTag);
        icon->runAction(spin);
    }
}

void UIPopupLobbyFriend::SetBombWaitingUserCount(std::uint8_t count)
{
    if (auto* label = IsRegistered("BombUserCountLabel") ? Get<pf::Label>("BombUserCountLabel") : nullptr)
    {
        // The cast is needed because boost::format prints an 8-bit value as a character: a count
        // of 3 would otherwise come out as a control character.
        label->setString((boost::format("( %d / %d )") % static_cast<int>(count) % kBombMatchSize).str());
        label->setVisible(true);
    }
}

void UIPopupLobbyFriend::BombCancelMatching()
{
    // DestroyTeam tells the server only while this flag is set, so it is raised first to make sure
    // the cancel is sent. DestroyTeam clears it again.
    Me().bPartyMatching = true;
    m_bBombMatching = false;
    DestroyTeam();
    // Follows DestroyTeam so that the rows show the party as it is after the reset.
    UpdateTeamList();
    if (auto* icon = IsRegistered("BombIcon") ? Get<pf::SceneNode>("BombIcon") : nullptr)
    {
        icon->stopAllActions();
        icon->setRotation(0.0f);
    }
    if (auto* count = IsRegistered("BombUserCountLabel") ? Get<pf::SceneNode>("BombUserCountLabel") : nullptr)
        count->setVisible(false);
    if (auto* label = IsRegistered("BombLabel") ? Get<pf::Label>("BombLabel") : nullptr)
        label->setString(Text(kMatchLabelText));
}

void UIPopupLobbyFriend::HideBombButton()
{
    // Goes back to the ordinary start button whatever the mode is; the next Show chooses again
    // through ChangeStartButton.
    if (auto* start = IsRegistered("StartButton") ? Get<pf::SceneNode>("StartButton") : nullptr)
        start->setVisible(true);
    if (auto* bomb = IsRegistered("BombButton") ? Get<pf::SceneNode>("BombButton") : nullptr)
        bomb->setVisible(false);
    if (auto* icon = IsRegistered("BombIcon") ? Get<pf::SceneNode>("BombIcon") : nullptr)
        icon->stopAllActions();
}

void UIPopupLobbyFriend::SetBRSrvUseRate(std::uint8_t percent)
{
    auto* label = IsRegistered("BRRateLabel") ? Get<pf::Label>("BRRateLabel") : nullptr;
    if (!label)
        return;
    // The doubled sign prints one percent sign: 45 gives "( 45% )".
    label->setString((boost::format("( %d%% )") % static_cast<int>(percent)).str());
    // 0 to 49 is low, 50 to 79 middle, and 80 or more high.
    label->setTextColor(percent < 50 ? kRateLow : percent < 80 ? kRateMiddle : kRateHigh);
}

void UIPopupLobbyFriend::JoinFailedBRSrvFull()
{
    auto* label = IsRegistered("BRRateLabel") ? Get<pf::Label>("BRRateLabel") : nullptr;
    if (!label)
        return;
    // A blink cut off halfway can leave the label hidden, so it is made visible again before the
    // new one, six times in 1.5 seconds, begins.
    label->stopAllActions();
    label->setVisible(true);
    label->runAction(pf::Blink::create(1.5f, 6));
}
