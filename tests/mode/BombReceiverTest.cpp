// The bomb mode's messages (opcode 230) as the title receiver hands them on: what each sub-opcode
// stores and asks of the overlay, what needs a battle or the town, short fields, and bad row or site
// bytes.
#include "Mode/ModeReceivers.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"
#include "UI/Game/UIBombMode.h"
#include "support/PacketWriter.h"
#include "ui/TownFixture.h"
#include "ui/TownSpies.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Both Send helpers put this byte in front of the body, so every PacketWriter body below starts at
// the sub-opcode. The same number is the second half of error strings such as "22/230".
constexpr std::uint8_t kOpBomb = 230;
// Teams() puts 500 to 502 into row 0 and 600 into row 1. Tests use 999 for an id that belongs to
// nobody.
constexpr std::uint32_t kMe = 500;
constexpr std::uint32_t kMate = 501;
constexpr std::uint32_t kBot = 502;
constexpr std::uint32_t kFoe = 600;

// The spy overlay and the spy battle write to this one list, so a test can check the order of
// calls across both, for example "Motion 501 1" before "Score". It outlives a single test, which
// is why SetUp and TearDown clear it.
std::vector<std::string> g_calls;

// Most overrides only record the call and leave the real overlay code out, so no loaded layout is
// needed. ChangeStep and UpdateChatting also run the base method, because tests look at the
// results as well as at the call.
class SpyOverlay : public UIBombMode
{
public:
    void ChangeStep(unsigned char step) override
    {
        UIBombMode::ChangeStep(step);
        // std::to_string takes the unsigned char as an integer, so step 5 is logged as "5" and not
        // as a control character.
        g_calls.push_back("ChangeStep " + std::to_string(step));
    }
    void UpdateSelectCharacter(unsigned char slot, unsigned char hero, unsigned char previous) override
    {
        g_calls.push_back("SelectCharacter " + std::to_string(slot) + " " + std::to_string(hero) + " " +
                          std::to_string(previous));
    }
    void UpdateInfoCharSprite(unsigned char slot, unsigned char hero) override
    {
        g_calls.push_back("InfoCharSprite " + std::to_string(slot) + " " + std::to_string(hero));
    }
    void UpdateSelectWeapon(unsigned int seq) override
    {
        g_calls.push_back("SelectWeapon " + std::to_string(seq));
    }
    void UpdateWaitingCombatLayer() override { g_calls.push_back("WaitingCombat"); }
    void UpdateScore() override { g_calls.push_back("Score"); }
    void ResetInfo() override { g_calls.push_back("ResetInfo"); }
    void ResetBombOwnerSprite() override { g_calls.push_back("ResetOwnerSprite"); }
    void UpdateBombOwnerSprite(unsigned char slot) override
    {
        g_calls.push_back("OwnerSprite " + std::to_string(slot));
    }
    void HideInCombatBombOwnerSprite() override { g_calls.push_back("HideOwnerSprite"); }
    void RunBombTimer() override { g_calls.push_back("RunBombTimer"); }
    void StopBombTimer() override { g_calls.push_back("StopBombTimer"); }
    void ShowNoticeMessage(unsigned char kind, float seconds) override
    {
        // The seconds are cut to a whole number, so a notice of 3.0 seconds reads "Notice 2 3" for
        // kind 2.
        g_calls.push_back("Notice " + std::to_string(kind) + " " + std::to_string(int(seconds)));
    }
    void UpdateChatting(unsigned int seq, const std::string& text, unsigned char kind, bool typed) override
    {
        UIBombMode::UpdateChatting(seq, text, kind, typed);
        // Only the byte count of the text is logged, which shows whether a full field arrived
        // whole. The text itself is compared through GetChatLines().
        g_calls.push_back("Chat " + std::to_string(seq) + " " + std::to_string(text.size()) + " " +
                          std::to_string(kind));
    }
};

// A battle scene whose overlay pointer is made public, so that WithGame() can plug in the spy.
// Errors go to a list of their own and so never disturb the comparisons of g_calls.
class SpyGame : public GameScene
{
public:
    using GameScene::m_pUIBombMode;
    void OnError(std::uint64_t code, int opcode) override
    {
        errors.push_back(std::to_string(code) + "/" + std::to_string(opcode));
    }
    void OnMotion(UserInfor* user, int motion, bool, float) override
    {
        // The user is dereferenced, so a handler has to look the user up and skip the call when
        // there is none. The last two arguments are not recorded.
        g_calls.push_back("Motion " + std::to_string(user->uUserSeq) + " " + std::to_string(motion));
    }
    std::vector<std::string> errors;
};

