// Hero 26's mushroom: who sets it off, its pulses and debuff requests, its removal, who sees it, the
// owner's set of standing mushrooms, and the shooting range's local life.
#include "battle/AreaSkillFixture.h"

#include "App/GameSoundMgr.h"
#include "Effects/EffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/MushMushroom.h"
#include "Hero/MushSlowDebuff.h"
#include "support/HeroRows.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <functional>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

// Mushroom() registers under this one id, so a test that loops has to empty the registry before it
// places the next one.
constexpr std::uint32_t kId = 40;
constexpr unsigned int kTheirOwner = 30;
constexpr short kPulseDamage = 20;
constexpr float kDetect = 100.0f; // squared: 10 units
constexpr float kLife = 30.0f;
constexpr short kMaxHP = 150;
// Falls between the second pulse at 1.0 s and the third at 1.5 s, so a mushroom with this duration
// goes at the third pulse.
constexpr float kDuration = 1.2f;
constexpr float kAttack = 400.0f; // squared: 20 units
constexpr std::uint8_t kOpBuff = 88;
constexpr std::uint8_t kOpState = 233;
constexpr std::uint8_t kOpDestroy = 235;
constexpr float kGrowSeconds = 1.0f;

// Puts one mushroom on the area fixture and judges it by its getters, by the message bodies that
// TakeSent hands over, and by the sounds in the audio recorder. TakeSent empties the list of
// bodies, so a test that runs several parsers over the same step must keep the result in a
// variable first.
class MushMushroomTest : public AreaSkillFixture
{
protected:
    // The base fixture comes first because the steps below use its scene and its local player. The
    // hero row is filled here so that it is in place before a test creates a mushroom.
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        FillMushHero(kDuration);
        // The idle model has a box but no clip. The growing one is a copy of it with a single clip
        // added, whose one second decides when the growing model disappears.
        pf::ModelEntry idle;
        idle.box = pf::Box3({-4.0f, 0.0f, -4.0f}, {4.0f, 8.0f, 4.0f});
        pf::ModelBook::Get().Register(MushMushroom::kModelFile, idle);
        pf::ModelEntry grow = idle;
        pf::ClipRecord clip;
        clip.duration = kGrowSeconds;
        grow.clips.push_back(clip);
        pf::ModelBook::Get().Register(MushMushroom::kGrowFile, grow);
        // The static pointer is set to the global manager so that code reaching buffs through it
        // finds the ones GiveSlow registers. Release then drops buffs left from before.
        CBuffManager::m_pThis = &g_BuffManager;
        g_BuffManager.Release();
        g_BuffManager.SetGameScene(area);
        // The owner stands aside; mates are never hit.
        me->btChar = MushMushroom::kHero;
        // This is 20 units from the origin, where Mushroom() puts its mushroom. The gain check for
        // the poison sound depends on that distance, so moving the owner here changes the expected
        // 0.5.
        me->pCharModel->setPosition3D({0.0f, 0.0f, -20.0f});
        GameSoundMgr::s_inst.SetListenerPos(me);
    }

    void TearDown() override
    {
        // Buffs made by GiveSlow are tied to the base fixture's scene, so they are released before
        // that fixture is taken down.
        g_BuffManager.Release();
        AreaSkillFixture::TearDown();
    }

    // Writes the mushroom hero's row into an otherwise blank table. Hero numbers start at 1 and
    // rows at 0, hence the minus one. The two ranges are stored squared, as 100 and 400 for 10 and
    // 20 units. A test that wants another duration calls this again before it creates its
    // mushroom.
    static void FillMushHero(float duration)
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        StCharacterData& mush = heroes[MushMushroom::kHero - 1];
        mush.m_nSkillDamage = kPulseDamage;
        mush.m_fArg1 = kDetect;
        mush.m_fArg2 = kLife;
        mush.m_fArg3 = kMaxHP;
        mush.m_fArg4 = duration;
        mush.m_fArg5 = kAttack;
        testsupport::StoreHeroRows(heroes);
    }

    // A mushroom at the origin in the registry, seen from the local player's client; the local player's
    // own ones are in its set.
    MushMushroom* Mushroom(int state, unsigned int owner = kMySeq, unsigned char team = 0)
    {
        // This helper returns a pointer, and the ASSERT macros of GoogleTest can be used only in
        // functions returning void, so a failed creation is reported with EXPECT and does not stop
        // the helper.
        MushMushroom* mushroom = MushMushroom::Create(m_layer);
        EXPECT_NE(mushroom, nullptr);
        mushroom->SetSendUser(me);
        mushroom->SetGameScene(area);
        mushroom->SetOwnerUserSeq(owner);
        mushroom->SetTeam(team);
        mushroom->SetState(state);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kId, mushroom));
        if (owner == kMySeq)
            me->setMushroomId.insert(static_cast<int>(kId));
        return mushroom;
    }

    // A slow debuff registered under the id and listed on the user.
    void GiveSlow(UserInfor& user, std::uint32_t id)
    {
        // An ASSERT that fails here leaves only this helper; the calling test goes on. The id must
        // be both in the manager and in the user's set, since the set holds nothing but the
        // number.
        MushSlowDebuff* buff = MushSlowDebuff::Create();
        ASSERT_NE(buff, nullptr);
        buff->SetBuffId(id);
        buff->SetGameScene(area);
        ASSERT_TRUE(g_BuffManager.InsertBuff(id, buff));
        user.setBuffId.insert(id);
    }

    // Counts since the recorder began, not since the last call, so tests take a count beforehand
    // and compare the difference.
    std::size_t PoisonSounds()
    {
        std::size_t n = 0;
        for (const auto& event : m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            n += event.file == MushMushroom::kPoisonSound ? 1 : 0;
        return n;
    }

    // One debuff request as read from the wire. The trigger flag separates the debuff for the
    // enemy who set the mushroom off from those that go out with a pulse.
    struct Debuff
    {
        std::uint32_t owner;
        std::uint32_t kind;
        std::uint32_t victim;
        bool trigger;
    };
    // The debuff requests (88, 1) and buff removals (88, 2) among the bodies, in order.
    static std::vector<Debuff> Debuffs(const std::vector<Bytes>& bodies)
    {
        std::vector<Debuff> out;
        for (const Bytes& body : bodies)
        {
            // The size test comes first so that the two header bytes are there to be read. Bodies
            // of other kinds are passed over without complaint.
            if (body.size() < 2 || body[0] != kOpBuff || body[1] != 1)
                continue;
            // Two header bytes, three four-byte numbers and the flag make 15. EXPECT does not stop
            // the loop, so the check after it keeps a short body from being read past its end.
            EXPECT_EQ(body.size(), 15u);
            if (body.size() < 15)
                continue;
            Debuff d{};
            std::memcpy(&d.owner, body.data() + 2, 4);
            std::memcpy(&d.kind, body.data() + 6, 4);
            std::memcpy(&d.victim, body.data() + 10, 4);
            d.trigger = body[14] != 0;
            out.push_back(d);
        }
        return out;
    }
    // Returns the users whose slow is taken away. A removal is 10 bytes: two header bytes, the
    // user and the buff kind. A body of another length is not counted, so a malformed removal
    // shows up as a missing entry.
    static std::vector<std::uint32_t> BuffRemovals(const std::vector<Bytes>& bodies)
    {
        std::vector<std::uint32_t> out;
        for (const Bytes& body : bodies)
            if (body.size() == 10 && body[0] == kOpBuff && body[1] == 2)
            {
                std::uint32_t user = 0;
                std::uint32_t kind = 0;
                std::memcpy(&user, body.data() + 2, 4);
                std::memcpy(&kind, body.data() + 6, 4);
                EXPECT_EQ(kind, static_cast<std::uint32_t>(BUFF_TYPE_MUSH_SLOW_DEBUFF));
                out.push_back(user);
            }
        return out;
    }
    // Collects the state carried in the last byte of each state message, in sending order.
    // Comparing the whole list also shows that no further state was sent.
    static std::vector<int> States(const std::vector<Bytes>& bodies)
    {
        std::vector<int> out;
        for (const Bytes& body : bodies)
            if (!body.empty() && body[0] == kOpState)
            {
                EXPECT_EQ(body.size(), 34u);
                out.push_back(body.back());
            }
        return out;
    }
};

