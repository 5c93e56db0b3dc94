// Attack permission, the crosshair's candidates and their evaluation, and the per-user shot tests on a
// small body: a model whose head, spine and forearm bones carry the tagged collision nodes.
#include "BattleHudFixture.h"
#include "MapBoxes.h"

#include "Cloud/WeaponData.h"

#include "Hero/CBuffManager.h"
#include "Map/Map08.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/RayTestInfo.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilCollision.h"

#include "support/PacketWriter.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace
{

using battletest::BattleHudFixture;
using battletest::SpyScene;
using namespace UtilCollision;

// The key that joins SetUp, which registers the model entry, with Body, which creates a node from
// it.
constexpr const char* kBody = "hit_test_body.c3b";
// Values for uState. The tests assign them whole rather than adding bits, so each one replaces the
// state set before.
constexpr unsigned int kShot = 8, kDead = 16, kSkill = 256, kUnattackable = 2048, kFrozen = 8192;

// A wall box of the map: the only map object the crosshair meets.
class WallScene : public SpyScene
{
public:
    // While the wall is empty the box is not tested, the distance stays as the caller passed it
    // and the answer is no hit. With a wall set, HitBox fills in the distance. The unnamed
    // parameters are ignored.
    bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3*, bool) override
    {
        return !wall.isEmpty() && ray.HitBox(wall, *distance);
    }
    pf::Box3 wall;
};

