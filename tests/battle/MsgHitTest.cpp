// The hit, damage, death and respawn messages through the battle dispatcher: what each kind of hit reads
// and shows, the kill counts, falls, throws, smoke, barriers, pushes, last states, and cut messages.
#include "MapViewFixture.h"

#include "Common/Manager.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/VillageGridMgr.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "System/Grenade.h"
#include "System/SystemShotLine.h"
#include "UI/Game/UIBombMode.h"
#include "UtilFunction/UtilChar.h"
#include "support/PacketWriter.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cstring>
#include <functional>
#include <vector>

namespace battletest
{
namespace
{

using testsupport::PacketWriter;

constexpr unsigned int kMe = 7;
constexpr unsigned int kFoe = 9;
constexpr unsigned int kMate = 11;
constexpr unsigned int kMyBot = 12;
constexpr unsigned int kDead = 16;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned int kLeap = 131072;

PacketWriter& F3(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

// One UserHit message; the fields a kind does not carry are left out.
struct Hit
{
    unsigned char kind = 1;
    unsigned char effect = 3;
    unsigned int victim = kMe;
    unsigned int attacker = kFoe;
    bool killed = false;
    short hp = 60;
    short barrier = 5;
    pf::Float3 point{0.0f, 1.0f, 0.0f};
    float distance = 12.0f;
    pf::Float3 push{0.0f, 0.0f, 8.0f};
    unsigned int realAttacker = kMate;
    unsigned int source = 0;

    PacketWriter Write() const
    {
        PacketWriter w;
        w.U8(44).U8(kind).U8(effect).U32(victim).U32(attacker).U32(0);
        if (kind != 14)
            w.U8(killed ? 1 : 0).I16(hp).I16(100).I16(barrier);
        if (kind != 22)
            F3(w, point);
        if (kind == 1 || kind == 2)
            w.F32(distance);
        if (kind == 16)
            F3(w, push);
        if (kind == 22)
            w.U32(realAttacker);
        if (kind == 20 || kind == 25 || kind == 27)
            w.U32(source);
        return w;
    }
};

class MsgHitTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // No camera: the damage routine's own hurt billboards stay out of what the tests count.
        Cloud::CameraData::SetCamera(nullptr);
        SystemShotLine::Clear();
        Ready(*me, 0, 1);
        foe = &AddUser(kFoe);
        GiveModel(*foe, {10.0f, 0.0f, 0.0f});
        Ready(*foe, 1, 1);
        weapon = pf::ModelNode::create("msg_hit_gun.c3b");
        weapon->setPosition3D({0.5f, 2.0f, 0.0f});
        foe->pCharModel->addChild(weapon);
        foe->pWeaponModel[0] = weapon;
        mate = &AddUser(kMate);
        GiveModel(*mate, {0.0f, 0.0f, 10.0f});
        Ready(*mate, 0, 1);
        bot = &AddUser(kMyBot);
        GiveModel(*bot, {5.0f, 0.0f, 5.0f});
        Ready(*bot, 1, 2);
        bot->uControlUserSeq = kMe;
        Common::GetMyClientData()->btCurrentChar = 3;
    }

    void TearDown() override
    {
        SystemShotLine::Clear();
        MapViewFixture::TearDown();
    }

    static void Ready(UserInfor& user, unsigned char team, unsigned char kind)
    {
        user.btTeam = team;
        user.btStartTeam = team;
        user.btUserType = kind;
        user.btChar = 3;
        user.sHP = 100;
        user.sBarrier = 20;
        user.iMaxHP = 100;
    }

    void Feed(const std::vector<std::uint8_t>& bytes, std::size_t length)
    {
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(length),
                                    bytes.at(0), 1);
    }
    void Feed(const PacketWriter& w) { Feed(w.Bytes(), w.Size()); }

    UserInfor* foe = nullptr;
    UserInfor* mate = nullptr;
    UserInfor* bot = nullptr;
    pf::ModelNode* weapon = nullptr;
};