// One team member as the test messages describe it. The hero is written by Long() alone; Short()
// ignores it, so its callers pass 0.
struct Member
{
    std::uint32_t seq;
    std::uint8_t kind;
    std::string name;
    std::uint8_t hero;
};

// Short form (sub 2): no choices.
PacketWriter& Short(PacketWriter& w, const Member& m)
{
    // An entry takes 4 + 1 + 37 + 37 + 1 + 1 = 81 bytes. The 9 is expected back as m_btExtra and
    // the closing 1 as m_bShowDeath. Entries follow each other without a separator, so one wrong
    // width would shift every later member.
    return w.U32(m.seq).U8(m.kind).FixedText(m.name, 37).FixedText("Clan", 37).U8(9).U8(1);
}
// Long form (sub 7).
PacketWriter& Long(PacketWriter& w, const Member& m)
{
    // Four bytes longer than the short form, 85 in all: the hero and three equipment bytes stand
    // between the extra byte and the closing flag. 11 is expected back as the primary and 12 as
    // the secondary.
    return w.U32(m.seq)
        .U8(m.kind)
        .FixedText(m.name, 37)
        .FixedText("Clan", 37)
        .U8(9)
        .U8(m.hero)
        .U8(11)
        .U8(12)
        .U8(13)
        .U8(1);
}

// Each test starts with a title scene and no battle; it calls WithGame() when it needs one and
// Teams() when it needs members. Messages go through the title's OnReceive, so the routing before
// the receiver is tested too.
class BombReceiverTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends SetUp and the test body is skipped, so the tests can use title
    // without checking it. TearDown still runs.
    void SetUp() override
    {
        g_calls.clear();
        Manager::Initialize();
        Common::myClientData = MyClientData{};
        Mode::Mgr::GetBomb()->ResetData();
        // A plain pointer is enough because no test of this fixture runs frames. The matching
        // fixture further down holds a Ref for that reason.
        host = LobbyScene::createScene(true);
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        // After the title scene, which fills in its own default account.
        Common::GetMyClientData()->uUserSeq = kMe;
        // Records are indexed from zero, so hero 5 has index 4. HeroPicks expects primary 31 from
        // it for hero 5, and also for hero 28, although no other record is filled here.
        GameRecord& record = Common::GetMyClientData()->stRecord[5 - 1];
        record.btWeapon1 = 31;
        record.btWeapon2 = 32;
        record.btThrow = 33;
    }
    void TearDown() override
    {
        // The shared scene pointers are cleared before game.reset() lets the battle go, so that
        // nothing can reach a destroyed scene through them.
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetTownScene(nullptr);
        UIMediatorTown::ResetTable();
        game.reset();
        Mode::Mgr::GetBomb()->ResetData();
        Common::myClientData = MyClientData{};
        Manager::Finalize();
        g_calls.clear();
    }

    // Makes a spy battle the current one. It has to run before Teams(), since the list of the own
    // row is ignored without a battle.
    void WithGame()
    {
        game = pf::Ref<SpyGame>(pf::Create<SpyGame>());
        overlay = new SpyOverlay();
        game->addChild(overlay);
        // The scene took its own reference in addChild. Giving up the one from new leaves the
        // scene as sole owner, and the overlay pointer is valid only as long as game is.
        overlay->release();
        game->m_pUIBombMode = overlay;
        Cloud::MapData::SetGameScene(game.get());
    }

    // Adds a match user, which is separate from the member record that a team list creates.
    // Handlers that move a player or change a team need this one. Type 2 is used for the bot.
    UserInfor& AddUser(std::uint32_t seq, std::uint8_t team, std::uint8_t type = 1)
    {
        UserInfor& user = *Manager::User()->AllocUser(seq);
        user.uUserSeq = seq;
        user.btTeam = team;
        user.btUserType = type;
        return user;
    }

    // Delivers one message as if it had come from the connection with this tag. Handling is
    // synchronous, so the local buffer lives long enough and results can be checked right after
    // the call.
    void Send(const PacketWriter& body, int tag = 2)
    {
        Bytes message{kOpBomb};
        message.insert(message.end(), body.Bytes().begin(), body.Bytes().end());
        title->OnReceive(tag, reinterpret_cast<const char*>(message.data()),
                         static_cast<int>(message.size()));
    }

    // My row 0 with me, a mate and a bot; the foe's row 1.
    void Teams()
    {
        PacketWriter mine;
        // Sub-opcode 2, row 0, then the member count as four bytes. The order of the entries
        // decides the slots: me 0, mate 1, bot 2.
        mine.U8(2).U8(0).U32(3);
        Short(mine, {kMe, 1, "Me", 0});
        Short(mine, {kMate, 1, "Mate", 0});
        Short(mine, {kBot, 2, "Bot", 0});
        Send(mine);
        PacketWriter other;
        other.U8(7).U8(1).U32(1);
        Long(other, {kFoe, 1, "Foe", 4});
        Send(other);
        // Whatever the two lists caused is dropped, so tests see only the calls that follow.
        g_calls.clear();
    }

    Mode::Bomb& Bomb() { return *Mode::Mgr::GetBomb(); }
    // The one-shot sounds played so far, at full gain.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> files;
        for (const auto& effect : rig.Audio().Effects())
            if (!effect.loop && effect.gain == 1.0f)
                files.push_back(effect.file);
        return files;
    }

    // Declared first, so it is built before the other members and destroyed after them, which
    // keeps the engine alive while game is released.
    pf::test::Rig rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
    pf::Ref<SpyGame> game;
    SpyOverlay* overlay = nullptr;
};

