// The electric debuff's tick: effects over the target, the red HUD of a shocked local player, the spread to
// this client's users and objects, and the end when the target dies, goes or the time runs out.
#include "HookElectricFixture.h"

#include "Cloud/CharData.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CPupuTrap.h"

#include <cstring>

namespace
{

using battletest::HookElectricFixture;
using Bytes = std::vector<std::uint8_t>;

// The tests build a debuff with Shock(), drive it by calling OnUpdate() by hand and then read its
// effect nodes, its infection square, its expiry and the messages sent. Targets are found by kind
// and number, kind 0 for a user and 1 for an entity object. Users, objects and debuffs live in
// program-wide managers, so a test that makes a second debuff first empties g_BuffManager, because
// Shock() registers under number 1 each time. Hit and spawn times are set relative to the
// fixture's kNow.
constexpr unsigned int kOwner = 50;
constexpr unsigned int kTarget = 60;
constexpr unsigned int kBot = 70;
// A bit of uState, set with OR, not a value the whole state is compared with.
constexpr unsigned int kStateDead = 16;
// The infection square reaches 7.5 to each side, so around this point it covers x 12.5 to 27.5 and
// z -7.5 to 7.5.
const pf::Float3 kTargetAt{20.0f, 0.0f, 0.0f};

class ElectricDeBuffTest : public HookElectricFixture
{
protected:
    void SetUp() override
    {
        HookElectricFixture::SetUp();
        me->btChar = 17; // the re-infection wait is the local hero's holding time
        // The owner stands 50 away from the usual target, well outside the square, and on team 1,
        // while the other users here are put on team 0.
        Target(kOwner, {-30.0f, 0.0f, 0.0f}, 1, 17);
    }

    // The debuff as the dispatcher leaves it: owner, target, the owner's team, the effects built.
    CElectricDeBuff* Shock(unsigned char kind, std::uint32_t target, UserInfor* onUser)
    {
        CElectricDeBuff* buff = CElectricDeBuff::Create();
        buff->SetBuffId(1);
        buff->SetGameScene(area);
        buff->SetOwnerUserSeq(kOwner);
        buff->SetTarget(kind, target);
        buff->SetOwnerTeam(1);
        // Registered before Setup(), so the debuff is already known to the manager when its
        // effects are built.
        g_BuffManager.InsertBuff(1, buff);
        // The number in the user's own set is what marks a user as shocked; objects have no such
        // set here and pass null.
        if (onUser != nullptr)
            onUser->setBuffId.insert(1);
        buff->Setup();
        return buff;
    }

    // The grenade and skill buttons with their overlays.
    pf::SceneNode* Overlay(int buttonTag)
    {
        // The button is made on the first call and found again later, so a test that runs several
        // rounds gets the same overlay with the colour the last round left.
        pf::SceneNode* button = area->getChildByTag(buttonTag);
        if (button == nullptr)
        {
            button = pf::SceneNode::create();
            area->addChild(button, 0, buttonTag);
            button->addChild(pf::SceneNode::create(), 0, 1);
        }
        return button->getChildByTag(1);
    }

    // The object is registered under its id, by which a debuff of kind 1 names its target. The
    // sending user is the local player whatever the owner, so the owner number alone tells this
    // client's objects from others.
    template <class T> T* Object(std::uint32_t id, unsigned int owner, const pf::Float3& at)
    {
        T* object = T::Create(m_layer);
        object->SetSprite3D(pf::ModelNode::create(kTargetModel));
        object->GetSprite3D()->setPosition3D(at);
        object->SetOwnerUserSeq(owner);
        object->SetGameScene(area);
        object->SetSendUser(me);
        g_EntityObjectManager.InsertEntityObject(id, object);
        return object;
    }

