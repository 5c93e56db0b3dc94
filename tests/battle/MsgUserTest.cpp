// The user messages fed through the battle dispatcher: the list and its join set-up, entry, leave, chat,
// swaps, room positions, custom teams, the scoreboard and bot control; every message cut short too.
#include "BattleHudFixture.h"
#include "NoticeTexts.h"

#include "Network/SystemOfflinePacket.h"
#include "Reference/ItemData.h"
#include "Reference/LanguageData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/UtilAnimation.h"

#include "support/DatWriter.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

using battletest::BattleHudFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// The kind byte picks the layout: a player's record carries clan, medal and career fields, a bot's
// carries its controller, AI bytes and grade.
constexpr unsigned char kPlayer = 1;
constexpr unsigned char kBot = 2;
// SetUp stores this number as the account's own, so the listed user who bears it becomes
// UserInfoManager::MyClient.
constexpr unsigned int kAccountSeq = 700;
// Language id the entry announcement looks up; UseLanguage puts a text under it.
constexpr int kEntryText = 183;

// One user record as the server lays it out (listing form; the entering form takes what it carries).
struct Rec
{
    // Many defaults differ from their neighbours, so a field read from the wrong offset tends to
    // show up as a wrong number in the checks on the list.
    std::uint32_t seq = 1;
    std::uint8_t kind = kPlayer;
    std::uint8_t team = 0;
    // 255 on the wire is stored in a signed field and reads back as -1, which means no custom
    // team.
    std::uint8_t customTeam = 255;
    std::uint8_t slot = 0;
    std::uint8_t hero = 3;
    std::uint8_t country = 4;
    std::uint32_t clan = 0;
    std::uint8_t mark = 0;
    std::string clanName = "Clan";
    std::uint8_t medal = 9;
    std::string nick = "Ann";
    std::uint32_t controller = 0;
    std::uint8_t aiAction = 0x1F;
    // Sent as patrol, step, route, but stored in another order: with the defaults btAIRoute
    // becomes {1, 2, 3}, that is patrol, route, step.
    bool patrol = true;
    std::uint8_t step = 3;
    std::uint8_t route = 2;
    std::uint8_t order = 5;
    std::uint32_t gainExp = 11, kills = 12, deaths = 13, assists = 14;
    std::uint32_t exp = 0;
    std::uint32_t careerKills = 21, careerDeaths = 22, careerAssists = 23;
    // Only bots send the grade, which lands in btGrade. The league is sent for both kinds and
    // lands in btGrade2.
    std::uint8_t grade = 6;
    std::uint8_t league = 7;
    // Signed on the wire, so a health of -1 arrives as -1 and not as 65535.
    std::int16_t hp = 90, barrier = 40;
    std::uint8_t armour = 2;
    std::uint8_t weapon[2] = {0, 0};
    std::uint8_t fired[2] = {3, 0};
    std::uint8_t reserve[2] = {90, 30};
    std::uint8_t costume[5] = {1, 2, 3, 4, 5};
    std::uint8_t costumeRandom[5] = {6, 7, 8, 9, 10};
    std::uint8_t grenade = 1;
    std::uint16_t grenades[9] = {20, 0, 0, 0, 0, 0, 0, 0, 2};
    pf::Float3 position{10.0f, 0.0f, -20.0f};
    pf::Float3 facing{0.0f, 0.0f, 1.0f};
    pf::Float3 target{1.0f, 2.0f, 3.0f};
    float stick[2] = {0.5f, -0.5f};
    pf::Float3 jumpDir{0.0f, 1.0f, 0.0f};
    float jumpTime = 0.25f, jumpSpeed = 4.0f;
    bool rising = true;
    // The bits decide which optional fields follow: 16 or 8192 adds the respawn time, the freeze
    // flag and the killer, and 256 adds the skill point.
    std::uint32_t state = 0;
    float respawnSeconds = 3.0f;
    bool frozenByDamage = true;
    std::uint32_t killer = 0;
    pf::Float3 skillPoint{7.0f, 8.0f, 9.0f};
    // Two readings of the sender's clock. Only their difference counts for the receiver, which
    // moves the start onto its own clock.
    float skillStart = 0.0f, senderTime = 0.0f;
    bool pumping = false;
    // Written only in the battle royale form of a list.
    std::uint16_t cell[2] = {4, 5};
};

void F3(PacketWriter& w, const pf::Float3& v)
{
    w.F32(v.x).F32(v.y).F32(v.z);
}

// Ten bytes: a four-byte number and six single bytes. The cut in the sweep test for entries counts
// on this size.
void WriteHead(PacketWriter& w, const Rec& r)
{
    w.U32(r.seq).U8(r.kind).U8(r.team).U8(r.customTeam).U8(r.slot).U8(r.hero).U8(r.country);
}

// 44 bytes: 4 for the clan, 1 for the mark, 37 for the name and 2 closing bytes that read back as
// btGuildByte 1 and 2. The name field keeps its width however short the name is.
void WriteClan(PacketWriter& w, const Rec& r)
{
    w.U32(r.clan).U8(r.mark).FixedText(r.clanName, 37).U8(1).U8(2);
}

// Weapon, spent and reserve bytes are interleaved per slot, not grouped by field, so slot 0 is
// complete before slot 1 begins.
void WriteKit(PacketWriter& w, const Rec& r)
{
    for (int s = 0; s < 2; ++s)
        w.U8(r.weapon[s]).U8(r.fired[s]).U8(r.reserve[s]);
    for (std::uint8_t c : r.costume)
        w.U8(c);
    for (std::uint8_t c : r.costumeRandom)
        w.U8(c);
    w.U8(r.grenade);
    for (std::uint16_t g : r.grenades)
        w.U16(g);
}

