// The hit, heal, case and hole pools used as rings, the muzzle flashes seen from behind and from the
// side, and the muzzle cuts by cartridge type.
#include "MotionFixture.h"

#include "Common/Manager.h"
#include "Effects/EffectMgr.h"
#include "Reference/ReferenceManager.h"

#include "common/ItemTableFixture.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <cmath>

namespace
{

using battletest::MotionFixture;

// Runs the scene's effect calls against the real pools and reads the outcome back from the
// billboards. A pool is a ring: a play takes the front billboard, shows it and moves it to the
// back, so after a play the back is the latest one.
class ShotEffectsTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // Done before a test builds its pools, because the expected picture cuts are read from
        // this manager's templates.
        Manager::Effect()->Initialize();
    }
    void TearDown() override
    {
        // The cartridge test fills the item tables, which are global; emptying them here keeps its
        // rows out of the next test.
        ReferenceManager::Item.Release();
        MotionFixture::TearDown();
    }

    // A pool keeps its hidden billboards, so its size says nothing about how many are on screen;
    // this counts the visible ones.
    static std::size_t Shown(const Cloud::GUIData::BillBoardPool& pool)
    {
        std::size_t n = 0;
        for (const pf::Billboard* b : pool)
            n += b->isVisible() ? 1 : 0;
        return n;
    }
    // The cut of the template's first frame. The key must have a template with at least one
    // rectangle, as neither is checked.
    static pf::Rect2 FirstRect(EffectHelper::Key key)
    {
        return Manager::Effect()->GetTemplate(key)->pRects[0];
    }
    // A flash node holds its picture as a child with tag 0, so the cut is read from that child and
    // not from the node. The child must be an image node, or the cast gives null.
    static pf::Rect2 PictureRect(const pf::SceneNode* node)
    {
        return dynamic_cast<const pf::ImageNode*>(node->getChildByTag(0))->getTextureRect();
    }
};

TEST_F(ShotEffectsTest, APoolGrowsOnlyWhenEveryBillboardIsShownAndReusesTheFrontOnceHidden)
{
    scene->InitEffectPools();
    Cloud::GUIData::BillBoardPool& tormo = *Cloud::GUIData::GetHurtTormoBillBoards();
    ASSERT_EQ(tormo.size(), 10u);
    // Ten plays use up the ten billboards; the eleventh finds the front one still visible, so the
    // pool grows by one.
    for (int i = 0; i < 11; ++i)
        scene->PlayHurtSprite(pf::Float3{1.0f, 2.0f, 3.0f}, 1, 1, false);
    EXPECT_EQ(tormo.size(), 11u);
    EXPECT_EQ(Shown(tormo), 11u);
    EXPECT_EQ(tormo.back()->getPosition3D(), (pf::Float3{1.0f, 2.0f, 3.0f}));

    // Hiding the front one by hand stands for an effect that has ended, without running the clock.
    pf::Billboard* front = tormo.front();
    front->setVisible(false);
    scene->PlayHurtSprite(pf::Float3{4.0f, 0.0f, 0.0f}, 1, 1, false);
    EXPECT_EQ(tormo.size(), 11u) << "a hidden front one is reused";
    EXPECT_EQ(tormo.back(), front) << "and goes to the back";
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->getPosition3D(), (pf::Float3{4.0f, 0.0f, 0.0f}));
}

