// The notice and title-return messages through the town dispatcher: the loading popup and waiting
// time, the notify popup, event links, the toast, and the way back to the title.
#include "town/TownMsgFixture.h"

#include "Cloud/GameData.h"
#include "Reference/UrlBank.h"
#include "UI/Events/UIPopupEventNotice.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Town/UIPopupNotify.h"

#include "pf/Input.h"
#include "pf/Visual2D.h"

#include <string>
#include <vector>

namespace
{

// Records the number of the link set instead of opening anything, so the tests can check both that
// the call was made and that it was made once.
class SpyEventNotice : public UIPopupEventNotice
{
public:
    void OpenLinkURL(int set) override { Rec("EventNotice.OpenLinkURL(" + std::to_string(set) + ")"); }
};

struct Link
{
    // Category and language together are the key under which the link is looked up again through
    // LinkOf.
    std::uint8_t category;
    std::uint8_t language;
    std::string bytes; // as sent, zeros included
};

// Builds message 199: opcode, set, a 32-bit count, then per link its category, language, byte
// length and text. A claimed count of zero or more replaces the real one, so a message can promise
// more records than it holds; -1 means count the list.
std::vector<std::uint8_t> EventLinks(std::uint8_t set, const std::vector<Link>& links, int claimed = -1)
{
    testsupport::PacketWriter w;
    w.U8(199).U8(set).U32(static_cast<std::uint32_t>(claimed < 0 ? links.size() : claimed));
    for (const Link& l : links)
        w.U8(l.category)
            .U8(l.language)
            .U32(static_cast<std::uint32_t>(l.bytes.size()))
            .Raw(l.bytes.data(), l.bytes.size());
    return w.Bytes();
}

class TownNoticeMsgTest : public TownMsgFixture
{
public:
    void SetUp() override
    {
        // The spy is put in place before the base set-up runs, so it is already there when the
        // town is prepared.
        Put<SpyEventNotice>(Tag::UIPopupEventNotice);
        TownMsgFixture::SetUp();
        // The link bank is a global that the messages write into. The whole bank is copied here
        // and put back in TearDown, so stored links do not leak into other tests.
        savedLinks = UrlBank::m_Inst;
    }
    void TearDown() override
    {
        UrlBank::m_Inst = savedLinks;
        // Leaving for the intro switches the event router off, and that would outlast the test; a
        // later test that clicks would get no input.
        pf::EventRouter::Get().setEnabled(true);
        TownMsgFixture::TearDown();
    }
    // Counts children by tag because GetLoadingPopup returns one popup at most and could not
    // reveal a second one lying on top of it.
    int LoadingPopups() const
    {
        int n = 0;
        for (pf::SceneNode* child : town->getChildren())
            n += child->getTag() == CommonScene::kTagLoadingPopup;
        return n;
    }
    static std::string LinkOf(std::uint8_t category, int language)
    {
        return UrlBank::m_Inst.Get(static_cast<UrlBank::eUrlCategory>(category), language);
    }
    // The title leaves for the intro: the connections, managers and input go at once.
    static bool LeftForTheIntro() { return !pf::EventRouter::Get().isEnabled(); }

