// The town chat: the HUD's chat box, the chat list, speech balloons and the communication box.
#include "Town/TownScene.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Social/CMobileStringFilter.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

// The limit counts UTF-8 bytes, not characters: sixty ASCII letters fit, but twenty characters of
// three bytes each already fill it.
constexpr std::size_t kChatBytes = 60;
constexpr std::size_t kChatLines = 30;
constexpr float kChatFontSize = 14.0f;
constexpr float kChatScrollSeconds = 0.1f;
constexpr float kChatListDrop = 15.0f;
constexpr float kBalloonSeconds = 4.0f;
constexpr float kChatBoxReturnSeconds = 0.5f;
constexpr int kCommunicationBoxZ = 301;
constexpr float kCommunicationBoxDrop = 60.0f;

constexpr unsigned char kChatParty = 1;
constexpr unsigned char kChatSystem = 2;
constexpr unsigned char kChatNotice = 3;

const pf::Rgba8 kNormalChat(105, 77, 77, 255);

pf::Rgba8 ChatColour(unsigned char kind)
{
    // Kind 0, which editBoxReturn passes for the player's own line, has no case of its own and
    // takes the normal colour, as does a kind that is not listed here.
    switch (kind)
    {
    case kChatSystem:
        return pf::Rgba8(pf::Rgb8::YELLOW, 255);
    case kChatNotice:
        return pf::Rgba8(pf::Rgb8::ORANGE, 255);
    case kChatParty:
        return pf::Rgba8(pf::Rgb8::CUSTOM_PARTYCHAT, 255);
    default:
        return kNormalChat;
    }
}

// A sender other than the local player whom the local player excluded.
bool IsExcluded(unsigned int seq)
{
    const UserInfor* me = UserInfoManager::MyClient;
    const UserInfoManager* users = Manager::User();
    // Sequence 0 is what editBoxReturn passes for the player's own line, so it is never treated as
    // excluded. Without a local player or a user manager the answer is also false, which means a
    // line is shown rather than dropped.
    if (seq == 0 || me == nullptr || seq == me->uUserSeq || users == nullptr || !users->IsValidUser(seq))
        return false;
    return std::find(me->vecIgnoreUsers.begin(), me->vecIgnoreUsers.end(), seq) != me->vecIgnoreUsers.end();
}

// The whole characters of text that fit the chat's 60 bytes, zero-terminated.
void CopyChatText(const std::string& text, char (&out)[kChatBytes + 1])
{
    const std::string cut = Korvanta::Util::String::CutUtf8(text, kChatBytes);
    // The buffer is one byte longer than the limit. Clearing its 61 bytes first leaves a zero
    // behind the copied text, even for a line that uses the full 60.
    std::fill(std::begin(out), std::end(out), '\0');
    std::memcpy(out, cut.data(), cut.size());
}

} // namespace

// ---- The HUD's chat box ----

void TownScene::editBoxEditingDidBegin(pf::TextInput* input)
{
    if (input)
        input->setOpacity(255);
}

// Ends editing in two steps. The box turns transparent, disabled and invisible at once; half a
// second later its text is cleared and it is made visible again. The delayed step restores neither
// the opacity nor the enabled state; editBoxEditingDidBegin brings back the opacity.
void TownScene::editBoxEditingDidEnd(pf::TextInput* input)
{
    if (!input)
        return;
    input->setOpacity(0);
    input->setEnabled(false);
    input->setVisible(false);
    pf::TextInput* box = input;
    input->runAction(pf::Sequence::create({pf::Delay::create(kChatBoxReturnSeconds), pf::Call::create(
                                                                                         [box]
                                                                                         {
                                                                                             box->setText("");
                                                                                             box->setVisible(
                                                                                                 true);
                                                                                         })}));
}

// Sends the line when the box carries kSendRequestedMark; a return without the mark goes no
// further than the base class. The server gets the text before filtering, while the player's own
// balloon and chat list get the filtered text, drawn here directly.
void TownScene::editBoxReturn(pf::TextInput* input)
{
    CommonScene::editBoxReturn(input);
    if (!input || input->getUserData() != kSendRequestedMark)
        return;
    // A mark left behind would let the keyboard's own return key send a later line.
    input->setUserData(nullptr);
    if (Cloud::GameData::GetGameState() != 0 || input->getText().empty())
        return;
    // The wire takes the line as typed; only whole characters fit the 60 bytes.
    char text[kChatBytes + 1];
    CopyChatText(input->getText(), text);
    SystemPacketSend::Chatting(0, std::string(text));

    std::string filtered;
    CMobileStringFilter::GetInstance()->ExecuteFilter(input->getText(), filtered,
                                                      CMobileStringFilter::FILTER_CHAT);
    // The same buffer is used again, so the send has to come before this copy. Filtering may
    // change the length, so the result is cut to 60 bytes once more.
    CopyChatText(filtered, text);
    if (const UserInfor* me = UserInfoManager::MyClient)
        SetBillTalk(*me, text);
    InputChat(text, Common::GetMyClientData()->szNickname, 0, 0);

    input->setText("");
    input->setOpacity(0);
    input->setEnabled(false);
}

// ---- The chat list ----

