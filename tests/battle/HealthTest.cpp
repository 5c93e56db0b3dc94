// The damage arithmetic, the HUD HP bar with its marks and hurt overlay, the head bars over the models,
// the floating damage numbers, the hit flashes round the screen and the barrier correction.
#include "MapViewFixture.h"

#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

// Tests assign kIceLock and kDead to uState as whole values, so setting one of them also clears
// whatever state was there before.
constexpr unsigned int kIceLock = 8192;
constexpr unsigned int kDead = 16;
constexpr unsigned char kHero = 1;
constexpr short kMaxHP = 100;
// The two maxima add up to 150. That sum is the divisor in the bar widths expected below, so
// changing either constant shifts those literal 150s.
constexpr short kMaxBarrier = 50;

// The fixture gives each test a local player of hero 1 whose maxima equal those in the reference
// table. Expected widths and marks can then be worked out by hand from 100 health and 50 barrier.
class HealthTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because the lines below work on scene and me, which
        // are inherited from it.
        MapViewFixture::SetUp();
        std::vector<StCharacterData> heroes(1);
        // Fields not set below are zero after this. The cast to void* keeps the compiler from
        // warning about a raw write over a class type.
        std::memset(static_cast<void*>(heroes.data()), 0, sizeof(StCharacterData));
        heroes[0].m_nHeroNumber = kHero;
        heroes[0].m_nMaxHP = kMaxHP;
        heroes[0].m_nMaxBarrier = kMaxBarrier;
        // The second argument is the byte length of the whole table and the third its record
        // count. With one record the length is just one sizeof; more records need the product of
        // the two.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         sizeof(StCharacterData), 1);
        scene->InitControlUI();
        me->btChar = kHero;
        me->iMaxHP = kMaxHP;
        me->iMaxBarrier = kMaxBarrier;
    }

    void TearDown() override
    {
        // The table is static and outlives the fixture, so it is emptied here to keep hero 1 from
        // showing up in the next test.
        ReferenceManager::Character.Release();
        MapViewFixture::TearDown();
    }

    // Goes through the scene's own lookup, which yields null for tags it does not know, so a
    // caller that dereferences the result needs a tag from the HP layer.
    pf::SceneNode* HP(int tag) const { return scene->GetHPLayerChildByTag(tag); }
    float Width(int tag) const
    {
        // A missing node and a node that is no image both give -1. A check for an empty bar of
        // width 0 therefore cannot pass just because the bar is not there.
        auto* image = dynamic_cast<pf::ImageNode*>(HP(tag));
        return image ? image->getTextureRect().size.width : -1.0f;
    }

    // The head bar a model is built with: HP and barrier images under the name plate.
    pf::SceneNode* GivePlate(UserInfor& user)
    {
        pf::SceneNode* plate = pf::SceneNode::create();
        // 61 is the length of a full head bar. ResetHPUI is expected to shorten this rectangle in
        // proportion to health and to leave its height at 13.
        pf::NineSliceImage* hp = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(876, 266, 61, 13));
        // The barrier starts with an empty rectangle, so the atlas position and width seen later
        // must have been set by ResetHPUI.
        pf::NineSliceImage* barrier = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2());
        // The last argument is the tag: 0 for the health image, 1 for the barrier. RectOf and the
        // tests find the images by these numbers.
        plate->addChild(hp, 0, 0);
        plate->addChild(barrier, 0, 1);
        user.pCharModel->addChild(plate, 0, GameScene::kTagModelNamePanel);
        return plate;
    }

    static const pf::Rect2& RectOf(pf::SceneNode* plate, int tag)
    {
        // The cast is unchecked, so this needs a plate built by GivePlate and a tag of 0 or 1.
        return static_cast<pf::NineSliceImage*>(plate->getChildByTag(tag))->getTextureRect();
    }

    // Which of the local player's eight hit flashes are shown.
    std::string Flashes() const
    {
        std::string shown;
        // Team 0 uses the first eight tags and another team the next eight. btTeam must therefore
        // still be what it was when the flash was triggered.
        const int first = GameScene::kTagDamageDirectionFirst + (me->btTeam == 0 ? 0 : 8);
        for (int i = 0; i < 8; ++i)
        {
            pf::SceneNode* flash = scene->getChildByTag(first + i);
            // Position i holds the digit i when that flash shows and a dash when it is hidden or
            // missing. For example, "---3--67" means that flashes 3, 6 and 7 are on.
            shown += flash && flash->isVisible() ? char('0' + i) : '-';
        }
        return shown;
    }
};

