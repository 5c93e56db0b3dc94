// The host online: the game-mode window's room search asks the game server for the room (message 60,
// stage type 1), the server's match start in friend-match mode and its room answer show the room in
// the battle with its two players, the master's map arrow sends the new choice, and the server's
// start counts down from 5 and starts play.
#include "OnlineTownFixture.h"

#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Social/FMatchMgr.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Social/PlayerSlotUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::PacketWriter;
using testsupport::TestLoginRoad;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kRoom = 4711;

testsupport::LoginSnapshot Account()
{
    testsupport::LoginSnapshot account;
    account.joinToday = 1;
    // The account is the room's master and the match's local player.
    account.userSeq = testsupport::TestLoginRoad::kUserSeq;
    return account;
}

// A whole tap within one frame. The assertion returns from this helper only, so after a null
// widget the test itself runs on and fails at a later check.
void Tap(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

// The room counts as shown only when the battle is the layer of the running scene and the room is
// displayed. Null therefore means either not there yet or closed again, and the test uses it for
// both.
UIFriendModeRoom* ShownRoom()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr || host == nullptr || host->GetLayer() != battle)
        return nullptr;
    UIFriendModeRoom* room = battle->GetUIFriendModeRoom();
    return room != nullptr && room->IsDisplayed() ? room : nullptr;
}

class OnlineFriendMatchTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineFriendMatchTest() : OnlineTownFixture("pffmatch", "fmatch-key", Account()) {}

    // The client's bodies of that opcode since the last look.
    std::vector<Bytes> Take(std::uint8_t opcode)
    {
        std::vector<Bytes> out;
        const auto& bodies = m_road.Game().Bodies();
        // The position also moves past bodies of other opcodes, so a later call for one of those
        // no longer finds them. Empty bodies are skipped before their first byte is read.
        for (; m_read < bodies.size(); ++m_read)
            if (!bodies[m_read].empty() && bodies[m_read][0] == opcode)
                out.push_back(bodies[m_read]);
        return out;
    }
    // The match start in friend-match mode with the local player as the room master, then the two
    // players in room slots 0 and 1.
    bool StartRoom()
    {
        PacketWriter start = TestLoginRoad::MatchStartHead(0, 1, 4, 7);
        start.U8(0);
        Bytes head = start.Bytes();
        // Writes the user number over bytes 5 to 8, low byte first: 0x01020304 would become 04 03
        // 02 01. The head has to be at least nine bytes long for this.
        for (int i = 0; i < 4; ++i)
            head[5 + i] = static_cast<std::uint8_t>(TestLoginRoad::kUserSeq >> (8 * i));
        PacketWriter users;
        users.U8(7).U8(2);
        TestLoginRoad::WriteMatchUser(users, TestLoginRoad::kUserSeq, 3, 0, 0, "Roadie", "");
        TestLoginRoad::WriteMatchUser(users, TestLoginRoad::kRival, 5, 1, 1, "Rival", "");
        // The start goes out first, and the users follow only if it could be sent.
        return m_road.Game().Reply(head, true) && m_road.Game().Reply(users.Bytes(), true);
    }

    // Index of the first body Take has not looked at yet.
    std::size_t m_read = 0;
};