TEST_F(MushMushroomTest, OfTwoEnemiesEnteringTogetherTheFirstInRegistryOrderSetsItOff)
{
    // The farther one first, then the nearer one first: the order decides, not the distance. A dead
    // enemy and a mate ahead of both are passed over.
    for (bool farFirst : {true, false})
    {
        // Enemies 20 and 21 swap places between the rounds, at 9 and 3 units, both inside the
        // 10-unit detection range. Victim 20 is expected both times, which a choice by distance
        // would fail in the first round.
        SCOPED_TRACE(farFirst);
        Body(18, {1, 0, 0}, 1).uState = 16;
        Body(19, {0, 0, 1}, 0);
        Body(20, farFirst ? pf::Float3{9, 0, 0} : pf::Float3{0, 0, 3}, 1);
        Body(21, farFirst ? pf::Float3{0, 0, 3} : pf::Float3{9, 0, 0}, 1);
        MushMushroom* mushroom = Mushroom(MushMushroom::kStateArmed);
        mushroom->OnUpdate(kStep);

        EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateAttacking);
        const std::vector<Bytes> out = TakeSent();
        const std::vector<Debuff> debuffs = Debuffs(out);
        ASSERT_EQ(debuffs.size(), 1u) << "only the one who set it off, no pulse yet";
        EXPECT_EQ(debuffs[0].victim, 20u);
        EXPECT_TRUE(debuffs[0].trigger);
        EXPECT_EQ(debuffs[0].owner, kMySeq);
        EXPECT_EQ(debuffs[0].kind, static_cast<std::uint32_t>(BUFF_TYPE_MUSH_SLOW_DEBUFF));
        EXPECT_EQ(States(out), std::vector<int>{MushMushroom::kStateAttacking});
        EXPECT_TRUE(BuffRemovals(out).empty()) << "no slow to take first";
        EXPECT_EQ(CountOf(out, 26), 0u);
        EXPECT_EQ(me->setMushroomId.count(static_cast<int>(kId)), 0u) << "it left the set at once";
        // The step that sets it off already counts towards the attack, so the clock stands at one
        // step and not at zero. The pulse steps in the rhythm test build on this.
        EXPECT_FLOAT_EQ(mushroom->GetAttackTime(), kStep);

        // Its effects in the team colour, shown with it.
        EXPECT_TRUE(mushroom->GetSprite3D()->isVisible());
        ASSERT_NE(mushroom->GetRangeSprite(), nullptr);
        ASSERT_NE(mushroom->GetBeginEffect(), nullptr);
        EXPECT_TRUE(mushroom->GetRangeSprite()->isVisible());
        EXPECT_TRUE(mushroom->GetBeginEffect()->isVisible());
        EXPECT_EQ(mushroom->GetRangeSprite()->getColor(), (pf::Rgb8{162, 3, 164}));
        EXPECT_FLOAT_EQ(mushroom->GetBeginEffect()->getScale(), 0.4f);
        // The second round uses the same mushroom id and the same user numbers, so the registry
        // and the four users are cleared here.
        g_EntityObjectManager.Release();
        for (unsigned int seq : {18u, 19u, 20u, 21u})
            Manager::User()->RemoveUserByUserSeq(seq, [](UserInfor&) {});
    }
}