// Writes the fields in the exact order the reader takes them. Apart from the state bits nothing in
// the record says what follows, so a field added, dropped or moved here shifts all that comes
// after it, including the next records.
void WriteListRecord(PacketWriter& w, const Rec& r, bool battleRoyal = false)
{
    const bool player = r.kind == kPlayer;
    WriteHead(w, r);
    if (player)
    {
        WriteClan(w, r);
        w.U8(r.medal);
    }
    w.FixedText(r.nick, 37);
    // A bot has no clan block and no medal; its controller and AI bytes come after the nickname
    // instead.
    if (!player)
        w.U32(r.controller).U8(r.aiAction).U8(r.patrol).U8(r.step).U8(r.route);
    w.U8(r.order).U32(r.gainExp).U32(r.kills).U32(r.deaths).U32(r.assists);
    if (player)
    {
        w.U32(r.exp);
        // Battle royale replaces the three career counts, 12 bytes, with one ratio of 4 bytes, so
        // the reader must be in the matching mode or it loses its place.
        if (battleRoyal)
            w.F32(1.5f);
        else
            w.U32(r.careerKills).U32(r.careerDeaths).U32(r.careerAssists);
    }
    else
        w.U8(r.grade);
    w.U8(r.league).I16(r.hp).I16(r.barrier).U8(r.armour);
    WriteKit(w, r);
    F3(w, r.position);
    F3(w, r.facing);
    // A player sends two stick values and a bot a three-part move target, so the two kinds differ
    // in length here by four bytes.
    if (player)
        w.F32(r.stick[0]).F32(r.stick[1]);
    else
        F3(w, r.target);
    F3(w, r.jumpDir);
    w.F32(r.jumpTime).F32(r.jumpSpeed).U8(r.rising).U32(r.state);
    // Either bit is enough, and the block is written once even if both are set. A record with
    // neither bit has no gap for it.
    if (r.state & (16 | 8192))
        w.F32(r.respawnSeconds).U8(r.frozenByDamage).U32(r.killer);
    if (r.state & 256)
        F3(w, r.skillPoint);
    w.F32(r.skillStart).F32(r.senderTime).U8(r.pumping);
    if (battleRoyal)
        w.U16(r.cell[0]).U16(r.cell[1]);
}

// The count goes out as one byte, so a list must stay at 255 records or fewer; 256 would be sent
// as 0.
Bytes List(std::uint8_t opcode, const std::vector<Rec>& recs, bool battleRoyal = false)
{
    PacketWriter w;
    w.U8(opcode).U8(static_cast<std::uint8_t>(recs.size()));
    for (const Rec& r : recs)
        WriteListRecord(w, r, battleRoyal);
    return w.Bytes();
}

// Shares head, clan and kit with the list record, but has no AI bytes, armour, stick, target, jump
// or skill fields. With counts false the flag byte is still sent and the four match counts after
// it are left out.
Bytes Entry(const Rec& r, bool counts = true)
{
    const bool player = r.kind == kPlayer;
    PacketWriter w;
    w.U8(5);
    WriteHead(w, r);
    if (player)
    {
        WriteClan(w, r);
        // An extra byte that the list form does not have; it sits between the clan block and the
        // medal.
        w.U8(0);
    }
    // Here the medal is sent for bots too, while in a list only players have one.
    w.U8(r.medal).FixedText(r.nick, 37);
    if (!player)
        w.U32(r.controller);
    w.U8(r.order);
    if (player)
    {
        // Career counts come before the match counts, the reverse of the list record.
        w.U32(r.exp).U32(r.careerKills).U32(r.careerDeaths).U32(r.careerAssists).U8(counts);
        if (counts)
            w.U32(r.gainExp).U32(r.kills).U32(r.deaths).U32(r.assists);
    }
    else
        w.U8(r.grade);
    w.U8(r.league).I16(r.hp).I16(r.barrier);
    WriteKit(w, r);
    F3(w, r.position);
    F3(w, r.facing);
    w.U32(r.state);
    // Same optional block as in the list; bit 256 adds nothing in this form.
    if (r.state & (16 | 8192))
        w.F32(r.respawnSeconds).U8(r.frozenByDamage).U32(r.killer);
    return w.Bytes();
}

Rec Player(std::uint32_t seq, const char* nick, std::uint8_t team = 0, std::uint8_t order = 0)
{
    Rec r;
    r.seq = seq;
    r.nick = nick;
    r.team = team;
    r.order = order;
    return r;
}

// Builds on Player and then changes the kind, so all other defaults are the same. The controller
// is the local account unless a test sets another.
Rec Bot(std::uint32_t seq, const char* nick, std::uint8_t team = 1, std::uint8_t order = 1)
{
    Rec r = Player(seq, nick, team, order);
    r.kind = kBot;
    r.controller = kAccountSeq;
    return r;
}

