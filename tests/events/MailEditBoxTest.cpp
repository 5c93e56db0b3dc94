// The message editor as the mail box's send button opens it: the length check on the keyboard's
// return, the word filter, the 512-byte cut that keeps whole characters, and a fresh start each time.
#include "events/MailBoxFixture.h"

#include "UI/Events/UIPopupMailEditBox.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// A test calls Compose() to open the editor for a friend, types into Input(), presses OK() and
// reads the result with SentText(). The box stays open between messages, so one test can write
// several.
class MailEditBoxTest : public MailBoxFixture
{
public:
    void SetUp() override
    {
        MailBoxFixture::SetUp();
        FriendList({{11, true, "Ann"}, {12, true, "Bob"}});
    }
    UIPopupMailEditBox* Editor() { return UI<UIPopupMailEditBox>(Tag::UIPopupMailEditBox); }
    pf::TextInput* Input() { return Editor()->Get<pf::TextInput>("EditBox"); }
    pf::Label* Length() { return Editor()->Get<pf::Label>("LengthLabel"); }
    pf::Button* OK() { return Editor()->Get<pf::Button>("OKButton"); }
    // The friend's row, then the box's send button.
    void Compose(std::uint32_t seq)
    {
        if (!Box()->IsDisplayed())
            Open();
        // Selecting the row sets the addressee that the send button hands to the editor.
        Select(Friends(), seq);
        Press("MessageSendButton");
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without an open editor.
        ASSERT_TRUE(Editor()->IsDisplayed());
        ASSERT_EQ(Editor()->GetSelectedSeq(), seq);
        // Opening the box or a conversation may send requests of its own. Dropping them leaves
        // SentText() with only the editor's message.
        MailSent();
    }
    // The text of the one 240/1 sent, after checking its addressee and its 513-byte field.
    std::string SentText(std::uint32_t seq)
    {
        const std::vector<Bytes> bodies = MailSent();
        if (bodies.size() != 1)
        {
            // ASSERT macros need a void function, so the failure is recorded by hand and an empty
            // text returned.
            ADD_FAILURE() << bodies.size() << " messages";
            return {};
        }
        const Bytes& b = bodies[0];
        // Two bytes of opcode and sub-code, four of addressee, then a fixed field of 512 text
        // bytes and the closing zero. The field is full size however short the text is.
        EXPECT_EQ(b.size(), 2u + 4u + 513u);
        EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), Le({240, 1}, {seq}));
        EXPECT_EQ(b.back(), 0) << "the field always ends in a zero byte";
        const std::string field(b.begin() + 6, b.end());
        return field.substr(0, field.find('\0'));
    }
    static std::string Repeat(const std::string& s, int n)
    {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    }
};

TEST_F(MailEditBoxTest, TheReturnKeyChecksTheLengthInUtf16Units)
{
    Compose(11);
    EXPECT_TRUE(Input()->isKeyboardOpen()) << "the keyboard opens with the editor";
    EXPECT_EQ(Editor()->Get<pf::Label>("FareLabel")->getString(), Text(511) + " :");
    // The limit is 160 UTF-16 units, inclusive. An astral character takes four bytes in UTF-8 but
    // two units, so 80 of them give exactly 160 and 100 give 200. Empty text is under the limit
    // yet refused as well.
    const struct
    {
        const char* name;
        std::string text;
        const char* label;
        bool ok;
    } cases[] = {
        {"160 letters", std::string(160, 'a'), "160 / 160", true},
        {"161 letters", std::string(161, 'a'), "161 / 160", false},
        {"100 astral characters", Repeat("\xF0\x9F\x98\x80", 100), "200 / 160", false},
        {"80 astral characters", Repeat("\xF0\x9F\x98\x80", 80), "160 / 160", true},
        {"empty", "", "0 / 160", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input()->setText("");
        rig.Type(Input(), c.text);
        // The label, its colour and the OK button are updated by the return key, not by typing.
        rig.Return(Input());
        EXPECT_EQ(Length()->getString(), c.label);
        EXPECT_EQ(Length()->getTextColor(),
                  c.ok ? (pf::Rgba8{255, 255, 255, 255}) : (pf::Rgba8{255, 0, 0, 255}));
        EXPECT_EQ(OK()->isTouchEnabled(), c.ok);
    }
    EXPECT_TRUE(Asserts().empty()) << "every widget the editor looks up is in its layout";
}

TEST_F(MailEditBoxTest, AForbiddenWordGoesOutAsACannedChatLine)
{
    // The shipped word table.
    ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());
    std::set<std::string> canned;
    for (int id = 10001; id <= 10100; ++id)
        canned.insert(Text(id));
    canned.insert(Text(10075));
    Compose(11);
    rig.Type(Input(), "you soggybrain");
    rig.Return(Input());
    Press(OK());
    const std::string text = SentText(11);
    EXPECT_NE(text, "you soggybrain");
    // Which canned line is picked is not fixed, so any of the range will do. The whole message is
    // replaced, not just the forbidden word.
    EXPECT_EQ(canned.count(text), 1u) << text;

    Compose(12);
    rig.Type(Input(), "see you at noon");
    Press(OK());
    EXPECT_EQ(SentText(12), "see you at noon") << "a clean text is sent as typed, return or not";
    // The word table is shared by the whole program, so it is unloaded before other tests run.
    ReferenceManager::ChattingFilter.Release();
}

TEST_F(MailEditBoxTest, LongTextsAreCutAtFiveHundredTwelveBytesOnACharacterBoundary)
{
    Compose(11);
    // Typed without the return key: the length check never ran.
    rig.Type(Input(), std::string(600, 'x'));
    // The button still takes the press although 600 is far over 160, which leaves the byte cut as
    // the only limit.
    Press(OK());
    EXPECT_EQ(SentText(11), std::string(512, 'x'));

    // A two-byte character across byte 512 is left out whole, not cut in half.
    Compose(11);
    // 511 letters and a two-byte character make 513 bytes. The character is dropped, and the tail
    // with it, although one more byte would have fitted.
    rig.Type(Input(), std::string(511, 'x') + "\xC3\xA9" + "tail");
    Press(OK());
    EXPECT_EQ(SentText(11), std::string(511, 'x'));
}

TEST_F(MailEditBoxTest, EachMessageStartsEmptyAndNeedsAnAddresseeAndAText)
{
    Compose(11);
    Press(OK());
    EXPECT_TRUE(MailSent().empty()) << "an empty text is not sent";
    EXPECT_TRUE(Editor()->IsDisplayed());

    rig.Type(Input(), "hello");
    Press(OK());
    EXPECT_EQ(SentText(11), "hello");
    EXPECT_FALSE(Editor()->IsDisplayed());
    // Zero means no addressee: sending clears it, so the next message has to choose one again.
    EXPECT_EQ(Editor()->GetSelectedSeq(), 0u);

    Compose(12);
    EXPECT_EQ(Input()->getText(), "") << "reopened for another friend, the text is gone";
    rig.Type(Input(), "bye");
    Press(Editor()->Get<pf::Button>("CancelButton"));
    EXPECT_FALSE(Editor()->IsDisplayed());
    EXPECT_TRUE(MailSent().empty());
    // Cancelling must forget the typed text too, even when the same friend is chosen again.
    Compose(12);
    EXPECT_EQ(Input()->getText(), "");
}

TEST_F(MailEditBoxTest, TheSendButtonWaitsForAnOpenService)
{
    // Compose() cannot be used here because it insists that the editor opens.
    MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
    Open();
    Select(Friends(), 11);
    Press("MessageSendButton");
    EXPECT_FALSE(Editor()->IsDisplayed());
}

} // namespace
