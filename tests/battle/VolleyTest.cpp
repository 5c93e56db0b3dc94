// Hero 10's volley: who is a candidate, what stops a line of fire, how the ten shots are shared out
// with the shared generator, where the hits go, and the cartridges of both hands.
#include "AreaSkillFixture.h"

#include "Mode/RangeTarget.h"
#include "Reference/ItemData.h"

#include "pf/Device.h"

#include <map>
#include <set>

namespace
{

using battletest::AreaSkillFixture;

constexpr unsigned int kSkill = 256;
constexpr std::uint8_t kOpEntityDamage = 234;
// Ten shots of 12 damage, 120 in all. The tests compare totals with this, so it must follow any
// change to either number.
constexpr short kAllTen = 10 * 12;

class VolleyTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        me->btChar = 10;
        me->uState = kSkill;
        // The camera stands back from the hero, looking down -z.
        camera->setPosition3D({0.0f, 0.0f, 30.0f});
        // The share-out draws from the shared generator, so a fixed seed makes a run repeatable.
        pf::Random::Get().SeedShared(1234u);
    }

    // The step that crosses 1.162 s.
    void Fire()
    {
        // 1.15 and 1.17 lie on either side of 1.162, so one update crosses the moment. The times
        // are set again on each call, which lets a test fire as often as it likes.
        me->fPrevMotionTime = 1.15f;
        me->fMotionTime = 1.17f;
        area->UpdateDesperadoSkill(me);
    }

    // Damage by victim, of the hits sent since the last call.
    std::map<std::uint32_t, short> Shares()
    {
        std::map<std::uint32_t, short> out;
        for (const auto& hit : Hits())
        {
            EXPECT_EQ(hit.type, 17);
            EXPECT_GT(hit.damage, 0) << "a candidate without shots is not hit";
            // Added up by victim, so the result is the same whether shots arrive in one message or
            // several.
            out[hit.victim] += hit.damage;
        }
        return out;
    }

    static int Sum(const std::map<std::uint32_t, short>& shares)
    {
        int sum = 0;
        for (const auto& share : shares)
            sum += share.second;
        return sum;
    }
};

TEST_F(VolleyTest, OneCandidateTakesAllTenShotsOnceAtItsMoment)
{
    Body(20, {0.0f, 0.0f, -20.0f}, 1);
    // Both times lie after 1.162, so the moment has already passed and nothing may be fired.
    me->fPrevMotionTime = 1.17f;
    me->fMotionTime = 1.2f;
    area->UpdateDesperadoSkill(me);
    EXPECT_TRUE(Hits().empty()) << "only the step that crosses the moment";

    Fire();
    const auto hits = Hits();
    // All ten shots at one victim go out as a single hit of 120, not as ten messages.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, 20u);
    EXPECT_EQ(hits[0].damage, kAllTen);
    // The line of fire leaves the top of the hero's box (5 up) and meets the target there; the server
    // takes it 4 lower.
    EXPECT_EQ(hits[0].point, (pf::Float3{0.0f, 1.0f, 0.0f}));

    // A bot fires no volley.
    me->btUserType = 2;
    Fire();
    EXPECT_TRUE(Hits().empty());
}

TEST_F(VolleyTest, SeveralCandidatesShareTenShotsInRegistryOrder)
{
    Body(20, {-10.0f, 0.0f, -20.0f}, 1);
    Body(21, {0.0f, 0.0f, -20.0f}, 1);
    Body(22, {10.0f, 0.0f, -20.0f}, 1);
    Body(23, {0.0f, 0.0f, -20.0f}, 0); // a mate
    // Collects the different share-outs over the seeds. More than one must turn up, or the
    // generator would have no say in the result.
    std::set<std::map<std::uint32_t, short>> splits;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        pf::Random::Get().SeedShared(seed);
        Fire();
        const auto shares = Shares();
        EXPECT_EQ(Sum(shares), kAllTen);
        for (const auto& share : shares)
        {
            EXPECT_NE(share.first, 23u);
            // Damage comes in whole shots of 12, so a share of 36 means three shots.
            EXPECT_EQ(share.second % 12, 0);
        }
        splits.insert(shares);

        // The same seed is set again because the first volley has moved the generator on.
        pf::Random::Get().SeedShared(seed);
        Fire();
        EXPECT_EQ(Shares(), shares) << "the same seed, the same share-out";
    }
    EXPECT_GT(splits.size(), 1u);
}