class MsgUserTest : public BattleHudFixture
{
protected:
    // The base set-up comes first because the rest builds on the fixture. If the item data fails
    // to load, the assertion ends the set-up and GoogleTest skips the test body.
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        ReferenceManager::Character.Initialize();
        UtilAnimation::RegisterCharacterAnimations();
        Common::GetMyClientData()->uUserSeq = kAccountSeq;
        Cloud::NetData::SetIsOffline(false);
        Cloud::GameData::SetIsSingle(false);
        // The same 2 that Feed passes as its first argument to the dispatcher.
        Cloud::NetData::SetSelectedNetTag(2);
        // The expected times in the tests are worked out from this clock, for example a respawn 3
        // seconds away is due at 103.
        Cloud::GameData::SetGameTime(100.0f);
    }

    // These settings are global and outlive the fixture, so they are put back by hand or the next
    // test would inherit them. The scene is still needed for clearing the users, so the base part
    // runs last.
    void TearDown() override
    {
        scene->ClearUsers();
        // The pointer refers to an entry of the user list that has just been cleared, so it must
        // not be left standing.
        UserInfoManager::MyClient = nullptr;
        Cloud::GUIData::SetWeaponUI(nullptr);
        Cloud::NetData::SetIsOffline(false);
        Cloud::GameData::SetIsUseCustomTeam(false);
        Cloud::GameData::SetCustomTeamIndex(0);
        Cloud::GameData::SetGameTime(0.0f);
        Cloud::MapData::SetMode(0);
        Common::GetMyClientData()->uUserSeq = 0;
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        ReferenceManager::Language.Release();
        ReferenceManager::Item.Release();
        BattleHudFixture::TearDown();
    }

    // Passes the message to the dispatcher with its first byte as the opcode, so the message must
    // not be empty. A negative length means all of it; a smaller positive one makes the dispatcher
    // see a message cut short while the bytes behind the cut remain in memory.
    void Feed(const Bytes& m, int length = -1)
    {
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(m.data()),
                                    length < 0 ? static_cast<int>(m.size()) : length, m[0], 1);
    }

    // Writes a language file with a single record and loads it. The assertions leave only this
    // helper when they fail, so the calling test carries on.
    void UseLanguage(int id, const char* text)
    {
        StLanguage rec{};
        rec.m_nID = id;
        // The record was zeroed above and the copy leaves out the closing zero, so the text must
        // be shorter than the field to stay terminated.
        std::memcpy(rec.m_szText, text, std::strlen(text));
        testsupport::DatWriter w;
        w.Add(rec).Header(sizeof rec, 1, sizeof rec);
        const auto bytes = w.Bytes();
        ASSERT_TRUE(m_rig.WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    }

    // Null for a number that is not in the list, which the tests use to check that a user has
    // gone.
    UserInfor* User(std::uint32_t seq) { return scene->FindUser(seq); }

    // Walks from the model to its name panel and on to the label with tag 6. If a step is missing
    // it returns a marker text, so a comparison fails with a readable message instead of a crash.
    static std::string NameShown(const UserInfor& user)
    {
        pf::SceneNode* plate =
            user.pCharModel ? user.pCharModel->getChildByTag(GameScene::kTagModelNamePanel) : nullptr;
        auto* label = plate ? dynamic_cast<pf::Label*>(plate->getChildByTag(6)) : nullptr;
        return label ? label->getString() : std::string("<no label>");
    }
};

TEST_F(MsgUserTest, ListRecordsFillTheUsers)
{
    Rec me = Player(kAccountSeq, "Me", 0, 0);
    me.exp = 5000;
    me.clan = 77;
    me.mark = 4;
    // Fills the whole 37-byte field and leaves no room for a zero; the reader has to end the text
    // itself and keeps 36 characters.
    me.clanName = std::string(37, 'c');
    me.skillStart = 10.0f;
    me.senderTime = 12.5f;
    me.jumpTime = 0.5f;
    Rec bot = Bot(801, "Robo", 1, 1);
    // Bit 8192 alone brings in the respawn block; the record of 802 does the same with bit 16.
    bot.state = 8192;
    bot.killer = kAccountSeq;
    Rec dead = Player(802, "Dead", 1, 3);
    dead.state = 16;
    dead.respawnSeconds = 4.0f;
    dead.frozenByDamage = false;
    dead.killer = 801;
    Rec skill = Player(803, "", 0, 2);
    // Bit 256 adds the skill point, so this record is longer than a plain one, and the record
    // after it checks that the reader kept its place.
    skill.state = 256;
    skill.hero = 0;
    skill.slot = 2;
    // Forty letters for a field of 37, so again no zero arrives.
    Rec far = Player(804, std::string(40, 'x').c_str(), 1, 4);
    far.hero = 29;
    far.hp = -1;
    Feed(List(4, {me, bot, dead, skill, far}));
    // Each short read adds an entry here, so an empty list shows that all five records were read
    // to their end.
    ASSERT_TRUE(scene->errors.empty());

    UserInfor* m = User(kAccountSeq);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(UserInfoManager::MyClient, m);
    EXPECT_EQ(m->btChar, 3);
    EXPECT_EQ(m->btCountry, 4);
    EXPECT_EQ(m->uGuildNo, 77u);
    EXPECT_EQ(m->btGuildMarkVersion, 4);
    EXPECT_EQ(std::string(m->szGuildName), std::string(36, 'c')) << "a 37-byte clan name without a zero";
    EXPECT_EQ(m->btGuildByte[0], 1);
    EXPECT_EQ(m->btGuildByte[1], 2);
    EXPECT_EQ(m->btMedal, 9);
    EXPECT_EQ(m->cCustomTeam, -1);
    EXPECT_EQ(m->btOrder, 0);
    EXPECT_EQ(m->uGainExp, 11u);
    EXPECT_EQ(m->uKill2, 12u);
    EXPECT_EQ(m->uDeath2, 13u);
    EXPECT_EQ(m->uAssist2, 14u);
    EXPECT_EQ(m->uExp, 5000u);
    EXPECT_EQ(m->uKill, 21u);
    EXPECT_EQ(m->uAssist, 23u);
    EXPECT_EQ(m->btGrade2, 7);
    EXPECT_EQ(m->sHP, 90);
    EXPECT_EQ(m->sBarrier, 40);
    EXPECT_EQ(m->btArmorBits, 2);
    EXPECT_EQ(m->btShotCount[0], 3);
    EXPECT_EQ(m->btSpareAmmo[1], 30);
    EXPECT_EQ(m->btCostumeVariant[4], 10);
    EXPECT_EQ(m->usThrowCount[8], 2);
    EXPECT_FLOAT_EQ(m->vPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(m->vPosition.z, -20.0f);
    EXPECT_FLOAT_EQ(m->fMoveInput[0], 0.5f);
    // The local player's jump is dropped; the rising flag is read as sent.
    EXPECT_FLOAT_EQ(m->fAirTime, 0.0f);
    EXPECT_FLOAT_EQ(m->fLaunchValue, 0.0f);
    EXPECT_TRUE(m->bLaunch);
    // Skill start 10 on a sender clock at 12.5: 2.5 s ago here.
    EXPECT_FLOAT_EQ(m->fSkillHoldStart, 100.0f - 2.5f);
    EXPECT_TRUE(m->bLoaded);
    EXPECT_EQ(NameShown(*m), "Me");

    UserInfor* b = User(801);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->btUserType, kBot);
    EXPECT_EQ(b->uControlUserSeq, kAccountSeq);
    EXPECT_EQ(b->btAIAction, 0x1F);
    // The wire order is patrol 1, step 3, route 2, so step and route change places on the way in.
    EXPECT_EQ(b->btAIRoute[0], 1);
    EXPECT_EQ(b->btAIRoute[1], 2);
    EXPECT_EQ(b->btAIRoute[2], 3);
    EXPECT_EQ(b->btGrade, 6);
    EXPECT_FLOAT_EQ(b->vMoveTarget.y, 2.0f);
    EXPECT_EQ(b->uKill, 0u) << "bots carry no career counts";
    EXPECT_NE(b->uState & 8192u, 0u);
    EXPECT_TRUE(b->bIceLocked);
    EXPECT_EQ(b->uKiller, kAccountSeq);
    // The time on the wire is what remains: game time 100 plus the default 3 seconds.
    EXPECT_FLOAT_EQ(b->fRespawnTime, 103.0f);

    UserInfor* d = User(802);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->uState & 16u, 0u);
    EXPECT_FALSE(d->bIceLocked);
    EXPECT_EQ(d->uKiller, 801u);
    // 100 plus the 4 seconds set above, this time through bit 16.
    EXPECT_FLOAT_EQ(d->fRespawnTime, 104.0f);

    UserInfor* s = User(803);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->btChar, 1) << "hero 0";
    EXPECT_EQ(s->btCurWeaponSlot, 0) << "slot 2 leaves the slot as it was";
    EXPECT_FLOAT_EQ(s->vSkillTarget.y, 8.0f);
    EXPECT_STREQ(s->szNickname, "no name");
    EXPECT_TRUE(s->bLoaded);

    UserInfor* f = User(804);
    ASSERT_NE(f, nullptr);
    // Numbers outside 1 to 28 fall back to hero 1, so 0 and 29 test both ends of the range.
    EXPECT_EQ(f->btChar, 1) << "hero 29";
    EXPECT_EQ(std::string(f->szNickname), std::string(36, 'x')) << "a 37-byte name without a zero";
    EXPECT_EQ(NameShown(*f), std::string(36, 'x'));
    ASSERT_NE(f->pCharModel, nullptr);
    EXPECT_FALSE(f->pCharModel->isVisible()) << "negative health hides the model";
    EXPECT_TRUE(f->bLoaded);
}