class HitCollectionTest : public BattleHudFixture
{
protected:
    // The base goes first because the nodes are hung under its m_root and m_layer. The model entry
    // has to be registered before a test calls Body. The camera stands at z 20 and looks towards
    // negative z, the same way as the rays from Along.
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        pf::ModelEntry entry;
        entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        for (const std::string* bone : {&kBoneHead, &kBoneSpine, &kBoneLeftForearm})
            entry.bones.push_back({*bone, "", pf::Matrix4()});
        pf::ModelBook::Get().Register(kBody, entry);
        walls = new WallScene();
        m_root->addChild(walls, 0, 1);
        // The parent holds the node from here on; walls is only a borrowed pointer.
        walls->release();
        camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 1000);
        m_layer->addChild(camera);
        camera->setPosition3D({0.0f, 3.0f, 20.0f});
        camera->lookAt({0.0f, 3.0f, 0.0f});
        // Both weapons start as all zeros, so a test sets just the fields its rule reads.
        std::memset(&rifle, 0, sizeof rifle);
        std::memset(&knife, 0, sizeof knife);
        knife.m_byWeaponType = WEAPON_DATA_TYPE_MELEE;
        knife.m_fMeleeReach = 2.0f;
        knife.m_fMeleeRadius = 1.5f;
        // The tests write their times against this 100: a spawn at 95.1 is 4.9 s ago, a respawn at
        // 103 is 3 s ahead.
        Cloud::GameData::SetGameTime(100.0f);
    }
    void TearDown() override
    {
        // The list is global and its entries point to users of this test, so it must not outlive
        // them.
        g_vecRayTestInfos.clear();
        BattleHudFixture::TearDown();
    }

    // A user standing at position with the sample body: spine box y 0.5-3.5, head box y 3.5-4.5,
    // both on their bones (the crosshair's) and as the shot's boxes; spawned long ago.
    UserInfor& Body(unsigned int seq, unsigned char team, const pf::Float3& position)
    {
        // The sequence number also becomes the order byte, so users have different orders unless a
        // test changes them.
        UserInfor& user = AddUser(seq);
        user.btTeam = team;
        user.btChar = 1;
        user.btOrder = static_cast<unsigned char>(seq);
        // Every body points to the fixture's one rifle, so a test that edits rifle later changes
        // the weapon of all of them.
        user.pWeaponData[0] = &rifle;
        user.vPosition = position;
        user.pCharModel = pf::ModelNode::create(kBody);
        m_layer->addChild(user.pCharModel);
        user.pCharModel->setPosition3D(position);
        Attach(user, kBoneHead, kTagHeadBox);
        Attach(user, kBoneSpine, kTagSpineBox);
        Attach(user, kBoneLeftForearm, kTagShieldBox);
        const pf::OBox3 spine(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
        const pf::OBox3 head(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
        // The same box goes into two slots: the _BONE one is read by the crosshair test, the plain
        // one by the shot test. A test can change one slot to tell the two apart.
        user.obbHitBox[HIT_BOX_SPINE] = user.obbHitBox[HIT_BOX_SPINE_BONE] = spine;
        user.obbHitBox[HIT_BOX_HEAD] = user.obbHitBox[HIT_BOX_HEAD_BONE] = head;
        // The shield stands in front of the body: its face is at z 1.2, the spine's at 0.5, so a
        // ray coming from positive z meets the shield first.
        user.obbHitBox[HIT_BOX_SHIELD] = pf::OBox3(pf::Box3({-0.6f, 1.0f, 1.0f}, {0.6f, 4.0f, 1.2f}));
        return user;
    }
    static void Attach(UserInfor& user, const std::string& bone, int tag)
    {
        user.pCharModel->getAttachNode(bone)->addChild(pf::SceneNode::create(), 0, tag);
    }
    UserInfor& Me(const pf::Float3& position = {0.0f, 0.0f, 0.0f})
    {
        UserInfor& me = Body(1, 0, position);
        UserInfoManager::MyClient = &me;
        return me;
    }
    // The ray runs straight down the z axis, so the expected distance is the start z minus the z
    // of the face hit: from 30 to the spine's front at 0.5 that is 29.5.
    static pf::Ray3 Along(float x, float y, float z = 30.0f)
    {
        return pf::Ray3({x, y, z}, {0.0f, 0.0f, -1.0f});
    }

    WallScene* walls = nullptr;
    pf::ViewCamera* camera = nullptr;
    StWeaponData rifle{};
    StWeaponData knife{};
};

// Each row changes one thing on a fresh set of three users and asks twice whether the target may
// be attacked, once by the local user and once by a bot, since some rules hold for only one of
// them.
TEST_F(HitCollectionTest, AttackPermissionByRule)
{
    struct Row
    {
        const char* rule;
        std::function<void(UserInfor& me, UserInfor& target, UserInfor& bot)> setup;
        bool mayHitFromMe;
        bool mayHitFromBot;
    };
    // The spawn rows stand on both sides of a limit near 5 s: at time 100 a spawn at 95.1 still
    // protects and one at 94.9 no longer does. In the tutorial neither protects.
    const Row rows[] = {
        {"plain enemy", [](UserInfor&, UserInfor&, UserInfor&) {}, true, true},
        {"spawned 4.9 s ago", [](UserInfor&, UserInfor& t, UserInfor&) { t.fSpawnTime = 95.1f; }, false,
         false},
        {"spawned 5.1 s ago", [](UserInfor&, UserInfor& t, UserInfor&) { t.fSpawnTime = 94.9f; }, true, true},
        {"spawned 4.9 s ago in the tutorial",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             t.fSpawnTime = 95.1f;
             Cloud::GameData::SetIsTutorial(true);
         },
         true, true},
        {"spawned 5.1 s ago in the tutorial",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             t.fSpawnTime = 94.9f;
             Cloud::GameData::SetIsTutorial(true);
         },
         true, true},
        {"dead in the bomb mode",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             // The state is the same as in the deathmatch row below, which runs in mode 1 set by
             // the loop; only the mode turns the answer round.
             t.uState = kDead;
             Cloud::MapData::SetMode(15);
         },
         false, false},
        {"dead in a deathmatch", [](UserInfor&, UserInfor& t, UserInfor&) { t.uState = kDead; }, true, true},
        {"hidden from me", [](UserInfor&, UserInfor& t, UserInfor&) { t.bVisibleToMe = false; }, false, true},
        {"shows its corpse", [](UserInfor&, UserInfor& t, UserInfor&) { t.bDeadBodyShown = true; }, false,
         true},
        {"frozen enemy",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             t.uState = kFrozen;
             t.fRespawnTime = 103.0f;
         },
         false, false},
        {"frozen mate",
         [](UserInfor& me, UserInfor& t, UserInfor& bot)
         {
             // Both attackers are moved to the target's team, so both may hit a frozen mate who
             // has a revive time ahead, here 3 s. In the next row that time is missing and the
             // answer is no.
             t.uState = kFrozen;
             t.fRespawnTime = 103.0f;
             t.btTeam = me.btTeam;
             bot.btTeam = me.btTeam;
         },
         true, true},
        {"frozen mate without revive time",
         [](UserInfor& me, UserInfor& t, UserInfor&)
         {
             t.uState = kFrozen;
             // The bot keeps team 1 here, so for the bot this is a frozen enemy and for the local
             // user a frozen mate.
             t.btTeam = me.btTeam;
         },
         false, false},
        {"mate", [](UserInfor& me, UserInfor& t, UserInfor&) { t.btTeam = me.btTeam; }, false, true},
        {"unattackable state", [](UserInfor&, UserInfor& t, UserInfor&) { t.uState = kUnattackable; }, false,
         false},
        {"invisible model with auto-fire",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             t.pCharModel->setVisible(false);
             Common::GetMyClientData()->bAutoFire = true;
         },
         false, false},
        {"invisible model without auto-fire",
         [](UserInfor&, UserInfor& t, UserInfor&) { t.pCharModel->setVisible(false); }, true, true},
        {"hero 8 cloaked: only enemy bots lose it",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             t.btChar = 8;
             // The hold began 0.1 s ago and m_fArg2 is 3, so the cloak still runs and only the bot
             // loses the target. The next row starts it at 90, 10 s ago, and the bot may attack
             // again.
             t.fSkillHoldStart = 99.9f;
             ReferenceManager::Character.Characters().GetData(8)->m_fArg2 = 3.0f;
         },
         true, false},
        {"hero 8's cloak run out",
         [](UserInfor&, UserInfor& t, UserInfor&)
         {
             t.btChar = 8;
             t.fSkillHoldStart = 90.0f;
             ReferenceManager::Character.Characters().GetData(8)->m_fArg2 = 3.0f;
         },
         true, true},
    };
    // The destructor releases the character table when the test ends, after the last row, so hero
    // 8's entry does not reach other tests.
    struct HeroTable
    {
        ~HeroTable() { ReferenceManager::Character.Release(); }
    } heroTable;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.rule);
        // The statics and managers are rebuilt before any user is added, so each row adds users 1,
        // 2 and 3 anew and nothing from the row before is left on them.
        ResetStatics();
        Manager::Finalize();
        Manager::Initialize();
        Common::GetMyClientData()->bAutoFire = false;
        Cloud::GameData::SetGameTime(100.0f);
        // The entry is made only when the lookup finds none. It has to exist before setup runs,
        // because the hero 8 rows write through GetData(8) without a check.
        if (ReferenceManager::Character.Characters().GetData(8) == nullptr)
        {
            ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 1, sizeof(StCharacterData));
            StCharacterData hero8{};
            hero8.m_nHeroNumber = 8;
            ReferenceManager::Character.InsertChar(0, hero8);
        }
        UserInfor& me = Me();
        UserInfor& target = Body(2, 1, {2.0f, 0.0f, 0.0f});
        UserInfor& bot = Body(3, 1, {4.0f, 0.0f, 0.0f});
        bot.btUserType = 2;
        // Body gave the bot and the target the same team. With teams 0, 1 and 2 all three are
        // enemies of each other until a row says otherwise.
        bot.btTeam = 1;
        target.btTeam = 2;
        Cloud::MapData::SetMode(1);
        // Runs after the defaults, so a row can override the mode, the teams and the flags.
        row.setup(me, target, bot);
        EXPECT_EQ(scene->CanAtk(&me, &target, 3), row.mayHitFromMe);
        EXPECT_EQ(scene->CanAtk(&bot, &target, 3), row.mayHitFromBot);
    }
}