TEST_F(MushMushroomTest, NobodyInsideTheDetectionRangeKeepsItArmedUntilItsLifeRunsOut)
{
    Body(20, {10, 0, 0}, 1); // exactly at the range: not inside
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateArmed);
    // Two steps leave half a step of life and the third takes it below zero. The odd half keeps
    // the result clear of rounding, which a whole number of steps would not.
    mushroom->SetLifeTime(2.5f * kStep);
    mushroom->OnUpdate(kStep);
    mushroom->OnUpdate(kStep);
    EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateArmed);
    EXPECT_TRUE(TakeSent().empty());
    mushroom->OnUpdate(kStep);
    EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateRemoved);
    EXPECT_EQ(CountOf(TakeSent(), kOpDestroy), 1u);
    EXPECT_EQ(me->setMushroomId.count(static_cast<int>(kId)), 0u);
    mushroom->OnUpdate(kStep);
    EXPECT_TRUE(TakeSent().empty()) << "removed, it waits for the server";
}

TEST_F(MushMushroomTest, TheOneWhoSetsItOffLosesItsOldSlowFirst)
{
    // The enemy already carries slow buff 3 when it walks in, so one update has to send both a
    // removal and a new debuff for it.
    UserInfor& trigger = Body(20, {0, 0, 3}, 1);
    GiveSlow(trigger, 3);
    Mushroom(MushMushroom::kStateArmed)->OnUpdate(kStep);
    const std::vector<Bytes> out = TakeSent();
    EXPECT_EQ(BuffRemovals(out), std::vector<std::uint32_t>{20u});
    ASSERT_EQ(Debuffs(out).size(), 1u);
    EXPECT_TRUE(Debuffs(out)[0].trigger);
    // The removal goes out before the new debuff.
    std::size_t removal = out.size();
    // Both positions start at the list's size, meaning not found. If neither message were sent
    // they would be equal, and the strict comparison at the end would still fail.
    std::size_t debuff = out.size();
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        if (out[i].size() >= 2 && out[i][0] == kOpBuff && out[i][1] == 2)
            removal = std::min(removal, i);
        if (out[i].size() >= 2 && out[i][0] == kOpBuff && out[i][1] == 1)
            debuff = std::min(debuff, i);
    }
    EXPECT_LT(removal, debuff);
}

