// The town's chat, communication and invitation messages as the game server sends them, through the
// title's receiver into the town: chat lines with their list and balloons, emoticons, motions and
// sprays, the friend-room and party invitations with their panels, a party member joining and the
// two one-value results.
#include "town/TownMsgFixture.h"

#include "support/PacketWriter.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Lobby/UIPopupTownUserInfo.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <string>

namespace
{

using testsupport::PacketWriter;

// Three identities run through the tests: kMe is the local player, kOther is a user SetUp adds to
// the town, and kStranger is not added here, so a message bearing it tests what happens when its
// sender or subject is absent.
constexpr unsigned int kMe = TownMsgFixture::kMe;
constexpr unsigned int kOther = 2002;
constexpr unsigned int kStranger = 3003;
// The same number travels as the toy byte of the balloon ride messages below, so a ride sent with
// 2 is checked against this state.
constexpr TAG_TOY kBalloon = static_cast<TAG_TOY>(2);

// Records the call and then forwards it, so the real popup still does its work while a test can
// count how often a tap on a chat line opened it and for whom.
class SpyUserInfo : public UIPopupTownUserInfo
{
public:
    void SetUserSeq(std::uint32_t seq) override
    {
        Rec("UserInfo.SetUserSeq(" + Str(int(seq)) + ")");
        UIPopupTownUserInfo::SetUserSeq(seq);
    }
};

// Builds a chat message: type 21, the kind, the name in a fixed 37-byte field, a one-byte text
// length, the text without a terminator, then the sender. The length is narrowed to one byte, so
// text must stay within 255 bytes; 256 would announce 0.
PacketWriter Chat(std::uint8_t kind, const std::string& name, const std::string& text, std::uint32_t sender)
{
    PacketWriter w;
    w.U8(21).U8(kind).FixedText(name, 37).U8(static_cast<std::uint8_t>(text.size()));
    w.Raw(text.data(), text.size()).U32(sender);
    return w;
}

// The payload shared by emoticon (kind 0), motion (1) and spray (2). A spray also needs sixteen
// floats, which the caller appends after this returns.
PacketWriter Communication(std::uint32_t seq, std::uint8_t kind, std::uint8_t a, std::uint8_t b)
{
    PacketWriter w;
    w.U8(75).U32(seq).U8(kind).U8(a).U8(b);
    return w;
}

PacketWriter FriendRoomInvite(std::uint32_t inviter, const std::string& name)
{
    PacketWriter w;
    w.U8(76).U32(inviter).FixedText(name, 37);
    return w;
}

// The kind is a signed 32-bit field, unlike the one-byte kinds of the other messages, which lets a
// test send a negative one such as -3.
PacketWriter PartyInvite(std::int32_t kind, std::uint32_t inviter, const std::string& name)
{
    PacketWriter w;
    w.U8(79).I32(kind).U32(inviter).FixedText(name, 37);
    return w;
}

// Carries no more than the member's sequence and name; the country and guild values a party slot
// ends up with have to come from the local friend list.
PacketWriter PartyJoin(std::uint32_t seq, const std::string& name)
{
    PacketWriter w;
    w.U8(80).U32(seq).FixedText(name, 37);
    return w;
}

// Puts the local player and one other user in a town and feeds it raw messages. The tests then
// read the outcome from the scene nodes, the shared account and game data, and the calls recorded
// by the spies.
class TownChatMsgTest : public TownMsgFixture
{
public:
    void SetUp() override
    {
        // The spies are registered before the base set-up, while the players are added after it.
        // Keep that order when adding another spy or user.
        Put<SpyUserInfo>(Tag::UIPopupTownUserInfo);
        Put<SpyFriend>(Tag::UIPopupLobbyFriend);
        TownMsgFixture::SetUp();
        me = AddLocalPlayer(kMe);
        std::strcpy(me->szNickname, "me");
        // The nickname is written to both the town user and the account record, so the two agree
        // on who the local player is.
        std::strcpy(Common::GetMyClientData()->szNickname, "me");
        other = AddTownUser(kOther, false);
        std::strcpy(other->szNickname, "other");
        // These sequences are process-wide and 0 means no invitation or master. Clearing them here
        // and again in TearDown keeps one test's inviter from satisfying another test's check.
        Cloud::GameData::SetPartyInviteUserSequence(0);
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetFriendRoomInviteUserSequence(0);
        // Comes last so that calls recorded during the set-up do not count in the tests.
        Calls().clear();
    }
    void TearDown() override
    {
        Cloud::GameData::SetPartyInviteUserSequence(0);
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetFriendRoomInviteUserSequence(0);
        TownMsgFixture::TearDown();
    }