TEST_F(HitCollectionTest, SelfAndElectricDebuff)
{
    UserInfor& me = Me();
    UserInfor& enemy = Body(2, 1, {2.0f, 0.0f, 0.0f});
    EXPECT_FALSE(scene->CanAtk(&me, &me, 3));
    EXPECT_TRUE(scene->CanAtk(&me, &enemy, 3));
    CBuffManager buffs;
    CBuff* shock = buffs.CreateBuff(7, BUFF_TYPE_ELECTRIC_DEBUFF);
    ASSERT_NE(shock, nullptr);
    // The user carries only the buff's id. The ASSERT below proves that id 7 leads to the debuff
    // before CanAtk is judged by it.
    me.setBuffId.insert(7);
    ASSERT_TRUE(buffs.CheckBuffFromUserBuffList(me, BUFF_TYPE_ELECTRIC_DEBUFF));
    EXPECT_FALSE(scene->CanAtk(&me, &enemy, 3)) << "a shocked attacker";
    // The debuff bars the attacker only; a shocked user can still be attacked.
    EXPECT_TRUE(scene->CanAtk(&enemy, &me, 3));
}

TEST_F(HitCollectionTest, BodyPartsOfCrosshairAndShot)
{
    Me({0.0f, 0.0f, 40.0f});
    UserInfor& enemy = Body(2, 1, {0.0f, 0.0f, 0.0f});

    // Through head box and body box where both fronts stand at z 0.5: the crosshair wants the head
    // strictly nearer, the shot keeps its first test (the head).
    enemy.obbHitBox[HIT_BOX_HEAD_BONE] = enemy.obbHitBox[HIT_BOX_HEAD] =
        pf::OBox3(pf::Box3({-0.4f, 3.0f, -0.5f}, {0.4f, 4.5f, 0.5f}));
    // At height 3.2 the ray crosses both boxes, since the head box now starts at 3.0 and the spine
    // box ends at 3.5.
    const pf::Ray3 tie = Along(0.0f, 3.2f);
    CharRayTestResult crosshair = CharRayTest(enemy, tie);
    EXPECT_EQ(crosshair.btPart, CHAR_BODY_SPINE);
    EXPECT_FLOAT_EQ(crosshair.fDistance, 29.5f);
    float best = FLT_MAX;
    unsigned char kind = 0;
    UserInfor* target = nullptr;
    // A plain shot: no limit on the distance, kind 0 and no chosen target.
    const sRayTestInfo plain{tie, FLT_MAX, 0, nullptr};
    EXPECT_TRUE(scene->ShotRayTestUser(*UserInfoManager::MyClient, enemy, plain, tie,
                                       GameScene::BeginShotView(camera), best, kind, target));
    // The shot tests report 1 for the shield, 2 for the body and 3 for the head.
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(target, &enemy);

    // The head standing out in front wins for both.
    enemy.obbHitBox[HIT_BOX_HEAD_BONE] = pf::OBox3(pf::Box3({-0.4f, 3.0f, -0.5f}, {0.4f, 4.5f, 0.8f}));
    crosshair = CharRayTest(enemy, tie);
    EXPECT_EQ(crosshair.btPart, CHAR_BODY_HEAD);
    // The head's front moved from z 0.5 to 0.8, so the distance is 30 - 0.8.
    EXPECT_FLOAT_EQ(crosshair.fDistance, 29.2f);

    // Boxes follow the model.
    enemy.pCharModel->setPosition3D({10.0f, 0.0f, 0.0f});
    // Only the model was moved, not vPosition. The old ray now misses, which gives part 0, and a
    // ray at x 10 finds the spine.
    EXPECT_EQ(CharRayTest(enemy, tie).btPart, 0);
    EXPECT_EQ(CharRayTest(enemy, Along(10.0f, 2.0f)).btPart, CHAR_BODY_SPINE);
}