TEST_F(VolleyTest, AnEnemyAtTheCameraSideIsKeptOneBehindItIsDropped)
{
    Body(20, {20.0f, 0.0f, 0.0f}, 1); // F . U = 0
    Body(21, {0.0f, 0.0f, 10.0f}, 1); // between the camera and the hero
    Fire();
    // With the view along (0, 0, -1), the enemy at (20, 0, 0) gives a dot product of 0 and is
    // kept. The one at (0, 0, 10) gives -10 and is dropped.
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, 20u);
    EXPECT_EQ(hits[0].damage, kAllTen);
    EXPECT_EQ(hits[0].point, (pf::Float3{0.0f, 1.0f, 0.0f}));
}

TEST_F(VolleyTest, ARaisedShieldBlocksEverythingBehindItAndSoDoVisibleMapObjects)
{
    UserInfor& holder = Body(20, {0.0f, 0.0f, -20.0f}, 1, 6);
    // The shield blocks only while its holder, hero 6, is in the skill state. Further down the box
    // stays in place and clearing the state is enough to let shots through.
    holder.uState = kSkill;
    // On the forearm, 2 in front of the holder toward the hero.
    holder.obbHitBox[UtilCollision::HIT_BOX_SHIELD] =
        pf::OBox3(pf::Box3({-2.0f, 0.0f, 1.5f}, {2.0f, 7.0f, 2.0f}));
    Body(21, {0.0f, 0.0f, -40.0f}, 1);
    Body(22, {20.0f, 0.0f, -20.0f}, 1);
    Fire();
    EXPECT_EQ(Shares(), (std::map<std::uint32_t, short>{{22, kAllTen}})) << "its holder too";

    holder.uState = 0;
    Fire();
    auto shares = Shares();
    EXPECT_EQ(Sum(shares), kAllTen);
    // Which of the three gets shots depends on the generator, so only the total and the possible
    // victims are checked.
    for (const auto& share : shares)
        EXPECT_TRUE(share.first == 20 || share.first == 21 || share.first == 22);

    // A wall in view stops the shots to the two behind it.
    AddObject(pf::Box3({-3.0f, 0.0f, -12.0f}, {3.0f, 10.0f, -10.0f}));
    Fire();
    // The wall spans x from -3 to 3. The line to user 22 runs from the origin toward (20, -20) and
    // is at x = 10 when it reaches z = -10, so it passes by.
    EXPECT_EQ(Shares(), (std::map<std::uint32_t, short>{{22, kAllTen}}));
}

TEST_F(VolleyTest, MapObjectsOutsideTheViewDoNotBlock)
{
    // The camera now stands in front of the hero. The object, from z = -4.8 to -4.6, is between
    // hero and target but behind the camera at z = -5, so it is left out as a blocker.
    camera->setPosition3D({0.0f, 0.0f, -5.0f});
    Body(20, {0.0f, 0.0f, -20.0f}, 1);
    // On the line of fire, but behind the camera.
    AddObject(pf::Box3({-3.0f, 0.0f, -4.8f}, {3.0f, 10.0f, -4.6f}));
    Fire();
    EXPECT_EQ(Shares(), (std::map<std::uint32_t, short>{{20, kAllTen}}));
}

