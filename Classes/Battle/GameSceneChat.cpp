// The battle chat: lines in, the edit box out, the chat buttons; beside it the helmet change, the
// item-casting motion and the delivery of the in-battle notifications.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Social/CMobileStringFilter.h"
#include "System/Animate3DExtends.h"
#include "UI/Game/BattleRoyalChangeCharUI.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <string>

namespace
{

constexpr int kZChatList = 200;
// Once a tenth line arrives, InputChat removes the oldest.
constexpr std::size_t kChatRows = 9;
constexpr float kChatHideSeconds = 10.0f;
constexpr float kChatScrollSeconds = 0.5f;
constexpr float kChatFontSize = 14.0f;
// Limit in bytes, not characters, so text in scripts that need several bytes per character is cut
// after fewer characters.
constexpr std::size_t kChatBytes = 60;

constexpr unsigned char kChatTeam = 1;
constexpr unsigned char kChatSystem = 2;
constexpr unsigned char kChatNotice = 3;

constexpr unsigned char kModeBattleRoyalSolo = 6;
constexpr unsigned char kModeBattleRoyalDuo = 10;

// The states are single bits and can be joined with a bitwise or, as OnMotionCastingItem does to
// test for dead and ice-locked in one call.
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateCasting = 1024;
constexpr unsigned int kStateIceLock = 8192;
constexpr unsigned char kClipCasting = 21;

// The chat's own colours of team and normal lines.
const pf::Rgba8 kPartyChat(0, 180, 240, 255);
const pf::Rgba8 kNormalChat(0, 180, 80, 255);

pf::Rgba8 ChatColour(unsigned char chatType)
{
    switch (chatType)
    {
    case kChatSystem:
        return pf::Rgba8(pf::Rgb8::YELLOW, 255);
    case kChatNotice:
        return pf::Rgba8(pf::Rgb8::ORANGE, 255);
    case kChatTeam:
        return kPartyChat;
    // Type 0 and any value without a case of its own are shown as normal chat.
    default:
        return kNormalChat;
    }
}

pf::TextInput* ChatInput(GameScene& scene)
{
    // Gives null both when no child has the tag and when that child is of another type, so callers
    // test just once.
    return dynamic_cast<pf::TextInput*>(scene.getChildByTag(GameScene::kTagChatInput));
}

pf::Label* ChatTypeLabel()
{
    pf::Button* button = Cloud::InputData::GetChatTypeButton();
    return button ? dynamic_cast<pf::Label*>(button->getChildByTag(GameScene::kTagChatKindLabel)) : nullptr;
}

// Enables the edit box and opens it for typing, as a tap on it would.
void OpenForTyping(pf::TextInput* input)
{
    input->setEnabled(true);
    input->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

} // namespace

// ---- Lines ----

pf::ListView* GameScene::GetOrCreateChatList()
{
    // The list is built when the first line arrives and found by its tag from then on. The
    // player's saved position and scale are read at that moment only.
    if (auto* list = dynamic_cast<pf::ListView*>(getChildByTag(kTagChatList)))
        return list;
    const stKeyUserSetting& place = Common::GetMyClientData()->stChatViewChange;
    const pf::Extent2 view = Cloud::GUIData::GetChatViewSize();
    const pf::Extent2 size(view.width * place.fScale, view.height * place.fScale);
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    // The player cannot drag the list; it moves when InputChat scrolls it to the newest line.
    list->setTouchEnabled(false);
    list->setScrollBarOpacity(0);
    list->setItemsMargin(2.0f);
    list->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    list->setContentSize(size);
    // The saved place is the centre of the view, but the list is anchored at its top left corner.
    // With a place of (200, 100) and a size of 300 by 120, the corner goes to (50, 156), including
    // the 4 units it is lowered.
    list->setPosition(pf::Float2(place.fX - size.width / 2, place.fY + size.height / 2 - 4.0f));
    addChild(list, kZChatList, kTagChatList);
    return list;
}

void GameScene::InputChat(char* text, const char* senderNickname, unsigned char chatType)
{
    if (text == nullptr || text[0] == '\0')
        return;
    // System lines skip this check, so a filter on senders cannot hide them.
    if (chatType != kChatSystem && MustBeFilteredChat(senderNickname))
        return;
    pf::ListView* list = GetOrCreateChatList();

    std::string line;
    if (chatType != kChatSystem && senderNickname != nullptr)
    {
        std::string said;
        std::string name;
        const CMobileStringFilter* filter = CMobileStringFilter::GetInstance();
        // Message and name go through separate filters before they are joined. System lines, and
        // lines without a sender, are shown exactly as they came in.
        filter->ExecuteFilter(text, said, CMobileStringFilter::FILTER_CHAT);
        filter->ExecuteFilter(senderNickname, name, CMobileStringFilter::FILTER_NAME);
        line = name + " : " + said;
    }
    else
        line = text;

    const float width = list->getContentSize().width;
    pf::Label* label =
        UtilGUI::CreateHighQualitySystemFont(line, kChatFontSize, false, pf::Extent2(width, 0.0f),
                                             pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    label->enableOutline(GetTeamColor(1), 3);
    label->setTextColor(ChatColour(chatType));
    pf::Panel* row = pf::Panel::create();
    const pf::Extent2 labelSize = label->getContentSize();
    row->setContentSize(pf::Extent2(labelSize.width / 2, labelSize.height / 2));
    label->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    label->setPosition(pf::Float2(2.0f, row->getContentSize().height / 2));
    row->addChild(label, 0, 0);

    list->setVisible(true);
    // Cancels the hide still waiting from the previous line. With lines at 0 and 8 seconds, the
    // list now disappears at 18 seconds; without this, the first timer would hide the second line
    // after just 2.
    list->stopAllActions();
    list->pushBackCustomItem(row);
    // Each call adds one row, so removing one is enough to stay at the limit.
    if (list->getItemCount() > kChatRows)
        list->removeItem(0);
    // Laid out before scrolling, so that the bottom being scrolled to already includes the new
    // row.
    list->doLayout();
    list->scrollToBottom(kChatScrollSeconds, true);
    list->runAction(pf::Sequence::create({pf::Delay::create(kChatHideSeconds), pf::Hide::create()}));
}

// ---- Typing and sending ----

void GameScene::editBoxReturn(pf::TextInput* input)
{
    CommonScene::editBoxReturn(input);
    // The return flag separates a confirmed line from an edit box that was merely closed. Nothing
    // is sent or reset in the other cases.
    if (input == nullptr || !input->getReturnFlag() || input->getText().empty())
        return;
    // Whole characters only: the wire keeps its 60-byte limit.
    const std::string cut = Korvanta::Util::String::CutUtf8(input->getText(), kChatBytes);
    // One byte longer than the limit and filled with zeros. The copy below brings no terminator of
    // its own, so this last zero ends the string even when all 60 bytes are used.
    char text[kChatBytes + 1] = {};
    std::memcpy(text, cut.data(), cut.size());

    const UserInfor* me = UserInfoManager::MyClient;
    unsigned char chatType = 0;
    // A league server forces team chat whatever the player chose. Otherwise the choice stored by
    // ChangeChatTypeVisible applies, or 0 while there is no local user.
    if (Cloud::NetData::IsLeagueServer())
        chatType = kChatTeam;
    else if (me != nullptr)
        chatType = static_cast<unsigned char>(me->iChatType);
    SystemPacketSend::Chatting(chatType, std::string(text));
    // The sender's own line is put into the list here, with the same cut text that was sent.
    InputChat(text, Common::GetMyClientData()->szNickname, chatType);

    // Cleared so that the next close of the edit box does not count as a confirmed line. The steps
    // after it undo what MenuChatCallback set up: edit box off, type button away, chat button
    // back.
    input->setReturnFlag(false);
    input->setText("");
    input->setOpacity(0);
    input->setEnabled(false);
    if (pf::Button* chatType = Cloud::InputData::GetChatTypeButton())
    {
        chatType->setVisible(false);
        chatType->setEnabled(false);
        chatType->setTouchEnabled(false);
    }
    if (pf::Button* button = Cloud::InputData::GetChattingButton())
        button->setVisible(true);
}

void GameScene::MenuChatCallback(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended || Cloud::GameData::GetIsTutorial())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f);
    // The chat button gives way to the chat-type button while typing; the communication button of the
    // chat panel stays.
    if (pf::Button* button = Cloud::InputData::GetChattingButton())
        button->setVisible(false);
    if (pf::Button* chatType = Cloud::InputData::GetChatTypeButton())
    {
        chatType->stopAllActions();
        chatType->setVisible(true);
        chatType->setEnabled(true);
        chatType->setTouchEnabled(true);
        // Called without toggling: the stored choice is kept, but the rules of the current mode
        // are applied again and the label is brought up to date before typing starts.
        ChangeChatTypeVisible(ChatTypeLabel(), false);
    }
    if (pf::TextInput* input = ChatInput(*this))
        OpenForTyping(input);
}