TEST_F(HitCollectionTest, ShieldIsTestedFirstEvenForAnotherUsersCandidate)
{
    UserInfor& me = Me({0.0f, 0.0f, 40.0f});
    UserInfor& guard = Body(2, 1, {0.0f, 0.0f, 0.0f});
    UserInfor& other = Body(3, 1, {5.0f, 0.0f, 0.0f});
    guard.btChar = 6;
    const GameScene::ShotView view = GameScene::BeginShotView(camera);
    const pf::Ray3 ray = Along(0.0f, 2.0f);

    // best, kind and target carry a result from call to call. best is put back to FLT_MAX before
    // every call here, so an earlier, nearer hit cannot decide a later one.
    float best = FLT_MAX;
    unsigned char kind = 0;
    UserInfor* target = nullptr;
    scene->ShotRayTestUser(me, guard, {ray, FLT_MAX, 0, nullptr}, ray, view, best, kind, target);
    EXPECT_EQ(kind, 2) << "no skill: the body";
    EXPECT_FLOAT_EQ(best, 29.5f);

    // For this hero the skill state brings the shield into play: the same ray now ends at 30 - 1.2
    // = 28.8 instead of at the body's 29.5.
    guard.uState = kSkill;
    best = FLT_MAX;
    scene->ShotRayTestUser(me, guard, {ray, FLT_MAX, 0, nullptr}, ray, view, best, kind, target);
    EXPECT_EQ(kind, 1);
    EXPECT_FLOAT_EQ(best, 28.8f);
    EXPECT_EQ(target, &guard);

    best = FLT_MAX;
    kind = 0;
    target = nullptr;
    // The candidate names another user as its target, yet the guard's shield is tested all the
    // same.
    scene->ShotRayTestUser(me, guard, {ray, 2.0f, 2, &other}, ray, view, best, kind, target);
    EXPECT_EQ(kind, 1) << "the shield stops a pellet meant for another user";
    guard.uState = 0;
    best = FLT_MAX;
    kind = 0;
    // With the skill off the ray still crosses the guard's body, but the candidate belongs to
    // another user, so the guard is passed over.
    EXPECT_FALSE(scene->ShotRayTestUser(me, guard, {ray, 2.0f, 2, &other}, ray, view, best, kind, target));

    // A bot's shot: no view, no candidate.
    UserInfor& bot = Body(4, 0, {0.0f, 0.0f, 60.0f});
    bot.btUserType = 2;
    best = FLT_MAX;
    EXPECT_TRUE(
        scene->BotShotRayTestUser(bot, guard, ray, GameScene::BeginShotView(nullptr), best, kind, target));
    EXPECT_EQ(kind, 2);
}

