// The fire, charge, reload and jump buttons' gates and messages, the reports of one shot by what it
// hit (online, in the tutorial and in the shooting range), the shot cadence, and shot targets
// forgotten when their user leaves.
#include "MotionFixture.h"

#include "Cloud/NetData.h"
#include "Effects/CEffectMgr.h"
#include "Guide/TutorialMgr.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "System/SystemShotLine.h"
#include "support/SentMessages.h"

#include "pf/World3D.h"

#include <cstring>

namespace
{

using battletest::MotionFixture;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned int kShot = 8, kCharge = 16384, kJumpReady = 32, kReload = 64, kSkill = 256;

// The shots run through the real scene code, but scene->shotTest stands in for the hit test and
// decides what a ray strikes. Results are read from three places: the messages recorded by sent,
// the hits in scene->damages and the fields of the shooter.
class ShootTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The offline flag is shared by tests, so its old value is kept here and put back in
        // TearDown.
        m_offline = Cloud::NetData::GetIsOffline();
        Cloud::NetData::SetIsOffline(false);
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open());
        camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100);
        m_layer->addChild(camera);
        Cloud::CameraData::SetCamera(camera);
        Cloud::CameraData::SetCameraDistanceZ(0.0f);
        Cloud::CharData::SetIsPossibleAttack(true);
        Cloud::CharData::SetEnableJump(true);
        Cloud::GameData::SetGameTime(1.0f);
        rifle.m_nDamage = 22;
        rifle.m_nMagazine = 30;
        // Full damage over the test's distances, plain rates for the shooter's hero.
        rifle.m_fAttackRangeMax = 50.0f;
        rifle.m_fLimitedRangeMax = 60.0f;
        rifle.m_fHeadShotDamageRate = 1.0f;
        // The table takes raw record bytes, a size and a count. Zeroing the record first gives a
        // known value to each field not set here; TearDown releases the table again.
        StCharacterData hero;
        std::memset(static_cast<void*>(&hero), 0, sizeof hero);
        hero.m_nHeroNumber = 1;
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(&hero),
                                                         sizeof hero, 1);
        me = &Me(1);
        me->btSpareAmmo[0] = 60;
        victim = &Armed(2);
        victim->bIsPlayer = true;
        victim->btTeam = 1;
        victim->sHP = 100;
        victim->pCharModel->setPosition3D(pf::Float3(0.0f, 0.0f, -10.0f));
    }
    void TearDown() override
    {
        ReferenceManager::Character.Release();
        Common::GetMyClientData()->bAutoFire = false;
        Common::GetMyClientData()->bAutoReload = false;
        Cloud::GameData::SetIsTutorial(false);
        Cloud::MapData::SetMode(0);
        Cloud::CameraData::SetCamera(nullptr);
        SystemShotLine::Clear();
        if (CEffectMgr::m_pThis)
            CEffectMgr::m_pThis->Release();
        Cloud::NetData::SetTCPSocketManager(nullptr);
        Cloud::NetData::SetIsOffline(m_offline);
        MotionFixture::TearDown();
    }

    // Empties the recorder, so each call sees what was sent since the last one. The first byte of
    // a body is its opcode; an empty body counts as 0 and still takes a place in the list.
    std::vector<std::uint8_t> Opcodes()
    {
        std::vector<std::uint8_t> ops;
        for (const Bytes& body : sent.Take())
            ops.push_back(body.empty() ? 0 : body[0]);
        return ops;
    }

    // Every shot ray of the local player stops at the victim, 10 away, as kind.
    void HitVictimAs(unsigned char kind)
    {
        // Returning without touching distance, k and target means a miss for that user. kind is
        // captured by value because the function is kept and called after HitVictimAs has
        // returned.
        scene->shotTest = [this, kind](UserInfor&, UserInfor& user, const pf::Ray3& ray, float& distance,
                                       unsigned char& k, void*& target, bool)
        {
            if (&user != victim)
                return;
            rays.push_back(ray);
            distance = 10.0f;
            k = kind;
            target = victim;
        };
    }

    // Copies the bytes instead of casting the pointer, since fields lie at odd offsets such as 7
    // and 33. A field that would reach past the end reads as zero.
    template <typename T> static T At(const Bytes& body, std::size_t offset)
    {
        T value{};
        if (offset + sizeof value <= body.size())
            std::memcpy(&value, body.data() + offset, sizeof value);
        return value;
    }

    testsupport::SentMessages sent;
    bool m_offline = false;
    pf::ViewCamera* camera = nullptr;
    UserInfor* me = nullptr;
    UserInfor* victim = nullptr;
    std::vector<pf::Ray3> rays;
};

