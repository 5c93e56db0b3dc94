// The setting room's team chat: typed lines shown and sent, relayed lines only shown, the cut of a
// long text, the 16-line cap, colours and the team emblem.
#include "SettingRoomFixture.h"

namespace roomtest
{
namespace
{

class SettingRoomChatTest : public SettingRoomFixture
{
protected:
    void SetUp() override
    {
        BuildTown();
        OpenLeague();
        window = OpenRoom();
        ASSERT_NE(window, nullptr);
        Sent();
    }

    // Types the text into the chat input and presses return.
    void Type(const std::string& text)
    {
        pf::TextInput* box = window->GetChattingEditBox();
        window->OnClickChatting(window->GetChattingButton());
        box->keyboardTyped(text);
        box->keyboardReturn();
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const pf::SceneNode* row : window->GetChattingListView()->getItems())
            lines.push_back(dynamic_cast<const pf::Label*>(row->getChildren()[0])->getString());
        return lines;
    }
    pf::Rgba8 LineColour(int index) const
    {
        const pf::SceneNode* row = window->GetChattingListView()->getItem(index);
        return dynamic_cast<const pf::Label*>(row->getChildren()[0])->getTextColor();
    }

    room::UI* window = nullptr;
};

// The 72-byte chat message: room index, team, own sequence, then the 61-byte text field.
Bytes ChatMessage(const std::string& text)
{
    Bytes bytes{111, 5, 0x04, 0x03, 0x02, 0x01, 0, 0xE8, 0x03, 0, 0};
    Bytes field(61, 0);
    std::copy(text.begin(), text.end(), field.begin());
    bytes.insert(bytes.end(), field.begin(), field.end());
    return bytes;
}

TEST_F(SettingRoomChatTest, ATypedLineIsShownAtOnceAndSent)
{
    Type("rush B");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"P0 : rush B"}));
    EXPECT_EQ(LineColour(0), pf::Rgba8(pf::Color3B::SHALLOW_GREEN));
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 72u);
    EXPECT_EQ(sent[0], ChatMessage("rush B"));
    EXPECT_FALSE(window->GetChattingEditBox()->isVisible());
    EXPECT_EQ(window->GetChattingEditBox()->getText(), "");
}

// Relayed lines, even the local player's own, are only shown.
TEST_F(SettingRoomChatTest, ReceivedLinesAreShownNotSent)
{
    Feed(Chat(kMe + 2, "ok"));
    Feed(Chat(kMe, "echo"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"P2 : ok", "P0 : echo"}));
    EXPECT_EQ(LineColour(0), pf::Rgba8(pf::Color3B::SARN));
    EXPECT_EQ(LineColour(1), pf::Rgba8(pf::Color3B::SHALLOW_GREEN));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SettingRoomChatTest, AnEmptyReturnOnlyHidesTheInput)
{
    Type("");
    EXPECT_FALSE(window->GetChattingEditBox()->isVisible());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SettingRoomChatTest, ALineTypedWhileTheRoomIsClosedIsDropped)
{
    pf::TextInput* box = window->GetChattingEditBox();
    box->openKeyboard();
    box->keyboardTyped("late");
    window->setVisible(false); // closed under the keyboard
    box->keyboardReturn();
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(Sent().empty());
}

// The buffer takes at most 60 bytes and never half a character; the rest of the field is zero.
TEST_F(SettingRoomChatTest, ALongTextIsCutAtACharacterBoundary)
{
    const std::string text = std::string(59, 'a') + "\xC3\xA9" + "b"; // 62 bytes, 'é' across byte 60
    room::SetChatText(text.c_str());
    EXPECT_EQ(std::string(room::g_chatBuffer), std::string(59, 'a'));
    EXPECT_EQ(room::g_chatBuffer[59], '\0');
    EXPECT_EQ(room::g_chatBuffer[60], '\0');

    room::SetChatText(std::string(70, 'q').c_str());
    EXPECT_EQ(std::string(room::g_chatBuffer), std::string(60, 'q'));

    room::SetChatText((std::string(58, 'a') + "\xC3\xA9").c_str()); // exactly 60 bytes
    EXPECT_EQ(std::string(room::g_chatBuffer).size(), 60u);

    // The input holds 20 characters: a typed line never reaches the cut.
    Type(std::string(25, 'x'));
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatMessage(std::string(20, 'x')));
}

TEST_F(SettingRoomChatTest, TheListKeepsTheLastSixteenLines)
{
    for (int i = 0; i < 17; ++i)
        Feed(Chat(kMe + 1, "line" + std::to_string(i)));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines.front(), "P1 : line1");
    EXPECT_EQ(lines.back(), "P1 : line16");
}

TEST_F(SettingRoomChatTest, TheEmblemShowsTheTeamAndANewRoomClearsTheLines)
{
    Feed(Chat(kMe + 1, "old"));
    const auto emblem = [this]
    {
        pf::SceneNode* panel = window->GetRoomLayer()->getChildByTag(room::UI::kTagChatting);
        return dynamic_cast<pf::ImageNode*>(panel->getChildByTag(room::UI::kTagTeamEmblem));
    };
    EXPECT_EQ(emblem()->getTextureRect(), pf::Rect2(970, 0, 50, 50));
    auto* inner = dynamic_cast<pf::ImageNode*>(emblem()->getChildByTag(room::UI::kTagTeamEmblem));
    EXPECT_EQ(inner->getTextureRect(), pf::Rect2(150, 0, 40, 40));

    Feed(Opening(30, 10, 1, 0, 0, 1, FiveMembers(kMe, "T")));
    EXPECT_EQ(emblem()->getTextureRect(), pf::Rect2(920, 0, 50, 50));
    EXPECT_EQ(inner->getTextureRect(), pf::Rect2(150, 90, 40, 40));
    EXPECT_TRUE(Lines().empty());
}

} // namespace
} // namespace roomtest

namespace roomtest
{
namespace
{

// With the sample forbidden words: names and texts are replaced, not refused.
TEST_F(SettingRoomChatTest, ForbiddenWordsInNamesAndTextsAreReplaced)
{
    ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());
    std::strcpy(room::g_teamInfos[0].szName[1], "mudface");
    Feed(Chat(kMe + 1, "hi"));
    Feed(Chat(kMe + 2, "you wetsock"));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "NICKNAME : hi");
    EXPECT_EQ(lines[1].rfind("P2 : ", 0), 0u);
    EXPECT_EQ(lines[1].find("wetsock"), std::string::npos);
    ReferenceManager::ChattingFilter.Release();
}

} // namespace
} // namespace roomtest
