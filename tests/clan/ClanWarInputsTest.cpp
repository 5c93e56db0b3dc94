/*
 * Types into the introduction popup and the chat popup of the clan window and checks what their OK
 * button accepts and hands on. The popups count UTF-16 units while the messages are cut in bytes,
 * so the texts mix characters of one, three and four bytes. A test opens a popup, Type fills it,
 * and a press on OK is either refused or passes the text to taken or to the loopback server. A
 * refused text leaves its popup open, so the loops hide it before the next case.
 */
#include "ClanWarFixture.h"

#include "UI/Clan/UIClanChatEditBox.h"
#include "UI/Clan/UIClanIntroEditBox.h"

namespace
{

const std::string kHan = "\xED\x95\x9C";      // three bytes, one UTF-16 unit
const std::string kGrin = "\xF0\x9F\x98\x80"; // four bytes, two UTF-16 units

// Times(kHan, 86) is 258 bytes but 86 units, which lets a case pass one limit and cross the other.
std::string Times(const std::string& part, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += part;
    return out;
}

class ClanWarInputsTest : public ClanWarFixture
{
public:
    UIClanIntroEditBox* Intro() { return UI<UIClanIntroEditBox>(Tag::UIClanIntroEditBox); }
    // The introduction input as the mediator opens it; what its OK hands on lands in taken.
    void OpenIntro()
    {
        mediator->ShowClanIntroducePopup(
            [this](const std::string& text)
            {
                taken.push_back(text);
                return true;
            });
        ASSERT_TRUE(mediator->IsDisplayed(Tag::UIClanIntroEditBox));
    }
    static void Type(IUserInterface* input, const std::string& text)
    {
        auto* box = input->Get<pf::TextInput>("EditBox");
        // A failed ASSERT here returns from Type alone; the calling test runs on.
        ASSERT_TRUE(box->isKeyboardOpen()) << "the keyboard opens with the popup";
        // Typed text replaces what the box held: the introduction keeps its old text between
        // showings, yet the counter shows the new text's length alone.
        box->keyboardTyped(text);
        box->keyboardReturn();
    }

    std::vector<std::string> taken;
};

TEST_F(ClanWarInputsTest, TheIntroductionCountsUtf16Units)
{
    // 160 Han characters are 480 bytes and still pass. 159 of them and one surrogate pair are 160
    // characters but 159 + 2 = 161 units, so they are refused.
    const struct
    {
        std::string text;
        const char* shown;
        bool accepted;
    } cases[] = {
        {Times(kHan, 160), "160 / 160", true},
        {Times(kHan, 161), "161 / 160", false},
        {kGrin, "2 / 160", true},
        {Times(kHan, 159) + kGrin, "161 / 160", false},
        {"", "0 / 160", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        OpenIntro();
        Type(Intro(), c.text);
        auto* label = Intro()->Get<pf::Label>("LengthLabel");
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_EQ(label->getTextColor(), c.accepted ? pf::Rgba8::WHITE : pf::Rgba8(255, 0, 0, 255));
        // Press returns false for a widget that cannot be touched, so a refused text shows as a
        // closed OK button. The empty text is refused this way too, with a red counter.
        EXPECT_EQ(Press(Intro()->Get<pf::Widget>("OKButton")), c.accepted);
        EXPECT_EQ(taken.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(mediator->IsDisplayed(Tag::UIClanIntroEditBox), !c.accepted);
        taken.clear();
        mediator->Hide(Tag::UIClanIntroEditBox);
    }
}

TEST_F(ClanWarInputsTest, TheIntroductionLeavesOutQuotesAndBackslashes)
{
    OpenIntro();
    Type(Intro(), "We're \\the\\ best 'clan'");
    EXPECT_TRUE(Press(Intro()->Get<pf::Widget>("OKButton")));
    EXPECT_EQ(taken, (std::vector<std::string>{"Were the best clan"}));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanIntroEditBox));

    // It keeps its last text for the next showing; a forbidden word becomes a canned line.
    OpenIntro();
    // Quotes and backslashes are dropped from the text handed on, while the box keeps what was
    // typed.
    EXPECT_EQ(Intro()->Get<pf::TextInput>("EditBox")->getText(), "We're \\the\\ best 'clan'");
    Type(Intro(), "a badword");
    Press(Intro()->Get<pf::Widget>("OKButton"));
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].find("badword"), std::string::npos);
    EXPECT_FALSE(taken[1].empty());
}

TEST_F(ClanWarInputsTest, TheClanIntroductionGoesOutInWholeCharacters)
{
    // A sub-master on the information tab changes the introduction.
    Send(PacketWriter().U8(210).U8(1));
    // The fixture left the window on view mode 2; showing it again after the rank message brings
    // it to mode 1, where the change button is.
    mediator->Show(Tag::UIClanMain_Renewal, true);
    ASSERT_EQ(Win().GetViewMode(), 1);
    sent.Take();
    const struct
    {
        std::string typed;
        std::string kept;
    } cases[] = {
        // 280 bytes in 160 units: the field keeps 256.
        {std::string(100, 'a') + Times(kHan, 60), std::string(100, 'a') + Times(kHan, 52)},
        // A character across byte 256 stays out whole.
        {Times(kHan, 86), Times(kHan, 85)},
    };
    // The first text keeps 100 + 52 * 3 = 256 bytes. In the second, 85 * 3 = 255 and the next
    // character would end at 258, so one byte stays unused.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kept.size());
        ASSERT_TRUE(Press(Win().Get<pf::Widget>("ClanIntroChangeButton")));
        Type(Intro(), c.typed);
        // Longer than 160 units the popup refuses it; these are not.
        ASSERT_TRUE(Press(Intro()->Get<pf::Widget>("OKButton")));
        const std::vector<Bytes> bodies = Sent(197);
        ASSERT_EQ(bodies.size(), 1u);
        // The text field has 257 bytes, so a zero follows even a full 256-byte text.
        ASSERT_EQ(bodies[0].size(), 1u + 4u + 257u);
        EXPECT_EQ(std::string(bodies[0].begin() + 5, bodies[0].end()),
                  c.kept + std::string(257 - c.kept.size(), '\0'));
    }
}

TEST_F(ClanWarInputsTest, TheChatInputRefusesLongAndEmptyLines)
{
    auto* chat = UI<UIClanChatEditBox>(Tag::UIClanChatEditBox);
    const struct
    {
        std::string text;
        bool accepted;
    } cases[] = {{Times(kHan, 160), true}, {Times(kHan, 161), false}, {"", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        ASSERT_TRUE(Press(Win().Get<pf::Widget>("ClanWarChatButton")));
        Type(chat, c.text);
        EXPECT_EQ(Press(chat->Get<pf::Widget>("OKButton")), c.accepted);
        // The popup's limit is in units, so 480 bytes pass and go out as one message.
        EXPECT_EQ(Sent(202).size(), c.accepted ? 1u : 0u);
        mediator->Hide(Tag::UIClanChatEditBox);
    }
    // Without a text OK does nothing.
    Press(Win().Get<pf::Widget>("ClanWarChatButton"));
    // The handler is called directly because Press would stop at the closed button.
    chat->OnClickOKButton();
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanChatEditBox));
    EXPECT_TRUE(Sent(202).empty());
}

} // namespace