TEST_F(VolleyTest, ACloakedHeroEightIsNoTarget)
{
    UserInfor& shade = Body(20, {0.0f, 0.0f, -20.0f}, 1, 8);
    // Being no target takes two things: a hold that began within the cloak time and a hidden
    // model. Each row further down breaks one of them.
    shade.fSkillHoldStart = kNow - 1.0f;
    shade.pCharModel->setVisible(false);
    Body(21, {10.0f, 0.0f, -20.0f}, 1);
    Fire();
    EXPECT_EQ(Shares(), (std::map<std::uint32_t, short>{{21, kAllTen}}));

    const struct
    {
        const char* name;
        float holdStart;
        bool shown;
    } uncloaked[] = {{"shown again", kNow - 1.0f, true}, {"cloak over", kNow - kCloakHold - 0.1f, false}};
    for (const auto& c : uncloaked)
    {
        SCOPED_TRACE(c.name);
        shade.fSkillHoldStart = c.holdStart;
        shade.pCharModel->setVisible(c.shown);
        bool shadeHit = false;
        // A candidate can get none of the ten shots by chance, so up to 20 seeds are tried, and
        // the loop ends at the first that hits.
        for (std::uint32_t seed = 1; seed <= 20 && !shadeHit; ++seed)
        {
            pf::Random::Get().SeedShared(seed);
            Fire();
            const auto shares = Shares();
            EXPECT_EQ(Sum(shares), kAllTen);
            shadeHit = shares.count(20) != 0;
        }
        EXPECT_TRUE(shadeHit);
    }
}

TEST_F(VolleyTest, BattleRoyalReachesEightyFivePercentOfTheRange)
{
    Body(20, {0.0f, 0.0f, -78.0f}, 1); // 6084 of 6400
    Fire();
    EXPECT_EQ(Shares(), (std::map<std::uint32_t, short>{{20, kAllTen}}));
    // The 85 percent applies to the squared range: 6400 * 0.85 = 5440, about 73.8 in distance. 78
    // squared is 6084 and falls outside, while 70 squared is 4900 and stays inside. Taken from the
    // distance itself the limit would be 68, and the second enemy would be missed.
    Cloud::MapData::SetMode(6);
    Fire();
    EXPECT_TRUE(Hits().empty());
    Cloud::MapData::SetMode(10);
    Body(21, {0.0f, 0.0f, -70.0f}, 1); // 4900
    Fire();
    EXPECT_EQ(Shares(), (std::map<std::uint32_t, short>{{21, kAllTen}}));
}

TEST_F(VolleyTest, EnemyObjectsShareTheShotsAfterTheUsers)
{
    RangeTarget* object = RangeTarget::Create(m_layer);
    pf::ModelNode* model = pf::ModelNode::create("area_skill_object.c3b");
    model->setPosition3D({10.0f, 0.0f, -20.0f});
    object->SetSprite3D(model);
    object->SetHP(100);
    // Set up as an entity under number 40, the number its damage message is expected to carry.
    object->SetGameScene(area);
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(40, object));
    Body(20, {0.0f, 0.0f, -20.0f}, 1);

    std::set<short> objectShares;
    for (std::uint32_t seed = 1; seed <= 10; ++seed)
    {
        SCOPED_TRACE(seed);
        pf::Random::Get().SeedShared(seed);
        Fire();
        int sum = 0;
        for (const auto& body : TakeSent())
        {
            // The object message is read up to its offset, three floats from byte 12, which ends
            // at byte 24.
            ASSERT_GE(body.size(), 24u);
            if (body[0] == 26)
            {
                short damage = 0;
                // Copied byte by byte because the field starts at an odd offset and cannot be read
                // in place as a short.
                std::memcpy(&damage, body.data() + 7, 2);
                sum += damage;
                continue;
            }
            ASSERT_EQ(body[0], kOpEntityDamage);
            EXPECT_EQ(body[5], 17);
            std::uint32_t id = 0;
            std::memcpy(&id, body.data() + 6, 4);
            EXPECT_EQ(id, 40u);
            short damage = 0;
            std::memcpy(&damage, body.data() + 10, 2);
            EXPECT_GT(damage, 0);
            objectShares.insert(damage);
            // Shots at users and objects come from the same ten, so the two kinds of message
            // together must make 120.
            sum += damage;
            // Objects take the offset as it is.
            float offset[3];
            std::memcpy(offset, body.data() + 12, sizeof offset);
            EXPECT_NEAR(offset[0], 0.0f, 1e-4f);
            EXPECT_NEAR(offset[1], 5.0f, 1e-4f);
            EXPECT_NEAR(offset[2], 0.0f, 1e-4f);
        }
        EXPECT_EQ(sum, kAllTen);
    }
    // At least one seed must give the object a share, otherwise the checks on its message would
    // not have run at all.
    EXPECT_FALSE(objectShares.empty());
}

