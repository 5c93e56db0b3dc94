// The town chat, communication and invitation messages.
#include "Town/TownScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Social/CMobileStringFilter.h"
#include "Social/Communication.h"
#include "System/InteractionSystem.h"
#include "Town/TownPacketReader.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

using Reader = TownPacketReader;
using Tag = UITag::Town;
using TouchType = pf::Widget::TouchEventType;

// The limit counts bytes, not characters, so a line of three-byte characters keeps 20 of them. It
// applies twice in RecvChat, before and after the filter.
constexpr std::size_t kChatBytes = 60;
// This kind adds a notice on screen; the line still goes on through the normal chat path.
constexpr std::uint8_t kChatNotice = 3;
constexpr float kNoticeSeconds = 5.0f;
constexpr int kNoticeZ = 210;

// These three values are the kind byte of a communication message; the two bytes after it pick the
// item within that kind.
constexpr std::uint8_t kEmoticon = 0;
constexpr std::uint8_t kMotion = 1;
constexpr std::uint8_t kSpray = 2;
constexpr float kEmoticonFadeSeconds = 3.0f;
constexpr std::uint8_t kEmoticonBubbleOpacity = 200;
// These tags are looked up below the bubble node, not on the character model, so they need to be
// unique only among the bubble's children.
constexpr int kTagEmoticonPicture = 1;
constexpr int kTagEmoticonBubble = 2;
constexpr TAG_TOY kToyBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kToyPogo = static_cast<TAG_TOY>(3);

constexpr int kInvitePanelZ = 20000;
constexpr float kDropSeconds = 2.0f;
constexpr int kPartyKindBomb = 4;
// The party tags and the friend room tag may share 0 because they name children of two different
// panels.
constexpr int kTagPartyIconDefault = 0;
constexpr int kTagPartyIconKind1 = 1;
constexpr int kTagPartyName = 3;
constexpr int kTagPartyIconBomb = 7;
constexpr int kTagPartyWaitCount = 8;
constexpr int kTagFriendRoomName = 0;
// RecvPartyJoin scans this many entries of stParty, so it must not exceed that array's length.
constexpr int kPartyMembers = 5;

const pf::Rect2 kPanelFrame(32, 140, 32, 32);
const pf::Extent2 kPanelSize(400, 100);
const pf::Extent2 kButtonSize(70, 44);

// Without a mediator the event is dropped, not queued.
void Hud(TownScene& town, TownHUDEvent event, pf::VariantList&& values = {})
{
    if (TownScene::mediator)
        UIEvent::Notify(&town, TownScene::mediator, event, std::move(values));
}

// With no mediator the answer is false, so the invitation handlers do not hold a message back on
// that account.
bool Displayed(Tag tag)
{
    return TownScene::mediator != nullptr && TownScene::mediator->IsDisplayed(tag);
}

// Null is accepted so that callers can pass the result of a child lookup directly.
void ShowFading(pf::SceneNode* node, std::uint8_t opacity)
{
    if (!node)
        return;
    // A fade left over from the previous emoticon would go on lowering the opacity of the new one,
    // so it is stopped before the opacity is reset.
    node->stopAllActions();
    node->setOpacity(opacity);
    node->runAction(pf::FadeOut::create(kEmoticonFadeSeconds));
}

// Returns null when the image cannot be created; the panel is then simply left without that icon.
pf::ImageNode* Icon(pf::SceneNode& panel, const char* atlas, const pf::Rect2& rect, float scale, float x,
                    int tag)
{
    pf::ImageNode* icon = pf::ImageNode::create(atlas, rect);
    if (!icon)
        return nullptr;
    // Anchored at the middle of its left side, so x is the icon's left edge whatever its scale.
    icon->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    icon->setScale(scale);
    icon->setPosition(pf::Float2(x, panel.getContentSize().height / 2.0f));
    panel.addChild(icon, 0, tag);
    return icon;
}

// The button is anchored at the middle of its right side, so the given point is its right edge and
// a row can be laid out from right to left.
pf::Button* PanelButton(pf::SceneNode& panel, const pf::Float2& at, const pf::Rect2& iconRect,
                        std::function<void(pf::SceneNode*, TouchType)> handler)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(kButtonSize);
    button->setAnchorPoint(pf::Float2(1.0f, 0.5f));
    button->setPosition(at);
    button->addTouchEventListener(std::move(handler));
    if (pf::ImageNode* icon = pf::ImageNode::create("ui_a8.pvr.ccz", iconRect))
    {
        // The icon's centre goes to the middle of the 70 by 44 button, at (35, 22).
        icon->setPosition(pf::Float2(kButtonSize.width / 2.0f, kButtonSize.height / 2.0f));
        button->addChild(icon);
    }
    panel.addChild(button);
    return button;
}

