// The rules the range applies itself in place of a server: the skill objects it makes, the entities it
// takes away and the electric debuff's damage and sound.
#include "RangeFixture.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Hero/BavaSkillObject.h"
#include "Hero/CBuffManager.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "Hero/MushMushroom.h"
#include "Hero/PlugObject.h"
#include "Hero/SwinyCarrot.h"
#include "Hero/VivellyObject.h"
#include "Town/CCharDummy.h"

#include "pf/Model3D.h"

#include <functional>
#include <map>

namespace
{

using rangetest::RangeFixture;

// Calls the static rules of the range directly on the fixture's running battle. Make puts each
// object at one fixed place with one fixed facing, so the tests can compare against the same two
// constants.
class RangeLocalRulesTest : public RangeFixture
{
protected:
    CEntityObject* Make(EEntityObjectType kind, EntityObjectInfo* info = nullptr)
    {
        return Mode::SingleTraining::CreateEntityProcess(scene, kind, info, kAt, kFacing);
    }

    const pf::Float3 kAt{3.0f, 1280.0f, -4.0f};
    // A 3-4-5 triangle: its length is 5, so normalised it is (0.6, 0, 0.8), the values that the
    // facing check expects.
    const pf::Float3 kFacing{3.0f, 0.0f, 4.0f};
};

// The state value each kind reports.
template <class T> long StateOf(CEntityObject* object)
{
    // An object of another class gives -1, which no row expects, so a wrong class fails here as
    // well.
    auto* typed = dynamic_cast<T*>(object);
    return typed == nullptr ? -1 : static_cast<long>(typed->GetState());
}

TEST_F(RangeLocalRulesTest, EachKindIsMadeForTheLocalPlayerByItsRow)
{
    UserInfor* me = UserInfoManager::MyClient;
    ASSERT_NE(me, nullptr);
    me->btTeam = 1;
    // What is expected of one kind. Some values switch a check off instead of expecting something,
    // as noted at the fields.
    struct Row
    {
        EEntityObjectType kind;
        const char* name;
        std::function<bool(CEntityObject*)> isClass;
        // Negative leaves the hit points unchecked, as for the totem.
        short hp;
        std::function<long(CEntityObject*)> state; // null: no state of its own
        long expectedState;
        // From 0 up it is an index into uPlacedObjectId. The value -1 means setCookObjectId, which
        // the cook and the stone share, and anything lower means setMushroomId.
        int placedSlot; // -1: a set instead
        // Compared with the outcome of the position test, so false demands that the model is not
        // at kAt.
        bool placed;
        // Unlike placed, false here only skips the check.
        bool faced;
    };
    // The null pointer passed in only carries the class. The inner lambda uses it inside decltype,
    // which is not evaluated, so it needs no capture.
    auto is = [](auto* probe)
    { return [](CEntityObject* o) { return dynamic_cast<decltype(probe)>(o) != nullptr; }; };
    const Row rows[] = {
        {ENTITY_OBJECT_KAROG_TURRET, "turret", is((CKarogTurret*)nullptr), 400, StateOf<CKarogTurret>, 1, 0,
         true, true},
        {ENTITY_OBJECT_PUPU_TRAP, "trap", is((CPupuTrap*)nullptr), 80, StateOf<CPupuTrap>, 1, 1, true, true},
        {ENTITY_OBJECT_SWINY_CARROT, "carrot", is((SwinyCarrot*)nullptr), 0, StateOf<SwinyCarrot>, 1, 2,
         false, false},
        {ENTITY_OBJECT_MAGO_TOTEM, "totem", is((CMagoTotem*)nullptr), -1, StateOf<CMagoTotem>, 1, 3, true,
         true},
        {ENTITY_OBJECT_PLUG_DRONE, "drone", is((PlugObject*)nullptr), 350, StateOf<PlugObject>, 1, 4, true,
         true},
        {ENTITY_OBJECT_VIVELLY_TANK, "tank", is((VivellyObject*)nullptr), 800, StateOf<VivellyObject>, 0, 5,
         true, true},
        {ENTITY_OBJECT_COOKER_SKILL, "cooker", is((CookerSkillObject*)nullptr), 1, StateOf<CookerSkillObject>,
         0, 6, true, true},
        {ENTITY_OBJECT_COOK, "cook", is((CookObject*)nullptr), 1, StateOf<CookObject>, 1, -1, true, true},
        {ENTITY_OBJECT_BAVA_SKILL, "stone", is((BavaSkillObject*)nullptr), 1, nullptr, 0, -1, true, false},
        {ENTITY_OBJECT_MUSH_MUSHROOM, "mushroom", is((MushMushroom*)nullptr), 1, nullptr, 0, -2, true, false},
    };
    // The same record goes to every kind, but only the carrot is checked for keeping it.
    EntityObjectInfo info;
    info.aByte[0] = 42;
    for (const Row& row : rows)
    {
        // Adds the row's name to every failure message in this pass of the loop.
        SCOPED_TRACE(row.name);
        CEntityObject* object = Make(row.kind, &info);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(row.isClass(object));
        // The maker registers the object itself, so the registry must find it under its own id.
        EXPECT_EQ(g_EntityObjectManager.FindEntityObject(object->GetEntityId()), object);
        if (row.hp >= 0)
        {
            EXPECT_EQ(object->GetHP(), row.hp);
        }
        if (row.state)
        {
            EXPECT_EQ(row.state(object), row.expectedState);
        }
        EXPECT_EQ(object->GetOwnerUserSeq(), kSeq);
        EXPECT_EQ(object->GetSendUser(), me);
        EXPECT_EQ(object->GetGameScene(), scene);
        const auto id = static_cast<int>(object->GetEntityId());
        if (row.placedSlot >= 0)
        {
            EXPECT_EQ(me->uPlacedObjectId[row.placedSlot], object->GetEntityId());
        }
        else if (row.placedSlot == -1)
        {
            EXPECT_EQ(me->setCookObjectId.count(id), 1u);
        }
        else
        {
            EXPECT_EQ(me->setMushroomId.count(id), 1u);
        }
        if (row.kind == ENTITY_OBJECT_SWINY_CARROT)
        {
            EXPECT_EQ(object->GetObjectInfo().aByte[0], 42) << "the carrot keeps its record";
        }
        // Place and facing are read from the model, so an object without one is done at this
        // point.
        if (object->GetSprite3D() == nullptr)
            continue;
        EXPECT_EQ(object->GetModelPosition() == kAt, row.placed);
        if (row.faced)
        {
            const pf::Float3 facing = object->GetModelFacing().normalized();
            EXPECT_NEAR(facing.x, 0.6f, 1e-3f);
            EXPECT_NEAR(facing.z, 0.8f, 1e-3f);
        }
    }
}

TEST_F(RangeLocalRulesTest, IdsRunOnPastOnesTakenByOthers)
{
    CEntityObject* first = Make(ENTITY_OBJECT_PUPU_TRAP);
    ASSERT_NE(first, nullptr);
    const std::uint32_t id = first->GetEntityId();
    // The offline server's object under the next id.
    CEntityObject* foreign = CEntityObjectMgr::CreateByKind(ENTITY_OBJECT_MAGO_TOTEM, nullptr);
    // Takes the id that would come next. With the first trap at n, the foreign totem holds n + 1,
    // the second trap has to move on to n + 2, and the cook follows at n + 3.
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(id + 1, foreign));
    CEntityObject* second = Make(ENTITY_OBJECT_PUPU_TRAP);
    CEntityObject* third = Make(ENTITY_OBJECT_COOK);
    ASSERT_NE(second, nullptr) << "a taken id never gives an unregistered object";
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(second->GetEntityId(), id + 2);
    EXPECT_EQ(third->GetEntityId(), id + 3);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(id + 1), foreign);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(id + 2), second);
    // Ids from kTargetIdBase up belong to the range's targets, so made objects must stay below it.
    EXPECT_LT(third->GetEntityId(), Mode::SingleTraining::kTargetIdBase);
}