    // Null until a first line is listed, because the town makes the list on demand. Callers that
    // dereference the result must have received a listed line first.
    pf::ListView* List() const
    {
        return dynamic_cast<pf::ListView*>(town->getChildByTag(TownScene::kTagChatList));
    }
    // The text of every line of the chat list, oldest first.
    std::vector<std::string> Lines() const
    {
        // A missing list gives an empty vector, the same as a list without rows. Each label in a
        // row adds an entry, so the line counts rely on a row holding a single label.
        std::vector<std::string> lines;
        if (pf::ListView* list = List())
            for (pf::SceneNode* row : list->getItems())
                for (pf::SceneNode* child : row->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        lines.push_back(label->getString());
        return lines;
    }
    // Finds the tap target of a row by type rather than by tag. The list and the row must exist;
    // null comes back only when the row holds no button.
    pf::Button* LineButton(std::size_t index) const
    {
        pf::SceneNode* row = List()->getItem(static_cast<int>(index));
        for (pf::SceneNode* child : row->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
                return button;
        return nullptr;
    }
    // The balloon hangs on the character model, not on the town, and is there before any line
    // arrives. Tests therefore watch its visibility, not its existence.
    static pf::SceneNode* Balloon(const UserInfor& user)
    {
        return user.pCharModel->getChildByTag(TownScene::kTagSpeechBalloon);
    }
    static std::string BalloonText(const UserInfor& user)
    {
        auto* label = dynamic_cast<pf::Label*>(Balloon(user)->getChildByTag(TownScene::kTagSpeechLabel));
        // The fallback differs from the texts the tests expect, so a missing label fails a
        // comparison instead of crashing.
        return label ? label->getString() : "(none)";
    }
    static bool BalloonShown(const UserInfor& user) { return Balloon(user)->isVisible(); }

    // Set afresh by each SetUp; the tests use these pointers but do not free them.
    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
};

} // namespace

// ---- Chat lines (21) ----

// Each kind and each chat option as the list and the sender's balloon show it.
TEST_F(TownChatMsgTest, ChatLinesByKindAndChatOption)
{
    // Listing and balloon are separate columns because the options treat them separately: option 2
    // with kind 0 still lists "other : hi there" but shows no balloon.
    const struct
    {
        const char* name;
        int option;
        std::uint8_t kind;
        std::uint32_t sender;
        bool listed, balloon;
        const char* line;
    } cases[] = {
        {"a normal line", 0, 0, kOther, true, true, "other : hi there"},
        {"a party line", 0, 1, kOther, true, true, "other : hi there"},
        {"a system line has no name", 0, 2, kOther, true, true, "hi there"},
        {"option 1 hides others' lines", 1, 0, kOther, false, false, ""},
        {"option 1 keeps system lines", 1, 2, kOther, true, false, "hi there"},
        {"option 2 lists them without balloons", 2, 0, kOther, true, false, "other : hi there"},
        {"a sender away from the town", 0, 0, kStranger, false, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts without a list and with the balloon hidden. Otherwise the line or
        // balloon of the case before would still be there and could pass for this one's result.
        if (pf::SceneNode* list = town->getChildByTag(TownScene::kTagChatList))
            list->removeFromParent();
        Balloon(*other)->setVisible(false);
        Common::GetMyClientData()->iChatFilter = c.option;
        // The name is "other" even in the stranger case, so it is the sender's sequence that
        // decides whether the line is accepted.
        Receive(Chat(c.kind, "other", "hi there", c.sender));
        EXPECT_EQ(Lines(), c.listed ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        EXPECT_EQ(BalloonShown(*other), c.balloon);
        // The text is compared only where a balloon is expected, since a hidden one says nothing
        // about this case's line.
        if (c.balloon)
        {
            EXPECT_EQ(BalloonText(*other), "hi there");
        }
    }
    Common::GetMyClientData()->iChatFilter = 0;
}

TEST_F(TownChatMsgTest, LineColoursByKind)
{
    // The order matters: the messages are sent in this order and row i of the list is later
    // compared with entry i.
    const std::pair<std::uint8_t, pf::Rgba8> cases[] = {
        {0, pf::Rgba8(105, 77, 77, 255)},
        {1, pf::Rgba8(pf::Rgb8::CUSTOM_PARTYCHAT, 255)},
        {2, pf::Rgba8(pf::Rgb8::YELLOW, 255)},
        {3, pf::Rgba8(pf::Rgb8::ORANGE, 255)},
    };
    for (const auto& c : cases)
        Receive(Chat(c.first, "other", "colour", kOther));
    // Must stop the test on failure, because the loop below fetches four rows by index.
    ASSERT_EQ(List()->getItemCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        for (pf::SceneNode* child : List()->getItem(static_cast<int>(i))->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
            {
                SCOPED_TRACE(i);
                EXPECT_EQ(label->getTextColor(), cases[i].second);
                EXPECT_EQ(label->getOutlineColor(), pf::Rgba8::SARN);
            }
}

// A notice shows in the notice banner even when its sender is not in the town, which then adds no
// line.
TEST_F(TownChatMsgTest, ANoticeFromAStrangerShowsTheBannerButNoLine)
{
    Receive(Chat(3, "server", "maintenance soon", kStranger));
    auto* notice = dynamic_cast<NotifyUI*>(town->getChildByTag(NotifyUI::kRegistTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(town->getChildByTag(TownScene::kTagChatList), nullptr);

    // The same notice from a user in the town does add a line. Its name is "server", taken from
    // the message, not the "other" of the sender's own record.
    Receive(Chat(3, "server", "maintenance soon", kOther));
    EXPECT_EQ(Lines(), std::vector<std::string>{"server : maintenance soon"});
}

// A length above 60 reads all its bytes and keeps the whole characters of the first 60; the sender
// sequence after them is still found.
TEST_F(TownChatMsgTest, LongLinesKeepWholeCharactersOfTheirFirstSixtyBytes)
{
    // One character of three UTF-8 bytes, used to place a character boundary on or across byte 60.
    const std::string euro = "\xE2\x82\xAC";
    const struct
    {
        // With 58 letters the euro sign would end at byte 61, so it is dropped whole and 58 bytes
        // remain. With 57 it ends exactly at 60 and stays. The two trailing letters are cut in
        // both cases.
        const char* name;
        std::string text, kept;
    } cases[] = {
        {"75 ASCII bytes", std::string(75, 'a'), std::string(60, 'a')},
        {"a three-byte character across byte 60", std::string(58, 'b') + euro + "cc", std::string(58, 'b')},
        {"a three-byte character ending at byte 60", std::string(57, 'c') + euro + "dd",
         std::string(57, 'c') + euro},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sender follows the text, so stopping at byte 60 would make leftover text bytes read
        // as the sequence. The line appearing under kOther proves the whole text was consumed.
        Receive(Chat(0, "other", c.text, kOther));
        EXPECT_EQ(BalloonText(*other), c.kept);
        ASSERT_FALSE(Lines().empty());
        // The list is not emptied between cases, so only the newest line is compared.
        EXPECT_EQ(Lines().back(), "other : " + c.kept);
    }
    EXPECT_TRUE(town->errors.empty());
}

TEST_F(TownChatMsgTest, AnEmptyNicknameBecomesTheDefaultOne)
{
    Receive(Chat(0, "", "who am i", kOther));
    EXPECT_EQ(Lines(), std::vector<std::string>{"no name : who am i"});
}

// The excluded list silences a user's new lines and balloons, and the taps on the older ones.
TEST_F(TownChatMsgTest, AnExcludedSenderIsNeitherListedNorShownNorOpened)
{
    Receive(Chat(0, "other", "before", kOther));
    ASSERT_EQ(List()->getItemCount(), 1u);
    LineButton(0)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(Count("UserInfo.SetUserSeq(2002)"), 1) << "a tap on a line opens its sender's information";

    // The exclusion starts after one line is already listed, so the test covers both a new message
    // and a tap on the old row.
    me->vecIgnoreUsers.push_back(kOther);
    // The first line showed the balloon and the first tap was recorded; both are cleared so that
    // what follows can only come from after the exclusion.
    Balloon(*other)->setVisible(false);
    Calls().clear();
    Receive(Chat(0, "other", "after", kOther));
    EXPECT_EQ(List()->getItemCount(), 1u);
    EXPECT_FALSE(BalloonShown(*other));
    LineButton(0)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(Count("UserInfo.SetUserSeq(2002)"), 0);
}

TEST_F(TownChatMsgTest, TheListKeepsTheLatestThirtyLines)
{
    for (int i = 1; i <= 31; ++i)
        Receive(Chat(0, "other", "line " + std::to_string(i), kOther));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front(), "other : line 2");
    EXPECT_EQ(lines.back(), "other : line 31");
}

// A second line within 4 s restarts the balloon's time.
TEST_F(TownChatMsgTest, TheBalloonShowsTheLatestLineForFourSeconds)
{
    Receive(Chat(0, "other", "first", kOther));
    // Thirty frames of 0.1 s make 3 s, so the second line arrives while the first balloon is still
    // up. Without a restart the balloon would be gone 1 s later, and the next visibility check
    // would fail.
    rig.AdvanceFrames(30, 0.1f);
    EXPECT_TRUE(BalloonShown(*other));
    Receive(Chat(0, "other", "second", kOther));
    EXPECT_EQ(BalloonText(*other), "second");
    rig.AdvanceFrames(30, 0.1f);
    EXPECT_TRUE(BalloonShown(*other)) << "7 s after the first line, 3 s after the second";
    // Twelve more frames bring the time since the second line to 4.2 s, just past the limit.
    rig.AdvanceFrames(12, 0.1f);
    EXPECT_FALSE(BalloonShown(*other));
}

// ---- Communication (75) ----

TEST_F(TownChatMsgTest, AnEmoticonShowsAndFadesOverThreeSeconds)
{
    // The bubble and its two parts already exist on the model; the message only makes them opaque
    // and starts the fade.
    pf::SceneNode* bubble = other->pCharModel->getChildByTag(TownScene::kTagEmoticon);
    auto* picture = dynamic_cast<pf::ImageNode*>(bubble->getChildByTag(1));
    pf::SceneNode* frame = bubble->getChildByTag(2);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(frame, nullptr);
    Receive(Communication(kOther, 0, 0, 1));
    EXPECT_EQ(picture->getOpacity(), 255);
    // The frame starts less opaque than the picture, at 200 rather than 255, yet both must reach 0
    // by the same time.
    EXPECT_EQ(frame->getOpacity(), 200);
    // 3.1 s, one frame beyond the fade, so rounding in the summed frame times does not matter.
    rig.AdvanceFrames(31, 0.1f);
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(frame->getOpacity(), 0);
    EXPECT_TRUE(town->errors.empty());
}

// A motion or a spray first ends a balloon ride; the local rider's HUD leaves its balloon mode.
TEST_F(TownChatMsgTest, AMotionOrASprayEndsABalloonRideFirst)
{
    for (std::uint8_t kind : {1, 2})
        for (UserInfor* rider : {me, other})
        {
            SCOPED_TRACE(std::to_string(kind) + (rider == me ? " mine" : " other's"));
            PacketWriter ride;
            ride.U8(141).U8(1).U32(rider->uUserSeq).U8(2).I32(10).I32(20).I32(30).I32(200);
            Receive(ride);
            // Confirms that the ride really began; without it the later check that the ride is
            // over would pass even if the ride message had done nothing.
            ASSERT_TRUE(UtilChar::IsToyState(*rider, kBalloon));
            // Drops anything the ride reported, so the final check covers the motion or spray
            // alone.
            town->errors.clear();
            PacketWriter w = Communication(rider->uUserSeq, kind, 0, 1);
            if (kind == 2)
                for (int i = 0; i < 16; ++i)
                    w.F32(i == 0 || i == 5 || i == 10 || i == 15 ? 1.0f : 0.0f);
            Receive(w);
            EXPECT_FALSE(UtilChar::IsToyState(*rider, kBalloon));
            EXPECT_TRUE(town->errors.empty());
        }
}

// A motion takes the pogo stick away first; the local rider's HUD switches its pogo icon off.
TEST_F(TownChatMsgTest, AMotionEndsAPogoRide)
{
    for (UserInfor* rider : {me, other})
    {
        SCOPED_TRACE(rider == me ? "mine" : "other's");
        PacketWriter ride;
        // The pogo ride, toy 3, ends after the toy byte, whereas the balloon ride above carries
        // four more integers.
        ride.U8(141).U8(1).U32(rider->uUserSeq).U8(3);
        Receive(ride);
        ASSERT_TRUE(UtilChar::IsToyState(*rider, static_cast<TAG_TOY>(3)));
        // Clears the HUD calls made when the ride began, so the count below belongs to the motion.
        Calls().clear();
        Receive(Communication(rider->uUserSeq, 1, 0, 1));
        EXPECT_FALSE(UtilChar::IsToyState(*rider, static_cast<TAG_TOY>(3)));
        // The icon belongs to the local player's HUD, so another user's pogo ride ending must not
        // touch it.
        EXPECT_EQ(Count("HUD.SetJumpingStickIcon(0)"), rider == me ? 1 : 0);
    }
}

TEST_F(TownChatMsgTest, CommunicationForAStrangerOrOfAnotherKindDoesNothing)
{
    // The ride serves as a witness: a motion or spray for kOther would end it, so its survival
    // shows that neither message was acted on. Kind 3 lies just past the known kinds 0 to 2.
    PacketWriter ride;
    ride.U8(141).U8(1).U32(kOther).U8(2).I32(10).I32(20).I32(30).I32(200);
    Receive(ride);
    Receive(Communication(kStranger, 1, 0, 1));
    Receive(Communication(kOther, 3, 0, 1));
    EXPECT_TRUE(UtilChar::IsToyState(*other, kBalloon));
}

// ---- Invitations (76, 79) ----

TEST_F(TownChatMsgTest, AFriendRoomInvitationDropsItsPanelIn)
{
    Receive(FriendRoomInvite(kOther, "host"));
    auto* panel = dynamic_cast<pf::NineSliceImage*>(town->getChildByTag(25));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getLocalZOrder(), 20000);
    EXPECT_EQ(Cloud::GameData::GetFriendRoomInviteUserSequence(), kOther);
    auto* name = dynamic_cast<pf::Label*>(panel->getChildByTag(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "host");
    EXPECT_EQ(name->getPosition().x, 10.0f + 40.0f + 5.0f);

    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // Read before a frame has run, so this is the starting point of the drop. After 2.1 s the
    // panel rests centred at the top edge, 100 units lower.
    EXPECT_EQ(panel->getPosition().y, origin.y + visible.height + 100.0f) << "just above the screen";
    rig.AdvanceFrames(21, 0.1f);
    EXPECT_FLOAT_EQ(panel->getPosition().x, origin.x + visible.width / 2.0f);
    EXPECT_FLOAT_EQ(panel->getPosition().y, origin.y + visible.height);

    // A second one while it shows: the latest inviter, no new drop.
    Receive(FriendRoomInvite(kStranger, ""));
    EXPECT_EQ(Cloud::GameData::GetFriendRoomInviteUserSequence(), kStranger);
    // The label fetched before is read again, which shows that the panel is reused and its name
    // rewritten; an empty name gets the default.
    EXPECT_EQ(name->getString(), "no name");
    EXPECT_FLOAT_EQ(panel->getPosition().y, origin.y + visible.height);
}

TEST_F(TownChatMsgTest, AFriendRoomInvitationDuringTheClanMatchWindowIsDropped)
{
    mediator->Show(Tag::UIPopupClanMatch, true);
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIPopupClanMatch));
    Receive(FriendRoomInvite(kOther, "host"));
    EXPECT_EQ(town->getChildByTag(25), nullptr);
    // A dropped invitation must leave no trace: neither a panel nor an inviter that a later accept
    // could pick up.
    EXPECT_EQ(Cloud::GameData::GetFriendRoomInviteUserSequence(), 0u);
    Receive(PartyInvite(0, kOther, "leader"));
    EXPECT_EQ(town->getChildByTag(TownScene::kTagPartyInvite), nullptr);
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
    EXPECT_TRUE(town->errors.empty()) << "dropped unread";
}

// The icons and the kept kind of each party kind; a second invitation while the panel shows changes
// them and the name without a new drop.
TEST_F(TownChatMsgTest, PartyInvitationIconsByKind)
{
    // Kinds 0, 1 and 4 have an icon each. Others, here 2 and -3, fall back to kind 0 both in the
    // icon shown and in the kept value.
    const struct
    {
        std::int32_t kind;
        bool icon0, icon1, icon7;
        std::intptr_t kept;
    } cases[] = {
        {0, true, false, false, 0}, {1, false, true, false, 1},  {4, false, false, true, 4},
        {2, true, false, false, 0}, {-3, true, false, false, 0},
    };
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // Raised before each send, so the first inviter is 5001 and a sequence left from the previous
    // case cannot match. None of these users is added to the town, so an inviter need not be in
    // it.
    std::uint32_t inviter = 5000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Receive(PartyInvite(c.kind, ++inviter, "leader" + std::to_string(c.kind)));
        auto* panel = town->getChildByTag(TownScene::kTagPartyInvite);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), inviter);
        EXPECT_EQ(panel->getChildByTag(0)->isVisible(), c.icon0);
        EXPECT_EQ(panel->getChildByTag(1)->isVisible(), c.icon1);
        EXPECT_EQ(panel->getChildByTag(7)->isVisible(), c.icon7);
        // The panel keeps the kind as an integer inside its user-data pointer. It is a value to
        // convert back, not an address to follow.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(panel->getUserData()), c.kept);
        auto* name = dynamic_cast<pf::Label*>(panel->getChildByTag(3));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "leader" + std::to_string(c.kind));
        // Only the first case creates the panel and waits for the drop. The later ones run no
        // frames, so a restarted drop would show at once as a position 100 units too high.
        if (c.kind == 0)
        {
            EXPECT_EQ(panel->getPosition().y, origin.y + visible.height + 100.0f);
            EXPECT_EQ(name->getPosition().x, 10.0f + 52.5f + 5.0f);
            rig.AdvanceFrames(21, 0.1f);
        }
        EXPECT_FLOAT_EQ(panel->getPosition().y, origin.y + visible.height) << "no new drop";
    }
    // Hidden, it drops in again.
    town->getChildByTag(TownScene::kTagPartyInvite)->setVisible(false);
    Receive(PartyInvite(0, 6000, "again"));
    EXPECT_EQ(town->getChildByTag(TownScene::kTagPartyInvite)->getPosition().y,
              origin.y + visible.height + 100.0f);
}

// The guards of both invitations under a battle on top of the town and under the party panel, which
// accepting a party invitation drops in.
TEST_F(TownChatMsgTest, InvitationGuardsUnderABattleAndThePartyPanel)
{
    // Any battle blocks friend-room invitations, while party invitations are blocked only in a
    // battle-royale or league match. The last row shows that those flags count for nothing without
    // a battle.
    const struct
    {
        const char* name;
        bool battle, royal, league;
        bool friendRoom, party;
    } cases[] = {
        {"a battle", true, false, false, false, true},
        {"a battle-royale match", true, true, false, false, false},
        {"a league match", true, false, true, false, false},
        {"the flags without a battle", false, true, true, true, true},
    };
    pf::Ref<GameScene> battle(new GameScene());
    // Gives up the count from new, leaving the reference as the sole owner. The battle then
    // outlives the loop that lends it to the map data.
    battle->release();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int tag : {25, TownScene::kTagPartyInvite})
            if (pf::SceneNode* panel = town->getChildByTag(tag))
                panel->removeFromParent();
        // Panels and sequences are both cleared, since either one left from the previous case
        // would look like an accepted invitation.
        Cloud::GameData::SetFriendRoomInviteUserSequence(0);
        Cloud::GameData::SetPartyInviteUserSequence(0);
        Cloud::MapData::SetGameScene(c.battle ? battle.get() : nullptr);
        Cloud::GameData::SetIsPlayingBattleRoyal(c.royal);
        Cloud::GameData::SetIsPlayingLeagueMatch(c.league);
        Receive(FriendRoomInvite(kOther, "host"));
        Receive(PartyInvite(1, kOther, "leader"));
        // Undone before the checks, so that the next case and the steps after the loop do not run
        // under this battle.
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::GameData::SetIsPlayingBattleRoyal(false);
        Cloud::GameData::SetIsPlayingLeagueMatch(false);
        EXPECT_EQ(town->getChildByTag(25) != nullptr, c.friendRoom);
        EXPECT_EQ(Cloud::GameData::GetFriendRoomInviteUserSequence(), c.friendRoom ? kOther : 0u);
        EXPECT_EQ(town->getChildByTag(TownScene::kTagPartyInvite) != nullptr, c.party);
        EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), c.party ? kOther : 0u);
    }

    // Accepted through its button, a bomb-mode invitation leaves the party panel with the bomb icon.
    Receive(PartyInvite(4, kOther, "bomber"));
    // The last case left this panel showing, so the kind 4 message updated it in place, including
    // the kept kind that accepting passes on.
    pf::SceneNode* invitation = town->getChildByTag(TownScene::kTagPartyInvite);
    pf::Button* accept = nullptr;
    // There is no early exit, so the last button found wins; the reject test stops at the first
    // one instead. Both depend on the order in which the panel's buttons were added.
    for (pf::SceneNode* child : invitation->getChildren())
        if (auto* button = dynamic_cast<pf::Button*>(child))
            accept = button; // the second button is the accept one
    ASSERT_NE(accept, nullptr);
    accept->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(invitation->isVisible());
    pf::SceneNode* party = town->getChildByTag(TownScene::kTagPartyBanner);
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(party->isVisible());
    EXPECT_TRUE(party->getChildByTag(7)->isVisible());
    // Accepting makes the inviter the party master.
    EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kOther);

    // While it shows, a friend-room invitation is dropped.
    town->getChildByTag(25)->removeFromParent();
    // The last case of the loop left kOther here, so it is cleared to make the 0 below meaningful.
    Cloud::GameData::SetFriendRoomInviteUserSequence(0);
    Receive(FriendRoomInvite(kStranger, "host"));
    EXPECT_EQ(town->getChildByTag(25), nullptr);
    EXPECT_EQ(Cloud::GameData::GetFriendRoomInviteUserSequence(), 0u);
}