// An invitation panel: frame, name label after the first icon, reject and accept buttons.
pf::NineSliceImage* BuildInvitePanel(TownScene& town, int tag, float firstIconX, float firstIconWidth,
                                     int nameTag, std::function<void(pf::SceneNode*, TouchType)> accept,
                                     std::function<void(pf::SceneNode*, TouchType)> reject,
                                     const std::function<void(pf::NineSliceImage&)>& icons)
{
    pf::NineSliceImage* panel = pf::NineSliceImage::create("ui_a8.pvr.ccz", kPanelFrame);
    // Without its atlas the panel still works, only plain.
    if (!panel)
        panel = pf::NineSliceImage::create();
    panel->setContentSize(kPanelSize);
    // The anchor is the middle of the top edge; DropIn relies on this when it places the panel
    // against the top of the screen.
    panel->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    panel->setOpacity(200);
    // The caller adds its own icons here, before the label and buttons, which is how one builder
    // serves both kinds of invitation.
    icons(*panel);
    const float y = kPanelSize.height / 2.0f;
    pf::Label* name = pf::Label::createWithSystemFont("", "Arial", 20.0f);
    name->setTextColor(pf::Rgba8::TORMO);
    name->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    // The first icon is drawn at half scale, so half its source width plus a gap of 5 gives the
    // label's left edge: 10 + 40 + 5 = 55 for the friend room, 10 + 52.5 + 5 = 67.5 for the party.
    name->setPosition(pf::Float2(firstIconX + firstIconWidth / 2.0f + 5.0f, y));
    panel->addChild(name, 0, nameTag);
    // The reject button ends 10 short of the panel's right edge, at 390. Accept is placed from it:
    // 390 - 70 - 7 puts its right edge at 313.
    pf::Button* no = PanelButton(*panel, pf::Float2(kPanelSize.width - 10.0f, y), pf::Rect2(454, 208, 28, 30),
                                 std::move(reject));
    PanelButton(*panel, pf::Float2(no->getPosition().x - no->getContentSize().width - 7.0f, y),
                pf::Rect2(424, 208, 30, 30), std::move(accept));
    // The panel stays in the scene under this tag, and later invitations find it by the tag and
    // reuse it.
    town.addChild(panel, kInvitePanelZ, tag);
    return panel;
}

// From just above the screen down to its top edge in 2 s, bouncing.
void DropIn(pf::SceneNode& panel)
{
    // The visible area need not start at zero, so its origin is added to both coordinates.
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const float x = origin.x + visible.width / 2.0f;
    const float top = origin.y + visible.height;
    // A drop still under way would keep moving the panel away from the position set next.
    panel.stopAllActions();
    // With the anchor on the top edge, raising the panel by its own height puts its bottom edge
    // exactly at the top of the screen, so it starts fully out of view.
    panel.setPosition(pf::Float2(x, top + panel.getContentSize().height));
    panel.runAction(
        pf::Eased::create(pf::MoveTo::create(kDropSeconds, pf::Float2(x, top)), pf::Ease::BounceOut));
}

// Does nothing when the tag is absent or belongs to something other than a label.
void SetLabel(pf::SceneNode& panel, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<pf::Label*>(panel.getChildByTag(tag)))
        label->setString(text);
}

void SetShown(pf::SceneNode& panel, int tag, bool on)
{
    if (pf::SceneNode* child = panel.getChildByTag(tag))
        child->setVisible(on);
}

// A running interaction ends and the HUD's profile panel makes room for the invitation.
void MakeRoomForInvitation(TownScene& town)
{
    if (InteractionSystem::IsOnInteraction())
        InteractionSystem::FinishInteraction();
    Hud(town, TownHUDEvent::ProfileHidden);
}

} // namespace