TEST_F(MushMushroomTest, PulsesTwiceASecondAndGoesAtTheFirstPulsePastTheDuration)
{
    const struct
    {
        float duration;
        std::vector<int> pulseSteps; // steps of 1/30 s after the trigger step, which starts the clock
    } cases[] = {
        {1.2f, {14, 29, 44}},     // 0.5, 1.0, 1.5 s: the third is past 1.2 s
        {1.5f, {14, 29, 44, 59}}, // a pulse right at the duration does not end it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.duration);
        // The new duration has to be in the table before Mushroom() creates this round's mushroom.
        FillMushHero(c.duration);
        UserInfor& slowed = Body(20, {0, 0, 3}, 1);
        Body(21, {0, 0, 19}, 1); // inside the attack range only
        Body(22, {0, 0, 21}, 1); // outside both
        Body(23, {0, 0, 5}, 0);  // a mate
        Body(24, {0, 0, 6}, 1).uState = 16;
        MushMushroom* mushroom = Mushroom(MushMushroom::kStateArmed);
        mushroom->OnUpdate(kStep);
        // Drops the trigger's own messages, so that the loop below sees only what the pulses send.
        TakeSent();
        GiveSlow(slowed, 5); // the server's answer to the trigger debuff
        const std::size_t sounds = PoisonSounds();

        std::vector<int> pulses;
        int removedAt = 0;
        // The limit of 80 steps lies well past the last expected pulse at step 59. A mushroom that
        // never goes ends the loop with removedAt still 0, which fails the comparison below.
        for (int step = 1; step <= 80 && removedAt == 0; ++step)
        {
            mushroom->OnUpdate(kStep);
            const std::vector<Bytes> out = TakeSent();
            std::vector<Hit> hits;
            for (const Bytes& body : out)
                if (!body.empty() && body[0] == 26)
                {
                    // The fields are copied out byte by byte from fixed offsets, since they do not
                    // lie on aligned addresses: type at 5, damage at 7, victim at 9 and the hit
                    // point at 33.
                    Hit hit{};
                    hit.type = body[5];
                    std::memcpy(&hit.damage, body.data() + 7, 2);
                    std::memcpy(&hit.victim, body.data() + 9, 4);
                    std::memcpy(&hit.point, body.data() + 33, 12);
                    hits.push_back(hit);
                }
            if (!hits.empty())
            {
                pulses.push_back(step);
                // Of the five users two are hit: 20 at 3 units and 21 at 19. User 22 at 21 units
                // is out of reach, 23 is a mate and 24 is dead. ASSERT guards the indexing that
                // follows.
                ASSERT_EQ(hits.size(), 2u);
                EXPECT_EQ(hits[0].victim, 20u);
                EXPECT_EQ(hits[1].victim, 21u);
                for (const Hit& hit : hits)
                {
                    EXPECT_EQ(hit.type, MushMushroom::kHitKind);
                    EXPECT_EQ(hit.damage, kPulseDamage);
                    EXPECT_EQ(hit.point, pf::Float3{});
                }
                // The slowed victim is not debuffed again.
                const std::vector<Debuff> debuffs = Debuffs(out);
                ASSERT_EQ(debuffs.size(), 1u);
                EXPECT_EQ(debuffs[0].victim, 21u);
                EXPECT_FALSE(debuffs[0].trigger);
            }
            if (CountOf(out, kOpDestroy) != 0)
                removedAt = step;
        }
        EXPECT_EQ(pulses, c.pulseSteps);
        // Removal falls on the same step as the last pulse, so that pulse still does its damage
        // and plays its sound before the mushroom goes.
        EXPECT_EQ(removedAt, c.pulseSteps.back());
        EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateRemoved);
        EXPECT_EQ(PoisonSounds(), sounds + c.pulseSteps.size());
        // Mushroom 40, buff 5 and the five users are all made anew in the next round, so both
        // managers and the user list are cleared.
        g_EntityObjectManager.Release();
        g_BuffManager.Release();
        for (unsigned int seq : {20u, 21u, 22u, 23u, 24u})
            Manager::User()->RemoveUserByUserSeq(seq, [](UserInfor&) {});
    }
}