TEST_F(HitCollectionTest, MeleeCandidatesAndTheWall)
{
    UserInfor& me = Me();
    me.pWeaponData[0] = &knife;
    // The swinging user's own boxes out of the way of its chest rays.
    me.obbHitBox[HIT_BOX_SPINE_BONE] = me.obbHitBox[HIT_BOX_HEAD_BONE] = pf::OBox3();
    UserInfor& right = Body(2, 1, {0.5f, 0.0f, -2.0f});
    UserInfor& left = Body(3, 1, {-0.5f, 0.0f, -2.0f});
    Body(4, 0, {0.0f, 0.0f, -2.2f}); // a mate in reach
    Body(5, 1, {0.0f, 0.0f, -6.0f}); // an enemy out of reach
    // The aim tilts down slightly, but the swing centre stays at chest height: 2 units of reach
    // from (0, 2, 0) give (0, 2, -2). The mate is nearer to it than both enemies and is still left
    // out; the enemy at z -6 is 4 away, beyond the radius of 1.5.
    const pf::Ray3 aim({0.0f, 3.0f, 20.0f}, {0.0f, -0.1f, -1.0f});

    scene->CollectRayInfos(aim, me);
    ASSERT_EQ(g_vecRayTestInfos.size(), 2u);
    // Both enemies are 0.5 from the centre, so the distance cannot order them; the test fixes user
    // 2 before user 3.
    EXPECT_EQ(g_vecRayTestInfos[0].pTarget, &right);
    EXPECT_EQ(g_vecRayTestInfos[1].pTarget, &left);
    for (const sRayTestInfo& hit : g_vecRayTestInfos)
    {
        EXPECT_EQ(hit.btKind, 2);
        EXPECT_FLOAT_EQ(hit.fDistance, 0.5f) << "from the swing centre (0, 2, -2)";
        EXPECT_FLOAT_EQ(hit.ray.origin.y, 2.0f);
    }

    // A wall in front of the right enemy only: its candidate ends on the wall, the left one is the result.
    walls->wall = pf::Box3({0.1f, 0.0f, -1.3f}, {3.0f, 5.0f, -1.1f});
    unsigned char kind = 0;
    float distance = FLT_MAX;
    // Called on walls, because only its override knows the wall. The ray to the right enemy is at
    // x 0.275 when it reaches z -1.1, inside the wall that starts at x 0.1; the left ray is at
    // -0.275 and passes.
    walls->ProcessRayInfos(kind, distance, me, camera);
    EXPECT_EQ(kind, 2);
    // The ray to the left enemy goes 0.5 aside and 2 forward, a length of sqrt(4.25). The front
    // face lies at z -1.5, so 1.5 / 2 of that length is expected, about 1.546.
    EXPECT_NEAR(distance, 1.5f * std::sqrt(4.25f) / 2.0f, 1e-4f) << "the left enemy's front face";

    // Shooting with the knife gives nothing; a plain weapon gives the plain ray.
    g_vecRayTestInfos.clear();
    me.uState = kShot;
    scene->CollectRayInfos(aim, me);
    EXPECT_TRUE(g_vecRayTestInfos.empty());
    me.pWeaponData[0] = &rifle;
    scene->CollectRayInfos(aim, me);
    ASSERT_EQ(g_vecRayTestInfos.size(), 1u);
    EXPECT_EQ(g_vecRayTestInfos[0].btKind, 0);
    EXPECT_EQ(g_vecRayTestInfos[0].pTarget, nullptr);
    EXPECT_EQ(g_vecRayTestInfos[0].fDistance, FLT_MAX);

    // A started skill with the knife in slot 0: no candidate at all.
    g_vecRayTestInfos.clear();
    me.uState = 0;
    me.pWeaponData[0] = &knife;
    Cloud::CharData::SetStartSkill(true);
    scene->CollectRayInfos(aim, me);
    EXPECT_TRUE(g_vecRayTestInfos.empty());
    // Both are reset because they still hold the left enemy's result; an empty list must leave
    // kind 0 and the full distance.
    kind = 0;
    distance = FLT_MAX;
    scene->ProcessRayInfos(kind, distance, me, camera);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(distance, FLT_MAX);
    // The flag is static and not part of the fixture, so the test puts it back itself.
    Cloud::CharData::SetStartSkill(false);
}