// A list need not contain the account. MyClient then stays null, and code that runs after a list
// has to cope with that.
TEST_F(MsgUserTest, ListWithoutTheAccountLeavesNoLocalPlayer)
{
    Feed(List(4, {Player(5, "A"), Bot(6, "B")}));
    EXPECT_TRUE(scene->errors.empty());
    EXPECT_EQ(UserInfoManager::MyClient, nullptr);
    EXPECT_EQ(Manager::User()->Size(), 2u);
    // A new list replaces the old one whole.
    Feed(List(4, {Player(kAccountSeq, "Me")}));
    EXPECT_EQ(Manager::User()->Size(), 1u);
    EXPECT_NE(UserInfoManager::MyClient, nullptr);
}

TEST_F(MsgUserTest, OnlyTheJoinListSetsUpCameraAndWeaponPanel)
{
    UIWeapon weapons(scene, scene);
    Cloud::GUIData::SetWeaponUI(&weapons);
    // Both opcodes share one record layout; they differ in what is set up after reading.
    for (std::uint8_t opcode : {4, 7})
    {
        SCOPED_TRACE(static_cast<int>(opcode));
        // Camera, panel and recolour log are reset in each round, so the join round cannot pass on
        // something left by the round before.
        Cloud::CameraData::SetCameraUserInformation(nullptr);
        weapons.UpdateWeapon(0, nullptr, 0, 0);
        scene->recoloured.clear();
        Rec me = Player(kAccountSeq, "Me");
        me.weapon[0] = 1;
        me.weapon[1] = 1;
        Feed(List(opcode, {me, Bot(9, "B")}));
        ASSERT_TRUE(scene->errors.empty());
        const bool join = opcode == 7;
        // After opcode 4 the camera user is still null while MyClient is set, so the comparison is
        // false; after opcode 7 both point to the same user.
        EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation() == UserInfoManager::MyClient, join);
        // The weapon models refresh the panel after either list; the join sets both slots up again.
        const UIWeapon::Slot& second = weapons.GetSlot(1);
        ASSERT_NE(second.pWeapon, nullptr);
        EXPECT_EQ(second.iReserve, 30);
        // Copied to a local because EXPECT_EQ takes its arguments by reference, and a member of a
        // packed record cannot be bound to one. The slot has fired 0 shots, so its magazine must
        // be full.
        const int magazine = second.pWeapon->m_nMagazine; // a packed record
        EXPECT_EQ(second.iMagazine, magazine);
        // One entry per weapon slot for the join, none for the plain list.
        EXPECT_EQ(scene->recoloured.size(), join ? 2u : 0u);
    }
}

TEST_F(MsgUserTest, JoinListCloaksOnlyARunningSkill)
{
    // Guards the numbers below: at game time 1.0 a start of 0 would lie 1 second back and still
    // fall within the holding time, so the idle user really tests the rule for 0.
    ASSERT_GT(CharStatusCalculator::GetSkillHoldingTime(8), 1.0f);
    Cloud::GameData::SetGameTime(1.0f);
    Rec idle = Player(30, "Idle", 1, 1);
    idle.hero = 8;
    Rec cloaked = Player(31, "Cloak", 1, 3);
    cloaked.hero = 8;
    // Started 0.5 s before the sender's 1.0, so 0.5 s of the skill have run, less than the holding
    // time.
    cloaked.skillStart = 0.5f;
    cloaked.senderTime = 1.0f;
    Feed(List(7, {Player(kAccountSeq, "Me"), idle, cloaked}));
    ASSERT_TRUE(scene->errors.empty());
    // Early in a match a start time of 0 is no skill at all.
    ASSERT_NE(User(30)->pCharModel, nullptr);
    EXPECT_EQ(User(30)->pCharModel->getOpacity(), 255);
    EXPECT_TRUE(User(30)->pCharModel->isVisible());
    ASSERT_NE(User(31)->pCharModel, nullptr);
    // The cloak both lowers the opacity and hides the model, because user 31 is on team 1 and the
    // local player on team 0.
    EXPECT_EQ(User(31)->pCharModel->getOpacity(), 100);
    EXPECT_FALSE(User(31)->pCharModel->isVisible()) << "an enemy in its cloak";
}