TEST_F(BombReceiverTest, HandlersAreRegisteredOnTheFirstMessage)
{
    BOMB::Receiver& receiver = BOMB::g_bombModeReceiver;
    PacketWriter step;
    step.U8(1).U8(3).U8(40);
    Send(step);
    // Sub-opcodes 1 to 27 without 9 and 12 make 25. The receiver is a global shared by all tests
    // in the process, so the count must also hold when earlier tests have already sent messages.
    EXPECT_EQ(receiver.HandlerCount(), 25u);
    EXPECT_EQ(Bomb().m_btRemainSeconds, 40) << "handled at once";
    for (int sub : {0, 9, 12, 28, 255})
        EXPECT_FALSE(receiver.IsRegistered(static_cast<std::uint8_t>(sub))) << sub;
    for (int sub : {1, 2, 8, 18, 25, 26, 27})
        EXPECT_TRUE(receiver.IsRegistered(static_cast<std::uint8_t>(sub))) << sub;
}

// Without a battle the step message keeps the seconds only; with one the overlay takes the step.
TEST_F(BombReceiverTest, StepMessage)
{
    PacketWriter step;
    step.U8(1).U8(3).U8(40);
    Send(step);
    EXPECT_EQ(Bomb().m_btRemainSeconds, 40);
    EXPECT_EQ(Bomb().m_btStep, 0);
    WithGame();
    PacketWriter next;
    next.U8(1).U8(5).U8(90);
    Send(next);
    EXPECT_EQ(Bomb().m_btStep, 5);
    EXPECT_EQ(Bomb().m_btRemainSeconds, 90);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ChangeStep 5"}));
}

// Scene-bound sub-opcodes read and change nothing without a battle.
TEST_F(BombReceiverTest, SceneBoundMessagesWaitForABattle)
{
    PacketWriter mine;
    mine.U8(2).U8(0).U32(1);
    Short(mine, {kMe, 1, "Me", 0});
    Send(mine);
    PacketWriter round;
    round.U8(18).U8(3);
    Send(round);
    PacketWriter planting;
    planting.U8(14).U8(0).I32(70);
    Send(planting);
    // All four values are those left by ResetData: no row, no members, round 1 and no progress.
    EXPECT_EQ(Bomb().m_btMyRow, Mode::Bomb::kRowUnset);
    EXPECT_EQ(Bomb().GetRow(0)->m_vecMembers.size(), 0u);
    EXPECT_EQ(Bomb().m_btRound, 1);
    EXPECT_EQ(Bomb().m_iSiteProgress[0], 0);

    // Not bound: the other team and the carrier are stored without a battle.
    PacketWriter other;
    other.U8(7).U8(1).U32(1);
    Long(other, {kFoe, 1, "Foe", 4});
    Send(other);
    PacketWriter carrier;
    carrier.U8(13).U32(kFoe);
    Send(carrier);
    ASSERT_NE(Bomb().FindMemberData(1, kFoe), nullptr);
    EXPECT_EQ(Bomb().FindMemberData(1, kFoe)->m_btHero, 4);
    EXPECT_EQ(Bomb().m_uBombOwner, kFoe);
}

