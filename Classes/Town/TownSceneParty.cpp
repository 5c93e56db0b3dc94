// Parties in the town: the party panel a member waits under, the party invitation's accept and
// reject, leaving, and the friend-room invitation's accept and reject.
#include "Town/TownScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <boost/format.hpp>

#include <cstdint>
#include <functional>

namespace
{
using Tag = UITag::Town;
constexpr const char* kLogTag = "TownParty";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kButtonImage = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressedImage = "button_bg_w_a8.pvr.ccz";
constexpr const char* kCountFont = "fonts/ArchivoBlack-Regular.ttf";

// Children of the party panel (the invitation panel carries the same icon tags).
constexpr int kTagIconDefault = 0;
constexpr int kTagIconKindOne = 1;
constexpr int kTagSpinner = 2;
constexpr int kTagIconBomb = 7;
constexpr int kTagCount = 8;

// These are the values the invitation panel's user data may carry. PartyKindOf turns other numbers
// into kKindDefault, so a new kind has to be added there and in the icon choice of ShowPartyPanel.
constexpr int kKindDefault = 0;
constexpr int kKindOne = 1;
constexpr int kKindBomb = 4;
constexpr int kFriendsForMaster = 2;
// BuildPartyPanel writes the same number out in its two "0 / 10" starting texts; ShowPartyPanel
// formats the text from this constant.
constexpr unsigned kPartySize = 10;
constexpr unsigned char kStageFriendMatch = 1;

// The height doubles as the drop distance in ShowPartyPanel, which keeps the panel wholly off
// screen at its start.
const pf::Extent2 kPanelSize{400.0f, 100.0f};
const pf::Extent2 kLeaveSize{70.0f, 44.0f};
constexpr std::uint8_t kPanelOpacity = 200;
constexpr float kDropSeconds = 2.0f;
constexpr float kSpinSeconds = 2.0f;

void Click()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
}

// Both pointers are used unchecked, so an image that may fail to load is tested before it is
// handed in. The tag is what ShowChild later finds the node by.
void Place(pf::SceneNode* node, const pf::Float2& at, float scale, int tag, pf::SceneNode* parent)
{
    node->setPosition(at);
    node->setScale(scale);
    parent->addChild(node, 0, tag);
}

// A child whose image failed to load was not added to the panel, so a missing tag is skipped.
void ShowChild(pf::SceneNode* parent, int tag, bool on)
{
    if (pf::SceneNode* child = parent->getChildByTag(tag))
        child->setVisible(on);
}

// Builds the panel once and hangs it on the town under kTagPartyBanner, where ShowPartyPanel finds
// it again. The three icons share one spot, so a caller has to pick the visible one afterwards.
pf::NineSliceImage* BuildPartyPanel(TownScene& town)
{
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlas, pf::Rect2{32.0f, 140.0f, 32.0f, 32.0f});
    // Without the atlas a plain panel takes its place, so the count and the leave button still
    // have a parent.
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setContentSize(kPanelSize);
    // With the anchor at the top centre, the panel's y is its top edge; the drop in ShowPartyPanel
    // relies on this.
    panel->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    panel->setOpacity(kPanelOpacity);
    town.addChild(panel, TownScene::kZPartyPanel, TownScene::kTagPartyBanner);

    const pf::Float2 iconAt{100.0f, 50.0f};
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, pf::Rect2{70.0f, 500.0f, 105.0f, 70.0f}))
        Place(icon, iconAt, 0.5f, kTagIconDefault, panel);
    if (pf::ImageNode* icon = pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2{0.0f, 61.0f, 70.0f, 77.0f}))
        Place(icon, iconAt, 0.6f, kTagIconKindOne, panel);
    if (pf::ImageNode* spinner = pf::ImageNode::create(kAtlas, pf::Rect2{750.0f, 505.0f, 30.0f, 45.0f}))
    {
        Place(spinner, pf::Float2{220.0f, 50.0f}, 1.0f, kTagSpinner, panel);
        spinner->runAction(pf::RepeatForever::create(pf::RotateBy::create(kSpinSeconds, 360.0f)));
    }
    if (pf::ImageNode* icon = pf::ImageNode::create("ui4_a8.pvr.ccz", pf::Rect2{0.0f, 920.0f, 80.0f, 104.0f}))
        Place(icon, iconAt, 0.5f, kTagIconBomb, panel);

    pf::Label* count = pf::Label::createWithTTF("0 / 10", kCountFont, 14.0f, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (count == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "count font missing, system font used");
        count =
            pf::Label::createWithSystemFont("0 / 10", pf::Label::kDefaultSystemFont, 14.0f, pf::Extent2::ZERO,
                                            pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    }
    count->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    Place(count, pf::Float2{280.0f, 50.0f}, 1.0f, kTagCount, panel);

    pf::Button* leave = pf::Button::create(kButtonImage, kButtonPressedImage, kButtonPressedImage);
    leave->setScale9Enabled(true);
    leave->setContentSize(kLeaveSize);
    // Anchored at its right middle, the 70 by 44 button covers x 320 to 390 and y 28 to 72 of the
    // 400 by 100 panel.
    leave->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    leave->setPosition(390.0f, 50.0f);
    using std::placeholders::_1;
    using std::placeholders::_2;
    // The callback holds a plain pointer to the town, so the button must not outlive it; it hangs
    // below the town through the panel.
    leave->addTouchEventListener(std::bind(&TownScene::menuToTeamLeaveCallback, &town, _1, _2));
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, pf::Rect2{454.0f, 208.0f, 28.0f, 30.0f}))
    {
        icon->setPosition(kLeaveSize.width * 0.5f, kLeaveSize.height * 0.5f);
        leave->addChild(icon);
    }
    // The button must stay a direct child of the panel: menuToTeamLeaveCallback hides the sender's
    // parent.
    panel->addChild(leave);
    return panel;
}

