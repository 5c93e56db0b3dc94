// Hero 19's carrot: its flight over a small grid, its trail, its end on the owner's side, the
// remaining-time bar, the teleport and auto-fire while it waits.
#include "MapBoxes.h"
#include "SkillFixture.h"

#include "Hero/CEntityObjectMgr.h"
#include "Hero/SkillAimed.h"
#include "Hero/SwinyCarrot.h"
#include "Map/GridMap.h"
#include "Reference/ItemData.h"
#include "UtilFunction/GameTypes.h"

#include "support/PacketWriter.h"

#include <cfloat>

namespace battletest
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kCarrotId = 30;
constexpr float kStep = 1.0f / 30.0f;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeRange = 12;

class CarrotTest : public SkillFixture
{
protected:
    void SetUp() override
    {
        SkillFixture::SetUp();
        // The manager is global and outlives a test, so it is emptied here and again in TearDown;
        // a carrot from an earlier test would otherwise still be held under the same id.
        g_EntityObjectManager.Release();
        g_EntityObjectManager.SetGameScene(scene);
        Cloud::NetData::SetIsOffline(true);
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(GAME_MODE_TEAM_DEATHMATCH);
        me->btChar = 19;
        me->btUserType = 1;
    }

    void TearDown() override
    {
        g_EntityObjectManager.Release();
        Cloud::NetData::SetIsOffline(false);
        SkillFixture::TearDown();
    }