// Not live from the start and not a range target, so it can only be picked through IsLive().
class Spent : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_PUPU_TRAP;
    bool IsLive() override { return false; }
};

TEST_F(RangeLocalRulesTest, EverythingNotLiveIsTakenInIdOrder)
{
    // Makes a target, brings it into the given state and registers it under the given id. Any
    // state other than down or destroyed leaves it waiting.
    auto target = [&](std::uint32_t id, int state)
    {
        auto* t = RangeTarget::Create(nullptr);
        t->SetTargetInfo(5.0f, 1.0f, 10, false);
        if (state == RangeTarget::STATE_DOWN)
            t->ProcessSleep();
        else if (state == RangeTarget::STATE_DESTROYED)
            t->ProcessDead();
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, t));
        return static_cast<CEntityObject*>(t);
    };
    // The ids are inserted as 30, 10, 20, 15, 5, so an answer sorted by id cannot come from the
    // order of insertion.
    CEntityObject* waiting = target(30, RangeTarget::STATE_WAITING);
    CEntityObject* down = target(10, RangeTarget::STATE_DOWN);
    CEntityObject* destroyed = target(20, RangeTarget::STATE_DESTROYED);
    auto* spent = new Spent();
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(15, spent));
    CEntityObject* corpse = CEntityObjectMgr::CreateByKind(ENTITY_OBJECT_CHAR_DUMMY, nullptr);
    ASSERT_NE(corpse, nullptr);
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(5, corpse));
    const bool corpseLive = corpse->IsLive();

    // Ids 10, 15 and 20. The waiting target at 30 counts as live and is left out. A corpse that
    // was not live would come first with id 5, so the order check still holds if the corpse check
    // below fails.
    std::vector<CEntityObject*> expected = {down, spent, destroyed};
    if (!corpseLive)
        expected.insert(expected.begin(), corpse);
    EXPECT_EQ(Mode::SingleTraining::DestroyEntityProcess(g_EntityObjectManager.GetEntityObjects()), expected);
    EXPECT_TRUE(corpseLive) << "a corpse lies live";

    // The registry takes them in its update in the range.
    g_EntityObjectManager.SetGameScene(scene);
    // From here the three removed objects are looked up by id only, since their pointers may no
    // longer be valid.
    g_EntityObjectManager.OnUpdate(0.0f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(30), waiting);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(5), corpse);
    for (std::uint32_t id : {10u, 15u, 20u})
        EXPECT_EQ(g_EntityObjectManager.FindEntityObject(id), nullptr) << id;
}