TEST_F(MsgUserTest, ClanMarksOfListedPlayers)
{
    testsupport::SentMessages sent;
    // Opened before the list is fed, since the requests go out while the list is being handled.
    ASSERT_TRUE(sent.Open(2));
    Rec builtIn = Player(kAccountSeq, "Me");
    builtIn.clan = 77;
    builtIn.mark = 4;
    Rec custom = Player(40, "Own", 1, 1);
    custom.clan = 78;
    // Marks 0 to 19 are built in, as the loop further down assumes, so 25 has to be fetched from
    // the server.
    custom.mark = 25;
    Rec none = Player(41, "Free", 0, 2);
    Feed(List(4, {builtIn, custom, none}));
    ASSERT_TRUE(scene->errors.empty());
    // Only the custom mark is asked for: by the version check, and once by the image that waits for it.
    const auto requests = sent.TakeOpcode(194);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests)
    {
        ASSERT_EQ(request.size(), 5u);
        // Byte 1, right after the opcode, carries the clan: 78 and not the 77 of the built-in
        // mark.
        EXPECT_EQ(request[1], 78);
    }

    // The mark hangs beside the name label, half size and see-through; none without a clan.
    const auto marks = [](const UserInfor& user)
    {
        std::vector<pf::ImageNode*> found;
        pf::SceneNode* plate = user.pCharModel->getChildByTag(GameScene::kTagModelNamePanel);
        for (pf::SceneNode* child : plate->getChildren())
            if (auto* image = dynamic_cast<pf::ImageNode*>(child))
                if (image->getOpacity() == 150)
                    found.push_back(image);
        return found;
    };
    const auto mine = marks(*User(kAccountSeq));
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_FLOAT_EQ(mine[0]->getScale(), 0.5f);
    const auto sameRect = [](const pf::Rect2& a, const pf::Rect2& b)
    { return a.origin == b.origin && a.size == b.size; };
    ASSERT_NE(mine[0]->getTexture(), nullptr);
    EXPECT_EQ(mine[0]->getTexture()->getPath(), "clan1_a0.pvr.ccz");
    EXPECT_TRUE(sameRect(mine[0]->getTextureRect(), getDefaultGuildMarkImageRect(4)));
    ASSERT_EQ(marks(*User(40)).size(), 1u);
    // Which built-in mark stands in is left open; the test only requires that the rectangle
    // matches one of the twenty.
    bool builtInStandIn = false;
    for (unsigned char m = 0; m < 20; ++m)
        builtInStandIn = builtInStandIn ||
                         sameRect(marks(*User(40))[0]->getTextureRect(), getDefaultGuildMarkImageRect(m));
    EXPECT_TRUE(builtInStandIn) << "a built-in mark stands in until the custom one comes";
    EXPECT_TRUE(marks(*User(41)).empty());
}

TEST_F(MsgUserTest, EntryAnnouncesTheNewcomer)
{
    // Must be loaded before the entry is fed, because the announcement is put together while that
    // message is handled.
    UseLanguage(kEntryText, "%s has joined the match.");
    Feed(List(4, {Player(kAccountSeq, "Me")}));
    Rec ann = Player(20, "Ann", 1, 1);
    ann.exp = 300;
    Feed(Entry(ann));
    ASSERT_TRUE(scene->errors.empty());
    UserInfor* u = User(20);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->bLoaded);
    EXPECT_EQ(u->uKill2, 12u);
    EXPECT_EQ(u->uKill, 21u);
    EXPECT_EQ(NameShown(*u), "Ann");
    // An entry carries no move target, so the position 10, 0, -20 is taken for it.
    EXPECT_FLOAT_EQ(u->vMoveTarget.x, 10.0f);
    EXPECT_FLOAT_EQ(u->vMoveTarget.y, 0.0f);
    // Spawn protection from now, and no respawn pending.
    EXPECT_FLOAT_EQ(u->fSpawnTime, 100.0f);
    EXPECT_FLOAT_EQ(u->fRespawnTime, 0.0f);
    ASSERT_EQ(scene->chats.size(), 1u);
    EXPECT_EQ(scene->chats[0].text, "Ann has joined the match.");
    EXPECT_FALSE(scene->chats[0].bHasSender);
    EXPECT_EQ(scene->chats[0].kind, 2);

    // Without the match counts; a 37-byte name without a zero; a dead entrant names its killer's row.
    pf::Widget row;
    pf::Label* rowName = pf::Label::create();
    rowName->setName("NickNameLabel");
    row.addChild(rowName);
    scene->reservedRow = &row;
    Rec late = Player(21, std::string(37, 'y').c_str(), 0, 2);
    late.state = 8192;
    late.killer = 20;
    Feed(Entry(late, false));
    ASSERT_TRUE(scene->errors.empty());
    ASSERT_EQ(scene->chats.size(), 2u);
    EXPECT_EQ(scene->chats[1].text, std::string(36, 'y') + " has joined the match.");
    ASSERT_NE(User(21), nullptr);
    // The record says 12 kills, but with counts false they are not sent and the value stays 0.
    EXPECT_EQ(User(21)->uKill2, 0u);
    ASSERT_EQ(scene->reservedLookups.size(), 1u);
    // The lookup is made with the killer's number, 20, while the label below receives the name of
    // the dead newcomer.
    EXPECT_EQ(scene->reservedLookups[0].first, 20u);
    EXPECT_EQ(rowName->getString(), std::string(36, 'y'));
    row.removeAllChildren();
    // The scene outlives the row, so the pointer is taken back before the row goes out of scope.
    scene->reservedRow = nullptr;

    // A bot entering.
    Feed(Entry(Bot(22, "Bo", 1, 3)));
    ASSERT_TRUE(scene->errors.empty());
    ASSERT_NE(User(22), nullptr);
    EXPECT_EQ(User(22)->uControlUserSeq, kAccountSeq);
    EXPECT_EQ(User(22)->btGrade, 6);
}