TEST_F(OnlineFriendMatchTest, FromTheRoomSearchToTheRoomAndThroughTheCountdownIntoPlay)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", 4000), error)) << error;
    host.SetWallClockPacing(false);

    enum Step
    {
        kTown,
        kJoin,
        kRoom,
        kMapSent,
        kCountdown,
        kPlay,
        kDone
    } step = kTown;
    Bytes join;
    std::string master, rival;
    Bytes choice;
    bool countdown = false;
    long long countdownFrame = 0, playFrame = 0;
    // Counts the waiting frames of all steps together and is never reset, so 3000 is the limit for
    // the whole road from the town to play.
    int after = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            switch (step)
            {
            case kTown:
                // Frames before the town runs are not counted in after.
                if (!TownRuns())
                    return true;
                // The result is dropped on purpose: it moves past earlier messages, so what kJoin
                // finds was sent after this point.
                Take(60);
                // Showing the window and tapping its button are repeated each frame until the
                // search window is up.
                TownScene::mediator->Show(UITag::Town::UIPopupSelectGameMode, true);
                if (auto* modes = TownScene::mediator->GetValidUI<UIPopupSelectGameMode>(
                        UITag::Town::UIPopupSelectGameMode))
                    Tap(modes->Get<pf::Button>("FMatchLeft"));
                if (auto* search = dynamic_cast<UIPopupPhoneSearch*>(RunningTown()->getChildByTag(8));
                    search != nullptr && search->IsDisplayed())
                {
                    search->Get<pf::TextInput>("SearchEditBox")->keyboardTyped(std::to_string(kRoom));
                    search->Get<pf::Button>("OKButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                    step = kJoin;
                }
                return ++after < 3000;
            case kJoin:
                // If several requests have arrived, the last one is kept.
                for (const Bytes& body : Take(60))
                    join = body;
                if (join.empty())
                    return ++after < 3000;
                EXPECT_TRUE(StartRoom());
                step = kRoom;
                return true;
            case kRoom:
                // The answer waits until the room is on the screen and the match is in mode 7, so
                // that there is a room to receive it.
                if (ShownRoom() == nullptr || Cloud::MapData::GetMode() != 7)
                    return ++after < 3000;
                // The join answer: map 4 in team death match, no slot locked.
                EXPECT_TRUE(m_road.Game().Reply(Bytes{194, 0, 4, 0, 0}, true));
                step = kMapSent;
                return true;
            case kMapSent:
                // ShownRoom is tested first because the other conditions go through its pointer.
                // Map and second player come from different messages, so both have to be in place
                // before the slots are read.
                if (ShownRoom() == nullptr || ShownRoom()->GetCurrentMap() != 4 ||
                    ShownRoom()->GetSlot(1)->GetStatus() != PlayerSlotUI::SLOT_PLAYER)
                    return ++after < 3000;
                // The names are copied now, since the server's start closes the room before the
                // checks at the end.
                master = ShownRoom()->GetSlot(0)->GetNameLabel()->getString();
                rival = ShownRoom()->GetSlot(1)->GetNameLabel()->getString();
                EXPECT_EQ(ShownRoom()->GetSlot(0)->GetStatus(), PlayerSlotUI::SLOT_MASTER);
                // Moves past earlier choices, so the one found next comes from the arrow.
                Take(216);
                Tap(ShownRoom()->Get<pf::Button>("NextMap"));
                // The choice reaches the server on a later pump.
                step = kCountdown;
                return true;
            case kCountdown:
                for (const Bytes& body : Take(216))
                    choice = body;
                if (choice.empty())
                    return ++after < 3000;
                // The start is sent only once the choice has arrived, because it closes the room
                // that holds the arrow.
                EXPECT_TRUE(m_road.Game().Reply(Bytes{195, 1, 4, 1}, true));
                step = kPlay;
                return true;
            case kPlay:
                // Runs until the countdown label is first seen, and its checks are made once, on
                // that frame. Looking every frame is what catches the label while it still reads
                // 5.
                if (!countdown)
                {
                    GameScene* battle = Cloud::MapData::GetGameScene();
                    auto* label =
                        battle != nullptr
                            ? dynamic_cast<pf::Label*>(battle->getChildByTag(UI::CountdownFMatchStart::kTag))
                            : nullptr;
                    if (label == nullptr)
                        return ++after < 3000;
                    countdown = true;
                    countdownFrame = frame;
                    EXPECT_EQ(label->getString(), "5");
                    EXPECT_EQ(ShownRoom(), nullptr) << "the start closes the room";
                    // The mode stays 7 during the countdown; its change to 1 is what marks the
                    // start of play below.
                    EXPECT_EQ(Cloud::MapData::GetMode(), 7);
                }
                if (Cloud::MapData::GetMode() != 1)
                    return ++after < 3000;
                playFrame = frame;
                step = kDone;
                return false;
            default:
                return false;
            }
        });
    const auto s = host.Run();
    // Does not stop the test, so a run that ended early still reports which of the later values
    // are missing.
    EXPECT_EQ(step, kDone) << HeadlessHost::Describe(s);
    // The checks below read up to index 6.
    ASSERT_GE(join.size(), 7u);
    EXPECT_EQ(join[2], 1) << "stage type 1: a friend-match room";
    EXPECT_EQ(join[3] | join[4] << 8 | join[5] << 16 | join[6] << 24, static_cast<int>(kRoom));
    EXPECT_EQ(master, "Roadie");
    EXPECT_EQ(rival, "Rival");
    // Map 4 of mode 1 steps to map 1: choice 5.
    EXPECT_EQ(choice, (Bytes{216, 0, 5}));
    EXPECT_TRUE(countdown);
    // Play starts 5 s after the countdown appears (4.5 s, the loading screen, 0.5 s).
    ASSERT_GT(s.frames, 0);
    // Turns the frames between countdown and play into seconds by the run's average frame length:
    // 300 frames apart in a run of 1200 frames and 20 seconds give 300 * 20 / 1200 = 5. The frame
    // count is asserted first because it is the divisor. If play never started, playFrame is still
    // 0 and the result cannot come near 5.
    const double seconds =
        static_cast<double>(playFrame - countdownFrame) * s.seconds / static_cast<double>(s.frames);
    EXPECT_NEAR(seconds, 5.0, 0.2) << HeadlessHost::Describe(s);
}

} // namespace