    UrlBank savedLinks;
};

TEST_F(TownNoticeMsgTest, TheNotifyMessageOpensTheNotifyPopupWithIconModeOne)
{
    auto* notify = UI<UIPopupNotify>(Tag::UIPopupNotify);
    ASSERT_FALSE(notify->IsDisplayed());
    // The message is its opcode alone, so there is no field that could be missing.
    Receive(std::vector<std::uint8_t>{15});
    EXPECT_TRUE(notify->IsDisplayed());
    EXPECT_EQ(notify->GetMode(), 1);
    EXPECT_TRUE(town->errors.empty());
}

TEST_F(TownNoticeMsgTest, WaitShowsOneLoadingPopupAndTheOtherMessagesCloseIt)
{
    Receive(std::vector<std::uint8_t>{86});
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_EQ(LoadingPopups(), 1);
    Receive(std::vector<std::uint8_t>{86});
    EXPECT_EQ(LoadingPopups(), 1) << "a shown popup is not opened twice";

    testsupport::PacketWriter closeLoading;
    closeLoading.U8(91).I32(1).I32(2);
    Receive(closeLoading.Bytes());
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(town->errors.empty());

    // Its two numbers are not needed for closing.
    Receive(std::vector<std::uint8_t>{86});
    Receive(std::vector<std::uint8_t>{91});
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    // The missing numbers are still reported as one read error, although the popup has closed.
    EXPECT_EQ(town->errors.size(), 1u);
}

// The figures follow whole seconds plus one: 999 / 1000 + 1 = 1 and 2500 / 1000 + 1 = 3. An exact
// 1000 therefore shows 2, and the largest 32-bit value gives 4294968 without wrapping round to 0.
TEST_F(TownNoticeMsgTest, TheWaitingTimeShowsTheSecondsRoundedUp)
{
    struct Case
    {
        std::uint32_t ms;
        const char* shown;
    } cases[] = {{0, "1"}, {999, "1"}, {1000, "2"}, {2500, "3"}, {4294967295u, "4294968"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        // Opened anew for each case, since the message before has closed it.
        town->ShowLoadingPopup();
        Calls().clear();
        testsupport::PacketWriter w;
        w.U8(88).U32(c.ms);
        Receive(w);
        EXPECT_EQ(town->GetLoadingPopup(), nullptr);
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"Town.SetMessageOn(" + std::string(c.shown) + ",7,0,0,1)"}));
    }
    // Without its field: the popup still closes and nothing shows.
    town->ShowLoadingPopup();
    Calls().clear();
    // Two of the four bytes of the time: the popup is closed before the field is read, and the
    // failed read then keeps the message away.
    Receive(std::vector<std::uint8_t>{88, 1, 2});
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(TownNoticeMsgTest, EventLinksAreStoredAndTheLinkSetIsOpened)
{
    // The second link is 22 bytes long: 17 of address, a zero and "junk". The third can only be
    // read correctly if all 22 are skipped, not just the part before the zero.
    Receive(EventLinks(3, {{1, 0, "https://a.example/one"},
                           {2, 5, std::string("https://b.example", 17) + '\0' + "junk"},
                           {3, 0, "https://c.example"}}));
    EXPECT_TRUE(town->errors.empty());
    EXPECT_EQ(LinkOf(1, 0), "https://a.example/one");
    EXPECT_EQ(LinkOf(2, 5), "https://b.example") << "up to the first zero; the rest is skipped whole";
    EXPECT_EQ(LinkOf(3, 0), "https://c.example");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EventNotice.OpenLinkURL(3)"}));

    // None: nothing stored, the set still opened.
    const UrlBank before = UrlBank::m_Inst;
    Calls().clear();
    Receive(EventLinks(7, {}));
    EXPECT_EQ(LinkOf(1, 0), "https://a.example/one");
    // With an empty list the count of event banners must not move either, which would show a
    // record stored by mistake.
    EXPECT_EQ(UrlBank::m_Inst.EventBannerCount(), before.EventBannerCount());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EventNotice.OpenLinkURL(7)"}));
}