TEST_F(MsgUserTest, LeaveRemovesTheUserAndRefreshesTheRoom)
{
    Cloud::MapData::SetMode(7);
    UIFriendModeRoom room;
    scene->m_pUIFriendModeRoom = &room;
    Feed(List(4, {Player(kAccountSeq, "Me"), Bot(9, "B")}));
    // Handling the list refreshes the room as well, so the count is taken as a starting point and
    // the leave is checked as exactly one more.
    const int refreshes = room.GetUserRefreshCount();
    EXPECT_GE(refreshes, 1);
    Feed(PacketWriter().U8(6).U32(9).Bytes());
    EXPECT_EQ(User(9), nullptr);
    EXPECT_EQ(room.GetUserRefreshCount(), refreshes + 1);
    // Someone unknown leaving changes nothing.
    Feed(PacketWriter().U8(6).U32(12345).Bytes());
    EXPECT_EQ(Manager::User()->Size(), 1u);
    // The room is local to this test, while the scene is still used in TearDown.
    scene->m_pUIFriendModeRoom = nullptr;
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgUserTest, ChatKeepsSixtyBytesOnACharacterBoundary)
{
    struct Case
    {
        const char* name;
        std::uint8_t kind;
        std::string sender;
        std::string text;
        std::string kept;
        std::string senderShown;
    };
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    // 59 letters and a three-byte character: the limit of 60 falls after its first byte, so the
    // whole character is dropped and 59 bytes remain. The next case has 57 + 3 = 60 and keeps the
    // character.
    std::string longText(59, 'a');
    const Case cases[] = {
        {"plain", 1, "Bob", "hello", "hello", "Bob"},
        {"empty sender", 2, "", "hi", "hi", "no name"},
        {"cut inside a character", 1, "Bob", longText + euro + "zz", longText, "Bob"},
        {"cut after a character", 1, "Bob", std::string(57, 'b') + euro + "cc", std::string(57, 'b') + euro,
         "Bob"},
        {"37-byte sender", 1, std::string(37, 's'), "x", "x", std::string(36, 's')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so index 0 is the line just fed.
        scene->chats.clear();
        Feed(PacketWriter()
                 .U8(21)
                 .U8(c.kind)
                 .FixedText(c.sender, 37)
                 .U8(static_cast<std::uint8_t>(c.text.size()))
                 .Raw(c.text.data(), c.text.size())
                 .Bytes());
        ASSERT_EQ(scene->chats.size(), 1u);
        EXPECT_EQ(scene->chats[0].text, c.kept);
        EXPECT_EQ(scene->chats[0].sender, c.senderShown);
        EXPECT_EQ(scene->chats[0].kind, c.kind);
    }
    // Kind 3 also shows in the notice window.
    Feed(PacketWriter().U8(21).U8(3).FixedText("GM", 37).U8(4).Raw("news", 4).Bytes());
    EXPECT_EQ(battletest::NoticeTexts(*scene), std::vector<std::string>{"news"});
    EXPECT_EQ(scene->chats.back().text, "news");
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgUserTest, SwapAndPositionChanges)
{
    Feed(List(4, {Player(kAccountSeq, "Me", 0, 0), Bot(9, "B", 1, 1), Player(10, "P", 0, 2)}));
    // Feeding the list may log resets of its own; only those of the swap are to be counted.
    scene->bottleResets.clear();
    // Bot first and player second, else nothing.
    Feed(PacketWriter().U8(53).U32(kAccountSeq).U8(0).U32(9).U8(0).Bytes());
    EXPECT_EQ(User(9)->btTeam, 1);
    EXPECT_TRUE(scene->bottleResets.empty());
    // The two trade team and order: the bot goes from 1/1 to 0/0 and the player the other way. The
    // bytes 2 and 3 in the message do not turn up as their orders.
    Feed(PacketWriter().U8(53).U32(9).U8(2).U32(kAccountSeq).U8(3).Bytes());
    EXPECT_EQ(User(9)->btTeam, 0);
    EXPECT_EQ(User(9)->btOrder, 0);
    EXPECT_EQ(User(kAccountSeq)->btTeam, 1);
    EXPECT_EQ(User(kAccountSeq)->btOrder, 1);
    EXPECT_EQ(scene->bottleResets.size(), 1u);

    // To a free position 3: team 1.
    Feed(PacketWriter().U8(57).U8(2).U8(3).U8(0).U8(1).Bytes());
    EXPECT_EQ(User(10)->btOrder, 3);
    EXPECT_EQ(User(10)->btTeam, 1);
    // Onto a player: both trade places.
    Feed(PacketWriter().U8(57).U8(3).U8(1).U8(0).U8(1).Bytes());
    EXPECT_EQ(User(10)->btOrder, 1);
    EXPECT_EQ(User(kAccountSeq)->btOrder, 3);
    // Onto a bot, or from an empty position: nothing.
    Feed(PacketWriter().U8(57).U8(3).U8(0).U8(0).U8(1).Bytes());
    Feed(PacketWriter().U8(57).U8(8).U8(6).U8(0).U8(1).Bytes());
    EXPECT_EQ(User(kAccountSeq)->btOrder, 3);
    EXPECT_EQ(User(9)->btOrder, 0);
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgUserTest, CustomTeamsScoreboardAndBotControl)
{
    // Has to be on before the messages with opcode 63 are fed; TearDown switches it off.
    Cloud::GameData::SetIsUseCustomTeam(true);
    Feed(List(4, {Player(kAccountSeq, "Me"), Player(10, "P"), Bot(9, "B")}));
    scene->partners.clear();
    // The local player joins team 4, where 10 already is: 10 becomes the partner.
    Feed(PacketWriter().U8(63).U8(4).I32(1).U32(10).Bytes());
    // 777 is in the message but not in the list; it is passed over and does not become a partner.
    Feed(PacketWriter().U8(63).U8(4).I32(2).U32(kAccountSeq).U32(777).Bytes());
    EXPECT_EQ(User(kAccountSeq)->cCustomTeam, 4);
    ASSERT_EQ(scene->partners.size(), 1u);
    EXPECT_EQ(scene->partners.back(), 10u);
    // 10 leaves the team: the partner is cleared.
    Feed(PacketWriter().U8(63).U8(255).I32(1).U32(10).Bytes());
    EXPECT_EQ(User(10)->cCustomTeam, -1);
    // A partner number of 0 stands for none.
    EXPECT_EQ(scene->partners.back(), 0u);

    // An unknown entry is skipped with its counts.
    Feed(PacketWriter()
             .U8(64)
             .U8(3)
             .U32(10)
             .U32(1)
             .U32(50)
             .U32(555)
             .U32(7)
             .U32(7)
             .U32(9)
             .U32(2)
             .U32(60)
             .Bytes());
    EXPECT_EQ(User(10)->uAssist2, 1u);
    EXPECT_EQ(User(10)->uScore, 50u);
    EXPECT_EQ(User(9)->uScore, 60u);
    EXPECT_EQ(scene->scoreboardOpens, 1);

    // Bot control: only for a bot.
    Feed(PacketWriter().U8(71).U32(9).U32(10).U8(0xFF).U8(0).U8(7).U8(1).Bytes());
    EXPECT_EQ(User(9)->uControlUserSeq, 10u);
    EXPECT_EQ(User(9)->btAIRoute[2], 7);
    EXPECT_EQ(User(9)->btAIRoute[1], 1);
    EXPECT_EQ(User(9)->btAIRoute[0], 0);
    // The same message with the numbers exchanged names a player as the bot, so nothing is stored.
    Feed(PacketWriter().U8(71).U32(10).U32(9).U8(0xFF).U8(0).U8(7).U8(1).Bytes());
    EXPECT_EQ(User(10)->uControlUserSeq, 0u);
    EXPECT_TRUE(scene->errors.empty());
}

// Every message whole, then cut at every length: one short-read report each time, and what came before
// the cut stays.
struct SweepCase
{
    const char* name;
    Bytes message;
};

class MsgUserSweepTest : public MsgUserTest
{
protected:
    // Switched on so that the custom team message in the sweep is acted on; the inherited TearDown
    // puts it back.
    void SetUp() override
    {
        MsgUserTest::SetUp();
        Cloud::GameData::SetIsUseCustomTeam(true);
    }

    // Feeds each message whole first and then one byte shorter each time, down to the opcode
    // alone. Effects pile up within a case because the user list is not restored between cuts.
    void Sweep(const std::vector<SweepCase>& cases)
    {
        const std::vector<Rec> base = {Player(kAccountSeq, "Me", 0, 0), Bot(9, "B", 1, 1),
                                       Player(10, "P", 0, 2)};
        for (const SweepCase& c : cases)
        {
            // Fed anew for each case, because a case may change the users: the leave message
            // removes user 10, which later cases need.
            Feed(List(4, base));
            for (int length = static_cast<int>(c.message.size()); length >= 1; --length)
            {
                SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(length));
                scene->errors.clear();
                scene->chats.clear();
                scene->scoreboardOpens = 0;
                Feed(c.message, length);
                const bool whole = length == static_cast<int>(c.message.size());
                // Exactly one report per cut: the reader has to stop at the first missing field
                // and not complain again about the fields after it.
                ASSERT_EQ(scene->errors.size(), whole ? 0u : 1u);
                if (!whole)
                {
                    EXPECT_EQ(scene->errors[0].second, c.message[0]);
                }
                // Unlike the stored values, the scoreboard and the chat line must wait for the
                // complete message, so a cut shows nothing.
                if (c.message[0] == 64)
                {
                    EXPECT_EQ(scene->scoreboardOpens, whole ? 1 : 0);
                }
                if (c.message[0] == 21)
                {
                    EXPECT_EQ(scene->chats.size(), whole ? 1u : 0u);
                }
            }
        }
    }

    // Sets 16 and 256 together, so both optional blocks are present and the cuts fall inside each
    // of them.
    static Rec Dead()
    {
        Rec dead = Player(11, "D", 1, 3);
        dead.state = 16 | 256;
        dead.killer = 9;
        return dead;
    }
    static Rec FrozenBot()
    {
        Rec bot = Bot(12, "F", 1, 4);
        bot.state = 8192;
        return bot;
    }
};