// A positive amount is a hit and a negative one a heal. The barrier absorbs first and health pays
// the rest: 30 against 50 health and 20 barrier uses up the 20 and takes 10 from health, leaving
// 40 and 0.
TEST_F(HealthTest, DamageTakesTheBarrierFirstAndHealingStopsAtTheMaximum)
{
    struct Case
    {
        const char* name;
        short hp, barrier, amount;
        short wantHp, wantBarrier;
    };
    // The edge rows matter most. A hit on 0 health reports -1 and spares the barrier, while a heal
    // from 0 simply adds. The smallest short has no positive counterpart in a short, and 100
    // health plus 32767 barrier exceeds a short, so the arithmetic must be done in a wider type.
    const Case cases[] = {
        {"part through the barrier", 50, 20, 30, 40, 0},
        {"barrier only", 50, 20, 10, 50, 10},
        {"more than everything", 50, 20, 100, 0, 0},
        {"barrier exactly used up", 50, 20, 20, 50, 0},
        {"a hit on the dead", 0, 5, 10, -1, 5},
        {"nothing", 70, 5, 0, 70, 5},
        {"a heal to the cap", 90, 5, -30, kMaxHP, 5},
        {"a heal of the dead", 0, 0, -30, 30, 0},
        {"the largest heal", 100, 0, std::numeric_limits<short>::min(), kMaxHP, 0},
        {"the largest hit", 100, 0, std::numeric_limits<short>::max(), 0, 0},
        {"the largest hit on a full barrier", 100, 32767, 32767, 100, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        me->sHP = c.hp;
        me->sBarrier = c.barrier;
        // No row expects 7, so an output that ProcessDamage leaves unwritten fails the comparison.
        short hp = 7, barrier = 7;
        scene->ProcessDamage(me, c.amount, hp, barrier);
        EXPECT_EQ(hp, c.wantHp);
        EXPECT_EQ(barrier, c.wantBarrier);
        EXPECT_EQ(me->sHP, c.hp) << "the record is the caller's to change";
        EXPECT_EQ(me->sBarrier, c.barrier);
    }
    short hp = 7, barrier = 7;
    // Without a user the outputs must keep what the caller put in them, here the two sevens.
    scene->ProcessDamage(nullptr, 10, hp, barrier);
    EXPECT_EQ(hp, 7);
    EXPECT_EQ(barrier, 7);
}

// 212 units of bar stand for 150 points of health and barrier together. With 75 health and 30
// barrier the fills are 106 and 42.4 long, and the barrier starts where the health ends. The label
// shows the sum, 105.
TEST_F(HealthTest, TheHudBarSharesItsLengthBetweenHealthAndBarrier)
{
    me->sHP = 75;
    me->sBarrier = 30;
    scene->ResetHPUI(0, me);
    EXPECT_FLOAT_EQ(Width(GameScene::kTagHPGauge), 75.0f * 212.0f / 150.0f);
    EXPECT_FLOAT_EQ(Width(GameScene::kTagHPGaugeBack), 30.0f * 212.0f / 150.0f);
    EXPECT_FLOAT_EQ(HP(GameScene::kTagHPGaugeBack)->getPositionX(),
                    HP(GameScene::kTagHPGauge)->getPositionX() + 75.0f * 212.0f / 150.0f);
    EXPECT_EQ(static_cast<pf::Label*>(HP(GameScene::kTagHPLabel))->getString(), "105");
    EXPECT_FLOAT_EQ(static_cast<pf::ImageNode*>(HP(GameScene::kTagHPGauge))->getTextureRect().size.height,
                    18.0f);

    // A health below 0 from the wire draws an empty fill.
    me->sHP = -1;
    me->sBarrier = 0;
    // Without a lower limit, -1 health would give a fill of about -1.4 here.
    scene->ResetHPUI(0, me);
    EXPECT_FLOAT_EQ(Width(GameScene::kTagHPGauge), 0.0f);

    // Another user, a friend match and the shooting range leave the HUD bar alone.
    me->sHP = 40;
    UserInfor& other = AddUser(9);
    other.btChar = kHero;
    other.sHP = 10;
    // The bar is still at width 0 from the step before. A redraw by mistake would show: 10 health
    // would make it about 14.1 long and the 40 of the local player about 56.5.
    scene->ResetHPUI(0, &other);
    EXPECT_FLOAT_EQ(Width(GameScene::kTagHPGauge), 0.0f);
    for (unsigned char mode : {7, 12})
    {
        Cloud::MapData::SetMode(mode);
        scene->ResetHPUI(0, me);
        EXPECT_FLOAT_EQ(Width(GameScene::kTagHPGauge), 0.0f) << "mode " << int(mode);
    }
    // The same call with the same player now draws, which shows that it was the mode that held the
    // bar back in the loop.
    Cloud::MapData::SetMode(0);
    scene->ResetHPUI(0, me);
    EXPECT_FLOAT_EQ(Width(GameScene::kTagHPGauge), 40.0f * 212.0f / 150.0f);
}

// With a maximum of 100, health 12 still shows the portrait and 11 the frame animation. Health of
// 0 or less shows the mark, and so does the ice lock even at 100 health.
TEST_F(HealthTest, MarksByTheShareOfTheStoredMaximumAndTheFrozenOrDeadState)
{
    struct Case
    {
        short hp;
        unsigned int state;
        int shown; // the one mark of 55, 57 and 58 that shows
    };
    const Case cases[] = {
        {12, 0, GameScene::kTagHPPortrait},      {11, 0, GameScene::kTagHPFrameAnimation},
        {1, 0, GameScene::kTagHPFrameAnimation}, {0, 0, GameScene::kTagHPMark},
        {-1, 0, GameScene::kTagHPMark},          {100, kIceLock, GameScene::kTagHPMark},
        {100, 0, GameScene::kTagHPPortrait},
    };
    // The rows share one scene, so every call must also undo the mark of the row before. The last
    // row brings the portrait back after a frozen one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " state " << c.state);
        me->sHP = c.hp;
        me->uState = c.state;
        scene->ResetHPUI(0, me);
        for (int tag : {GameScene::kTagHPPortrait, GameScene::kTagHPFrameAnimation, GameScene::kTagHPMark})
            EXPECT_EQ(HP(tag)->isVisible(), tag == c.shown) << "mark " << tag;
    }
}