// The masks decode into bits. Fire's 10232 is 8192 plus 8 to 1024; charge's 26616 adds 16384, so a
// charge cannot restart. Reload and jump share 10226, which has 2 but neither 4 nor 8, so
// reloading while firing is allowed.
TEST_F(ShootTest, EachButtonIsRefusedByEveryBitOfItsMask)
{
    StWeaponData charged = rifle;
    charged.m_byChargeWeapon = 1;
    charged.m_fFullChargeTime = 1.5f;
    const struct
    {
        const char* label;
        unsigned int mask;
        std::uint8_t opcode;
        bool charge;
        void (*press)(GameScene&);
    } buttons[] = {
        {"fire", 10232, 24, false, [](GameScene& s) { s.CallShootStart(); }},
        {"charge", 26616, 105, true, [](GameScene& s) { s.CallWeaponChargeStart(); }},
        {"reload", 10226, 53, false, [](GameScene& s) { s.CallReload(); }},
        {"jump", 10226, 22, false, [](GameScene& s) { s.CallJump(); }},
    };
    for (const auto& b : buttons)
        for (unsigned int bit = 2; bit <= 16384; bit <<= 1)
        {
            SCOPED_TRACE(std::string(b.label) + " bit " + std::to_string(bit));
            me->pWeaponData[0] = b.charge ? &charged : &rifle;
            me->uState = bit;
            // With the clock at 1.0 and the last shot at 0, the shot delay has run out, so a
            // refusal comes from the state alone.
            me->fLastShotTime[0] = 0.0f;
            // A reserved stop lets a shooting player jump, as checked after the loop, so it has to
            // be off here.
            me->bReservedShotCancel = false;
            b.press(*scene);
            const bool jump = std::string(b.label) == "jump";
            // A jump also waits for the end of every other motion (2048) and of firing.
            const bool refused = (b.mask & bit) != 0 || (jump && (bit == kShot || bit == 2048));
            const std::vector<std::uint8_t> ops = Opcodes();
            const bool sentIt = std::find(ops.begin(), ops.end(), b.opcode) != ops.end();
            EXPECT_EQ(sentIt, !refused);
        }
    me->pWeaponData[0] = &rifle;
    me->uState = kShot;
    me->bReservedShotCancel = true;
    scene->CallJump();
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{22}) << "a reserved stop lets a shooting player jump";

    me->uState = 0;
    scene->SetUpHookPull(*me, me->vPosition + pf::Float3(10.0f, 0.0f, 0.0f));
    scene->CallJump();
    EXPECT_TRUE(Opcodes().empty()) << "a pulled player cannot jump";
}

// The last shot was at 1.0. A delay of 0.5 still refuses at exactly 1.5 and lets go at 1.51, while
// a delay of 0.1 fires 0.01 s after the last shot: the press itself does not hold a fast weapon
// back.
TEST_F(ShootTest, ASlowWeaponWaitsOutItsDelayAFastOneFiresAtOnce)
{
    const struct
    {
        float delay, pressAt;
        bool fires;
    } cases[] = {{0.5f, 1.3f, false}, {0.5f, 1.5f, false}, {0.5f, 1.51f, true}, {0.1f, 1.01f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.delay) + " at " + std::to_string(c.pressAt));
        rifle.m_fShootDelay = c.delay;
        // A case that fired leaves the shooting state behind, and that bit would refuse the next
        // press.
        me->uState = 0;
        me->fLastShotTime[0] = 1.0f;
        Cloud::GameData::SetGameTime(c.pressAt);
        scene->CallShootStart();
        EXPECT_EQ(me->uState == kShot, c.fires);
        EXPECT_EQ(Opcodes().size(), c.fires ? 1u : 0u);
    }
}