// The message holds kind, sender name, text length, text and the sender's number. Every field is
// read before anything is shown, so a message that ends early leaves no trace.
void TownScene::RecvChat(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t kind = 0, n = 0;
    char sender[37] = {};
    if (!in(kind) || !in.Text(sender))
        return;
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(sender);
    if (!in(n))
        return;
    // The length is a single byte, so at most 255 bytes are taken, whatever the display limit is.
    std::string raw(n, '\0');
    // A nonzero result means the read failed. The call works on the same position as the reader,
    // so the next field is read from right after the text.
    if (n > 0 && GetDataFromPacket(&raw[0], n, data, position, length))
        return;
    std::uint32_t senderSeq = 0;
    if (!in(senderSeq))
        return;
    // Anything after the first zero byte is padding and must not count towards the 60 bytes.
    raw.resize(strnlen(raw.data(), raw.size()));
    // The buffer holds 60 bytes and a zero; a longer line keeps its whole characters.
    char text[kChatBytes + 1] = {};
    std::string kept = Korvanta::Util::String::CutUtf8(raw, kChatBytes);
    std::memcpy(text, kept.data(), kept.size());

    // The notice comes before the sender is looked up, so it appears even when that user is not
    // found in the town.
    if (kind == kChatNotice)
        if (NotifyUI* notice = NotifyUI::openUI(this, 0, kNoticeZ, nullptr))
            notice->beginNotify(kNoticeSeconds, text, pf::Rgba8::WHITE);

    std::string filtered;
    CMobileStringFilter::GetInstance()->ExecuteFilter(text, filtered, CMobileStringFilter::FILTER_CHAT);
    // The filter returns a string of its own length, which may no longer fit the buffer, so the
    // cut is repeated.
    kept = Korvanta::Util::String::CutUtf8(filtered, kChatBytes);
    // The copy below writes no terminator. Without clearing, "hi" written over "hello" would read
    // "hillo".
    std::fill(std::begin(text), std::end(text), '\0');
    std::memcpy(text, kept.data(), kept.size());

    // A sender who is not found gets neither a speech bubble nor a line in the chat window.
    const UserInfor* user = FindUser(senderSeq);
    if (!user)
        return;
    // The setting suppresses only the talk shown on the character; the line is still passed to
    // InputChat.
    if (Common::GetMyClientData()->iChatFilter == 0)
        SetBillTalk(*user, text);
    InputChat(text, sender, kind, senderSeq);
}

// All kinds start with the user's number, the kind and two selector bytes; only a spray carries
// more data after them. An unknown kind is ignored.
void TownScene::RecvCommunication(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint32_t seq = 0;
    std::uint8_t kind = 0, a = 0, b = 0;
    if (!in(seq) || !in(kind) || !in(a) || !in(b))
        return;
    UserInfor* user = FindUser(seq);
    if (!user)
        return;
    // HUD events are sent only when the message concerns the local player, while the character
    // changes are made for whoever it names.
    const bool mine = user == UserInfoManager::MyClient;
    // A motion or a spray ends a balloon ride first.
    auto leaveBalloon = [&]
    {
        // The result tells whether a ride was ended; the motion case uses it to decide whether the
        // pogo stick still has to be checked.
        if (!UtilChar::IsToyState(*user, kToyBalloon))
            return false;
        if (mine)
            Hud(*this, TownHUDEvent::BalloonOff);
        OffMotionBalloon(user);
        return true;
    };
    switch (kind)
    {
    case kEmoticon:
    {
        // The bubble is expected to hang on the model already; without a model or bubble the
        // emoticon is skipped.
        pf::SceneNode* bubble = user->pCharModel ? user->pCharModel->getChildByTag(kTagEmoticon) : nullptr;
        if (!bubble)
            return;
        // The existing picture node is given a new texture and rectangle each time, so repeated
        // emoticons add no nodes.
        if (auto* picture = dynamic_cast<pf::ImageNode*>(bubble->getChildByTag(kTagEmoticonPicture)))
        {
            const CommunicationSpriteInfo info = Communication::GetEmoticonSpriteInfo(a, b);
            picture->setTexture(info.first);
            picture->setTextureRect(info.second);
            ShowFading(picture, 255);
        }
        // The background restarts its fade together with the picture but from 200, so it is
        // slightly see-through from the start.
        ShowFading(bubble->getChildByTag(kTagEmoticonBubble), kEmoticonBubbleOpacity);
        return;
    }
    case kMotion:
        // The short circuit means the pogo stick is looked at only when no balloon ride was ended.
        if (!leaveBalloon() && UtilChar::IsToyState(*user, kToyPogo))
        {
            if (mine)
                Hud(*this, TownHUDEvent::JumpingStickIcon, {pf::Variant(false)});
            // The pogo state is cleared only if the toy object is attached to the model; the
            // motion below starts either way.
            if (user->pCharModel && user->pCharModel->getChildByTag(kTagToyBase + kToyPogo))
            {
                TownToyObject::SetUserInfoVal(kToyPogo, *user, false);
                SetOffMotionPogo(user);
            }
        }
        Communication::OnMotionComunicationMotion(user, a, b);
        return;
    case kSpray:
    {
        leaveBalloon();
        float spray[16] = {};
        if (!in.Array(spray))
            return;
        Communication::OnMotionSpray(user, false);
        Communication::DrawSpray(this, user, a, b, spray, false, 0, false);
        // The sound is placed where the model is drawn; a user without a model falls back to the
        // stored position.
        const pf::Float3 at = user->pCharModel ? user->pCharModel->getPosition3D() : user->vPosition;
        GameSoundMgr::s_inst.Play("spray.ogg", at, GameSoundMgr::kRangeTown);
        return;
    }
    default:
        return;
    }
}