TEST_F(HealthTest, TheHurtOverlayReplaysOnDamageOnly)
{
    pf::ImageNode* hurt = Cloud::GUIData::GetCharacterHurtSprite();
    ASSERT_NE(hurt, nullptr);
    // The overlay keeps its action in the node's user data, so the test makes sure that both are
    // there before relying on the replay.
    auto* action = static_cast<pf::Action*>(hurt->getUserData());
    ASSERT_NE(action, nullptr);
    me->sHP = 50;

    // The first argument is the change in health. A change of 0 redraws the bar but must not start
    // the overlay.
    scene->ResetHPUI(0, me);
    EXPECT_FALSE(hurt->isVisible());
    me->uState = kIceLock;
    scene->ResetHPUI(-10, me);
    EXPECT_FALSE(hurt->isVisible()) << "a frozen player feels nothing";

    me->uState = 0;
    scene->ResetHPUI(-10, me);
    EXPECT_TRUE(hurt->isVisible());
    // The second hit lands 0.05 s after the first and must leave the overlay showing. Five seconds
    // are then ample for the replayed action to run out.
    m_rig.AdvanceTime(0.05f);
    scene->ResetHPUI(-10, me);
    EXPECT_TRUE(hurt->isVisible());
    m_rig.AdvanceTime(5.0f);
    EXPECT_FALSE(hurt->isVisible()) << "the replayed action ends hidden";
}

