// Hero 20's totem: whom the heal lists and slow requests name, their rhythm, the colours players see it
// in, its end, and an owner missing when the totem was set.
#include "battle/AreaSkillFixture.h"

#include "Cloud/CharData.h"
#include "Hero/CBuffManager.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Mode/SingleTrainingMode.h"
#include "support/HeroRows.h"

#include "pf/Visual2D.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr std::uint32_t kId = 6;
// Seconds the totem lasts, stored in the hero row's m_fArg1. The end is strict: a totem aged
// exactly 10.0 is still there, and the next step ends it.
constexpr float kHold = 10.0f;
// Seconds between two heal lists, stored in m_fArg2. The totem copies it when it is set up, so a
// later change of the row does not reach a totem already standing.
constexpr float kHealDelay = 2.0f;
constexpr std::uint8_t kOpHeal = 102;
constexpr std::uint8_t kOpBuff = 88;
constexpr std::uint8_t kOpDestroy = 235;
constexpr unsigned int kDead = 16;

class CMagoTotemTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the local player and the area used
        // below. The hero row must be filled before a totem is made, since holding time and heal
        // delay are read from it.
        AreaSkillFixture::SetUp();
        FillMagoHero();
        CBuffManager::m_pThis = &g_BuffManager;
        g_BuffManager.Release();
        g_BuffManager.SetGameScene(area);
        // The owner has to play the totem's hero: an owner on another hero makes the totem ask for
        // its own destroy at the next step.
        me->btChar = CMagoTotem::kHero;
        me->btTeam = 0;
    }

    void TearDown() override
    {
        // The buff manager and the custom team switch are global. The colour test leaves the
        // switch on after its last case, so both are reset here for the next test.
        g_BuffManager.Release();
        Cloud::GameData::SetIsUseCustomTeam(false);
        AreaSkillFixture::TearDown();
    }

    static void FillMagoHero()
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        // Rows are indexed from 0 and heroes numbered from 1, so hero 20 is row 19.
        StCharacterData& mago = heroes[CMagoTotem::kHero - 1];
        mago.m_fArg1 = kHold;
        mago.m_fArg2 = kHealDelay;
        testsupport::StoreHeroRows(heroes);
    }

    // A totem at the origin seen from the local player's client, as the entity message sets it.
    CMagoTotem* Totem(EMagoSkillState kind, unsigned int owner = kMySeq, unsigned char team = 0)
    {
        // The order matters: SetTotem takes the delay and the countdown ring from the owner's
        // record, and the model from team and kind, so owner and team are set before it. The
        // sender stays the local player even when another user owns the totem.
        CMagoTotem* totem = CMagoTotem::Create(m_layer);
        EXPECT_NE(totem, nullptr);
        totem->SetSendUser(me);
        totem->SetGameScene(area);
        totem->SetOwnerUserSeq(owner);
        totem->SetTeam(team);
        totem->SetTotem(kind);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kId, totem));
        return totem;
    }

    // The user lists of the heal messages sent since the last read.
    std::vector<std::vector<std::uint32_t>> HealLists()
    {
        std::vector<std::vector<std::uint32_t>> out;
        for (const Bytes& body : sent.TakeOpcode(kOpHeal))
        {
            // Layout read here: opcode at 0, the user count at 5 to 8, the users from 9 on, 4
            // bytes each, then 4 more bytes. Two users therefore make 9 + 8 + 4 = 21 bytes.
            std::uint32_t count = 0;
            EXPECT_GE(body.size(), 9u);
            if (body.size() < 9)
                continue;
            std::memcpy(&count, body.data() + 5, 4);
            EXPECT_EQ(body.size(), 13u + 4u * count);
            std::vector<std::uint32_t> users(count);
            // data() of an empty vector may be null, which memcpy does not accept even for 0
            // bytes. An empty list is a valid message and still goes into the result.
            if (count > 0)
                std::memcpy(users.data(), body.data() + 9, 4u * count);
            out.push_back(users);
        }
        return out;
    }

    // The slowed users named by the slow requests sent since the last read.
    std::vector<std::uint32_t> Slowed()
    {
        std::vector<std::uint32_t> out;
        for (const Bytes& body : sent.TakeOpcode(kOpBuff))
        {
            // Bodies whose second byte is not 1 are other buff messages and are passed over. The
            // last field read ends at 10 + 4, hence the minimum of 14 bytes.
            if (body.size() < 14 || body[1] != 1)
                continue;
            std::uint32_t owner = 0;
            std::uint32_t kind = 0;
            std::uint32_t victim = 0;
            std::memcpy(&owner, body.data() + 2, 4);
            std::memcpy(&kind, body.data() + 6, 4);
            std::memcpy(&victim, body.data() + 10, 4);
            EXPECT_EQ(owner, kMySeq);
            EXPECT_EQ(kind, 4u);
            out.push_back(victim);
        }
        return out;
    }
};