// The invitation is dropped unread while a game scene exists, the party banner is visible or the
// clan match popup is open.
void TownScene::RecvFriendRoomInvite(const char* data, int length, int position)
{
    const pf::SceneNode* party = getChildByTag(kTagPartyBanner);
    if (Cloud::MapData::GetGameScene() != nullptr || (party && party->isVisible()) ||
        Displayed(Tag::UIPopupClanMatch))
        return;
    Reader in(*this, data, length, position);
    std::uint32_t inviter = 0;
    if (!in(inviter))
        return;
    // The panel shows only a nickname, so the inviter's number is kept in GameData.
    Cloud::GameData::SetFriendRoomInviteUserSequence(inviter);
    char nickname[37] = {};
    if (!in.Text(nickname))
        return;
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(nickname);
    MakeRoomForInvitation(*this);

    auto* panel = dynamic_cast<pf::NineSliceImage*>(getChildByTag(kTagFriendRoomInvite));
    // Taken before the panel is made visible. A second invitation that arrives while the panel is
    // up only replaces the name and does not play the drop again.
    const bool drop = !panel || !panel->isVisible();
    // Built on the first invitation only. The icon gets tag -1 because this handler does not look
    // it up again.
    if (!panel)
        panel = BuildInvitePanel(
            *this, kTagFriendRoomInvite, 10.0f, 80.0f, kTagFriendRoomName,
            [this](pf::SceneNode* s, TouchType t) { menuInviteOKCallback(s, t); },
            [this](pf::SceneNode* s, TouchType t) { menuInviteCancelCallback(s, t); },
            [](pf::NineSliceImage& p)
            { Icon(p, "ui_a8.pvr.ccz", pf::Rect2(230, 780, 80, 70), 0.5f, 10.0f, -1); });
    if (!panel)
        return;
    panel->setVisible(true);
    SetLabel(*panel, kTagFriendRoomName, nickname);
    if (drop)
        DropIn(*panel);
}