void GameScene::MenuChangeChatTypeCallback(pf::SceneNode* sender, TouchEventType type)
{
    if (type == TouchEventType::Began)
    {
        if (sender != nullptr)
            sender->stopAllActions();
        return;
    }
    // A cancelled touch switches the type just like a finished one, so a finger that slides off
    // the button still counts.
    if (type != TouchEventType::Ended && type != TouchEventType::Canceled)
        return;
    ChangeChatTypeVisible(ChatTypeLabel(), true);
    if (pf::TextInput* input = ChatInput(*this))
    {
        input->setEnabled(true);
        // Text already typed is discarded on a switch, so it cannot go out to a different audience
        // than it was written for.
        input->setText("");
        OpenForTyping(input);
    }
}

void GameScene::ChangeChatTypeVisible(pf::Label* label, bool toggle)
{
    if (Cloud::InputData::GetChatTypeButton() == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    int chosen = me != nullptr ? me->iChatType : 0;
    // Any value other than 0 goes back to 0, so the choice stays within the two types a player can
    // pick.
    if (toggle)
        chosen = chosen == 0 ? 1 : 0;
    const unsigned char mode = Cloud::MapData::GetMode();
    // These rules override both the stored choice and the toggle: league play is team chat, solo
    // battle royal is open chat, and duo becomes team chat once the game state is no longer 0. In
    // those cases pressing the button changes nothing.
    if (Cloud::NetData::IsLeagueServer())
        chosen = 1;
    else if (mode == kModeBattleRoyalSolo)
        chosen = 0;
    else if (mode == kModeBattleRoyalDuo && Cloud::GameData::GetGameState() != 0)
        chosen = 1;
    // Stored after the rules are applied, because editBoxReturn sends with this value.
    if (me != nullptr)
        me->iChatType = chosen;
    if (label != nullptr)
        label->setString(chosen == 1 ? "TEAM" : "ALL");
}

// ---- Small operations of the HUD buttons ----

bool GameScene::IsStunState()
{
    const UserInfor* me = UserInfoManager::MyClient;
    // The stun is read from the mark's visibility and not from a state bit, so showing or hiding
    // that mark also decides whether BRChangeChar is blocked.
    return me != nullptr && me->pStunMark != nullptr && me->pStunMark->isVisible();
}

void GameScene::BRChangeChar()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsInState(*me, kStateDead) || IsStunState())
        return;
    BattleRoyalChangeCharUI::openUI(this, 0);
}