// Here the mushroom belongs to another player on the other team. The local client does not decide
// the trigger but is put into the attacking state, and must then show it and keep the rhythm
// without sending anything.
TEST_F(MushMushroomTest, OtherClientsShowTheTriggerAndPlayThePoisonOnTheSameRhythm)
{
    Body(kTheirOwner, {0, 0, 40}, 1, MushMushroom::kHero);
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateArmed, kTheirOwner, 1);
    mushroom->OnUpdate(kStep);
    EXPECT_FALSE(mushroom->GetRangeSprite()->isVisible());
    EXPECT_FALSE(mushroom->GetSprite3D()->isVisible());

    mushroom->SetState(MushMushroom::kStateAttacking); // the server's word
    const std::size_t sounds = PoisonSounds();
    std::vector<int> poisons;
    // Step 31 lies after the second poison at step 29 and before a third could come at step 44, so
    // exactly two sounds are expected.
    for (int step = 1; step <= 31; ++step)
    {
        const std::size_t before = PoisonSounds();
        mushroom->OnUpdate(kStep);
        if (PoisonSounds() > before)
            poisons.push_back(step);
    }
    // The first step takes one step's time and counts it once more.
    EXPECT_EQ(poisons, (std::vector<int>{14, 29}));
    EXPECT_EQ(PoisonSounds(), sounds + 2);
    EXPECT_TRUE(mushroom->GetSprite3D()->isVisible());
    EXPECT_TRUE(mushroom->GetRangeSprite()->isVisible());
    EXPECT_EQ(mushroom->GetRangeSprite()->getColor(), (pf::Rgb8{3, 162, 3}));
    EXPECT_TRUE(TakeSent().empty()) << "only the owner's client pulses";
    // The poison is heard within twice the attack range: the listener 20 units off hears it at half gain.
    EXPECT_FLOAT_EQ(m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect).back().gain, 0.5f);
}