TEST_F(HealthTest, HeadBarsByShareHeightRuleAndBarrierRectangle)
{
    UserInfor& other = AddUser(9);
    GiveModel(other, {0.0f, 0.0f, 10.0f});
    other.btChar = kHero;
    other.btTeam = 0;
    pf::SceneNode* plate = GivePlate(other);
    other.sHP = 60;
    other.sBarrier = 30;
    scene->ResetHPUI(0, &other);
    pf::SceneNode* hp = plate->getChildByTag(0);
    pf::SceneNode* barrier = plate->getChildByTag(1);
    EXPECT_EQ(RectOf(plate, 0), pf::Rect2(876, 266, 60.0f / 150.0f * 61.0f, 13));
    EXPECT_EQ(RectOf(plate, 1), pf::Rect2(882, 239, 30.0f / 150.0f * 61.0f, 13));
    EXPECT_EQ(hp->getPosition(), pf::Float2(-30.5f, 0.0f));
    EXPECT_FLOAT_EQ(barrier->getPositionX(), -30.5f + 60.0f / 150.0f * 61.0f);

    struct Case
    {
        unsigned char mode, team, armour;
        float y;
    };
    // The raises add up: team 1 gives 1 in mode 0, and mode 10 puts another 1 on top, making 2. An
    // armour value of 1 raises the bar and a value of 2 does not.
    const Case cases[] = {
        {0, 0, 0, 0.0f}, {0, 1, 0, 1.0f},  {0, 0, 1, 1.0f},
        {0, 0, 2, 0.0f}, {10, 0, 0, 1.0f}, {10, 1, 0, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(c.mode) << " team " << int(c.team) << " armour " << int(c.armour));
        Cloud::MapData::SetMode(c.mode);
        other.btTeam = c.team;
        other.btArmorBits = c.armour;
        // One plate serves all rows, so the height must be set outright. If it were added to the
        // old one, the fourth row would not come back down to 0.
        scene->ResetHPUI(0, &other);
        EXPECT_FLOAT_EQ(hp->getPositionY(), c.y);
        EXPECT_FLOAT_EQ(barrier->getPositionY(), c.y);
    }

    // No barrier: the barrier image has no width, not the whole atlas.
    other.sBarrier = 0;
    scene->ResetHPUI(0, &other);
    EXPECT_EQ(RectOf(plate, 1).size, pf::Extent2(0.0f, 13.0f));
    EXPECT_EQ(barrier->getContentSize().width, 0.0f);

    // A user without a model or a plate is left alone.
    UserInfor& bare = AddUser(10);
    bare.btChar = kHero;
    // This user has no plate to draw on and the next call has no user at all; returning without a
    // crash is the whole expectation.
    scene->ResetHPUI(-5, &bare);
    scene->ResetHPUI(-5, nullptr);
}

TEST_F(HealthTest, TheBarrierGoesOnlyFromTheDeadAndTheFrozen)
{
    UserInfor& other = AddUser(9);
    GiveModel(other, {0.0f, 0.0f, 10.0f});
    other.btChar = kHero;
    pf::SceneNode* plate = GivePlate(other);
    other.sHP = 60;
    other.sBarrier = 30;
    // This draw gives the barrier image a width of 12.2, so the 0 found after the first correction
    // has to come from a redraw.
    scene->ResetHPUI(0, &other);

    // With state 0 and 60 health the barrier stays as it is.
    scene->CorrectionBarrier(&other);
    EXPECT_EQ(other.sBarrier, 30);
    for (unsigned int state : {kDead, kIceLock})
    {
        other.sBarrier = 30;
        other.uState = state;
        scene->CorrectionBarrier(&other);
        EXPECT_EQ(other.sBarrier, 0) << "state " << state;
        EXPECT_EQ(RectOf(plate, 1).size.width, 0.0f) << "redrawn";
    }
    // The state is still the ice lock from the last pass, so it is the negative value, not the
    // state, that keeps this barrier from being changed.
    other.sBarrier = -3;
    scene->CorrectionBarrier(&other);
    EXPECT_EQ(other.sBarrier, -3) << "only a barrier above 0 is dropped";
    scene->CorrectionBarrier(nullptr);
}

TEST_F(HealthTest, TheHPLayerLookupKnowsItsOwnTagsOnly)
{
    pf::SceneNode* inner = HP(GameScene::kTagHPInner);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), HP(GameScene::kTagHPPanel));
    inner->addChild(pf::SceneNode::create(), 0, GameScene::kTagHPPartnerPanel);
    // Tag 61 now belongs to a real child of the inner node. That the lookup still returns null for
    // it below shows that it goes by a fixed set of tags and does not simply search the children.
    inner->addChild(pf::SceneNode::create(), 0, 61);
    for (int tag : {29, 55, 57, 58, 59, 60, 86, 87})
    {
        ASSERT_NE(HP(tag), nullptr) << tag;
        EXPECT_EQ(HP(tag), inner->getChildByTag(tag));
    }
    for (int tag : {0, 54, 56, 61, 131})
        EXPECT_EQ(HP(tag), nullptr) << tag;
}