TEST_F(HitCollectionTest, CrosshairSkipsUsersOutOfViewAndKeepsAnAllysDistance)
{
    UserInfor& me = Me({0.0f, 0.0f, 50.0f});
    UserInfor& behind = Body(2, 1, {0.0f, 0.0f, 30.0f}); // behind the camera at z 20
    // The ray starts at z 60 and passes through the user at z 30, so only the view check can drop
    // that user.
    const pf::Ray3 ray = Along(0.0f, 2.0f, 60.0f);
    RayTestResult r = ProcessRayTest(OBJECT_TYPE_ENEMY, ray, *scene, camera);
    EXPECT_EQ(r.btKind, 0);
    EXPECT_EQ(r.pUser, nullptr);
    // 255 means no spawn index.
    EXPECT_EQ(r.bySpawnIndex, 255);

    // Only the model moves in front of the camera; vPosition stays at z 30. That is enough for the
    // user to be found.
    behind.pCharModel->setPosition3D({0.0f, 0.0f, 0.0f});
    r = ProcessRayTest(OBJECT_TYPE_ENEMY, ray, *scene, camera);
    EXPECT_EQ(r.btKind, 2);
    EXPECT_EQ(r.pUser, &behind);

    // A mate under the crosshair: kind 0, its distance kept.
    behind.btTeam = me.btTeam;
    r = ProcessRayTest(OBJECT_TYPE_ENEMY, ray, *scene, camera);
    EXPECT_EQ(r.btKind, 0);
    // The kind says there is no target, but the ray's 60 - 0.5 and the mate's pointer are still
    // reported.
    EXPECT_FLOAT_EQ(r.fDistance, 59.5f);
    EXPECT_EQ(r.pUser, &behind);
}