TEST_F(MsgUserSweepTest, List)
{
    Sweep({{"list", List(4, {Player(kAccountSeq, "Me"), Dead(), FrozenBot()})}});

    // Cut in its third record: the first two stay complete, the third half read.
    const Bytes list = List(4, {Player(kAccountSeq, "Me"), Dead(), FrozenBot()});
    // The size of the two-record list is also the offset of the third record, since the count byte
    // is the same width. Thirty bytes more pass the bot's 10-byte head and end 20 bytes into its
    // 37-byte nickname.
    const std::size_t two = List(4, {Player(kAccountSeq, "Me"), Dead()}).size();
    Feed(list, static_cast<int>(two) + 30);
    ASSERT_NE(User(kAccountSeq), nullptr);
    ASSERT_NE(User(11), nullptr);
    EXPECT_TRUE(User(11)->bLoaded);
    ASSERT_NE(User(12), nullptr);
    EXPECT_FALSE(User(12)->bLoaded);
}

TEST_F(MsgUserSweepTest, JoinList)
{
    Sweep({{"join list", List(7, {Player(kAccountSeq, "Me"), Bot(13, "B2")})}});
}

TEST_F(MsgUserSweepTest, Entry)
{
    Sweep({{"entry player", Entry(Player(20, "Ann", 1, 5))}, {"entry frozen bot", Entry(FrozenBot())}});

    // Cut after its nickname: the user stays, named, unfinished.
    Feed(Entry(Player(30, "Late")), 1 + 10 + 44 + 1 + 1 + 37);
    ASSERT_NE(User(30), nullptr);
    EXPECT_EQ(NameShown(*User(30)), "Late");
    EXPECT_FALSE(User(30)->bLoaded);
}