TEST_F(HealthTest, EachDamageNumberIsANewLabelWithItsOwnShowAction)
{
    // This is a reference to the shared list, not a copy, so it sees labels added later. The size
    // check below relies on the list being empty when the test starts.
    std::list<pf::Label*>& labels = *Cloud::GUIData::GetDamageLabels();
    // The first argument is the number shown and the second a sideways shift. The colour changes
    // between these two amounts: 50 is yellow, 51 red.
    pf::Label* yellow = scene->CreateDamageSprite(50, 0.0f);
    pf::Label* red = scene->CreateDamageSprite(51, 25.0f);
    ASSERT_NE(yellow, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_NE(yellow, red);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.back(), red);
    EXPECT_EQ(yellow->getTextColor(), pf::Rgba8(255, 255, 0, 255));
    EXPECT_EQ(red->getTextColor(), pf::Rgba8(255, 0, 0, 255));
    EXPECT_EQ(red->getString(), "51");
    EXPECT_EQ(red->getParent(), scene);
    EXPECT_EQ(red->getLocalZOrder(), 320);
    EXPECT_EQ(red->getTTFFontFile(), "fonts/ArchivoBlack-Regular.ttf");
    EXPECT_FLOAT_EQ(red->getFontSize(), 32.0f);
    EXPECT_EQ(red->getOutlineSize(), 2);
    // The user data holds the show action. Two numbers can be on screen at once, so they must not
    // share one.
    EXPECT_NE(red->getUserData(), yellow->getUserData());

    const pf::Extent2 size = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // The label starts 170 above the centre of the visible area, moved sideways by the 25 passed
    // in. The origin is added because the visible area need not begin at 0.
    EXPECT_EQ(red->getPosition(),
              pf::Float2(origin.x + size.width * 0.5f + 25.0f, origin.y + size.height * 0.5f + 170.0f));
    EXPECT_TRUE(red->isVisible());
    // Counted from creation, the scale has dropped from 3 to 1 by 0.31 s, the label is still
    // opaque at 0.71 s, and by 2.01 s it is hidden, having risen 80 units from 170 to 250.
    m_rig.Advance(0.01f);
    EXPECT_GT(red->getScale(), 2.5f) << "it pops in from 3";
    m_rig.AdvanceTime(0.3f);
    EXPECT_NEAR(red->getScale(), 1.0f, 1e-4f);
    m_rig.AdvanceTime(0.4f);
    EXPECT_EQ(red->getOpacity(), 255);
    m_rig.AdvanceTime(1.3f);
    EXPECT_FALSE(red->isVisible());
    EXPECT_NEAR(red->getPositionY(), origin.y + size.height * 0.5f + 250.0f, 1e-3f);

    // A made label waits hidden for its number.
    pf::Label* spare = scene->LoadDamageSprite();
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->isVisible());
    EXPECT_EQ(labels.back(), spare);
}

TEST_F(HealthTest, HitFlashesFollowTheAttackersFacing)
{
    UserInfor& attacker = AddUser(9);
    GiveModel(attacker, {0.0f, 0.0f, 10.0f});
    struct Case
    {
        const char* name;
        // Yaw turns the back vector about y. At -90 the attacker's becomes (-1, 0, 0), and (0, 0,
        // 1) cross that is (0, -1, 0), pointing down, which lights 0 to 3. At 90 it points up and
        // lights 4 to 7. At 0 and 180 the vectors are parallel and the cross product is zero, so
        // it takes their relative direction to tell behind from front.
        float attackerYaw;
        // Types 1 and 2 respect the direction. Type 3 lights all eight flashes even at a yaw of
        // 90, where type 2 lights four.
        unsigned char type;
        const char* shown;
    };
    // Own back vector +z; the attacker's turned by its yaw.
    const Case cases[] = {
        {"a side, cross product down", -90.0f, 1, "0123----"},
        {"the other side", 90.0f, 2, "----4567"},
        {"from behind, facing the same way", 0.0f, 1, "---3--67"},
        {"from the front", 180.0f, 1, "01234567"},
        {"a blast has no side", 90.0f, 3, "01234567"},
    };
    for (unsigned char team : {0, 1})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", team " << int(team));
            me->btTeam = team;
            // Flashes from the row before may still be showing, so both sets of eight are hidden
            // before the next trigger.
            for (int tag = GameScene::kTagDamageDirectionFirst;
                 tag < GameScene::kTagDamageDirectionFirst + 16; ++tag)
                scene->getChildByTag(tag)->setVisible(false);
            attacker.pCharModel->setRotation3D({0.0f, c.attackerYaw, 0.0f});
            scene->EffectDamageOnTheScreen(&attacker, c.type);
            EXPECT_EQ(Flashes(), c.shown);
            // The set of the other team must stay dark, or a hit would light flashes that Flashes
            // does not look at.
            const int otherSet = GameScene::kTagDamageDirectionFirst + (team == 0 ? 8 : 0);
            for (int i = 0; i < 8; ++i)
                EXPECT_FALSE(scene->getChildByTag(otherSet + i)->isVisible());
        }

    me->btTeam = 0;
    scene->EffectDamageOnTheScreen(nullptr, 1);
    EXPECT_EQ(Flashes(), "01234567") << "no attacker, no direction";
    pf::SceneNode* flash = scene->getChildByTag(GameScene::kTagDamageDirectionFirst);
    EXPECT_EQ(flash->getOpacity(), 255);
    // The flash fades from 255 to about 200 in the first second and is hidden by 1.7 s.
    m_rig.AdvanceTime(1.0f);
    EXPECT_NEAR(flash->getOpacity(), 200, 1);
    m_rig.AdvanceTime(0.7f);
    EXPECT_FALSE(flash->isVisible());

    pf::ModelNode* model = me->pCharModel;
    // The direction is worked out against the local player's own model, so without one not even
    // type 3 shows anything. The pointer is put back afterwards to leave the player as SetUp made
    // it.
    me->pCharModel = nullptr;
    scene->EffectDamageOnTheScreen(&attacker, 3);
    EXPECT_EQ(Flashes(), "--------") << "no model of the local player: nothing";
    me->pCharModel = model;
}