TEST_F(HitCollectionTest, SameOrderByteOnBothTeamsFindsTheUserHit)
{
    UserInfor& me = Me({0.0f, 0.0f, 50.0f});
    UserInfor& mate = Body(2, 0, {-6.0f, 0.0f, 0.0f});
    UserInfor& enemy = Body(3, 1, {0.0f, 0.0f, 0.0f});
    mate.btOrder = 1;
    enemy.btOrder = 1;
    // Three users share order 1 and the lookup returns the local one. If the hit were traced back
    // through the order byte, it would land on the wrong user; the kind 2 below shows that the
    // enemy really hit is the one judged.
    ASSERT_EQ(Manager::User()->GetUserByOrder(1), &me) << "the order lookup finds someone else";

    g_vecRayTestInfos.clear();
    scene->CollectRayInfos(Along(0.0f, 2.0f, 60.0f), me);
    unsigned char kind = 0;
    float distance = FLT_MAX;
    scene->ProcessRayInfos(kind, distance, me, camera);
    EXPECT_EQ(kind, 2);
    EXPECT_FLOAT_EQ(distance, 59.5f);

    // That enemy long dead (revive 9 s ahead) is no target; 8 s ahead it still is.
    enemy.uState = kDead;
    // The candidates are not collected again: the dead state and the respawn time are read on each
    // evaluation. At time 100 a respawn at 109 rules the enemy out, and one at 108 does not.
    enemy.fRespawnTime = 109.0f;
    scene->ProcessRayInfos(kind, distance, me, camera);
    EXPECT_EQ(kind, 0);
    enemy.fRespawnTime = 108.0f;
    scene->ProcessRayInfos(kind, distance, me, camera);
    EXPECT_EQ(kind, 2);
}

TEST_F(HitCollectionTest, CrosshairColourByRange)
{
    UserInfor& me = Me();
    rifle.m_fAttackRangeMin = 20.0f;
    rifle.m_fAttackRangeMax = 40.0f;
    rifle.m_fLimitedRangeMax = 60.0f;
    rifle.m_fShootDelay = 0.1f;
    InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(scene);
    ASSERT_NE(crosshair, nullptr);
    // Both ends of the attack range count as inside: 20 and 40 give code 1, while 10 and 50 give
    // 0. 60 is still within the limited range, and 61 lies beyond it and gives 3. That last row
    // also leaves the 3 that the next check relies on.
    const struct
    {
        float distance;
        unsigned char kind;
        unsigned char code;
    } rows[] = {{10.0f, 2, 0}, {20.0f, 2, 1}, {40.0f, 3, 1}, {50.0f, 2, 0}, {60.0f, 2, 0}, {61.0f, 4, 3}};
    for (const auto& row : rows)
    {
        Cloud::WeaponData::SetNearDistance(row.distance);
        scene->UpdateCrossHairUI(row.kind);
        EXPECT_EQ(crosshair->GetColorCode(), row.code) << row.distance;
        EXPECT_EQ(crosshair->GetDistance(), row.distance);
    }
    // Nothing aimed at, 0.15 s after a 0.1 s shot: the colour stays; 0.25 s after, it goes back.
    me.fLastShotTime[0] = 99.85f;
    // A distance below the minimum range, so code 0 is right once the colour goes back, and the
    // later code 2 can come only from the started skill.
    Cloud::WeaponData::SetNearDistance(5.0f);
    scene->UpdateCrossHairUI(0);
    EXPECT_EQ(crosshair->GetColorCode(), 3);
    me.fLastShotTime[0] = 99.75f;
    scene->UpdateCrossHairUI(0);
    EXPECT_EQ(crosshair->GetColorCode(), 0);
    EXPECT_EQ(crosshair->GetDistance(), 5.0f);
    // Hero 9's started skill.
    me.btChar = 9;
    Cloud::CharData::SetStartSkill(true);
    scene->UpdateCrossHairUI(2);
    EXPECT_EQ(crosshair->GetColorCode(), 2);
    Cloud::CharData::SetStartSkill(false);
}

} // namespace

