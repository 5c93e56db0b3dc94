// The target mode over its seven targets on a battle scene: asking a target up, grenade and skill hits,
// bots' aim, the score notices, the server's hits and ends, the effect pools, the free spawn points and
// the offline set-up, and a whole target cycle through the offline server.
#include "Mode/KillDevilMode.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "battle/MapBoxes.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
// An eighth of a second is exact in binary, so the steps add up without rounding: 80 frames are
// exactly 10 s.
constexpr float kDt = 0.125f;
// Used both for the scene and for the walls the tests add, so that the two agree on the map.
constexpr unsigned char kMapType = 0;

// Skips the mode's loading and fixes every skill's damage at 40, so that any other damage in a
// skill packet must come from the target mode itself.
class TargetScene : public GameScene
{
public:
    void GameModeLoad(unsigned char) override {}
    short CalculateSkillDamage(UserInfor*, unsigned char, bool, float) override { return 40; }
};

// Copies the bytes because packet fields are unaligned, such as the 16-bit damage at offset 7. T
// must be trivially copyable and the whole value must lie inside the packet.
template <class T> T At(const Bytes& b, std::size_t at)
{
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

pf::Float3 F3At(const Bytes& b, std::size_t at)
{
    return {At<float>(b, at), At<float>(b, at + 4), At<float>(b, at + 8)};
}

// Runs the target mode on a real scene with either of two servers behind it. After Online the
// outgoing packets are collected for inspection, while the offline tests let the built-in server
// answer. Targets fills the shared game data and builds the mode from it, Stand raises one target,
// and Frames moves the clock and the mode together. Much of the state is static, so TearDown has
// to reset it between tests.
class KillDevilModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        pf::ModelEntry entry;
        // At the scale of 0.4 used by the tests this box is 6 wide, 10 high and 0.8 deep.
        entry.box = pf::Box3({-7.5f, 0.0f, -1.0f}, {7.5f, 25.0f, 1.0f});
        pf::ModelBook::Get().Register("target1.c3b", entry);
        pf::ModelBook::Get().Register("target2.c3b", entry);
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        scene = new TargetScene();
        root->addChild(scene, 0, 0);
        // Gives up the reference from new, leaving the root as owner. It has to follow addChild,
        // or the scene would have no owner left.
        scene->release();
        layer = pf::LayerNode::create();
        scene->addChild(layer, 10);
        Cloud::MapData::SetLayer(layer);
        Cloud::MapData::SetGameScene(scene);
        Cloud::MapData::SetMapType(kMapType);
        Cloud::MapData::SetMode(4);
        // Map objects are searched as a list: the tests' walls need no grid.
        Cloud::GameData::SetIsOptimizeTest(false);
    }

    void TearDown() override
    {
        // The offline cycle test installs a lambda that captures this fixture, so it must not stay
        // registered after the test.
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        // Detached here, while the members that collect the packets still exist.
        Cloud::NetData::SetTCPSocketManager(nullptr);
        testsupport::BattleStatics::Reset();
        ReferenceManager::Language.Release();
    }

    // The seven targets on the given spawn points (type 0 first, then type 1), built and waiting.
    void Targets(const std::vector<unsigned char>& points)
    {
        // The game data has to be complete before the mode is loaded, since the targets take their
        // type and spawn point from it.
        for (unsigned char i = 0; i < Mode::kTargetCount; ++i)
        {
            Cloud::GameData::SetTargetType(i, i == 0 ? 0 : 1);
            // Targets without a given point count down from 29: with {14}, target 0 gets 14 and
            // targets 1 to 6 get 28 down to 23. Given points should therefore stay below 23 to
            // keep all seven apart.
            Cloud::GameData::SetTargetCurrentPoint(i, i < points.size() ? points[i] : 29 - i);
            Cloud::GameData::SetTargetHP(i, CTarget::kFullHP);
        }
        mode.SetLobbyStatus(Cloud::MapData::GetMapType());
        mode.Load(layer, 0.4f);
        mode.Initialize(scene);
    }

    CTarget& T(unsigned char index) { return *Mode::m_pkTarget[index]; }

    // The server raises the target; one frame later it stands.
    void Stand(unsigned char index)
    {
        mode.ReceiveActiveTarget(index, false);
        Frames(1);
        // A fatal check in a helper only leaves the helper, so the test itself goes on after a
        // failure here.
        ASSERT_TRUE(T(index).IsActive());
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The rig's clock moves first and the mode follows by the same step, so effects and
            // target timers stay in line.
            rig.Advance(kDt);
            mode.Update(kDt);
        }
    }

    // From here on the packets sent are collected, and TakeOpcode removes those it returns. A
    // second call therefore sees only what was sent since the first.
    void Online()
    {
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open());
    }

    // Returns the texts in the order the notices were added, or an empty list while the scene has
    // no notice node yet.
    std::vector<std::string> NoticeTexts() const
    {
        std::vector<std::string> texts;
        if (auto* notices = dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag)))
            for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
                for (pf::SceneNode* child : box->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        texts.push_back(label->getString());
        return texts;
    }

    // How often the sound was played so far.
    std::size_t Played(const std::string& file)
    {
        std::size_t count = 0;
        for (const auto& effect : rig.Audio().Effects())
            count += effect.file == file ? 1 : 0;
        return count;
    }

    // Finished effects stay in their pool and are only hidden, so the visible ones are those still
    // playing.
    static std::size_t Shown(const Mode::TargetSpriteList& pool)
    {
        std::size_t shown = 0;
        for (const auto& board : pool)
            shown += board->isVisible() ? 1 : 0;
        return shown;
    }

    // Members are destroyed in reverse order, so the rig, declared first, outlives the mode and
    // everything else built on it.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    testsupport::SentMessages sent;
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* layer = nullptr;
    TargetScene* scene = nullptr;
    Mode::KillDevil mode;
};