TEST_F(BombReceiverTest, TeamListsAndSlots)
{
    WithGame();
    // The bot's user has to exist before the team list arrives, because the short form carries no
    // choices and the handler takes them from this record at that moment.
    UserInfor& bot = AddUser(kBot, 0, 2);
    bot.btChar = 7;
    bot.btWeapon1 = 21;
    bot.btWeapon2 = 22;
    bot.btThrow = 23;
    Teams();

    EXPECT_EQ(Bomb().m_btMyRow, 0);
    EXPECT_EQ(Bomb().m_uMySeq, kMe);
    const Mode::ClientData* me = Bomb().FindMemberData(0, kMe);
    const Mode::ClientData* mate = Bomb().FindMemberData(0, kMate);
    const Mode::ClientData* botRecord = Bomb().FindMemberData(0, kBot);
    ASSERT_TRUE(me && mate && botRecord);
    EXPECT_EQ(me->m_btSlot, 0);
    EXPECT_EQ(mate->m_btSlot, 1);
    EXPECT_EQ(botRecord->m_btSlot, 2);
    EXPECT_EQ(botRecord->m_btHero, 7) << "a bot's choices come from its user record";
    EXPECT_EQ(botRecord->m_btGrenade, 23);
    EXPECT_STREQ(me->m_szNickname, "Me");
    EXPECT_EQ(me->m_btExtra, 9);
    EXPECT_TRUE(me->m_bShowDeath);
    const Mode::ClientData* foe = Bomb().FindMemberData(1, kFoe);
    ASSERT_NE(foe, nullptr);
    EXPECT_EQ(foe->m_btRow, 1);
    EXPECT_EQ(foe->m_btSlot, 0);
    EXPECT_EQ(foe->m_btSecondary, 12);

    // A repeated team list replaces a known member's choices by zeros.
    PacketWriter pick;
    // Gives the mate choices other than zero first; otherwise the reset by the repeated list could
    // not be seen.
    pick.U8(5).U32(kMate).U8(1).U8(2).U8(3);
    Send(pick);
    EXPECT_EQ(Bomb().FindMemberData(0, kMate)->m_btPrimary, 1);
    PacketWriter again;
    again.U8(2).U8(0).U32(1);
    Short(again, {kMate, 1, "Mate", 0});
    Send(again);
    EXPECT_EQ(Bomb().FindMemberData(0, kMate)->m_btPrimary, 0);
    // The second list names one member, yet the row keeps three: a known member is updated in
    // place and those not named stay.
    EXPECT_EQ(Bomb().GetRow(0)->m_vecMembers.size(), 3u);
}

// A nickname that fills its 37 bytes stays 37 characters and does not run into the clan name.
TEST_F(BombReceiverTest, AFullNicknameStaysApartFromTheClanName)
{
    WithGame();
    PacketWriter entry;
    const std::string full(37, 'n');
    // This entry adds the foe to row 1 without an earlier team list. Its equipment bytes are 4, 5
    // and 6 after hero 3.
    entry.U8(24)
        .U8(1)
        .U32(kFoe)
        .U8(1)
        .FixedText(full, 37)
        .FixedText("Clan", 37)
        .U8(3)
        .U8(4)
        .U8(5)
        .U8(6)
        .U8(1);
    Send(entry);
    const Mode::ClientData* foe = Bomb().FindMemberData(1, kFoe);
    ASSERT_NE(foe, nullptr);
    // The 37 bytes on the wire leave no room for a terminator, so the stored name needs one more
    // byte. Without it this string would read on past the field.
    EXPECT_EQ(std::string(foe->m_szNickname), full);
    EXPECT_STREQ(foe->m_szClanName, "Clan");
    EXPECT_EQ(foe->m_btHero, 3);
    EXPECT_EQ(foe->m_btGrenade, 6);
    EXPECT_EQ(foe->m_btExtra, 0) << "the entry form has no extra byte";
    EXPECT_TRUE(foe->m_bShowDeath);
}