TEST_F(ShotEffectsTest, HitKindsChooseTheirPool)
{
    scene->InitEffectPools();
    using namespace Cloud::GUIData;
    // The team matters for kind 1 here: team 1 gets the tormo pool and team 0 the last-hit pool,
    // which also serves kind 7. The medic kinds 12, 24, 28 and 104 share one pool.
    const struct
    {
        unsigned char kind, team;
        BillBoardPool* pool;
    } cases[] = {
        {5, 0, GetHurtWaterGunBillBoards()},     {11, 1, GetHurtSkillBillBoards()},
        {13, 0, GetHurtSkillBillBoards()},       {12, 0, GetHurtMedicBillBoards()},
        {24, 1, GetHurtMedicBillBoards()},       {28, 0, GetHurtMedicBillBoards()},
        {104, 0, GetHurtMedicBillBoards()},      {14, 0, GetHurtShieldBillBoards()},
        {18, 0, GetHurtMyocatSkillBillBoards()}, {19, 0, GetHurtIronSkillBillBoards()},
        {23, 1, GetHurtBladeSkillBillBoards()},  {1, 1, GetHurtTormoBillBoards()},
        {1, 0, GetHurtLastBillBoards()},         {7, 2, GetHurtLastBillBoards()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " team " << int(c.team));
        // Several cases share a pool and no time passes between them, so billboards from earlier
        // cases would still be visible and spoil the count of one.
        for (BillBoardPool* pool :
             {GetHurtWaterGunBillBoards(), GetHurtSkillBillBoards(), GetHurtMedicBillBoards(),
              GetHurtShieldBillBoards(), GetHurtMyocatSkillBillBoards(), GetHurtIronSkillBillBoards(),
              GetHurtBladeSkillBillBoards(), GetHurtTormoBillBoards(), GetHurtLastBillBoards()})
            for (pf::Billboard* b : *pool)
                b->setVisible(false);
        scene->PlayHurtSprite(pf::Float3{1.0f, 0.0f, 0.0f}, c.kind, c.team, false);
        EXPECT_EQ(Shown(*c.pool), 1u);
    }
}

TEST_F(ShotEffectsTest, ALastHitShowsASecondBillboardAndGrowsWithALastHitOne)
{
    scene->InitEffectPools();
    Cloud::GUIData::BillBoardPool& last = *Cloud::GUIData::GetHurtLastBillBoards();
    // The counts below start from twelve, so a different size ends the test here.
    ASSERT_EQ(last.size(), 12u);
    // Kind 1 for team 0 already draws from this pool, and the last-hit flag draws one more from
    // it.
    scene->PlayHurtSprite(pf::Float3{1.0f, 0.0f, 0.0f}, 1, 0, true);
    EXPECT_EQ(Shown(last), 2u) << "the hit and the last hit";

    for (pf::Billboard* b : last)
        b->setVisible(true);
    // Kind 5 takes its own billboard from the water gun pool, so the growth from 12 to 13 comes
    // from the last hit alone.
    scene->PlayHurtSprite(pf::Float3{1.0f, 0.0f, 0.0f}, 5, 0, true);
    ASSERT_EQ(last.size(), 13u);
    EXPECT_EQ(last.back()->getTextureRect(), FirstRect(EffectHelper::HURT_VARIANT))
        << "the new one is a last-hit billboard whatever the hit kind";
}

TEST_F(ShotEffectsTest, AReusedHealStartsSmallAgain)
{
    scene->InitEffectPools();
    Cloud::GUIData::BillBoardPool& heals = *Cloud::GUIData::GetHurtMedicBillBoards();
    // The scale that a replayed heal has to return to.
    for (pf::Billboard* b : heals)
        EXPECT_FLOAT_EQ(b->getScale(), 0.04f);
    pf::Billboard* first = heals.front();
    scene->PlayHurtSprite(pf::Float3{1.0f, 0.0f, 0.0f}, 12, 0, false);
    m_rig.Advance(0.5f);
    EXPECT_GT(first->getScale(), 0.04f) << "it grows while it rises";
    // Now 2.5 s after the play, when the rise is over and the billboard is hidden again.
    m_rig.Advance(2.0f);
    EXPECT_FALSE(first->isVisible());
    // Turns the ring until the first heal is at the front again. No time passes in the loop, and
    // the heal is hidden, so the next play takes it instead of adding a new one.
    while (heals.front() != first)
        scene->PlayHurtSprite(pf::Float3{1.0f, 0.0f, 0.0f}, 12, 0, false);
    scene->PlayHurtSprite(pf::Float3{1.0f, 0.0f, 0.0f}, 12, 0, false);
    // Read before the clock moves, so this is the start scale; without a reset it would still show
    // the size reached in the first play.
    EXPECT_FLOAT_EQ(first->getScale(), 0.04f);
}