TEST_F(CMagoTotemTest, TheFirstHealListGoesAtOnceWithTheMatesInsideTwentyFive)
{
    // The edge belongs to the circle: 25.0 is listed and 25.01 is not. The owner stands inside
    // too, so the expected list starts with its own number.
    Body(20, {25.0f, 0.0f, 0.0f}, 0);
    Body(21, {25.01f, 0.0f, 0.0f}, 0);
    Body(22, {0.0f, 0.0f, 10.0f}, 1); // an enemy
    CMagoTotem* totem = Totem(MAGO_SKILL_HEAL);
    EXPECT_FLOAT_EQ(totem->GetHealDelay(), kHealDelay);
    ASSERT_NE(totem->GetRemainTimeRing(), nullptr);
    EXPECT_FALSE(totem->GetRemainTimeRing()->isVisible());

    totem->OnUpdate(kStep);
    EXPECT_EQ(HealLists(), (std::vector<std::vector<std::uint32_t>>{{kMySeq, 20}}));
    EXPECT_TRUE(totem->GetRemainTimeRing()->isVisible()) << "the owner's side sees the countdown";

    // The next one a heal delay later.
    totem->OnUpdate(kHealDelay - 0.01f);
    // The first list set the timer back to 0. 1.99 s is short of the delay of 2 s, and the further
    // 0.02 s brings it to 2.01.
    EXPECT_TRUE(HealLists().empty());
    totem->OnUpdate(0.02f);
    EXPECT_EQ(HealLists().size(), 1u);
}

TEST_F(CMagoTotemTest, AHealListMayBeEmptyAndOnlyTheOwnersClientSendsIt)
{
    // Moves the owner itself out of reach, as it would otherwise be in the list.
    me->pCharModel->setPosition3D({100.0f, 0.0f, 0.0f});
    CMagoTotem* totem = Totem(MAGO_SKILL_HEAL);
    totem->OnUpdate(kStep);
    // One message holding no users, which differs from no message at all, as checked for the
    // mate's totem below.
    EXPECT_EQ(HealLists(), (std::vector<std::vector<std::uint32_t>>{{}}));
    // The second totem is registered under the same id, so the first one has to go before it.
    g_EntityObjectManager.DestroyEntityObject(totem);

    Body(30, {0.0f, 0.0f, 0.0f}, 0, CMagoTotem::kHero);
    totem = Totem(MAGO_SKILL_HEAL, 30);
    totem->OnUpdate(kStep);
    EXPECT_TRUE(HealLists().empty());
    EXPECT_TRUE(totem->GetRemainTimeRing()->isVisible()) << "a mate's totem shows its countdown";
}

TEST_F(CMagoTotemTest, TheCirclePulsesWhileHealing)
{
    CMagoTotem* totem = Totem(MAGO_SKILL_HEAL);
    ASSERT_NE(totem->GetCircle(), nullptr);
    totem->OnUpdate(1.0f);
    // The opacity grows by 127.5 a second here: 127.5 after 1 s, 255 after 2 s, 267.75 after 2.1
    // s. The step after it has passed 255 starts again at 100, not at 0. The float may exceed 255,
    // while the sprite's own value is capped.
    EXPECT_FLOAT_EQ(totem->GetCircleOpacity(), 127.5f);
    totem->OnUpdate(1.0f);
    totem->OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(totem->GetCircleOpacity(), 267.75f);
    EXPECT_EQ(totem->GetCircle()->getOpacity(), 255) << "at most opaque";
    totem->OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(totem->GetCircleOpacity(), 100.0f);
}