    // The local player's registered carrot, thrown from start with that velocity.
    SwinyCarrot* Throw(const pf::Float3& start, const pf::Float3& velocity)
    {
        // Owner, start and velocity are in place before Setup and the switch to the active state.
        // The 5 s of remaining time are a default that tests overwrite after the throw.
        SwinyCarrot* carrot = SwinyCarrot::Create(m_layer);
        carrot->SetGameScene(scene);
        carrot->SetOwnerUserSeq(kMySeq);
        carrot->SetSendUser(me);
        STSwinyInfo info;
        info.fVelocity[0] = velocity.x, info.fVelocity[1] = velocity.y, info.fVelocity[2] = velocity.z;
        info.fStartPos[0] = start.x, info.fStartPos[1] = start.y, info.fStartPos[2] = start.z;
        EntityObjectInfo record;
        record.SetSwinyInfo(info);
        carrot->SetObjectInfo(record);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kCarrotId, carrot));
        carrot->SetRemainTime(5.0f);
        carrot->Setup();
        carrot->SetState(SwinyCarrot::kStateActive);
        // UpdateSwinySkill works from this id on the player, so it must match the id the carrot
        // was registered under.
        me->uPlacedObjectId[2] = kCarrotId;
        return carrot;
    }

    // A wall on a grid that the bounce and the teleport test against.
    MapObject* Wall(const pf::Box3& box)
    {
        MapObject* wall = AddMapBox(m_layer, box);
        // The grid is built after the box is added, so that it is made from a map that already
        // holds the wall. The switch below must be on as well, or the carrot flies straight
        // through.
        Cloud::MapData::GetGridMap(0)->initGrid(0, Cloud::MapData::GetMapObjects(0),
                                                Cloud::MapData::GetMapCollisionObjects(0));
        Cloud::GameData::SetIsOptimizeTest(true);
        return wall;
    }

    Bytes Destroyed() const { return testsupport::PacketWriter().U8(243).U32(kMySeq).U32(kCarrotId).Bytes(); }

    static void ExpectNear(const pf::Float3& a, const pf::Float3& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(CarrotTest, AWallSendsItBackAtHalfSpeedFromTheStepBefore)
{
    Wall(pf::Box3({10, -10, -10}, {20, 10, 10}));
    // At 30 units per second one step covers 1 unit, from 9.5 to 10.5, which is inside the wall
    // that begins at x = 10. The step is undone, x turns from 30 to -15, and 6 and 3 halve to 3
    // and 1.5.
    SwinyCarrot* carrot = Throw({9.5f, 0, 0}, {30, 6, 3});
    carrot->UpdatePosition(kStep);
    // Only the axis of the face it hit turns; every axis halves; no gravity on a bounce.
    ExpectNear(carrot->GetVelocity(), {-15, 3, 1.5f});
    ExpectNear(carrot->GetModelPosition(), {9.5f, 0, 0});
    EXPECT_TRUE(carrot->IsFlying());
}

TEST_F(CarrotTest, PassesThroughWithTheGridSwitchOffAndStopsFlyingAtAHiddenObject)
{
    MapObject* wall = Wall(pf::Box3({10, -10, -10}, {20, 10, 10}));
    Cloud::GameData::SetIsOptimizeTest(false);
    SwinyCarrot* carrot = Throw({9.5f, 0, 0}, {30, 6, 3});
    carrot->UpdatePosition(kStep);
    // The move uses the velocity from before damping: 30, 6 and 3 over 1/30 s add 1, 0.2 and 0.1.
    // Only then does the velocity drop to 28.8, 3.76 and 2.88.
    ExpectNear(carrot->GetModelPosition(), {10.5f, 0.2f, 0.1f});
    // Damping and gravity of a 1/30 s step.
    ExpectNear(carrot->GetVelocity(), {30 * 0.96f, 6 * 0.96f - 2, 3 * 0.96f});

    // The carrot is already inside the box at x = 10.5 when the grid test comes back on. With the
    // object's model hidden the flight ends without a bounce, which the still positive x velocity
    // shows.
    Cloud::GameData::SetIsOptimizeTest(true);
    wall->m_pSpr3d->setVisible(false);
    carrot->UpdatePosition(kStep);
    EXPECT_FALSE(carrot->IsFlying());
    EXPECT_GT(carrot->GetVelocity().x, 0.0f);
}

TEST_F(CarrotTest, TheTrailTakesAPointEachTenthOfASecond)
{
    SwinyCarrot* carrot = Throw({0, 50, 0}, {3, 0, 0});
    ASSERT_EQ(carrot->GetTrail().size(), 1u);
    // The first number is the total of steps since the throw, not steps per row. Two steps are
    // 0.067 s, four 0.133 s and eight 0.267 s, on top of the point stored at the start. Three and
    // six steps are left out because they fall right on a tenth, where float rounding would
    // decide.
    const std::pair<int, std::size_t> counts[] = {{2, 1u}, {4, 2u}, {8, 3u}};
    int steps = 0;
    for (const auto& [until, points] : counts)
    {
        for (; steps < until; ++steps)
            carrot->UpdatePosition(kStep);
        EXPECT_EQ(carrot->GetTrail().size(), points) << steps << " steps";
    }
}

TEST_F(CarrotTest, BeyondTheFreezeMapsEdgeItLeavesOneEdgePointAndNoTimedOnes)
{
    Cloud::MapData::SetMode(kModeFreeze);
    Cloud::MapData::GetMapBaseObjects(0)->AddTail(AddMapBox(m_layer, pf::Box3({-50, -1, -50}, {50, 0, 50})));
    // With the 0.96 damping per step, x goes 49, 49.96, 50.88, so the third step crosses the edge
    // at 50. The trail then holds the start and one point no further out than the edge, while the
    // carrot itself flies on beyond it.
    SwinyCarrot* carrot = Throw({48, 5, 0}, {30, 0, 0});
    for (int i = 0; i < 10; ++i)
        carrot->UpdatePosition(kStep);
    ASSERT_EQ(carrot->GetTrail().size(), 2u);
    EXPECT_TRUE(carrot->IsOutOfBoundary());
    EXPECT_LE(carrot->GetTrail()[1].x, 50.0f);
    EXPECT_GT(carrot->GetModelPosition().x, 50.0f);
}

TEST_F(CarrotTest, FallingBelowTheMapEndsItAtOnce)
{
    struct Case
    {
        unsigned char mode;
        bool destroyRequest;
    };
    for (const Case c : {Case{GAME_MODE_TEAM_DEATHMATCH, true}, Case{kModeRange, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        g_EntityObjectManager.Release();
        offline.clear();
        Cloud::MapData::SetMode(c.mode);
        // The game time differs from the skill time of 0, so a cooldown started by the carrot's
        // end can be seen as the skill time jumping to 12. The range mode takes that way instead
        // of sending a destroy request.
        Cloud::GameData::SetGameTime(12.0f);
        Cloud::CharData::SetSkillTime(0.0f);
        // One step takes it from -99.9 to -100.9, past the height at which it counts as lost.
        SwinyCarrot* carrot = Throw({0, -99.9f, 0}, {0, -30, 0});
        carrot->OnUpdate(kStep);
        EXPECT_FALSE(carrot->IsLive());
        EXPECT_FLOAT_EQ(carrot->GetRemainTime(), 5.0f) << "a lost carrot's time stops";
        if (c.destroyRequest)
            EXPECT_EQ(offline, std::vector<Bytes>{Destroyed()});
        else
            EXPECT_FLOAT_EQ(Cloud::CharData::GetSkillTime(), 12.0f);
    }
}

TEST_F(CarrotTest, TheOwnersSideEndsItWhenTheTimeRunsOutOrThePlayerCannotUseIt)
{
    struct Case
    {
        const char* name;
        unsigned char hero;
        unsigned int state;
        float remain;
        bool coolTime;
    };
    // 0.01 s is less than one step, so the first row runs out in a single update, while 3 s
    // cannot. Only running out of time starts the cooldown; the other three rows end the carrot
    // and leave the skill time at 0.
    for (const Case c : {Case{"time out", 19, 0, 0.01f, true}, Case{"changed hero", 2, 0, 3.0f, false},
                         Case{"dead", 19, 16, 3.0f, false}, Case{"ice-locked", 19, 8192, 3.0f, false}})
    {
        SCOPED_TRACE(c.name);
        g_EntityObjectManager.Release();
        offline.clear();
        Cloud::GameData::SetGameTime(20.0f);
        Cloud::CharData::SetSkillTime(0.0f);
        // The throw is made as hero 19 and the row's hero and state are applied afterwards, since
        // the change has to meet a carrot that is already out. The row before may have left
        // another hero here.
        me->btChar = 19;
        SwinyCarrot* carrot = Throw({0, 50, 0}, {0, 0, 0});
        carrot->SetRemainTime(c.remain);
        me->btChar = c.hero;
        me->uState = c.state;
        carrot->OnUpdate(kStep);
        EXPECT_FALSE(carrot->IsLive());
        EXPECT_EQ(offline, std::vector<Bytes>{Destroyed()});
        EXPECT_EQ(Cloud::CharData::GetSkillTime() == 20.0f, c.coolTime);
        me->uState = 0;
    }
}

TEST_F(CarrotTest, OnlyTheOwnersClientCountsItsTime)
{
    SwinyCarrot* carrot = Throw({0, 50, 0}, {0, 0, 0});
    carrot->SetOwnerUserSeq(kMySeq + 1);
    // The same 0.01 s ends the player's own carrot in one update. Here it belongs to another user,
    // so the time stands still and no request goes out.
    carrot->SetRemainTime(0.01f);
    carrot->OnUpdate(kStep);
    EXPECT_TRUE(carrot->IsLive());
    EXPECT_FLOAT_EQ(carrot->GetRemainTime(), 0.01f);
    EXPECT_TRUE(offline.empty());
}

TEST_F(CarrotTest, TheBarIsNinetyTwoPixelsForTenSeconds)
{
    SwinyCarrot* carrot = Throw({0, 50, 0}, {0, 0, 0});
    // The height is 9.2 pixels per second left, and y is 92 minus the height, so the bar shrinks
    // towards the bottom. Nothing is clamped: 12.5 s give a height of 115 and y = -23.
    const std::pair<float, pf::Rect2> cases[] = {{10.0f, pf::Rect2(0, 0, 92, 92)},
                                                 {5.0f, pf::Rect2(0, 46, 92, 46)},
                                                 {12.5f, pf::Rect2(0, -23, 92, 115)}};
    for (const auto& [remain, rect] : cases)
    {
        carrot->SetRemainTime(remain);
        carrot->ShowRemainedSkillTimeUI();
        EXPECT_EQ(overlay->getTextureRect(), rect) << remain;
    }
    // Each step of the owner's client shows the time left.
    carrot->SetRemainTime(5.0f + kStep);
    // The update takes its step off first and then draws: 5 s remain, which is 46 pixels.
    carrot->OnUpdate(kStep);
    EXPECT_NEAR(overlay->getTextureRect().size.height, 46.0f, 1e-3f);
}

TEST_F(CarrotTest, TeleportsToTheNewestFreePointAndBreaksAPull)
{
    Wall(pf::Box3({20, 0, -10}, {30, 20, 10}));
    const pf::Float3 free{0, 1, 0};
    // The trail holds just this start point, which lies outside the wall. It is the fallback once
    // the current position at x = 22, inside the wall from 20 to 30, is refused.
    SwinyCarrot* carrot = Throw(free, {0, 0, 0});
    // Still flying: where it is now is the newest candidate, and the wall blocks it.
    carrot->GetSprite3D()->setPosition3D({22, 1, 0});
    me->vPosition = pf::Float3{-5, 0, -5};
    pf::SceneNode* pull = pf::SceneNode::create();
    pull->setVisible(false);
    m_layer->addChild(pull);
    me->pSkillEffectNode[UserInfor::kPullEffectNode] = pull;
    scene->SetUpHookPull(*me, pf::Float3{5, 0, -5}); // hooked
    ASSERT_TRUE(pull->isVisible());
    scene->UpdateSwinySkill(me);

    EXPECT_EQ(me->vPosition, free);
    EXPECT_EQ(model->getPosition3D(), free);
    EXPECT_EQ(me->vPushVelocity, (pf::Float3{})) << "no pull left for the movement to carry out";
    EXPECT_FALSE(pull->isVisible());
    // The destination comes first and then the place the hero left, (-5, 0, -5), so the old
    // position has to be kept until the message is built. The teleport goes out before the request
    // to destroy the carrot.
    const Bytes teleport = testsupport::PacketWriter()
                               .U8(119)
                               .U32(kMySeq)
                               .F32(free.x)
                               .F32(free.y)
                               .F32(free.z)
                               .F32(-5)
                               .F32(0)
                               .F32(-5)
                               .Bytes();
    EXPECT_EQ(offline, (std::vector<Bytes>{teleport, Destroyed()}));
}

TEST_F(CarrotTest, EveryPointCountsAsFreeWithTheGridSwitchOff)
{
    Wall(pf::Box3({20, 0, -10}, {30, 20, 10}));
    Cloud::GameData::SetIsOptimizeTest(false);
    SwinyCarrot* carrot = Throw({0, 1, 0}, {0, 0, 0});
    carrot->GetSprite3D()->setPosition3D({22, 1, 0});
    pf::Float3 point;
    ASSERT_TRUE(carrot->GetTeleportPos(point));
    EXPECT_EQ(point, (pf::Float3{22, 1, 0}));
}

TEST_F(CarrotTest, NoFreePointRemovesTheCarrotAndTheHeroStays)
{
    Wall(pf::Box3({-20, 0, -20}, {20, 20, 20}));
    // Both the only trail point and the current position lie inside the box. The hero stands above
    // it at y = 30 and must not move, yet the carrot is used up and no teleport message is sent.
    Throw({0, 1, 0}, {0, 0, 0});
    me->vPosition = pf::Float3{-5, 30, -5};
    scene->UpdateSwinySkill(me);
    EXPECT_EQ(me->vPosition, (pf::Float3{-5, 30, -5}));
    EXPECT_EQ(offline, std::vector<Bytes>{Destroyed()});
}

TEST_F(CarrotTest, InTheShootingRangeTheTeleportCoolsAndRemovesAtOnce)
{
    Cloud::MapData::SetMode(kModeRange);
    Cloud::GameData::SetGameTime(7.0f);
    Throw({0, 1, 0}, {0, 0, 0});
    // This mode sends nothing: the carrot leaves the manager within the call and the cooldown
    // starts at the game time, 7. Elsewhere the removal is requested by message.
    scene->UpdateSwinySkill(me);
    EXPECT_EQ(me->vPosition, (pf::Float3{0, 1, 0}));
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kCarrotId), nullptr);
    EXPECT_FLOAT_EQ(Cloud::CharData::GetSkillTime(), 7.0f);
    EXPECT_TRUE(offline.empty());
}

TEST_F(CarrotTest, ASecondPressWithoutItsCarrotDoesNothing)
{
    me->uPlacedObjectId[2] = kCarrotId;
    me->vPosition = pf::Float3{1, 2, 3};
    scene->UpdateSwinySkill(me);
    EXPECT_EQ(me->vPosition, (pf::Float3{1, 2, 3}));
    EXPECT_TRUE(offline.empty());
}

TEST_F(CarrotTest, AutoFireGoesOnWhileTheCarrotWaits)
{
    StWeaponData rifle;
    std::memset(static_cast<void*>(&rifle), 0, sizeof rifle);
    rifle.m_byWeaponType = 1;
    // The player now points at a local variable, so the slot is set back to null at the end of the
    // test, before the teardown runs.
    me->pWeaponData[0] = &rifle;
    me->btCurWeaponSlot = 0;
    crosshair->SetCrosshairVisible(true);

    EXPECT_FALSE(Skill::Swiny::CheckAndThenOn(2, 5.0f, *scene, true)) << "not armed";
    // From here on the skill is armed, and a false result has another cause: the last argument
    // being false, or the first being 7.
    Cloud::CharData::SetStartSkill(true);
    EXPECT_FALSE(Skill::Swiny::CheckAndThenOn(2, 5.0f, *scene, false));
    EXPECT_FALSE(Skill::Swiny::CheckAndThenOn(7, 5.0f, *scene, true));
    EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(2, 5.0f, *scene, true));
    me->uState = 8;
    EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(0, 5.0f, *scene, true));
    EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(3, 5.0f, *scene, true));
    EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(2, FLT_MAX, *scene, true));
    // Read in order against the four calls that returned true: 2 starts, 0 ends, 3 starts, and 2
    // at FLT_MAX ends.
    EXPECT_EQ(scene->routines,
              (std::vector<std::string>{"shoot start", "shoot end", "shoot start", "shoot end"}));

    // A charged weapon releases while charging; a zoom-only one waits for the zoom.
    scene->routines.clear();
    me->uState = 16384;
    rifle.m_byChargeWeapon = 1;
    EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(5, 5.0f, *scene, true));
    rifle.m_byWeaponType = 2;
    EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(5, 5.0f, *scene, true));
    // Two calls returned true but one routine ran: type 1 released its charge, type 2 did nothing.
    // A true result therefore does not mean that a shot was fired.
    EXPECT_EQ(scene->routines, std::vector<std::string>{"charge end"});
    me->pWeaponData[0] = nullptr;
    me->uState = 0;
}

