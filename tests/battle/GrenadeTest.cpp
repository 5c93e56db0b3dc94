// The grenade's flight (drag, bounces, fuse, touches), its explosion's damage, and the kill-the-devil
// target blast.
#include "MapViewFixture.h"

#include "Mode/CTarget.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/CharStatusCalculator.h"
#include "System/Grenade.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCollision.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstring>
#include <string>

namespace battletest
{
namespace
{

using namespace UtilCollision;
using Bytes = std::vector<std::uint8_t>;

// SetUp registers both names in the ModelBook with boxes of known size, so contacts can be worked
// out by hand.
constexpr const char* kGrenadeModel = "grenade_test.c3b";
constexpr const char* kBodyModel = "grenade_test_body.c3b";
constexpr float kStep = 1.0f / 30.0f;
// The users spawn at -100, which is 200 s before this time and well past the protection after a
// respawn.
constexpr float kNow = 100.0f;
constexpr unsigned int kIceLock = 8192;

// Fixture for grenade tests without real assets. The local player holds row as grenade data,
// Flying puts a grenade in the air, and a test then drives UpdateThrow or GrenadeEx by hand. Game
// time moves only when a test sets it.
class GrenadeTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        pf::ModelEntry grenade;
        grenade.box = pf::Box3({-0.2f, -0.2f, -0.2f}, {0.2f, 0.2f, 0.2f});
        // The models are registered before the create calls further down that look them up by
        // name.
        pf::ModelBook::Get().Register(kGrenadeModel, grenade);
        pf::ModelEntry body;
        body.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        // Body hangs its hit-box nodes on these three bones, so they must be part of the
        // registered model.
        for (const std::string* bone : {&kBoneHead, &kBoneSpine, &kBoneLeftForearm})
            body.bones.push_back({*bone, "", pf::Matrix4()});
        pf::ModelBook::Get().Register(kBodyModel, body);
        // With the flag off, collisions use the plain map test, which needs no BuildGrid call.
        // TearDown turns it on again.
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::GameData::SetGameTime(kNow);
        Cloud::CharData::SetIsPossibleAttack(true);

        // The defaults describe a grenade that touches and hurts enemies, bounces without loss and
        // has a ten-second fuse, so a single step never reaches the fuse unless a test shortens
        // it.
        row.m_nGrenadeNumber = 1;
        row.m_fEffectArea = 100.0f;
        row.m_fBounceDamping = 1.0f;
        row.m_fFuseTime = 10.0f;
        row.m_byTouchEnemy = 1;
        row.m_byExplodeOnPlayer = 1;
        row.m_byAffectEnemy = 1;
        me->btTeam = 0;
        me->btThrow = 1;
        me->pGrenadeData = &row;
        me->fSpawnTime = -100.0f;
        for (pf::ModelNode*& model : me->pGrenadeModel)
        {
            // Each slot gets a hidden model, since a visible one stands for a grenade in flight.
            model = pf::ModelNode::create(kGrenadeModel);
            m_layer->addChild(model);
            model->setVisible(false);
        }
    }

    void TearDown() override
    {
        // The reference tables and the flag are static, so rows allocated by one test would
        // otherwise still be there in the next.
        ReferenceManager::Item.Release();
        Cloud::GameData::SetIsOptimizeTest(true);
        MapViewFixture::TearDown();
    }

    // Weapon rows of kind 5 numbered by grenade kind, each with that base damage.
    void GrenadeWeapons(const std::vector<std::pair<int, int>>& kindDamage)
    {
        const std::size_t n = kindDamage.size();
        // Room for all n rows is allocated in both tables before the loop inserts by index.
        ReferenceManager::Item.AllocItem(sizeof(StItemData), n, n * sizeof(StItemData));
        ReferenceManager::Item.AllocItemWeapon(sizeof(StWeaponData), n, n * sizeof(StWeaponData));
        for (std::size_t i = 0; i < n; ++i)
        {
            StItemData item{};
            // Keys start at 1, and the item row and its weapon row share key, number and type, so
            // that the two belong together.
            item.m_nKey = static_cast<int>(i) + 1;
            item.m_nItemNumber = kindDamage[i].first;
            item.m_byItemType = 5;
            StWeaponData weapon{};
            weapon.m_nKey = item.m_nKey;
            weapon.m_nItemNumber = item.m_nItemNumber;
            weapon.m_byItemType = 5;
            weapon.m_nDamage = kindDamage[i].second;
            ReferenceManager::Item.InsertItem(static_cast<int>(i), item);
            ReferenceManager::Item.InsertItem(static_cast<int>(i), weapon);
        }
    }