// The hero picks: the local player's equipment for its hero comes from the account.
TEST_F(BombReceiverTest, HeroPicks)
{
    WithGame();
    Teams();
    // The cases build on each other and must stay in this order. The last number of
    // SelectCharacter is the hero held before, so my picks give 0, then 5, then 28.
    const struct
    {
        const char* name;
        PacketWriter body;
        std::uint32_t seq;
        std::uint8_t hero;
        std::uint8_t primary;
        std::vector<std::string> calls;
    } cases[] = {
        {"mine", PacketWriter().U8(3).U32(kMe).U8(5), kMe, 5, 31, {"SelectCharacter 0 5 0"}},
        {"mate", PacketWriter().U8(3).U32(kMate).U8(6), kMate, 6, 0, {"SelectCharacter 1 6 0"}},
        {"mine again", PacketWriter().U8(3).U32(kMe).U8(28), kMe, 28, 31, {"SelectCharacter 0 28 5"}},
        {"auto, my row",
         PacketWriter().U8(25).U8(0).U32(kMate).U8(8),
         kMate,
         8,
         0,
         {"SelectCharacter 1 8 0"}},
        {"auto, other row", PacketWriter().U8(25).U8(1).U32(kFoe).U8(9), kFoe, 9, 11, {}},
        {"friend match, mine", PacketWriter().U8(4).U32(kMe).U8(5), kMe, 5, 31, {"SelectCharacter 0 5 28"}},
        {"friend match, mate", PacketWriter().U8(4).U32(kMate).U8(2), kMate, 2, 0, {"InfoCharSprite 1 2"}},
        {"stranger", PacketWriter().U8(3).U32(999).U8(2), kMate, 2, 0, {}},
    };
    // The stranger's case looks at the mate instead: hero 2 must still be there from the case
    // before, and the overlay must not be called.
    for (const auto& c : cases)
    {
        g_calls.clear();
        Send(c.body);
        const Mode::ClientData* member = Bomb().FindMemberData(c.seq == kFoe ? 1 : 0, c.seq);
        ASSERT_NE(member, nullptr) << c.name;
        EXPECT_EQ(member->m_btHero, c.hero) << c.name;
        // The mate has 0 because the short form brought no equipment. The foe keeps the 11 from
        // the long form, as a hero pick for another player leaves the equipment alone.
        EXPECT_EQ(member->m_btPrimary, c.primary) << c.name;
        EXPECT_EQ(g_calls, c.calls) << c.name;
    }
}

TEST_F(BombReceiverTest, WeaponPicks)
{
    WithGame();
    Teams();
    PacketWriter list;
    // Here the count is a single byte, unlike the four of a team list. Each entry is a player id
    // and three equipment bytes; the unknown 999 is placed between me and the mate to show where
    // the reading ends.
    list.U8(6).U8(0).U8(3).U32(kMe).U8(1).U8(2).U8(3).U32(999).U8(4).U8(5).U8(6).U32(kMate).U8(7).U8(8).U8(9);
    Send(list);
    EXPECT_EQ(Bomb().FindMemberData(0, kMe)->m_btSecondary, 2);
    EXPECT_EQ(Bomb().FindMemberData(0, kMate)->m_btPrimary, 0) << "a stranger ends the list";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SelectWeapon 500"}));
}

TEST_F(BombReceiverTest, RoundsAndCarrier)
{
    WithGame();
    AddUser(kMe, 0);
    // The win message below expects motion 1 for this user, while users whose state is left
    // untouched get motion 0 in the planting test.
    AddUser(kMate, 0).uState = 1;
    Teams();

    PacketWriter carrier;
    carrier.U8(13).U32(kMate);
    Send(carrier);
    EXPECT_EQ(Bomb().m_uBombOwner, kMate);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ResetOwnerSprite", "OwnerSprite 1"}));

    g_calls.clear();
    // Set by hand in place of a message from the site. The end of the round has to clear it and
    // send the carrier a motion.
    Bomb().m_bPlanterOnSite = true;
    PacketWriter win;
    win.U8(8).U8(1).U8(4);
    Send(win);
    EXPECT_EQ(Bomb().GetRow(1)->m_btWinCount, 1);
    EXPECT_EQ(Bomb().m_btLastRoundWinner, 1);
    EXPECT_EQ(Bomb().m_btRoundEndReason, 4);
    EXPECT_FALSE(Bomb().m_bPlanterOnSite);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Motion 501 1", "Score"}));

    PacketWriter round;
    round.U8(18).U8(2);
    Send(round);
    EXPECT_EQ(Bomb().m_btRound, 2);
    // The user began in team 0, so the new round moves it to 1. The local player's own team in the
    // mode data must follow.
    EXPECT_EQ(game->FindUser(kMe)->btTeam, 1) << "teams swap";
    EXPECT_EQ(Bomb().m_btMyTeam, 1);

    PacketWriter origin;
    origin.U8(23).U32(kMate).U8(0);
    Send(origin);
    EXPECT_EQ(game->FindUser(kMate)->btTeam, 0);

    PacketWriter init;
    init.U8(10);
    Send(init);
    // My user is in team 1 since the swap, so a plain reset to 0 would fail here.
    EXPECT_EQ(Bomb().m_btMyTeam, 1) << "from the local player's user";
    EXPECT_EQ(Bomb().m_btRound, 1);
    EXPECT_EQ(Bomb().GetRow(0)->m_vecMembers.size(), 0u);
}