// Links longer than their buffer are cut at 511 bytes, never inside a UTF-8 sequence; the record's
// every byte is still consumed.
TEST_F(TownNoticeMsgTest, LongLinksAreCutOnACharacterBoundary)
{
    // Written as escaped bytes so that the lengths, 2 and 3, do not depend on the encoding of the
    // source file.
    const std::string twoByte = "\xC3\xA9";       // é
    const std::string threeByte = "\xE2\x82\xAC"; // €
    struct Case
    {
        const char* name;
        std::string link;
        std::string kept;
    } cases[] = {
        {"511 exactly", std::string(511, 'a'), std::string(511, 'a')},
        {"ascii past", std::string(600, 'b'), std::string(511, 'b')},
        {"two-byte across", std::string(510, 'c') + twoByte + "tail", std::string(510, 'c')},
        {"two-byte inside", std::string(509, 'd') + twoByte + "tail", std::string(509, 'd') + twoByte},
        {"three-byte across", std::string(509, 'e') + threeByte + "x", std::string(509, 'e')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        // The short second link is the probe: if the part cut off the first were left unread, its
        // record would begin in the middle of that text.
        Receive(EventLinks(1, {{4, 1, c.link}, {4, 2, "next"}}));
        EXPECT_TRUE(town->errors.empty());
        EXPECT_EQ(LinkOf(4, 1), c.kept);
        EXPECT_EQ(LinkOf(4, 2), "next");
        EXPECT_EQ(Calls().size(), 1u);
    }
}

TEST_F(TownNoticeMsgTest, AShortLinkRecordKeepsTheLinksBeforeItAndOpensNothing)
{
    // A record cut inside its text, and one whose length runs past the body.
    std::vector<std::uint8_t> cut = EventLinks(2, {{1, 3, "kept-one"}, {1, 4, "lost-one"}});
    // Removes the last 3 of the 8 bytes of "lost-one"; its length field still says 8.
    cut.resize(cut.size() - 3);
    std::vector<std::uint8_t> huge = EventLinks(2, {{1, 3, "kept-two"}});
    testsupport::PacketWriter tail;
    // This length is close to the 32-bit limit, so adding it to a 32-bit offset would wrap to a
    // small number and seem to fit. Only 3 bytes actually follow.
    tail.U8(1).U8(4).U32(0xFFFFFFF0u).Raw("abc", 3);
    huge.insert(huge.end(), tail.Bytes().begin(), tail.Bytes().end());
    // Byte 2 is the low byte of the count, after the opcode and the set. Without this the reader
    // would stop after one record and never meet the oversized one.
    huge[2] = 2; // two records claimed
    for (const auto& message : {cut, huge})
    {
        Calls().clear();
        town->errors.clear();
        Receive(message);
        EXPECT_EQ(town->errors.size(), 1u);
        // The second half of a recorded error is the opcode of the message that failed.
        EXPECT_EQ(town->errors[0].second, 199);
        EXPECT_TRUE(Calls().empty());
        EXPECT_NE(LinkOf(1, 4), "lost-one");
        EXPECT_NE(LinkOf(1, 4), "abc");
    }
    // The second message replaced "kept-one", so its complete first record was stored although the
    // record after it failed.
    EXPECT_EQ(LinkOf(1, 3), "kept-two");
}

TEST_F(TownNoticeMsgTest, OnlyStateThreeAndTheForcedLogoutLeaveForTheTitle)
{
    for (std::uint8_t state : {0, 2, 4})
    {
        Receive(std::vector<std::uint8_t>{225, state});
        EXPECT_FALSE(LeftForTheIntro()) << int(state);
    }
    // Without their byte, neither message may act on a guess: each adds one error and the town
    // stays.
    Receive(std::vector<std::uint8_t>{225});
    Receive(std::vector<std::uint8_t>{226});
    EXPECT_FALSE(LeftForTheIntro());
    EXPECT_EQ(town->errors.size(), 2u);

    // Comes last because it empties the common managers and turns the input off; the checks for
    // staying could not follow it.
    Receive(std::vector<std::uint8_t>{225, 3});
    EXPECT_TRUE(LeftForTheIntro());
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());
}

TEST_F(TownNoticeMsgTest, TheForcedLogoutClosesTheLoadingPopupAndLeaves)
{
    town->ShowLoadingPopup();
    // The 9 is no obstacle here, while message 225 leaves only for the value 3. The byte still has
    // to be present.
    Receive(std::vector<std::uint8_t>{226, 9});
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(LeftForTheIntro());
}

TEST_F(TownNoticeMsgTest, TheToastHidesThePartyPanelAndBlinksItsIcon)
{
    // A plain image under the party banner's tag is enough, because the banner is looked up by
    // that tag.
    auto* party = pf::NineSliceImage::create("basic1_a4.pvr.ccz", pf::Rect2(0, 0, 10, 10));
    town->addChild(party, 0, TownScene::kTagPartyBanner);
    Receive(std::vector<std::uint8_t>{248});
    EXPECT_FALSE(party->isVisible());
    auto* toast = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetKind(), AlertPopupUI::KIND_TOAST);
    EXPECT_TRUE(toast->isVisible());
    // Asserted before the first child is taken, since indexing an empty list would be undefined.
    ASSERT_EQ(toast->GetImageHolder()->getChildrenCount(), 1u);
    auto* icon = dynamic_cast<pf::ImageNode*>(toast->GetImageHolder()->getChildren()[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f);
    EXPECT_FALSE(toast->GetMessageLabel()->isVisible());
    EXPECT_EQ(toast->GetImageHolder()->getRunningActionCount(), 1u) << "the icon blinks";
    // Slightly more than the 2.5 s the toast stays, so the check does not hang on the exact frame.
    rig.AdvanceTime(2.6f);
    EXPECT_FALSE(toast->isVisible()) << "gone after 2.5 s";
}

} // namespace