TEST_F(MushMushroomTest, AnEnemyMushroomStaysHiddenUntilRevealedOrSetOff)
{
    Body(kTheirOwner, {0, 0, 40}, 1, MushMushroom::kHero);
    UserInfor& mate = Body(50, {0, 0, -40}, 0);
    UserInfor& enemy = Body(51, {0, 0, 40}, 1);
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateGrowing, kTheirOwner, 1);
    pf::ModelNode* model = mushroom->GetSprite3D();
    mushroom->Setup();
    EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateArmed);
    // Two seconds is longer than the delay after which the owner's team sees its mushroom, which
    // lies between 1.1 and 1.2 s. Still hidden here means hidden from this team, not merely late.
    m_rig.AdvanceTime(2.0f);
    EXPECT_FALSE(model->isVisible()) << "never shown to the other team";

    // The rows run in order on one mushroom, each starting from the visibility the last one left,
    // so they cannot be reordered freely. For recon the user's team decides: the mushroom's own
    // teammate reveals nothing to us, while our mate does. Once it attacks, neither a team change
    // nor the end of recon hides it again.
    const struct
    {
        const char* what;
        std::function<void()> act;
        bool visible;
    } steps[] = {
        {"recon of the enemy team", [&] { mushroom->SetInvisibleObjectByRecon(&enemy, true); }, false},
        {"recon of my team", [&] { mushroom->SetInvisibleObjectByRecon(&mate, true); }, true},
        {"recon over", [&] { mushroom->SetInvisibleObjectByRecon(&mate, false); }, false},
        {"team change to its side", [&] { mushroom->SetInvisibleObjectByTeamChange(&enemy, false); }, true},
        {"team change away", [&] { mushroom->SetInvisibleObjectByTeamChange(me, false); }, false},
        {"shocked", [&] { mushroom->SetElectrified(true), mushroom->OnUpdate(kStep); }, true},
        {"shock over",
         [&] { mushroom->SetElectrified(false), mushroom->SetInvisibleObjectByTeamChange(me, false); },
         false},
        {"set off", [&] { mushroom->SetState(MushMushroom::kStateAttacking), mushroom->OnUpdate(kStep); },
         true},
        {"team change while attacking", [&] { mushroom->SetInvisibleObjectByTeamChange(me, false); }, true},
        {"recon over while attacking", [&] { mushroom->SetInvisibleObjectByRecon(&mate, false); }, true},
    };
    for (const auto& s : steps)
    {
        s.act();
        EXPECT_EQ(model->isVisible(), s.visible) << s.what;
    }
}

TEST_F(MushMushroomTest, ItGrowsAndTheOwnersTeamSeesItAfterTheDelay)
{
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateGrowing);
    // The mushroom is moved off the origin before Setup, so the position check below can tell a
    // copied position from a default one.
    mushroom->GetSprite3D()->setPosition3D({5, 0, 5});
    mushroom->Setup();
    EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateArmed);
    EXPECT_EQ(States(TakeSent()), std::vector<int>{MushMushroom::kStateArmed});
    pf::ModelNode* grow = mushroom->GetGrowModel();
    ASSERT_NE(grow, nullptr);
    // The growing model is a separate node on the layer, set down where the mushroom stands. It
    // can therefore be seen while the mushroom's own model is still hidden.
    EXPECT_EQ(grow->getParent(), m_layer);
    EXPECT_EQ(grow->getPosition3D(), (pf::Float3{5, 0, 5}));
    EXPECT_TRUE(grow->isVisible());
    EXPECT_FALSE(mushroom->GetSprite3D()->isVisible());
    EXPECT_EQ(mushroom->GetSprite3D()->getOpacity(), 255);

    // The one-second clip is over at 1.1 s, yet the mushroom itself appears only by 1.2 s, so for
    // a moment neither model is visible.
    m_rig.AdvanceTime(1.1f);
    EXPECT_FALSE(grow->isVisible()) << "the growing clip ran once";
    EXPECT_FALSE(mushroom->GetSprite3D()->isVisible());
    m_rig.AdvanceTime(0.1f);
    EXPECT_TRUE(mushroom->GetSprite3D()->isVisible());
    EXPECT_EQ(mushroom->GetHPBoard(), nullptr) << "no health bar";

    // Learnt late, armed: shown at once to its own team.
    MushMushroom* late = MushMushroom::Create(m_layer);
    late->SetSendUser(me);
    late->SetGameScene(area);
    late->SetOwnerUserSeq(kMySeq);
    late->SetState(MushMushroom::kStateArmed);
    late->Setup();
    EXPECT_TRUE(late->GetSprite3D()->isVisible());
    EXPECT_EQ(late->GetGrowModel(), nullptr);
    EXPECT_TRUE(TakeSent().empty());
    late->Release();
    delete late;
}