TEST_F(MsgHitTest, UserHitReadsAndShowsEachKind)
{
    const pf::Float3 gun = weapon->getNodeToWorldTransform().translation();
    const struct
    {
        unsigned char kind;
        unsigned char effect;
        bool damaged;                     // the damage routine ran
        int lines;                        // tracers drawn
        std::vector<unsigned char> hurts; // hurt effects of the reader itself
    } cases[] = {
        {14, 3, false, 1, {14}},  {22, 3, true, 0, {}},   {16, 3, true, 0, {}},
        {1, 3, true, 1, {}},      {2, 19, true, 1, {19}}, {20, 3, true, 0, {3}}, // no source entity: no line
        {25, 14, false, 0, {14}}, {27, 3, true, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        Ready(*me, 0, 1);
        me->vPushTarget = me->vPushVelocity = pf::Float3{};
        scene->damages.clear();
        scene->hurts.clear();
        scene->errors.clear();
        SystemShotLine::Clear();
        Hit hit;
        hit.kind = c.kind;
        hit.effect = c.effect;
        Feed(hit.Write());

        EXPECT_TRUE(scene->errors.empty()) << "the message ends after its last field";
        ASSERT_EQ(scene->damages.size(), c.damaged ? 1u : 0u);
        if (c.damaged)
        {
            EXPECT_EQ(scene->damages[0].type, c.kind);
            EXPECT_EQ(me->sHP, 60);
            EXPECT_EQ(me->sBarrier, 5);
        }
        else
            EXPECT_EQ(me->sHP, 100) << "no health changes";
        ASSERT_EQ(scene->hurts.size(), c.hurts.size());
        for (std::size_t i = 0; i < c.hurts.size(); ++i)
        {
            EXPECT_EQ(scene->hurts[i].kind, c.hurts[i]);
            EXPECT_EQ(scene->hurts[i].position, me->vPosition + hit.point);
            EXPECT_EQ(scene->hurts[i].team, 0);
        }
        const auto& lines = SystemShotLine::GetLines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.lines));
        if (c.lines == 1)
        {
            EXPECT_EQ(lines[0]->start, gun);
            EXPECT_EQ(lines[0]->end, me->pCharModel->getPosition3D() + hit.point);
            EXPECT_EQ(foe->pLastShotTarget, me);
        }
    }
}

TEST_F(MsgHitTest, KindTwentyTwoNamesTheRealAttackerWithoutAHitPoint)
{
    Hit hit;
    hit.kind = 22;
    hit.killed = true;
    hit.hp = 0;
    hit.realAttacker = kMate;
    Feed(hit.Write());
    ASSERT_EQ(scene->damages.size(), 1u);
    EXPECT_EQ(me->uKiller, kMate) << "the real attacker takes the kill";
    EXPECT_TRUE(me->uState & kDead);

    // A real attacker who is not there ends the case before the damage.
    Ready(*me, 0, 1);
    scene->damages.clear();
    hit.killed = false;
    hit.hp = 50;
    hit.realAttacker = 999;
    Feed(hit.Write());
    EXPECT_TRUE(scene->damages.empty());
    EXPECT_EQ(me->sHP, 100);
}

TEST_F(MsgHitTest, APushSetsTargetDirectionPeakAndBillboard)
{
    pf::SceneNode* board = pf::SceneNode::create();
    board->setVisible(false);
    foe->pCharModel->addChild(board);
    foe->pSkillEffectNode[UserInfor::kPullEffectNode] = board;
    Hit hit;
    hit.kind = 16;
    hit.victim = kFoe;
    hit.attacker = kMe;
    hit.push = {10.0f, 0.0f, 4.0f};
    Feed(hit.Write());
    EXPECT_EQ(foe->vPushTarget, hit.push);
    EXPECT_EQ(foe->vPushVelocity, pf::Float3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(foe->vPushPeak, pf::Float3(10.0f, 3.75f, 4.0f));
    EXPECT_TRUE(board->isVisible());

    // A push onto the spot it stands on has no direction and shows nothing.
    board->setVisible(false);
    hit.push = foe->vPosition;
    Feed(hit.Write());
    EXPECT_TRUE(foe->vPushVelocity.isZero());
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(foe->vPushPeak, foe->vPosition + pf::Float3(0.0f, 3.75f, 0.0f));
}

// The hook's hit makes the pull that everything else checks: the line to where the hooked player is drawn,
// no aim assist for it, and the killing hit that ends the pull so the body does not slide on.
TEST_F(MsgHitTest, AHookedPlayerIsPulledUntilAKillingHitEndsThePull)
{
    SystemShotLine::CreateShotLineDrawNode(scene);
    pf::SceneNode* board = pf::SceneNode::create();
    board->setVisible(false);
    me->pCharModel->addChild(board);
    me->pSkillEffectNode[UserInfor::kPullEffectNode] = board;
    me->vPosition = me->pCharModel->getPosition3D();
    Hit hook;
    hook.kind = 16;
    hook.push = {0.0f, 0.0f, 8.0f};
    Feed(hook.Write());
    ASSERT_TRUE(board->isVisible());
    EXPECT_FALSE(scene->CanTrackTargetForAimAssist(me, foe)) << "a pulled player gets no aim assist";
    SystemShotLine::Update(0.02f, *scene);
    const auto* lines = dynamic_cast<pf::VectorLines3D*>(scene->getChildByTag(SystemShotLine::kTagLineNode));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->getLines().size(), 1u);
    EXPECT_EQ(lines->getLines()[0].end, (pf::Float3{0.0f, 3.75f, 8.0f}));

    Hit kill;
    kill.killed = true;
    kill.hp = 0;
    Feed(kill.Write());
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(me->vPushVelocity.isZero()) << "no pull left for the movement to carry out";
    SystemShotLine::Update(0.06f, *scene);
    SystemShotLine::Update(0.06f, *scene);
    EXPECT_TRUE(lines->getLines().empty()) << "no new pull line once the pull ended";
}