TEST_F(RangeLocalRulesTest, TwoElectricHitsWithinTheHoldPlayOneSoundAndBothDamage)
{
    UserInfor* me = UserInfoManager::MyClient;
    UserInfor* bot = scene->AddUser(5, 0, 2, 0, 900, 0, 1, false);
    ASSERT_NE(bot, nullptr);
    // Near the listener and away from the origin, because a target exactly at the origin gets no
    // sound, as the last part shows.
    bot->vPosition = me->vPosition + pf::Float3{10.0f, 0.0f, 0.0f};
    GameSoundMgr::s_inst.SetListenerPos(me);
    const short hp = bot->sHP;
    // 34 for each hit, so the two hits together take 68.
    const short damage = static_cast<short>(2 * 17); // hero 17's skill damage in the fixture's table
    // The log may already hold this sound, so the checks below count from here.
    const std::size_t before = Played("skill_effect17.ogg");

    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(3, *me, *bot, *scene));
    EXPECT_TRUE(Cloud::GameData::GetIsPlayElectricSound());
    rig.AdvanceTime(0.5f);
    // Half a second after the first hit the sound flag is still up, so this hit deals its damage
    // without a second sound.
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(3, *me, *bot, *scene));
    rig.AdvanceTime(0.5f);
    EXPECT_EQ(Played("skill_effect17.ogg"), before + 1) << "one sound for both";
    // Health and barrier are added up because the damage may fall on either. The sum is hp + 50 -
    // 68, which is 18 below the health at the start.
    EXPECT_EQ(bot->sHP + bot->sBarrier, hp + 50 - 2 * damage) << "both hits' damage";
    // Each hit leaves a buff of its own; the second does not replace the first.
    EXPECT_EQ(bot->setBuffId.size(), 2u);
    // The second hit was half a second ago and the first a full second, so the time kept is that
    // of the latest hit.
    EXPECT_NEAR(bot->fElectricHitTime, Cloud::GameData::GetGameTime() - 0.5f, 1e-3f);

    // Once the hold is over the next hit sounds again.
    rig.AdvanceTime(0.6f);
    EXPECT_FALSE(Cloud::GameData::GetIsPlayElectricSound());
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(3, *me, *bot, *scene));
    rig.AdvanceTime(0.3f);
    EXPECT_EQ(Played("skill_effect17.ogg"), before + 2);

    // A target at the origin makes no sound.
    rig.AdvanceTime(1.6f);
    bot->vPosition = pf::Float3{};
    // The hit itself still succeeds; only the sound is left out.
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(3, *me, *bot, *scene));
    EXPECT_FALSE(Cloud::GameData::GetIsPlayElectricSound());
}

} // namespace