TEST_F(ShotEffectsTest, BulletHolesAndCases)
{
    scene->InitEffectPools();
    // A mark kind past the last one gives null and logs a single assert, while kind 6 is still
    // valid with a pool of five.
    EXPECT_EQ(scene->LoadBulletMarkSprite(7), nullptr);
    const std::vector<std::string> asserts = m_rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("function:LoadBulletMarkSprite"), std::string::npos) << asserts[0];
    EXPECT_EQ(Cloud::GUIData::GetBulletMarkBillBoards(6)->size(), 5u);

    Cloud::GUIData::BillBoardPool& holes = *Cloud::GUIData::GetBulletMarkBillBoards(4);
    pf::Billboard* hole = holes.front();
    // The second vector is the surface normal; the hole is laid on the surface through an
    // additional transform, not through its rotation.
    scene->PlayBulletMarkSprite(pf::Float3{1.0f, 2.0f, 3.0f}, pf::Float3{0.0f, 0.0f, 1.0f}, 4);
    EXPECT_TRUE(hole->isVisible());
    EXPECT_TRUE(hole->hasAdditionalTransform());
    EXPECT_EQ(holes.back(), hole);
    m_rig.Advance(14.0f);
    EXPECT_TRUE(hole->isVisible());
    // 14 + 1.5 = 15.5 s after the shot, just past the hole's life.
    m_rig.Advance(1.5f);
    EXPECT_FALSE(hole->isVisible()) << "a hole stays 15 s";

    Cloud::GUIData::BillBoardPool& cases = *Cloud::GUIData::GetBulletBillBoards(2);
    pf::Billboard* bullet = cases.front();
    scene->PlayBulletSprite(2, pf::Float3{0.0f, 5.0f, 0.0f}, pf::Float3{4.0f, 0.0f, 0.0f}, false);
    EXPECT_TRUE(bullet->isVisible());
    EXPECT_EQ(cases.back(), bullet);
    m_rig.Advance(1.0f);
    // It started at x 0, so a larger x can come only from the shot's vector.
    EXPECT_GT(bullet->getPosition3D().x, 0.5f) << "it travels along the shot's vector";
}

// Adds a shooter with its flash nodes built. The nodes belong to the user, and which one plays
// depends on the weapon slot and the view angle.
class MuzzleTest : public ShotEffectsTest
{
protected:
    UserInfor& Shooter()
    {
        UserInfor& user = Armed(2);
        // Both sets are loaded because the tests index into the normal and the ice nodes; either
        // one alone would leave entries without a node.
        scene->LoadBillShotSprite(user);
        scene->LoadBillShotSpriteIceMode(user);
        return user;
    }
    static pf::SceneNode* Frame(const UserInfor& user, int slot, int i)
    {
        // The side frames lie in groups of three per weapon slot: slot 1, frame 2 is kShotFrames +
        // 5.
        return user.pShotBillboard[GameScene::kShotFrames + slot * 3 + i];
    }
};

TEST_F(MuzzleTest, TheNodesAreBuiltHiddenOnTheModel)
{
    UserInfor& user = Shooter();
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        pf::Billboard* node = user.pShotBillboard[i];
        // Fatal, since the lines after it dereference the node.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), user.pCharModel);
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getCameraMask(), 2);
        EXPECT_NE(node->getChildByTag(0), nullptr);
    }
    // The flash of slot 0 is built larger than that of slot 1.
    EXPECT_FLOAT_EQ(user.pShotBillboard[GameScene::kShotMain]->getScale(), 0.2f);
    EXPECT_FLOAT_EQ(user.pShotBillboard[GameScene::kShotMain + 1]->getScale(), 0.15f);
    EXPECT_EQ(PictureRect(user.pShotBillboard[GameScene::kShotIceMain]), pf::Rect2(0, 100, 120, 100));
    EXPECT_EQ(PictureRect(user.pShotBillboard[GameScene::kShotIceFrames + 2]), pf::Rect2(152, 150, 48, 30));
}