// The crosshair window can stay up while its aim mark is hidden (the tutorial, a camera on another
// user): only a melee weapon fires without the mark, as for the medic.
TEST_F(CarrotTest, AutoFireWhileTheCarrotWaitsNeedsTheAimMark)
{
    StWeaponData weapon;
    std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
    me->pWeaponData[0] = &weapon;
    me->btCurWeaponSlot = 0;
    Cloud::CharData::SetStartSkill(true);
    const struct
    {
        const char* label;
        bool window, mark;
        unsigned char weaponKind;
        bool fires;
    } cases[] = {
        {"mark shown", true, true, 1, true},
        {"mark hidden", true, false, 1, false},
        {"window hidden", false, true, 1, false},
        {"melee without the mark", true, false, 6, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        scene->routines.clear();
        weapon.m_byWeaponType = c.weaponKind;
        crosshair->setVisible(c.window);
        crosshair->SetCrosshairVisible(c.mark);
        // The result is true in all four rows, even where no shot starts, so only the recorded
        // routines tell the rows apart.
        EXPECT_TRUE(Skill::Swiny::CheckAndThenOn(2, 5.0f, *scene, true));
        EXPECT_EQ(scene->routines,
                  c.fires ? std::vector<std::string>{"shoot start"} : std::vector<std::string>{});
    }
    crosshair->setVisible(true);
    me->pWeaponData[0] = nullptr;
}

} // namespace
} // namespace battletest