TEST_F(ShootTest, AChargeReleaseShootsOnlyWithAutoFireOff)
{
    rifle.m_byChargeWeapon = 1;
    rifle.m_fFullChargeTime = 1.5f;
    for (bool autoFire : {false, true})
    {
        SCOPED_TRACE(autoFire ? "auto-fire on" : "auto-fire off");
        Common::GetMyClientData()->bAutoFire = autoFire;
        me->uState = 0;
        me->bReservedShotCancel = false;
        me->fLastShotTime[0] = 0.0f;
        Cloud::GameData::SetGameTime(2.0f);
        scene->ShootButtonStart();
        EXPECT_EQ(me->uState, kCharge);
        Cloud::GameData::SetGameTime(2.75f);
        scene->ShootButtonEnd();
        // Held from 2.0 to 2.75: the charge is stored in seconds, not as the share 0.75 / 1.5 =
        // 0.5.
        EXPECT_FLOAT_EQ(me->fWeaponCharge, 0.75f);
        if (autoFire)
        {
            EXPECT_EQ(Opcodes(), (std::vector<std::uint8_t>{105, 106}));
            EXPECT_EQ(me->fLastShotTime[0], 0.0f) << "the auto-fire rule fires it";
            EXPECT_EQ(me->uState, 0u);
        }
        else
        {
            // Charge start, charge end, fire start, then the single shot's stop.
            EXPECT_EQ(Opcodes(), (std::vector<std::uint8_t>{105, 106, 24, 25}));
            EXPECT_FLOAT_EQ(me->fLastShotTime[0], 2.75f);
            EXPECT_TRUE(me->bReservedShotCancel) << "the shot state waits for the clip";
        }
    }
}

// The head damage rate is 1, so body and head both give 22 and the type byte tells them apart. A
// head hit on hero 1 during its skill is reported as a body hit, type 1.
TEST_F(ShootTest, AHitIsReportedByWhatTheShotStruck)
{
    const pf::Float3 victimAt = victim->pCharModel->getPosition3D();
    const struct
    {
        const char* label;
        unsigned char kind;
        unsigned char heroSkill; // victim's hero using its skill, 0 none
        unsigned char type;
        short damage;
    } cases[] = {
        {"body", 2, 0, 1, 22},
        {"head", 3, 0, 2, 22},
        {"head of hero 1 in its skill", 3, 1, 1, 22},
        {"shield", 1, 0, 14, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        HitVictimAs(c.kind);
        rays.clear();
        victim->btChar = c.heroSkill ? c.heroSkill : 2;
        victim->uState = c.heroSkill ? kSkill : 0;
        victim->bHeroSkill = c.heroSkill != 0;
        me->uState = kShot;
        me->btShotCount[0] = 0;
        scene->Shoot(me);
        ASSERT_EQ(rays.size(), 1u);
        const std::vector<Bytes> bodies = sent.TakeOpcode(26);
        ASSERT_EQ(bodies.size(), 1u);
        const Bytes& hit = bodies[0];
        // Layout read here: opcode at 0, hit type at 5, 16-bit damage at 7, the target's user
        // number at 9 and three floats from 33.
        EXPECT_EQ(hit[5], c.type);
        EXPECT_EQ(At<std::int16_t>(hit, 7), c.damage);
        EXPECT_EQ(At<std::uint32_t>(hit, 9), victim->uUserSeq);
        // The message carries the struck point relative to the victim: the ray's origin plus 10
        // units along its direction, minus the model's position.
        const pf::Float3 offset = rays[0].origin + rays[0].direction * 10.0f - victimAt;
        EXPECT_FLOAT_EQ(At<float>(hit, 33), offset.x);
        EXPECT_FLOAT_EQ(At<float>(hit, 37), offset.y);
        EXPECT_FLOAT_EQ(At<float>(hit, 41), offset.z);
        EXPECT_EQ(me->btShotCount[0], 1);
        EXPECT_TRUE(scene->damages.empty()) << "online the server applies it";
    }
}

TEST_F(ShootTest, TheTutorialAndTheRangeApplyAUserHitHere)
{
    const struct
    {
        const char* label;
        bool tutorial;
        unsigned char mode;
        unsigned char kind;
        bool applied;
    } cases[] = {
        {"tutorial body", true, 0, 2, true},
        {"tutorial shield", true, 0, 1, false},
        {"range head", false, 12, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The offline flag stays false from SetUp, so it is the tutorial flag or mode 12 that
        // keeps the hit from being sent.
        Cloud::GameData::SetIsTutorial(c.tutorial);
        Cloud::MapData::SetMode(c.mode);
        HitVictimAs(c.kind);
        scene->damages.clear();
        victim->sHP = 100;
        me->uState = kShot;
        me->btShotCount[0] = 0;
        scene->Shoot(me);
        EXPECT_TRUE(sent.TakeOpcode(26).empty());
        ASSERT_EQ(scene->damages.size(), c.applied ? 1u : 0u);
        if (c.applied)
        {
            EXPECT_EQ(scene->damages[0].user, victim);
            EXPECT_EQ(scene->damages[0].hp, 100 - 22);
            EXPECT_EQ(scene->damages[0].type, c.kind == 3 ? 2 : 1);
        }
    }
}

TEST_F(ShootTest, OnlineShotTimesKeepTheCadenceOfflineTheyFollowTheShots)
{
    // 0.1 s rifle, shots fired on frames that come late by varying amounts.
    const float moments[] = {1.0f, 1.13f, 1.21f, 1.34f};
    for (bool offline : {false, true})
    {
        SCOPED_TRACE(offline ? "offline" : "online");
        // The user number selects the rule; the offline flag is not touched.
        me->uUserSeq = offline ? 4000000000u : 1u;
        me->fLastShotTime[0] = 0.0f;
        me->btShotCount[0] = 0;
        Cloud::GameData::SetGameTime(moments[0]);
        me->uState = 0;
        scene->CallShootStart();
        ASSERT_EQ(me->uState, kShot);
        for (int i = 0; i < 4; ++i)
        {
            Cloud::GameData::SetGameTime(moments[i]);
            scene->Shoot(me);
            EXPECT_NEAR(me->fLastShotTime[0], offline ? moments[i] : 1.0f + 0.1f * i, 1e-5f) << i;
        }
        EXPECT_EQ(me->uState, kShot) << "an automatic gun keeps firing";
        scene->CallShootEnd();
    }
}

// The bot belongs to user 1, the local player, so this client tests its ray. Its 30th shot empties
// the magazine: the hit goes out as message 39 and the reload as 54, not as the player's 26 and
// 53.
TEST_F(ShootTest, AnOwnBotReportsItsHitsAndReloadsWhenDry)
{
    UserInfor& bot = Armed(3);
    bot.bIsPlayer = false;
    bot.uControlUserSeq = 1;
    bot.vShotDir = pf::Float3(0.0f, 0.0f, -1.0f);
    bot.btShotCount[0] = 29;
    bot.btSpareAmmo[0] = 30;
    bot.uState = kShot;
    HitVictimAs(3);
    scene->Shoot(&bot);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays[0].origin, pf::Float3(0.0f, 4.0f, 0.0f)) << "the muzzle height over the bot";
    const std::vector<Bytes> bodies = sent.Take();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0][0], 39);
    EXPECT_EQ(bodies[0][5], 2) << "a head hit";
    EXPECT_EQ(bodies[1][0], 54) << "out of bullets: the bot's reload";
    EXPECT_EQ(bot.uState & kReload, kReload);

    // Under another user's control the shot is still counted, but no ray is tested.
    bot.uControlUserSeq = 9;
    bot.btShotCount[0] = 0;
    rays.clear();
    scene->Shoot(&bot);
    EXPECT_TRUE(rays.empty()) << "another client's bot: effects only";
    EXPECT_EQ(bot.btShotCount[0], 1);
}