// The reject buttons hide their panels.
TEST_F(TownChatMsgTest, TheRejectButtonsHideThePanels)
{
    Receive(FriendRoomInvite(kOther, "host"));
    Receive(PartyInvite(0, kOther, "leader"));
    for (int tag : {25, TownScene::kTagPartyInvite})
    {
        SCOPED_TRACE(tag);
        pf::SceneNode* panel = town->getChildByTag(tag);
        pf::Button* reject = nullptr;
        // Once a button is found, later ones are skipped, which picks reject over accept in both
        // panels.
        for (pf::SceneNode* child : panel->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child); button && !reject)
                reject = button;
        ASSERT_NE(reject, nullptr);
        reject->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_FALSE(panel->isVisible());
    }
    // Rejecting a party invitation also forgets its inviter, not just the panel.
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
}

// A bomb-mode invitation while the friends window shows is dropped after its kind.
TEST_F(TownChatMsgTest, ABombInvitationWhileTheFriendsWindowShowsIsIgnored)
{
    mediator->GetValidUI<IUserInterface>(Tag::UIPopupLobbyFriend)->Show(true);
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIPopupLobbyFriend));
    Receive(PartyInvite(4, kOther, "bomber"));
    EXPECT_EQ(town->getChildByTag(TownScene::kTagPartyInvite), nullptr);
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
    // With the same window still open, a kind 0 invitation gets through, so the guard concerns
    // bomb mode and not the window alone.
    Receive(PartyInvite(0, kOther, "leader"));
    ASSERT_NE(town->getChildByTag(TownScene::kTagPartyInvite), nullptr);
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), kOther);
}