TEST_F(MushMushroomTest, TheOwnerDyingWhileItGrowsOrLeavingTheHeroRemovesIt)
{
    // Death or an ice lock of the owner removes the mushroom only while it grows; once armed it
    // outlives the owner's death. A change of hero removes it in both states. The motion values
    // are the state bits set on the owner.
    const struct
    {
        const char* what;
        int state;
        unsigned int motion;
        unsigned char hero;
        bool removed;
    } cases[] = {
        {"dead while growing", MushMushroom::kStateGrowing, 16, MushMushroom::kHero, true},
        {"ice-locked while growing", MushMushroom::kStateGrowing, 8192, MushMushroom::kHero, true},
        {"dead once armed", MushMushroom::kStateArmed, 16, MushMushroom::kHero, false},
        {"another hero", MushMushroom::kStateArmed, 0, 5, true},
        {"another hero while growing", MushMushroom::kStateGrowing, 0, 5, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        me->uState = c.motion;
        me->btChar = c.hero;
        MushMushroom* mushroom = Mushroom(c.state);
        mushroom->OnUpdate(kStep);
        const std::vector<Bytes> out = TakeSent();
        EXPECT_EQ(CountOf(out, kOpDestroy), c.removed ? 1u : 0u);
        EXPECT_EQ(mushroom->GetState() == MushMushroom::kStateRemoved, c.removed);
        EXPECT_EQ(me->setMushroomId.count(static_cast<int>(kId)), c.removed ? 0u : 1u);
        if (c.state == MushMushroom::kStateGrowing && !c.removed)
        {
            EXPECT_FLOAT_EQ(mushroom->GetLifeTime(), kLife);
        }
        g_EntityObjectManager.Release();
        // The row where the mushroom stays must not leave its id behind, as the next row counts
        // that id again.
        me->setMushroomId.clear();
    }
    // Growing, its life does not run.
    me->uState = 0;
    me->btChar = MushMushroom::kHero;
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateGrowing);
    mushroom->OnUpdate(kStep);
    EXPECT_FLOAT_EQ(mushroom->GetLifeTime(), kLife);
    mushroom->SetState(MushMushroom::kStateArmed);
    mushroom->OnUpdate(kStep);
    EXPECT_FLOAT_EQ(mushroom->GetLifeTime(), kLife - kStep);
}

