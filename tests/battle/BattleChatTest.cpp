// The battle chat: received and system lines, the chat-off setting, colours and the row cap; typing
// and sending through the edit box; the chat and chat-type buttons; the helmet change; the item-casting
// motion; and the in-battle notification centre.
#include "BattleHudFixture.h"
#include "MotionFixture.h"

#include "Common/NotiCenter.h"
#include "UI/Game/BattleRoyalChangeCharUI.h"
#include "support/SentMessages.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

using Bytes = testsupport::SentMessages::Bytes;

// Drives the chat of a scene whose class records displayed lines in chats. Tests that need the
// real list call GameScene's own methods by qualified name, and tests of sending look at the
// record instead.
class BattleChatTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the scene and the users come from it; in TearDown it
        // goes last for the same reason.
        BattleHudFixture::SetUp();
        MyClientData& account = *Common::GetMyClientData();
        account.stChatViewChange = stKeyUserSetting{200.0f, 150.0f, 1.0f};
        account.iChatFilter = 0;
        // The account and the user carry the same name, so a line from "me" counts as the player's
        // own whichever of the two is compared.
        std::strcpy(account.szNickname, "me");
        me = &AddUser(1);
        std::strcpy(me->szNickname, "me");
        UserInfoManager::MyClient = me;
        Cloud::MapData::SetMode(0);
    }

    void TearDown() override
    {
        UserInfoManager::MyClient = nullptr;
        Cloud::NetData::SetIsOffline(false);
        Cloud::MapData::SetMode(0);
        Cloud::GameData::SetGameState(0);
        Cloud::GameData::SetIsTutorial(false);
        // The widgets belong to the scene, which the base fixture takes down afterwards, so the
        // shared pointers to them are cleared before that.
        Cloud::InputData::SetChatTypeButton(nullptr);
        Cloud::InputData::SetChattingButton(nullptr);
        Cloud::GUIData::SetMainChattingLayer(nullptr);
        Common::GetMyClientData()->iChatFilter = 0;
        BattleHudFixture::TearDown();
    }

    // The HUD's chat widgets: the edit box, the chat button that typing hides, the chat-type button with
    // its label and the chat layer's communication button.
    void AddChatWidgets()
    {
        input = pf::TextInput::create(pf::Extent2(480.0f, 50.0f), pf::NineSliceImage::create());
        input->setDelegate(scene);
        input->setEnabled(false);
        scene->addChild(input, 300, GameScene::kTagChatInput);
        chatType = pf::Button::create();
        chatType->setVisible(false);
        chatType->setEnabled(false);
        chatType->setTouchEnabled(false);
        chatType->addChild(pf::Label::createWithSystemFont("", "Arial", 14.0f), 1,
                           GameScene::kTagChatKindLabel);
        layer = pf::LayerNode::create();
        layer->addChild(chatType, 1);
        communication = pf::Button::create();
        // Sits in the chat layer and not directly in the scene, under a tag of its own, so a test
        // can tell whether the code hid the right button.
        layer->addChild(communication, 1, GameScene::kTagCommunicationButton);
        scene->addChild(layer, 300);
        chatButton = pf::Button::create();
        scene->addChild(chatButton, 300, GameScene::kTagChatButton);
        // The chat code finds these widgets through the shared registries as well as by tag, so
        // building them is not enough; they must also be registered.
        Cloud::InputData::SetChattingButton(chatButton);
        Cloud::InputData::SetChatTypeButton(chatType);
        Cloud::GUIData::SetMainChattingLayer(layer);
    }

    pf::Label* TypeLabel() const
    {
        return dynamic_cast<pf::Label*>(chatType->getChildByTag(GameScene::kTagChatKindLabel));
    }

    // Null until a first line has created the list, and again after a test removes it.
    pf::ListView* List() const
    {
        return dynamic_cast<pf::ListView*>(scene->getChildByTag(GameScene::kTagChatList));
    }

    static pf::Label* LineLabel(pf::SceneNode* row)
    {
        // A row keeps its text label under tag 0; a null row gives null.
        return row ? dynamic_cast<pf::Label*>(row->getChildByTag(0)) : nullptr;
    }

    // Gives the shown lines from oldest to newest. With no list the result is empty, and a row
    // without a label shows up as a placeholder, so the count still matches the rows.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        if (pf::ListView* list = List())
            for (pf::SceneNode* row : list->getItems())
                lines.push_back(LineLabel(row) ? LineLabel(row)->getString() : "<none>");
        return lines;
    }

    void Chat(const char* text, const char* sender, unsigned char type)
    {
        std::string copy = text;
        // InputChat takes a writable buffer, hence the copy. The qualified name calls the real
        // method past the recording override, so the line reaches the list.
        scene->GameScene::InputChat(copy.data(), sender, type);
    }

    // Types a line and presses return.
    void Send(const std::string& text)
    {
        input->setMaxLength(0);
        input->openKeyboard();
        input->keyboardTyped(text);
        input->keyboardReturn();
    }

    UserInfor* me = nullptr;
    pf::TextInput* input = nullptr;
    pf::Button* chatType = nullptr;
    pf::LayerNode* layer = nullptr;
    pf::Button* chatButton = nullptr;
    pf::Button* communication = nullptr;
};

