// The town chat as the player types it: the HUD's chat button and chat box, the keyboard, the enter
// key that sends, what goes on the wire and what the chat list and the speech balloon show.
#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"

#include "support/DatWriter.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = testsupport::SentMessages::Bytes;
constexpr unsigned int kMe = 4242;

class TownChatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        *Common::GetMyClientData() = MyClientData();
        Manager::Initialize();
        MyClientData& account = *Common::GetMyClientData();
        account.uUserSeq = kMe;
        std::strcpy(account.szNickname, "me");
        account.stChatViewChange = stKeyUserSetting{300.0f, 200.0f, 1.0f};
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        host = TownScene::createScene();
        ASSERT_NE(host, nullptr);
        pf::Stage::Get().runWithScene(host);
        rig.Advance();
        town = Cloud::MapData::GetTownScene();
        ASSERT_NE(town, nullptr);
        hud = TownScene::mediator->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD);
        input = dynamic_cast<pf::TextInput*>(hud->getChildByTag(UILobbyHUD::kTagChatInput));
        ASSERT_NE(input, nullptr);
        Cloud::GameData::SetIsSingle(false);
        me = town->AddUser(1, 0, 1, 0, kMe, 0, 0, true);
        ASSERT_NE(me, nullptr);
        ASSERT_EQ(UserInfoManager::MyClient, me);
        ASSERT_NE(me->pCharModel, nullptr);
        std::strcpy(me->szNickname, "me");
        Cloud::NetData::SetIsOffline(false);
        ASSERT_TRUE(sent.Open());
        sent.Take();
    }
    void TearDown() override
    {
        ReferenceManager::ChattingFilter.Release();
        ReferenceManager::Language.Release();
        Cloud::GameData::SetGameState(0);
        Cloud::GameData::SetIsSingle(true);
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        rig.Advance();
        Cloud::MapData::SetTownScene(nullptr);
        UserInfoManager::MyClient = nullptr;
        Manager::Finalize();
        *Common::GetMyClientData() = MyClientData();
    }

    // The chat button opens the box, the text is typed, and the enter key sends it.
    void TypeAndSend(const std::string& text)
    {
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::OpenChatInput, {});
        input->keyboardTyped(text);
        pf::EventRouter::Get().dispatchKey(pf::KeyId::Enter, true);
        pf::EventRouter::Get().dispatchKey(pf::KeyId::Enter, false);
    }
    std::vector<Bytes> SentChats() { return sent.TakeOpcode(2); }
    static Bytes ChatMessage(const std::string& text)
    {
        testsupport::PacketWriter w;
        w.U8(2).U8(0).U8(static_cast<std::uint8_t>(text.size())).Raw(text.data(), text.size());
        return w.Bytes();
    }
    pf::ListView* List() const
    {
        return dynamic_cast<pf::ListView*>(town->getChildByTag(TownScene::kTagChatList));
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        if (pf::ListView* list = List())
            for (pf::SceneNode* row : list->getItems())
                for (pf::SceneNode* child : row->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        lines.push_back(label->getString());
        return lines;
    }
    pf::SceneNode* Balloon() const { return me->pCharModel->getChildByTag(TownScene::kTagSpeechBalloon); }
    std::string BalloonText() const
    {
        auto* label = dynamic_cast<pf::Label*>(Balloon()->getChildByTag(TownScene::kTagSpeechLabel));
        return label ? label->getString() : "(none)";
    }

    pf::test::Rig rig;
    FrameworkScene* host = nullptr;
    TownScene* town = nullptr;
    UILobbyHUD* hud = nullptr;
    pf::TextInput* input = nullptr;
    UserInfor* me = nullptr;
    testsupport::SentMessages sent;
};

} // namespace

// The box is opaque while the keyboard is up; when it closes the box goes, and comes back empty,
// still transparent and disabled, half a second later.
TEST_F(TownChatTest, TheChatBoxShowsWhileTheKeyboardIsUp)
{
    UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::OpenChatInput, {});
    EXPECT_TRUE(input->isKeyboardOpen());
    EXPECT_TRUE(input->isEnabled());
    EXPECT_EQ(input->getOpacity(), 255);
    input->keyboardTyped("half");
    input->closeKeyboard();
    EXPECT_FALSE(input->isVisible());
    EXPECT_FALSE(input->isEnabled());
    EXPECT_EQ(input->getOpacity(), 0);
    rig.AdvanceFrames(4, 0.1f);
    EXPECT_FALSE(input->isVisible());
    rig.AdvanceFrames(2, 0.1f);
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->getText(), "");
    EXPECT_FALSE(input->isEnabled());
    EXPECT_EQ(input->getOpacity(), 0);
}