    std::vector<Bytes> Opcode(std::uint8_t opcode) { return sent.TakeOpcode(opcode); }
};

TEST_F(ElectricDeBuffTest, TheSpreadSkipsTheFreshTheOwnersSideTheShockedAndTheRecentlyHit)
{
    Target(kTarget, kTargetAt, 0);
    CElectricDeBuff* buff = Shock(0, kTarget, Manager::User()->GetUserByUserSeq(kTarget));
    UserInfor& bot = Target(kBot, {60.0f, 0.0f, 0.0f}, 0);
    // These two fields make the bot one that this client controls and reports for; the stranger
    // below gets neither.
    bot.btUserType = 2;
    bot.uControlUserSeq = kMySeq;
    UserInfor& stranger = Target(80, {60.0f, 0.0f, 0.0f}, 0);

    enum class Who
    {
        Me,
        Bot,
        Stranger,
    };
    struct Case
    {
        const char* name;
        Who who;
        // The wait after a spawn must be over: 5 s ago is still protected, 5.5 s ago is not.
        float spawnedAgo;
        unsigned char team;
        // The wait after a hit ends exactly at kElectricHold: that value infects, 0.1 s less does
        // not.
        float hitAgo;
        // The square has no thickness and lies at y 0. A user at 0.5 is wholly above it, while the
        // body of one at -5 still reaches up through it.
        float height;
        // The square ends at x 27.5. A user at 28.5 is infected and one at 28.6 is not, so the
        // body reaches 1 past its position and mere touching counts.
        float x;
        bool shocked;
        // The first byte of the expected message: 26 when the local player is infected, 39 for a
        // bot.
        int opcode; // 0: not infected
    };
    constexpr float kLong = 60.0f;
    const Case cases[] = {
        {"the local player", Who::Me, kLong, 0, kLong, 0.0f, 23.0f, false, 26},
        {"a bot of this client", Who::Bot, kLong, 0, kLong, 0.0f, 23.0f, false, 39},
        {"another client's player", Who::Stranger, kLong, 0, kLong, 0.0f, 23.0f, false, 0},
        {"spawned 5 s ago", Who::Me, 5.0f, 0, kLong, 0.0f, 23.0f, false, 0},
        {"spawned 5.5 s ago", Who::Bot, 5.5f, 0, kLong, 0.0f, 23.0f, false, 39},
        {"on the owner's team", Who::Me, kLong, 1, kLong, 0.0f, 23.0f, false, 0},
        {"already shocked", Who::Bot, kLong, 0, kLong, 0.0f, 23.0f, true, 0},
        {"hit just under the wait ago", Who::Me, kLong, 0, kElectricHold - 0.1f, 0.0f, 23.0f, false, 0},
        {"hit the wait ago", Who::Me, kLong, 0, kElectricHold, 0.0f, 23.0f, false, 26},
        {"above the flat square", Who::Me, kLong, 0, kLong, 0.5f, 23.0f, false, 0},
        {"standing on its level", Who::Me, kLong, 0, kLong, -5.0f, 23.0f, false, 26},
        {"beside the square", Who::Bot, kLong, 0, kLong, 0.0f, 28.6f, false, 0},
        {"at its edge", Who::Bot, kLong, 0, kLong, 0.0f, 28.5f, false, 39},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserInfor& user = c.who == Who::Me ? *me : c.who == Who::Bot ? bot : stranger;
        // One user at a time is brought into the square, so a message can only be about the user
        // of this case.
        user.pCharModel->setPosition3D({c.x, c.height, 0.0f});
        user.fSpawnTime = kNow - c.spawnedAgo;
        user.btTeam = c.team;
        user.fElectricHitTime = kNow - c.hitAgo;
        if (c.shocked)
            user.setBuffId.insert(1);
        // Drops what was sent earlier, so that only this tick's messages are counted.
        TakeSent();

        buff->OnUpdate(kStep);
        const auto bodies = TakeSent();
        if (c.opcode == 0)
            EXPECT_TRUE(bodies.empty());
        else
        {
            // A failed size check has to stop the test here, since the lines below index into the
            // body.
            ASSERT_EQ(bodies.size(), 1u);
            const auto& body = bodies[0];
            ASSERT_EQ(body.size(), 57u);
            EXPECT_EQ(body[0], c.opcode);
            EXPECT_EQ(body[5], 22);
            // Copied bytewise because offset 9 is not aligned for a 32-bit read.
            std::uint32_t victim = 0;
            std::memcpy(&victim, body.data() + 9, 4);
            EXPECT_EQ(victim, user.uUserSeq);
        }
        // Back beyond the edge at 27.5, with the mark and the team undone, because the next cases
        // use the same users.
        user.pCharModel->setPosition3D({60.0f, 0.0f, 0.0f});
        user.setBuffId.erase(1);
        user.btTeam = 0;
    }
    // Thirteen ticks and several infections do not use up the debuff itself.
    EXPECT_FALSE(buff->IsExpired());
}

TEST_F(ElectricDeBuffTest, ThisClientsObjectsInTheSquareAreShockedOnce)
{
    Target(kTarget, kTargetAt, 0);
    CElectricDeBuff* buff = Shock(0, kTarget, Manager::User()->GetUserByUserSeq(kTarget));
    // Four turrets, each failing at most one condition: this one passes, the next was hit 1 s ago,
    // the third belongs to the target, and the last stands at x 40, outside the square.
    CKarogTurret* mine = Object<CKarogTurret>(3, kMySeq, {22.0f, 0.0f, 2.0f});
    CKarogTurret* recent = Object<CKarogTurret>(4, kMySeq, {22.0f, 0.0f, -2.0f});
    recent->SetElectricHitTime(kNow - 1.0f);
    CKarogTurret* theirs = Object<CKarogTurret>(5, kTarget, {18.0f, 0.0f, 0.0f});
    CKarogTurret* far = Object<CKarogTurret>(6, kMySeq, {40.0f, 0.0f, 0.0f});
    TakeSent();

    buff->OnUpdate(kStep);
    const auto reports = Opcode(234);
    ASSERT_EQ(reports.size(), 1u);
    // The whole report is compared, 18 bytes: the opcode, this client's user, the byte 22, the
    // object's id, the debuff's owner and its target.
    Bytes expected{234};
    auto u32 = [&expected](std::uint32_t v)
    {
        // Lowest byte first, so the owner 50 becomes 50, 0, 0, 0.
        for (int i = 0; i < 4; ++i)
            expected.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u32(kMySeq);
    expected.push_back(22);
    u32(3);
    u32(kOwner);
    u32(kTarget);
    EXPECT_EQ(reports[0], expected);
    EXPECT_TRUE(mine->IsElectrified());
    EXPECT_FALSE(recent->IsElectrified());
    EXPECT_FALSE(theirs->IsElectrified());
    EXPECT_FALSE(far->IsElectrified());

    buff->OnUpdate(kStep);
    EXPECT_TRUE(Opcode(234).empty()) << "a shocked object is not reported again";
}

TEST_F(ElectricDeBuffTest, EffectsFollowTheTargetAndHideWhenItsDebuffIsCancelled)
{
    UserInfor& target = Target(kTarget, kTargetAt, 0);
    // Counted before the debuff exists, to show both that it adds nodes and that releasing it
    // takes the same number away.
    const std::size_t children = m_layer->getChildrenCount();
    CElectricDeBuff* buff = Shock(0, kTarget, &target);
    ASSERT_NE(buff->GetSpark(), nullptr);
    ASSERT_NE(buff->GetCircle(), nullptr);
    // Spark, arcs, mark and circle. They are built by Setup() but stay hidden until the first tick
    // has placed them.
    EXPECT_EQ(m_layer->getChildrenCount(), children + 4);
    EXPECT_FALSE(buff->GetSpark()->isVisible());
    EXPECT_FALSE(buff->GetCircle()->isVisible());
    // Anchored at the middle of its lower edge, so the spark stands on the target's position and
    // does not straddle it.
    EXPECT_EQ(buff->GetSpark()->getAnchorPoint(), (pf::Float2{0.5f, 0.0f}));

    buff->OnUpdate(kStep);
    EXPECT_TRUE(buff->IsStarted());
    EXPECT_TRUE(buff->GetSpark()->isVisible());
    EXPECT_EQ(buff->GetSpark()->getPosition3D(), kTargetAt);
    EXPECT_TRUE(buff->GetArcs()->isVisible());
    EXPECT_TRUE(buff->GetMark()->isVisible());
    EXPECT_EQ(buff->GetMark()->getPosition3D(), kTargetAt + pf::Float3(0.0f, 12.0f, 0.0f));
    EXPECT_TRUE(buff->GetCircle()->isVisible());
    EXPECT_EQ(buff->GetCircle()->getPosition3D(), kTargetAt + pf::Float3(0.0f, 0.1f, 1.0f))
        << "lifted and moved along the model's back vector";
    // Minimum and maximum share the same y: the area is a flat square at the height of the
    // target's position.
    EXPECT_EQ(buff->GetInfectBox().min, kTargetAt + pf::Float3(-7.5f, 0.0f, -7.5f));
    EXPECT_EQ(buff->GetInfectBox().max, kTargetAt + pf::Float3(7.5f, 0.0f, 7.5f));

    // The square moves with the target.
    target.pCharModel->setPosition3D({25.0f, 1.0f, 0.0f});
    // Effects and square are worked out anew on a tick, not when the target moves. The square's y
    // becomes 1 along with the target's.
    buff->OnUpdate(kStep);
    EXPECT_EQ(buff->GetSpark()->getPosition3D(), pf::Float3(25.0f, 1.0f, 0.0f));
    EXPECT_EQ(buff->GetInfectBox().min.y, 1.0f);

    buff->CancelBuff(me);
    // The cancel names a user, and only the debuff's own target hides the effects.
    EXPECT_TRUE(buff->GetSpark()->isVisible()) << "another user's cancel leaves the effects";
    buff->CancelBuff(&target);
    EXPECT_FALSE(buff->GetSpark()->isVisible());
    EXPECT_FALSE(buff->GetArcs()->isVisible());
    EXPECT_FALSE(buff->GetMark()->isVisible());
    EXPECT_FALSE(buff->GetCircle()->isVisible());

    buff->Release();
    // The pointers are nulled as well as the nodes removed, so the getters can still be called
    // after a release.
    EXPECT_EQ(buff->GetSpark(), nullptr);
    EXPECT_EQ(m_layer->getChildrenCount(), children) << "the effects leave the map layer";
}

TEST_F(ElectricDeBuffTest, TheTargetsDeathEndsItAndTurnsTheButtonsBackGreen)
{
    struct Case
    {
        const char* name;
        bool skillReady;
    };
    for (const Case& c : {Case{"skill ready", true}, Case{"skill cooling", false}})
    {
        SCOPED_TRACE(c.name);
        // Frees number 1 for this round's debuff; the state is then reset because the first round
        // leaves the local player dead.
        g_BuffManager.Release();
        me->uState = 0;
        Cloud::CharData::SetIsEnableGrenade(true);
        Cloud::CharData::SetEnableSkill(c.skillReady);
        pf::SceneNode* grenade = Overlay(GameScene::kTagGrenadeButton);
        pf::SceneNode* skill = Overlay(GameScene::kTagSkillButton);
        // Both start green, so the red seen after the tick comes from the debuff.
        grenade->setColor(pf::Rgb8::GREEN);
        skill->setColor(pf::Rgb8::GREEN);
        CElectricDeBuff* buff = Shock(0, kMySeq, me);

        buff->OnUpdate(kStep);
        EXPECT_TRUE(buff->IsHudRed());
        EXPECT_EQ(grenade->getColor(), pf::Rgb8::RED);
        EXPECT_EQ(skill->getColor(), pf::Rgb8::RED);

        // Death is noticed on the next tick, not at the moment the bit is set.
        me->uState |= kStateDead;
        buff->OnUpdate(kStep);
        EXPECT_TRUE(buff->IsExpired());
        EXPECT_FALSE(buff->IsHudRed());
        EXPECT_EQ(grenade->getColor(), pf::Rgb8::GREEN);
        // The buttons do not simply return to green: a skill still cooling keeps its red, while
        // the grenade is enabled in both rounds.
        EXPECT_EQ(skill->getColor(), c.skillReady ? pf::Rgb8::GREEN : pf::Rgb8::RED);
        EXPECT_FALSE(buff->GetSpark()->isVisible());
        EXPECT_FALSE(buff->GetMark()->isVisible());
    }
}

TEST_F(ElectricDeBuffTest, AGoneTargetOrOwner)
{
    UserInfor& target = Target(kTarget, kTargetAt, 0);
    CElectricDeBuff* buff = Shock(0, kTarget, &target);
    // Losing the owner only clears the number to 0 and the debuff runs on; losing the target ends
    // it.
    RemoveUser(kOwner);
    buff->OnUpdate(kStep);
    EXPECT_EQ(buff->GetOwnerUserSeq(), 0u) << "a gone owner is forgotten";
    EXPECT_FALSE(buff->IsExpired());
    RemoveUser(kTarget);
    buff->OnUpdate(kStep);
    EXPECT_TRUE(buff->IsExpired());
}

TEST_F(ElectricDeBuffTest, AnObjectsShockIsSetWhileItLastsAndCleared)
{
    // The target is an object of the local player, yet the HUD stays as it is: red is for a shock
    // on the player in person.
    CKarogTurret* turret = Object<CKarogTurret>(5, kMySeq, kTargetAt);
    CElectricDeBuff* buff = Shock(1, 5, nullptr);
    buff->OnUpdate(kStep);
    EXPECT_TRUE(turret->IsElectrified());
    EXPECT_EQ(buff->GetSpark()->getPosition3D(), kTargetAt);
    EXPECT_FALSE(buff->IsHudRed());

    // One tick as long as the whole holding time, on top of the first, takes it past its end.
    buff->OnUpdate(kElectricHold);
    EXPECT_TRUE(buff->IsExpired());
    EXPECT_FALSE(turret->IsElectrified());

    // Released while held: the shock goes with it.
    g_BuffManager.Release();
    buff = Shock(1, 5, nullptr);
    buff->OnUpdate(kStep);
    ASSERT_TRUE(turret->IsElectrified());
    // Released with time still left, so the flag must be cleared by the release and not by expiry.
    buff->Release();
    EXPECT_FALSE(turret->IsElectrified());

    // A target object that has gone ends the debuff.
    g_BuffManager.Release();
    buff = Shock(1, 5, nullptr);
    // Destroyed after Setup() and before the first tick, so the tick has to cope with an id that
    // no longer leads to an object.
    g_EntityObjectManager.DestroyEntityObject(5u);
    buff->OnUpdate(kStep);
    EXPECT_TRUE(buff->IsExpired());
}

TEST_F(ElectricDeBuffTest, ATargetWithoutAModelSpreadsNothing)
{
    // The local player stands at the origin, where a model-less target's square would lie.
    CEntityObject* object = CEntityObject::Create();
    // No model is set, so there is no position to build a square around. The object itself is
    // still shocked, but the box stays empty and touches nobody.
    object->SetOwnerUserSeq(kOwner);
    g_EntityObjectManager.InsertEntityObject(7, object);
    CElectricDeBuff* buff = Shock(1, 7, nullptr);
    TakeSent();
    buff->OnUpdate(kStep);
    EXPECT_TRUE(object->IsElectrified());
    EXPECT_TRUE(buff->GetInfectBox().isEmpty());
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ElectricDeBuffTest, AReleasedTrapOrMushroomIsSeenOnlyByItsOwnersSide)
{
    // Team 0 like the local player, whereas kOwner is on team 1; that difference decides the two
    // cases.
    Target(90, {40.0f, 0.0f, 0.0f}, 0); // a team mate of the local player
    struct Case
    {
        const char* name;
        unsigned int owner;
        bool shown;
    };
    const Case cases[] = {{"a mate's trap", 90, true}, {"an enemy's trap", kOwner, false}};
    std::uint32_t id = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPupuTrap* trap = Object<CPupuTrap>(id, c.owner, kTargetAt);
        // Starts as the opposite of what is expected, so the release has to change it in both
        // cases.
        trap->GetSprite3D()->setVisible(!c.shown);
        g_BuffManager.Release();
        CElectricDeBuff* buff = Shock(1, id, nullptr);
        buff->OnUpdate(kStep);
        buff->Release();
        EXPECT_EQ(trap->GetSprite3D()->isVisible(), c.shown);
        // The trap of the last case is still registered, so the next one needs an id of its own.
        ++id;
    }
}

} // namespace