TEST_F(BattleChatTest, TheChatOffSettingDropsOnlyOtherPlayersLines)
{
    // With the setting at 1, types 0 and 1 from others are dropped. A line of one's own, a system
    // line of type 2 and a line with no sender still pass.
    const struct
    {
        const char* label;
        int chatOff;
        const char* sender;
        unsigned char type;
        bool shown;
    } cases[] = {
        {"another player, chat on", 0, "bob", 0, true},
        {"another player, chat off", 1, "bob", 0, false},
        {"another player's team line, chat off", 1, "bob", 1, false},
        {"my own line, chat off", 1, "me", 0, true},
        {"a system line, chat off", 1, "bob", 2, true},
        {"no sender, chat off", 1, nullptr, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Common::GetMyClientData()->iChatFilter = c.chatOff;
        Chat("hello", c.sender, c.type);
        EXPECT_EQ(Lines().size(), c.shown ? 1u : 0u);
        // Each case starts without a list, so the expected count is exactly 1 or 0.
        scene->removeChildByTag(GameScene::kTagChatList);
    }
}

TEST_F(BattleChatTest, LinesAreFormattedColouredAndCappedAtNine)
{
    // Types 0 and 1 put the sender before the text. Types 2 and 3 show the text alone, even when a
    // sender is given, as in the third case.
    const struct
    {
        unsigned char type;
        const char* sender;
        const char* shown;
        pf::Rgba8 colour;
    } cases[] = {
        {0, "bob", "bob : hi", pf::Rgba8(0, 180, 80, 255)},
        {1, "bob", "bob : hi", pf::Rgba8(0, 180, 240, 255)},
        {2, "bob", "hi", pf::Rgba8(pf::Rgb8::YELLOW, 255)},
        {3, nullptr, "hi", pf::Rgba8(pf::Rgb8::ORANGE, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        Chat("hi", c.sender, c.type);
        // The rows are kept from case to case here, so the newest one is at the back.
        pf::Label* label = LineLabel(List()->getItems().back());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_EQ(label->getTextColor(), c.colour);
        EXPECT_EQ(label->getOutlineColor(), GameScene::GetTeamColor(1));
    }
    // Clears the four lines above, which would otherwise count towards the cap.
    scene->removeChildByTag(GameScene::kTagChatList);

    for (int i = 0; i < 10; ++i)
        Chat(("line " + std::to_string(i)).c_str(), nullptr, 2);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.front(), "line 1") << "the oldest went";
    EXPECT_EQ(lines.back(), "line 9");

    // The list hides 10 s after its last line and shows again with the next.
    m_rig.AdvanceTime(9.5f);
    EXPECT_TRUE(List()->isVisible());
    m_rig.AdvanceTime(1.0f);
    EXPECT_FALSE(List()->isVisible());
    Chat("back", nullptr, 2);
    EXPECT_TRUE(List()->isVisible());
}

TEST_F(BattleChatTest, ASentLineIsCutAtWholeCharactersWithinSixtyBytes)
{
    AddChatWidgets();
    testsupport::SentMessages sent;
    Cloud::NetData::SetSelectedNetTag(2);
    ASSERT_TRUE(sent.Open());
    // One character of three bytes in UTF-8. After 59 letters it would fill bytes 60 to 62, so a
    // plain cut at 60 would leave a broken character; the line is cut back to 59 instead.
    const std::string euro = "\xE2\x82\xAC";
    const struct
    {
        const char* label;
        std::string typed, kept;
    } cases[] = {
        {"seventy bytes", std::string(70, 'a'), std::string(60, 'a')},
        {"a three-byte character across byte 60", std::string(59, 'b') + euro + "cc", std::string(59, 'b')},
        {"short", "gg", "gg"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Send(c.typed);
        m_rig.Advance();
        const std::vector<Bytes> bodies = sent.TakeOpcode(2);
        ASSERT_EQ(bodies.size(), 1u);
        // The body is the message number 2, the chat type with 0 for all, the length in bytes and
        // then the text with no terminator. The length is that of the cut line, not of what was
        // typed.
        Bytes expected = {2, 0, static_cast<std::uint8_t>(c.kept.size())};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        EXPECT_EQ(bodies[0], expected);
        // Shown here as sent, under the account's nickname (the spy keeps the line).
        ASSERT_FALSE(scene->chats.empty());
        EXPECT_EQ(scene->chats.back().text, c.kept);
        EXPECT_EQ(scene->chats.back().sender, "me");
        EXPECT_EQ(scene->chats.back().kind, 0);
        // The widgets are reset for the next line.
        EXPECT_EQ(input->getText(), "");
        EXPECT_FALSE(input->getReturnFlag());
        EXPECT_FALSE(input->isEnabled());
        EXPECT_FALSE(chatType->isVisible() || chatType->isEnabled() || chatType->isTouchEnabled());
        EXPECT_TRUE(chatButton->isVisible());
        EXPECT_TRUE(communication->isVisible());
    }
    // Drops the connection manager while the message recorder is still alive.
    Cloud::NetData::SetTCPSocketManager(nullptr);
}

TEST_F(BattleChatTest, TheLeagueServerSendsTeamLinesAndOfflineLinesOnlyShow)
{
    AddChatWidgets();
    {
        testsupport::SentMessages sent;
        Cloud::NetData::SetSelectedNetTag(8);
        ASSERT_TRUE(sent.Open(8));
        // The player has chosen the chat to all, yet the type byte must come out as 1: the server
        // overrides the choice.
        me->iChatType = 0;
        Send("push");
        m_rig.Advance();
        const std::vector<Bytes> bodies = sent.TakeOpcode(2);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0][1], 1) << "team chat on the league server";
        Cloud::NetData::SetTCPSocketManager(nullptr);
    }
    Cloud::NetData::SetSelectedNetTag(2);
    // No connection is open any more, so the line can only show up locally.
    Cloud::NetData::SetIsOffline(true);
    Send("offline");
    ASSERT_FALSE(scene->chats.empty());
    EXPECT_EQ(scene->chats.back().text, "offline");

    // A return the keyboard did not flag, or an empty line, sends and shows nothing.
    const std::size_t shown = scene->chats.size();
    input->setText("unflagged");
    // Calls the handler directly, without the key press that would set the return flag; the text
    // in the box must not be taken as sent.
    scene->editBoxReturn(input);
    Send("");
    EXPECT_EQ(scene->chats.size(), shown);
}

TEST_F(BattleChatTest, TheChatButtonsOpenTheBoxAndSwitchTheType)
{
    AddChatWidgets();
    scene->GameScene::MenuChatCallback(nullptr, GameScene::TouchEventType::Began);
    EXPECT_TRUE(chatButton->isVisible()) << "only an ended touch acts";
    // The ended touch swaps the widgets: the chat button goes, the type button becomes visible and
    // touchable, and the box is enabled with its keyboard open.
    scene->GameScene::MenuChatCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_FALSE(chatButton->isVisible());
    EXPECT_TRUE(communication->isVisible()) << "the communication button is not the chat button";
    EXPECT_TRUE(chatType->isVisible() && chatType->isEnabled() && chatType->isTouchEnabled());
    EXPECT_EQ(TypeLabel()->getString(), "ALL");
    EXPECT_TRUE(input->isEnabled());
    EXPECT_TRUE(input->isKeyboardOpen());

    input->setText("draft");
    // A moved touch changes nothing, so a finger sliding over the button does not switch the type.
    scene->MenuChangeChatTypeCallback(chatType, GameScene::TouchEventType::Moved);
    EXPECT_EQ(me->iChatType, 0);
    scene->MenuChangeChatTypeCallback(chatType, GameScene::TouchEventType::Ended);
    EXPECT_EQ(me->iChatType, 1);
    EXPECT_EQ(TypeLabel()->getString(), "TEAM");
    // Switching the type also empties the box, so the draft is lost.
    EXPECT_EQ(input->getText(), "");
    // A cancelled touch switches just like an ended one, here from team back to all.
    scene->MenuChangeChatTypeCallback(chatType, GameScene::TouchEventType::Canceled);
    EXPECT_EQ(TypeLabel()->getString(), "ALL");
}

// On the HUD the battle builds, the chat button is the scene's 116 and 1016 in the chat panel is the
// communication button: typing hides the first only, a sent line or the end of typing brings it back.
TEST_F(BattleChatTest, OnTheBuiltHudTypingHidesTheChatButtonNotTheCommunicationButton)
{
    scene->InitControlUI();
    pf::Button* chat = Cloud::InputData::GetChattingButton();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat, scene->getChildByTag(GameScene::kTagChatButton));
    pf::SceneNode* talk =
        Cloud::GUIData::GetMainChattingLayer()->getChildByTag(GameScene::kTagCommunicationButton);
    ASSERT_NE(talk, nullptr);
    // Stored in the fixture's member because Send types into it; AddChatWidgets is not used in
    // this test.
    input = dynamic_cast<pf::TextInput*>(scene->getChildByTag(GameScene::kTagChatInput));
    ASSERT_NE(input, nullptr);
    // Offline, so sending a line needs no connection.
    Cloud::NetData::SetIsOffline(true);

    const struct
    {
        const char* label;
        bool sends;
    } cases[] = {{"a line sent", true}, {"typing given up", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        scene->GameScene::MenuChatCallback(chat, GameScene::TouchEventType::Ended);
        EXPECT_FALSE(chat->isVisible());
        EXPECT_TRUE(talk->isVisible());
        EXPECT_TRUE(Cloud::InputData::GetChatTypeButton()->isVisible());
        if (c.sends)
            Send("gg");
        else
            scene->editBoxEditingDidEnd(input);
        // The button is not checked at once but after 0.2 seconds, which leaves time for it to be
        // brought back.
        m_rig.AdvanceTime(0.2f);
        EXPECT_TRUE(chat->isVisible());
        EXPECT_TRUE(talk->isVisible());
    }
}

TEST_F(BattleChatTest, TheServerAndTheBattleRoyaleForceTheChatType)
{
    AddChatWidgets();
    // Each case gives the player's choice, whether the call toggles it, and the type that must
    // result. League server 8 forces team and mode 6 forces all, toggled or not. Mode 10 goes by
    // the game state: all at 0, team at 1.
    const struct
    {
        const char* label;
        int netTag;
        unsigned char mode, state;
        int chosen;
        bool toggle;
        int type;
        const char* shown;
    } cases[] = {
        {"team chosen", 2, 0, 1, 1, false, 1, "TEAM"},
        {"toggled to all", 2, 0, 1, 1, true, 0, "ALL"},
        {"league server", 8, 0, 1, 0, false, 1, "TEAM"},
        {"solo battle royale", 2, 6, 1, 1, false, 0, "ALL"},
        {"solo battle royale, toggled", 2, 6, 1, 0, true, 0, "ALL"},
        {"duo before the start", 2, 10, 0, 0, false, 0, "ALL"},
        {"duo in play", 2, 10, 1, 0, false, 1, "TEAM"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Cloud::NetData::SetSelectedNetTag(c.netTag);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetGameState(c.state);
        // Set anew for each case, because the call writes the resulting type back to the player.
        me->iChatType = c.chosen;
        scene->ChangeChatTypeVisible(TypeLabel(), c.toggle);
        EXPECT_EQ(me->iChatType, c.type);
        EXPECT_EQ(TypeLabel()->getString(), c.shown);
    }
    // This fixture's own TearDown does not reset the selected connection, so the test does it
    // itself.
    Cloud::NetData::SetSelectedNetTag(0);
}

TEST_F(BattleChatTest, TheHelmetChangeOpensForALivingUnstunnedPlayer)
{
    // The window is created and attached even with no helmet, but it does not open.
    scene->menuBRChangeCharCallback(nullptr, GameScene::TouchEventType::Ended);
    auto* window =
        dynamic_cast<BattleRoyalChangeCharUI*>(scene->getChildByTag(BattleRoyalChangeCharUI::kRegistTag));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isOpened()) << "no helmet carried: nothing to show";
    // Removed so that finding no window at the end speaks for the two later calls alone.
    scene->removeChild(window);

    // Being stunned is read from the mark's visibility: shown means stunned, and hiding it is
    // enough to end the stun.
    pf::SceneNode* stun = pf::SceneNode::create();
    scene->addChild(stun);
    me->pStunMark = stun;
    EXPECT_TRUE(scene->IsStunState());
    scene->BRChangeChar();
    stun->setVisible(false);
    EXPECT_FALSE(scene->IsStunState());
    // The stun is over by now, so the state alone has to refuse the second call; 16 is the state
    // the casting test uses for a dead player.
    me->uState = 16;
    scene->BRChangeChar();
    EXPECT_EQ(scene->getChildByTag(BattleRoyalChangeCharUI::kRegistTag), nullptr);
    // The mark belongs to the scene, so the user must not keep a pointer to it.
    me->pStunMark = nullptr;
}

TEST(InGameNotiCenterTest, DeliversInRegistrationOrderToTheIdsObservers)
{
    using Centre = Korvanta::Pattern::NotiCenter<InGameNotiInfo>;
    // The observers capture nothing and reach the test's vector through this pointer, which is
    // good only while the test runs.
    static std::vector<std::string>* s_heard = nullptr;
    std::vector<std::string> heard;
    s_heard = &heard;
    int a = 0, b = 0, c = 0;
    Centre* centre = Centre::Get();
    // The address only identifies the observer; the integers are never read. Observer b is added
    // before a, so the expected order b, a follows registration and not the order of declaration.
    centre->AddObserver(2, &b,
                        [](int id, const InGameNotiInfo& info) {
                            s_heard->push_back("b" + std::to_string(id) + ":" + std::to_string(info.btChar));
                        });
    centre->AddObserver(2, &a,
                        [](int id, const InGameNotiInfo&) { s_heard->push_back("a" + std::to_string(id)); });
    // An observer may also take the information alone, without the id.
    centre->AddObserver(3, &c, [](const InGameNotiInfo&) { s_heard->push_back("c"); });
    InGameNotiInfo info;
    info.uAccountValue = 7;
    info.btChar = 5;
    info.fGameTime = 12.5f;
    centre->SendNotification(2, info);
    // Nobody observes id 4, so this adds nothing to the list.
    centre->SendNotification(4, info);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2:5", "a2"}));
    // Removes b for id 2 only: a still hears that id, and c still hears id 3.
    centre->RemoveObserver(2, &b);
    centre->SendNotification(2, info);
    centre->SendNotification(3, info);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2:5", "a2", "a2", "c"}));
    // Releases the shared centre, so that no observer pointing at this test's locals outlives it.
    Korvanta::Pattern::Singleton<Centre>::Release();
}

// ---- The item-casting motion ----

class CastingMotionTest : public MotionFixture
{
};

TEST_F(CastingMotionTest, TheCastingClipRunsForTheCastingTimeThenEnds)
{
    // The casting clip lasts 1 s here.
    const struct
    {
        // The casting time wins over the clip's length, shorter or longer: at 2.5 the one-second
        // clip has to go on for two and a half lengths. A time of 0 falls back to the clip's own
        // second.
        float castTime, endsAt;
    } cases[] = {{0.5f, 0.5f}, {2.5f, 2.5f}, {3.0f, 3.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.castTime);
        UserInfor& me = Me(1);
        // A leftover value, there to show that starting a cast sets the timer back to zero.
        me.fCastingTimer = 4.0f;
        me.uState = 1024;
        scene->OnMotionCastingItem(&me, c.castTime);
        EXPECT_FLOAT_EQ(me.fCastingTimer, 0.0f);
        ASSERT_NE(Running(me.pCharModel), nullptr);
        EXPECT_NE(Running(Companion(me)), nullptr) << "the companion plays along";
        // Checks just before and just after the end: for 2.5 seconds the state still holds at 2.4
        // and is cleared at 2.6.
        m_rig.AdvanceTime(c.endsAt - 0.1f);
        EXPECT_EQ(me.uState, 1024u);
        m_rig.AdvanceTime(0.2f);
        EXPECT_EQ(me.uState, 0u);
        // Each case needs a fresh player. The scene releases what it holds for the user as the
        // manager clears it, and the pointer to the local player is dropped next so that it does
        // not outlast the user.
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        UserInfoManager::MyClient = nullptr;
    }

    UserInfor& dead = Me(2);
    // A player in state 16 must not start the motion at all, so no action runs on the model.
    dead.uState = 16;
    scene->OnMotionCastingItem(&dead, 1.0f);
    EXPECT_EQ(Running(dead.pCharModel), nullptr);
}

} // namespace
} // namespace battletest