TEST_F(KillDevilModeTest, LoadBuildsTheTargetsAndSevenOfEachEffectAndInitializeStarts)
{
    Targets({0, 1, 2, 3, 4, 5, 6});
    for (unsigned char i = 0; i < Mode::kTargetCount; ++i)
    {
        ASSERT_NE(Mode::m_pkTarget[i], nullptr);
        EXPECT_EQ(T(i).GetModel()->getParent(), layer);
        EXPECT_FLOAT_EQ(T(i).GetModel()->getScaleX(), 0.4f);
        EXPECT_EQ(T(i).GetState(), CTarget::kStateWaiting);
        EXPECT_EQ(T(i).GetType(), i == 0 ? 0 : 1);
        // Map type 0 takes the first set of ground points, so the spawn point is the index itself.
        EXPECT_EQ(T(i).GetPosition3D(), LayoutConstants::kGroundPoints[i]);
    }
    EXPECT_EQ(Mode::m_TargetDeadSpriteList.size(), 7u);
    EXPECT_EQ(Mode::m_TargetExplosionSpriteList.size(), 7u);
    EXPECT_EQ(Mode::m_TargetHurtSpriteList[0].size(), 7u);
    EXPECT_EQ(Mode::m_TargetHurtSpriteList[1].size(), 7u);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{ReferenceManager::Language.GetString(462)});

    // A second load starts the pools afresh.
    mode.Load(layer, 0.4f);
    // Still 7 and not 14: loading replaces the pools instead of adding to them.
    EXPECT_EQ(Mode::m_TargetDeadSpriteList.size(), 7u);
}