TEST_F(MsgHitTest, AKillCountsOutsideTheFreezeModeOnly)
{
    const struct
    {
        unsigned char mode;
        unsigned char stage;
        unsigned int counted;
        unsigned int heroRecord;
    } cases[] = {
        {0, 0, 1, 1},
        {0, 1, 1, 0}, // stage type 1 keeps no per-hero record
        {9, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " stage " << int(c.stage));
        Cloud::MapData::SetMode(c.mode);
        Cloud::MapData::SetStageType(c.stage);
        for (UserInfor* u : {me, foe})
        {
            u->uKill = u->uKill2 = u->uDeath = u->uDeath2 = 0;
            u->fKillRatio = u->fKillRatio2 = 0.0f;
        }
        Common::GetMyClientData()->stRecord[2] = GameRecord();
        Ready(*foe, 1, 1);
        Hit hit;
        hit.victim = kFoe;
        hit.attacker = kMe;
        hit.killed = true;
        hit.hp = 0;
        Feed(hit.Write());
        EXPECT_EQ(me->uKill, c.counted);
        EXPECT_EQ(me->uKill2, c.counted);
        EXPECT_EQ(foe->uDeath, c.counted);
        EXPECT_EQ(foe->uDeath2, c.counted);
        EXPECT_EQ(me->uDeath, 0u);
        EXPECT_FLOAT_EQ(me->fKillRatio2, c.counted ? 1.0f : 0.0f);
        EXPECT_EQ(Common::GetMyClientData()->stRecord[2].uStatistic[0], c.heroRecord);
        EXPECT_EQ(Common::GetMyClientData()->stRecord[2].uStatistic[1], 0u);
    }

    // The local player's death goes to its hero's death count.
    Cloud::MapData::SetMode(0);
    Cloud::MapData::SetStageType(0);
    Common::GetMyClientData()->stRecord[2] = GameRecord();
    Hit hit;
    hit.killed = true;
    hit.hp = 0;
    Feed(hit.Write());
    EXPECT_EQ(me->uDeath2, 1u);
    EXPECT_EQ(foe->uKill2, 1u);
    EXPECT_EQ(Common::GetMyClientData()->stRecord[2].uStatistic[1], 1u);
    EXPECT_EQ(Common::GetMyClientData()->stRecord[2].uStatistic[0], 0u);
}

// A new bomb match in the same scene starts the counts the scoreboard shows from 0 again, and a user the
// last match killed stays down until the new match respawns it; the career counts go on.
TEST_F(MsgHitTest, ANewBombMatchClearsTheMatchCountsAKillMadeAndKeepsTheDeadDown)
{
    Cloud::MapData::SetMode(15);
    Hit hit;
    hit.victim = kFoe;
    hit.attacker = kMe;
    hit.killed = true;
    hit.hp = 0;
    Feed(hit.Write());
    ASSERT_EQ(me->uKill2, 1u);
    ASSERT_EQ(foe->uDeath2, 1u);
    ASSERT_TRUE(UtilChar::IsInState(*foe, kDead));
    Manager::User()->ForEach([this](UserInfor& user) { scene->ResetUserForBombRound(user); });
    EXPECT_EQ(me->uKill2 + me->uDeath2 + foe->uKill2 + foe->uDeath2, 0u);
    EXPECT_EQ(me->uKill, 1u);
    EXPECT_EQ(foe->uDeath, 1u);
    EXPECT_TRUE(UtilChar::IsInState(*foe, kDead));
    Cloud::MapData::SetMode(0);
}

TEST_F(MsgHitTest, TheLocalPlayersSkillKillsAndTheBombWindow)
{
    Cloud::MapData::SetMode(15);
    scene->CreateBombModeUI();
    ASSERT_NE(scene->m_pUIBombMode, nullptr);
    // The foe plays in the other bomb team, so the window has a portrait to mark.
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->ResetData();
    bomb->m_btMyRow = 0;
    bomb->m_uMySeq = kMe;
    Mode::ClientData member;
    member.m_uUserSeq = kFoe;
    member.m_btRow = 1;
    member.m_bShowDeath = true;
    bomb->AddMemberData(1, member);
    Hit hit;
    hit.victim = kFoe;
    hit.attacker = kMe;
    hit.killed = true;
    hit.hp = 0;
    hit.kind = 23;
    Feed(hit.Write());
    EXPECT_EQ(scene->bladeKillSlashes, 1);
    EXPECT_TRUE(Cloud::CharData::GetBladeContinuousSkillCool());
    EXPECT_TRUE(scene->m_pUIBombMode->IsPlayerDead(kFoe));

    Ready(*foe, 1, 1);
    hit.kind = 30;
    Feed(hit.Write());
    ASSERT_EQ(scene->mushRequests.size(), 1u);
    EXPECT_EQ(scene->mushRequests[0].user, foe);
    EXPECT_EQ(scene->mushRequests[0].position, foe->pCharModel->getPosition3D());
    EXPECT_TRUE(scene->mushRequests[0].grown);

    // Another user's skill kill plays nothing here.
    Ready(*me, 0, 1);
    hit.victim = kMe;
    hit.attacker = kFoe;
    hit.kind = 23;
    Feed(hit.Write());
    EXPECT_EQ(scene->bladeKillSlashes, 1);
    bomb->ResetData();
}