TEST_F(ShootTest, TheLastBulletEndsTheFiringAndStartsTheAutoReload)
{
    Common::GetMyClientData()->bAutoReload = true;
    me->btShotCount[0] = 29;
    me->uState = 0;
    scene->CallShootStart();
    // Drops the fire start message, so the final check sees just the stop (25) and the reload
    // (53).
    sent.Take();
    scene->Shoot(me);
    EXPECT_EQ(me->btShotCount[0], 30);
    EXPECT_EQ(me->uState, kReload);
    EXPECT_EQ(Opcodes(), (std::vector<std::uint8_t>{25, 53}));
}

// Both kinds of target pointer are cleared in the other users when the victim is removed; a
// leftover one would point at a user no longer registered.
TEST_F(ShootTest, AUserWhoLeavesIsNoLongerAnyonesTarget)
{
    UserInfor& bot = Armed(3);
    me->pLastShotTarget = victim;
    bot.pTutorialTarget = victim;
    bot.pLastShotTarget = me;
    Manager::User()->RemoveUserByUserSeq(2, [](UserInfor&) {});
    EXPECT_EQ(me->pLastShotTarget, nullptr);
    EXPECT_EQ(bot.pTutorialTarget, nullptr);
    EXPECT_EQ(bot.pLastShotTarget, me) << "other targets stay";
}

} // namespace