TEST_F(KillDevilModeTest, AHiddenTargetIsAskedUpOnceFromNearerThanTwentyInClearSight)
{
    Online();
    Targets({14});
    UserInfor& me = server.AddMe(0, 3);
    const pf::Float3 base = T(0).GetPosition3D();
    const struct
    {
        float dx;
        std::size_t asks;
    } cases[] = {{20.0f, 0}, {19.9f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dx);
        const pf::Float3 at = base + pf::Float3(c.dx, 0.0f, 0.0f);
        mode.CheckToMovePosition(at, scene, &me);
        // The second call must stay silent, because the first has already moved the target on to
        // raising. Without that, a player standing nearby would ask again on every check.
        mode.CheckToMovePosition(at, scene, &me);
        const std::vector<Bytes> asks = sent.TakeOpcode(187);
        ASSERT_EQ(asks.size(), c.asks);
        if (c.asks == 1)
        {
            EXPECT_EQ(asks[0], (Bytes{187, 0}));
        }
    }
    EXPECT_EQ(T(0).GetState(), CTarget::kStateRaising) << "asked, not yet raised";
    EXPECT_FALSE(T(0).IsVisible());

    // A wall between the eyes, a dead player or another mode ask nothing.
    T(1).SetSpawnPoint(20);
    T(1).Spawn();
    const pf::Float3 near = T(1).GetPosition3D() + pf::Float3(0.0f, 0.0f, 10.0f);
    // The player stands 10 in front of the target, and the wall fills the stretch from 4 to 5 in
    // front of it. The distance alone would allow the request, so only the blocked view can stop
    // it.
    battletest::AddMapBox(
        layer, pf::Box3(near + pf::Float3(-5.0f, 0.0f, -6.0f), near + pf::Float3(5.0f, 10.0f, -5.0f)),
        kMapType);
    mode.CheckToMovePosition(near, scene, &me);
    T(2).SetSpawnPoint(2);
    T(2).Spawn();
    // State 16 counts as dead. It is set back to 0 before the mode changes, so that each condition
    // is tested alone.
    me.uState = 16;
    mode.CheckToMovePosition(T(2).GetPosition3D(), scene, &me);
    me.uState = 0;
    Cloud::MapData::SetMode(3);
    mode.CheckToMovePosition(T(2).GetPosition3D(), scene, &me);
    EXPECT_TRUE(sent.TakeOpcode(187).empty());
    Cloud::MapData::SetMode(4);
    // The counter-check: from the same place, with the player alive and the mode back at 4, the
    // request goes out. The silence before was thus due to the state and the mode, not to the
    // position.
    mode.CheckToMovePosition(T(2).GetPosition3D(), scene, &me);
    EXPECT_EQ(sent.TakeOpcode(187).size(), 1u);
}

TEST_F(KillDevilModeTest, AGrenadeHurtsStandingTargetsByTheSquaredDistance)
{
    Online();
    Targets({14, 15, 16});
    Stand(0);
    Stand(1);
    UserInfor& me = server.AddMe(0, 3);
    StWeaponData weapon{};
    // The damage falls off with the squared distance: 120 x (100 - 36) / 100 = 76.8, sent as 76.
    weapon.m_nDamage = 120;
    const pf::Float3 centre = T(0).GetPosition3D() + pf::Float3(0.0f, 0.0f, 6.0f); // d2 36 from target 0
    // Target 1 stands 36 away along x: d2 = 36^2 + 36, beyond the radius; target 2 is not up.
    mode.ThrowableEffectTargetProcess(me, weapon, centre, 100.0f);
    std::vector<Bytes> hits = sent.TakeOpcode(184);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0][1], 6);
    // The 3 given to AddMe travels negated in the four bytes after the kind. The target's index
    // follows at offset 6, the damage at 7 and the position at 9.
    EXPECT_EQ(At<std::int32_t>(hits[0], 2), -3);
    EXPECT_EQ(hits[0][6], 0);
    EXPECT_EQ(At<std::int16_t>(hits[0], 7), 76) << "120 x 64 / 100, truncated";
    // A grenade reports the world position of its blast, unlike the skills, which report an offset
    // from the target.
    EXPECT_EQ(F3At(hits[0], 9), centre);

    // Exactly on the radius is out.
    mode.ThrowableEffectTargetProcess(me, weapon, T(0).GetPosition3D() + pf::Float3(0.0f, 0.0f, 10.0f),
                                      100.0f);
    EXPECT_TRUE(sent.TakeOpcode(184).empty());
}