// The mushroom is given everything it can hold, a set entry, two effects and a growing model, and
// then destroyed through the registry. Each of these is checked to be gone.
TEST_F(MushMushroomTest, ReleaseTakesItOutOfTheSetAndTheEffectsOutOfTheManager)
{
    const std::size_t effects = Manager::Effect()->GetLiveEffectCount();
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateGrowing);
    EXPECT_EQ(Manager::Effect()->GetLiveEffectCount(), effects + 2) << "the ring and the start effect";
    // The ring is scaled by the attack radius, the square root of 400: 0.0125 * 20 = 0.25. A range
    // passed on in its squared form would make it 20 times too large.
    EXPECT_FLOAT_EQ(mushroom->GetRangeSprite()->getScale(), 0.0125f * 20.0f);
    EXPECT_EQ(mushroom->GetRangeSprite()->getParent(), mushroom->GetSprite3D());
    EXPECT_EQ(mushroom->GetRangeSprite()->getPosition3D(), (pf::Float3{0, 0.1f, 0}));
    EXPECT_EQ(mushroom->GetBeginEffect()->getParent(), mushroom->GetSprite3D());
    mushroom->Setup();
    ASSERT_NE(mushroom->GetGrowModel(), nullptr);
    g_EntityObjectManager.DestroyEntityObject(mushroom);
    EXPECT_EQ(me->setMushroomId.count(static_cast<int>(kId)), 0u);
    EXPECT_EQ(Manager::Effect()->GetLiveEffectCount(), effects);
    // Each user has one model on the layer, so an equal count proves that both the mushroom's
    // model and its growing model were taken off.
    EXPECT_EQ(m_layer->getChildrenCount(), Manager::User()->Size()) << "only the users' models stay";
}

// In this mode no server answers, so the client creates the mushroom itself and later removes it
// itself. Both halves are checked to send nothing.
TEST_F(MushMushroomTest, TheRangeMakesItLocallyAndRemovesItAfterHalfASecond)
{
    Cloud::MapData::SetMode(12);
    // Set to 1 so that the team check below shows the mushroom took its team from the player and
    // not from a default of 0.
    me->btTeam = 1;
    EntityObjectInfo info;
    info.SetPosition({3, 0, 4});
    area->SendCreateEntityObject(ENTITY_OBJECT_MUSH_MUSHROOM, &info);
    EXPECT_TRUE(TakeSent().empty()) << "nothing is sent in the range";
    ASSERT_EQ(me->setMushroomId.size(), 1u);
    // The id is chosen by the client here, so the test reads it from the owner's set instead of
    // using kId.
    const auto id = static_cast<std::uint32_t>(*me->setMushroomId.begin());
    auto* mushroom = dynamic_cast<MushMushroom*>(g_EntityObjectManager.FindEntityObject(id));
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->GetHP(), 1);
    EXPECT_EQ(mushroom->GetTeam(), 1);
    EXPECT_EQ(mushroom->GetOwnerUserSeq(), kMySeq);
    EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateArmed);
    EXPECT_EQ(mushroom->GetModelPosition(), (pf::Float3{3, 0, 4}));

    mushroom->SetLifeTime(0.0f);
    mushroom->OnUpdate(kStep);
    EXPECT_EQ(mushroom->GetState(), MushMushroom::kStateRemoved);
    EXPECT_EQ(m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect).back().file,
              MushMushroom::kDestroySound);
    EXPECT_TRUE(TakeSent().empty());
    // The checks at 0.4 s and at 0.6 s in all enclose the half second during which the removed
    // mushroom stays registered.
    m_rig.AdvanceTime(0.4f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(id), mushroom);
    EXPECT_TRUE(mushroom->GetSprite3D()->isVisible()) << "shown as it goes";
    m_rig.AdvanceTime(0.2f);
    // From here the test asks by id only and leaves the old pointer alone, since the object has
    // left the registry.
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(id), nullptr);
    EXPECT_TRUE(me->setMushroomId.empty());
}

TEST_F(MushMushroomTest, TheServersDestroyRemovesItAtOnce)
{
    MushMushroom* mushroom = Mushroom(MushMushroom::kStateAttacking);
    (void)mushroom;
    // Destroy acts at once, without the delay of the local removal, so no time is advanced before
    // the checks. The pointer from Mushroom() must not be used after this call.
    g_EntityObjectManager.FindEntityObject(kId)->Destroy();
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kId), nullptr);
    EXPECT_TRUE(me->setMushroomId.empty());
}

} // namespace