    // A user with head (y 3.5-4.5) and spine (y 0.5-3.5) boxes on its bones.
    UserInfor& Body(unsigned int seq, const pf::Float3& at, unsigned char team)
    {
        UserInfor& user = AddUser(seq);
        user.btTeam = team;
        user.btChar = 2;
        user.sHP = 200;
        user.fSpawnTime = -100.0f;
        user.pCharModel = pf::ModelNode::create(kBodyModel);
        m_layer->addChild(user.pCharModel);
        // The place goes into both the model and vPosition, so the two agree whichever one the
        // code reads.
        user.pCharModel->setPosition3D(at);
        user.vPosition = at;
        user.pCharModel->getAttachNode(kBoneHead)->addChild(pf::SceneNode::create(), 0, kTagHeadBox);
        user.pCharModel->getAttachNode(kBoneSpine)->addChild(pf::SceneNode::create(), 0, kTagSpineBox);
        user.pCharModel->getAttachNode(kBoneLeftForearm)->addChild(pf::SceneNode::create(), 0, kTagShieldBox);
        // The boxes are given relative to the body's foot, not in world coordinates. Together they
        // run from y = 0.5 to y = 4.5 without a gap.
        user.obbHitBox[HIT_BOX_SPINE] = pf::OBox3(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
        user.obbHitBox[HIT_BOX_HEAD] = pf::OBox3(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
        return user;
    }

    // The user's grenade in flight at the point with that velocity.
    pf::ModelNode* Flying(UserInfor& user, const pf::Float3& at, const pf::Float3& velocity)
    {
        auto* model = static_cast<pf::ModelNode*>(scene->getUserCurrentGrenadeSpr3d(&user));
        model->setPosition3D(at);
        model->setVisible(true);
        user.vThrowDir = velocity;
        user.fThrowTime = kNow;
        user.bGrenadeExploded = false;
        return model;
    }

    // Searches the whole audio log, which the tests don't empty in between. A check that a sound
    // is missing therefore has to come before the step that plays it.
    bool Played(const std::string& file)
    {
        for (const auto& entry : m_rig.Audio().Log())
            if (entry.file == file)
                return true;
        return false;
    }

    // me->pGrenadeData points here, so a change to row takes effect at the next call, even for a
    // grenade already in flight.
    StGrenadeData row{};
};

// Covers the throw itself first, then the change of velocity in a single flight step.
TEST_F(GrenadeTest, AThrowAtTheNormalStepLosesFourPercentAndFallsHalfAUnit)
{
    Cloud::NetData::SetIsOffline(true);
    // The throw must start out enabled, so that the check below shows the throw itself turning it
    // off.
    Cloud::CharData::SetIsEnableGrenade(true);
    row.m_fThrowSpeed = 2.0f;
    scene->CallThrow();
    ASSERT_TRUE(UtilChar::IsInState(*me, 128)) << "the throw motion";
    EXPECT_FALSE(Cloud::CharData::GetIsEnableGrenade()) << "offline the cool time starts at once";
    EXPECT_FLOAT_EQ(Cloud::CharData::GetGrenadeTime(), kNow);
    const pf::Float3 v = me->vThrowDir;
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    // The character's own throw speed is multiplied by the row's, here 2.
    const float speed = CharStatusCalculator::GetThrowSpeed(me->btChar) * 2.0f;
    EXPECT_NEAR(v.x, forward.x * speed, 1e-3f);
    // 16.6 is added upwards on top of the aim, so even a level throw rises at first.
    EXPECT_NEAR(v.y, forward.y * speed + 16.6f, 1e-3f);
    EXPECT_NEAR(v.z, forward.z * speed, 1e-3f);

    // The three drag forms: the normal step, a long step, a short one.
    const struct
    {
        float dt;
        float f;
        float fall;
    } cases[] = {{kStep, 0.96f, 0.5f}, {0.1f, 0.96f, 0.5f}, {0.25f, 0.96f, 0.5f}, {1.0f / 60, 0.48f, 0.25f}};
    for (const auto& c : cases)
    {
        const pf::Float3 start{0.0f, 50.0f, 0.0f};
        const pf::Float3 v0{3.0f, 10.0f + 16.6f, -4.0f};
        pf::ModelNode* model = Flying(*me, start, v0);
        scene->UpdateThrow(me, c.dt);
        EXPECT_NEAR(me->vThrowDir.y, c.f * v0.y - c.fall, 1e-4f) << c.dt;
        EXPECT_NEAR(me->vThrowDir.x, c.f * v0.x, 1e-4f) << c.dt;
        EXPECT_NEAR(me->vThrowDir.z, c.f * v0.z, 1e-4f) << c.dt;
        // The move uses the velocity from before the drag: at the normal step, 50 + 26.6 / 30 is
        // about 50.89.
        EXPECT_NEAR(model->getPosition3D().y, start.y + v0.y * c.dt, 1e-4f) << c.dt;
        EXPECT_TRUE(model->isVisible()) << "no contact, the fuse still runs";
    }
}

TEST_F(GrenadeTest, AWallTurnsTheGrenadeBackAtItsBounceRateInBothMapTests)
{
    AddObject(pf::Box3({5.0f, 40.0f, -5.0f}, {6.0f, 60.0f, 5.0f}));
    // The grid has to be built after the wall is added, as the second round of the loop tests
    // against it.
    BuildGrid();
    for (const bool grid : {false, true})
        for (const float rate : {1.0f, 0.5f})
        {
            Cloud::GameData::SetIsOptimizeTest(grid);
            row.m_fBounceDamping = rate;
            // The grenade's box reaches x = 4.9, just short of the wall at 5. One step adds 10 /
            // 30 = 0.33, which takes its centre to 5.03 and so into the wall.
            const pf::Float3 start{4.7f, 50.0f, 0.0f};
            pf::ModelNode* model = Flying(*me, start, {10.0f, 0.0f, 0.0f});
            scene->UpdateThrow(me, kStep);
            // Only the part of the velocity facing the wall is turned round, scaled by the rate:
            // 10 becomes -10 at rate 1 and -5 at rate 0.5.
            EXPECT_FLOAT_EQ(me->vThrowDir.x, -10.0f * rate) << grid << " " << rate;
            EXPECT_FLOAT_EQ(me->vThrowDir.y, 0.0f) << "no gravity in a bounce step";
            EXPECT_EQ(model->getPosition3D(), start) << "back where the step began";
            EXPECT_TRUE(model->isVisible());
        }
    // A grenade that explodes on the map stops at the wall.
    row.m_byExplodeOnObject = 1;
    // The same throw as in the loop, so the explode flag alone turns the bounce into an explosion.
    pf::ModelNode* model = Flying(*me, {4.7f, 50.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    scene->UpdateThrow(me, kStep);
    EXPECT_FALSE(model->isVisible());
    EXPECT_TRUE(me->bGrenadeExploded);
}

TEST_F(GrenadeTest, AFuseOfZeroExplodesInTheFirstStep)
{
    row.m_fFuseTime = 0.0f;
    pf::ModelNode* model = Flying(*me, {0.0f, 50.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    scene->UpdateThrow(me, kStep);
    // No time has passed since the throw, and zero elapsed is not yet more than a fuse of zero.
    // The next step, 1/30 s later, sets it off.
    EXPECT_TRUE(model->isVisible()) << "still at the moment of the throw";
    Cloud::GameData::SetGameTime(kNow + kStep);
    scene->UpdateThrow(me, kStep);
    EXPECT_FALSE(model->isVisible());
    EXPECT_TRUE(me->bGrenadeExploded);
    EXPECT_TRUE(Played("grenade_expolsion.ogg"));
}

// Each case repeats the same short flight and changes only the grenade's effect and the target's
// state and team; the last two flights change the owner instead.
TEST_F(GrenadeTest, TouchesByEffectTeamAndOwner)
{
    // The grenade steps into the chest of a user at (0, 0, -10).
    UserInfor& target = Body(2, {0.0f, 0.0f, -10.0f}, 1);
    // The grenade spans z = -9.4 to -9.0, clear of the chest box whose near face is at -9.5. The
    // step moves it by 15 / 30 = 0.5 to z = -9.7, inside the box, and y = 2 lies within the
    // chest's height.
    const pf::Float3 before{0.0f, 2.0f, -9.2f};
    const pf::Float3 velocity{0.0f, 0.0f, -15.0f};
    const struct
    {
        const char* label;
        unsigned char effect;
        unsigned int state;
        unsigned char team;
        bool explodes;
    } cases[] = {
        {"an enemy", 0, 0, 1, true},
        {"a flash passes an ice-locked user", 1, kIceLock, 1, false},
        {"a smoke stops on an ice-locked user", 2, kIceLock, 1, true},
        {"an ice-locked mate counts whatever its team", 2, kIceLock, 0, true},
        {"a mate without team touches", 0, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        row.m_byEffectKind = c.effect;
        target.uState = c.state;
        target.btTeam = c.team;
        pf::ModelNode* model = Flying(*me, before, velocity);
        scene->UpdateThrow(me, kStep);
        // An explosion hides the model, so a grenade that is still visible has passed through.
        EXPECT_EQ(!model->isVisible(), c.explodes) << c.label;
    }

    // Another client's grenade never explodes on a user here.
    UserInfor& remote = Body(3, {0.0f, 0.0f, 20.0f}, 0);
    remote.btThrow = 1;
    remote.pGrenadeData = &row;
    remote.pGrenadeModel[0] = pf::ModelNode::create(kGrenadeModel);
    m_layer->addChild(remote.pGrenadeModel[0]);
    row.m_byEffectKind = 0;
    // The target is again the plain enemy of the first case, on which the local player's grenade
    // did explode. What differs now is the thrower.
    target.uState = 0;
    target.btTeam = 1;
    pf::ModelNode* model = Flying(remote, before, velocity);
    scene->UpdateThrow(&remote, kStep);
    EXPECT_TRUE(model->isVisible());
    // A bot this client drives does.
    remote.bIsPlayer = false;
    remote.btUserType = 2;
    // This field ties the bot to the local player's sequence number, which makes its grenades this
    // client's to decide.
    remote.uControlUserSeq = me->uUserSeq;
    model = Flying(remote, before, velocity);
    scene->UpdateThrow(&remote, kStep);
    EXPECT_FALSE(model->isVisible());
}

TEST_F(GrenadeTest, ExplosionDamageByDistanceKindTeamAndSpawn)
{
    Cloud::MapData::SetMode(12); // applied here, not sent
    // Both kinds have a base damage of 100, so the damage column reads directly as a percentage.
    GrenadeWeapons({{1, 100}, {4, 100}});
    UserInfor& victim = Body(2, {0.0f, 0.0f, 0.0f}, 1);
    const struct
    {
        const char* label;
        unsigned char kind;
        unsigned char effect;
        // The distance is given squared, like the effect area of 100 it is held against. At 5
        // units, 25 / 100 of the range is used up and 100 * (1 - 0.25) = 75 remains; at 10 units
        // nothing is left. The flash at 9 units, squared 81, still does the full 100.
        float d2;
        // A user is spared up to and including five seconds after its spawn: 5 gives no damage,
        // 5.5 gives the full amount.
        float spawnAgo;
        unsigned char team;
        unsigned int state;
        int damage; // -1: not hurt
    } cases[] = {
        {"at the centre the base", 1, 0, 0.0f, 50, 1, 0, 100},
        {"a quarter of the range", 1, 0, 25.0f, 50, 1, 0, 75},
        {"at the range nothing", 1, 0, 100.0f, 50, 1, 0, -1},
        {"a flash hurts fully in range", 4, 1, 81.0f, 50, 1, 0, 100},
        {"respawned 4 s ago", 1, 0, 0.0f, 4, 1, 0, -1},
        {"respawned 5 s ago", 1, 0, 0.0f, 5, 1, 0, -1},
        {"respawned 5.5 s ago", 1, 0, 0.0f, 5.5f, 1, 0, 100},
        {"a mate", 1, 0, 0.0f, 50, 0, 0, -1},
        {"an ice-locked mate by kind 1", 1, 0, 0.0f, 50, 0, kIceLock, 100},
        {"an ice-locked mate by kind 4", 4, 1, 0.0f, 50, 0, kIceLock, -1},
    };
    for (const auto& c : cases)
    {
        row.m_nGrenadeNumber = c.kind;
        row.m_byEffectKind = c.effect;
        // The row's number and the thrower's btThrow have to change together, because the row
        // describes the grenade that btThrow selects.
        me->btThrow = c.kind;
        victim.btTeam = c.team;
        victim.uState = c.state;
        // Health and barrier are restored in each round, so that an earlier hit can't change the
        // next result.
        victim.sHP = 200;
        victim.sBarrier = 0;
        victim.fSpawnTime = kNow - c.spawnAgo;
        scene->damages.clear();
        // The victim stands at the origin, so placing the grenade at the square root of d2 along x
        // gives exactly the wanted distance.
        Flying(*me, {std::sqrt(c.d2), 0.0f, 0.0f}, {});
        scene->GrenadeEx(me, {});
        // -1 marks a victim without an entry, which differs from an entry with zero damage.
        int got = -1;
        for (const auto& d : scene->damages)
            if (d.user == &victim)
                got = 200 - d.hp;
        EXPECT_EQ(got, c.damage) << c.label;
        for (const auto& d : scene->damages)
            EXPECT_NE(d.user, me) << "the thrower spares itself without team damage: " << c.label;
    }
}

// For kind 6 the explosion depends on the billboard in pEffectNode[0]. Without it the grenade
// model is still hidden, but there is neither sound nor damage.
TEST_F(GrenadeTest, ASkinWithoutItsBillboardIsSilentAndHarmless)
{
    Cloud::MapData::SetMode(12);
    GrenadeWeapons({{6, 100}});
    UserInfor& victim = Body(2, {0.0f, 0.0f, 0.0f}, 1);
    row.m_nGrenadeNumber = 6;
    me->btThrow = 6;
    pf::Billboard* flash = pf::Billboard::create();
    m_layer->addChild(flash);
    // Slot 4 is filled from the start, which shows that this node alone is not enough.
    me->pEffectNode[4] = flash;
    me->pGrenadeModel[1]->setVisible(true);
    scene->GrenadeEx(me, {});
    EXPECT_FALSE(me->pGrenadeModel[1]->isVisible());
    EXPECT_TRUE(scene->damages.empty());
    EXPECT_FALSE(Played("grenade_expolsion.ogg"));
    // With its billboard it shows, sounds and hurts.
    pf::Billboard* skin = pf::Billboard::create();
    skin->setVisible(false);
    m_layer->addChild(skin);
    me->pEffectNode[0] = skin;
    // The first call hid the model, so it is shown again to stand for a new grenade in flight.
    me->pGrenadeModel[1]->setVisible(true);
    scene->GrenadeEx(me, {});
    EXPECT_TRUE(skin->isVisible());
    // The scale grows with the effect area: 100 / 400 * 0.2 = 0.05.
    EXPECT_FLOAT_EQ(skin->getScale(), 100.0f / 400.0f * 0.2f);
    EXPECT_TRUE(Played("grenade_expolsion.ogg"));
    ASSERT_EQ(scene->damages.size(), 1u);
    EXPECT_EQ(scene->damages[0].user, &victim);
}

// With no model to take a place from, GrenadeEx works from the point it is given, here right at
// the victim.
TEST_F(GrenadeTest, WithoutAModelAThrowExplodesOnceThoughTheLocalDamageComesBack)
{
    Cloud::MapData::SetMode(12);
    GrenadeWeapons({{1, 100}});
    UserInfor& victim = Body(2, {0.0f, 0.0f, 0.0f}, 1);
    // The node is detached before the pointer is cleared, so no grenade model stays behind in the
    // layer.
    me->pGrenadeModel[0]->removeFromParent();
    me->pGrenadeModel[0] = nullptr;
    scene->GrenadeEx(me, {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(scene->damages.size(), 1u);
    EXPECT_EQ(scene->damages[0].user, &victim);
    EXPECT_EQ(scene->damages[0].hp, 100);
    EXPECT_TRUE(me->bGrenadeExploded);
    // No new throw has cleared bGrenadeExploded, so the second call returns without adding damage.
    scene->GrenadeEx(me, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(scene->damages.size(), 1u) << "the same throw";
}

TEST_F(GrenadeTest, TheCoolTimeFillsTheButtonRedThenReadiesItGreen)
{
    pf::SceneNode* button = pf::SceneNode::create();
    pf::ImageNode* overlay = pf::ImageNode::create();
    button->addChild(overlay, 1, 1);
    // The button is attached to the scene under its tag, with the overlay as its child under tag
    // 1; neither is handed over by pointer.
    scene->addChild(button, 0, GameScene::kTagGrenadeButton);
    row.m_fCoolTime = 4.0f;
    // False starts the cool time at the current game time and empties the overlay.
    scene->ResetGrenadeCoolTime(false);
    EXPECT_FALSE(Cloud::CharData::GetIsEnableGrenade());
    EXPECT_EQ(overlay->getTextureRect(), pf::Rect2(0.0f, 0.0f, 0.0f, 0.0f));
    Cloud::GameData::SetGameTime(kNow + 1.0f);
    Grenade::CoolTimeSystem::Update(*scene, *me);
    // One of four seconds has passed, so a quarter of the 92-high picture shows: 23 high, starting
    // at 92 - 23 = 69, which means the button fills from the bottom up.
    EXPECT_EQ(overlay->getTextureRect(), pf::Rect2(0.0f, 69.0f, 92.0f, 23.0f));
    EXPECT_EQ(overlay->getColor(), pf::Rgb8::RED);
    // An ice-locked player's cool time stands still.
    me->uState = kIceLock;
    // Five seconds exceed the cool time of four, so the lock alone keeps the grenade from becoming
    // ready.
    Cloud::GameData::SetGameTime(kNow + 5.0f);
    Grenade::CoolTimeSystem::Update(*scene, *me);
    EXPECT_FALSE(Cloud::CharData::GetIsEnableGrenade());
    me->uState = 0;
    // The game time is unchanged, yet the grenade is ready at once: the time spent locked counts
    // towards the four seconds, and it is only the update that waits for the lock to end.
    Grenade::CoolTimeSystem::Update(*scene, *me);
    EXPECT_TRUE(Cloud::CharData::GetIsEnableGrenade());
    EXPECT_EQ(overlay->getTextureRect(), pf::Rect2(0.0f, 0.0f, 92.0f, 92.0f));
    EXPECT_EQ(overlay->getColor(), pf::Rgb8::GREEN);
    // Ready again by a reset: the time is 0 while ready.
    scene->ResetGrenadeCoolTime(false);
    // True readies the grenade at once, although the line before has just started a new cool time.
    scene->ResetGrenadeCoolTime(true);
    EXPECT_TRUE(Cloud::CharData::GetIsEnableGrenade());
    EXPECT_FLOAT_EQ(Cloud::CharData::GetGrenadeTime(), 0.0f);
}

// Adds one live target at the origin and captures the messages sent, since a target's blast shows
// up as a message and not in the scene's damage list.
class KillDevilBlastTest : public GrenadeTest
{
protected:
    void SetUp() override
    {
        GrenadeTest::SetUp();
        // The network choice and the capture are set up before the tests trigger any blast, so no
        // message goes missing.
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open());
        Cloud::MapData::SetMode(4);
        targetModel = pf::ModelNode::create(kGrenadeModel);
        m_layer->addChild(targetModel);
        targetModel->setPosition3D({0.0f, 0.0f, 0.0f});
        target.SetModel(targetModel);
        target.SetState(2);
        target.SetHP(100);
        // The mode keeps a plain pointer to a member of this fixture, which TearDown has to clear
        // before the fixture is destroyed.
        Mode::m_pkTarget[0] = &target;
        // The local player faces the target 25.5 units away: its body's near face is 25 away.
        me->pCharModel->removeFromParent();
        // Body is used to build a model with bones and hit-box nodes, which the local player then
        // takes over. The near face lies at 25.5 - 0.5 = 25.
        UserInfor& body = Body(50, {0.0f, 0.0f, 25.5f}, 0);
        me->pCharModel = body.pCharModel;
        me->obbHitBox[HIT_BOX_SPINE] = body.obbHitBox[HIT_BOX_SPINE];
        me->obbHitBox[HIT_BOX_HEAD] = body.obbHitBox[HIT_BOX_HEAD];
        // The model now belongs to me, so the helper user gives up its pointer and the body is not
        // counted twice.
        body.pCharModel = nullptr;
    }
    void TearDown() override
    {
        // Both pointers lead to members of this fixture, so they are cleared before the base
        // TearDown and before those members are destroyed.
        Mode::m_pkTarget[0] = nullptr;
        Cloud::NetData::SetTCPSocketManager(nullptr);
        GrenadeTest::TearDown();
    }
    // The damages of the explosion messages sent since the last call.
    std::vector<short> Blasts()
    {
        std::vector<short> out;
        for (const Bytes& body : sent.TakeOpcode(186))
        {
            // Checks the second byte in every message taken, so an opcode 186 message of another
            // kind fails the test instead of passing as a blast.
            EXPECT_EQ(body[1], 103);
            short damage = 0;
            // The damage is a short at byte 11, an odd offset; memcpy reads it without needing
            // alignment.
            std::memcpy(&damage, body.data() + 11, sizeof damage);
            out.push_back(damage);
        }
        return out;
    }
    testsupport::SentMessages sent;
    CTarget target{0};
    pf::ModelNode* targetModel = nullptr;
};

// The same blast is repeated with one change at a time. The unshielded result of 33 in between
// shows that the shield, and not an earlier blast, stopped the damage.
TEST_F(KillDevilBlastTest, ThirtyThreeAtTwentyFiveUnitsNothingBehindAShieldOrAWall)
{
    scene->ExplosionTarget(0);
    EXPECT_EQ(Blasts(), std::vector<short>{33});

    // A running hero-6 shield of the victim's team in between.
    UserInfor& guard = Body(3, {0.0f, 0.0f, 12.0f}, 0);
    // The guard stands at z = 12 on the line from the target to the player. Hero 6, state 256 and
    // the shared team together make its shield count.
    guard.btChar = 6;
    guard.uState = 256;
    guard.obbHitBox[HIT_BOX_SHIELD] = pf::OBox3(pf::Box3({-2.0f, 0.0f, -0.2f}, {2.0f, 5.0f, 0.2f}));
    scene->ExplosionTarget(0);
    EXPECT_TRUE(Blasts().empty());
    guard.uState = 0;
    scene->ExplosionTarget(0);
    EXPECT_EQ(Blasts(), std::vector<short>{33}) << "the shield is down";

    // The wall spans z = 10 to 11 and is ten units high, so it covers the whole body seen from the
    // target. The guard's shield is still down here.
    AddObject(pf::Box3({-5.0f, 0.0f, 10.0f}, {5.0f, 10.0f, 11.0f}));
    scene->ExplosionTarget(0);
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(KillDevilBlastTest, AnAreaSkillHitsTheTargetsOncePerUseExceptTheTank)
{
    // The marker column tells whether the hit is noted as used up: heroes 1 and 25 set it, hero 23
    // hits but leaves it at 0, and hero 2 does not hit at all.
    const struct
    {
        unsigned char hero;
        bool hits;
        unsigned char marker;
    } cases[] = {{1, true, 1}, {25, true, 1}, {23, true, 0}, {2, false, 0}};
    for (const auto& c : cases)
    {
        me->btChar = c.hero;
        // Cleared before each case, because a marker left by the hero before would block the hit.
        me->btSkillMarker = 0;
        EXPECT_EQ(scene->SkillAttackTarget(me, {0.0f, 0.0f, 0.0f}), c.hits) << int(c.hero);
        EXPECT_EQ(me->btSkillMarker, c.marker) << int(c.hero);
        // A hit sends exactly one message, and a refused one sends none. Taking the messages here
        // also empties the list for the next case.
        EXPECT_EQ(sent.TakeOpcode(184).size(), c.hits ? 1u : 0u) << int(c.hero);
    }
    me->btChar = 1;
    // Hero 1 hit in the loop with the marker at 0, so the set marker is the sole reason for the
    // refusal.
    me->btSkillMarker = 1;
    EXPECT_FALSE(scene->SkillAttackTarget(me, {0.0f, 0.0f, 0.0f})) << "the skill has already hit";
}

TEST_F(KillDevilBlastTest, WithinTwentyUnitsTheFullTwoHundred)
{
    // Moving the model is enough to change the damage, as the distance is taken from the body's
    // model. The near face is now at 14.5, inside the twenty units.
    me->pCharModel->setPosition3D({0.0f, 0.0f, 15.0f});
    scene->ExplosionTarget(0);
    EXPECT_EQ(Blasts(), std::vector<short>{200});
    // A target that is down does not explode.
    target.SetState(0);
    // The player still stands within full damage range, so the missing message comes from the
    // target's state.
    scene->ExplosionTarget(0);
    EXPECT_TRUE(Blasts().empty());
}

} // namespace
} // namespace battletest

namespace battletest
{
namespace
{

// Follows a smoke grenade from its reference row to the cloud that appears, with the pool built by
// hand as the fixture doesn't do it.
TEST_F(GrenadeTest, ASmokeBurstStartsAnIdlePooledCloudAtThePoint)
{
    Cloud::MapData::SetMode(12);
    StGrenadeExtraData times;
    std::memset(static_cast<void*>(&times), 0, sizeof times);
    // The number matches the row and btThrow set further down, which is how the burst finds its
    // three times.
    times.m_nGrenadeNumber = 8;
    times.m_fGrowTime = 1.0f;
    times.m_fHoldTime = 4.0f;
    times.m_fFadeTime = 2.0f;
    ReferenceManager::Item.AllocItemGrenadeExtra(sizeof times, 1, sizeof times);
    ReferenceManager::Item.InsertItem(0, times);
    pf::ModelEntry cloud;
    cloud.box = pf::Box3({-5, -5, -5}, {5, 5, 5});
    // The cloud's model and the layer have to be in place before SetInitGrenadeObject builds the
    // pool.
    pf::ModelBook::Get().Register("smoke01.c3b", cloud);
    Cloud::MapData::SetLayer(m_layer);
    Grenade::SetInitGrenadeObject();
    // Stops the test here if the pool is short, since front() and at(1) are used below.
    ASSERT_EQ(Grenade::grenadeInfoVec.size(), Grenade::kSmokePoolSize);

    row.m_nGrenadeNumber = 8;
    row.m_byEffectKind = 2;
    me->btThrow = 8;
    me->pGrenadeModel[1]->setPosition3D({3.0f, 1.0f, -2.0f});
    me->pGrenadeModel[1]->setVisible(true);
    scene->GrenadeEx(me, {});

    Grenade::GrenadeInfo* first = Grenade::grenadeInfoVec.front();
    EXPECT_EQ(first->bActive, 1);
    // The three phases add up: 1 s growing, 4 s holding and 2 s fading make 7 s.
    EXPECT_FLOAT_EQ(first->fRemainTime, 7.0f);
    EXPECT_TRUE(first->pSmoke->isVisible());
    const pf::Float3 at = first->pSmoke->getPosition3D();
    // Only x and z are compared with the grenade's place; the cloud's height is left open.
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    // The next burst takes the next cloud.
    EXPECT_EQ(Grenade::GetIdleGrenadeSmoke(), Grenade::grenadeInfoVec.at(1));

    // The pool is shared beyond this test, so it is emptied while the layer is still set, and the
    // static layer pointer is dropped last.
    Grenade::ClearGrenadeInfo();
    Cloud::MapData::SetLayer(nullptr);
}

} // namespace
} // namespace battletest