TEST_F(HealthTest, BlinksEndAsAskedAndReplaceTheRunningOne)
{
    pf::ModelNode* model = me->pCharModel;
    for (bool endShown : {true, false})
    {
        // The model starts hidden, so in the pass that ends shown it must be the blink that makes
        // it visible.
        model->setVisible(false);
        scene->PlayBlinkAction(me, 1.0f, 4, endShown);
        ASSERT_NE(model->getActionByTag(GameScene::kTagRespawnBlink), nullptr);
        // The second blink starts halfway through the first and lasts a full second, so 1.2 s
        // later it is over. The tag must then be free again, with no blink left on the model.
        m_rig.AdvanceTime(0.5f);
        scene->PlayBlinkAction(me, 1.0f, 4, endShown); // the running one is replaced
        m_rig.AdvanceTime(1.2f);
        EXPECT_EQ(model->isVisible(), endShown);
        EXPECT_EQ(model->getActionByTag(GameScene::kTagRespawnBlink), nullptr);
    }
    scene->PlayBlinkAction(nullptr, 1.0f, 4, true);
}

TEST_F(HealthTest, SmallServices)
{
    // The corpse mark stops its icon and hides.
    pf::SceneNode* mark = pf::SceneNode::create();
    pf::SceneNode* icon = pf::SceneNode::create();
    mark->addChild(icon, 0, 1);
    me->pCharModel->addChild(mark, 0, GameScene::kTagModelCorpseMark);
    // Both actions repeat for ever, so a running count of 0 can only mean that they were stopped,
    // not that they ran out.
    icon->runAction(pf::RepeatForever::create(pf::Delay::create(1.0f)));
    mark->runAction(pf::RepeatForever::create(pf::Delay::create(1.0f)));
    scene->HideUserCorpseMark(me);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(icon->getRunningActionCount(), 0u);
    EXPECT_EQ(mark->getRunningActionCount(), 0u);
    scene->HideUserCorpseMark(nullptr);

    // The skill counts as in use when the hero number matches and the state is 256. Another hero
    // number, a null user or a cleared state each make it false.
    me->btChar = 3;
    me->uState = 256;
    EXPECT_TRUE(GameScene::CheckUsingCharSkill(3, me, false));
    EXPECT_FALSE(GameScene::CheckUsingCharSkill(4, me, false));
    EXPECT_FALSE(GameScene::CheckUsingCharSkill(3, nullptr, false));
    me->uState = 0;
    EXPECT_FALSE(GameScene::CheckUsingCharSkill(3, me, false));

    me->pCharModel->setPosition3D({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(GameScene::GetNodePosition3DOrZero(me->pCharModel), pf::Float3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(GameScene::GetNodePosition3DOrZero(nullptr), pf::Float3());
}

} // namespace
} // namespace battletest