TEST_F(VolleyTest, TheShootingRangeDamagesUsersAtOnce)
{
    Cloud::MapData::SetMode(12);
    UserInfor& target = Body(20, {0.0f, 0.0f, -20.0f}, 1);
    target.sHP = 200;
    Fire();
    // In this mode the damage is applied locally, 200 - 120 = 80, and no hit message goes out.
    EXPECT_TRUE(Hits().empty());
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].user, &target);
    EXPECT_EQ(area->local[0].type, 17);
    EXPECT_EQ(area->local[0].hp, 200 - kAllTen);
    EXPECT_EQ(area->local[0].attacker, me);
    // Not lowered for the server.
    EXPECT_EQ(area->local[0].point, (pf::Float3{0.0f, 5.0f, 0.0f}));
}

TEST_F(VolleyTest, CartridgesFromBothHands)
{
    // Stands in this function for the whole test because the users keep a plain pointer to it.
    StWeaponData gun{};
    me->pWeaponData[0] = &gun;
    me->btCurWeaponSlot = 0;
    pf::SceneNode* light = pf::SceneNode::create();
    light->setVisible(false);
    me->pCharModel->addChild(light, 0, GameScene::kTagModelMuzzleLight);

    area->ShowDesperadoSkillEffect(me);
    ASSERT_EQ(area->cartridges.size(), 2u);
    const auto& right = area->cartridges[0];
    const auto& left = area->cartridges[1];
    // The hands at (2, 4, 0) and (-2, 4, 0), pushed out from the body by 0.3.
    EXPECT_NEAR(right.position.x, 2.6f, 1e-5f);
    EXPECT_NEAR(left.position.x, -2.6f, 1e-5f);
    for (const auto* c : {&right, &left})
    {
        EXPECT_NEAR(c->position.y, 5.2f, 1e-5f);
        EXPECT_NEAR(c->position.z, 0.0f, 1e-5f);
    }
    // The travel is only checked by range, 5 to 24 sideways. Its sign is opposite for the two
    // hands: the right one, at positive x, throws toward negative x.
    EXPECT_LE(right.travel.x, -5.0f);
    EXPECT_GE(right.travel.x, -24.0f);
    EXPECT_GE(left.travel.x, 5.0f);
    EXPECT_LE(left.travel.x, 24.0f);
    EXPECT_FLOAT_EQ(right.travel.y, 0.0f);
    EXPECT_FALSE(right.flag);
    EXPECT_EQ(right.type, ReferenceManager::Item.GetWeaponCartridgeType(&gun));
    EXPECT_TRUE(light->isVisible());

    // Nothing in hand: no cartridges; another user's muzzle light stays as it is.
    area->cartridges.clear();
    me->btCurWeaponSlot = 2;
    area->ShowDesperadoSkillEffect(me);
    EXPECT_TRUE(area->cartridges.empty());
    UserInfor& other = Body(20, {0.0f, 0.0f, -20.0f}, 1, 10);
    other.pWeaponData[0] = &gun;
    pf::SceneNode* otherLight = pf::SceneNode::create();
    otherLight->setVisible(false);
    other.pCharModel->addChild(otherLight, 0, GameScene::kTagModelMuzzleLight);
    area->ShowDesperadoSkillEffect(&other);
    EXPECT_EQ(area->cartridges.size(), 2u);
    // The other user's cartridges are shown as well, so the light alone depends on who is firing.
    EXPECT_FALSE(otherLight->isVisible());
}

} // namespace