TEST_F(MsgHitTest, AVictimWithoutAModelKeepsTheCountsAndEnds)
{
    foe->pCharModel = nullptr;
    Hit hit;
    hit.victim = kFoe;
    hit.attacker = kMe;
    hit.killed = true;
    hit.hp = 0;
    Feed(hit.Write());
    EXPECT_EQ(me->uKill2, 1u);
    EXPECT_EQ(foe->uDeath2, 1u);
    EXPECT_TRUE(scene->damages.empty());
    EXPECT_EQ(foe->sHP, 100);
}

TEST_F(MsgHitTest, TheScreenFlashByKindAndEffect)
{
    const struct
    {
        unsigned char kind;
        unsigned char effect;
        unsigned char grenade; // the attacker's grenade number
        bool flash;
    } cases[] = {
        {1, 3, 1, true},    {12, 3, 1, false},  {24, 3, 1, false},  {28, 3, 1, false},
        {14, 3, 1, false},  {20, 14, 1, false}, {20, 19, 1, false}, {20, 3, 1, true},
        {25, 19, 1, false}, {6, 3, 4, false},   {6, 3, 8, false},   {6, 3, 2, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " effect " << int(c.effect));
        Ready(*me, 0, 1);
        foe->btThrow = c.grenade;
        scene->screenFlashes.clear();
        Hit hit;
        hit.kind = c.kind;
        hit.effect = c.effect;
        Feed(hit.Write());
        ASSERT_EQ(scene->screenFlashes.size(), c.flash ? 1u : 0u);
        if (c.flash)
        {
            EXPECT_EQ(scene->screenFlashes[0].first, foe);
            EXPECT_EQ(scene->screenFlashes[0].second, c.kind);
        }
    }
    // Nobody else's hit flashes the local screen.
    scene->screenFlashes.clear();
    Hit hit;
    hit.victim = kMate;
    Feed(hit.Write());
    EXPECT_TRUE(scene->screenFlashes.empty());
}

TEST_F(MsgHitTest, TracerColoursAndWhoseShotsAreTraced)
{
    mate->pWeaponModel[0] = weapon;
    const struct
    {
        unsigned char mode;
        unsigned int attacker;
        unsigned int victim;
        int lines;
        pf::RgbaF colour;
    } cases[] = {
        {0, kFoe, kMe, 1, {1.0f, 1.0f, 0.0f, 1.0f}},
        {9, kFoe, kMe, 1, {0.0f, 0.56f, 1.0f, 1.0f}}, // foes in the freeze mode
        {9, kMate, kMe, 1, {1.0f, 1.0f, 0.0f, 1.0f}}, // a team mate's thawing shot
        {9, kMyBot, kMe, 0, {}},                      // this client drew its own bot's shot
        {9, kMe, kFoe, 0, {}},                        // and its own
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " attacker " << c.attacker);
        Cloud::MapData::SetMode(c.mode);
        SystemShotLine::Clear();
        Hit hit;
        hit.attacker = c.attacker;
        hit.victim = c.victim;
        Feed(hit.Write());
        const auto& lines = SystemShotLine::GetLines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.lines));
        if (c.lines == 1)
        {
            EXPECT_FLOAT_EQ(lines[0]->colour.r, c.colour.r);
            EXPECT_FLOAT_EQ(lines[0]->colour.g, c.colour.g);
            EXPECT_FLOAT_EQ(lines[0]->colour.b, c.colour.b);
            EXPECT_FLOAT_EQ(lines[0]->colour.a, c.colour.a);
        }
    }
}