TEST_F(MuzzleTest, TheViewAngleChoosesTheMainFlashOrASideFrame)
{
    UserInfor& user = Shooter();
    const float pi = 3.14159265f;
    const struct
    {
        const char* label;
        // Angle in radians between the first two vectors passed to the scene: (0, 0, 1) and (sin,
        // 0, cos) have the cosine of this angle as their dot product. 0.3 is about 17 degrees, 1.2
        // about 69 and 2.8 about 160.
        float angle;
        // The y of the third vector. Its sign decides whether a side frame is turned by 180 about
        // x, as the two side cases show.
        float sideY;
        unsigned char weaponType;
        bool side;
        pf::Float3 turn;
    } cases[] = {
        {"from behind", 0.3f, 1.0f, 0, false, {0, 0, 0}},
        {"from the front", 2.8f, 1.0f, 0, false, {0, 180, 0}},
        {"from the side", pi / 2, 1.0f, 0, true, {0, 90, 0}},
        {"from the other side", 1.2f, -1.0f, 0, true, {180, 90, 0}},
        {"weapon type 4 never from the side", pi / 2, 1.0f, 4, false, {0, 180, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The cases share the nodes and the clock stands still between them, so an earlier flash
        // would still be visible.
        for (pf::Billboard* node : user.pShotBillboard)
            node->setVisible(false);
        rifle.m_byWeaponType = c.weaponType;
        scene->PlayBillShotSprite(&user, pf::Float3{0, 0, 1},
                                  pf::Float3{std::sin(c.angle), 0, std::cos(c.angle)},
                                  pf::Float3{0, c.sideY, 0});
        pf::Billboard* main = user.pShotBillboard[GameScene::kShotMain];
        // Which of the three side frames plays is left open, so the loop counts the visible ones
        // and keeps the one it finds.
        int framesShown = 0;
        pf::SceneNode* shown = nullptr;
        for (int i = 0; i < 3; ++i)
            if (Frame(user, 0, i)->isVisible())
            {
                ++framesShown;
                shown = Frame(user, 0, i);
            }
        EXPECT_EQ(main->isVisible(), !c.side);
        EXPECT_EQ(framesShown, c.side ? 1 : 0);
        pf::SceneNode* played = c.side ? shown : main;
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->getOpacity(), 255);
        EXPECT_FLOAT_EQ(played->getRotation3D().x, c.turn.x);
        EXPECT_FLOAT_EQ(played->getRotation3D().y, c.turn.y);
    }
    // The last case played the main flash, so that is the node to watch here.
    m_rig.Advance(0.1f);
    EXPECT_FALSE(user.pShotBillboard[GameScene::kShotMain]->isVisible()) << "the flash hides after 0.05 s";
}

TEST_F(MuzzleTest, TheCartridgeTypeCutsTheMuzzlePictures)
{
    // The cut is found in two steps: item number and type give the item key, and the key gives the
    // cartridge type. Number 3 of type 1 leads to 501 and type 1; number 7 of type 0 leads to 502
    // and type 6.
    itemtables::FillItems({itemtables::MakeItem(501, 3, 1), itemtables::MakeItem(502, 7, 0)});
    StWeaponEffect water{};
    water.m_nItemKey = 501;
    water.m_byCartridgeType = 1;
    StWeaponEffect ice{};
    ice.m_nItemKey = 502;
    ice.m_byCartridgeType = 6;
    itemtables::Fill<StWeaponEffect>({water, ice}, &CItemRef::AllocItemWeaponEffect);

    UserInfor& user = Shooter();
    StWeaponData pistol{};
    pistol.m_nItemNumber = 3;
    pistol.m_byItemType = 1;
    // The current slot chooses which nodes are cut again, here the main flash and frames of slot
    // 1.
    user.btCurWeaponSlot = 1;
    scene->UpdateBillShotSprite(user, pistol);
    EXPECT_EQ(PictureRect(user.pShotBillboard[GameScene::kShotMain + 1]), pf::Rect2(580, 840, 110, 110));
    // Two pictures of 45 x 25, one below the other: 840 + 25 = 865.
    const pf::Rect2 first(940, 840, 45, 25), second(940, 865, 45, 25);
    EXPECT_EQ(PictureRect(Frame(user, 1, 0)), first);
    EXPECT_EQ(PictureRect(Frame(user, 1, 1)), second);
    EXPECT_EQ(PictureRect(Frame(user, 1, 2)), first) << "two frames cycle as 0, 1, 0";
    EXPECT_EQ(PictureRect(Frame(user, 0, 0)), pf::Rect2(202, 0, 58, 50)) << "the other slot is left alone";

    StWeaponData gun{};
    gun.m_nItemNumber = 7;
    gun.m_byItemType = 0;
    gun.m_byWeaponType = 4;
    user.btCurWeaponSlot = 0;
    scene->UpdateBillShotSprite(user, gun);
    EXPECT_EQ(PictureRect(user.pShotBillboard[GameScene::kShotMain]), pf::Rect2(0, 0, 120, 100))
        << "weapon type 4 keeps its main flash";
    // The side frames of weapon type 4 are still cut, here for cartridge type 6.
    EXPECT_EQ(PictureRect(Frame(user, 0, 1)), pf::Rect2(202, 180, 58, 20));
}

} // namespace