namespace
{

// Follows one burning area from its marking through its growth to the user stepping out, then a
// second area that has not grown yet. The overlay, the stored area index and the angles of the
// marker's children have to change together.
TEST_F(HitCollectionTest, FireAreaTurnsItsChildrenAndShowsTheOverlay)
{
    UserInfor& me = Me({5.0f, 0.0f, 5.0f});
    me.sHP = 100;
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    pf::ColorLayer* overlay = pf::ColorLayer::create(pf::Rgba8(255, 0, 0, 80));
    scene->addChild(overlay);
    overlay->setVisible(false);
    Cloud::GameData::SetBattleRoyalFireArea(overlay);
    // 255 stands for no area, so the 3 found later must come from the check itself.
    Cloud::GameData::SetBattleRoyalFireAreaCheckIndex(255);
    // The loader's areas: 3 and 5 are marked (burning), 4 only announced; the check looks at x and z.
    const pf::Box3 box({0.0f, 100.0f, 0.0f}, {10.0f, 200.0f, 10.0f});
    for (unsigned char zone : {3, 4, 5})
        Map08::AddBattleRoyalAreaList(zone, battletest::AddMapBox(m_layer, box));
    // Runs once all three areas are in the list. They share one box, so the user at (5, 5) is
    // inside each of them and only their stage decides.
    Map08::InitBattleRoyalArea();
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    // A reference into the area container, also used by the angles lambda; it is dead once
    // areas.clear() has run.
    Cloud::MapData::BattleRoyalArea& fire = areas[3];
    ASSERT_NE(fire.m_pMarker, nullptr);
    auto feed = [&](testsupport::PacketWriter w)
    {
        // The packet's first byte is passed a second time as a separate argument, so the two
        // agree.
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(w.Bytes().data()),
                                    static_cast<int>(w.Size()), w.Bytes().at(0), 1);
    };
    // The last byte is the area number. The second byte is 2 for the announced area 4 and 5 for
    // the marked areas 3 and 5.
    feed(testsupport::PacketWriter().U8(239).U8(2).U8(1).U8(4));
    feed(testsupport::PacketWriter().U8(239).U8(5).U8(1).U8(3));
    auto angles = [&]
    {
        std::vector<float> y;
        for (int tag = 0; tag < 4; ++tag)
            y.push_back(fire.m_pMarker->getChildByTag(tag)->getRotation3D().y);
        return y;
    };

    // Not yet grown, the fire counts for nothing.
    scene->GameScene::CheckFirePosOnMove3D();
    EXPECT_FALSE(overlay->isVisible());
    Cloud::GameData::SetGameTime(110.0f);
    // The marker grows in this step, so it has to run between moving the clock and the next check.
    scene->ProcessBattleRoyalArea(me);
    EXPECT_GT(fire.m_pMarker->getScaleX(), 0.0f);
    scene->GameScene::CheckFirePosOnMove3D();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalFireAreaCheckIndex(), 3);
    // Inside the fire, child n stands at 180 + 90n degrees, outside at 90n. The values are
    // compared without wrapping, so 450 is not the same as 90.
    EXPECT_EQ(angles(), (std::vector<float>{180.0f, 270.0f, 360.0f, 450.0f}));

    // x 20 is outside the box's 0 to 10, while z 5 is still inside; one axis is enough to leave
    // the area.
    me.vPosition = {20.0f, 0.0f, 5.0f};
    scene->GameScene::CheckFirePosOnMove3D();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalFireAreaCheckIndex(), 255);
    EXPECT_EQ(angles(), (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));

    // Area 5, marked later and not yet grown, shows nothing either.
    me.vPosition = {5.0f, 0.0f, 5.0f};
    feed(testsupport::PacketWriter().U8(239).U8(7).U8(1).U8(3));
    feed(testsupport::PacketWriter().U8(239).U8(5).U8(1).U8(5));
    scene->GameScene::CheckFirePosOnMove3D();
    // The user is back inside the shared box, so a hidden overlay shows two things: area 3 no
    // longer burns after its last packet, and area 5 does not count yet.
    EXPECT_FALSE(overlay->isVisible());
    areas.clear();
    // The areas, the overlay pointer and the mode are static, so they are cleared here before the
    // nodes they refer to go away with the fixture.
    Cloud::GameData::SetBattleRoyalFireArea(nullptr);
    Cloud::MapData::SetMode(0);
}

} // namespace