// ---- A party member joins (80) ----

TEST_F(TownChatMsgTest, APartyMemberTakesTheFirstFreeSlotOnce)
{
    MyClientData& account = *Common::GetMyClientData();
    // A friend record for the joining user, with distinct values that can be traced into the party
    // slot.
    FriendInfo pal{};
    pal.uUserSeq = kOther;
    pal.btCountry = 9;
    pal.uGuildNo = 77;
    pal.btMarkVersion = 3;
    account.vecFriends.push_back(pal);
    // The local player takes slot 0, which makes slot 1 the first free one.
    account.stParty[0].uUserSeq = kMe;
    mediator->GetValidUI<IUserInterface>(Tag::UIPopupLobbyFriend)->Show(true);
    Calls().clear();

    Receive(PartyJoin(kOther, "pal"));
    const PartyMember& slot = account.stParty[1];
    EXPECT_EQ(slot.uUserSeq, kOther);
    EXPECT_EQ(slot.btFlag, 1);
    EXPECT_STREQ(slot.szNickname, "pal");
    // Country, guild number and guild byte are absent from the message; 9, 77 and 3 come from the
    // friend record with the same sequence.
    EXPECT_EQ(slot.btCountry, 9);
    EXPECT_EQ(slot.uGuildNo, 77u);
    EXPECT_EQ(slot.btGuildByte, 3);
    EXPECT_TRUE(account.bPartyMatching);
    EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kMe);
    EXPECT_EQ(Count("Friend.UpdateTeamList"), 1);

    // Already in a slot: only the refresh and the master.
    Cloud::GameData::SetPartyMasterUserSequence(0);
    Receive(PartyJoin(kOther, "renamed"));
    // A repeated join keeps the stored name and takes no second slot, yet still refreshes the list
    // and sets the master again.
    EXPECT_STREQ(account.stParty[1].szNickname, "pal");
    EXPECT_EQ(account.stParty[2].uUserSeq, 0u);
    EXPECT_EQ(Count("Friend.UpdateTeamList"), 2);
    EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kMe);

    // A full party stores nobody; sequence 0 is ignored.
    for (unsigned int i = 2; i < 5; ++i)
        account.stParty[i].uUserSeq = 100 + i;
    // Slots 2 to 4 now hold 102, 103 and 104, so no slot is free. The refresh still happens and
    // the count reaches 3, while sequence 0 returns before it.
    Receive(PartyJoin(kStranger, "late"));
    for (const PartyMember& m : account.stParty)
        EXPECT_NE(m.uUserSeq, kStranger);
    EXPECT_EQ(Count("Friend.UpdateTeamList"), 3);
    Receive(PartyJoin(0, "nobody"));
    EXPECT_EQ(Count("Friend.UpdateTeamList"), 3);
}