// The invitation's party kind as its panel keeps it; 0 without a panel.
int PartyKindOf(const pf::SceneNode* panel)
{
    if (panel == nullptr)
        return kKindDefault;
    // The kind is stored in the pointer value itself, not behind it, so it must not be
    // dereferenced. A stored 4 gives 4, while a stored 2 falls back to 0.
    const auto kind = reinterpret_cast<std::intptr_t>(panel->getUserData());
    return kind == kKindOne || kind == kKindBomb ? static_cast<int>(kind) : kKindDefault;
}

} // namespace

// Reuses the hidden panel or builds it on first use, then sets icon, count and position afresh, so
// nothing remains from an earlier party kind.
void TownScene::ShowPartyPanel(int partyKind)
{
    auto* panel = dynamic_cast<pf::NineSliceImage*>(getChildByTag(kTagPartyBanner));
    if (panel == nullptr)
        panel = BuildPartyPanel(*this);
    panel->setVisible(true);

    const bool bomb = partyKind == kKindBomb;
    // The three conditions exclude each other, so one icon at most is visible: kind 1 shows its
    // own, 4 the bomb, and any other value the default.
    ShowChild(panel, kTagIconDefault, partyKind != kKindOne && !bomb);
    ShowChild(panel, kTagIconKindOne, partyKind == kKindOne);
    ShowChild(panel, kTagIconBomb, bomb);
    if (auto* count = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagCount)))
    {
        if (bomb)
            count->setString((boost::format("%d / %d") % 0 % kPartySize).str());
        count->setVisible(bomb);
    }

    // Dropped in from just above the screen, bouncing at the top edge.
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const float x = origin.x + visible.width * 0.5f;
    // A second call within the two seconds of the drop would otherwise leave two moves pulling at
    // the same panel.
    panel->stopAllActions();
    // With a visible height of 480 and origin 0, the top edge starts at 580 and the bottom at 480,
    // then the top comes to rest at 480.
    panel->setPosition(x, origin.y + visible.height + kPanelSize.height);
    panel->runAction(pf::Eased::create(
        pf::MoveTo::create(kDropSeconds, pf::Float2{x, origin.y + visible.height}), pf::Ease::BounceOut));
}

// Splits on who leads the party: no master does nothing, the player as master gets the friend
// popup, and a member gets the waiting panel in place of the profile.
void TownScene::SetPartyInfo()
{
    const unsigned int master = Cloud::GameData::GetPartyMasterUserSequence();
    if (master == 0)
        return;
    if (master == Common::GetMyClientData()->uUserSeq)
    {
        if (mediator)
            mediator->ShowFriendPopup(static_cast<PlayWithGameType>(kFriendsForMaster));
        return;
    }
    if (mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::ProfileHidden, {});
    ShowPartyPanel(kKindDefault);
    // A cleared invitation (rejected, or forgotten by a match) would lose the master the party ends by.
    if (const unsigned int invite = Cloud::GameData::GetPartyInviteUserSequence(); invite != 0)
        Cloud::GameData::SetPartyMasterUserSequence(invite);
}