// Less strict than the friend room invitation: an existing game scene blocks it only during a
// battle royal or a league match.
void TownScene::RecvPartyInvite(const char* data, int length, int position)
{
    if (Displayed(Tag::UIPopupClanMatch) ||
        (Cloud::MapData::GetGameScene() != nullptr &&
         (Cloud::GameData::GetIsPlayingBattleRoyal() || Cloud::GameData::GetIsPlayingLeagueMatch())))
        return;
    Reader in(*this, data, length, position);
    std::int32_t kind = 0;
    if (!in(kind))
        return;
    // These screens block only the bomb kind, so the check has to wait until the kind is read. It
    // comes before the inviter is stored, so a refused invitation does not replace the number of
    // an earlier one.
    if (kind == kPartyKindBomb && (Displayed(Tag::UIPopupSelectGameMode) ||
                                   Displayed(Tag::UIBombModeWaiting) || Displayed(Tag::UIPopupLobbyFriend)))
        return;
    std::uint32_t inviter = 0;
    if (!in(inviter))
        return;
    Cloud::GameData::SetPartyInviteUserSequence(inviter);
    char nickname[37] = {};
    if (!in.Text(nickname))
        return;
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(nickname);
    MakeRoomForInvitation(*this);

    auto* panel = dynamic_cast<pf::NineSliceImage*>(getChildByTag(kTagPartyInvite));
    const bool drop = !panel || !panel->isVisible();
    // All three icons are created at nearly the same place, since the panel is reused for every
    // kind; the visibility calls below choose among them.
    if (!panel)
        panel = BuildInvitePanel(
            *this, kTagPartyInvite, 10.0f, 105.0f, kTagPartyName,
            [this](pf::SceneNode* s, TouchType t) { menuToTeamOKCallback(s, t); },
            [this](pf::SceneNode* s, TouchType t) { menuToTeamCancelCallback(s, t); },
            [](pf::NineSliceImage& p)
            {
                Icon(p, "ui_a8.pvr.ccz", pf::Rect2(70, 500, 105, 70), 0.5f, 10.0f, kTagPartyIconDefault);
                Icon(p, "ui2_a8.pvr.ccz", pf::Rect2(0, 61, 70, 77), 0.6f, 20.0f, kTagPartyIconKind1);
                Icon(p, "ui4_a8.pvr.ccz", pf::Rect2(0, 920, 80, 104), 0.5f, 20.0f, kTagPartyIconBomb);
            });
    if (!panel)
        return;
    panel->setVisible(true);
    SetLabel(*panel, kTagPartyName, nickname);

    const bool bomb = kind == kPartyKindBomb;
    // Exactly one icon is on: kind 1 shows its own, kind 4 shows the bomb, and every other value,
    // such as 0 or 2, shows the default.
    SetShown(*panel, kTagPartyIconDefault, kind != 1 && !bomb);
    SetShown(*panel, kTagPartyIconKind1, kind == 1);
    SetShown(*panel, kTagPartyIconBomb, bomb);
    if (auto* count = dynamic_cast<pf::Label*>(panel->getChildByTag(kTagPartyWaitCount)))
    {
        count->setVisible(bomb);
        if (bomb)
            count->setString("0 / 10");
    }
    // The kind itself is stored in the pointer value, so it must be read back as an integer and
    // never dereferenced. Only 1 and 4 are kept; a kind of 2 is stored as 0.
    const std::intptr_t kept = kind == 1 || bomb ? kind : 0;
    panel->setUserData(reinterpret_cast<void*>(kept));
    if (drop)
        DropIn(*panel);
}

// Number 0 is refused because it marks a free slot in stParty and would match one.
void TownScene::RecvPartyJoin(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint32_t seq = 0;
    if (!in(seq) || seq == 0)
        return;
    MyClientData* me = Common::GetMyClientData();
    me->bPartyMatching = true;
    PartyMember* slots = me->stParty;
    PartyMember* end = slots + kPartyMembers;
    // A user who already has a slot is not entered twice, but the list refresh and the master
    // update below still run.
    if (std::find_if(slots, end, [seq](const PartyMember& m) { return m.uUserSeq == seq; }) == end)
    {
        // Takes the first free slot; when all five are taken the newcomer is not entered.
        PartyMember* free = std::find_if(slots, end, [](const PartyMember& m) { return m.uUserSeq == 0; });
        if (free != end)
        {
            free->uUserSeq = seq;
            free->btFlag = 1;
            if (!in.Text(free->szNickname))
                return;
            const auto& friends = me->vecFriends;
            // The message brings only the number and nickname, so country and guild are copied
            // from the friend list when the user is on it. For anyone else these fields are left
            // as they are.
            auto known = std::find_if(friends.begin(), friends.end(),
                                      [seq](const FriendInfo& f) { return f.uUserSeq == seq; });
            if (known != friends.end())
            {
                free->btCountry = known->btCountry;
                free->uGuildNo = known->uGuildNo;
                free->btGuildByte = known->btMarkVersion;
            }
        }
    }
    if (mediator)
        UIEvent::Notify(this, mediator, FriendUIEvent::RefreshPartyList, {});
    // The local player's own number is recorded as that of the party master.
    Cloud::GameData::SetPartyMasterUserSequence(me->uUserSeq);
}

// The result byte is passed on uninterpreted; its meaning is left to whoever handles the event.
void TownScene::RecvFriendNotice(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t result = 0;
    if (in(result) && mediator)
        UIEvent::Notify(this, mediator, FriendUIEvent::PartyInviteResult, {pf::Variant(result)});
}

// Works like RecvFriendNotice, but raises an interaction event in place of a friend event.
void TownScene::RecvInteractionNotify(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t result = 0;
    if (in(result) && mediator)
        UIEvent::Notify(this, mediator, TownInteractionEvent::InteractionResult, {pf::Variant(result)});
}