TEST_F(BombReceiverTest, PlantingAndDefusing)
{
    WithGame();
    AddUser(kMe, 0);
    AddUser(kFoe, 1);
    Teams();
    Bomb().m_uBombOwner = 999; // not a user of the match
    PacketWriter planted;
    // The second byte after the sub-opcode is the site and the third the seconds left.
    planted.U8(16).U8(1).U8(1).U8(45);
    Send(planted);
    EXPECT_TRUE(Bomb().m_bPlanted);
    EXPECT_EQ(Bomb().m_btPlantedSite, 1);
    EXPECT_EQ(Bomb().m_btRemainSeconds, 45);
    EXPECT_TRUE(g_calls.empty()) << "a carrier who is no user: nothing else";

    EXPECT_TRUE(rig.Audio().Effects().empty());
    Bomb().m_uBombOwner = kMe;
    // The same message again, now with a carrier who is a user: the motion, notice, hidden owner
    // mark, timer and sound that were missing before all follow.
    Send(planted);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"Motion 500 0", "Notice 2 3", "HideOwnerSprite", "RunBombTimer"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"boom_in.ogg"}));

    g_calls.clear();
    PacketWriter touched;
    touched.U8(11).U32(kFoe).U8(1).U8(1);
    Send(touched);
    EXPECT_EQ(Bomb().m_uDefuser, kFoe);
    EXPECT_TRUE(Bomb().m_bDefuserOnSite);
    PacketWriter progress;
    // Progress is a signed number, and a negative value has to be stored with its sign.
    progress.U8(15).U8(1).I32(-30);
    Send(progress);
    EXPECT_EQ(Bomb().m_iSiteProgress[1], -30);
    PacketWriter defused;
    defused.U8(17);
    Send(defused);
    EXPECT_FALSE(Bomb().m_bDefuserOnSite);
    // The list covers all three messages since the last clear; the progress message adds nothing
    // to it.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"Motion 600 0", "Motion 600 0", "StopBombTimer", "Notice 3 3"}));
    // Sounds() returns everything played since the test began, so the planting sound is still
    // listed first.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"boom_in.ogg", "boom_out.ogg"}));

    g_calls.clear();
    PacketWriter alone;
    alone.U8(27);
    Send(alone);
    PacketWriter drop;
    // No bomb node is set in this test, so the drop has to work without one to place.
    drop.U8(19).U32(kMe).F32(1.0f).F32(2.0f).F32(3.0f);
    Send(drop);
    PacketWriter change;
    change.U8(21).U32(kMate);
    Send(change);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Notice 4 3", "HideOwnerSprite", "HideOwnerSprite"}));
}

// The dropped bomb lies where the server says; taken up (sub 20) it is no longer on the ground.
TEST_F(BombReceiverTest, DroppedBombIsHiddenWhenTakenUp)
{
    WithGame();
    AddUser(kMate, 0);
    Teams();
    pf::ModelNode* bomb = pf::ModelNode::create("map21_bomb01.c3b");
    ASSERT_NE(bomb, nullptr);
    // The scene owns the node, and the mode only points to it. That pointer must be dropped before
    // the scene is destroyed.
    game->addChild(bomb);
    Bomb().m_pDroppedBomb = bomb;
    Send(PacketWriter().U8(19).U32(kMe).F32(1.0f).F32(2.0f).F32(3.0f));
    EXPECT_TRUE(bomb->isVisible());
    EXPECT_EQ(bomb->getPosition3D().z, 3.0f);
    // A bomb on the ground has no carrier, which is stored as 0.
    EXPECT_EQ(Bomb().m_uBombOwner, 0u);
    Send(PacketWriter().U8(20).U32(kMate));
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_EQ(Bomb().m_uBombOwner, kMate);
    // The battle is never left here, so the node is forgotten by hand before the scene goes.
    Bomb().Release();
}

// A chat line that fills its 61 bytes is shown whole, as kind 0.
TEST_F(BombReceiverTest, AFullChatLineIsShownWhole)
{
    WithGame();
    // The base UpdateChatting runs here and its lines are read back, so this test needs the real
    // layout loaded and initialised.
    overlay->LoadJsonFile(overlay->GetJsonFileName());
    ASSERT_TRUE(overlay->Initialize());
    Teams();
    PacketWriter chat;
    chat.U8(22).U32(kMate).FixedText(std::string(61, 'c'), 61);
    Send(chat);
    ASSERT_EQ(overlay->GetChatLines().size(), 1u);
    // The name comes from the member record, so Teams() has to come before the chat message. The
    // prefix is not part of the 61 bytes that the spy logs.
    EXPECT_EQ(overlay->GetChatLines()[0], "Mate : " + std::string(61, 'c'));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Chat 501 61 0"}));
}