TEST_F(MsgUserSweepTest, StateMessages)
{
    Sweep({
        {"leave", PacketWriter().U8(6).U32(10).Bytes()},
        {"chat", PacketWriter().U8(21).U8(1).FixedText("Bob", 37).U8(3).Raw("hey", 3).Bytes()},
        {"swap", PacketWriter().U8(53).U32(9).U8(1).U32(10).U8(2).Bytes()},
        {"position", PacketWriter().U8(57).U8(2).U8(5).U8(0).U8(1).Bytes()},
        {"custom team", PacketWriter().U8(63).U8(3).I32(2).U32(10).U32(kAccountSeq).Bytes()},
        {"scoreboard", PacketWriter().U8(64).U8(2).U32(10).U32(1).U32(2).U32(9).U32(3).U32(4).Bytes()},
        {"bot control", PacketWriter().U8(71).U32(9).U32(10).U8(1).U8(1).U8(2).U8(3).Bytes()},
    });
    // A scoreboard cut in its second entry keeps the first.
    Feed(PacketWriter().U8(64).U8(2).U32(10).U32(1).U32(5).U32(9).U32(3).U32(4).Bytes());
    // Lacks only the last four bytes, the score of user 9. User 10 moves from 5 to 42, while user
    // 9 keeps the 4 from the message before.
    Feed(PacketWriter().U8(64).U8(2).U32(10).U32(1).U32(42).U32(9).U32(3).Bytes());
    EXPECT_EQ(User(10)->uScore, 42u);
    EXPECT_EQ(User(9)->uScore, 4u);
}

// The offline server's user list reads back whole through the battle's reader, in the form each mode
// reads: a battle royale takes a player's career as one ratio and every entry's interest cell.
TEST_F(MsgUserTest, OfflineListReadsBack)
{
    Cloud::NetData::SetIsOffline(true);
    Cloud::MapData::SetMapType(1);
    Cloud::MapData::SetNextMode(1);
    MyClientData& account = *Common::GetMyClientData();
    account.btCurrentChar = 5;
    // Records are indexed by hero number minus one, so hero 5 sits at index 4.
    account.stRecord[4].btChar = 5;
    account.stRecord[4].btWeapon1 = 1;
    account.stRecord[4].btThrow = 1;
    std::vector<Bytes> answers;
    SystemOfflinePacket::SetReceiveFunction(
        [&](int, char* data, int length)
        {
            // Takes a copy, so the bytes can be read after the call has returned.
            answers.emplace_back(data, data + length);
            return true;
        });
    for (unsigned char mode : {1, 6, 10})
    {
        SCOPED_TRACE(int(mode));
        Cloud::MapData::SetMode(mode);
        answers.clear();
        SystemOfflinePacket::SendLastFieldUserList();
        ASSERT_EQ(answers.size(), 1u);
        const Bytes& list = answers[0];
        // Starts behind the opcode byte. The reader moves it on by reference, so its final value
        // shows how many bytes were consumed.
        int cursor = 1;
        // Calls the reader directly instead of going through Feed, because the dispatcher does not
        // hand back the cursor.
        scene->RecvGameUserList(2, reinterpret_cast<const char*>(list.data()), static_cast<int>(list.size()),
                                7, cursor);
        EXPECT_EQ(cursor, static_cast<int>(list.size())) << "the reader stops at the message's end";
        EXPECT_TRUE(scene->errors.empty());
        ASSERT_EQ(Manager::User()->Size(), 10u);
        UserInfor* me = UserInfoManager::MyClient;
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(me->uUserSeq, SystemOfflinePacket::kLocalPlayerUserSeq);
        EXPECT_STREQ(me->szNickname, "Player");
        EXPECT_EQ(me->btChar, 5);
        EXPECT_EQ(me->btTeam, 0);
        EXPECT_EQ(me->usThrowCount[0], 20);
        EXPECT_EQ(me->fKillRatio, 0.0f);
        int bots = 0;
        Manager::User()->ForEach(
            [&](UserInfor& user)
            {
                EXPECT_TRUE(user.bLoaded) << user.uUserSeq;
                EXPECT_GT(user.sHP, 0) << user.uUserSeq;
                EXPECT_NE(user.szNickname[0], '\0');
                EXPECT_EQ(user.usGridCell[0], 0) << user.uUserSeq;
                EXPECT_EQ(user.usGridCell[1], 0) << user.uUserSeq;
                if (user.btUserType != kBot)
                    return;
                ++bots;
                // Unsigned, so a number below the local player's would wrap to a huge value and
                // fail the upper limit.
                const unsigned int step = user.uUserSeq - SystemOfflinePacket::kLocalPlayerUserSeq;
                EXPECT_GE(step, 1u);
                EXPECT_LE(step, 9u);
                // The local player holds position 0 on team 0 and the bots follow at 1 to 9, odd
                // ones on team 1: five against five.
                EXPECT_EQ(user.btTeam, step % 2 == 1 ? 1 : 0) << user.uUserSeq;
                EXPECT_EQ(user.btOrder, step) << user.uUserSeq;
                EXPECT_GE(user.btChar, 1);
                EXPECT_LE(user.btChar, 28);
                EXPECT_EQ(user.uControlUserSeq, SystemOfflinePacket::kLocalPlayerUserSeq);
                EXPECT_GE(user.btGrade, 1);
                EXPECT_LE(user.btGrade, 3);
            });
        EXPECT_EQ(bots, 9);
        EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), me) << "opcode 7 joins";
    }
    // The handler holds a reference to the local answers, so it is removed before they go away. If
    // an assertion ends the test early, TearDown removes it.
    SystemOfflinePacket::SetReceiveFunction(nullptr);
}

} // namespace