// ---- Results (87, 222) ----

TEST_F(TownChatMsgTest, ResultsGoToTheFriendsWindowAndTheInteractionMenu)
{
    PacketWriter notice;
    notice.U8(87).U8(4);
    // The result is dropped rather than kept for later: showing the window does not deliver it, so
    // the same message has to be sent again.
    Receive(notice);
    EXPECT_EQ(Count("Friend.InviteToTeamResult(4)"), 0) << "the friends window is not shown";
    mediator->GetValidUI<IUserInterface>(Tag::UIPopupLobbyFriend)->Show(true);
    Receive(notice);
    EXPECT_EQ(Count("Friend.InviteToTeamResult(4)"), 1);

    PacketWriter interaction;
    interaction.U8(222).U8(2);
    Receive(interaction);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));
}

// ---- Short messages ----

TEST_F(TownChatMsgTest, ShortMessagesReportTheFieldThatDoesNotFit)
{
    // The sixteen floats complete the spray, so the sweep also covers a message cut short inside
    // its matrix.
    PacketWriter spray = Communication(kOther, 2, 0, 1);
    for (int i = 0; i < 16; ++i)
        spray.F32(0.0f);
    const std::vector<towntest::SweepCase> cases = {
        {"chat", Chat(0, "other", "hello", kOther).Bytes(), nullptr, nullptr},
        {"spray", spray.Bytes(), nullptr, nullptr},
        {"friend room", FriendRoomInvite(kOther, "host").Bytes(), nullptr, nullptr},
        {"party", PartyInvite(1, kOther, "leader").Bytes(), nullptr, nullptr},
        {"join", PartyJoin(kOther, "pal").Bytes(),
         [](towntest::TownDispatchFixture&)
         {
             // Joining fills a party slot, and a sequence already stored takes the shorter path
             // for known members. Emptying the slots lets the join store its member again.
             for (PartyMember& m : Common::GetMyClientData()->stParty)
                 m = PartyMember{};
         },
         nullptr},
        {"friend notice", {87, 1}, nullptr, nullptr},
        {"interaction", {222, 1}, nullptr, nullptr},
    };
    for (const auto& c : cases)
        RunSweep(c);
}