// Each field type that runs short reports its code with the opcode to the battle's error handler.
TEST_F(BombReceiverTest, ShortFieldsReachTheBattle)
{
    WithGame();
    // Each body breaks off inside or just before a field of one type. An empty body leaves the
    // opcode alone in the message, so the sub-opcode is already missing.
    const struct
    {
        PacketWriter body;
        const char* error;
    } cases[] = {
        {PacketWriter(), "22/230"},                                     // sub-opcode byte
        {PacketWriter().U8(1).U8(3), "22/230"},                         // byte
        {PacketWriter().U8(13).U8(1).U8(2), "16/230"},                  // uint32
        {PacketWriter().U8(14).U8(0).U8(1), "18/230"},                  // int32
        {PacketWriter().U8(11).U32(kMe).U8(0), "19/230"},               // bool
        {PacketWriter().U8(19).U32(kMe).F32(1.0f).U8(0), "20/230"},     // float32
        {PacketWriter().U8(22).U32(kMe).FixedText("hi", 20), "23/230"}, // text
    };
    for (const auto& c : cases)
    {
        game->errors.clear();
        Send(c.body);
        // Exactly one error is expected, so a handler has to stop at the first short field. The
        // float case lacks two of its three coordinates and would otherwise report twice.
        EXPECT_EQ(game->errors, (std::vector<std::string>{c.error})) << c.error;
    }
    // Unknown sub-opcodes read nothing further and report nothing.
    game->errors.clear();
    for (int sub : {0, 9, 12, 28, 200})
        Send(PacketWriter().U8(static_cast<std::uint8_t>(sub)));
    EXPECT_TRUE(game->errors.empty());
    // Without a battle an error goes nowhere.
    Cloud::MapData::SetGameScene(nullptr);
    Send(PacketWriter().U8(1));
    EXPECT_TRUE(game->errors.empty());
}

// A row byte or a site byte above 1 ends the handler with a log line; nothing is stored.
TEST_F(BombReceiverTest, BadRowAndSiteBytesEndTheHandler)
{
    WithGame();
    AddUser(kMe, 0);
    Teams();
    // With me as carrier and as a user of the match, a planting message would cause a motion and a
    // notice. Only then does the empty call list prove that the bad site byte was stopped.
    Bomb().m_uBombOwner = kMe;
    const std::string full(37, 'x');
    PacketWriter cases[] = {
        PacketWriter().U8(2).U8(2).U32(0),
        PacketWriter().U8(7).U8(5).U32(0),
        PacketWriter().U8(8).U8(2).U8(1),
        PacketWriter()
            .U8(24)
            .U8(3)
            .U32(kFoe + 1)
            .U8(1)
            .FixedText("N", 37)
            .FixedText("", 37)
            .U8(1)
            .U8(1)
            .U8(1)
            .U8(1)
            .U8(1),
        PacketWriter().U8(25).U8(2).U32(kMe).U8(5),
        PacketWriter().U8(14).U8(2).I32(10),
        PacketWriter().U8(15).U8(7).I32(10),
        PacketWriter().U8(16).U8(1).U8(2).U8(30),
    };
    // Cleared after the setup, so that the count at the end is one warning for each of the eight
    // bodies.
    pf::SysLog::Get().Clear();
    for (const PacketWriter& body : cases)
        Send(body);
    EXPECT_EQ(Bomb().m_btMyRow, 0);
    EXPECT_EQ(Bomb().GetRow(0)->m_btWinCount + Bomb().GetRow(1)->m_btWinCount, 0);
    // The automatic pick with row 2 names me and hero 5, so a handler that ignored the row would
    // leave 5 here.
    EXPECT_EQ(Bomb().FindMemberData(0, kMe)->m_btHero, 0);
    EXPECT_FALSE(Bomb().m_bPlanted);
    EXPECT_EQ(Bomb().m_iSiteProgress[0] + Bomb().m_iSiteProgress[1], 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "BombModeReceiver").size(), 8u);
}

// A probe connection reaches a server-listed address, not a game server: its 230 is dropped.
TEST_F(BombReceiverTest, AProbeConnectionLeadsNoMatch)
{
    WithGame();
    pf::SysLog::Get().Clear();
    PacketWriter step;
    step.U8(1).U8(3).U8(40);
    Send(step, 11);
    Send(step, 14);
    EXPECT_EQ(Bomb().m_btRemainSeconds, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "BombModeReceiver").size(), 2u);
    // The same bytes on another connection are accepted, which shows that the tag alone caused the
    // two refusals.
    Send(step, 8);
    EXPECT_EQ(Bomb().m_btRemainSeconds, 40);
}