void TownScene::InputChat(char* message, const char* name, unsigned char kind, unsigned senderSeq)
{
    // System lines skip the name check, and their name is not shown either, so it may be null.
    // Both tests come before a widget is made, so a dropped line does not create an empty list.
    if (kind != kChatSystem && MustBeFilteredChat(name))
        return;
    if (IsExcluded(senderSeq))
        return;
    const char* said = message ? message : "";

    // The list is created by the first line that gets through and found by its tag afterwards. The
    // stored place and scale are read at creation, so this method does not apply later changes of
    // them to an existing list.
    auto* list = dynamic_cast<pf::ListView*>(getChildByTag(kTagChatList));
    if (!list)
    {
        const stKeyUserSetting& place = Common::GetMyClientData()->stChatViewChange;
        const pf::Extent2 view = Cloud::GUIData::GetChatViewSize();
        const pf::Extent2 size(view.width * place.fScale, view.height * place.fScale);
        list = pf::ListView::create();
        list->setContentSize(size);
        list->setAnchorPoint(pf::Float2(0.0f, 1.0f));
        // The stored place is the centre, but the anchor is the top left corner. A list of 200 by
        // 100 stored at (300, 200) gets x = 300 - 100 = 200 and y = 200 + 50 - 15 = 235.
        list->setPosition(
            pf::Float2(place.fX - size.width / 2.0f, place.fY + size.height / 2.0f - kChatListDrop));
        list->setItemsMargin(2.0f);
        list->setDirection(pf::ListView::Direction::Vertical);
        list->setTouchEnabled(true);
        list->setScrollBarOpacity(0);
        addChild(list, 0, kTagChatList);
    }

    std::string line;
    // The name is filtered here, but the message is used as passed. A caller that wants the
    // message filtered has to do it first, as editBoxReturn does.
    if (kind != kChatSystem && name != nullptr)
    {
        std::string shownName;
        CMobileStringFilter::GetInstance()->ExecuteFilter(name, shownName, CMobileStringFilter::FILTER_NAME);
        line = shownName + " : " + said;
    }
    else
        line = said;

    const float width = list->getContentSize().width;
    pf::Label* label =
        UtilGUI::CreateHighQualitySystemFont(line, kChatFontSize, false, pf::Extent2(width, 0.0f),
                                             pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    if (!label)
        return;
    label->enableOutline(pf::Rgba8::SARN, 3);
    label->setTextColor(ChatColour(kind));
    const pf::Extent2 labelSize = label->getContentSize();
    pf::Panel* row = pf::Panel::create();
    // The row takes half of the label's content size: a label of 400 by 40 gives a row of 200 by
    // 20, with the label's left middle at (2, 10).
    row->setContentSize(pf::Extent2(labelSize.width / 2.0f, labelSize.height / 2.0f));
    const pf::Float2 middleLeft(2.0f, row->getContentSize().height / 2.0f);
    label->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    label->setPosition(middleLeft);
    row->addChild(label);

    pf::Button* open = pf::Button::create();
    open->setScale9Enabled(true);
    open->setContentSize(pf::Extent2(labelSize.width / 2.0f, labelSize.height));
    open->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    open->setPosition(middleLeft);
    // The pointer slot holds the sequence number itself, so there is nothing to free, and it must
    // not be dereferenced.
    open->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(senderSeq)));
    open->addClickEventListener(
        [](pf::SceneNode* sender)
        {
            const auto seq =
                static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(sender->getUserData()));
            // These checks run at the tap, because the sender may have left or been excluded since
            // the row was built. The player's own rows open nothing.
            const UserInfor* me = UserInfoManager::MyClient;
            const UserInfoManager* users = Manager::User();
            if ((me != nullptr && seq == me->uUserSeq) || users == nullptr || !users->IsValidUser(seq) ||
                IsExcluded(seq))
                return;
            if (TownScene::mediator)
                TownScene::mediator->ShowTownUserInfo(seq);
        });
    row->addChild(open);

    list->pushBackCustomItem(row);
    // One row is added per call, so removing one keeps the list at 30: the 31st line pushes out
    // the oldest, at index 0.
    if (list->getItemCount() > kChatLines)
        list->removeItem(0);
    // The layout follows both the insertion and the removal, so that the scroll aims at the end of
    // the rows as they now stand.
    list->doLayout();
    list->scrollToBottom(kChatScrollSeconds, true);
}

// ---- Speech balloons ----

void TownScene::SetBillTalk(const UserInfor& user, std::string text)
{
    pf::ModelNode* model = user.pCharModel;
    if (!model || IsExcluded(user.uUserSeq))
        return;
    // The model must already have its balloon as a child. This method fills and shows it but does
    // not create one; without it the text is dropped.
    pf::SceneNode* balloon = model->getChildByTag(kTagSpeechBalloon);
    if (!balloon)
        return;
    balloon->setVisible(true);
    if (auto* label = dynamic_cast<pf::Label*>(balloon->getChildByTag(kTagSpeechLabel)))
        label->setString(text);
    // Stopping the earlier countdown gives the new line its full four seconds. With lines at 0 and
    // 3 seconds the balloon hides at 7; without the stop the first countdown would hide it at 4.
    balloon->stopAllActions();
    balloon->runAction(pf::Sequence::create({pf::Delay::create(kBalloonSeconds), pf::Hide::create()}));
}

// ---- The communication box ----

void TownScene::InitCommunicationBox()
{
    UIPopupCommunicationBox* box = UIFactory::CreateUI<UIPopupCommunicationBox>();
    if (!box)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, "TownScene",
                                "the communication box could not be built");
        return;
    }
    const pf::Extent2 size(222.0f, 300.0f);
    box->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    box->setContentSize(size);
    box->setTag(UIPopupCommunicationBox::kTownTag);
    // Its middle-left point 60 below the scene's.
    const pf::Float2 sceneMiddleLeft(0.0f, getContentSize().height / 2.0f);
    // The anchor is the top left corner, so half the box height is added back. In a scene 640 high
    // the top edge lies at 320 - 60 + 150 = 410, which puts the middle of the box at 260.
    box->setPosition(
        pf::Float2(sceneMiddleLeft.x, sceneMiddleLeft.y - kCommunicationBoxDrop + size.height / 2.0f));
    addChild(box, kCommunicationBoxZ);
}