TEST_F(CMagoTotemTest, TheSlowingTotemAsksForEveryEnemyInsideFiftyWithoutTheSlow)
{
    Body(20, {50.0f, 0.0f, 0.0f}, 1);
    Body(21, {50.01f, 0.0f, 0.0f}, 1);
    // Spawned 4.9 s ago this enemy is left out, while number 26 at 5.1 s is named: a fresh spawn
    // is spared for about five seconds.
    Body(22, {0.0f, 0.0f, 10.0f}, 1).fSpawnTime = kNow - 4.9f;
    Body(23, {0.0f, 0.0f, 10.0f}, 1).uState = kDead;
    Body(24, {0.0f, 0.0f, 5.0f}, 0); // a mate
    UserInfor& slowed = Body(25, {10.0f, 0.0f, 0.0f}, 1);
    Body(26, {0.0f, 0.0f, 20.0f}, 1).fSpawnTime = kNow - 5.1f;
    CMagoTotem* totem = Totem(MAGO_SKILL_SLOW);
    ASSERT_NE(totem->GetRemainTimeRing(), nullptr);

    totem->OnUpdate(kStep);
    EXPECT_EQ(Slowed(), (std::vector<std::uint32_t>{20, 25, 26}));
    // Unlike the healing totem, the slowing one keeps its ring hidden after a step, and its circle
    // stays at full opacity without a pulse.
    EXPECT_FALSE(totem->GetRemainTimeRing()->isVisible());
    EXPECT_FLOAT_EQ(totem->GetCircleOpacity(), 255.0f);
    // Until the server's buff arrives the requests repeat.
    totem->OnUpdate(kStep);
    EXPECT_EQ(Slowed(), (std::vector<std::uint32_t>{20, 25, 26}));

    CTotemSlowDebuff* buff = CTotemSlowDebuff::Create();
    ASSERT_NE(buff, nullptr);
    buff->SetBuffId(1);
    buff->SetGameScene(area);
    ASSERT_TRUE(g_BuffManager.InsertBuff(1, buff));
    // The user's record holds just the id, and the buff itself lies in the manager. Both entries
    // are needed for the totem to find the slow on user 25 and stop asking for it.
    slowed.setBuffId.insert(1);
    totem->OnUpdate(kStep);
    EXPECT_EQ(Slowed(), (std::vector<std::uint32_t>{20, 26}));
}

TEST_F(CMagoTotemTest, ColoursByTeamsFreeForAllAndCustomTeams)
{
    UserInfor& owner = Body(30, {0.0f, 0.0f, 0.0f}, 1, CMagoTotem::kHero);
    owner.cCustomTeam = 3;
    struct Case
    {
        const char* name;
        unsigned char mode;
        bool custom;
        unsigned char viewerTeam;
        signed char viewerCustom;
        bool viewerIsOwner;
        unsigned char colour;
    };
    // The owner has team 1 and custom team 3. In free-for-all another viewer gets the colour
    // opposite to its own team byte, 0 to 1 and 1 to 0, and the owner keeps its own. With custom
    // teams the custom numbers decide: 3 against 3 gives 0, 4 against 3 gives 1.
    const Case cases[] = {
        {"an enemy sees the owner's team", 0, false, 0, 0, false, 1},
        {"a mate too", 0, false, 1, 0, false, 1},
        {"free-for-all, team byte 0", 5, false, 0, 0, false, 1},
        {"free-for-all, team byte 1", 5, false, 1, 0, false, 0},
        {"free-for-all, the owner", 5, false, 0, 0, true, 1},
        {"custom, same side", 0, true, 0, 3, false, 0},
        {"custom, other side", 0, true, 1, 4, false, 1},
    };
    // One totem serves all cases, because GetTeamColor works from the current mode, switches and
    // viewer at each call.
    CMagoTotem* totem = Totem(MAGO_SKILL_HEAL, 30, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetIsUseCustomTeam(c.custom);
        totem->SetCustomTeamMode(c.custom);
        me->btTeam = c.viewerTeam;
        me->cCustomTeam = c.viewerCustom;
        EXPECT_EQ(totem->GetTeamColor(c.viewerIsOwner ? &owner : me), c.colour);
    }
}