void GameScene::menuBRChangeCharCallback(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        BRChangeChar();
}

// Fills the cast time with the casting clip, repeating it whole and cutting the last round short,
// then reports the end through EndAni. Dead or ice-locked users keep their current motion.
void GameScene::OnMotionCastingItem(UserInfor* user, float castTime)
{
    if (user == nullptr || user->pCharModel == nullptr ||
        UtilChar::IsInState(*user, kStateDead | kStateIceLock))
        return;
    pf::ModelNode* model = user->pCharModel;
    model->stopActionByTag(kTagMotionClip);
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(
        kClipCasting, UtilAnimation::GetAnimTypeByWeapon(kClipCasting, WeaponInHand(*user)));
    const float length = clip != nullptr ? clip->getDuration() : 0.0f;
    // A missing or empty clip ends here, which also protects the division by length below.
    if (length <= 0.0f)
        return;

    std::vector<pf::TimedAction*> parts;
    unsigned int repeats = 1;
    float rest = 0.0f;
    if (castTime > 0.0f)
    {
        // Whole rounds first, then the remainder: a cast of 2.5 seconds with a clip of 1 second
        // gives 2 rounds and a rest of 0.5. A cast of 0.6 seconds gives no whole round and plays
        // the first 0.6 seconds only. Without a cast time the clip plays once.
        repeats = static_cast<unsigned int>(castTime / length);
        rest = castTime - static_cast<float>(repeats) * length;
    }
    if (repeats > 0)
        parts.push_back(pf::Repeat::create(Animate3DExtends::create(clip), repeats));
    if (rest > 0.0f)
        parts.push_back(Animate3DExtends::create(clip, 0.0f, rest));
    // The closing call carries the user's number instead of the pointer, so it does not depend on
    // the record still being the same when the motion ends.
    const unsigned int seq = user->uUserSeq;
    parts.push_back(pf::Call::create([this, seq] { EndAni(nullptr, seq, kStateCasting); }));
    pf::Action* action = pf::Sequence::create(parts);
    action->setTag(kTagMotionClip);
    model->runAction(action);
    if (pf::SceneNode* companion = model->getChildByTag(kTagModelCompanion))
    {
        companion->stopActionByTag(kTagMotionClip);
        // A running action belongs to one node, so the companion gets its own copy, tagged
        // explicitly so that the next motion can stop it.
        pf::Action* copy = action->clone();
        copy->setTag(kTagMotionClip);
        companion->runAction(copy);
    }
    user->fCastingTimer = 0.0f;
}