TEST_F(MsgHitTest, ObjectHitsDrawFromTheSourceEntity)
{
    CEntityObject* turret = CEntityObject::Create(m_layer);
    pf::ModelNode* box = pf::ModelNode::create("msg_hit_turret.c3b");
    box->setPosition3D({20.0f, 0.0f, 0.0f});
    turret->SetSprite3D(box);
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(55, turret));
    const pf::Float3 centre = turret->GetAABB().center();

    Hit hit;
    hit.kind = 20;
    hit.source = 55;
    Feed(hit.Write());
    ASSERT_EQ(SystemShotLine::GetLines().size(), 1u);
    EXPECT_EQ(SystemShotLine::GetLines()[0]->start, centre);
    EXPECT_EQ(SystemShotLine::GetLines()[0]->end, me->vPosition + hit.point);
    EXPECT_FLOAT_EQ(SystemShotLine::GetLines()[0]->colour.g, 1.0f);

    SystemShotLine::Clear();
    hit.kind = 25;
    Feed(hit.Write());
    ASSERT_EQ(SystemShotLine::GetLines().size(), 1u);
    const ShotLine& line = *SystemShotLine::GetLines()[0];
    EXPECT_EQ(line.start, centre);
    EXPECT_EQ(line.end, me->pCharModel->getWorldBox().center());
    EXPECT_FLOAT_EQ(line.colour.r, 0.05098f);
    EXPECT_FLOAT_EQ(line.colour.g, 0.98824f);
    EXPECT_FLOAT_EQ(line.colour.b, 0.66275f);
    g_EntityObjectManager.Release();
}

// The offline server's answer to the local player's shots: the last one kills the bot and lays it down.
TEST_F(MsgHitTest, AnOfflineKillStartsTheDeathMotion)
{
    SystemOfflinePacket::SetReceiveFunction(
        [this](int tag, char* data, int length)
        {
            scene->PacketReceiveProcess(tag, data, length, static_cast<unsigned char>(data[0]), 1);
            return true;
        });
    foe->btUserType = 2;
    foe->sBarrier = 0;
    foe->sHP = 30;
    SystemOfflinePacket::HitUser(*me, 3, *foe, pf::Float3(0.0f, 1.0f, 0.0f), 20, 0.0f, pf::Float3());
    EXPECT_EQ(foe->sHP, 10);
    EXPECT_FALSE(foe->uState & kDead);
    SystemOfflinePacket::HitUser(*me, 3, *foe, pf::Float3(0.0f, 1.0f, 0.0f), 20, 0.0f, pf::Float3());
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    EXPECT_TRUE(scene->errors.empty());
    EXPECT_EQ(foe->sHP, 0);
    EXPECT_TRUE(foe->uState & kDead) << "the death motion";
    EXPECT_EQ(foe->uKiller, kMe);
    EXPECT_EQ(me->uKill2, 1u);
    EXPECT_EQ(foe->uDeath2, 1u);
}

TEST_F(MsgHitTest, UserFallByKindAndByUser)
{
    const auto fall = [](unsigned char kind, unsigned int seq, bool counted)
    {
        PacketWriter w;
        w.U8(39).U8(kind).U32(seq).U8(counted ? 1 : 0);
        return w;
    };
    // Kind 3 is not a fall this client knows.
    Feed(fall(3, kFoe, true));
    EXPECT_TRUE(scene->damages.empty());
    EXPECT_EQ(foe->uDeath2, 0u);
    EXPECT_TRUE(scene->errors.empty());

    // Another user alive: down to 0, then reported dead (-1); the death counts.
    Feed(fall(7, kFoe, true));
    ASSERT_EQ(scene->damages.size(), 2u);
    EXPECT_EQ(scene->damages[0].hp, 0);
    EXPECT_EQ(scene->damages[1].hp, -1);
    EXPECT_EQ(scene->damages[1].type, 7);
    EXPECT_EQ(foe->uDeath, 1u);
    EXPECT_EQ(foe->uDeath2, 1u);

    // Already down: only the -1; not counted: no count.
    scene->damages.clear();
    Feed(fall(7, kFoe, false));
    ASSERT_EQ(scene->damages.size(), 1u);
    EXPECT_EQ(scene->damages[0].hp, -1);
    EXPECT_EQ(foe->uDeath2, 1u);

    // This client's own users fell here already: only the counts and the local player's zoom.
    scene->damages.clear();
    Cloud::InputData::SetIsZoom(true);
    Feed(fall(7, kMe, true));
    Feed(fall(7, kMyBot, true));
    EXPECT_TRUE(scene->damages.empty());
    EXPECT_EQ(me->uDeath2, 1u);
    EXPECT_EQ(bot->uDeath2, 1u);
    EXPECT_FALSE(Cloud::InputData::GetIsZoom());
    EXPECT_EQ(Common::GetMyClientData()->stRecord[2].uStatistic[1], 1u) << "the local hero's death";
}