TEST_F(CMagoTotemTest, TheModelAndCircleFollowTheKindAndColour)
{
    // The local player is in team 0 while the totem gets team 1, so the 2 in the file name follows
    // the totem's team.
    CMagoTotem* heal = Totem(MAGO_SKILL_HEAL, kMySeq, 1);
    EXPECT_EQ(heal->GetSprite3D()->getFile(), "totem_green2.c3b");
    EXPECT_FLOAT_EQ(heal->GetSprite3D()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(heal->GetCircle()->getContentSize().width, 100.0f);
    g_EntityObjectManager.DestroyEntityObject(heal);
    CMagoTotem* slow = Totem(MAGO_SKILL_SLOW, kMySeq, 0);
    EXPECT_EQ(slow->GetSprite3D()->getFile(), "totem_red1.c3b");
    // The circle is four times as wide as the reach: 25 gives 100 and 50 gives 200.
    EXPECT_FLOAT_EQ(slow->GetCircle()->getContentSize().width, 200.0f);
}

TEST_F(CMagoTotemTest, ItEndsOnEveryClientAfterItsHoldingTimeOnce)
{
    Body(30, {0.0f, 0.0f, 0.0f}, 1, CMagoTotem::kHero);
    CMagoTotem* totem = Totem(MAGO_SKILL_SLOW, 30, 1);
    // User 30 owns the totem, yet this client sends the destroy: the end by time does not depend
    // on being the owner.
    totem->OnUpdate(kHold);
    EXPECT_TRUE(sent.TakeOpcode(kOpDestroy).empty()) << "not before the time is over";
    totem->OnUpdate(kStep);
    EXPECT_EQ(sent.TakeOpcode(kOpDestroy).size(), 1u);
    EXPECT_EQ(totem->GetState(), CMagoTotem::kStateEnding);
    totem->OnUpdate(kStep);
    EXPECT_TRUE(sent.TakeOpcode(kOpDestroy).empty());
}

TEST_F(CMagoTotemTest, TheOwnerSwitchingHeroAsksForTheDestroyAtTheNextStep)
{
    CMagoTotem* totem = Totem(MAGO_SKILL_HEAL);
    totem->OnUpdate(kStep);
    // Drops the first heal list, so the count of 0 below speaks for the time after the switch.
    sent.Take();
    me->btChar = 1;
    totem->OnUpdate(1.0f);
    // The two steps add up to the heal delay, so a totem still working would have sent another
    // list.
    totem->OnUpdate(1.0f);
    const std::vector<Bytes> bodies = TakeSent();
    EXPECT_EQ(CountOf(bodies, kOpDestroy), 1u);
    EXPECT_EQ(CountOf(bodies, kOpHeal), 0u);
    EXPECT_EQ(totem->GetState(), CMagoTotem::kStateEnding);
}

// An owner missing when the totem was set leaves it without a delay: the heal tick is due on every
// step, also once the owner's record has come, and the owner's client then sends a list every step.
TEST_F(CMagoTotemTest, AnOwnerMissingAtTheSetUpLeavesTheTickDueOnEveryStep)
{
    // No user 30 exists yet, so the set-up finds no record to take a ring or a delay from.
    CMagoTotem* totem = Totem(MAGO_SKILL_HEAL, 30);
    EXPECT_EQ(totem->GetRemainTimeRing(), nullptr);
    EXPECT_FLOAT_EQ(totem->GetHealDelay(), 0.0f);
    for (int step = 0; step < 2; ++step)
    {
        totem->OnUpdate(kStep);
        // With a delay of 0 any step reaches it, and the timer falls back to 0 each time.
        EXPECT_FLOAT_EQ(totem->GetHealTime(), 0.0f) << "ticked at step " << step;
    }
    EXPECT_TRUE(HealLists().empty()) << "not the owner's client";

    // The owner's record comes later, on its own client: no delay is taken from it.
    UserInfor& owner = Body(30, {0.0f, 0.0f, 0.0f}, 0, CMagoTotem::kHero);
    totem->SetSendUser(&owner);
    for (int step = 0; step < 3; ++step)
        totem->OnUpdate(kStep);
    EXPECT_FLOAT_EQ(totem->GetHealDelay(), 0.0f);
    EXPECT_EQ(totem->GetRemainTimeRing(), nullptr);
    EXPECT_EQ(HealLists().size(), 3u);
}

TEST_F(CMagoTotemTest, TheRangeMakesTheLastChosenKindInThePlayersTeam)
{
    Cloud::MapData::SetMode(12);
    // The kind is not passed to CreateEntityProcess. It is read from this static choice, and the
    // team from the local player.
    Cloud::CharData::SetCurChangeMagoSkillState(MAGO_SKILL_SLOW);
    me->btTeam = 1;
    auto* totem = dynamic_cast<CMagoTotem*>(Mode::SingleTraining::CreateEntityProcess(
        area, ENTITY_OBJECT_MAGO_TOTEM, nullptr, {3, 0, 4}, {0, 0, 1}));
    // Reset before the first ASSERT, which would leave the test and let the choice leak into later
    // ones.
    Cloud::CharData::SetCurChangeMagoSkillState(0);
    ASSERT_NE(totem, nullptr);
    EXPECT_EQ(totem->GetSkillState(), MAGO_SKILL_SLOW);
    EXPECT_EQ(totem->GetTeam(), 1);
    EXPECT_EQ(totem->GetState(), CMagoTotem::kStateActive);
    EXPECT_FLOAT_EQ(totem->GetHealDelay(), kHealDelay);
    EXPECT_EQ(totem->GetModelPosition(), (pf::Float3{3, 0, 4}));
    // Slot 3 of the player's placed objects belongs to the totem. The id must be the one it was
    // registered with.
    EXPECT_EQ(me->uPlacedObjectId[3], totem->GetEntityId());
}

} // namespace