// Adds the cancel call to the friend window spy, so that result 3 can be seen in Calls().
class SpyFriendCancel : public SpyFriend
{
public:
    void BombCancelMatching() override { Rec("Friend.BombCancelMatching"); }
};

// The matching result (sub 26) in the town: the loading overlay closed, the waiting window loaded,
// the result's town events.
class BombMatchingTest : public TownFixture
{
public:
    // Places the spies under the tags of the two windows before a test builds the town. ASSERT
    // cannot be used in a constructor, so title may stay null and each test checks it first.
    BombMatchingTest()
    {
        Put<SpyFriendCancel>(Tag::UIPopupLobbyFriend);
        Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
        host = pf::Ref<FrameworkScene>(LobbyScene::createScene(true));
        title = host ? dynamic_cast<LobbyScene*>(host->getChildByTag(0)) : nullptr;
    }

    void Send(std::uint8_t result, std::uint32_t waiting)
    {
        PacketWriter body;
        // The result is one byte and the number of waiting players four.
        body.U8(26).U8(result).U32(waiting);
        Send(body);
    }
    void Send(const PacketWriter& body)
    {
        Bytes message{kOpBomb};
        message.insert(message.end(), body.Bytes().begin(), body.Bytes().end());
        title->OnReceive(2, reinterpret_cast<const char*>(message.data()), static_cast<int>(message.size()));
    }
    // Loaded and shown are separate: every result loads the waiting window, but only result 0
    // displays it.
    bool WaitingLoaded() { return mediator->HasUI(Tag::UIBombModeWaiting); }
    bool WaitingShown() { return mediator->IsDisplayed(Tag::UIBombModeWaiting); }

    // Kept past the rig's frames, which would free it.
    pf::Ref<FrameworkScene> host;
    LobbyScene* title = nullptr;
};

TEST_F(BombMatchingTest, ResultsRaiseTheirTownEvents)
{
    ASSERT_NE(title, nullptr);
    const struct
    {
        const char* name;
        bool friendsShown;
        std::uint8_t result;
        std::vector<std::string> calls;
        bool waitingShown;
    } cases[] = {
        {"0 shows the waiting window", false, 0, {"Bomb.SetWaitingUserCount(3)"}, true},
        {"1 with the friends window",
         true,
         1,
         {"Friend.ShowBombButton", "Friend.SetBombWaitingUserCount(3)"},
         false},
        {"1 without it", false, 1, {}, false},
        {"2", true, 2, {"Friend.SetBombWaitingUserCount(3)"}, false},
        {"3 with the friends window", true, 3, {"Friend.BombCancelMatching"}, false},
        {"3 without it changes nothing", false, 3, {}, false},
        {"other", true, 5, {}, false},
    };
    for (const auto& c : cases)
    {
        // A fresh town for each case; otherwise the waiting window shown by the first would still
        // be there for the next ones.
        Build();
        if (c.friendsShown)
            mediator->GetValidUI<IUserInterface>(Tag::UIPopupLobbyFriend)->Show(false);
        // The loading overlay has to be up beforehand, or its closing could not be seen. Even an
        // unknown result such as 5 closes it.
        town->ShowLoadingPopup();
        Calls().clear();
        Send(c.result, 3);
        EXPECT_EQ(Calls(), c.calls) << c.name;
        EXPECT_EQ(town->GetLoadingPopup(), nullptr) << c.name;
        EXPECT_TRUE(WaitingLoaded()) << c.name;
        EXPECT_EQ(WaitingShown(), c.waitingShown) << c.name;
    }
}

// Without the town the result is not even read; in the town a short one stops before any change.
TEST_F(BombMatchingTest, NeedsTheTownAndItsFields)
{
    ASSERT_NE(title, nullptr);
    Build();
    town->ShowLoadingPopup();
    // Only the shared pointer is taken away. The town itself lives on, so its overlay can be
    // checked after the pointer is put back.
    Cloud::MapData::SetTownScene(nullptr);
    Send(0, 3);
    Cloud::MapData::SetTownScene(town);
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_FALSE(WaitingLoaded());

    // The waiting count has one byte instead of four. Result 0 is readable by then, so the
    // unchanged town shows that both fields are read before anything is touched.
    Send(PacketWriter().U8(26).U8(0).U8(3));
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_FALSE(WaitingLoaded());
    EXPECT_TRUE(Calls().empty());
}

} // namespace