// Changes the display only. The panel stays a child of the town for the next ShowPartyPanel, and
// the stored master is not cleared here.
void TownScene::PartyOff()
{
    if (pf::SceneNode* panel = getChildByTag(kTagPartyBanner))
        panel->setVisible(false);
    if (mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::ProfileShown, {});
}

// Accepting runs in a fixed order: refuse while queued, close popups, swap the invitation for the
// party panel, then store the master and send the join.
void TownScene::menuToTeamOKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    if (mediator)
    {
        // Asked before the popups close, which would hide the waiting windows and let the accept
        // through while the player is still queued.
        if (mediator->IsDisplayed(Tag::UILeagueMatchWaiting))
        {
            UIEvent::Notify(this, mediator, LeagueMatchEvent::ShakeLeagueWaitingIcon, {});
            // Returning here leaves the invitation visible and sends nothing, so it can still be
            // answered afterwards.
            return;
        }
        if (mediator->IsDisplayed(Tag::UIBombModeWaiting))
        {
            UIEvent::Notify(this, mediator, BombModeWaitingEvent::ShakeBombWaitingIcon, {});
            return;
        }
        mediator->CloseOpenedPopup();
    }
    Click();
    // The invitation is found as the button's parent. Without a sender nothing is hidden and the
    // kind is 0, but the join is still sent.
    pf::SceneNode* invitation = sender != nullptr ? sender->getParent() : nullptr;
    const int kind = PartyKindOf(invitation);
    if (invitation != nullptr)
        invitation->setVisible(false);
    // The panel appears at once, before the server has answered the join.
    ShowPartyPanel(kind);

    const unsigned int master = Cloud::GameData::GetPartyInviteUserSequence();
    Cloud::GameData::SetPartyMasterUserSequence(master);
    SystemPacketSend::PartyJoin(master, Cloud::GUIData::GetSelectedCharacterIndex(), false);
}

void TownScene::menuToTeamCancelCallback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    Click();
    ProcessRejectToTeamInvite();
}

// The profile returns only if this press actually hid the panel, but the leave packet goes out
// either way.
void TownScene::menuToTeamLeaveCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    Click();
    pf::SceneNode* panel = sender != nullptr ? sender->getParent() : nullptr;
    if (panel != nullptr && panel->isVisible())
    {
        panel->setVisible(false);
        if (mediator)
            UIEvent::Notify(this, mediator, TownHUDEvent::ProfileShown, {});
    }
    SystemPacketSend::PartyLeave();
}

void TownScene::menuInviteOKCallback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    Click();
    // Hidden before the game scene is checked, so the invitation disappears even when the accept
    // is then dropped.
    if (auto* panel = dynamic_cast<pf::NineSliceImage*>(getChildByTag(kTagFriendRoomInvite)))
        panel->setVisible(false);
    if (Cloud::MapData::GetGameScene() != nullptr)
        return;

    MyClientData* me = Common::GetMyClientData();
    // The party is looked at only while the lobby friend popup is displayed; otherwise the join
    // goes out directly.
    if (mediator && mediator->IsDisplayed(Tag::UIPopupLobbyFriend))
    {
        // Entries that are 0 or the player's own are passed over. For a player numbered 7, the
        // entries 7, 0, 0 leave this false, and 7, 9, 0 make it true.
        bool others = false;
        for (const PartyMember& member : me->stParty)
            others = others || (member.uUserSeq != 0 && member.uUserSeq != me->uUserSeq);
        if (others)
        {
            // The room is joined alone: the party goes first.
            UtilChar::InitGameTeamInfo();
            SystemPacketSend::PartyDestroy();
        }
    }
    // The stored stage type and the one sent with the join use the same constant and have to
    // agree.
    Cloud::MapData::SetStageType(kStageFriendMatch);
    SystemPacketSend::JoinMatch(Cloud::GUIData::GetSelectedCharacterIndex(), kStageFriendMatch,
                                Cloud::GameData::GetFriendRoomInviteUserSequence(), false);
}

// Declining is local: no packet is sent from here, the invitation is hidden and the profile shown
// again.
void TownScene::menuInviteCancelCallback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    Click();
    if (auto* panel = dynamic_cast<pf::NineSliceImage*>(getChildByTag(kTagFriendRoomInvite)))
        panel->setVisible(false);
    if (mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::ProfileShown, {});
}