// A line goes out as typed and shows in the list and over the local player; the box is emptied and
// closed.
TEST_F(TownChatTest, TheEnterKeySendsTheLineAndShowsIt)
{
    TypeAndSend("hello town");
    EXPECT_EQ(SentChats(), std::vector<Bytes>{ChatMessage("hello town")});
    EXPECT_EQ(Lines(), std::vector<std::string>{"me : hello town"});
    EXPECT_TRUE(Balloon()->isVisible());
    EXPECT_EQ(BalloonText(), "hello town");
    EXPECT_EQ(input->getText(), "");
    EXPECT_EQ(input->getUserData(), nullptr);
    EXPECT_EQ(input->getOpacity(), 0);
    EXPECT_FALSE(input->isEnabled());

    // The list as its first line built it, and as the stored layout moves it.
    pf::ListView* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), pf::Extent2(350.0f, 125.0f));
    EXPECT_EQ(list->getPosition(), pf::Float2(300.0f - 175.0f, 200.0f + 62.5f - 15.0f));
    Common::GetMyClientData()->stChatViewChange = stKeyUserSetting{500.0f, 100.0f, 1.0f};
    hud->RefreshUserSettingUI();
    EXPECT_EQ(list->getPosition(), pf::Float2(500.0f - 175.0f, 100.0f + 62.5f - 15.0f));
}

// Only the HUD's send action sends: the keyboard's own return key, an empty box or a match under way
// send and show nothing.
TEST_F(TownChatTest, NothingIsSentWithoutTheSendMarkOrOutsideTheTown)
{
    UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::OpenChatInput, {});
    input->keyboardTyped("only return");
    input->keyboardReturn();
    EXPECT_TRUE(SentChats().empty());

    TypeAndSend("");
    EXPECT_TRUE(SentChats().empty());
    // The mark of that empty send does not let the keyboard send later.
    UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::OpenChatInput, {});
    input->keyboardTyped("later");
    input->keyboardReturn();
    EXPECT_TRUE(SentChats().empty());

    Cloud::GameData::SetGameState(1);
    TypeAndSend("in a match");
    EXPECT_TRUE(SentChats().empty());
    EXPECT_EQ(List(), nullptr);
}

// Lines over 60 bytes leave with their whole characters of the first 60.
TEST_F(TownChatTest, LongLinesAreCutOnACharacterBoundary)
{
    const std::string four = "\xF0\x9F\x98\x80"; // four bytes
    const std::string euro = "\xE2\x82\xAC";     // three bytes
    std::string fifteenFours;
    for (int i = 0; i < 15; ++i)
        fifteenFours += four;
    std::string fiveEuros;
    for (int i = 0; i < 5; ++i)
        fiveEuros += euro;
    std::string fourteenFours = fifteenFours.substr(4);
    const struct
    {
        const char* name;
        std::string typed, kept;
    } cases[] = {
        {"75 bytes", fifteenFours + fiveEuros, fifteenFours},
        {"a three-byte character across byte 60", "aa" + fourteenFours + euro, "aa" + fourteenFours},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TypeAndSend(c.typed);
        EXPECT_EQ(SentChats(), std::vector<Bytes>{ChatMessage(c.kept)});
        ASSERT_FALSE(Lines().empty());
        EXPECT_EQ(Lines().back(), "me : " + c.kept);
        EXPECT_EQ(BalloonText(), c.kept);
    }
}

// The wire carries the line as typed; the list and the balloon show the filtered one.
TEST_F(TownChatTest, TheFilteredLineIsShownAndTheTypedOneSent)
{
    StChattingFilterData word{};
    word.m_nID = 0;
    std::strcpy(word.m_szWord, "badword");
    testsupport::DatWriter table;
    table.Add(word);
    const std::vector<std::uint8_t> bytes = table.Bytes();
    ASSERT_TRUE(rig.WriteFixture(CChattingFilterRef::kFileName, std::string(bytes.begin(), bytes.end())));
    ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());

    TypeAndSend("you badword");
    EXPECT_EQ(SentChats(), std::vector<Bytes>{ChatMessage("you badword")});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].find("badword"), std::string::npos);
    EXPECT_NE(Lines()[0], "me : ");
    EXPECT_EQ(Lines()[0], "me : " + BalloonText());
}