TEST_F(KillDevilModeTest, SkillHitsCarryTheirOffsetsAndKindFifteenDoubles)
{
    Online();
    Targets({14});
    Stand(0);
    UserInfor& me = server.AddMe(0, 3);
    const pf::Float3 at = T(0).GetPosition3D();
    const pf::Float3 centre = at + pf::Float3(4.0f, 2.0f, 0.0f);
    // This is the plain offset (0, 5, 0) plus half of the (4, 2, 0) from the target to the centre.
    // Kinds 11, 18 and 23 report it, while 15 and 3 report the plain one.
    const pf::Float3 midpoint = pf::Float3(2.0f, 6.0f, 0.0f);
    const struct
    {
        unsigned char kind;
        pf::Float3 offset;
        short damage;
    } cases[] = {{11, midpoint, 40},
                 {18, midpoint, 40},
                 {23, midpoint, 40},
                 {15, {0.0f, 5.0f, 0.0f}, 80},
                 {3, {0.0f, 5.0f, 0.0f}, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        EXPECT_TRUE(mode.DamageTargetFromSkill(me, centre, 20.0f, c.kind, *scene));
        const std::vector<Bytes> hits = sent.TakeOpcode(184);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0][1], c.kind);
        // The scene always answers 40, so the 80 for kind 15 is the mode's own doubling.
        EXPECT_EQ(At<std::int16_t>(hits[0], 7), c.damage);
        const pf::Float3 offset = F3At(hits[0], 9);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-4f);
    }
    // The squared range 20 itself still counts; below it not.
    EXPECT_TRUE(mode.DamageTargetFromSkill(me, centre, 20.0f, 3, *scene));
    EXPECT_FALSE(mode.DamageTargetFromSkill(me, centre, 19.9f, 3, *scene));
}

TEST_F(KillDevilModeTest, BotsTakeNearTargetsWhateverTheirFacingFartherOnesOnlyAhead)
{
    Targets({14});
    Stand(0);
    // The shooters are placed level with this point, 4 above the target's position, so the
    // distance lies wholly along z.
    const pf::Float3 aim = T(0).GetPosition3D() + pf::Float3(0.0f, 4.0f, 0.0f);
    const struct
    {
        float distance;
        bool facingTarget;
        bool taken;
    } cases[] = {
        {std::sqrt(2438.0f), false, true}, // near: the back is turned, still taken
        {std::sqrt(2439.0f), false, false},
        {std::sqrt(2439.0f), true, true},
        {std::sqrt(3601.0f), true, false}, // out of range
    };
    // Fixes the shared random numbers, so that any spread in the bots' aim is the same on every
    // run.
    pf::Random::Get().SeedShared(7);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        const pf::Float3 origin = aim + pf::Float3(0.0f, 0.0f, c.distance);
        const pf::Float3 facing(0.0f, 0.0f, c.facingTarget ? -1.0f : 1.0f);
        pf::Ray3 ray(origin, facing);
        // The ray is also a result: on success its direction is turned to the target, even in the
        // first case, where the bot faces the other way.
        EXPECT_EQ(mode.AIShootTheTargetProcess(ray, facing, *scene, 4.0f, 3600.0f, 0.5f), c.taken);
        if (c.taken)
        {
            EXPECT_LT(ray.direction.z, -0.9f) << "aimed at the target";
        }
    }
    // A wall in between hides it.
    battletest::AddMapBox(
        layer, pf::Box3(aim + pf::Float3(-5.0f, -5.0f, 10.0f), aim + pf::Float3(5.0f, 5.0f, 11.0f)),
        kMapType);
    // At 30 the squared distance is 900, near enough to be taken whatever the facing, so only the
    // wall can make this fail.
    pf::Ray3 ray(aim + pf::Float3(0.0f, 0.0f, 30.0f), pf::Float3(0.0f, 0.0f, -1.0f));
    EXPECT_FALSE(mode.AIShootTheTargetProcess(ray, ray.direction, *scene, 4.0f, 3600.0f, 0.5f));
}