TEST_F(MsgHitTest, TheLocalPlayersThrowSetsItsCount)
{
    const auto throwOf = [](unsigned char number, unsigned short count)
    {
        PacketWriter w;
        w.U8(48).U8(0).U32(kMe).U8(number).U16(count);
        return w;
    };
    const struct
    {
        unsigned char number;
        bool royal;
        unsigned short kept;
    } cases[] = {
        {1, false, 0},                              // the basic grenade never runs out
        {6, false, 1},                              // a skinned one shows one
        {9, false, 1}, {3, false, 4}, {1, true, 4}, // battle royale keeps what it carries
        {6, true, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grenade " << int(c.number) << (c.royal ? " royal" : ""));
        Cloud::MapData::SetMode(c.royal ? 6 : 0);
        GameRecord& record = Common::GetMyClientData()->stRecord[2];
        record = GameRecord();
        std::memset(me->usThrowCount, 0, sizeof me->usThrowCount);
        Feed(throwOf(c.number, 4));
        EXPECT_EQ(me->btThrow, c.number);
        EXPECT_EQ(me->usThrowCount[c.number - 1], c.kept);
        EXPECT_EQ(record.usThrowCount[c.number - 1], c.royal ? 0 : c.kept);
        EXPECT_FALSE(me->bSkillThrow);
    }

    // Grenade numbers past the count table write no count anywhere.
    Cloud::MapData::SetMode(0);
    std::memset(me->usThrowCount, 0, sizeof me->usThrowCount);
    m_rig.Log().Clear();
    for (unsigned char number : {0, 10, 255})
        Feed(throwOf(number, 4));
    for (unsigned short count : me->usThrowCount)
        EXPECT_EQ(count, 0);
    EXPECT_EQ(m_rig.Log().Lines(pf::LogPriority::Warn, "GameScene").size(), 3u);
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgHitTest, AnotherUsersThrowTurnsItAndTakesTheGrenade)
{
    const auto throwOf = [](unsigned int seq, unsigned char number, const pf::Float3* at)
    {
        PacketWriter w;
        w.U8(48).U8(0).U32(seq);
        F3(w, {1.0f, 0.0f, 0.0f});
        F3(w, {0.0f, 2.0f, 3.0f});
        w.U8(number).U16(5);
        if (at != nullptr)
            F3(w, *at);
        return w;
    };
    foe->btThrow = 1;
    Feed(throwOf(kFoe, 3, nullptr));
    EXPECT_EQ(foe->vThrowDir, pf::Float3(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(foe->btThrow, 3);
    EXPECT_EQ(foe->usThrowCount[2], 5);
    EXPECT_TRUE(foe->uState & 128) << "the throw motion";
    EXPECT_TRUE(scene->errors.empty());

    // The same grenade again keeps the count it had.
    foe->uState = 0;
    foe->usThrowCount[2] = 1;
    Feed(throwOf(kFoe, 3, nullptr));
    EXPECT_EQ(foe->usThrowCount[2], 1);

    // A grenade number past the count table becomes the current one but writes no count.
    std::memset(foe->usThrowCount, 0, sizeof foe->usThrowCount);
    m_rig.Log().Clear();
    Feed(throwOf(kFoe, 12, nullptr));
    EXPECT_EQ(foe->btThrow, 12);
    EXPECT_EQ(foe->pGrenadeData, nullptr);
    for (unsigned short count : foe->usThrowCount)
        EXPECT_EQ(count, 0);
    EXPECT_EQ(m_rig.Log().Lines(pf::LogPriority::Warn, "GameScene").size(), 1u);

    // Out of the local player's sight in a grid battle the message carries where the user stands.
    VillageGridMgr grid;
    grid.m_bEnable = 1;
    Cloud::MapData::SetVillageGridManager(&grid);
    foe->bVisible = false;
    const pf::Float3 at{30.0f, 0.0f, 30.0f};
    Feed(throwOf(kFoe, 3, &at));
    Cloud::MapData::SetVillageGridManager(nullptr);
    EXPECT_TRUE(scene->errors.empty());
    EXPECT_EQ(foe->vPosition, at);
    EXPECT_EQ(foe->pCharModel->getPosition3D(), at);
    EXPECT_FALSE(foe->bPosCorrection);

    // This client threw its own bot's grenade already: nothing more is read.
    bot->uState = 0;
    Feed(throwOf(kMyBot, 3, nullptr));
    EXPECT_FALSE(bot->uState & 128);
    EXPECT_EQ(bot->btThrow, 0);
}

TEST_F(MsgHitTest, ASkillThrowOfAnotherUserStartsTheThrowMotion)
{
    PacketWriter w;
    w.U8(48).U8(1).U32(kFoe);
    Feed(w);
    EXPECT_TRUE(foe->bSkillThrow);
    EXPECT_TRUE(foe->uState & 128);

    PacketWriter mine;
    mine.U8(48).U8(1).U32(kMe);
    Feed(mine);
    EXPECT_TRUE(me->bSkillThrow);
    EXPECT_FALSE(me->uState & 128);
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgHitTest, SmokeStateListOfTwelveValuesSpawnsTwoClouds)
{
    pf::ModelEntry cloud;
    cloud.box = pf::Box3({-5, -5, -5}, {5, 5, 5});
    pf::ModelBook::Get().Register("smoke01.c3b", cloud);
    Grenade::SetInitGrenadeObject();
    PacketWriter w;
    w.U8(99).U32(12);
    for (int i = 0; i < 2; ++i)
        F3(w, {static_cast<float>(10 * (i + 1)), 1.0f, 2.0f}).F32(3.0f).F32(200.0f);
    Feed(w);
    EXPECT_TRUE(scene->errors.empty()) << "ten floats read, no more";
    int active = 0;
    for (const Grenade::GrenadeInfo* info : Grenade::grenadeInfoVec)
        if (info->bActive)
        {
            ++active;
            EXPECT_EQ(info->pSmoke->getPosition3D(), pf::Float3(static_cast<float>(10 * active), 1.0f, 2.0f));
        }
    EXPECT_EQ(active, 2);

    // A count below five values reads nothing more.
    PacketWriter none;
    none.U8(99).U32(4);
    Feed(none);
    EXPECT_TRUE(scene->errors.empty());
    Grenade::ClearGrenadeInfo();
}

TEST_F(MsgHitTest, BarrierSetOnlyOnTheLiving)
{
    const auto barrierOf = [](unsigned int seq, short value)
    {
        PacketWriter w;
        w.U8(98).U32(seq).I16(value);
        return w;
    };
    for (unsigned int state : {kFrozen, kDead})
    {
        foe->uState = state;
        foe->sBarrier = 0;
        Feed(barrierOf(kFoe, 40));
        EXPECT_EQ(foe->sBarrier, 0);
    }
    foe->uState = 0;
    Feed(barrierOf(kFoe, 40));
    EXPECT_EQ(foe->sBarrier, 40);
    Feed(barrierOf(999, 40));
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgHitTest, SkillDamageKeepsTheBarrierAndNeedsOnlyTheVictim)
{
    for (unsigned char opcode : {123, 126})
    {
        SCOPED_TRACE(int(opcode));
        scene->damages.clear();
        foe->sHP = 40;
        foe->sBarrier = 12;
        PacketWriter w;
        w.U8(opcode).U32(999).U32(kFoe).I16(70).I16(30);
        Feed(w);
        ASSERT_EQ(scene->damages.size(), 1u);
        EXPECT_EQ(scene->damages[0].type, opcode == 123 ? 12 : 24);
        EXPECT_EQ(foe->sHP, 70);
        EXPECT_EQ(foe->sBarrier, 12);
    }
    scene->damages.clear();
    PacketWriter nobody;
    nobody.U8(123).U32(kFoe).U32(999).I16(70).I16(30);
    Feed(nobody);
    EXPECT_TRUE(scene->damages.empty());
}

TEST_F(MsgHitTest, PushDeadStatesAndEnvironmentDamage)
{
    PacketWriter push;
    push.U8(189).U32(kFoe);
    F3(push, {3.0f, 9.0f, 4.0f});
    Feed(push);
    EXPECT_TRUE(foe->uState & kLeap);
    EXPECT_EQ(foe->vLeapDir, pf::Float3(3.0f, 9.0f, 4.0f));

    const auto state = [](unsigned char kind, unsigned int seq)
    {
        PacketWriter w;
        w.U8(192).U8(kind).U32(seq);
        return w;
    };
    foe->uState = kDead;
    Feed(state(1, kFoe));
    EXPECT_FALSE(foe->pCharModel->isVisible()) << "the body is taken away";
    mate->uState = 0;
    Feed(state(1, kMate));
    EXPECT_TRUE(mate->pCharModel->isVisible()) << "the living keep their model";
    mate->uState = kFrozen;
    Feed(state(2, kMate));
    EXPECT_TRUE(mate->uState & kDead) << "a frozen user turns dead";

    PacketWriter hurt;
    hurt.U8(253).U32(kMe).U8(26).I16(55).I16(3);
    F3(hurt, {0.0f, 5.0f, 0.0f});
    Feed(hurt);
    ASSERT_EQ(scene->screenFlashes.size(), 1u);
    EXPECT_EQ(scene->screenFlashes[0].first, nullptr);
    EXPECT_EQ(scene->screenFlashes[0].second, 26);
    EXPECT_EQ(me->sHP, 55);
    EXPECT_EQ(me->sBarrier, 3);
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(MsgHitTest, RespawnHandsTheKindToTheRespawnRecord)
{
    foe->sHP = 0;
    foe->uState = kDead;
    foe->btUserType = 2;
    Cloud::GameData::SetGameTime(50.0f);
    PacketWriter w;
    w.U8(49).U8(1).U32(kFoe).U8(0).U8(0).U8(3);
    Feed(w);
    EXPECT_TRUE(scene->errors.empty());
    EXPECT_FALSE(foe->uState & kDead);
    EXPECT_FLOAT_EQ(foe->fSpawnTime, 50.0f) << "respawned";
}

// Every message of this family whole, then every shorter prefix: one short-read report each, no more.
TEST_F(MsgHitTest, EveryCutReportsOnce)
{
    pf::ModelEntry cloud;
    pf::ModelBook::Get().Register("smoke01.c3b", cloud);
    Grenade::SetInitGrenadeObject();
    std::vector<std::pair<const char*, PacketWriter>> messages;
    const auto add = [&](const char* label, const PacketWriter& w) { messages.emplace_back(label, w); };
    {
        PacketWriter w;
        add("fall", w.U8(39).U8(7).U32(kFoe).U8(1));
    }
    for (unsigned char kind : {14, 22, 16, 1, 2, 20, 25, 27})
    {
        Hit hit;
        hit.kind = kind;
        hit.victim = kFoe;
        hit.attacker = kMate;
        hit.killed = true;
        hit.hp = 0;
        add("hit", hit.Write());
    }
    {
        PacketWriter w;
        add("own throw", w.U8(48).U8(0).U32(kMe).U8(3).U16(2));
    }
    {
        PacketWriter w;
        w.U8(48).U8(0).U32(kFoe);
        F3(w, {1, 0, 0});
        F3(w, {0, 1, 0});
        add("throw", w.U8(3).U16(2));
    }
    {
        PacketWriter w;
        add("bot respawn", w.U8(49).U8(1).U32(kFoe).U8(0).U8(0).U8(3));
    }
    {
        PacketWriter w;
        add("smoke request", w.U8(68).U32(kFoe));
    }
    {
        PacketWriter w;
        add("barrier", w.U8(98).U32(kFoe).I16(5));
    }
    {
        PacketWriter w;
        w.U8(99).U32(12);
        for (int i = 0; i < 10; ++i)
            w.F32(1.0f);
        add("smoke list", w);
    }
    for (unsigned char opcode : {123, 126})
    {
        PacketWriter w;
        add("skill damage", w.U8(opcode).U32(kMe).U32(kFoe).I16(30).I16(0));
    }
    {
        PacketWriter w;
        w.U8(189).U32(kFoe);
        add("push", F3(w, {1, 2, 3}));
    }
    {
        PacketWriter w;
        add("dead state", w.U8(192).U8(2).U32(kFoe));
    }
    {
        PacketWriter w;
        w.U8(253).U32(kFoe).U8(26).I16(20).I16(0);
        add("environment", F3(w, {0, 1, 0}));
    }
    for (const auto& [label, w] : messages)
    {
        const std::vector<std::uint8_t>& bytes = w.Bytes();
        SCOPED_TRACE(testing::Message() << label << " " << int(bytes[0]));
        scene->errors.clear();
        Ready(*foe, 1, 2);
        Feed(bytes, bytes.size());
        EXPECT_TRUE(scene->errors.empty());
        for (std::size_t cut = bytes.size() - 1; cut >= 1; --cut)
        {
            scene->errors.clear();
            Ready(*foe, 1, 2);
            Feed(bytes, cut);
            ASSERT_EQ(scene->errors.size(), 1u) << "cut at " << cut;
            EXPECT_EQ(scene->errors[0].second, bytes[0]);
        }
    }
    Grenade::ClearGrenadeInfo();
}

TEST_F(MsgHitTest, ACutKeepsWhatCameBefore)
{
    // A kill cut in the health values: the counts stand, the health does not change.
    Hit hit;
    hit.victim = kFoe;
    hit.attacker = kMe;
    hit.killed = true;
    hit.hp = 0;
    const PacketWriter w = hit.Write();
    Feed(w.Bytes(), 17);
    EXPECT_EQ(me->uKill2, 1u);
    EXPECT_EQ(foe->uDeath2, 1u);
    EXPECT_EQ(foe->sHP, 100);
    EXPECT_TRUE(scene->damages.empty());

    // A throw cut at the grenade number keeps the throw vector.
    PacketWriter thrown;
    thrown.U8(48).U8(0).U32(kFoe);
    F3(thrown, {1, 0, 0});
    F3(thrown, {0, 4, 0});
    thrown.U8(3).U16(2);
    Feed(thrown.Bytes(), 30);
    EXPECT_EQ(foe->vThrowDir, pf::Float3(0, 4, 0));
    EXPECT_FALSE(foe->uState & 128);

    // A smoke list cut inside its second record keeps the first cloud.
    pf::ModelEntry cloud;
    pf::ModelBook::Get().Register("smoke01.c3b", cloud);
    Grenade::SetInitGrenadeObject();
    PacketWriter smoke;
    smoke.U8(99).U32(10);
    for (int i = 0; i < 10; ++i)
        smoke.F32(2.0f);
    Feed(smoke.Bytes(), smoke.Size() - 1);
    int active = 0;
    for (const Grenade::GrenadeInfo* info : Grenade::grenadeInfoVec)
        active += info->bActive;
    EXPECT_EQ(active, 1);
    Grenade::ClearGrenadeInfo();
}

} // namespace
} // namespace battletest