TEST_F(KillDevilModeTest, EachScoreNoticeShowsOncePerTeam)
{
    Targets({});
    const std::string start = ReferenceManager::Language.GetString(462);
    const std::string text = ReferenceManager::Language.GetString(452);
    auto notice = [&](const char* team, int points)
    {
        char buffer[128];
        // The language text is itself the format string and takes the team's name first, then the
        // points.
        std::snprintf(buffer, sizeof buffer, text.c_str(), team, points);
        return std::string(buffer);
    };
    // Sarn from 4 straight to 10: only the 10; Tormo through 7 and 12: each once.
    const struct
    {
        unsigned char sarn;
        unsigned char tormo;
        unsigned char team;
    } steps[] = {{4, 0, 0}, {10, 0, 0}, {11, 0, 0}, {11, 7, 1}, {11, 8, 1}, {11, 12, 1}, {11, 13, 1}};
    // The call gets only the team and reads the score from the game data, so the points must be
    // set first. Team 0 goes by Sarn's points and team 1 by Tormo's.
    for (const auto& s : steps)
    {
        Cloud::GameData::SetSarnPoint(s.sarn);
        Cloud::GameData::SetTormoPoint(s.tormo);
        mode.NotifyPointForKillDevil(s.team);
    }
    EXPECT_EQ(NoticeTexts(),
              (std::vector<std::string>{start, notice("Sarn", 10), notice("Tormo", 5), notice("Tormo", 10)}));
}

TEST_F(KillDevilModeTest, TheServersHitsAndEnds)
{
    Targets({14, 15});
    Stand(0);
    UserInfor& me = server.AddMe(0, 3);
    const pf::Float3 at = T(0).GetPosition3D();

    // A hit that takes HP: the hurt effect where it struck, the water kind for water damage.
    EXPECT_EQ(mode.GetTargetDamage(0, 150), 50);
    EXPECT_FALSE(mode.DamageTarget(layer, 0, 150, 1, false, true, 255, {0.0f, 3.0f, 0.0f}, &me));
    EXPECT_EQ(T(0).GetHP(), 150);
    EXPECT_EQ(Shown(Mode::m_TargetHurtSpriteList[Mode::HURT_SPRITE_NORMAL]), 1u);
    // The effect just played sits at the back of its pool, and the hit position is an offset from
    // the target's own.
    EXPECT_EQ(Mode::m_TargetHurtSpriteList[0].back()->getPosition3D(), at + pf::Float3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(Played("target.ogg"), 1u);
    // Unchanged HP plays nothing; out of view no effect.
    mode.DamageTarget(layer, 0, 150, 1, false, false, 255, {}, &me);
    EXPECT_EQ(Played("target.ogg"), 1u);
    EXPECT_EQ(Shown(Mode::m_TargetHurtSpriteList[0]), 1u);

    // A deadly hit: the death effect, no "target.ogg", down towards the next point.
    mode.DamageTarget(layer, 0, 0, 1, true, false, 22, {}, &me);
    EXPECT_EQ(Played("target.ogg"), 1u);
    EXPECT_EQ(Shown(Mode::m_TargetDeadSpriteList), 1u);
    EXPECT_EQ(T(0).GetState(), CTarget::kStateDown);
    EXPECT_EQ(T(0).GetNextSpawnPoint(), 22);
    // The first argument is the mode: only in mode 4, the one set for these tests, does the downed
    // target count as a point.
    EXPECT_TRUE(mode.IsGotAPoint(4, 0));
    EXPECT_FALSE(mode.IsGotAPoint(3, 0));

    // End messages: kind 7 with the death effect, others without.
    Stand(1);
    mode.ReceiveActiveEndTarget(layer, 1, 103, 9);
    // The one visible effect is still that of the deadly hit on target 0, since kind 103 adds
    // none.
    EXPECT_EQ(Shown(Mode::m_TargetDeadSpriteList), 1u);
    EXPECT_EQ(T(1).GetState(), CTarget::kStateDown);
    EXPECT_EQ(T(1).GetNextSpawnPoint(), 9);
    // 80 frames of 0.125 s make the 10 s a downed target waits. They also let the first death
    // effect run out, so that the count below can only mean the new one.
    Frames(80);
    EXPECT_EQ(T(1).GetSpawnPoint(), 9) << "back 10 s later at the point the server chose";
    Stand(1);
    mode.ReceiveActiveEndTarget(layer, 1, 7, 10);
    EXPECT_EQ(Shown(Mode::m_TargetDeadSpriteList), 1u) << "the first death effect has ended by now";
    EXPECT_EQ(Mode::m_TargetDeadSpriteList.back()->getPosition3D(), T(1).GetPosition3D());
}

TEST_F(KillDevilModeTest, ABurstOfHitsReusesIdleEffectsBeforeMakingMore)
{
    Targets({14});
    // No frame passes between the hits, so none of the effects can finish and be reused: the first
    // seven use up the pool and the last two enlarge it.
    for (int hit = 0; hit < 9; ++hit)
        Mode::PlayTargetHurtSprite(layer, {0.0f, 0.0f, 0.0f}, Mode::HURT_SPRITE_WATER);
    EXPECT_EQ(Mode::m_TargetHurtSpriteList[1].size(), 9u) << "seven made at load, two more for the burst";
    EXPECT_EQ(Shown(Mode::m_TargetHurtSpriteList[1]), 9u);
    // Two frames are 0.25 s, just over the 0.2 s an effect lasts.
    Frames(2); // 4 frames of 0.05 s: all played out
    EXPECT_EQ(Shown(Mode::m_TargetHurtSpriteList[1]), 0u);
    Mode::PlayTargetHurtSprite(layer, {0.0f, 0.0f, 0.0f}, Mode::HURT_SPRITE_WATER);
    // The pool does not shrink after a burst, and a later hit takes an idle effect from it instead
    // of adding a tenth.
    EXPECT_EQ(Mode::m_TargetHurtSpriteList[1].size(), 9u);
    Mode::PlayTargetExplosionSprite(layer, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(Played("target_explosion.ogg"), 1u);
}

TEST_F(KillDevilModeTest, ASeededFreePointIsNeverOneATargetHoldsOrWaitsFor)
{
    Targets({0, 1, 2, 3, 4, 5, 6});
    // The targets hold points 0 to 6 and wait for 7 to 13, which leaves 14 to 29, or 16 of the 30
    // points, free.
    for (unsigned char i = 0; i < Mode::kTargetCount; ++i)
        T(i).SetNextSpawnPoint(static_cast<unsigned char>(7 + i));
    std::set<unsigned char> seen;
    // The seeds are fixed, so the points drawn are the same on every run, and 200 draws are enough
    // to meet all 16.
    for (std::uint32_t seed = 0; seed < 200; ++seed)
    {
        pf::Random::Get().SeedShared(seed);
        const unsigned char point = mode.CalculateNextRespawnPoint(3);
        ASSERT_LT(point, 30);
        ASSERT_GE(point, 14) << "seed " << seed;
        seen.insert(point);
    }
    EXPECT_EQ(seen.size(), 16u) << "every free point turns up";
}

TEST_F(KillDevilModeTest, OfflineSetUpAndRespawn)
{
    for (std::uint32_t seed : {1u, 2u, 3u})
    {
        pf::Random::Get().SeedShared(seed);
        // Runs before any Load, so it must work on the game data alone, without targets.
        mode.InitializeOnOffline();
        std::set<unsigned char> points;
        for (unsigned char i = 0; i < Mode::kTargetCount; ++i)
        {
            EXPECT_EQ(Cloud::GameData::GetTargetType(i), i == 0 ? 0 : 1);
            EXPECT_EQ(Cloud::GameData::GetTargetHP(i), 200);
            EXPECT_LT(Cloud::GameData::GetTargetCurrentPoint(i), 30);
            points.insert(Cloud::GameData::GetTargetCurrentPoint(i));
        }
        // The set drops duplicates, so a size of 7 proves that no two targets share a point.
        EXPECT_EQ(points.size(), 7u);
    }
    Cloud::NetData::SetIsOffline(true);
    mode.SetLobbyStatus(kMapType);
    mode.Load(layer, 0.4f);
    // Changed after Load on purpose: the targets still have their earlier points, so 20 to 26 can
    // only reach them through the respawn.
    for (unsigned char i = 0; i < Mode::kTargetCount; ++i)
        Cloud::GameData::SetTargetCurrentPoint(i, static_cast<unsigned char>(20 + i));
    mode.ProcessRespawnOnOffline();
    for (unsigned char i = 0; i < Mode::kTargetCount; ++i)
    {
        EXPECT_EQ(T(i).GetSpawnPoint(), 20 + i);
        EXPECT_TRUE(T(i).IsPossibleActive());
    }
}

// Offline, the server's answers come back through the battle dispatcher.
TEST_F(KillDevilModeTest, TheOfflineTargetMatchRunsItsCycle)
{
    Cloud::NetData::SetIsOffline(true);
    // Must come before Targets, which passes the map type on when it places the targets.
    Cloud::MapData::SetMapType(5);
    // The answer's first byte is its opcode and reading goes on at offset 1, the same way as for
    // packets from a real server.
    SystemOfflinePacket::SetReceiveFunction(
        [this](int tag, char* data, int length)
        { return scene->PacketReceiveProcess(tag, data, length, static_cast<unsigned char>(data[0]), 1); });
    Targets({3, 4, 5, 6, 7, 8, 9});
    // The second set starts at index 30, so spawn point 3 becomes 30 + 3 = 33.
    EXPECT_EQ(T(0).GetPosition3D(), LayoutConstants::kGroundPoints[33]) << "map 5 takes the second set";
    UserInfor& me = server.AddMe(0, 3);

    // Coming near raises it at once, reporting its end.
    mode.CheckToMovePosition(T(0).GetPosition3D() + pf::Float3(5.0f, 0.0f, 0.0f), scene, &me);
    // No frame has passed yet: the offline server answers within the call that asks.
    EXPECT_EQ(T(0).GetState(), CTarget::kStateRaising);
    EXPECT_TRUE(T(0).IsReportEnd());
    Frames(1);
    EXPECT_TRUE(T(0).IsActive());

    // At the end of its stand the end report comes back as an end of kind 103 with a free point.
    Frames(57);
    EXPECT_EQ(T(0).GetState(), CTarget::kStateDown);
    const unsigned char next = T(0).GetNextSpawnPoint();
    EXPECT_LT(next, 30);
    // The seven targets hold 3 to 9, and a point that is held is not free, not even the target's
    // own.
    EXPECT_TRUE(next < 3 || next > 9) << int(next);
    EXPECT_EQ(Shown(Mode::m_TargetDeadSpriteList), 0u);
    Frames(80);
    EXPECT_EQ(T(0).GetSpawnPoint(), next);
    EXPECT_TRUE(T(0).IsPossibleActive());

    // A shot that brings a type-0 target down scores 3 for the shooter's team.
    mode.ReceiveActiveTarget(0, true);
    Frames(1);
    // Two shots of 120 are needed against 200 HP: the first leaves 80 and the second brings the
    // target down.
    SystemPacketSend::HitKillDevilTarget(me, 1, 0, {0.0f, 4.0f, 0.0f}, 120, 10.0f);
    EXPECT_EQ(T(0).GetHP(), 80);
    SystemPacketSend::HitKillDevilTarget(me, 1, 0, {0.0f, 4.0f, 0.0f}, 120, 10.0f);
    EXPECT_EQ(T(0).GetState(), CTarget::kStateDown);
    // Exactly 3, so the earlier end of the stand, which nobody shot, has scored nothing.
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 3);
    EXPECT_EQ(Shown(Mode::m_TargetDeadSpriteList), 1u);
}

} // namespace
